/*
 * Registers the shell, progression and UI types by handing the one registry to each area's
 * function in turn.
 */
#include "game/game_types.h"

#include "game/progression/progression_types.h"
#include "game/shell/shell_types.h"
#include "game/ui/ui_types.h"

namespace Norvane::Kestro {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterShellTypes(types);
    RegisterProgressionTypes(types);
    RegisterGameUITypes(types);
}

}  // namespace Norvane::Kestro
