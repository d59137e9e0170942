/*
 * Enters the kernel's concrete types in a TypeRegistry in one pass, grouped by area; a type
 * reaches the registry from here only if one of the Add calls names it.
 */
#include "kernel/kernel_types.h"

#include "kernel/audio/audio_services.h"
#include "kernel/boot/contexts.h"
#include "kernel/boot/kernel.h"
#include "kernel/diagnostics/assertion_system.h"
#include "kernel/fsm/fsm.h"
#include "kernel/input/filtered_input_module.h"
#include "kernel/json/json_system.h"
#include "kernel/mvc/mvc.h"
#include "kernel/settings/game_settings.h"
#include "kernel/settings/project_wide_settings.h"
#include "kernel/utils/utilities.h"

namespace Norvane::Core {

// Add takes types as template arguments, so a class template cannot be listed by its bare name.
// View, Controller, MonoController and PooledController therefore have no entry, while
// GenericPooledController does.
void RegisterKernelTypes(TypeRegistry& types) {
    types.Add<DIMessageBusInstaller, DIJsonInstaller>();
    types.Add<Task, TaskCacheable, TaskInitControllers, TaskManager, TaskManagerSettings, DITaskManagerInstaller>();
    types.Add<Kernel, KernelSettings, KernelHack, SceneController>();
    types.Add<SceneContext, ProjectContext, TaskSetSceneContext, DIProjectContextInstaller, AssetInstallers>();
    types.Add<GameSettings, DebugSettings, ExampleSettings>();
    types.Add<ObjectPool, GenericPooledController, PooledByTypeController>();
    types.Add<DiAssertionSystemInstaller, ColorLibrary, RotateTargetByTouch>();
    types.Add<Fsm, AsyncLoadedFsm>();
    types.Add<AudioInstaller, PlayMusic>();
    types.Add<FilteredInputModule, DIEventSystemInstaller>();
}

}  // namespace Norvane::Core
