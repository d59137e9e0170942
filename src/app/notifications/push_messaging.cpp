/*
 * Gets the device's push token to the game server. The start-up task starts the controller, whose
 * uploader waits on the message bus; a login or a token request then makes it subscribe to push
 * messaging, and a token that arrives goes to OnToken, which decides from saved preferences
 * whether to send it. Those preferences are common to all uploaders, while the subscriptions
 * belong to each one.
 */
#include "app/notifications/push_messaging.h"

#include "platform/io/preferences.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/device.h"
#include "platform/sdk/notifications.h"
#include "server_client/calls/account_calls.h"
#include "server_client/login/login_events.h"

namespace Norvane::Core {
namespace {

void SetAnalyticsIdentity() {
    IMobileAnalytics& analytics = GetMobileAnalytics();
    analytics.SetCollectionEnabled(true);
    analytics.SetUserProperty(IMobileAnalytics::kSignUpMethod, "Google");
    analytics.SetUserId(GetDevice().uniqueId);
    analytics.LogEvent(IMobileAnalytics::kLoginEvent);
}

}  // namespace

void PushTokenUploader::Inject(Injector& inject) {
    inject(_gameSettings, _callFactory, _bus);
}

void PushTokenUploader::ListenForLogin() {
    // Clearing first lets this be called again without a second set of handlers.
    _logins.Clear();
    _logins += _bus->Connect<LoginOkEvent>([this](const LoginOkEvent&) { Subscribe(); });
    _logins += _bus->Connect<EventRequestToken>([this](const EventRequestToken&) { Subscribe(); });
}

void PushTokenUploader::Subscribe() {
    // _messages is assigned last, so it is set only once both subscriptions have worked. If either
    // throws, the next login or token request tries again.
    if (_messages) return;
    try {
        _tokens = GetPushMessaging().SubscribeToTokens([this](const std::string& token) { OnToken(token); });
        _messages = GetPushMessaging().SubscribeToMessages(
            [](const PushMessage& message) { Log::Info("#Push# Received a message from {}", message.sender); });
        Log::Info("#Push# Initialization complete");
    } catch (const std::exception& error) {
        Log::Warning("#Push# {}", error.what());
    }
}

void PushTokenUploader::Unsubscribe() {
    _tokens.Disconnect();
    _messages.Disconnect();
}

void PushTokenUploader::OnToken(const std::string& token) {
    Log::Info("#Push# Received a registration token");
    const float version = _gameSettings->APP_VERSION;
    const Preferences& preferences = GetPreferences();
    // Skips only if a token is stored and this version of the app sent it. With 1.4 stored, 1.4
    // skips and 1.5 sends again.
    if (!preferences.GetString(kLastTokenKey).empty() && preferences.GetFloat(kLastTokenVersionKey, -1) == version)
        return;

    const auto call = _callFactory->Create<CallUserUpdateToken>();
    call->SetLanguage(GetDevice().systemLanguage);
    call->SetToken(token);
    // The token is saved only once the call has succeeded. A failure removes the stored one, so
    // the next token is sent even if the version matches. The handlers hold copies and no pointer
    // to the uploader.
    call->Call(
        [token, version](CallBase&) {
            GetPreferences().SetFloat(kLastTokenVersionKey, version);
            GetPreferences().SetString(kLastTokenKey, token);
        },
        [](CallBase&) { GetPreferences().DeleteKey(kLastTokenKey); });
}

void PushMessagingController::Initialize(Action next) {
    GetScenes().KeepAcrossLoads(GetObject());
    GetMobileAnalytics().CheckAndFixDependencies([next](DependencyStatus status) {
        // Runs before the status is looked at, so a failed check costs the analytics identity but
        // does not hold up the start.
        if (next) next();
        if (status == DependencyStatus::Available) return SetAnalyticsIdentity();
        Log::Error("#Push# Could not resolve the dependencies: {}", EnumName(status));
    });
    _uploader.ListenForLogin();
}

void TaskInitializePushMessaging::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_controller);
}

void TaskInitializePushMessaging::DoStart() {
    // Completing from the callback keeps the task open until the dependency check has finished.
    _controller->Initialize(Guarded(this, [this] { Complete(); }));
}

}  // namespace Norvane::Core
