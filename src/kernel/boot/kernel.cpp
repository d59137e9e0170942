/*
 * Boots the game and moves it from one scene to the next. `Initialize` matches the open scene to
 * its settings entry, runs the start-up graph and enters that scene. After that, `EnterScene`
 * starts a routine that covers the screen, runs the old scene's exit graph, loads the new scene,
 * runs its enter graph and uncovers. Two things guard a change: a lock that refuses others until
 * the load is done, and a running number by which a replaced routine notices that it is out of
 * date.
 */
#include "kernel/boot/kernel.h"

namespace Norvane::Core {

void SceneController::Fields(FieldList& field) {
    field("enterTasks", _enterTasks);
    field("exitTasks", _exitTasks);
}

void SceneController::StopTasks() {
    if (_enterTasks) _enterTasks->StopTasks();
    if (_exitTasks) _exitTasks->StopTasks();
}

void SceneController::Start(const Ref<TaskManager>& graph) {
    // Stops both graphs, so that entering a scene cuts off an exit that is still running, and the
    // reverse.
    StopTasks();
    if (graph) graph->StartTasks();
}

Routine SceneController::StartAndWait(Ref<SceneController> controller, Ref<TaskManager> graph) {
    controller->Start(graph);
    co_await Until([graph] { return !graph || graph->BootCompleted(); });
}

void SceneModel::Fields(FieldList& field) {
    field("sceneName", sceneName);
    field("id", id);
    field("sceneControllerName", sceneControllerName);
    field("loadType", loadType);
}

SceneController* SceneModel::GetSceneController() const {
    const SceneObject* object = sceneControllerName.empty() ? nullptr : GetScenes().FindObject(sceneControllerName);
    return object ? object->GetComponent<SceneController>() : nullptr;
}

void KernelSettings::Fields(FieldList& field) {
    field("scenes", scenes);
    field("initialSceneId", initialSceneId);
    field("defaultLoadingScreenName", defaultLoadingScreenName);
    field("maxMinimizedDuration", maxMinimizedDuration);
    field("maxInactivityDuration", maxInactivityDuration);
    field("_blockCallOnInvalidSession", blockCallOnInvalidSession);
    field("forcedLanguage", forcedLanguage);
}

std::shared_ptr<SceneModel> KernelSettings::GetSceneById(int id) const {
    const auto found = std::ranges::find(scenes, id, &SceneModel::id);
    return found == scenes.end() ? nullptr : *found;
}

std::shared_ptr<SceneModel> KernelSettings::GetSceneByName(std::string_view sceneName) const {
    const auto found = std::ranges::find(scenes, sceneName, &SceneModel::sceneName);
    return found == scenes.end() ? nullptr : *found;
}

int KernelSettings::GetSceneIndexById(int id) const {
    const auto found = std::ranges::find(scenes, id, &SceneModel::id);
    // An unknown id and the first scene both give 0; `GetSceneById` tells them apart.
    return found == scenes.end() ? 0 : static_cast<int>(found - scenes.begin());
}

Routine SceneLoad::LoadScene(std::shared_ptr<SceneModel> scene) {
    scene->loadProgress = 0;
    const LoadMode mode = scene->IsAdditive() ? LoadMode::Additive : LoadMode::Single;
    if (scene->IsAsync()) {
        co_await LoadSceneAsync(scene, mode);
    } else if (scene->loadType == LOAD_TYPE::SYNC || scene->loadType == LOAD_TYPE::ADDITIVE_SYNC) {
        LoadScene(*scene, mode);
    }
    scene->loadProgress = 1;
}

void SceneLoad::LoadScene(const SceneModel& scene, LoadMode loadSceneMode) {
    GetScenes().Load(scene.sceneName, loadSceneMode);
}

Routine SceneLoad::LoadSceneAsync(std::shared_ptr<SceneModel> scene, LoadMode loadSceneMode) {
    const SceneOperation load = GetScenes().LoadAsync(scene->sceneName, loadSceneMode);
    while (!load.IsDone()) {
        co_await NextFrame();
        // May stop short of 1, since the loop ends on `IsDone`; `LoadScene` sets the final 1.
        scene->loadProgress = load.Progress();
    }
}

void Kernel::Initialize() {
    Runtime::Current().SetTargetFrameRate(kFrameRate);
    // The scene open at launch didn't come through `EnterScene`, so it is found by name. Without
    // an entry the start-up graph still runs, but no scene is entered after it.
    _currentScene = Settings().GetSceneByName(GetScenes().Active().Name());
    if (!_currentScene) Log::Warning("The initial scene isn't defined in KernelSettings. Add it to fix the error.");
    StartTasks();
}

void Kernel::StartTasks() {
    Log::Info("#Kernel# Kernel initialized. Start tasks can now be started.");
    _startTasksAndWaitRoutine = StartRoutine(StartTasksAndWait());
}

Routine Kernel::StartTasksAndWait() {
    Log::Info("#Kernel# Starting kernel initial tasks.");
    _tasks->StartTasks();
    co_await Until([this] { return _tasks->BootCompleted(); });
    if (SceneController* controller = CurrentController()) {
        controller->Enter();
    } else {
        Log::Warning("Unable to enter current scene from kernel: {}",
                     _currentScene ? "the scene has no controller" : "there is no current scene");
    }
}

void Kernel::StopTasks() {
    std::exchange(_startTasksAndWaitRoutine, {}).Stop();
    if (_tasks) _tasks->StopTasks();
    if (SceneController* controller = CurrentController()) controller->StopTasks();
}

SceneController* Kernel::CurrentController() const {
    return _currentScene ? _currentScene->GetSceneController() : nullptr;
}

void Kernel::EnterScene(int sceneId, Ref<ILoadingScreen> loadingScreen) {
    auto scene = Settings().GetSceneById(sceneId);
    if (!scene) return Log::Error("The scene doesn't exist, id: {}", sceneId);
    EnterScene(std::move(scene), std::move(loadingScreen));
}

void Kernel::EnterScene(std::shared_ptr<SceneModel> newScene, Ref<ILoadingScreen> loadingScreen) {
    if (!newScene) return Log::Error("#Kernel# EnterScene ignored, there is no scene to enter");
    // An additive scene without a controller is loaded beside the current one: no lock, no loading
    // screen, and the current and previous scene stay as they are.
    if (newScene->sceneControllerName.empty() && newScene->IsAdditive()) {
        StartRoutine(SceneLoad::LoadScene(newScene));
        return;
    }
    if (_enterMainSceneLocked) return Log::Error("EnterScene ignored, already changing scene");

    StopChange();
    const int change = _latestChange;
    const RoutineHandle routine = StartRoutine(ExitAndEnterScene(newScene, loadingScreen, change));
    // The routine may already have run a task that called `EnterScene` again. Say this change is 4
    // and the nested one 5: the nested one has stored its handle, so this one's is stopped instead
    // of overwriting it.
    if (change == _latestChange) {
        _exitAndEnterSceneRoutine = routine;
    } else {
        routine.Stop();
    }
}

void Kernel::StopChange() {
    ++_latestChange;
    std::exchange(_exitAndEnterSceneRoutine, {}).Stop();
}

Routine Kernel::ExitAndEnterScene(std::shared_ptr<SceneModel> newScene, Ref<ILoadingScreen> loadingScreen, int change) {
    _changingMainScene = _enterMainSceneLocked = true;
    _previousScene = std::exchange(_currentScene, newScene);
    if (_previousScene) _previousScene->loadProgress = 0;

    if (loadingScreen && !loadingScreen->IsVisible()) {
        loadingScreen->Show();
        // The flag is cleared at the end of a change and not here, so a screen that reports during
        // `Show` isn't missed.
        co_await Until([this] { return _hasLoadingScreenFinishedShowing; });
    }
    // Has to come before the load, because a single-mode load takes the old scene's controller
    // away with it.
    if (SceneController* left = _previousScene ? _previousScene->GetSceneController() : nullptr) {
        co_await left->ExitAndWait();
    }
    if (!GetScenes().Find(newScene->sceneName)) co_await LoadShowingProgress(newScene, loadingScreen);
    if (change != _latestChange) co_return;
    // From here on the new scene's own enter tasks may call `EnterScene`; under the lock they
    // would be refused.
    _enterMainSceneLocked = false;

    // The initial scene's enter graph isn't started here; at start-up, `StartTasksAndWait` enters
    // the current scene itself.
    if (newScene->id != Settings().initialSceneId) {
        if (SceneController* entered = newScene->GetSceneController()) co_await entered->EnterAndWait();
    }
    // A replaced change must leave the loading screen and the flags to the newer one.
    if (change != _latestChange) co_return;
    if (loadingScreen) loadingScreen->Hide();
    _hasLoadingScreenFinishedShowing = false;
    newScene->loadProgress = 0;
    _changingMainScene = false;
}

Routine Kernel::LoadShowingProgress(std::shared_ptr<SceneModel> scene, Ref<ILoadingScreen> loadingScreen) {
    const RoutineHandle load = StartRoutine(SceneLoad::LoadScene(scene));
    while (load.IsRunning()) {
        if (loadingScreen) loadingScreen->SetProgress(scene->loadProgress);
        co_await NextFrame();
    }
    if (loadingScreen) loadingScreen->SetProgress(1);
}

void Kernel::RestartScene() {
    if (!_previousScene) return Log::Error("#Kernel# RestartScene ignored, there is no previous scene");
    // A stopped routine can't reset the flags itself, and a lock left set would make `EnterScene`
    // refuse the restart.
    if (_changingMainScene) {
        StopChange();
        _changingMainScene = _enterMainSceneLocked = false;
    }
    // Swaps the two scenes: after going from A to B this enters A, and B becomes the previous one.
    EnterScene(_previousScene);
}

}  // namespace Norvane::Core
