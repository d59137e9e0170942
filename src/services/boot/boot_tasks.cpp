/*
 * Carries out single steps of a task graph: changing scenes, starting or stopping the kernel,
 * restarting, choosing a language and waiting. Settings come in through Fields and services
 * through InjectDependencies, and DoStart relies on both. Short steps do their work in DoStart and
 * call Complete there; the ones that must wait start a routine that calls Complete as its last
 * act. RegisterBootTaskTypes makes the concrete types known to the registry.
 */
#include "services/boot/boot_tasks.h"

#include "kernel/utils/utilities.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/text/culture.h"
#include "platform/text/localization.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void KernelTask::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_kernel);
}

Routine TaskEnterInitialScene::Enter() {
    const auto changing = [this] { return _kernel->ChangingMainScene(); };
    // Lets an earlier change finish first, so that the second wait below is for the change
    // requested here.
    co_await While(changing);
    _kernel->EnterScene(_kernel->Settings().GetSceneById(_kernel->Settings().initialSceneId));
    co_await While(changing);
    Complete();
}

void TaskEnterScene::Fields(FieldList& field) {
    KernelTask::Fields(field);
    field("sceneId", _sceneId);
    field("sceneName", _sceneName);
}

void TaskEnterScene::DoStart() {
    const KernelSettings& settings = _kernel->Settings();
    // The id is used only when the name is empty, so an id left at its default of 0 does no harm
    // beside a name.
    _kernel->EnterScene(_sceneName.empty() ? settings.GetSceneById(_sceneId) : settings.GetSceneByName(_sceneName));
    Complete();
}

void TaskStartKernel::DoStart() {
    _kernel->StartTasks();
    Complete();
}

void TaskStopKernel::DoStart() {
    _kernel->StopTasks();
    Complete();
}

void TaskRestart::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_restartManager);
}

void TaskRestart::DoStart() {
    // Restart only starts the restart graph, so this step completes without waiting for that graph
    // to end.
    _restartManager->Restart();
    Complete();
}

void TaskEnableInactivityCheck::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_restartManager);
}

void TaskEnableInactivityCheck::DoStart() {
    // The check begins switched off, and both Restart and a firing of the check switch it off
    // again, so it needs a step like this to run. The call also restarts the idle timer.
    _restartManager->SetInactivityCheckDisabled(false);
    Complete();
}

void TaskInitLocale::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_kernelSettings);
}

std::string TaskInitLocale::ChooseLanguage() const {
    const LANGUAGE_CODE forced = _kernelSettings->forcedLanguage;
    // A forced language counts only in a debug build; a release build ignores it and follows the
    // device.
    if (forced != LANGUAGE_CODE::DISABLED && Runtime::Current().IsDebugBuild()) return EnumName(forced);
    return EnumName(LanguageUtil::GetLanguageCode(LanguageUtil::GetDeviceLanguage()));
}

void TaskInitLocale::DoStart() {
    // Set before anything can throw, so a failed attempt is not repeated either.
    dontRunAgain = true;
    try {
        // A false result is only logged, and the culture check below still runs; an exception
        // skips that check.
        if (!GetLocalization().SwitchLanguage(ChooseLanguage())) Log::Error("Local localization loading failed");
        // Turkish capitals would break the ids that are made by changing case.
        if (CurrentCulture().name == TURKISH_ID) SetCurrentCulture(FindCulture(ENGLISH_AMERICAN_ID).value());
    } catch (const std::exception& error) {
        Log::Error("Local localization loading exception: {}", error.what());
    }
    Complete();
}

void TaskSetCrashReporterUserID::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_userModel);
}

void TaskSetCrashReporterUserID::DoStart() {
    // The id is read at this moment, so the user model must be filled before this step starts.
    GetModule<CrashReporter>().SetUserId(_userModel->id_user);
    Complete();
}

void TaskUnloadScene::Fields(FieldList& field) {
    Task::Fields(field);
    field("sceneName", _sceneName);
}

Routine TaskUnloadScene::Unload() {
    // A scene that is not found counts as unloaded, and the step completes without waiting.
    if (GetScenes().Find(_sceneName)) co_await GetScenes().UnloadAsync(_sceneName);
    Complete();
}

void TaskWait::Fields(FieldList& field) {
    Task::Fields(field);
    field("secondsToWait", _secondsToWait);
}

Routine TaskWait::WaitAndComplete() {
    co_await Seconds(_secondsToWait);
    Complete();
}

void RegisterBootTaskTypes(TypeRegistry& types) {
    // RestartManager is a component rather than a task, but the two tasks beside it hold a
    // reference to it.
    types.Add<RestartManager, TaskRestart, TaskEnableInactivityCheck>();
    types.Add<TaskEnterInitialScene, TaskEnterScene, TaskUnloadScene, TaskStartKernel, TaskStopKernel>();
    types.Add<TaskInitLocale, TaskSetCrashReporterUserID, TaskWait>();
}

}  // namespace Norvane::Core
