/*
 * Runs tweens and sequences of tweens. `TweenRunner` owns the top-level states and once per frame
 * adds the frame time to each unpaused one and calls `Seek`. `Seek` deals with delay and loops,
 * and `Show` then either sets a value or plays a sequence's items, which seek their own nested
 * tweens. A `Tween` is a weak handle: its methods go through `Live` and do nothing once the state
 * has ended. Callbacks may create, change or end tweens at any of these points, so flags are set
 * before calls and lists are walked with care.
 */
#include "platform/tween/tween.h"

#include <ranges>

#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

// Frame times are floats, so sixty of them need not add up to a second.
constexpr double kSlack = 1e-5;
// Seeking here reaches the end of any finite tween. Subtracting an item's start leaves it
// infinite, so nested tweens reach their ends too.
constexpr double kEnd = std::numeric_limits<double>::infinity();

// Negative times and NaN become 0.
double Span(float seconds) {
    return seconds > 0 ? seconds : 0;
}

}  // namespace

struct Detail::TweenState {
    /// A nested tween, or a callback.
    struct Item {
        // Seconds from the start of one loop of the sequence.
        double at = 0;
        std::shared_ptr<TweenState> tween;
        Action callback;
        // `reached` means the sequence's time has come to the item, `done` that the item needs no
        // more playing in this loop.
        bool reached = false, done = false;
    };

    // Forever counts as one loop, because a sequence needs a finite span for each nested tween.
    // That is also why `IsEndless` excludes nested ones.
    int LoopCount() const { return loops == Tween::kForever ? 1 : loops; }
    bool IsEndless() const { return loops == Tween::kForever && !nested; }
    // A delay of 1 and three loops of 2 seconds make 7; the delay is not repeated.
    double Duration() const { return delay + length * LoopCount(); }
    bool IsOrphan() const { return target.GetLifetime().Ended(); }
    // Searches all levels, so `Adopt` can refuse a cycle, in which the states would own each other
    // and these walks would not end.
    bool Holds(const TweenState& other) const {
        return this == &other ||
               std::ranges::any_of(items, [&](const Item& item) { return item.tween && item.tween->Holds(other); });
    }

    /// By value, since a callback may replace itself.
    void Call(Action callback) const {
        // Once the target's lifetime has ended no callback runs, not even `onKill`, as it might
        // use the target.
        if (callback && !IsOrphan()) CallAndLog(callback);
    }

    /// Moves to that time since its start, delay included. True when that is its end.
    bool Seek(double time, bool notify) {
        // An orphan ends here and counts as finished, so a sequence around it plays on.
        if (IsOrphan()) End();
        if (ended) return true;
        // The delay holds back only the first start. A started tween may be sought to an earlier
        // time and then shows its beginning, which `Rewind` needs.
        if (!started && time + kSlack < delay) return false;
        // The flag is set also when `notify` is false, so `onStart` does not come later.
        if (!std::exchange(started, true) && notify) Call(onStart);

        const bool atEnd = !IsEndless() && time + kSlack >= Duration();
        const double played = std::max(0.0, time - delay);
        int wanted = LoopCount() - 1;
        // With a length of 2, a played time of 5 gives loop 2, and below the fraction (5 - 4) / 2
        // = 0.5.
        if (!atEnd) wanted = length > 0 ? SaturatingCast(played / length) : 0;
        // A long frame may pass several loops. Each is shown to its end, so that the callbacks of
        // its items are not skipped.
        while (loop < wanted && !ended) {
            Show(1, notify);
            if (!ended) NextLoop();
        }
        // Also moves back to an earlier loop when a sequence rewinds this tween.
        loop = wanted;
        // The order of the test matters: at the end `played` may be infinite, and a length of 0
        // would divide by zero.
        Show(atEnd || length == 0 ? 1 : (played - loop * length) / length, notify);
        if (notify && !ended) Call(onUpdate);
        return atEnd;
    }

    // In `Yoyo` the odd loops run backwards: nothing is rearmed for them, so callback items stay
    // done on the way back. `Restart` first puts the nested tweens back to their beginnings.
    void NextLoop() {
        ++loop;
        if (mode == LoopMode::Yoyo && loop % 2 == 1) return;
        if (mode == LoopMode::Restart) Rewind(0);
        Rearm();
    }

    // Makes every item playable again, and lets nested tweens report `onComplete` once more.
    // `started` and the values read at the first start are kept.
    void Rearm() {
        for (Item& item : items) {
            item.done = false;
            if (!item.tween) continue;
            item.tween->completed = false;
            item.tween->Rearm();
        }
    }

    void Show(double fraction, bool notify) {
        if (IsOrphan()) End();
        if (ended) return;
        // In loop 1 a fraction of 0.25 shows 0.75.
        if (mode == LoopMode::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
        const float progress = Evaluate(ease, static_cast<float>(fraction), overshoot);
        if (isSequence) {
            // The eased progress is a float, so a linear sequence uses the double itself and long
            // ones keep their precision.
            const double time = (ease == Ease::Linear ? fraction : progress) * length;
            // Time can run backwards within a loop, through `Yoyo` or an ease that overshoots. The
            // items must then be undone before playing on.
            if (time < position) Rewind(std::max(time, 0.0));
            // At the end the time is infinite, so no item is left just short of its own end by
            // rounding.
            return PlayTo(progress == 1 ? kEnd : time, notify);
        }
        try {
            // `begin` runs at the first show and not at creation, so a tween in a sequence starts
            // from the values its predecessors left. It is cleared before the call, so it runs
            // once.
            if (begin) step = std::exchange(begin, nullptr)();
            if (step) step(progress);
        } catch (...) {
            Log::CurrentException();
            // A failing step ends this tween alone; the others go on.
            End();
        }
    }

    // Callbacks may add items, so these two walk by index and hold no item across a call.
    void PlayTo(double time, bool notify) {
        position = std::clamp(time, 0.0, length);
        // Items are sorted by `at`, so the first later one ends the walk. `ended` is tested every
        // time, since a callback may kill the sequence.
        for (std::size_t i = 0; i < items.size() && !ended && items[i].at <= time + kSlack; ++i) {
            if (items[i].done) continue;
            items[i].reached = true;
            // The copied pointer keeps the nested tween alive during its callbacks.
            if (const auto tween = items[i].tween) {
                if (!tween->Seek(time - items[i].at, notify)) continue;
                items[i].done = true;
                // A nested tween that gets to its end is completed but not ended, because a later
                // loop may play it again. Its `onKill` waits for the end of the whole sequence.
                if (!std::exchange(tween->completed, true) && notify && !tween->ended) tween->Call(tween->onComplete);
            } else {
                items[i].done = true;
                if (notify) Call(items[i].callback);
            }
        }
    }

    void Rewind(double time) {
        position = time;
        // From last to first, so that when two tweens set the same value, the earlier one's value
        // is what remains.
        for (std::size_t i = items.size(); i-- > 0;) {
            const auto tween = items[i].tween;
            // Callbacks are left as they are, and so are tweens that end by `time`: one at 1 that
            // lasts 2 stays done when rewinding to 3.5.
            if (!tween || !items[i].reached || items[i].at + tween->Duration() <= time) continue;
            items[i].done = false;
            items[i].reached = items[i].at <= time;
            // A tween that never started has nothing to undo, and seeking it could start it.
            if (tween->started) tween->Seek(std::max(0.0, time - items[i].at), false);
        }
    }

    void Finish() {
        // Set before `onComplete`, so handles used inside that callback find the tween already
        // dead and cannot finish it twice.
        if (std::exchange(ended, true)) return;
        if (!std::exchange(completed, true)) Call(onComplete);
        Release();
    }

    // Ends without `onComplete`; the value stays where it is.
    void End() {
        if (!std::exchange(ended, true)) Release();
    }

    // Nested tweens end before the sequence's own `onKill`. `ended` is already set, so handles can
    // no longer add items during this walk.
    void Release() {
        for (const Item& item : items) {
            if (item.tween) item.tween->End();
        }
        Call(onKill);
    }

    void Place(Item item, double span) {
        length = std::max(length, item.at + span);
        // The upper bound puts an item behind those with the same time, so they play in the order
        // they were added.
        items.insert(std::ranges::upper_bound(items, item.at, {}, &Item::at), std::move(item));
    }

    void PlaceFirst(Item item, double span) {
        for (Item& later : items) later.at += span;
        length += span;
        // Moves along with the items, so a later `Join` still starts together with the last
        // appended tween.
        lastAppended += span;
        items.insert(items.begin(), std::move(item));
    }

    /// Takes a tween over from the runner, when it is free to be nested here.
    bool Adopt(TweenState& tween) {
        // `Holds` is also true for the tween itself, so a sequence cannot be put into itself.
        if (tween.nested || tween.Holds(*this)) {
            Log::Error("A tween can be in only one sequence, and never in itself");
            return false;
        }
        // From now on the runner skips this state and drops it from its list; the item's pointer
        // keeps it alive.
        tween.nested = true;
        return true;
    }

    TweenTarget target;
    std::string id;
    // Gives the step at the first show and is empty afterwards.
    std::function<Tween::Step()> begin;
    Tween::Step step;
    std::vector<Item> items;
    Action onStart, onUpdate, onComplete, onKill;
    // `length` is one loop without the delay. `elapsed` is advanced by the runner, so it stays
    // unused in nested tweens.
    double length = 0, delay = 0, elapsed = 0;
    /// Of a sequence, within one loop.
    double position = 0, lastAppended = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    int loops = 1, loop = 0;
    LoopMode mode = LoopMode::Restart;
    bool isSequence = false, nested = false, unscaled = false;
    // `completed` can be reset by a new loop of the sequence, while `ended` is final.
    bool paused = false, started = false, completed = false, ended = false;
};

namespace {

using State = Detail::TweenState;

class TweenRunner {
public:
    explicit TweenRunner(Runtime& runtime)
        : _clock(runtime.GetClock()), _frame(runtime.EveryFrame(FramePhase::Tweens, [this] { Update(); })) {}

    std::shared_ptr<State> Create() { return _tweens.emplace_back(std::make_shared<State>()); }

    // Returns owning copies, so callers may end tweens whose callbacks change the list. Nested
    // tweens are left out and are reached through their sequence.
    std::vector<std::shared_ptr<State>> Where(const std::function<bool(const State&)>& matches) const {
        std::vector<std::shared_ptr<State>> found;
        for (const auto& tween : _tweens) {
            if (!tween->ended && !tween->nested && matches(*tween)) found.push_back(tween);
        }
        return found;
    }

    std::vector<std::shared_ptr<State>> On(const TweenTarget& target) const {
        // A target without an object matches nothing, not even other tweens without one.
        return Where([wanted = target.Get()](const State& tween) { return wanted && tween.target.Get() == wanted; });
    }

    /// Kept apart from the game's numbers, so that a shake cannot change the game.
    Random shakes{1};

private:
    void Update() {
        // Those that callbacks add wait for the next update.
        for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
            // The reference stays valid when a callback makes the list grow, as the states lie
            // outside the vector.
            State& tween = *_tweens[i];
            if (tween.ended || tween.nested) continue;
            // Tested before `paused`, so a paused tween also goes away with its target.
            if (tween.IsOrphan()) {
                tween.End();
            } else if (!tween.paused) {
                tween.elapsed += tween.unscaled ? _clock.UnscaledDeltaTime() : _clock.DeltaTime();
                if (tween.Seek(tween.elapsed, true)) tween.Finish();
            }
        }
        // Dropping a callback's captures may run code that creates tweens, so that waits until the list is whole.
        std::vector<std::shared_ptr<State>> dropped;
        for (auto& tween : _tweens) {
            if (tween->ended || tween->nested) dropped.push_back(std::move(tween));
        }
        std::erase(_tweens, nullptr);
    }

    Clock& _clock;
    std::vector<std::shared_ptr<State>> _tweens;
    Connection _frame;
};

/// The offsets that a shake passes through, from rest to rest.
std::vector<Vec3> ShakeOffsets(float seconds, const ShakeOptions& options) {
    Random& random = GetModule<TweenRunner>().shakes;
    // At least two swings, so one offset lies between the two rests. A vibrato of 10 over 0.5
    // seconds gives 5 swings and 6 offsets.
    const int swings = std::clamp(SaturatingCast(options.vibrato * Span(seconds)), 2, 10'000);
    const auto stray = [&] { return random.Range(options.harmonic ? 0 : -options.randomness, options.randomness); };

    std::vector<Vec3> offsets{Vec3(0)};
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < swings - 1; ++i) {
        const Quat tilt = AngleAxis(stray(), kUp);
        // With 5 swings the four offsets have the strengths 1, 0.8, 0.6 and 0.4.
        const float fade = options.fadeOut ? 1 - static_cast<float>(i) / swings : 1;
        offsets.push_back(tilt * AngleAxis(angle, kForward) * kRight * options.strength * fade);
        // Half a turn and a stray, so the next swing goes roughly to the opposite side.
        angle += 180 + stray();
    }
    offsets.emplace_back(0);
    return offsets;
}

template <class Get, class Set, class T>
Tween OfTransform(const Ref<Transform>& transform, Get get, Set set, const T& to, float seconds) {
    return Tween::Value(
        transform, [=] { return std::invoke(get, *transform); },
        [=](const T& value) { std::invoke(set, *transform, value); }, to, seconds);
}

Quat Turn(const Quat& from, const Quat& to, float t) {
    // Returns the goal itself at the end, without the rounding of the interpolation.
    return t == 1 ? to : glm::normalize(glm::slerp(from, to, t));
}

}  // namespace

Tween Tween::Custom(TweenTarget target, float seconds, std::function<Step()> begin) {
    const auto state = GetModule<TweenRunner>().Create();
    state->target = std::move(target);
    state->length = Span(seconds);
    state->begin = std::move(begin);
    return Tween(state);
}

Tween Tween::Sequence() {
    const auto state = GetModule<TweenRunner>().Create();
    state->isSequence = true;
    // A value tween's default ease would bend the time of all items.
    return Tween(state).Eased(Ease::Linear);
}

Tween Tween::After(float seconds, Action callback, TweenTarget owner) {
    // The callback's time alone gives the sequence its length.
    return Sequence().WithTarget(std::move(owner)).InsertCallback(seconds, std::move(callback));
}

Tween Tween::Move(Ref<Transform> transform, Vec3 worldPosition, float seconds) {
    return OfTransform(transform, &Transform::Position, &Transform::SetPosition, worldPosition, seconds);
}

Tween Tween::MoveLocal(Ref<Transform> transform, Vec3 localPosition, float seconds) {
    return OfTransform(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, localPosition, seconds);
}

Tween Tween::Scale(Ref<Transform> transform, Vec3 localScale, float seconds) {
    return OfTransform(transform, &Transform::LocalScale, &Transform::SetLocalScale, localScale, seconds);
}

Tween Tween::Scale(Ref<Transform> transform, float localScale, float seconds) {
    return Scale(std::move(transform), Vec3(localScale), seconds);
}

Tween Tween::Rotate(Ref<Transform> transform, Vec3 localDegrees, float seconds) {
    return Custom(transform, seconds, [transform, to = FromEuler(localDegrees)]() -> Step {
        // `from` is read when the tween begins, while the goal was converted at creation.
        return [=, from = transform->LocalRotation()](float t) { transform->SetLocalRotation(Turn(from, to, t)); };
    });
}

Tween Tween::RotateTo(Ref<Transform> transform, Quat worldRotation, float seconds) {
    return Custom(transform, seconds, [=]() -> Step {
        return [=, from = transform->Rotation()](float t) { transform->SetRotation(Turn(from, worldRotation, t)); };
    });
}

Tween Tween::RotateBy(Ref<Transform> transform, Vec3 degrees, float seconds) {
    return Custom(transform, seconds, [=]() -> Step {
        const Quat from = transform->LocalRotation();
        // Scales the angles instead of interpolating between two rotations, so 720 degrees make
        // two full turns.
        return [=](float t) { transform->SetLocalRotation(from * FromEuler(degrees * t)); };
    });
}

Tween Tween::Shake(Ref<Transform> transform, float seconds, const ShakeOptions& options) {
    const auto begin = [=]() -> Step {
        return [transform, rest = transform->LocalPosition(), offsets = ShakeOffsets(seconds, options)](float t) {
            // With 6 offsets, t = 0.5 gives 2.5: swing 2, half done, which OutQuad turns into
            // 0.75.
            const float along = Clamp01(t) * static_cast<float>(offsets.size() - 1);
            // At t = 1 this keeps `swing + 1` inside the list: swing 4 with progress 1.
            const std::size_t swing = std::min(static_cast<std::size_t>(along), offsets.size() - 2);
            const float progress = Evaluate(Ease::OutQuad, along - static_cast<float>(swing));
            transform->SetLocalPosition(rest + Lerp(offsets[swing], offsets[swing + 1], progress));
        };
    };
    // Linear, so that all swings last equally long.
    return Custom(transform, seconds, begin).Eased(Ease::Linear);
}

std::shared_ptr<State> Tween::Live() const {
    auto state = _state.lock();
    return state && !state->ended ? state : nullptr;
}

Tween Tween::Eased(Ease ease, float overshoot) const {
    if (const auto state = Live()) {
        state->ease = ease;
        state->overshoot = overshoot;
    }
    return *this;
}

Tween Tween::Delayed(float seconds) const {
    if (const auto state = Live()) state->delay = Span(seconds);
    return *this;
}

Tween Tween::Loops(int count, LoopMode mode) const {
    if (const auto state = Live()) {
        // A negative count means forever, and 0 becomes 1.
        state->loops = count < 0 ? kForever : std::max(count, 1);
        state->mode = mode;
    }
    return *this;
}

Tween Tween::Unscaled() const {
    if (const auto state = Live()) state->unscaled = true;
    return *this;
}

Tween Tween::WithId(std::string id) const {
    if (const auto state = Live()) state->id = std::move(id);
    return *this;
}

Tween Tween::WithTarget(TweenTarget target) const {
    if (const auto state = Live()) state->target = std::move(target);
    return *this;
}

Tween Tween::OnStart(Action callback) const {
    if (const auto state = Live()) state->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(Action callback) const {
    if (const auto state = Live()) state->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(Action callback) const {
    if (const auto state = Live()) state->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(Action callback) const {
    if (const auto state = Live()) state->onKill = std::move(callback);
    return *this;
}

Tween Tween::Append(const Tween& tween) const {
    // After appending A of 2 seconds and then B, a joined C starts at 2 like B.
    if (const auto state = Live()) state->lastAppended = state->length;
    return Join(tween);
}

Tween Tween::Join(const Tween& tween) const {
    const auto state = Live(), child = tween.Live();
    // The child's duration is read here, so a later `Delayed` or `Loops` on the child does not
    // lengthen the sequence.
    if (state && child && state->Adopt(*child)) state->Place({state->lastAppended, child}, child->Duration());
    return *this;
}

Tween Tween::Prepend(const Tween& tween) const {
    const auto state = Live(), child = tween.Live();
    if (state && child && state->Adopt(*child)) state->PlaceFirst({0, child}, child->Duration());
    return *this;
}

Tween Tween::Insert(float at, const Tween& tween) const {
    const auto state = Live(), child = tween.Live();
    // `lastAppended` is unchanged, so `Join` still refers to the last append.
    if (state && child && state->Adopt(*child)) state->Place({Span(at), child}, child->Duration());
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    // The length alone makes the gap, without an item. A following `Join` starts together with the
    // gap.
    if (const auto state = Live()) state->lastAppended = std::exchange(state->length, state->length + Span(seconds));
    return *this;
}

Tween Tween::PrependInterval(float seconds) const {
    // The empty item does nothing when it is reached; the shift of the others is what counts.
    if (const auto state = Live()) state->PlaceFirst({}, Span(seconds));
    return *this;
}

Tween Tween::AppendCallback(Action callback) const {
    if (const auto state = Live()) {
        state->lastAppended = state->length;
        state->Place({state->length, nullptr, std::move(callback)}, 0);
    }
    return *this;
}

Tween Tween::PrependCallback(Action callback) const {
    if (const auto state = Live()) state->PlaceFirst({0, nullptr, std::move(callback)}, 0);
    return *this;
}

Tween Tween::InsertCallback(float at, Action callback) const {
    if (const auto state = Live()) state->Place({Span(at), nullptr, std::move(callback)}, 0);
    return *this;
}

Tween Tween::Pause() const {
    if (const auto state = Live()) state->paused = true;
    return *this;
}

Tween Tween::Resume() const {
    if (const auto state = Live()) state->paused = false;
    return *this;
}

void Tween::Kill() const {
    if (const auto state = Live()) state->End();
}

void Tween::Complete(TweenCallbacks callbacks) const {
    const auto state = Live();
    // An endless tween has no end to go to, so it plays on.
    if (!state || state->IsEndless()) return;
    // `callbacks` governs what runs while seeking; `Finish` calls `onComplete`, if it has not come
    // yet, and `onKill` either way.
    state->Seek(kEnd, callbacks == TweenCallbacks::Run);
    state->Finish();
}

bool Tween::IsActive() const {
    const auto state = Live();
    // A nested tween counts as inactive once it is completed, though its state is still alive.
    return state && !state->completed;
}

bool Tween::IsNested() const {
    return IsActive() && Live()->nested;
}

bool Tween::IsPlaying() const {
    return IsActive() && !Live()->paused;
}

float Tween::Duration() const {
    const auto state = Live();
    return state ? static_cast<float>(state->IsEndless() ? kEnd : state->Duration()) : 0;
}

Wait Tween::operator co_await() const {
    // The handle in the condition does not keep the tween alive, and a killed tween ends the wait
    // as well.
    return Until([tween = *this] { return !tween.IsActive(); });
}

void Tween::KillAll(const TweenTarget& target) {
    for (const auto& state : GetModule<TweenRunner>().On(target)) state->End();
}

void Tween::KillAllWithId(std::string_view id) {
    // Tweens without an id have an empty one, so an empty `id` must match none of them.
    const auto hasId = [id](const State& tween) { return !id.empty() && tween.id == id; };
    for (const auto& state : GetModule<TweenRunner>().Where(hasId)) state->End();
}

void Tween::CompleteAll(const TweenTarget& target, TweenCallbacks callbacks) {
    // Goes through a handle, so endless tweens, and those that an earlier callback has ended, are
    // skipped.
    for (const auto& state : GetModule<TweenRunner>().On(target)) Tween(state).Complete(callbacks);
}

bool Tween::AnyOn(const TweenTarget& target) {
    return !GetModule<TweenRunner>().On(target).empty();
}

}  // namespace Norvane::Engine
