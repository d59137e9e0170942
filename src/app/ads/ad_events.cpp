/*
 * Turns each ad notice into its reports and then hands it to an emitter, if a module has bound
 * one. The rewarded service does the most: it reports start, reward and end, puts matching events
 * on the bus, and updates the watched video counters when the ad closes. The interstitial service
 * sends analytics only, and the banner service reports nothing but revenue. All three send revenue
 * through AdRevenueEventsService, which drops notices that came without details. Emitters run
 * last, so they find counters and reports already up to date.
 */
#include "app/ads/ad_events.h"

#include "app/analytics/analytics_providers.h"
#include "kernel/json/json_system.h"
#include "platform/text/format.h"
#include "server_client/goals/progress_goals.h"

namespace Norvane::Core {

// Placeholders and arguments are matched by order, so a new field has to be put at the same place
// in both. The provider id and the analytics flag are not part of the text.
std::string AdInfo::ToString() const {
    return fmt::format(
        "[AdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, networkPlacement: {}, creativeIdentifier: {}, "
        "placement: {}, REVENUE: {}, REVENUE_PRECISION: {}, latency: {}, dspName: {}]",
        AdUnitIdentifier, AdFormat, NetworkName, NetworkPlacement, CreativeIdentifier, Placement, Revenue,
        RevenuePrecision, LatencyMillis, DspName);
}

void AdRevenueEventsService::LogRevenueEvents(const AdInfo& ad) {
    // Without details the revenue is only a default value, so nothing is sent to either service.
    // This check covers both senders below, which make none of their own.
    if (ad.IgnoreForAnalytics) return;
    SendMobileAnalyticsEvents(ad);
    SendAttributionEvents(ad);
}

void AdRevenueEventsService::SendMobileAnalyticsEvents(const AdInfo& ad) {
    using Key = IMobileAnalytics;
    Log::Info("#Video# Sending ad revenue to mobile analytics");
    // The keys do not describe the values closely: the source key carries the revenue precision
    // and the click id key the network name. Revenue is labelled USD here and in the other
    // reports, with no conversion.
    GetMobileAnalytics().LogEvent("ad_watch", {{Key::kCurrency, "USD"},
                                               {Key::kValue, ad.Revenue},
                                               {Key::kSource, ad.RevenuePrecision},
                                               {Key::kClickId, ad.NetworkName}});
    // The same revenue goes out a second time under the name ad_impression, so it should not be
    // added to the ad_watch figures.
    MobileAnalyticsProvider::LogAdImpression(
        {"ad_impression", ad.AdProviderId, ad.NetworkName, ad.AdUnitIdentifier, ad.AdFormat, "USD", ad.Revenue});
}

void AdRevenueEventsService::SendAttributionEvents(const AdInfo& ad) {
    Log::Info("#Video# Sending ad revenue to attribution");
    // The comparison is exact and fits the id that AdInfo sets by default, "mediahub". Any other
    // spelling, even "MediaHubPro", is reported as Custom.
    GetAttribution().LogAdRevenue(
        ad.NetworkName, ad.AdProviderId == "mediahub" ? MediationNetwork::MediaHubPro : MediationNetwork::Custom,
        ad.Revenue, "USD",
        {{"country", "US"}, {"ad_unit", ad.AdUnitIdentifier}, {"ad_type", ad.AdFormat}, {"placement", ad.Placement}});
}

void VideoAdRewardedEventsService::InjectDependencies(Injector& inject) {
    inject(_analytics, _videoAdSystem, _bus, _json, _goals, _revenue);
    // Optional, so _emitter may stay empty and is tested before each use; the others are used
    // without a test.
    inject.Optional(_emitter);
}

void VideoAdRewardedEventsService::OnVideoLoadSuccess(const AdInfo& ad) {
    _videoAdSystem->CheckAdProvidersTracked(true);
    if (_emitter) _emitter->OnVideoReceived(ad);
}

void VideoAdRewardedEventsService::OnVideoLoadFailed(const AdErrorInfo& error) {
    _videoAdSystem->CheckAdProvidersTracked(false);
    // A load belongs to no show, so a fixed text fills the place of the context.
    ReportFailure(error, "NO CONTEXT");
    if (_emitter) _emitter->OnVideoNotReceived(error);
}

void VideoAdRewardedEventsService::OnVideoDisplayFailed(const AdErrorInfo& error, const std::string& context) {
    Log::Info("#Video# Video failed to be shown.");
    ReportFailure(error, context);
    if (_emitter) _emitter->OnVideoDisplayFailed(error, context);
}

void VideoAdRewardedEventsService::OnVideoDisplayed(const AdInfo& ad, const std::string& context) {
    Report("Started", ad, context);
    _bus->Notify(StartedVideo{.type = "Video"});
    // These counts are read before OnVideoHidden has updated them for this video, so they describe
    // the videos watched earlier.
    _bus->Notify(VideoPlaybackStartedEvent{.videoCountToday = _videoAdSystem->VideosWatchedToday(),
                                           .videoCountTotal = _videoAdSystem->TotalVideosWatched()});
    if (_emitter) _emitter->OnVideoDisplayed(ad, context);
}

void VideoAdRewardedEventsService::OnVideoClicked(const AdInfo& ad, const std::string& context) {
    if (_emitter) _emitter->OnVideoClicked(ad, context);
}

// Reports the reward but leaves the counters alone; they change in OnVideoHidden, once the video
// has closed.
void VideoAdRewardedEventsService::OnVideoRewardReceived(const AdInfo& ad, const std::string& context) {
    Report("Rewarded", ad, context);
    _bus->Notify(RewardedVideo{});
    if (_emitter) _emitter->OnVideoRewardReceived(ad, context);
}

// The end is reported for both outcomes. Only a rewarded video then counts as seen and updates the
// counters and the timestamp; one closed early is sent as cancelled and changes neither.
void VideoAdRewardedEventsService::OnVideoHidden(const AdInfo& ad, const std::string& context, bool videoWasRewarded) {
    Log::Info("#Video# Video has finished. Rewarded: {}", videoWasRewarded ? "True" : "False");
    Report("Ended", ad, context);
    _bus->Notify(EndedVideo{});
    if (videoWasRewarded) {
        _analytics->SendEvent(
            VideoAdEvent(VIDEO_AD_EVENT_ACTION::Saw, context, ad.AdProviderId, VIDEO_AD_TYPE::Rewarded));
        _videoAdSystem->UpdateRewardedsWatched();
        _videoAdSystem->UpdateLastVideoWatchedTimestamp();
    } else {
        _analytics->SendEvent(VideoAdEvent(VIDEO_AD_EVENT_ACTION::Cancelled, context, "", VIDEO_AD_TYPE::Rewarded));
    }
    // Has to follow the counter updates, so that listeners get totals taken after this video was
    // recorded.
    _bus->Notify(VideoPlaybackFinishedEvent{.success = videoWasRewarded,
                                            .videoCountToday = _videoAdSystem->VideosWatchedToday(),
                                            .videoCountTotal = _videoAdSystem->TotalVideosWatched()});
    if (_emitter) _emitter->OnVideoFinished(ad, context, videoWasRewarded);
}

void VideoAdRewardedEventsService::OnVideoAdRevenuePaid(const AdInfo& ad, const std::string& context) {
    Log::Info("#Video# Rewarded revenue paid: {0}", ad.ToString());
    _revenue->LogRevenueEvents(ad);
    // The check inside LogRevenueEvents ends only that call, so the goals need their own. The
    // emitter below is told in either case.
    if (!ad.IgnoreForAnalytics) {
        // The revenue in this list is text formatted for the language of the device, so it may
        // differ between players. The plain number goes to SendAdViewed as an argument of its own.
        const EventParameters extraInfo{{"provider", ad.AdProviderId},
                                        {"adUnit", ad.AdUnitIdentifier},
                                        {"adNetwork", ad.NetworkName},
                                        {"revenue", FormatNumber(ad.Revenue, {}, DeviceLanguageCulture())},
                                        {"precision", ad.RevenuePrecision}};
        _goals->SendAdViewed(ad.Revenue, _json->SerializeObject(extraInfo));
    }
    if (_emitter) _emitter->OnVideoRevenuePaid(ad, context);
}

// Places an event by provider and context: "Started" in a context "shop" is sent with the parts
// Video, mediahub, Rewarded Video, shop.
void VideoAdRewardedEventsService::Report(const std::string& name, const AdInfo& ad, const std::string& context) {
    _analytics->SendEvent(DesignEvent(name, {}, {"Video", ad.AdProviderId, "Rewarded Video", context}));
}

// The error code becomes the event name, so code 3 gives "Error code: 3", and "Failed" comes
// before the context to keep failures apart from the other events. The provider part is the one
// from AdErrorInfo, which is spelt differently from the one in AdInfo.
void VideoAdRewardedEventsService::ReportFailure(const AdErrorInfo& error, const std::string& context) {
    _analytics->SendEvent(DesignEvent(fmt::format("Error code: {}", error.MediatedNetworkErrorCode), {},
                                      {"Video", error.AdProviderId, "Rewarded Video", "Failed", context}));
    _bus->Notify(FailedVideo{});
}

void VideoAdInterstitialEventsService::InjectDependencies(Injector& inject) {
    inject(_videoAdSystem, _revenue, _analytics);
    inject.Optional(_emitter);
}

// Loading results of interstitials go to the emitter alone, with no analytics event.
void VideoAdInterstitialEventsService::OnInterstitialLoaded(const AdInfo& ad) {
    if (_emitter) _emitter->OnInterstitialLoaded(ad);
}

void VideoAdInterstitialEventsService::OnInterstitialLoadFailed(const AdErrorInfo& error) {
    if (_emitter) _emitter->OnInterstitialLoadFailed(error);
}

void VideoAdInterstitialEventsService::OnInterstitialDisplayed(const AdInfo& ad) {
    Report("Displayed", ad.AdProviderId);
    // Counts as seen on display, where a rewarded video must first be closed with its reward. No
    // context reaches this service, so a fixed "Interstitial" takes its place.
    _analytics->SendEvent(
        VideoAdEvent(VIDEO_AD_EVENT_ACTION::Saw, "Interstitial", ad.AdProviderId, VIDEO_AD_TYPE::Interstitial));
    if (_emitter) _emitter->OnInterstitialDisplayed(ad);
}

void VideoAdInterstitialEventsService::OnInterstitialDisplayFailed(const AdErrorInfo& error) {
    Report("Displayed failed", error.AdProviderId);
    if (_emitter) _emitter->OnInterstitialDisplayFailed(error);
}

void VideoAdInterstitialEventsService::OnInterstitialClicked(const AdInfo& ad) {
    Report("Clicked", ad.AdProviderId);
    if (_emitter) _emitter->OnInterstitialClicked(ad);
}

void VideoAdInterstitialEventsService::OnInterstitialHidden(const AdInfo& ad) {
    Report("Hidden", ad.AdProviderId);
    // Moves the same timestamp as a rewarded video does, but leaves the count of rewarded videos
    // as it is.
    _videoAdSystem->UpdateLastVideoWatchedTimestamp();
    if (_emitter) _emitter->OnInterstitialHidden(ad);
}

// The "Revenue Paid" event is sent even for a notice without details; only the revenue report
// itself leaves those out.
void VideoAdInterstitialEventsService::OnInterstitialRevenuePaid(const AdInfo& ad) {
    Report("Revenue Paid", ad.AdProviderId);
    Log::Info("#Video# Interstitial ad revenue paid: {0}", ad.ToString());
    _revenue->LogRevenueEvents(ad);
    if (_emitter) _emitter->OnInterstitialRevenuePaid(ad);
}

// Has one part fewer than the rewarded version, as there is no context to add.
void VideoAdInterstitialEventsService::Report(const std::string& name, const std::string& providerId) {
    _analytics->SendEvent(DesignEvent(name, {}, {"Video", providerId, "Interstitial Video"}));
}

void VideoAdBannerEventsService::InjectDependencies(Injector& inject) {
    inject(_revenue);
    inject.Optional(_emitter);
}

void VideoAdBannerEventsService::OnBannerLoaded(const AdInfo& ad) {
    if (_emitter) _emitter->OnBannerLoaded(ad);
}

void VideoAdBannerEventsService::OnBannerLoadFailed(const AdErrorInfo& error) {
    if (_emitter) _emitter->OnBannerLoadFailed(error);
}

void VideoAdBannerEventsService::OnBannerClicked(const AdInfo& ad) {
    if (_emitter) _emitter->OnBannerClicked(ad);
}

void VideoAdBannerEventsService::OnBannerExpanded(const AdInfo& ad) {
    if (_emitter) _emitter->OnBannerExpanded(ad);
}

void VideoAdBannerEventsService::OnBannerCollapsed(const AdInfo& ad) {
    if (_emitter) _emitter->OnBannerCollapsed(ad);
}

// The one banner notice that is reported anywhere besides the emitter.
void VideoAdBannerEventsService::OnBannerRevenuePaid(const AdInfo& ad) {
    Log::Info("#Video# Banner revenue paid: {0}", ad.ToString());
    _revenue->LogRevenueEvents(ad);
    if (_emitter) _emitter->OnBannerRevenuePaid(ad);
}

}  // namespace Norvane::Core
