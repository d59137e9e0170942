// Tweens change a value over game time; sequences arrange tweens, pauses and callbacks on one timeline.
//
// A new tween starts by itself at the next tween update, unless it is paused, killed or put into a sequence first.
// It reads its start value when it begins to play. One whose target is destroyed ends without a callback; a sequence
// that holds it goes on. What a callback throws is logged.
#pragma once

#include <type_traits>

#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"

namespace Norvane::Engine {

namespace Detail {
struct TweenState;
}

/// What a tween changes: the tween ends with it, and `KillAll` finds the tween by it. May be null.
using TweenTarget = Ref<const Tracked>;

enum class LoopMode { Restart, Yoyo };
/// Whether completing at once also runs the callback steps, and the nested tweens' callbacks, that were still to come.
/// The tween's own `OnComplete` and `OnKill` run either way.
enum class TweenCallbacks { Run, Skip };

struct ShakeOptions {
    Vec3 strength{1};
    /// Swings a second.
    int vibrato = 10;
    /// How far, in degrees, a swing may stray from going straight back.
    float randomness = 90;
    bool fadeOut = true;
    /// Strays to one side only, which looks rounder.
    bool harmonic = false;
};

/// A handle to a tween or a sequence. Every operation does nothing on an empty handle, or once the tween has ended.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;

    /// An empty timeline, eased linearly. Fill it before it starts.
    static Tween Sequence();
    /// Calls back after that long, unless `owner` is gone.
    static Tween After(float seconds, Action callback, TweenTarget owner = nullptr);

    // These are eased by `OutQuad` unless told otherwise, and have the transform as their target.
    static Tween Move(Ref<Transform> transform, Vec3 worldPosition, float seconds);
    static Tween MoveLocal(Ref<Transform> transform, Vec3 localPosition, float seconds);
    /// To local Euler angles, the shorter way.
    static Tween Rotate(Ref<Transform> transform, Vec3 localDegrees, float seconds);
    /// To a rotation in the world, the shorter way.
    static Tween RotateTo(Ref<Transform> transform, Quat worldRotation, float seconds);
    /// By Euler angles about its own axes, which may exceed a full turn.
    static Tween RotateBy(Ref<Transform> transform, Vec3 degrees, float seconds);
    static Tween Scale(Ref<Transform> transform, Vec3 localScale, float seconds);
    static Tween Scale(Ref<Transform> transform, float localScale, float seconds);
    /// Shakes the local position, and ends where it began.
    static Tween Shake(Ref<Transform> transform, float seconds, const ShakeOptions& options = {});

    /// From what `get` gives when it begins: `Tween::Value(this, [this] { return _x; }, [this](float x) {...}, 1,
    /// 0.3f)`.
    template <std::invocable Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get>>>
    static Tween Value(TweenTarget target, Get get, Set set, std::type_identity_t<T> to, float seconds) {
        return Custom(std::move(target), seconds, [get, set, to]() -> Step {
            return [set, to, from = T(get())](float t) { set(t == 1 ? to : Lerp(from, to, t)); };
        });
    }
    /// Between two given values: `Tween::Between(this, 0.0f, 1.0f, 0.3f, [this](float x) {...})`.
    template <class T, class Set>
    static Tween Between(TweenTarget target, T from, std::type_identity_t<T> to, float seconds, Set set) {
        return Value(std::move(target), [from] { return from; }, std::move(set), to, seconds);
    }
    /// Of a component, by `Ref` or pointer: `Tween::Property(_group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1,
    /// 0.3f)`.
    template <class Pointer, class Get, class Set>
    static Tween Property(const Pointer& object, Get get, Set set,
                          std::remove_cvref_t<std::invoke_result_t<Get, decltype(*object)>> to, float seconds) {
        auto* owner = &Require(object);
        return Value(
            owner, [owner, get] { return std::invoke(get, owner); },
            [owner, set](const decltype(to)& value) { std::invoke(set, owner, value); }, to, seconds);
    }
    /// Takes the eased progress, which the back eases carry outside [0, 1].
    using Step = std::function<void(float)>;
    /// `begin` runs once, when the tween begins to play.
    static Tween Custom(TweenTarget target, float seconds, std::function<Step()> begin);

    /// On a sequence, eases its whole timeline.
    Tween Eased(Ease ease, float overshoot = kDefaultOvershoot) const;
    Tween Delayed(float seconds) const;
    /// Plays that many times in all. Inside a sequence, `kForever` counts as once.
    Tween Loops(int count, LoopMode mode = LoopMode::Restart) const;
    /// Ignores the time scale.
    Tween Unscaled() const;
    Tween WithId(std::string id) const;
    Tween WithTarget(TweenTarget target) const;
    // Each of these replaces the earlier callback of its kind.
    Tween OnStart(Action callback) const;
    Tween OnUpdate(Action callback) const;
    Tween OnComplete(Action callback) const;
    /// However it ends, also after `OnComplete`.
    Tween OnKill(Action callback) const;

    // For sequences. A nested tween plays on the sequence's time; if it is ended early, its place there stays empty.
    // Steps at equal times run in the order in which they were placed.
    Tween Append(const Tween& tween) const;
    /// Starts together with what was appended last.
    Tween Join(const Tween& tween) const;
    Tween Prepend(const Tween& tween) const;
    Tween Insert(float at, const Tween& tween) const;
    Tween AppendInterval(float seconds) const;
    Tween PrependInterval(float seconds) const;
    Tween AppendCallback(Action callback) const;
    Tween PrependCallback(Action callback) const;
    Tween InsertCallback(float at, Action callback) const;

    Tween Pause() const;
    Tween Resume() const;
    /// Ends it where it stands.
    void Kill() const;
    /// Jumps to the end. Does nothing to one that loops for ever.
    void Complete(TweenCallbacks callbacks = TweenCallbacks::Run) const;

    /// Neither completed nor killed yet.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Active, and part of a sequence.
    bool IsNested() const;
    /// With its delay and its loops; 0 once it has ended.
    float Duration() const;
    /// Waits until it has ended, either way.
    Wait operator co_await() const;

    // These reach the tweens that are not nested.
    static void KillAll(const TweenTarget& target);
    static void KillAllWithId(std::string_view id);
    static void CompleteAll(const TweenTarget& target, TweenCallbacks callbacks = TweenCallbacks::Run);
    static bool AnyOn(const TweenTarget& target);

private:
    explicit Tween(std::weak_ptr<Detail::TweenState> state) : _state(std::move(state)) {}
    /// Null once it has ended.
    std::shared_ptr<Detail::TweenState> Live() const;

    std::weak_ptr<Detail::TweenState> _state;
};

}  // namespace Norvane::Engine
