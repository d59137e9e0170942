/*
 * Carries out the steps of a tutorial's graph when their states are entered. The actions reach the
 * input module, the stored progress and the analytics through the controller on the machine's
 * object, while sounds go to an injected service. Values are looked up on entry, so a machine
 * variable counts with what it holds at that moment.
 */
#include "legacy/tutorial/tutorial_actions.h"

#include "kernel/analytics/analytics.h"
#include "kernel/audio/audio_services.h"

namespace Norvane::Core::Tutorial {

void ResumableTutorialStep::Fields(FieldList& field) {
    field("tutorialStep", _tutorialStep);
}

void FilterInput::Fields(FieldList& field) {
    field("clickableObject", _clickableObject);
    field("clickableWithoutCallbackObjects", _clickableWithoutCallbackObjects);
}

void FilterInput::OnEnter() {
    FilteredInputModule& input = GetController().GetInputModule();
    input.clickableObject = _clickableObject.Of(*this);
    // Emptied first, so that names from an earlier filter do not stay touchable.
    input.clickableWithoutCallbackObjects.clear();
    for (const auto& name : _clickableWithoutCallbackObjects)
        input.clickableWithoutCallbackObjects.push_back(name.Of(*this));
    // Through the action, so that the transition waits until the input module has left the callback that it replaces.
    input.onTouchUnhandled = Guarded(this, [this] { SendEvent("OnTouchUnhandled"); });
    input.onTouchHandled = Guarded(this, [this] { SendEvent("OnTouchHandled"); });
    Finish();
}

// Static, so that the controller can free the input without an action. Dropping both handlers also
// stops touch events to the machine.
void UnfilterInput::Unfilter(FilteredInputModule& inputModule) {
    inputModule.clickableObject = InputConstants::kNoFilter;
    inputModule.clickableWithoutCallbackObjects.clear();
    inputModule.onTouchHandled = inputModule.onTouchUnhandled = nullptr;
}

void UnfilterInput::OnEnter() {
    Unfilter(GetController().GetInputModule());
    Finish();
}

void PlaySound::Fields(FieldList& field) {
    field("soundName", _soundName);
}

void PlaySound::InjectDependencies(Injector& inject) {
    inject(_soundService);
}

void PlaySound::OnEnter() {
    _soundService->PlaySound(_soundName.Of(*this));
    Finish();
}

void SetTutorialProgress::Fields(FieldList& field) {
    field("progressLevel", _progressLevel);
}

void SetTutorialProgress::OnEnter() {
    GetController().SetProgress(_progressLevel.Of(*this));
    Finish();
}

void TrackTutorialStep::Fields(FieldList& field) {
    field("tutorialStep", _tutorialStep);
}

void TrackTutorialStep::OnEnter() {
    TutorialController& controller = GetController();
    // With 2 reported and a step of 5 this sends 3, 4 and 5, then stores 5. Without an entry the
    // count is -1, so reporting starts at 0. A step already reported sends and stores nothing.
    const int reported = controller.GetTrackingProgress(), step = _tutorialStep.Of(*this);
    for (int next = reported + 1; next <= step; ++next) {
        controller.Analytics().SendEvent(
            DesignEvent(std::to_string(next), {}, {"Tutorial", controller.TutorialId()}, 0.0f));
    }
    if (reported < step) controller.SetTrackingProgress(step);
    Finish();
}

void FinishTutorial::OnEnter() {
    // Comes first, because the callback run by DoFinishTutorial switches the machine off.
    Finish();
    DoFinishTutorial();
}

// Also called directly by SkipTutorial, without the state being entered, which is why Finish() is
// left to OnEnter. Conclude goes first, so the callback finds the input free and the profile
// unmarked.
void FinishTutorial::DoFinishTutorial() {
    GetController().Conclude();
    if (_finishCallback) _finishCallback();
}

}  // namespace Norvane::Core::Tutorial
