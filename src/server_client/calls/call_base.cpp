/*
 * Takes a server call from its parameters to its callbacks, and makes calls by their class. `Call`
 * adds the common parameters, stores the callbacks and hands the object to the engine, which comes
 * back through `ProcessResult` once the reply is in the members. Success goes to the message bus,
 * the listener and the callback, in that order. A failure is reported first, and a session taken
 * over by another device may end with no callback at all. Creators join the factory when they are
 * injected and leave it when they are disposed.
 */
#include "server_client/calls/call_base.h"

#include "kernel/analytics/analytics.h"
#include "kernel/boot/kernel.h"
#include "kernel/settings/game_settings.h"
#include "rules/error_codes.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/engine/web_call_engine.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"
#include "server_client/security/call_security.h"

namespace Norvane::Core {
namespace {

constexpr int kProtocolVersion = 2;

}  // namespace

CallBase::CallBase(std::string command, ePriority priority) : _command(std::move(command)), _priority(priority) {}

void CallBase::Fields(FieldList& field) {
    field("result", result);
    field("errorCode", errorCode);
}

void CallBase::InjectDependencies(Injector& inject) {
    inject(_callEngine, _gameSettings, _analyticsProvider, _messageBus, _serverTimeController, _kernelSettings,
           _serverSettings);
    // May stay null, so each use tests it first.
    inject.Optional(_serverEventsListener);
}

void CallBase::AddParameter(std::string_view parameter, Json value) {
    callParameters.Set(parameter, std::move(value));
}

void CallBase::AddParameterOnce(std::string_view parameter, Json value) {
    callParameters.Add(parameter, std::move(value));
}

// Uses `AddParameter`, so starting the same object again refreshes these values instead of
// throwing. The object must be held by a `shared_ptr`, or `shared_from_this` throws.
void CallBase::Call(CallCallback actionOnOk, CallCallback actionOnFail) {
    AddParameter("version", _gameSettings->APP_VERSION);
    AddParameter("protocol_version", kProtocolVersion);
    AddParameter("os", "ANDROID");
    AddParameter("ts", static_cast<float>(GetClock().Time()));
    AddParameter("time_zone_diff", _serverTimeController->GetHoursDifferenceWithServer());
    // Stored before the engine gets the call, because the endings take the callbacks from these
    // members.
    _actionOnOk = std::move(actionOnOk);
    _actionOnFail = std::move(actionOnFail);
    if (_serverEventsListener) _serverEventsListener->OnServerCallStart(*this);
    _callEngine->AddNewCall(shared_from_this());
}

// Success needs an explicit `RESULT_OK`. A call whose members were never filled still has result 0
// and error code -1, and so ends in `OnTerminatedFail`.
void CallBase::ProcessResult() {
    if (result == RESULT_OK) return OnTerminatedOk();

    const bool takenOver = errorCode == ErrorCodes::ResultSessionAnotherDevice;
    try {
        ReportFailure(takenOver);
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): as it says
        // A report that cannot be sent must not keep the caller from hearing of the failure.
    }
    // Drops both callbacks without running them and skips `OnTerminatedFail`, so the listener
    // hears of no end either. What happens next is up to the subscribers of
    // `OnCallAnotherDeviceError`, which has been sent by `ReportFailure`.
    if (takenOver && _kernelSettings->BlockCallOnInvalidSession()) {
        _actionOnOk = _actionOnFail = nullptr;
    } else {
        OnTerminatedFail();
    }
}

void CallBase::ReportFailure(bool takenOver) {
    Json request = Json::Object();
    // Turns each value into text for the report: 2 becomes "2" and true becomes "true". A string
    // is taken as it is, since dumping it would add a second pair of quotes.
    for (const auto& [name, value] : callParameters) request.Set(name, value.IsString() ? value : Json(value.Dump()));
    if (takenOver) _messageBus->Notify(OnCallAnotherDeviceError(shared_from_this()));
    const std::string name = takenOver ? "RESULT 2 ANOTHER DEVICE SESSION" : "RESULT 2 ON CALL " + _command;
    _analyticsProvider->SendEvent(ErrorEvent(name, ErrorEvent::ESeverity::Warning, SafeRequestText(request.Dump())));
}

// The callbacks are released as the call ends, because they may well hold the call itself.
void CallBase::OnTerminatedOk() {
    _messageBus->Notify(OnCallBaseOk(shared_from_this()));
    if (_serverEventsListener) _serverEventsListener->OnServerCallFinished(*this, true);
    if (const CallCallback onOk = std::exchange(_actionOnOk, nullptr)) onOk(*this);
    _actionOnFail = nullptr;
}

// Sends no bus event, unlike the success path. Both members are empty before the callback runs, so
// callbacks stored by a new `Call` from inside it are kept.
void CallBase::OnTerminatedFail() {
    _actionOnOk = nullptr;
    if (_serverEventsListener) _serverEventsListener->OnServerCallFinished(*this, false);
    if (const CallCallback onFail = std::exchange(_actionOnFail, nullptr)) onFail(*this);
}

void SessionCall::WhenInjected() {
    AddParameter("session", _serverSettings->Session());
}

void CallSessionBinded::Call(CallCallback actionOnOk, CallCallback actionOnFail) {
    // Must be set before the base queues the request. It replaces the earlier value, so a second
    // start sends the session of that moment.
    AddParameter("session", _serverSettings->Session());
    CallBase::Call(std::move(actionOnOk), std::move(actionOnFail));
}

void PlayerStateCall::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("player", player);
    field("dynamicData", dynamicData);
}

void PlayerStateCall::InjectDependencies(Injector& inject) {
    SessionCall::InjectDependencies(inject);
    inject(player, dynamicData);
}

// The newcomer takes the place in either case; the flag just silences the error. An overwriting
// creator has to register after the plain one, which would otherwise replace it and log the error.
void CallFactory::Add(const std::type_info& callType, ICallCreator& creator, bool ignoreOverwrite) {
    Ref<ICallCreator>& registered = _factories[&callType];
    if (registered && !ignoreOverwrite) {
        Log::Error("Overwriting call: CallFactory already contains {} registered call type.", FullTypeName(callType));
    }
    registered = creator;
}

void CallFactory::Remove(const std::type_info& callType, const ICallCreator& creator) {
    Ref<ICallCreator>& registered = _factories[&callType];
    if (registered == &creator) registered = nullptr;
}

std::shared_ptr<CallBase> CallFactory::Create(const std::type_info& callType) {
    // For an unknown class `operator[]` leaves an empty entry behind, which counts as unregistered
    // here and in `Add`.
    if (const Ref<ICallCreator> creator = _factories[&callType]) return creator->CreateCall();
    Log::Error("CallFactory::Create doesn't contains definition for {}", FullTypeName(callType));
    return nullptr;
}

void CallCreatorBase::InjectDependencies(Injector& inject) {
    inject(_container, _callFactory);
}

void CallCreatorBase::WhenInjected() {
    _callFactory->Add(_callType, *this, _overwrites);
}

void CallCreatorBase::Dispose() {
    // The factory is null when the creator was never injected, and then there is nothing to
    // remove.
    if (_callFactory) _callFactory->Remove(_callType, *this);
}

void CallEcho::Fields(FieldList& field) {
    CallBase::Fields(field);
    field("message", message);
}

}  // namespace Norvane::Core
