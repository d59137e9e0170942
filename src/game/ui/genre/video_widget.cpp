/*
 * Picks the face of the video button from its model and passes presses on to the listener.
 * HasNoAds is asked first and wins; otherwise availability decides between ADS and LOADING.
 */
#include "game/ui/genre/video_widget.h"

#include "app/ads/video_ads.h"

namespace Norvane::Zandor {

void ZandorVideoButtonState::SubscribeToEventsInternal() {
    _subscriptions += _button->onClick.Connect([this] { _listener->OnWatchVideoButtonClicked(); });
}

UI::eVideoWidgetBaseStates ZandorVideoWidget::GetCurrentState() {
    using enum UI::eVideoWidgetBaseStates;
    if (_model->HasNoAds()) return NO_ADS;
    return _model->IsVideoAvailable() ? ADS : LOADING;
}

void ZandorVideoWidgetModel::InjectDependencies(Injector& inject) {
    inject(_videoAdSystem);
}

bool ZandorVideoWidgetModel::IsVideoAvailable() const {
    return _videoAdSystem->IsVideoAvailable();
}

}  // namespace Norvane::Zandor
