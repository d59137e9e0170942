/*
 * Binds the kernel's scene objects and settings into the container, and registers the types that
 * take part in booting. The objects come from the fields of the installer, which must be filled
 * before the bindings are installed.
 */
#include "app/boot/installers.h"

#include "app/boot/sales_system.h"
#include "app/boot/splash_screen.h"
#include "app/boot/startup_tasks.h"

namespace Norvane::Core {

void DIKernelInstaller::Fields(FieldList& field) {
    field("settings", _settings);
    field("restartManager", _restartManager);
    field("kernel", _kernel);
    field("gameSettings", _gameSettings);
}

void DIKernelInstaller::InstallBindings(Container& container) {
    container.Instance<Container>(container, "MainContainer");
    container.Instance<KernelSettings>(_settings);
    // The kernel and the restart manager are dereferenced here, so both fields must be set in the
    // scene.
    container.Instance<Kernel>(*_kernel);
    container.Instance<RestartManager>(*_restartManager);
    container.Instance<GameSettings>(_gameSettings);
}

void RegisterBootTypes(TypeRegistry& types) {
    types.Add<DIKernelInstaller, DIControllerInstaller, DIColorLibraryInstaller, DISalesInstaller>();
    types.Add<TaskAuthenticate, TaskInitRegionChat, TaskInitWarehouses, TaskLoadBundles, SetupTargetFrameRate>();
    // Registered under an explicit name that carries its BaseGame qualifier.
    types.AddAs<BaseGame::TaskInitControllers>("BaseGame.TaskInitControllers");
    types.Add<SplashScreen, DefaultLoadingScreen, TaskRefreshSplashScreen, TaskHideSplashScreen, SurvivesSceneChange>();
}

}  // namespace Norvane::Core
