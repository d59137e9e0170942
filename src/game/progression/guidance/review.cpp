#include "game/progression/guidance/review.h"

#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_system.h"
#include "kernel/settings/game_settings.h"
#include "platform/di/layers.h"
#include "platform/io/preferences.h"
#include "platform/render/desktop.h"
#include "platform/text/localization.h"

namespace Norvane::Kestro {

void ReviewAndroidController::PrepareReview() {
    _reviewManager.Prepare(Guarded(this, [this](ReviewError error, ReviewRequest request) {
        if (error == ReviewError::None) _playReviewInfo = request;
        Log::Info("#Review# Request review completed: {}", EnumName(error));
    }));
}

bool ReviewAndroidController::RequestReview() {
    const auto onFinished = [](ReviewError error) { Log::Info("#Review# OnReviewFlowCompleted: {}", EnumName(error)); };
    return _playReviewInfo && _reviewManager.Launch(*_playReviewInfo, onFinished) == ReviewError::None;
}

void ReviewSystem::PrepareReview() {
    _reviewController->PrepareReview();
    _hasPendingReview = false;
}

void ReviewSystem::RequestReview() {
    if (_reviewController->RequestReview()) {
        _hasPendingReview = false;
    } else if (_reviewFallback->ShouldShowReview()) {
        _reviewFallback->RequestReview();
    }
}

void ReviewFallback::InjectDependencies(Injector& inject) {
    inject(_uiSystem, _gameSettings);
}

bool ReviewFallback::ShouldShowReview() const {
    return GetPreferences().GetInt(kReviewPlayerPref) == 0;
}

void ReviewFallback::RequestReview() {
    auto& popup = Require(_uiSystem->FindController<IKestroGenericMenuController>(MenuConstants::GENERIC));
    popup.SetRawTexts(Localize(kTitleKey, kSheetKey), Localize(kMessageKey, kSheetKey), Localize(kRateKey, kSheetKey),
                      Localize(kRejectKey, kSheetKey));
    popup.SetCallbacks([url = _gameSettings->URL_GOOGLE_PLAY] { GetModule<Desktop>().OpenUrl(url); },
                       [] { GetPreferences().SetInt(kReviewPlayerPref, 1); });
    _uiSystem->ShowMenu(MenuConstants::GENERIC);
}

void ReviewDomainInstaller::Install(Container& container) {
    container.Single<ReviewSystem, IReviewSystem>();
}

void ReviewServicesInstaller::Install(Container& container) {
    container.Single<ReviewFallback, IReviewFallback>();
}

void ReviewModuleInstaller::Install(Container& container) {
    InstallLayers<ReviewServicesInstaller, ReviewDomainInstaller>(container);
}

}  // namespace Norvane::Kestro
