/*
 * Registers the core types and then the world types in the one registry it is given.
 */
#include "framework/framework_types.h"

#include "framework/core/core_types.h"
#include "framework/world/world_types.h"

namespace Norvane::Zandor {

void RegisterFrameworkTypes(TypeRegistry& types) {
    RegisterFrameworkCoreTypes(types);
    RegisterFrameworkWorldTypes(types);
}

}  // namespace Norvane::Zandor
