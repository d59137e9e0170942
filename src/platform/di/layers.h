// A module's layers: each is an installer with a static `Install(Container&)`.
#pragma once

#include "platform/di/container.h"

namespace Norvane::Engine {

/// The installer of a layer that binds nothing: `using ZonesUseCasesInstaller = BindsNothing;`.
struct BindsNothing {
    static void Install(Container&) {}
};

/// Installs each layer into `container`, in the order named.
template <class... Layers>
void InstallLayers(Container& container) {
    (Layers::Install(container), ...);
}

}  // namespace Norvane::Engine
