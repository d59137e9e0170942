// One controller for each type of ad: it loads and shows through the mediation service, and passes on its notices.
#pragma once

#include "app/ads/ad_events.h"
#include "platform/engine.h"

namespace Norvane::Core {

class RestartManager;

// What the provider sees of a controller. Initialize comes before any load or show, and Dispose
// ends its use. Callbacks get a bool, whose meaning for a show depends on the ad type.
class IAdProviderController {
public:
    virtual ~IAdProviderController() = default;
    virtual EAdType AdTypeControlled() const = 0;
    virtual bool IsAdAvailable() const = 0;
    virtual bool IsShowingAd() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void LoadAd(AdCallback onAdLoaded) = 0;
    virtual void ShowAd(const std::string& context, AdCallback onAdShown) = 0;
};

// The virtual base gives the banner controller, which also reaches IAdProviderController through
// MediationAdController, one shared copy of it. Getting back here from that base takes a
// dynamic_cast, as a static_cast cannot go down from a virtual base.
class IBannerProviderController : public virtual IAdProviderController {
public:
    virtual void ShowBanner(const std::string& context, EBannerPosition position, AdCallback onBannerShown) = 0;
    virtual void HideBanner() = 0;
};

// Holds what all ad types share: the state flags, the load callback and the notice connections.
// Derived classes supply Load and change the flags from their notice handlers.
class MediationAdController : public virtual IAdProviderController, public Injectable {
public:
    bool IsAdAvailable() const override { return _isAdAvailable; }
    bool IsShowingAd() const override { return _isShowingAd; }
    void Dispose() override { _notices.Clear(); }
    void LoadAd(AdCallback onAdLoaded) override;

protected:
    explicit MediationAdController(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

    // Reached through LoadAd, after a show and from the retry, so an override has to cope with
    // being called again at any of these points.
    virtual void Load() = 0;
    void Listen(AdNotices::Notice& notice, std::function<void(const AdInfo&)> handler);
    void Listen(Signal<const AdFailure&>& notice, std::function<void(const AdErrorInfo&)> handler);

    std::string _adUnitId;
    // Available means loaded and not yet used up. For a banner both can be true at once.
    bool _isAdAvailable = false, _isShowingAd = false;
    AdCallback _onAdLoaded;

private:
    // Private, so that derived classes add connections through Listen and Dispose is sure to drop
    // them all.
    Connections _notices;
};

/// Loads again after a failure, waiting twice as long each time, and keeps the game from restarting during an ad.
class FullScreenAdController : public MediationAdController {
public:
    void InjectDependencies(Injector& inject) override;
    void Dispose() override;
    void ShowAd(const std::string& context, AdCallback onAdShown) override;

protected:
    /// The executor runs the waits.
    FullScreenAdController(AdUnitKind kind, std::string adUnitId, Component& executor)
        : MediationAdController(std::move(adUnitId)), _kind(kind), _executor(executor) {}

    void Load() override;
    // For the loaded and loadFailed handlers of derived classes: the first ends a run of failures,
    // the second extends it and plans the next load.
    void MarkLoaded();
    void BackOff();
    // Empties the slot before calling, so a show is answered once at most, and a callback that
    // starts another show does not lose the new callback.
    void AnswerShow(bool value) { Answer(std::exchange(_onAdShown, nullptr), value); }

    Ref<RestartManager> _restartManager;
    // Kept after the show ends, so a late notice such as paid revenue still reports the context of
    // the last show.
    std::string _context;
    int _retryAttempt = 0;

private:
    Routine LoadAfter(int seconds);

    AdUnitKind _kind;
    Ref<Component> _executor;
    AdCallback _onAdShown;
    // The one waiting retry; it is stopped before another starts.
    RoutineHandle _delayedLoad;
};

// Its show callback gets true only if the reward was received, so a video closed early counts as
// false even though it was displayed.
class MediationRewardedAdController : public FullScreenAdController {
public:
    MediationRewardedAdController(std::string adUnitId, Component& executor)
        : FullScreenAdController(AdUnitKind::Rewarded, std::move(adUnitId), executor) {}
    void InjectDependencies(Injector& inject) override;

    EAdType AdTypeControlled() const override { return EAdType::Rewarded; }
    void Initialize() override;
    void ShowAd(const std::string& context, AdCallback onAdShown) override;

private:
    void Load() override;
    void OnLoaded(const AdInfo& ad);
    void OnLoadFailed(const AdErrorInfo& error);
    void OnHidden(const AdInfo& ad);
    void OnDisplayFailed(const AdErrorInfo& error);

    IVideoAdRewardedEventsService* _events{};
    bool _rewarded = false;
};

// With no reward to earn, its show callback gets true once the ad is hidden and false if it could
// not be displayed.
class MediationInterstitialAdController : public FullScreenAdController {
public:
    MediationInterstitialAdController(std::string adUnitId, Component& executor)
        : FullScreenAdController(AdUnitKind::Interstitial, std::move(adUnitId), executor) {}
    void InjectDependencies(Injector& inject) override;

    EAdType AdTypeControlled() const override { return EAdType::Interstitial; }
    void Initialize() override;

private:
    void Load() override;
    // The common end of both outcomes, hidden and failed to display.
    void EndShow(bool shown);

    IVideoAdInterstitialEventsService* _events{};
};

// Derives from the plain base, as a banner does not take over the screen: no retry waits, so no
// executor, and no block on restarts.
class MediationBannerAdController : public MediationAdController, public IBannerProviderController {
public:
    MediationBannerAdController(std::string adUnitId, EBannerPosition defaultPosition)
        : MediationAdController(std::move(adUnitId)), _defaultBannerPosition(defaultPosition) {}
    void InjectDependencies(Injector& inject) override { inject(_events); }

    EAdType AdTypeControlled() const override { return EAdType::Banner; }
    void Initialize() override;
    void ShowAd(const std::string& context, AdCallback onAdShown) override;
    void ShowBanner(const std::string& context, EBannerPosition position, AdCallback onBannerShown) override;
    void HideBanner() override;

private:
    void Load() override;

    EBannerPosition _defaultBannerPosition;
    IVideoAdBannerEventsService* _events{};
};

}  // namespace Norvane::Core
