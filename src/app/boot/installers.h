// The scene installers of the kernel and of the base game's features.
#pragma once

#include "kernel/mvc/mvc.h"
#include "kernel/settings/game_settings.h"
#include "kernel/utils/utilities.h"
#include "services/boot/restart_manager.h"

namespace Norvane::Core {

// Offers the container itself, the kernel, the restart manager and both settings objects for
// injection. Its fields are filled through Fields, so InstallBindings relies on that having
// happened.
class DIKernelInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    std::shared_ptr<KernelSettings> _settings;
    Ref<RestartManager> _restartManager;
    Ref<Kernel> _kernel;
    std::shared_ptr<GameSettings> _gameSettings;
};

class DIControllerInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("pooledByTypeController", _controller); }
    // Binds the controller that the scene refers to and creates none, so the field must not be
    // null. TaskInitControllers later injects this controller and initializes it.
    void InstallBindings(Container& container) override { container.Instance<PooledByTypeController>(*_controller); }

private:
    Ref<PooledByTypeController> _controller;
};

class DIColorLibraryInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("colorLibrary", _library); }
    // The library is handed over as a shared pointer, unlike the controller above, which is bound
    // by reference.
    void InstallBindings(Container& container) override { container.Instance<ColorLibrary, IColorLibrary>(_library); }

private:
    std::shared_ptr<ColorLibrary> _library;
};

void RegisterBootTypes(TypeRegistry& types);

}  // namespace Norvane::Core
