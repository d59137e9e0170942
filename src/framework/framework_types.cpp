#include "framework/framework_types.h"

namespace Norvane::Zandor {

void RegisterFrameworkTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Zandor
