#include "legacy/legacy_types.h"

namespace Norvane::Core {

void RegisterLegacyTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Core
