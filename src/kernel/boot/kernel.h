#pragma once

#include "kernel/boot/task.h"
#include "platform/engine.h"

namespace Norvane::Core {

NAMED_ENUM(LANGUAGE_CODE, DISABLED, ES, EN, DE, PT, RU, IT, FR, ZH, ZH_TW, JA);
NAMED_ENUM(LOAD_TYPE, SYNC, ADDITIVE_SYNC, ASYNC, ADDITIVE_ASYNC);

/// Holds a scene's enter and exit graphs, each optional.
class SceneController : public Component {
public:
    void Fields(FieldList& field) override;

    void Enter() { Start(_enterTasks); }
    void Exit() { Start(_exitTasks); }
    /// These end when the graph's boot tasks have completed, or its scene is gone.
    Routine EnterAndWait() { return StartAndWait(this, _enterTasks); }
    Routine ExitAndWait() { return StartAndWait(this, _exitTasks); }
    void StopTasks();

private:
    void Start(const Ref<TaskManager>& graph);
    static Routine StartAndWait(Ref<SceneController> controller, Ref<TaskManager> graph);

    Ref<TaskManager> _enterTasks, _exitTasks;
};

/// A scene that the kernel may enter.
struct SceneModel {
    using LOAD_TYPE = Core::LOAD_TYPE;

    void Fields(FieldList& field);
    /// Looked up among the active objects of all loaded scenes; null when there is none.
    SceneController* GetSceneController() const;
    bool IsAdditive() const { return loadType == LOAD_TYPE::ADDITIVE_SYNC || loadType == LOAD_TYPE::ADDITIVE_ASYNC; }
    bool IsAsync() const { return loadType == LOAD_TYPE::ASYNC || loadType == LOAD_TYPE::ADDITIVE_ASYNC; }

    std::string sceneName;
    int id = 0;
    std::string sceneControllerName;
    LOAD_TYPE loadType = LOAD_TYPE::ASYNC;
    /// Of the load under way; 0 when there is none.
    float loadProgress = 0;
};

struct KernelSettings : Asset {
    using LANGUAGE_CODE = Core::LANGUAGE_CODE;

    void Fields(FieldList& field) override;
    std::shared_ptr<SceneModel> GetSceneById(int id) const;
    std::shared_ptr<SceneModel> GetSceneByName(std::string_view sceneName) const;
    /// 0 for an unknown id.
    int GetSceneIndexById(int id) const;
    bool AutoStartTasks() const { return true; }
    bool BlockCallOnInvalidSession() const { return blockCallOnInvalidSession; }

    std::vector<std::shared_ptr<SceneModel>> scenes;
    int initialSceneId = 0;
    std::string defaultLoadingScreenName;
    // In seconds.
    float maxMinimizedDuration = 60;
    float maxInactivityDuration = 60;
    bool blockCallOnInvalidSession = true;
    LANGUAGE_CODE forcedLanguage = LANGUAGE_CODE::DISABLED;
};

struct SceneLoad {
    /// Loads it as its entry prescribes, taking `loadProgress` from 0 to 1.
    static Routine LoadScene(std::shared_ptr<SceneModel> scene);
    static void LoadScene(const SceneModel& scene, LoadMode loadSceneMode);
    static Routine LoadSceneAsync(std::shared_ptr<SceneModel> scene, LoadMode loadSceneMode);
};

/// What covers a change of scene. It calls `Kernel::MarksLoadingScreenAsShown` when its show animation has ended.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetProgress(float progress) = 0;
};

/// Runs the start-up graph and changes scenes. Its object must outlive the scenes that it unloads.
class Kernel : public Component, public IContainerInitializable {
public:
    static constexpr int kFrameRate = 60;

    void Fields(FieldList& field) override { field("tasks", _tasks); }
    void InjectDependencies(Injector& inject) override { inject(_settings); }
    void Initialize() override;

    /// Runs the start-up graph, and then enters the current scene.
    void StartTasks();
    void StopTasks();

    /// Refused while an earlier change has not loaded its scene yet; after that, it replaces the earlier change.
    void EnterScene(int sceneId, Ref<ILoadingScreen> loadingScreen = nullptr);
    void EnterScene(std::shared_ptr<SceneModel> newScene, Ref<ILoadingScreen> loadingScreen = nullptr);
    /// Enters the previous scene again.
    void RestartScene();
    void MarksLoadingScreenAsShown() { _hasLoadingScreenFinishedShowing = true; }

    KernelSettings& Settings() const { return Require(_settings); }
    TaskManager* Tasks() const { return _tasks.Get(); }
    const std::shared_ptr<SceneModel>& CurrentScene() const { return _currentScene; }
    const std::shared_ptr<SceneModel>& PreviousScene() const { return _previousScene; }
    bool ChangingMainScene() const { return _changingMainScene; }
    bool EnterMainSceneLocked() const { return _enterMainSceneLocked; }

private:
    Routine StartTasksAndWait();
    Routine ExitAndEnterScene(std::shared_ptr<SceneModel> newScene, Ref<ILoadingScreen> loadingScreen, int change);
    Routine LoadShowingProgress(std::shared_ptr<SceneModel> scene, Ref<ILoadingScreen> loadingScreen);
    SceneController* CurrentController() const;
    void StopChange();

    Ref<TaskManager> _tasks;
    KernelSettings* _settings{};
    std::shared_ptr<SceneModel> _currentScene, _previousScene;
    RoutineHandle _exitAndEnterSceneRoutine, _startTasksAndWaitRoutine;
    // A task may start a change before the one that runs the task has a handle to be stopped by.
    int _latestChange = 0;
    bool _changingMainScene = false, _enterMainSceneLocked = false, _hasLoadingScreenFinishedShowing = false;
};

class KernelHack : public Component {
public:
    void Fields(FieldList& field) override { field("settings", settings); }

    std::shared_ptr<KernelSettings> settings;
};

}  // namespace Norvane::Core
