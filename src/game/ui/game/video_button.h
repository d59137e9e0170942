/*
 * Declares the service that plays videos and the button built on it. The button knows the video
 * system only through IVideosService, and its holder connects to onVideoWatched to learn that a
 * video was seen.
 */
#pragma once

#include "game/ui/genre/video_widget.h"

namespace Norvane::Kestro {

class IVideoSystem;

class IVideosService {
public:
    virtual ~IVideosService() = default;
    virtual std::shared_ptr<UI::IVideoWidgetModel> GetVideoButtonModel() = 0;
    /// Either action may be empty.
    virtual void WatchVideo(const std::string& context, Action onVideoWatched, Action onVideoCancelled) = 0;
};

class VideosService : public IVideosService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<UI::IVideoWidgetModel> GetVideoButtonModel() override;
    void WatchVideo(const std::string& context, Action onVideoWatched, Action onVideoCancelled) override;

private:
    IVideoSystem* _videoSystem{};
    Container* _container{};
};

/// Plays a rewarded video by itself. Its holder initialises and refreshes it.
class VideoButtonWidget : public Zandor::ZandorVideoWidget, public UI::IVideoWidgetEventsListener {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_videosService); }
    void OnWatchVideoButtonClicked() override;

    // Fired for a watched video only; a cancelled one gives no signal.
    AuthoredEvent onVideoWatched;

protected:
    void InitializeInternal() override;

private:
    IVideosService* _videosService{};
    // Handed to WatchVideo to tell the video system where the request came from. This is the
    // default, and Fields registers the member so that authored data can replace it.
    std::string _context = "VIDEO_CONTEXT";
};

}  // namespace Norvane::Kestro
