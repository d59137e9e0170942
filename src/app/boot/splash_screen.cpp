/*
 * Runs the splash that covers the loading of the game's scene, from its first appearance to its
 * removal. One task prepares and shows it, starts entering the scene and completes without
 * waiting; another hides it later. In between, the splash polls the scene model for progress and
 * changes its tip. Login errors arrive over the message bus and are shown in popups, independently
 * of the tasks' progress.
 */
#include "app/boot/splash_screen.h"

#include "platform/sdk/device.h"
#include "platform/text/localization.h"
#include "rules/error_codes.h"
#include "server_client/model/user_model.h"
#include "services/legacy_ui/ui_animations.h"

namespace Norvane::Core {

namespace {

using UI::UIAnimations;

constexpr float kBounciness = 1.7f, kStep = 0.2f;
// Where the version area rests while shown; it slides in from 0 and is put back to 0 by an instant
// hide.
constexpr float kVersionShownX = -90;

}  // namespace

void SplashScreen::Fields(FieldList& field) {
    LoadingScreen::Fields(field);
    field("progressBarArea", _progressBarArea);
    field("tipArea", _tipArea);
    field("versionArea", _versionArea);
    field("downloadingText", _downloadingText);
    field("versionLabel", _versionLabel);
    field("userIdLabel", _userIdLabel);
    field("tipLabel", _tipLabel);
    field("tipsCount", _tipsCount);
    field("secondsBetweenTips", _secondsBetweenTips);
    field("cover", _cover);
}

void SplashScreen::InjectDependencies(Injector& inject) {
    LoadingScreen::InjectDependencies(inject);
    inject(_userModel);
}

void SplashScreen::InitializeInternal() {
    // Update and OnEnterButtonClick both depend on this model, so the splash must be initialized
    // before it enters the scene.
    _sceneModel = _kernel->Settings().GetSceneById(kGameSceneId);
    _userIdLabel->SetText(_userModel->id_user);
    _versionLabel->SetText(GetDevice().appVersion);
    ShowRandomTip();
}

void SplashScreen::ShowRandomTip() {
    // Tip keys count from 1. With the default of 17 tips the call is Range(1, 18), and a draw of 5
    // shows UI_TIP_5.
    _tipLabel->SetText(Localize(fmt::format("UI_TIP_{}", GetRandom().Range(1, _tipsCount + 1)), "UI"));
}

Tween SplashScreen::ShowInternal() {
    // The two scale-outs of length 0 collapse the areas before the fade, so they are not seen at
    // full size before they bounce in. The rest takes three steps of 0.2, as the version slides in
    // alongside the tip.
    return Tween::Sequence()
        .Append(UIAnimations::BouncyScaleOut(*_progressBarArea, kBounciness, 0))
        .Join(UIAnimations::BouncyScaleOut(*_tipArea, kBounciness, 0))
        .Append(UIAnimations::FadeIn(*_canvasGroup, kStep))
        .Append(UIAnimations::BouncyScaleIn(*_progressBarArea, kBounciness, kStep))
        .Append(UIAnimations::BouncyScaleIn(*_tipArea, kBounciness, kStep))
        .Join(UIAnimations::AppearHorizontal(*_versionArea, 0, kVersionShownX, kStep));
}

void SplashScreen::PostShow() {
    // Told after its change has ended, the kernel would not wait for the loading screen of the next.
    if (_kernel->ChangingMainScene()) LoadingScreen::PostShow();
    // Waits until the splash has faded in, so that nothing behind it shows in between. The cover
    // is optional.
    if (_cover) _cover->SetActive(false);
}

Tween SplashScreen::HideInternal() {
    return Tween::Sequence()
        .Append(UIAnimations::BouncyScaleOut(*_progressBarArea, kBounciness, kStep))
        .Join(UIAnimations::BouncyScaleOut(*_tipArea, kBounciness, kStep))
        .AppendInterval(kStep)
        .Append(UIAnimations::FadeOut(*_canvasGroup, kStep));
}

void SplashScreen::HideInstantlyInternal() {
    LoadingScreen::HideInstantlyInternal();
    // Completing the zero-length tweens applies their end state within this call, without waiting
    // for an animation update.
    UIAnimations::BouncyScaleOut(*_progressBarArea, kBounciness, 0).Complete();
    UIAnimations::BouncyScaleOut(*_tipArea, kBounciness, 0).Complete();
    UIAnimations::DisappearHorizontal(*_versionArea, kVersionShownX, 0, 0).Complete();
}

void SplashScreen::Update() {
    // The entry's progress goes back to 0 once the scene has been entered; the bar stays full.
    if (_sceneModel) SetProgress(std::max(Progress(), _sceneModel->loadProgress));

    _secondsSinceLastTip += GetClock().DeltaTime();
    if (_secondsSinceLastTip < _secondsBetweenTips) return;
    _secondsSinceLastTip = 0;
    Tween::Sequence()
        .Append(UIAnimations::BouncyScaleOut(*_tipArea, kBounciness, kStep))
        .AppendCallback(Guarded(this, [this] { ShowRandomTip(); }))
        .Append(UIAnimations::BouncyScaleIn(*_tipArea, kBounciness, kStep));
}

void TaskRefreshSplashScreen::Fields(FieldList& field) {
    Task::Fields(field);
    field("splashScreen", _splashScreen);
    field("_newVersionPopup", _newVersionPopup);
    field("_errorPopup", _errorPopup);
}

void TaskRefreshSplashScreen::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_messageBus);
}

void TaskRefreshSplashScreen::WhenInjected() {
    // OnLoginError may show a popup before DoStart has run, so both are made ready here. Both
    // fields are dereferenced and must be set.
    for (UI::Menu* popup : std::array<UI::Menu*, 2>{&*_newVersionPopup, &*_errorPopup}) {
        popup->Initialize();
        popup->HideInstantly();
    }
    _loginErrors = _messageBus->Connect<LoginErrorEvent>({this, &TaskRefreshSplashScreen::OnLoginError});
}

void TaskRefreshSplashScreen::DoStart() {
    // After a restart, the popup of a login that failed before may still be up.
    if (_newVersionPopup->IsVisible()) _newVersionPopup->Hide();
    if (_errorPopup->IsVisible()) _errorPopup->Hide();

    _splashScreen->Initialize();
    // Show then starts from the hidden state, even if the splash was still up from an earlier run.
    _splashScreen->HideInstantly();
    _splashScreen->Show();
    _splashScreen->GainFocus();
    // Starts entering the scene. The task completes right after, and the splash follows the
    // progress by itself.
    _splashScreen->OnEnterButtonClick();
    Complete();
}

void TaskRefreshSplashScreen::OnLoginError(const LoginErrorEvent& error) {
    if (error.errorCode == ErrorCodes::None) return;
    UI::Menu* popup = &*_newVersionPopup;
    // Only a required update gets its own popup, which takes no data. Any other code is handed to
    // the error popup before that is shown.
    if (error.errorCode != ErrorCodes::ClientVersionRequireUpdate) {
        _errorPopup->SetData(error.errorCode);
        popup = &*_errorPopup;
    }
    popup->Show();
    popup->GainFocus();
}

Routine TaskHideSplashScreen::HideAndComplete() {
    // A load can be quicker than the show animation, during which a hide would be refused.
    const Ref<SplashScreen> splash = GetScenes().FindComponent<SplashScreen>();
    // The reference is tested on every pass, because the splash may disappear during the wait.
    // Without a splash, the task still waits its second and completes.
    co_await While([splash] { return splash && splash->IsTransitioning(); });
    if (splash && splash->IsVisible()) splash->Hide();
    // The hide animation takes three steps of 0.2, so it has time to finish before the next task.
    co_await Seconds(1);
    Complete();
}

void SurvivesSceneChange::WhenCreated() {
    for (SurvivesSceneChange* other : GetScenes().FindComponents<SurvivesSceneChange>(Inactive::Include)) {
        // The newest object wins over older ones of the same name, inactive ones included. Objects
        // with different names live side by side.
        if (other == this || other->ObjectName() != ObjectName()) continue;
        // Takes the old object out of action even if its destruction only takes effect later.
        other->GetObject().SetActive(false);
        Destroy(other->GetObject());
    }
    GetScenes().KeepAcrossLoads(GetObject());
}

}  // namespace Norvane::Core
