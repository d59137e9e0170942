/*
 * Listens to the five call events on the global bus and turns them into analytics events, with
 * failures going to the assertion system or to an error event as well. Initialize makes the
 * subscriptions and Dispose drops them; injection has to come before Initialize, which uses the
 * bus. Request and reply texts pass through SafeRequestText or SafeReplyText before they are sent.
 * Outcomes share SendReceived, which puts the common categories in front.
 */
#include "server_client/engine/web_call_events_handler.h"

#include "kernel/analytics/analytics.h"
#include "kernel/diagnostics/assertion_system.h"
#include "kernel/json/json_system.h"
#include "platform/text/strings.h"
#include "rules/error_codes.h"
#include "server_client/security/call_security.h"

namespace Norvane::Core {
namespace {

/// "/BuildingService/Boost" gives "BUILDINGSERVICE_BOOST".
std::string CallName(const CallBase& call) {
    const std::string name = ToUpper(ReplaceAll(call.Command(), "/", "_"));
    // Commands come with or without a leading slash and end in the same form: "Friends/Accept"
    // gives "FRIENDS_ACCEPT".
    return name.substr(name.starts_with('_') ? 1 : 0);
}

/// The answers of the account-link check are routine, so they are not reported either.
bool IsFiltered(int errorCode) {
    // The range includes both ends and relies on the numeric order of the codes, so a code given a
    // value between them is silenced too.
    return IsNoErrorCode(errorCode) ||
           (errorCode >= ErrorCodes::SocialNetworkLinkNone && errorCode <= ErrorCodes::SocialNetworkLinkDoesNotExist);
}

}  // namespace

void WebCallJsonEngineEventsHandler::InjectDependencies(Injector& inject) {
    inject(_messageBus, _analyticsProvider, _jsonSystem, _assertion);
}

void WebCallJsonEngineEventsHandler::Initialize() {
    using Self = WebCallJsonEngineEventsHandler;
    _subscriptions += _messageBus->ConnectToGlobalBus<CallStartedEvent>({this, &Self::OnCallStatedEvent});
    _subscriptions += _messageBus->ConnectToGlobalBus<CallSuccessEvent>({this, &Self::OnCallSuccessEvent});
    _subscriptions += _messageBus->ConnectToGlobalBus<CallServerErrorEvent>({this, &Self::OnServerErrorEvent});
    _subscriptions += _messageBus->ConnectToGlobalBus<CallClientErrorEvent>({this, &Self::OnClientErrorEvent});
    _subscriptions += _messageBus->ConnectToGlobalBus<CallProxyErrorEvent>({this, &Self::OnProxyErrorEvent});
}

// The handlers were bound to this object, so the connections must not outlive it.
void WebCallJsonEngineEventsHandler::Dispose() {
    _subscriptions.Clear();
}

// Runs for every try: a call that fails twice on the network and then succeeds sends three Started
// events.
void WebCallJsonEngineEventsHandler::OnCallStarted(const CallStartedEvent& callEvent) {
    const std::string sent = SafeRequestText(_jsonSystem->SerializeObject(callEvent.Call->callParameters));
    _analyticsProvider->SendEvent(
        DesignEvent(CallName(*callEvent.Call), {{"Sent", sent}}, {"Server", "Calls", "Started"}));
}

// Also receives failed calls with a neutral code, since the engine announces those as successes.
void WebCallJsonEngineEventsHandler::OnCallSuccess(const CallSuccessEvent& callEvent) {
    SendReceived(CallName(*callEvent.Call), callEvent.Reply, {"Success"});
}

void WebCallJsonEngineEventsHandler::OnCallClientError(const CallClientErrorEvent& errorEvent) {
    const std::string& command = errorEvent.Call->Command();
    // The message uses the raw command while the design event uses CallName: for "/Spin/Launch"
    // these are "CLIENT_ERROR_/Spin/Launch" and "SPIN_LAUNCH".
    const std::string message = fmt::format(
        "Client failed to process reply for call {}.\nException:{}\nStack Trace:\n{}\nReply:\n{}", command,
        SafeReplyText(errorEvent.Exception.Message), errorEvent.Exception.StackTrace, SafeReplyText(errorEvent.Reply));
    _analyticsProvider->SendEvent(ErrorEvent("CLIENT_ERROR_" + command, ErrorEvent::ESeverity::Critical, message));
    SendReceived(CallName(*errorEvent.Call), errorEvent.Reply, {"Client Critical Failure"});
}

void WebCallJsonEngineEventsHandler::OnCallServerError(const CallServerErrorEvent& errorEvent) {
    // A filtered code leaves neither an assertion nor an analytics event. The engine already
    // announces neutral codes as successes, so for its events this matters mainly for the
    // account-link range.
    if (IsFiltered(errorEvent.ErrorCode)) return;
    // Expecting 0 makes the check fail for a nonzero code, which is how the failure gets reported.
    _assertion->IsEqual(
        0, errorEvent.ErrorCode,
        fmt::format("Server call {} failed with error {}.", errorEvent.Call->Command(), errorEvent.ErrorId),
        EErrorMode::OnFalse);
    // Here the error gives the event its name and the call becomes the last category, the reverse
    // of a success, which is named after the call.
    SendReceived(ErrorCodesInverse::GetStringFromCode(errorEvent.ErrorCode, "Unknown"), errorEvent.Reply,
                 {"Server Failure", CallName(*errorEvent.Call)});
}

void WebCallJsonEngineEventsHandler::OnProxyErrorEvent(const CallProxyErrorEvent& errorEvent) {
    _assertion->IsEqual(0, errorEvent.ErrorCode,
                        fmt::format("Server call {} failed due to proxy or ISP error.", errorEvent.Call->Command()),
                        EErrorMode::OnFalse);
    SendReceived(errorEvent.ErrorId, errorEvent.Reply, {"Proxy Error", CallName(*errorEvent.Call)});
}

void WebCallJsonEngineEventsHandler::SendReceived(std::string name, std::string_view reply,
                                                  std::vector<std::string> categories) {
    // The shared prefix goes in front, so {"Success"} becomes {"Server", "Calls", "Success"}.
    categories.insert(categories.begin(), {"Server", "Calls"});
    _analyticsProvider->SendEvent(
        DesignEvent(std::move(name), {{"Received", SafeReplyText(reply)}}, std::move(categories)));
}

}  // namespace Norvane::Core
