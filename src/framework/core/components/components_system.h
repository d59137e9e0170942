// The game state, and the system that initialises scene components once that state allows it.
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

NAMED_ENUM(EGameState, INITIALIZATION = 0, RUNTIME = 1);

class IGameStateSystem {
public:
    virtual ~IGameStateSystem() = default;
    virtual void Initialize() = 0;
    /// Gives the state that holds afterwards: `RUNTIME` cannot be left this way.
    virtual EGameState SetGameState(EGameState state) = 0;
    virtual EGameState GetGameState() const = 0;
    virtual void Dispose() = 0;
};

class GameStateSystem : public IGameStateSystem {
public:
    void Initialize() override { _state = EGameState::INITIALIZATION; }
    EGameState SetGameState(EGameState state) override;
    EGameState GetGameState() const override { return _state; }
    void Dispose() override {}

private:
    EGameState _state = EGameState::INITIALIZATION;
};

/// A scene component that needs the systems running. Nothing remembers who was initialised, so a component that
/// outlives a city is initialised again with the next.
class IComponentInitializable {
public:
    virtual ~IComponentInitializable() = default;
    virtual void InitializeComponent() = 0;
};

class IComponentsSystem {
public:
    virtual ~IComponentsSystem() = default;
    /// Descendants before their parent, inactive ones too; nothing until the game state is `RUNTIME`.
    virtual void InitializeObjectComponents(SceneObject& sceneObject) = 0;
    virtual void InitializeSceneComponents(Scene& scene) = 0;
    virtual void InitializeCurrentSceneComponents() = 0;
    virtual void InitializeAllCurrentScenesComponents() = 0;
    /// A copy that has been injected and initialised.
    virtual SceneObject& InstantiateTemplate(const SceneObject& original) = 0;
    /// Loads the scene additively, initialises it, and calls `onLoaded` when there is one.
    virtual Routine LoadScene(std::string sceneName, Action onLoaded) = 0;
};

class ComponentsSystem : public IComponentsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _gameStateSystem); }

    void InitializeObjectComponents(SceneObject& sceneObject) override;
    void InitializeSceneComponents(Scene& scene) override;
    void InitializeCurrentSceneComponents() override;
    void InitializeAllCurrentScenesComponents() override;
    SceneObject& InstantiateTemplate(const SceneObject& original) override;
    Routine LoadScene(std::string sceneName, Action onLoaded) override;

private:
    Container* _container{};
    IGameStateSystem* _gameStateSystem{};
};

struct GameStateSystemDomainInstaller {
    static void Install(Container& container);
};
struct GameStateSystemModuleInstaller {
    static void Install(Container& container);
};
struct ComponentsSystemDomainInstaller {
    static void Install(Container& container);
};
struct ComponentsSystemModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
