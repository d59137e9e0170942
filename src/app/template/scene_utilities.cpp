/*
 * Small scene behaviours that do not call one another: a welcome text, a scene change, a timed
 * camera exposure, a camera effect and a steady turn. SnapshotCamera runs in a cycle: creation
 * leaves the camera switched off, TakeSnapshot opens it, and Update closes it once the exposure
 * time has passed.
 */
#include "app/template/scene_utilities.h"

#include "platform/physics/physics.h"
#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core {

void SetWelcomeMsg::InjectDependencies(Injector& inject) {
    inject(_gameDynamicModel);
}

void SetWelcomeMsg::WhenStarted() {
    _label->SetText(_gameDynamicModel->GetVariableString("welcome_msg", "No welcome message deteceted!"));
}

void SceneLink::Methods(MethodList& method) {
    method("Enter", [this] { _kernel->EnterScene(_sceneId); });
}

void SnapshotCamera::Fields(FieldList& field) {
    field("resolutionDownsampling", _resolutionDownsampling);
    field("exposureTime", _exposureTime);
    field("targetTexture", _targetTexture);
}

void SnapshotCamera::Methods(MethodList& method) {
    method("TakeSnapshot", [this] { TakeSnapshot(); });
}

void SnapshotCamera::WhenCreated() {
    // A downsampling below 1 counts as 1, which also keeps zero out of the division. Halves round
    // to the even number: a width of 1125 at 2 gives 562.5, hence 562.
    const Vec2 size = Runtime::Current().ScreenSize() / static_cast<float>(std::max(_resolutionDownsampling, 1));
    _camera = GetObject().RequireComponent<Camera>();
    _camera->SetEnabled(false);
    _camera->SetTargetTexture(_targetTexture, glm::roundEven(size));
}

void SnapshotCamera::TakeSnapshot() {
    _camera->SetEnabled(true);
    // Starts the time again, so a call during an exposure prolongs it.
    _elapsedTime = 0;
    _isOpen = true;
}

void SnapshotCamera::Update() {
    if (!_isOpen) return;
    if (_elapsedTime < _exposureTime) {
        _elapsedTime += GetClock().DeltaTime();
    } else {
        _camera->SetEnabled(false);
        _isOpen = false;
    }
}

void CameraImageEffect::WhenDisabled() {
    if (auto* camera = GetComponent<Camera>()) camera->SetEffect(std::nullopt);
}

void Rotate::Fields(FieldList& field) {
    field("RotationSpeed", _rotationSpeed);
    field("Axis", _axis);
}

void Rotate::FixedUpdate() {
    auto& body = GetObject().RequireComponent<RigidBody>();
    // Multiplying on the right turns about the body's own axes. The axis is not normalised, so its
    // length scales the speed.
    body.MoveRotation(body.Rotation() * FromEuler(_axis * _rotationSpeed * static_cast<float>(Clock::kFixedStep)));
}

void CopyToClipboard::Fields(FieldList& field) {
    field("text", _text);
    field("textMesh", _textMesh);
}

}  // namespace Norvane::Core
