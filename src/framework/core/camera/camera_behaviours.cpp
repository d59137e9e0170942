/*
 * Points cameras at the first character of type PLAYER, or at whatever tagged collider enters a
 * trigger. The main and rig behaviours look the player up once, in InitializeComponent, and keep
 * its centre transform as target. The main one then moves by forwarding its own Tick to
 * FollowTarget, while the rig one leaves movement to the virtual camera.
 */
#include "framework/core/camera/camera_behaviours.h"

#include "framework/core/camera/pooled_fx.h"
#include "framework/world/characters/characters.h"
#include "platform/physics/physics.h"

namespace Norvane::Zandor {
namespace {

Transform& PlayerCentre(const ICharactersSystem& characters) {
    const CharacterList players = characters.GetCharactersByType("PLAYER");
    if (players.empty()) throw std::logic_error("The camera has no character of type PLAYER to follow");
    return players.front()->GetTransform(ICharacterPositions::CENTER);
}

}  // namespace

void FollowTarget::Fields(FieldList& field) {
    field("_offset", _offset);
    field("_target", _target);
}

void FollowTarget::Tick(float) {
    // The offset is added along world axes and does not turn with the target: a target at (1, 0,
    // 2) with offset (0, 5, -3) gives (1, 5, -1).
    if (_target) GetTransform().SetPosition(_target->Position() + _offset);
}

void MainCameraBehaviour::InjectDependencies(Injector& inject) {
    inject(_charactersSystem);
}

void MainCameraBehaviour::InitializeComponent() {
    Transform& centre = PlayerCentre(*_charactersSystem);
    // Initialize fetches _followTarget, so it has to run before this for the target to be set.
    if (_followTarget) _followTarget->SetTarget(centre);
}

void MainCameraBehaviour::Tick(float deltaTime) {
    if (_followTarget) _followTarget->Tick(deltaTime);
}

void RigCameraBehaviour::InjectDependencies(Injector& inject) {
    inject(_charactersSystem);
}

void RigCameraBehaviour::InitializeComponent() {
    Transform& centre = PlayerCentre(*_charactersSystem);
    _rigCamera->SetFollow(&centre);
    _rigCamera->SetLookAt(&centre);
}

void SwitchCameraBehaviour::Fields(FieldList& field) {
    field("_followTarget", _followTarget);
    field("_lookAtTarget", _lookAtTarget);
}

void SwitchCameraBehaviour::InitializeComponent() {
    // Inactive objects are included because this method switches the camera off itself and must
    // still find it when run again.
    _camera = GetObject().GetComponentInChildren<VirtualCamera>(Inactive::Include);
    if (!_camera) return;
    _camera->GetObject().SetActive(false);
    _initialPosition = _camera->GetTransform().LocalPosition();
    _initialRotation = _camera->GetTransform().LocalRotation();
}

void SwitchCameraBehaviour::WhenTriggerEntered(Collider& other) {
    if (!_camera || other.GetObject().Tag() != kPlayerTag) return;
    _camera->GetObject().SetActive(true);
    if (_followTarget) _camera->SetFollow(&other.GetTransform());
    if (_lookAtTarget) _camera->SetLookAt(&other.GetTransform());
}

void SwitchCameraBehaviour::WhenTriggerExited(Collider& other) {
    if (!_camera || other.GetObject().Tag() != kPlayerTag) return;
    _camera->GetObject().SetActive(false);
    // Puts back the pose stored at initialisation, since following the player may have moved the
    // camera.
    _camera->GetTransform().SetLocalPosition(_initialPosition);
    _camera->GetTransform().SetLocalRotation(_initialRotation);
}

void RegisterCameraBehaviourTypes(TypeRegistry& types) {
    types.Add<FollowTarget, MainCameraBehaviour, RigCameraBehaviour, SwitchCameraBehaviour, PooledFX>();
}

}  // namespace Norvane::Zandor
