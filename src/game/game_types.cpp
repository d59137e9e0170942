#include "game/game_types.h"

#include "game/progression/progression_types.h"
#include "game/shell/shell_types.h"

namespace Norvane::Kestro {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterShellTypes(types);
    RegisterProgressionTypes(types);
}

}  // namespace Norvane::Kestro
