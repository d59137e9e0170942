/*
 * Holds a game state that moves one way from INITIALIZATION, and walks object trees to initialise
 * their components once it has moved. Scene-wide calls, template copies and loaded scenes all end
 * in InitializeObjectComponents, so the state check there covers every route.
 */
#include "framework/core/components/components_system.h"

#include "platform/di/layers.h"

namespace Norvane::Zandor {

EGameState GameStateSystem::SetGameState(EGameState state) {
    // Once the state has left INITIALIZATION, later calls change nothing and return the current
    // state; only Initialize resets it.
    if (_state == EGameState::INITIALIZATION) _state = state;
    return _state;
}

void ComponentsSystem::InitializeObjectComponents(SceneObject& sceneObject) {
    if (_gameStateSystem->GetGameState() == EGameState::INITIALIZATION) return;
    // The local copy of the child list keeps the loop valid if a child's initialisation adds or
    // removes siblings.
    const std::vector<Transform*> children = sceneObject.GetTransform().Children();
    for (Transform* child : children) InitializeObjectComponents(child->GetObject());
    for (auto* component : sceneObject.GetComponents<IComponentInitializable>()) component->InitializeComponent();
}

void ComponentsSystem::InitializeSceneComponents(Scene& scene) {
    for (SceneObject* root : scene.Roots()) InitializeObjectComponents(*root);
}

void ComponentsSystem::InitializeCurrentSceneComponents() {
    InitializeSceneComponents(GetScenes().Active());
}

void ComponentsSystem::InitializeAllCurrentScenesComponents() {
    for (Scene* scene : GetScenes().Loaded()) InitializeSceneComponents(*scene);
}

SceneObject& ComponentsSystem::InstantiateTemplate(const SceneObject& original) {
    // Passing the container has the copy injected before its components are initialised, as they
    // may use their dependencies there.
    SceneObject& instance = Instantiate(original, nullptr, _container);
    InitializeObjectComponents(instance);
    return instance;
}

// The name and callback are taken by value because the coroutine outlives the call that starts it.
Routine ComponentsSystem::LoadScene(std::string sceneName, Action onLoaded) {
    const SceneOperation load = GetScenes().LoadAsync(sceneName, LoadMode::Additive);
    co_await load;
    InitializeSceneComponents(Require(load.LoadedScene()));
    if (onLoaded) onLoaded();
}

void GameStateSystemDomainInstaller::Install(Container& container) {
    container.Single<GameStateSystem, IGameStateSystem>();
}

void GameStateSystemModuleInstaller::Install(Container& container) {
    InstallLayers<GameStateSystemDomainInstaller>(container);
}

void ComponentsSystemDomainInstaller::Install(Container& container) {
    container.Single<ComponentsSystem, IComponentsSystem>();
}

void ComponentsSystemModuleInstaller::Install(Container& container) {
    InstallLayers<ComponentsSystemDomainInstaller>(container);
}

}  // namespace Norvane::Zandor
