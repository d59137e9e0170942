#pragma once

#include "platform/camera/camera.h"

namespace Norvane::Engine {

/// How far a following camera looks ahead of a walking target, so that what it walks toward comes into view before it
/// gets there: `seconds` of the target's walk on the ground, no farther than `reach`, reached and left over about
/// `easing` seconds so that a turn swings the view softly.
struct LookAhead {
    float seconds = 0;
    float reach = 0;
    float easing = 0.5f;
};
/// The look-ahead after `deltaSeconds` more, from `lead`, of a target that moves at `velocity`: on the ground only, and
/// none at once after a jump, as a teleport is, that would lead several times its reach ahead.
Vec3 LeadAhead(Vec3 lead, Vec3 velocity, float deltaSeconds, const LookAhead& ahead);

/// A shot that the world camera can take. Of the active ones, the highest priority is live, and among equals the one
/// enabled last.
class VirtualCamera : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// With a target, the camera moves itself to the target's position plus the offset.
    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target);
    Vec3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vec3 offset) { _followOffset = offset; }
    /// With a target, the camera turns itself to it.
    Transform* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    const LookAhead& Ahead() const { return _ahead; }
    void SetAhead(const LookAhead& ahead) {
        _ahead = ahead;
        _eased = {};
    }
    /// Catches up with the target at the next frame, as after a teleport.
    void Snap() {
        _followed.reset();
        _lead = Vec3(0);
    }

private:
    friend class CameraBrain;
    void Track(float seconds);

    Ref<Transform> _follow, _lookAt;
    Vec3 _followOffset{0, 17, -14};
    Vec3 _lookAtOffset{0};
    float _damping = 0.15f;  // seconds by which it trails the target
    int _priority = 0;
    std::optional<float> _fieldOfView;   // the camera's own when absent
    std::optional<float> _blendSeconds;  // to and from this shot; the brain's when absent
    LookAhead _ahead;
    std::optional<Vec3> _followed;
    /// Where the target stood at the last frame, and how far ahead of it the camera looks now.
    Vec3 _lastTarget{0}, _lead{0};
    /// For a frame of `seconds`: how much of the lag behind the target, and of the look-ahead, stays as it was.
    struct Eased {
        float seconds = -1, followed = 0, lead = 0;
    } _eased;
};

/// Moves the camera of its object to the live virtual camera. Every change of shot is a blend that lasts at least one
/// frame, but for the shot found in the brain's first frame. With no shot left it returns to where it was before.
class CameraBrain : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    bool IsBlending() const { return _blend.has_value(); }
    VirtualCamera* ActiveVirtualCamera() const { return _liveShot.Get(); }
    /// Makes the next frame jump to the live shot.
    void Cut() { _cut = true; }

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        float fieldOfView;
    };
    struct Blend {
        Pose from;
        float seconds, elapsed;
    };
    void Drive();

    float _blendSeconds = 1;
    Ref<VirtualCamera> _liveShot;
    bool _hasShot = false, _cut = true;
    Pose _home{};
    std::optional<Blend> _blend;
    Connection _everyFrame;
};

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace Norvane::Engine
