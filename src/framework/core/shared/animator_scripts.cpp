/*
 * Reacts to the states of an animator. The informers pass a state's start and end on to
 * components, which they look up afresh at each event. SetActiveOnStartedEventListener is such a
 * component and switches objects at once or after a delay. RandomTimeTrigger works alone: entering
 * its state sets up a timer, which the updates then advance until the trigger is due.
 */
#include "framework/core/shared/animator_scripts.h"

namespace Norvane::Zandor {
namespace {

// Ancestors are searched from the nearest upwards: with no listener on the animator, one on its
// parent and two on its grandparent, the list holds three, the parent's first.
template <class Listener>
std::vector<Listener*> ListenersOf(const Animator& animator) {
    std::vector<Listener*> listeners = animator.GetObject().GetComponents<Listener>();
    if (!listeners.empty()) return listeners;
    for (const Transform* at = animator.GetTransform().Parent(); at; at = at->Parent()) {
        std::ranges::copy(at->GetObject().GetComponents<Listener>(), std::back_inserter(listeners));
    }
    return listeners;
}

float LoopFraction(const AnimatorStateInfo& state) {
    return std::fmod(state.normalizedTime, 1.0f);
}

}  // namespace

void AnimationStartedInformer::OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    for (auto* listener : ListenersOf<IAnimationStartedListener>(animator)) listener->OnAnimationStarted(state);
}

void AnimationFinishedInformer::OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
    for (auto* listener : ListenersOf<IAnimationFinishedListener>(animator)) listener->OnAnimationFinished(state);
}

void RandomTimeTrigger::Fields(FieldList& field) {
    field("_trigger", _trigger);
    field("_minSeconds", _minSeconds);
    field("_maxSeconds", _maxSeconds);
    field("_ensureAnimationEndsBeforeTriggering", _ensureAnimationEndsBeforeTriggering);
}

void RandomTimeTrigger::OnStateEnter(Animator&, const AnimatorStateInfo& state) {
    _prevNormalizedTime = LoopFraction(state);
    _randomTime = GetRandom().Range(_minSeconds, _maxSeconds);
    _elapsedTime = 0;
}

void RandomTimeTrigger::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    _elapsedTime += GetClock().DeltaTime();
    if (_elapsedTime < _randomTime) return;
    // Swaps in the new fraction and compares the old one with it: a stored 0.95 against a
    // normalizedTime of 3.05, fraction 0.05, means that a loop has ended.
    const bool hasWrapped = std::exchange(_prevNormalizedTime, LoopFraction(state)) > LoopFraction(state);
    if (_ensureAnimationEndsBeforeTriggering && !hasWrapped) return;
    animator.SetTrigger(_trigger);
    _elapsedTime = 0;
}

void SetActiveOnStartedEventListener::Fields(FieldList& field) {
    field("_tag", _tag);
    field("_active", _active);
    field("_objects", _objects);
    field("_hasDelay", _hasDelay);
    field("_seconds", _seconds);
}

void SetActiveOnStartedEventListener::OnAnimationStarted(const AnimatorStateInfo& state) {
    if (!state.IsName(_tag)) return;
    if (!_hasDelay) return Switch();
    // Drops a switch still pending from an earlier start, so that at most one is waiting.
    StopAllRoutines();
    StartRoutine(SwitchLater());
}

// With `_seconds` at 2, a state left after 1.5 seconds switches nothing; one left after 3 has
// already switched its objects, and they stay so.
void SetActiveOnStartedEventListener::OnAnimationFinished(const AnimatorStateInfo& state) {
    if (_hasDelay && state.IsName(_tag)) StopAllRoutines();
}

Routine SetActiveOnStartedEventListener::SwitchLater() {
    co_await Seconds(_seconds);
    Switch();
}

void SetActiveOnStartedEventListener::Switch() {
    for (const Ref<SceneObject>& object : _objects) object->SetActive(_active);
}

void RegisterAnimatorScriptTypes(TypeRegistry& types) {
    types
        .Add<AnimationStartedInformer, AnimationFinishedInformer, RandomTimeTrigger, SetActiveOnStartedEventListener>();
}

}  // namespace Norvane::Zandor
