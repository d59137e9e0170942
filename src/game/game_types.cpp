#include "game/game_types.h"

namespace Norvane::Kestro {

void RegisterGameTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Kestro
