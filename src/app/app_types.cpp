#include "app/app_types.h"

namespace Norvane::Core {

void RegisterAppTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Core
