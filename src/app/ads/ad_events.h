// Turns the ad controllers' notices into analytics, bus events, counters and revenue reports.
#pragma once

#include "app/ads/video_ads.h"
#include "platform/engine.h"
#include "platform/sdk/ads.h"

namespace Norvane::Core {

// Names are enough here, as the service below holds only pointers to these two; the source file
// includes the full types.
class IJsonSystem;
class IProgressGoalsSystem;

// The details of one ad as handlers and reports get them. A notice may come without details, and
// this type makes such a case usable without a null test in each handler.
struct AdInfo : AdDetails {
    // Given no details, it takes default ones and sets IgnoreForAnalytics; given details with a
    // revenue of 0.02, it copies them and leaves the flag false. Readers of the revenue should
    // look at the flag first, because a default value does not show that it is one.
    explicit AdInfo(const std::optional<AdDetails>& details)
        : AdDetails(details.value_or(AdDetails{})), IgnoreForAnalytics(!details) {}
    std::string ToString() const;

    // SendAttributionEvents compares this text exactly to choose the network, and analytics events
    // carry it as a part. Changing it affects both.
    std::string AdProviderId = "mediahub";
    // Has no default of its own; the constructor sets it from whether details were present.
    bool IgnoreForAnalytics;
};

// The failure as mediation gave it, plus a provider id for the reports.
struct AdErrorInfo : AdFailure {
    explicit AdErrorInfo(const AdFailure& failure) : AdFailure(failure) {}

    // Spelt differently from the id in AdInfo, so failures and other events of the same provider
    // carry different provider parts in analytics.
    std::string AdProviderId = "MediaHubPro";
};

// Called by the rewarded controller once per notice. The context is the one given to the latest
// ShowAd; the two load results have none, since a load is not tied to a show.
class IVideoAdRewardedEventsService {
public:
    virtual ~IVideoAdRewardedEventsService() = default;
    virtual void OnVideoLoadSuccess(const AdInfo& ad) = 0;
    virtual void OnVideoLoadFailed(const AdErrorInfo& error) = 0;
    virtual void OnVideoDisplayFailed(const AdErrorInfo& error, const std::string& context) = 0;
    virtual void OnVideoDisplayed(const AdInfo& ad, const std::string& context) = 0;
    virtual void OnVideoClicked(const AdInfo& ad, const std::string& context) = 0;
    virtual void OnVideoRewardReceived(const AdInfo& ad, const std::string& context) = 0;
    // The flag is the controller's final word on the show, the same value that its callback got
    // just before.
    virtual void OnVideoHidden(const AdInfo& ad, const std::string& context, bool videoWasRewarded) = 0;
    virtual void OnVideoAdRevenuePaid(const AdInfo& ad, const std::string& context) = 0;
};

// Carries no context at all, unlike the rewarded interface, so reports of interstitials cannot
// tell where in the game one was shown.
class IVideoAdInterstitialEventsService {
public:
    virtual ~IVideoAdInterstitialEventsService() = default;
    virtual void OnInterstitialLoaded(const AdInfo& ad) = 0;
    virtual void OnInterstitialLoadFailed(const AdErrorInfo& error) = 0;
    virtual void OnInterstitialDisplayed(const AdInfo& ad) = 0;
    virtual void OnInterstitialDisplayFailed(const AdErrorInfo& error) = 0;
    virtual void OnInterstitialClicked(const AdInfo& ad) = 0;
    virtual void OnInterstitialHidden(const AdInfo& ad) = 0;
    virtual void OnInterstitialRevenuePaid(const AdInfo& ad) = 0;
};

// Expanded and collapsed exist for banners alone; there are no notices here for displayed or
// hidden.
class IVideoAdBannerEventsService {
public:
    virtual ~IVideoAdBannerEventsService() = default;
    virtual void OnBannerLoaded(const AdInfo& ad) = 0;
    virtual void OnBannerLoadFailed(const AdErrorInfo& error) = 0;
    virtual void OnBannerClicked(const AdInfo& ad) = 0;
    virtual void OnBannerExpanded(const AdInfo& ad) = 0;
    virtual void OnBannerCollapsed(const AdInfo& ad) = 0;
    virtual void OnBannerRevenuePaid(const AdInfo& ad) = 0;
};

// A module may bind any of these three emitters to hear every notice, after the service has dealt with it.
class IVideoAdRewardedEventsEmitter {
public:
    virtual ~IVideoAdRewardedEventsEmitter() = default;
    // Some names differ from the service's for the same notice: Received stands for a load
    // success, NotReceived for a load failure and Finished for hidden.
    virtual void OnVideoReceived(const AdInfo& ad) = 0;
    virtual void OnVideoNotReceived(const AdErrorInfo& error) = 0;
    virtual void OnVideoFinished(const AdInfo& ad, const std::string& context, bool videoWasRewarded) = 0;
    virtual void OnVideoClicked(const AdInfo& ad, const std::string& context) = 0;
    virtual void OnVideoDisplayed(const AdInfo& ad, const std::string& context) = 0;
    virtual void OnVideoDisplayFailed(const AdErrorInfo& error, const std::string& context) = 0;
    virtual void OnVideoRewardReceived(const AdInfo& ad, const std::string& context) = 0;
    virtual void OnVideoRevenuePaid(const AdInfo& ad, const std::string& context) = 0;
};
// Adds no methods, but being a type of its own lets the container bind an emitter apart from the
// service. The service can then ask for an emitter without being handed itself.
class IVideoAdInterstitialEventsEmitter : public IVideoAdInterstitialEventsService {};
class IVideoAdBannerEventsEmitter : public IVideoAdBannerEventsService {};

/// Reports straight to the mobile-analytics and attribution services, also where analytics are switched off.
class AdRevenueEventsService {
public:
    // The only way in: it drops notices without details, so the two private senders can count on
    // real ones.
    void LogRevenueEvents(const AdInfo& ad);

private:
    void SendMobileAnalyticsEvents(const AdInfo& ad);
    void SendAttributionEvents(const AdInfo& ad);
};

// Keeps no state about a show. The context and the reward flag come in with each call, and the
// watched video counts live in VideoAdSystem.
class VideoAdRewardedEventsService : public IVideoAdRewardedEventsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void OnVideoLoadSuccess(const AdInfo& ad) override;
    void OnVideoLoadFailed(const AdErrorInfo& error) override;
    void OnVideoDisplayFailed(const AdErrorInfo& error, const std::string& context) override;
    void OnVideoDisplayed(const AdInfo& ad, const std::string& context) override;
    void OnVideoClicked(const AdInfo& ad, const std::string& context) override;
    void OnVideoRewardReceived(const AdInfo& ad, const std::string& context) override;
    void OnVideoHidden(const AdInfo& ad, const std::string& context, bool videoWasRewarded) override;
    void OnVideoAdRevenuePaid(const AdInfo& ad, const std::string& context) override;

private:
    void Report(const std::string& name, const AdInfo& ad, const std::string& context);
    // Shared by failed loads and failed displays, which differ only in the context they pass.
    void ReportFailure(const AdErrorInfo& error, const std::string& context);

    // Filled by InjectDependencies and used unchecked, so no notice may arrive before it has run.
    IAnalyticsProvider* _analytics{};
    Ref<VideoAdSystem> _videoAdSystem;
    IMessageBus* _bus{};
    IJsonSystem* _json{};
    IProgressGoalsSystem* _goals{};
    AdRevenueEventsService* _revenue{};
    // Stays empty when no module binds an emitter.
    Ref<IVideoAdRewardedEventsEmitter> _emitter;
};

// Has no message bus, so other systems hear of interstitials through the emitter or not at all.
class VideoAdInterstitialEventsService : public IVideoAdInterstitialEventsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void OnInterstitialLoaded(const AdInfo& ad) override;
    void OnInterstitialLoadFailed(const AdErrorInfo& error) override;
    void OnInterstitialDisplayed(const AdInfo& ad) override;
    void OnInterstitialDisplayFailed(const AdErrorInfo& error) override;
    void OnInterstitialClicked(const AdInfo& ad) override;
    void OnInterstitialHidden(const AdInfo& ad) override;
    void OnInterstitialRevenuePaid(const AdInfo& ad) override;

private:
    void Report(const std::string& name, const std::string& providerId);

    Ref<VideoAdSystem> _videoAdSystem;
    AdRevenueEventsService* _revenue{};
    IAnalyticsProvider* _analytics{};
    Ref<IVideoAdInterstitialEventsEmitter> _emitter;
};

// Needs neither analytics nor the video counters, as banners take part in neither.
class VideoAdBannerEventsService : public IVideoAdBannerEventsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void OnBannerLoaded(const AdInfo& ad) override;
    void OnBannerLoadFailed(const AdErrorInfo& error) override;
    void OnBannerClicked(const AdInfo& ad) override;
    void OnBannerExpanded(const AdInfo& ad) override;
    void OnBannerCollapsed(const AdInfo& ad) override;
    void OnBannerRevenuePaid(const AdInfo& ad) override;

private:
    AdRevenueEventsService* _revenue{};
    Ref<IVideoAdBannerEventsEmitter> _emitter;
};

}  // namespace Norvane::Core
