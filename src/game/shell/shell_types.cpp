#include "game/shell/shell_types.h"

#include "game/shell/game/static_tables.h"

namespace Norvane::Kestro {

void RegisterShellTypes(TypeRegistry& types) {
    types.Add<GameDomainInstaller>();
}

}  // namespace Norvane::Kestro
