/*
 * Runs a tutorial from its earliest resumable step to its end, and keeps its progress on the
 * server. A task checks CanBeEnabled and calls Enable, which scans the graph, marks the user model
 * and starts the machine. The graph's finishing action, or a skip, then concludes the tutorial and
 * leads to OnFinished, whose callback completes the task. Progress and analytics progress are
 * separate entries, both read from the dynamic model and written by server calls.
 */
#include "legacy/tutorial/tutorial_controller.h"

#include "kernel/analytics/analytics.h"
#include "kernel/settings/game_settings.h"
#include "legacy/tutorial/tutorial_actions.h"
#include "server_client/calls/reward_calls.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core::Tutorial {

void TutorialController::Fields(FieldList& field) {
    field("fsm", _fsm);
    field("tutorialId", _tutorialId);
}

void TutorialController::Methods(MethodList& method) {
    // The call is virtual, so a derived controller's SkipTutorial runs under this name too.
    method("SkipTutorial", [this] { SkipTutorial(); });
}

void TutorialController::InjectDependencies(Injector& inject) {
    inject(_userModel, _inputModule, _analyticsProvider, _gameDynamicModel, _callFactory, _gameSettings);
}

bool TutorialController::CanBeEnabled() const {
    // The setting counts only in debug builds. A missing machine ends the test here, because
    // Enable uses the machine without checking it.
    if (!_fsm || (Runtime::Current().IsDebugBuild() && _gameSettings->TUTORIAL_DISABLED)) return false;
    auto* condition = GetComponent<ITutorialCondition>();
    return (!condition || condition->CanEnableTutorial()) && !IsTutorialCompleted();
}

// The comparison is strict, so of two steps with the same number the one met first stays. With no
// earliest step yet, any step that wants to resume qualifies.
bool TutorialController::IsEarlierValidResumableStep(StateAction& step, const ResumableTutorialStep* earliest) {
    auto* resumable = dynamic_cast<ResumableTutorialStep*>(&step);
    return resumable && resumable->ShouldResume() &&
           (!earliest || resumable->TutorialStep() < earliest->TutorialStep());
}

// Finds the state to resume in and the first finishing action met. If states with steps 30, 10 and
// 20 all ask to resume, the one with 10 wins. Must not be called without a machine.
TutorialController::Scan TutorialController::ScanGraph() const {
    Scan scan;
    for (const auto& [name, state] : _fsm->States()) {
        for (const auto& action : state.actions) {
            if (!scan.finish) scan.finish = dynamic_cast<FinishTutorial*>(action.get());
            if (!IsEarlierValidResumableStep(*action, scan.earliest)) continue;
            // The check above has already established the type by dynamic_cast.
            scan.earliest = static_cast<ResumableTutorialStep*>(action.get());
            scan.resumeState = name;
            break;
        }
    }
    return scan;
}

void TutorialController::Enable() {
    if (_isRunning) return;
    // Done before the scan and before the machine starts, because a state may finish the tutorial
    // as soon as it is entered.
    for (StateAction* action : _fsm->Actions()) {
        if (auto* finish = dynamic_cast<FinishTutorial*>(action)) {
            finish->SetFinishCallback(Guarded(this, [this] { OnFinished(); }));
        }
    }
    const Scan scan = ScanGraph();
    if (!scan.earliest) {
        // SetProgress answers false when completion is already stored, so the completion is not
        // reported again. The callback still runs, or the waiting task would never complete.
        if (SetProgress(COMPLETED_PROGRESS_LEVEL)) TrackTutorialCompletion();
        if (finishCallback) finishCallback();
        return;
    }
    // The marks are set before the switch of state. Set afterwards, they could overwrite what a
    // tutorial that ends at once has just cleared.
    _isRunning = _userModel->isTutorialRunning = true;
    _userModel->currentTutorialId = _tutorialId;
    _fsm->SetEnabled(true);
    _fsm->SwitchTo(scan.resumeState);
}

void TutorialController::Disable() {
    _isRunning = false;
    // Every tutorial may be disabled in one go, so the profile is cleared only by the tutorial it
    // names. Otherwise an idle one would wipe the marks of the one that runs.
    if (_userModel->currentTutorialId == _tutorialId) {
        _userModel->isTutorialRunning = false;
        _userModel->currentTutorialId.clear();
    }
    if (_fsm) _fsm->SetEnabled(false);
}

void TutorialController::SkipTutorial() {
    // Taken once, before any step is skipped, since skipping may change what ShouldResume answers.
    const Scan scan = ScanGraph();
    if (scan.earliest) {
        for (StateAction* action : _fsm->Actions()) {
            auto* step = dynamic_cast<ResumableTutorialStep*>(action);
            // With steps 10, 20 and 30 and an earliest of 20, steps 20 and 30 are skipped and 10
            // is left alone.
            if (step && step->TutorialStep() >= scan.earliest->TutorialStep()) step->SkipTutorialStep();
        }
    }
    // DoFinishTutorial concludes and then runs the callback that Enable set. Without a finishing
    // action the two lines below do the same work directly.
    if (scan.finish) return scan.finish->DoFinishTutorial();
    Conclude();
    OnFinished();
}

void TutorialController::Conclude() {
    UnfilterInput::Unfilter(*_inputModule);
    _userModel->isTutorialRunning = false;
    _userModel->currentTutorialId.clear();
    TrackTutorialCompletion();
}

// The callback comes last, so it finds the tutorial stopped and can enable it again.
void TutorialController::OnFinished() {
    _fsm->SetEnabled(false);
    _isRunning = false;
    if (finishCallback) finishCallback();
}

int TutorialController::GetProgress() const {
    return _gameDynamicModel->GetProgressLevel(ProgressId());
}

int TutorialController::GetTrackingProgress() const {
    return _gameDynamicModel->GetProgressLevel(TrackingProgressId());
}

bool TutorialController::SetProgress(int level) {
    if (const auto entry = _gameDynamicModel->GetProgressByTemplateId(ProgressId())) {
        if (entry->currentLevel == COMPLETED_PROGRESS_LEVEL) return false;
        // With 30 stored, 20 and 30 are refused and 40 is sent. Completion skips this comparison,
        // and once it is stored the line above refuses every level.
        if (level != COMPLETED_PROGRESS_LEVEL && entry->currentLevel >= level) return false;
    }
    DoSetProgress(level, ProgressId());
    return true;
}

bool TutorialController::SetTrackingProgress(int level) {
    const auto entry = _gameDynamicModel->GetProgressByTemplateId(TrackingProgressId());
    // Plain comparison: completion has no special meaning for this entry.
    if (entry && entry->currentLevel >= level) return false;
    DoSetProgress(level, TrackingProgressId());
    return true;
}

void TutorialController::DoSetProgress(int level, const std::string& id) {
    const auto call = _callFactory->Create<CallProgressSet>();
    call->SetChapter(id);
    call->SetCurrentLevel(level);
    call->Call();
}

void TutorialController::TrackTutorialCompletion() {
    _analyticsProvider->SendEvent(TutorialCompletionEvent(_tutorialId));
}

void TaskInitTutorial::Fields(FieldList& field) {
    // Keeps the fields of the base task readable beside "tutorial".
    Task::Fields(field);
    field("tutorial", _tutorial);
}

void TaskInitTutorial::DoStart() {
    if (!_tutorial->CanBeEnabled()) return Complete();
    // Set before Enable, which calls it straight away when there is no step to resume.
    _tutorial->finishCallback = Guarded(this, [this] { Complete(); });
    _tutorial->Enable();
}

// The reset hook runs while the tutorial still counts as running. Disable does not call the finish
// callback, so stopping does not complete this task.
void TaskInitTutorial::StopTutorial() {
    _tutorial->ResetTutorial();
    _tutorial->Disable();
}

void TaskStopAllTutorials::DoStart() {
    for (auto* task : GetScenes().FindComponents<TaskInitTutorial>()) task->StopTutorial();
    Complete();
}

void DITutorialControllersInstaller::InstallBindings(Container& container) {
    // The progress id tells the controllers apart, so each needs a tutorial id of its own.
    for (const auto& tutorial : _tutorials) container.Instance<TutorialController>(*tutorial, tutorial->ProgressId());
}

// Content can only name types that are registered, so a new action or task must be added here.
void RegisterTutorialTypes(TypeRegistry& types) {
    // The game has a class of this name.
    types.AddAs<TutorialController>("Core.TutorialController");
    types.Add<TaskInitTutorial, TaskStopAllTutorials, DITutorialControllersInstaller>();
    types.Add<ResumableTutorialStep, FilterInput, UnfilterInput, PlaySound>();
    types.Add<SetTutorialProgress, TrackTutorialStep, FinishTutorial>();
}

}  // namespace Norvane::Core::Tutorial
