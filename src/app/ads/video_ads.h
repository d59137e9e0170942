// The one entry point through which the game shows ads, and the contract of the providers behind it.
#pragma once

#include "kernel/boot/task.h"
#include "platform/engine.h"

namespace Norvane::Core {

class IAnalyticsProvider;
class IGameDynamicModel;
class IGameStaticModel;
class ServerTimeController;
class UserModel;
class VideoAdSystem;

NAMED_ENUM(EAdType, Rewarded = 0, Interstitial = 1, Banner = 2);
NAMED_ENUM(EBannerPosition, TOP = 0, BOTTOM = 1);
/// The ids 0 to 5 belong to networks that have no provider here.
NAMED_ENUM(EProvider, None = -1, MediaHubPro = 6, MaxServiceId = 7);

/// May be empty.
using AdCallback = std::function<void(bool)>;
inline void Answer(const AdCallback& callback, bool value) {
    if (callback) callback(value);
}

/// A show operation that answers false has already called back with false. One that answers true calls back later:
/// with true when the reward was earned, the interstitial was closed, or the banner is shown.
class IVideoAdProvider {
public:
    virtual ~IVideoAdProvider() = default;
    virtual EProvider AdProvider() const = 0;
    virtual void Initialize() = 0;
    virtual void PreloadVideo(AdCallback onVideoReceived) = 0;
    virtual bool ShowVideo(const std::string& context, AdCallback onVideoShown) = 0;
    virtual bool ShowBanner(const std::string& context, EBannerPosition position, AdCallback onBannerShown) = 0;
    virtual void HideBanner() = 0;
    virtual float GetCurrentBannerHeight() const = 0;
    virtual bool ShowInterstitial(const std::string& context, AdCallback onInterstitialShown) = 0;
    virtual bool IsAdAvailable(EAdType type) const = 0;
    virtual bool IsShowingAd(EAdType type) const = 0;
    virtual void Dispose() = 0;
};

/// Adds the server's switches, and the least gap between two full-screen ads.
class VideoAdProvider : public Component, public IVideoAdProvider {
public:
    static constexpr int kDefaultMinInterstitialTime = 45;
    static constexpr int kDefaultInterstitialEnabled = 0;
    static constexpr int kDefaultBannerEnabled = 0;

    void InjectDependencies(Injector& inject) override;

    EProvider AdProvider() const override { return _adProvider; }
    virtual void SetUserId(const std::string& userId) = 0;
    bool ShowInterstitial(const std::string& context, AdCallback onInterstitialShown) override;
    bool ShowBanner(const std::string& context, EBannerPosition position, AdCallback onBannerShown) override;
    float GetCurrentBannerHeight() const override;

protected:
    virtual bool ShowInterstitialInternal(const std::string& context, AdCallback callback) = 0;
    virtual bool ShowBannerInternal(const std::string& context, EBannerPosition position, AdCallback callback) = 0;
    virtual bool IsBannerEnabled() const;
    virtual bool IsInterstitialEnabled() const;
    virtual float GetCurrentBannerHeightInternal() const { return 170; }

    EProvider _adProvider = EProvider::None;

private:
    IGameDynamicModel* _dynamicModel{};
    Ref<VideoAdSystem> _videoAdSystem;
    ServerTimeController* _serverTime{};
};

/// Asks its providers in the server's order, and counts the rewarded videos watched.
class VideoAdSystem : public Component {
public:
    void Fields(FieldList& field) override { field("adProviders", _adProviders); }
    void InjectDependencies(Injector& inject) override;

    void Initialize();
    void Dispose();

    // While an ad of the same kind is showing, these two drop the request without calling back. Each provider that
    // refuses calls back false.
    void ShowVideo(const std::string& context, AdCallback onVideoShown);
    void ShowInterstitial(const std::string& context, AdCallback onInterstitialShown);
    void ShowBanner(const std::string& context, EBannerPosition position, AdCallback onBannerShown);
    void HideBanner();

    bool IsVideoAvailable() const { return IsAvailable(EAdType::Rewarded); }
    bool IsInterstitialAvailable() const { return IsAvailable(EAdType::Interstitial); }
    bool IsBannerAvailable() const { return IsAvailable(EAdType::Banner); }
    bool IsShowingVideo() const { return IsShowing(EAdType::Rewarded); }
    bool IsShowingInterstitial() const { return IsShowing(EAdType::Interstitial); }
    bool IsShowingBanner() const { return IsShowing(EAdType::Banner); }

    /// The day is the server's, and turns only in `Initialize`.
    int VideosWatchedToday() const;
    void SetVideosWatchedToday(int count);
    int TotalVideosWatched() const;
    void SetTotalVideosWatched(int count);
    void UpdateRewardedsWatched();

    /// In server time. A fresh start counts as an ad just watched.
    int LastVideoWatchedTimestamp() const { return _lastVideoWatchedTimestamp; }
    void UpdateLastVideoWatchedTimestamp();

    /// Reports, once after each `Initialize`, whether any provider has a rewarded video.
    void CheckAdProvidersTracked(bool videoReceived);

private:
    std::vector<VideoAdProvider*> Providers() const;
    std::vector<VideoAdProvider*> ProvidersToAsk(EAdType type) const;
    bool IsAvailable(EAdType type) const;
    bool IsShowing(EAdType type) const;
    void Show(EAdType type, const AdCallback& callback);
    bool Ask(VideoAdProvider& provider, EAdType type, const AdCallback& callback);
    void ResetCountOnNewDay();
    void SendMilestone();

    std::vector<Ref<VideoAdProvider>> _adProviders;
    UserModel* _userModel{};
    IGameStaticModel* _staticModel{};
    ServerTimeController* _serverTime{};
    IAnalyticsProvider* _analytics{};
    int _adProviderReplies = 0;
    bool _adProviderTracked = false;
    std::string _context;
    std::vector<EProvider> _adProvidersOrder;
    EBannerPosition _bannerPosition = EBannerPosition::TOP;
    int _lastVideoWatchedTimestamp = 0;
};

class TaskInitVideoAds : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<VideoAdSystem> _videoAdSystem;
};

class TaskStopVideoAds : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<VideoAdSystem> _videoAdSystem;
};

/// Completes at once: the providers load their videos by themselves.
class TaskPreloadVideoAd : public Task {};

// On the plain bus.
struct StartedVideo : IMessageBusEvent {
    std::string type;
};
struct EndedVideo : IMessageBusEvent {};
/// A rewarded video failed to load or to show.
struct FailedVideo : IMessageBusEvent {};
struct RewardedVideo : IMessageBusEvent {};

struct VideoPlaybackStartedEvent : IMessageBusEvent {
    int videoCountToday = 0;
    int videoCountTotal = 0;
};

/// The counts include this video when it was rewarded.
struct VideoPlaybackFinishedEvent : IMessageBusEvent {
    bool success = false;
    int videoCountToday = 0;
    int videoCountTotal = 0;
};

}  // namespace Norvane::Core
