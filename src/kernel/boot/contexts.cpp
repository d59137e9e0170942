/*
 * Keeps one current scene context, set by a task, from which code without injection reaches the
 * scene's container, and runs installers listed as assets.
 */
#include "kernel/boot/contexts.h"

namespace Norvane::Core {

Container* InjectionSystem::GetContainer() {
    const Ref<SceneContext>& context = GetModule<InjectionSystem>()._context;
    return context ? &context->GetContainer() : nullptr;
}

void InjectionSystem::UpdateContext(const Ref<SceneContext>& context) {
    GetModule<InjectionSystem>()._context = context;
}

void TaskSetSceneContext::Fields(FieldList& field) {
    Task::Fields(field);
    field("sceneContext", _sceneContext);
}

void TaskSetSceneContext::DoStart() {
    InjectionSystem::UpdateContext(_sceneContext);
    Complete();
}

void AssetInstallers::InstallBindings(Container& container) {
    // In the listed order, which matters when one installer relies on another's bindings.
    for (const auto& installer : _installers) Require(installer).InstallBindings(container);
}

}  // namespace Norvane::Core
