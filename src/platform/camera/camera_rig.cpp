/*
 * Moves the real camera to follow whichever virtual camera is live. Each frame CameraBrain::Drive
 * picks the shot, starts or advances a blend, has the shot place itself through Track, and writes
 * the resulting pose to the camera. Only the live shot is tracked, so its memory of the target may
 * be stale when it takes over; Snap clears it then. LeadAheadKept works out how far ahead of a
 * walking target Track aims.
 */
#include "platform/camera/camera_rig.h"

#include "platform/render/live_set.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

/// A target that would lead this many reaches ahead has not walked but jumped.
constexpr float kJumpReaches = 4;

/// How much of the look-ahead stays as it was after `deltaSeconds` more.
float LeadKept(float deltaSeconds, const LookAhead& ahead) {
    return ahead.easing > 0 ? std::exp(-deltaSeconds / ahead.easing) : 0;
}

/// `LeadAhead`, with `kept` as `LeadKept` gives it.
Vec3 LeadAheadKept(Vec3 lead, Vec3 velocity, float deltaSeconds, const LookAhead& ahead, float kept) {
    if (ahead.seconds <= 0 || ahead.reach <= 0 || deltaSeconds <= 0) return Vec3(0);
    Vec2 wanted = Vec2(velocity.x, velocity.z) * ahead.seconds;
    const float far = glm::length(wanted);
    // With seconds 0.5 and reach 2, a speed of 6 wants 3 and is cut to 2; a speed above 16 wants
    // more than 8 and counts as a jump.
    if (far > kJumpReaches * ahead.reach) return Vec3(0);
    if (far > ahead.reach) wanted *= ahead.reach / far;
    const Vec2 eased = Lerp(wanted, Vec2(lead.x, lead.z), kept);
    return {eased.x, 0, eased.y};
}

}  // namespace

Vec3 LeadAhead(Vec3 lead, Vec3 velocity, float deltaSeconds, const LookAhead& ahead) {
    return LeadAheadKept(lead, velocity, deltaSeconds, ahead, LeadKept(deltaSeconds, ahead));
}

void VirtualCamera::Fields(FieldList& field) {
    field("follow", _follow);
    field("lookAt", _lookAt);
    field("followOffset", _followOffset);
    field("lookAtOffset", _lookAtOffset);
    field("damping", _damping);
    field("priority", _priority);
    field("fieldOfView", _fieldOfView);
    field("blendSeconds", _blendSeconds);
    field("lookAheadSeconds", _ahead.seconds);
    field("lookAheadReach", _ahead.reach);
    field("lookAheadEasing", _ahead.easing);
}

void VirtualCamera::WhenEnabled() {
    Snap();
    GetModule<EnabledStack<VirtualCamera>>().Add(*this);
}

void VirtualCamera::WhenDisabled() {
    GetModule<EnabledStack<VirtualCamera>>().Remove(*this);
}

void VirtualCamera::SetFollow(Transform* target) {
    // Setting the same target again must not snap, or the easing would start over.
    if (_follow != target) Snap();
    _follow = target;
}

void VirtualCamera::Track(float seconds) {
    Vec3 lag{0};
    if (_follow) {
        const Vec3 target = _follow->Position();
        // The easing of a frame as long as the last is worked out once.
        if (seconds != _eased.seconds)
            _eased = {seconds, _damping > 0 ? std::exp(-seconds / _damping) : 0, LeadKept(seconds, _ahead)};
        // Ahead of where the target walks, from the second frame that follows it; a target that stands still on the
        // ground, though it bobs, with nothing left to ease back, leads nowhere.
        const bool isStill = target.x == _lastTarget.x && target.z == _lastTarget.z && _lead == Vec3(0);
        // _followed is empty in the first frame after a Snap, when _lastTarget may be old and
        // would give a false velocity. A frame of no length keeps the lead and avoids a division
        // by 0.
        if (_followed && seconds > 0 && !isStill)
            _lead = LeadAheadKept(_lead, (target - _lastTarget) / seconds, seconds, _ahead, _eased.lead);
        _lastTarget = target;
        const Vec3 aim = target + _lead;
        if (!_followed || _damping <= 0)
            _followed = aim;
        else if (*_followed != aim)
            _followed = Lerp(aim, *_followed, _eased.followed);
        // Holds both the trailing and the look-ahead, so that the aim below shifts by as much as
        // the position did.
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
    // Taken only while no shot or blend steers the camera, so that a shot's pose is not mistaken
    // for home. It must come before _hasShot changes, or the frame that brings the first shot
    // would miss it.
    if (!_hasShot && !_blend) _home = current;

    // The second test catches a _liveShot that already reads null when no new shot is found: the
    // two compare equal, yet the way home is still to be blended.
    if (_liveShot != shot || _hasShot != (shot != nullptr)) {
        // The new shot's own time comes first, then the old shot's, then the brain's; so _liveShot
        // must be read before it is replaced.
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
    // Comes after the change of shot, to drop a blend begun in this very frame.
    if (cut) _blend.reset();

    Pose pose = _home;
    if (shot) {
        if (cut) shot->Snap();
        shot->Track(seconds);
        const Transform& place = shot->GetTransform();
        pose = {place.Position(), place.Rotation(), shot->_fieldOfView.value_or(_home.fieldOfView)};
    }
    if (_blend) {
        // Eases both ends: a quarter of the time gives t = 0.156, half gives 0.5. The shot keeps
        // moving meanwhile, while the starting pose stands still.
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
