// The game's shop, offers, upgrades, recipes, settings and VIP menus, as its scene and its content know them.
#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

struct KestroMenuServicesInstaller {
    static void Install(Container& container);
};

/// With the genre's menus that they are built on.
void RegisterGameMenusTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
