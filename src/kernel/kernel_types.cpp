#include "kernel/kernel_types.h"

#include "kernel/boot/contexts.h"
#include "kernel/boot/kernel.h"
#include "kernel/json/json_system.h"
#include "kernel/mvc/mvc.h"
#include "kernel/settings/game_settings.h"
#include "kernel/settings/project_wide_settings.h"

namespace Norvane::Core {

void RegisterKernelTypes(TypeRegistry& types) {
    types.Add<DIMessageBusInstaller, DIJsonInstaller>();
    types.Add<Task, TaskCacheable, TaskInitControllers, TaskManager, TaskManagerSettings, DITaskManagerInstaller>();
    types.Add<Kernel, KernelSettings, KernelHack, SceneController>();
    types.Add<SceneContext, ProjectContext, TaskSetSceneContext, DIProjectContextInstaller, AssetInstallers>();
    types.Add<GameSettings, DebugSettings, ExampleSettings>();
    types.Add<ObjectPool, GenericPooledController, PooledByTypeController>();
}

}  // namespace Norvane::Core
