/*
 * Prolongs a timed income bonus at the press of a button and reports how long it still runs. The
 * menu service looks the bonus up by its id and either adds time or creates it. The menu model
 * looks up the same id and reads the time through VideoMultiplierWidgetModel, so menu and
 * indicator round alike. The indicator's states print the multiplier, and the active one also
 * redraws the time left on every tick. A bonus that does not exist counts as 0 in both.
 */
#include "game/ui/genre/video_multiplier.h"

#include "framework/core/bonuses/bonuses_system.h"
#include "platform/text/localization.h"

namespace Norvane::Zandor {

void ZandorVideoMultiplierMenuModel::InjectDependencies(Injector& inject) {
    inject(_bonusesUseCases);
}

int ZandorVideoMultiplierMenuModel::RemainingBonusTime() const {
    return VideoMultiplierWidgetModel(_bonusesUseCases->TryGetBonus<ITimedBonusController>(VIDEO_MULTIPLIER_BONUS_ID))
        .RemainingTime();
}

std::string ZandorVideoMultiplierMenuModel::VideoWidgetFormattedText() const {
    return FormatText(Localize("UI_VIDEO_MULTIPLIER_BUTTON", "UI"),
                      Core::IntExtensions::ToShortReadableTime(kSecondsPerVideo, 2));
}

void ZandorVideoMultiplierMenuService::InjectDependencies(Injector& inject) {
    inject(_container, _bonusesUseCases);
}

std::shared_ptr<IZandorVideoMultiplierMenuModel> ZandorVideoMultiplierMenuService::CreateModel() {
    // The container makes both models because each gets a pointer through InjectDependencies that
    // is null until then.
    return _container->Create<ZandorVideoMultiplierMenuModel>(_container->Create<ZandorVideoWidgetModel>());
}

void ZandorVideoMultiplierMenuService::WatchVideo() {
    Log::Info("#TODO# Video system is not implemented!");
    OnVideoWatched();
}

void ZandorVideoMultiplierMenuService::OnVideoWatched() {
    constexpr float kSeconds = ZandorVideoMultiplierMenuModel::kSecondsPerVideo;
    // A bonus that is found is extended: with 250 s left, another press gives 850 s. Otherwise a
    // new one starts at 600 s.
    if (const auto bonus = _bonusesUseCases->TryGetBonus<ITimedBonusController>(VIDEO_MULTIPLIER_BONUS_ID)) {
        return bonus->AddDuration(kSeconds);
    }
    _bonusesUseCases->CreateTimedBonus(VIDEO_MULTIPLIER_BONUS_ID, VIDEO_MULTIPLIER_BONUS_ID, kSeconds, 1);
}

float VideoMultiplierWidgetModel::Multiplier() const {
    return _bonus ? _bonus->GetValue() : 0;
}

int VideoMultiplierWidgetModel::RemainingTime() const {
    // Rounding up keeps a bonus with 0.2 s left at 1, so 0 is shown when nothing remains.
    return _bonus ? static_cast<int>(std::ceil(_bonus->GetTimedBonusModel()->GetRemainingDuration())) : 0;
}

void VideoMultiplierBaseState::Fields(FieldList& field) {
    field("_button", _button);
    field("_multiplierLabel", _multiplierLabel);
}

void VideoMultiplierBaseState::SubscribeToEventsInternal() {
    _subscriptions += _button->onClick.Connect([this] { _listener->OnVideoMultiplierButtonClicked(); });
}

void VideoMultiplierBaseState::RefreshInternal() {
    _multiplierLabel->SetText(FormatNumber(_model->Multiplier(), "0.#"));
}

void VideoMultiplierActiveState::Fields(FieldList& field) {
    VideoMultiplierBaseState::Fields(field);
    field("_timerLabel", _timerLabel);
}

void VideoMultiplierActiveState::RefreshInternal() {
    VideoMultiplierBaseState::RefreshInternal();
    RefreshTimer();
}

void VideoMultiplierActiveState::RefreshTimer() {
    // TickInternal calls this with no check of its own, so a tick without a model leaves the label
    // alone.
    if (_model) _timerLabel->SetText(Core::IntExtensions::ToShortReadableTime(_model->RemainingTime()));
}

}  // namespace Norvane::Zandor
