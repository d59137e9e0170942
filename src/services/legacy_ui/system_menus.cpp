/*
 * Gives the start-up popups their shared animation and their contents, and wires up the loading
 * screen. Both popups inherit one pair of show and hide sequences, which fade the whole canvas
 * group while the content area scales. What differs is the data they show and the button they
 * listen to.
 */
#include "services/legacy_ui/system_menus.h"

#include "platform/render/desktop.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"
#include "rules/error_codes.h"
#include "services/legacy_ui/ui_animations.h"

namespace Norvane::Core::UI {

namespace {
constexpr float kBounciness = 1.7f, kDuration = 0.2f;
}

void LoadingScreen::Fields(FieldList& field) {
    Menu::Fields(field);
    field("_progressBar", _progressBar);
}

void LoadingScreen::InjectDependencies(Injector& inject) {
    Menu::InjectDependencies(inject);
    inject(_kernel);
}

void SystemPopup::Fields(FieldList& field) {
    Menu::Fields(field);
    field("contentArea", _contentArea);
}

Tween SystemPopup::ShowInternal() {
    // Join starts the scaling together with the fade, so showing takes 0.2 seconds in all, not
    // 0.4.
    return Tween::Sequence()
        .Append(UIAnimations::FadeIn(*_canvasGroup, kDuration))
        .Join(UIAnimations::BouncyScaleIn(*_contentArea, kBounciness, kDuration));
}

Tween SystemPopup::HideInternal() {
    // Both animations end by deactivating their object, the content area included; the show
    // sequence activates both again.
    return Tween::Sequence()
        .Append(UIAnimations::FadeOut(*_canvasGroup, kDuration))
        .Join(UIAnimations::BouncyScaleOut(*_contentArea, kBounciness, kDuration));
}

void LoginErrorPopup::Fields(FieldList& field) {
    SystemPopup::Fields(field);
    field("errorCodeLabel", _errorCodeLabel);
    field("errorMessageLabel", _errorMessageLabel);
}

void LoginErrorPopup::SetData(int errorCode) {
    // The proxy error has a message of its own and other codes share the general one. The number
    // is shown in either case.
    const bool blocked = errorCode == ErrorCodes::ProxyError;
    _errorMessageLabel->SetText(Localize(blocked ? "UI_PROXY_ERROR" : "UI_LOGIN_ERROR_MESSAGE", "UI"));
    _errorCodeLabel->SetText(FormatText(Localize("UI_LOGIN_ERROR_FORMAT", "UI"), errorCode));
}

void NewVersionPopup::Fields(FieldList& field) {
    SystemPopup::Fields(field);
    field("downloadButton", _downloadButton);
}

void NewVersionPopup::InjectDependencies(Injector& inject) {
    SystemPopup::InjectDependencies(inject);
    inject(_gameSettings);
}

void NewVersionPopup::SubscribeToEventsInternal() {
    _downloadButton->onClick.Add({this, &NewVersionPopup::OnDownloadButtonClicked});
}

void NewVersionPopup::UnSubscribeToEventsInternal() {
    // Names the same object and method as the subscription, so that this listener is the one
    // removed.
    _downloadButton->onClick.Remove({this, &NewVersionPopup::OnDownloadButtonClicked});
}

void NewVersionPopup::OnDownloadButtonClicked() {
    GetModule<Desktop>().OpenUrl(_gameSettings->URL_GOOGLE_PLAY);
}

}  // namespace Norvane::Core::UI
