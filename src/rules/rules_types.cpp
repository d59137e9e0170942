/*
 * Registers nothing: the call leaves the given registry as it was.
 */
#include "rules/rules_types.h"

namespace Norvane::Core {

void RegisterRulesTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Core
