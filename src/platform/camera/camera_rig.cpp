#include "platform/camera/camera_rig.h"

#include "platform/render/live_set.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

void VirtualCamera::Fields(FieldList& field) {
    field("follow", _follow);
    field("lookAt", _lookAt);
    field("followOffset", _followOffset);
    field("lookAtOffset", _lookAtOffset);
    field("damping", _damping);
    field("priority", _priority);
    field("fieldOfView", _fieldOfView);
    field("blendSeconds", _blendSeconds);
}

void VirtualCamera::WhenEnabled() {
    Snap();
    GetModule<EnabledStack<VirtualCamera>>().Add(*this);
}

void VirtualCamera::WhenDisabled() {
    GetModule<EnabledStack<VirtualCamera>>().Remove(*this);
}

void VirtualCamera::SetFollow(Transform* target) {
    if (_follow != target) Snap();
    _follow = target;
}

void VirtualCamera::Track(float seconds) {
    Vec3 lag{0};
    if (_follow) {
        const Vec3 target = _follow->Position();
        _followed = _followed && _damping > 0 ? Lerp(target, *_followed, std::exp(-seconds / _damping)) : target;
        lag = *_followed - target;
        GetTransform().SetPosition(*_followed + _followOffset);
    }
    // The aim trails as the position does, so that following never makes the view swing.
    if (_lookAt) GetTransform().LookAt(_lookAt->Position() + _lookAtOffset + lag);
}

void CameraBrain::Fields(FieldList& field) {
    field("blendSeconds", _blendSeconds);
}

void CameraBrain::WhenEnabled() {
    _cut = true;
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Camera, [this] { Drive(); });
}

void CameraBrain::WhenDisabled() {
    _everyFrame.Disconnect();
    _blend.reset();
}

void CameraBrain::Drive() {
    Camera& camera = GetObject().RequireComponent<Camera>();
    const Pose current{GetTransform().Position(), GetTransform().Rotation(), camera.FieldOfView()};
    const float seconds = GetClock().DeltaTime();
    const bool cut = std::exchange(_cut, false);

    VirtualCamera* shot = nullptr;
    for (VirtualCamera* candidate : GetModule<EnabledStack<VirtualCamera>>().items) {
        if (!shot || candidate->_priority >= shot->_priority) shot = candidate;
    }
    if (!_hasShot && !_blend) _home = current;

    if (_liveShot != shot || _hasShot != (shot != nullptr)) {
        const VirtualCamera* timing = shot && shot->_blendSeconds ? shot : _liveShot.Get();
        _blend = Blend{current, timing ? timing->_blendSeconds.value_or(_blendSeconds) : _blendSeconds, 0};
        _liveShot = shot;
        _hasShot = shot != nullptr;
        if (shot) shot->Snap();
    } else if (_blend) {
        _blend->elapsed += seconds;
        if (_blend->elapsed >= _blend->seconds) _blend.reset();
    } else if (!shot) {
        return;
    }
    if (cut) _blend.reset();

    Pose pose = _home;
    if (shot) {
        if (cut) shot->Snap();
        shot->Track(seconds);
        const Transform& place = shot->GetTransform();
        pose = {place.Position(), place.Rotation(), shot->_fieldOfView.value_or(_home.fieldOfView)};
    }
    if (_blend) {
        const float t = glm::smoothstep(0.0f, 1.0f, InverseLerp(0, _blend->seconds, _blend->elapsed));
        const Pose& from = _blend->from;
        pose = {Lerp(from.position, pose.position, t), Lerp(from.rotation, pose.rotation, t),
                Lerp(from.fieldOfView, pose.fieldOfView, t)};
    }
    GetTransform().SetPosition(pose.position);
    GetTransform().SetRotation(pose.rotation);
    camera.SetFieldOfView(pose.fieldOfView);
}

void RegisterCameraTypes(TypeRegistry& types) {
    types.Add<Camera, VirtualCamera, CameraBrain>();
}

}  // namespace Norvane::Engine
