#include "ui_framework/ui_framework_types.h"

namespace Norvane::UI {

void RegisterUIFrameworkTypes(TypeRegistry& types) {
}

}  // namespace Norvane::UI
