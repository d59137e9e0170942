#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

/// Binds what gives the player the contents of a purchase.
struct PurchasesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
