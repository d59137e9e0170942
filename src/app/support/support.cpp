/*
 * Builds the support service's configuration from an asset and opens its screens for the current
 * player. WhenInjected loads the settings, sets up the service and subscribes to push tokens and
 * messages. Each screen goes through ConfigureUser again before it opens, so it uses the user id
 * and push token of that moment. The service's reports come back to the provider, which only logs
 * them.
 */
#include "app/support/support.h"

#include "app/notifications/push_messaging.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/io/preferences.h"
#include "platform/sdk/notifications.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void SupportSettings::Fields(FieldList& field) {
    field("_apiKey", _apiKey);
    field("_domainName", _domainName);
    field("_appIdAndroid", _appIdAndroid);
    field("_appIdIos", _appIdIos);
    // The map's keys serve both as field names here and as keys of the configuration, so renaming
    // one changes both.
    for (auto& [name, value] : _installSwitches) field(name, value);
    field("screenOrientation", _screenOrientation);
    field("supportedFileFormats", _supportedFileFormats);
    field("enableContactUs", _enableContactUs);
    for (auto& [name, value] : _screenSwitches) field(name, value);
}

// Switches go out by name, as "yes" or "no", but the orientation goes out as its number: portrait
// becomes 1.
Json SupportSettings::InstallConfiguration() const {
    Json configuration;
    for (const auto& [name, value] : _installSwitches) configuration.Set(name, EnumName(value));
    configuration.Set("screenOrientation", static_cast<int>(_screenOrientation));
    configuration.Set("supportedFileFormats", ToJson(_supportedFileFormats));
    return configuration;
}

Json SupportSettings::ScreenConfiguration() const {
    Json configuration = Json::Object{{"enableContactUs", EnumName(_enableContactUs)}};
    for (const auto& [name, value] : _screenSwitches) configuration.Set(name, EnumName(value));
    return configuration;
}

void SupportProvider::InjectDependencies(Injector& inject) {
    inject(_userModel);
}

void SupportProvider::WhenInjected() {
    // Has to precede ConfigureUser, which requires the settings.
    _settings = GetContent().FindAsset<SupportSettings>("settings/SupportSettings");
    ConfigureUser();
    // Subscribed after ConfigureUser, so that a token arriving this way finds the service already
    // installed.
    _push +=
        GetPushMessaging().SubscribeToTokens([](const std::string& token) { GetSupport().RegisterDeviceToken(token); });
    _push += GetPushMessaging().SubscribeToMessages([](const PushMessage& message) {
        // Messages of any other origin are left alone, as they are not meant for the support
        // service.
        if (message.data.Get("origin") == ISupport::kOrigin) GetSupport().HandlePush(message.data);
    });
}

void SupportProvider::ConfigureUser() {
    ISupport& support = GetSupport();
    // Install comes first, since the login and the token belong to the installed account. Passing
    // this makes the provider the listener for the session and conversation callbacks.
    support.Install(Require(_settings).Account(), _settings->InstallConfiguration(), this);
    support.Login(_userModel->id_user, _userModel->id_user);
    // The last token saved in the preferences covers the case where the token came before this
    // login. Empty means none has been saved, and registration is left to the subscription.
    const std::string token = GetPreferences().GetString(PushTokenUploader::kLastTokenKey);
    if (!token.empty()) support.RegisterDeviceToken(token);
}

void SupportProvider::ShowConversation() {
    ConfigureUser();
    GetSupport().ShowConversation(_settings->ScreenConfiguration());
}

void SupportProvider::ShowFAQS(const std::string& section) {
    ConfigureUser();
    if (section.empty()) return GetSupport().ShowFaqs(_settings->ScreenConfiguration());
    GetSupport().ShowFaqSection(section, _settings->ScreenConfiguration());
}

void SupportProvider::OnSessionBegan() {
    Log::Info("#Support# Session began");
}

void SupportProvider::OnSessionEnded() {
    Log::Info("#Support# Session ended");
}

void SupportProvider::OnConversationEnded() {
    Log::Info("#Support# Conversation ended");
}

void SupportProvider::OnUnreadCount(int count) {
    Log::Info("#Support# Unread messages: {}", count);
}

void SupportProvider::OnConversationActive(bool active) {
    Log::Info("#Support# Conversation active: {}", active);
}

void DummyProviderService::ShowConversation() {
    throw NotImplementedException();
}

void DummyProviderService::ShowFAQS() {
    throw NotImplementedException();
}

void SupportCoreInstaller::Install(Container& container) {
    container.Single<SupportProvider, IHelpProviderService>();
    container.Single<SupportSystem, IHelpSystem>();
}

void RegisterSupportTypes(TypeRegistry& types) {
    types.Add<SupportSettings, SupportInstaller>();
}

}  // namespace Norvane::Core
