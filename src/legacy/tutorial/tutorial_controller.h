// The core's tutorials: each is a state machine, whose progress the server keeps.
#pragma once

#include "kernel/boot/task.h"
#include "kernel/input/filtered_input_module.h"
#include "platform/state_machine/state_machine.h"

namespace Norvane::Core {
class CallFactory;
class IAnalyticsProvider;
class IGameDynamicModel;
class UserModel;
struct GameSettings;
}  // namespace Norvane::Core

namespace Norvane::Core::Tutorial {

class FinishTutorial;
class ResumableTutorialStep;

/// Called, without arguments, when a tutorial's graph finishes it.
using OnTutorialFinished = Action;

/// An optional component beside the controller.
class ITutorialCondition {
public:
    virtual ~ITutorialCondition() = default;
    virtual bool CanEnableTutorial() = 0;
};

/// Runs its "fsm", which is authored disabled, from the earliest step that asks to be resumed.
class TutorialController : public Component {
public:
    static constexpr int COMPLETED_PROGRESS_LEVEL = 100000;

    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    const std::string& TutorialId() const { return _tutorialId; }
    std::string ProgressId() const { return "tutorial_" + _tutorialId; }
    std::string TrackingProgressId() const { return "tutorial_track_" + _tutorialId; }
    bool IsRunning() const { return _isRunning; }
    FilteredInputModule& GetInputModule() const { return *_inputModule; }
    IAnalyticsProvider& Analytics() const { return *_analyticsProvider; }

    bool CanBeEnabled() const;
    bool IsTutorialCompleted() const { return GetProgress() == COMPLETED_PROGRESS_LEVEL; }
    /// With no step to resume, the tutorial counts as done at once.
    void Enable();
    /// Does not call `finishCallback`.
    void Disable();
    virtual void ResetTutorial() {}
    virtual void SkipTutorial();
    /// Frees the input, marks the profile as in no tutorial, and reports the completion. It stores no progress.
    void Conclude();

    // -1 without an entry. An entry changes only with the server's reply.
    int GetProgress() const;
    int GetTrackingProgress() const;
    // These never lower an entry, and answer whether they sent anything.
    bool SetProgress(int level);
    bool SetTrackingProgress(int level);
    void DoSetProgress(int level, const std::string& id);
    void TrackTutorialCompletion();

    static bool IsEarlierValidResumableStep(StateAction& step, const ResumableTutorialStep* earliest);

    OnTutorialFinished finishCallback;

private:
    struct Scan {
        std::string resumeState;
        ResumableTutorialStep* earliest = nullptr;
        FinishTutorial* finish = nullptr;
    };

    Scan ScanGraph() const;
    void OnFinished();

    Ref<StateMachine> _fsm;
    std::string _tutorialId;
    UserModel* _userModel{};
    Ref<FilteredInputModule> _inputModule;
    IAnalyticsProvider* _analyticsProvider{};
    IGameDynamicModel* _gameDynamicModel{};
    CallFactory* _callFactory{};
    GameSettings* _gameSettings{};
    bool _isRunning = false;
};

/// Completes when its tutorial has finished, or at once when that cannot run.
class TaskInitTutorial : public Task {
public:
    void Fields(FieldList& field) override;
    void DoStart() override;
    void StopTutorial();

private:
    Ref<TutorialController> _tutorial;
};

class TaskStopAllTutorials : public Task {
public:
    void DoStart() override;
};

/// Binds each of its "tutorials" under its progress id.
class DITutorialControllersInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("tutorials", _tutorials); }
    void InstallBindings(Container& container) override;

private:
    std::vector<Ref<TutorialController>> _tutorials;
};

void RegisterTutorialTypes(TypeRegistry& types);

}  // namespace Norvane::Core::Tutorial
