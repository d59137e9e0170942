// What decides a character's moves: the player's input, or a state machine.
#pragma once

#include "framework/world/characters/character_parts.h"
#include "kernel/fsm/fsm.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class InputActions;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {

/// Reads the action "Move" as the main camera sees it. The result shrinks with the camera's pitch.
class InputBehaviour : public Component, public IInputBehaviour {
public:
    static constexpr std::string_view kActionMove = "Move";

    void Initialize() override;
    void Dispose() override {}
    Vec2 GetInputMovement() override;

private:
    InputActions* _playerInput{};
    Ref<Camera> _mainCamera;
};

/// Steers by the `IInputBehaviour` beside it.
class CharacterBrainPlayer : public Component, public ICharacterBrain {
public:
    void InitializeBrain(ICharacterController& character) override;
    void Dispose() override;
    void Tick(float deltaTime) override;
    /// The stick as it stands, at every step of the navigator: one let go stops the walk from the first step after.
    void FixedTick(float deltaTime) override { Tick(deltaTime); }
    void OnWalkCancelled() override {}
    void OnWalkCompleted() override {}

private:
    Ref<ICharacterController> _character;
    Ref<IInputBehaviour> _inputBehaviour;
};

/// Gives the character's id to the actions of its own machine, but not to those of the machines below.
class CharacterFsm : public Core::Fsm {
public:
    void SetReferences(Tracked* controller) override;
    ICharacterController* CharacterController() const { return _characterController.Get(); }

private:
    Ref<ICharacterController> _characterController;
};

/// Runs the `IFsm` beside it from the character's tick.
class FsmBrain : public Component, public ICharacterBrain {
public:
    void InitializeBrain(ICharacterController& character) override;
    void Dispose() override;
    void Tick(float deltaTime) override { _fsm->Tick(deltaTime); }
    void OnWalkCancelled() override {}
    void OnWalkCompleted() override {}

private:
    Ref<Core::IFsm> _fsm;
};

}  // namespace Norvane::Zandor
