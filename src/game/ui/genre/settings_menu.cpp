/*
 * Reads and changes the player's settings, and runs sign-in together with the account link.
 * Sign-in is a chain of callbacks: the loading menu appears, authentication runs, the link is
 * checked, and a new link is made if none exists. The loading menu stays up along the chain, and
 * each way out hides it. Outcome messages go through the generic popup, whose texts are stored
 * before it is shown. In the service, each callback that captures this is wrapped in Guarded.
 */
#include "game/ui/genre/settings_menu.h"

#include "app/support/support.h"
#include "game/ui/genre/plain_menus.h"
#include "kernel/audio/audio_services.h"
#include "platform/render/desktop.h"
#include "platform/sdk/device.h"
#include "platform/text/localization.h"
#include "rules/error_codes.h"
#include "server_client/calls/account_calls.h"
#include "server_client/login/authentication.h"
#include "server_client/model/user_controller.h"

namespace Norvane::Zandor {

void ZandorSettingsMenuModel::InjectDependencies(Injector& inject) {
    inject(_musicService, _soundService, _userController, _authenticationSystem);
}

bool ZandorSettingsMenuModel::IsGameCenterAuthentificated() const {
    return _authenticationSystem->IsAuthenticated();
}

bool ZandorSettingsMenuModel::IsMusicEnable() const {
    // The service stores muted and the screen shows enabled, so the value is inverted here and
    // again in SetMusic.
    return !_musicService->IsMuted();
}

bool ZandorSettingsMenuModel::AreSoundsEnable() const {
    return !_soundService->IsMuted();
}

std::string ZandorSettingsMenuModel::UserId() const {
    return _userController->GetIdUser();
}

std::string ZandorSettingsMenuModel::GameVersion() const {
    return GetDevice().appVersion;
}

void ZandorSettingsMenuService::InjectDependencies(Injector& inject) {
    inject(_container, _uiSystem, _musicService, _soundService, _helpSystem, _authenticationSystem, _callFactory,
           _userModel);
}

std::shared_ptr<IZandorSettingsMenuModel> ZandorSettingsMenuService::CreateModel() {
    // Built through the container, because the model has dependencies of its own to inject.
    return _container->Create<ZandorSettingsMenuModel>();
}

void ZandorSettingsMenuService::SetMusic(bool isOn) {
    _musicService->SetMuted(!isOn);
}

void ZandorSettingsMenuService::SetSounds(bool isOn) {
    _soundService->SetMuted(!isOn);
}

void ZandorSettingsMenuService::RestorePurchases() {
    Log::Error("This game has not purchases! Remove this button or implement SettingsMenuService::RestorePurchases()");
}

void ZandorSettingsMenuService::LaunchSupport() {
    _helpSystem->ShowFAQS();
}

void ZandorSettingsMenuService::CopyUserIdToClipboard() {
    GetModule<Desktop>().SetClipboard(_userModel->id_user);
    ShowMessage("UI_USER_ID_COPIED_TITLE", "UI_USER_ID_COPIED_DESC");
}

void ZandorSettingsMenuService::SetGameCenterAuthentification(bool isOn, Action onSuccess, Action onError) {
    Log::Info("#SAVEPROGRESS# {}", isOn ? "Authenticating..." : "Loging off...");
    // Signing off drops both callbacks. Signing in passes them on to run when authentication ends.
    isOn ? Authenticate(std::move(onSuccess), std::move(onError)) : SignOffAuthentification();
}

void ZandorSettingsMenuService::SignOffAuthentification() {
    _authenticationSystem->SignOff();
}

void ZandorSettingsMenuService::Authenticate(Action onSuccess, Action onError) {
    // Starts the link check before telling the caller, so onSuccess means signed in, not linked.
    const auto signedIn = Guarded(this, [this, onSuccess](const std::string&) {
        OnAuthenticationSuccess();
        if (onSuccess) onSuccess();
    });
    const auto refused = Guarded(this, [this, onError](const std::string& message) {
        OnAuthenticationError(message);
        if (onError) onError();
    });
    // Authentication waits for the loading menu's show sequence to end; the lambda copies both
    // callbacks, which keeps them valid after this method returns.
    _uiSystem->ShowMenu(ZandorMenus::LOADING).AppendCallback(Guarded(this, [=, this] {
        _authenticationSystem->Authenticate(signedIn, refused);
    }));
}

void ZandorSettingsMenuService::OnAuthenticationError(const std::string& message) {
    _uiSystem->HideMenu(ZandorMenus::LOADING);
    Log::Info("OnSocialConnectButtonClick Authenticate error: {}", message);
}

void ZandorSettingsMenuService::OnAuthenticationSuccess() {
    const auto call = _callFactory->Create<Core::CallCheckLink>();
    Require(call).SetId(_authenticationSystem->GetUserId());
    // Success here means a link already exists, so it is reported and no new one is made.
    call->Call(ReportLink("UI_SETTINGS_ALREADY_LINKED_MESSAGE"),
               Guarded(this, [this](Core::CallBase& failed) { OnCheckLinkFailed(failed); }));
}

void ZandorSettingsMenuService::OnCheckLinkFailed(const Core::CallBase& call) {
    Log::Info("CheckLink error: {}", call.errorCode);
    // A missing link is the expected failure and leads on to creating it, with the loading menu
    // still up. Any other code hides that menu and stops without a message.
    if (call.errorCode != Core::ErrorCodes::SocialNetworkLinkDoesNotExist) {
        _uiSystem->HideMenu(ZandorMenus::LOADING);
        return;
    }
    const auto link = _callFactory->Create<Core::CallUpdateLink>();
    // The link joins two ids: the game's user id here, and the signed-in id with its network name
    // below.
    Require(link).SetIdUser(_userModel->id_user);
    link->SetId(_authenticationSystem->GetUserId());
    link->SetSocialNetwork(_authenticationSystem->SocialNetworkName());
    link->Call(ReportLink("UI_SETTINGS_SUCCESS_LINKED_MESSAGE"), ReportLink("UI_SETTINGS_FAIL_LINKED_MESSAGE"));
}

Core::CallCallback ZandorSettingsMenuService::ReportLink(std::string descriptionKey) {
    // Built now so that the callback holds its own copy of the key. For example,
    // UI_SETTINGS_FAIL_LINKED_MESSAGE appears under the title UI_SETTINGS_CONNECTION.
    const Action show =
        Guarded(this, [this, descriptionKey] { ShowMessage("UI_SETTINGS_CONNECTION", descriptionKey); });
    // The message waits for the loading menu's hide sequence instead of opening on top of it.
    return Guarded(this,
                   [this, show](Core::CallBase&) { _uiSystem->HideMenu(ZandorMenus::LOADING).AppendCallback(show); });
}

void ZandorSettingsMenuService::ShowMessage(const std::string& titleKey, const std::string& descriptionKey) {
    // Texts go in first, since the popup's model copies whatever the controller holds when it is
    // built.
    PrepareMessage(titleKey, descriptionKey);
    _uiSystem->ShowMenu(ZandorMenus::GENERIC);
}

void ZandorSettingsMenuService::PrepareMessage(const std::string& titleKey, const std::string& descriptionKey) {
    Require(_uiSystem->FindController<GenericMenuController>(ZandorMenus::GENERIC))
        .SetLocalizationKeys(titleKey, descriptionKey, kAcceptKey, "UI");
}

void GameCenterWidget::Fields(FieldList& field) {
    field("_iosSprite", _iosSprite);
    field("_iosDescriptionKey", _iosDescriptionKey);
    field("_androidSprite", _androidSprite);
    field("_androidDescriptionKey", _androidDescriptionKey);
    field("_icon", _icon);
    field("_descriptionLabel", _descriptionLabel);
    field("_toggle", _toggle);
}

void GameCenterWidget::InitializeInternal() {
    _toggle->Initialize();
    _icon->SetSprite(_androidSprite);
    _descriptionLabel->SetText(Localize(_androidDescriptionKey, "UI"));
}

void GameCenterWidget::SubscribeToEventsInternal() {
    // Kept in the widget's own connection, which UnSubscribeToEventsInternal drops.
    _toggled = _toggle->OnValueChanged.Connect([this](bool isOn) { OnToggled(isOn); });
}

}  // namespace Norvane::Zandor
