/*
 * Brings the player into the game as one step of a task graph, and has a second task that cuts off
 * running calls. The login task asks for the location, logs in or registers, announces the success
 * and then loads pictures before it completes. Its callbacks go through `Guarded`, and the
 * location is optional: a failed lookup takes the same path as a good one.
 */
#include "server_client/login/login_task.h"

#include "platform/text/strings.h"
#include "server_client/engine/web_call_engine.h"
#include "server_client/login/call_user_controller.h"
#include "server_client/login/generic_downloader.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/game_variable_images.h"

namespace Norvane::Core {

void TaskLoginOrRegister::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_gameData, _callUserController, _messageBus, _dynamicModel, _diContainer, _serverSettings, _callGeoIp);
}

void TaskLoginOrRegister::DoStart() {
    // The model is known here only by its interface, so the cast finds out whether it takes
    // injection. `GameDynamicModel` gets its JSON system this way.
    if (auto* model = dynamic_cast<Injectable*>(_dynamicModel)) _diContainer->Inject(*model);
    // The parameter pack lets one lambda serve both callbacks: `onOk` passes a result, `onFail`
    // passes nothing. After a failure `GeoData` holds its defaults.
    const auto next = Guarded(this, [this](const auto&...) { AfterGeoIp(); });
    _callGeoIp->Localize(next, next);
}

void TaskLoginOrRegister::AfterGeoIp() {
    // A forced user id leads to login even when the device has stored none.
    if (!_gameData->LocalUserId().empty() || _serverSettings->ForceUserId()) {
        DoLogin();
    } else {
        DoRegister();
    }
}

void TaskLoginOrRegister::DoRegister() {
    const auto failed = [this](int result, int errorCode) { _messageBus->Notify(LoginErrorEvent(result, errorCode)); };
    _callUserController->Register(Guarded(this, [this] { LoggedIn(); }), Guarded(this, failed), _callGeoIp->GeoData());
}

void TaskLoginOrRegister::DoLogin() {
    const auto failed = [this](int result, int errorCode) {
        // Only with both settings on does a failed login turn into a registration. No error is
        // posted then, unless the registration fails too.
        if (_serverSettings->ForceUserId() && _serverSettings->ForceRegister()) return DoRegister();
        _messageBus->Notify(LoginErrorEvent(result, errorCode));
    };
    _callUserController->Login(Guarded(this, [this] { LoggedIn(); }), Guarded(this, failed), _callGeoIp->GeoData());
}

void TaskLoginOrRegister::LoggedIn() {
    // Posted before the pictures are loaded, so a listener can't count on them yet.
    _messageBus->Notify(LoginOkEvent());
    StartRoutine(OnPost());
}

Routine TaskLoginOrRegister::OnPost() {
    Ref<GameVariableImageHelper> helper = GetComponent<GameVariableImageHelper>();
    if (!helper) {
        // Added and injected once; a later login on the same object finds the helper and uses it
        // again.
        helper = GetObject().AddComponent<GameVariableImageHelper>();
        _diContainer->Inject(*helper);
    }
    // A copy of the table, because the loop suspends at each download and a reply may change the
    // live table meanwhile. The records are shared, so a new `Type` reaches the model.
    const RecordTable<GameVariableModel> variables = _dynamicModel->GetGameVariables();
    for (const auto& [name, variable] : variables) {
        if (!variable) continue;
        // The name overrides the type: "shop+ImageSprite" is loaded as an image whatever type it
        // came with.
        if (Contains(name, "+ImageSprite")) variable->Type = GameVariableType::TYPE_IMAGE;
        if (variable->Type == GameVariableType::TYPE_IMAGE) co_await helper->Download(variable);
    }
    Complete();
}

void TaskStopWebCallEngine::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_webEngine, _downloader);
}

void TaskStopWebCallEngine::DoStart() {
    _webEngine->Stop();
    // A login that is still fetching its bundle is a call in flight too.
    _downloader->StopEngine();
    Complete();
}

}  // namespace Norvane::Core
