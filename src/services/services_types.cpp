#include "services/services_types.h"

namespace Norvane::Core {

void RegisterServicesTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Core
