/*
 * Feeds a character's movement from one of two sources: the player's stick, turned by the main
 * camera and sent to the navigator, or a state machine that sits beside the brain.
 * `InitializeBrain` has to come before the ticks, as it finds the components they use.
 */
#include "framework/world/characters/brains.h"

#include "framework/world/characters/state_actions.h"
#include "platform/camera/camera.h"
#include "platform/input/input_actions.h"

namespace Norvane::Zandor {

void InputBehaviour::Initialize() {
    _playerInput = &GetModule<InputActions>();
    _mainCamera = Camera::Main();
}

Vec2 InputBehaviour::GetInputMovement() {
    const Vec2 stick = Require(_playerInput).ReadVector(kActionMove);
    // Compares squared lengths, so a stick shorter than 0.00001 counts as idle.
    if (glm::dot(stick, stick) < 1e-10f) return stick;
    const Vec3 direction = _mainCamera->GetTransform().Rotation() * Vec3(stick, 0);
    // Drops the height. With the camera pitched down by 30 degrees, its up axis has a horizontal
    // part of 0.5, so a full push forward gives length 0.5.
    return {direction.x, direction.z};
}

void CharacterBrainPlayer::InitializeBrain(ICharacterController& character) {
    _character = character;
    _inputBehaviour = GetObject().RequireComponent<IInputBehaviour>();
    _inputBehaviour->Initialize();
}

void CharacterBrainPlayer::Dispose() {
    if (_inputBehaviour) _inputBehaviour->Dispose();
}

void CharacterBrainPlayer::Tick(float) {
    const Vec2 movement = _inputBehaviour->GetInputMovement();
    _character->Navigator()->MoveTo({movement.x, 0, movement.y});
}

void CharacterFsm::SetReferences(Tracked* controller) {
    _characterController = dynamic_cast<ICharacterController*>(controller);
    for (StateAction* action : GetObject().RequireComponent<StateMachine>().Actions()) {
        if (auto* ofCharacter = dynamic_cast<CharacterStateActionBase*>(action)) {
            ofCharacter->characterId = _characterController->Id();
        }
    }
}

void FsmBrain::InitializeBrain(ICharacterController& character) {
    _fsm = GetObject().RequireComponent<Core::IFsm>();
    _fsm->Initialize();
    // Comes before `Enable`, so the first state's actions already know their character's id.
    _fsm->SetReferences(dynamic_cast<Tracked*>(&character));
    _fsm->Enable();
}

void FsmBrain::Dispose() {
    if (_fsm) _fsm->Dispose();
}

}  // namespace Norvane::Zandor
