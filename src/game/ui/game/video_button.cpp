/*
 * Connects a video button to the video system: the widget takes its model from VideosService when
 * it is initialised, and a click goes through WatchVideo and comes back as onVideoWatched.
 */
#include "game/ui/game/video_button.h"

#include "game/progression/ads/video.h"

namespace Norvane::Kestro {
namespace {

class VideoWidgetModel : public UI::IVideoWidgetModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_videoSystem); }
    bool HasNoAds() const override { return _videoSystem->HasNoAds(); }
    bool IsVideoAvailable() const override { return _videoSystem->IsVideoAvailable(); }

private:
    IVideoSystem* _videoSystem{};
};

// Calling an empty action would fail, so it is swapped for one that does nothing before the video
// system gets it.
Action OrNothing(Action action) {
    return action ? std::move(action) : [] {};
}

}  // namespace

void VideosService::InjectDependencies(Injector& inject) {
    inject(_videoSystem, _container);
}

std::shared_ptr<UI::IVideoWidgetModel> VideosService::GetVideoButtonModel() {
    return _container->Create<VideoWidgetModel>();
}

void VideosService::WatchVideo(const std::string& context, Action onVideoWatched, Action onVideoCancelled) {
    _videoSystem->ShowVideo(context, OrNothing(std::move(onVideoWatched)), OrNothing(std::move(onVideoCancelled)));
}

void VideoButtonWidget::Fields(FieldList& field) {
    ZandorVideoWidget::Fields(field);
    field("_context", _context);
    field("onVideoWatched", onVideoWatched);
}

void VideoButtonWidget::InitializeInternal() {
    ZandorVideoWidget::InitializeInternal();
    SetData(_videosService->GetVideoButtonModel());
    // The widget listens to itself, which is how a click reaches OnWatchVideoButtonClicked.
    SetListener(this);
}

void VideoButtonWidget::OnWatchVideoButtonClicked() {
    // The callback runs later and uses this, hence the Guarded wrapper. Cancelling needs no
    // reaction, and WatchVideo accepts the null.
    _videosService->WatchVideo(_context, Guarded(this, [this] { onVideoWatched(); }), nullptr);
}

}  // namespace Norvane::Kestro
