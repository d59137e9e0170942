/*
 * Chooses a provider for each ad request and keeps count of the rewarded videos watched. A request
 * passes the checks of VideoAdSystem and goes to the providers in turn until one accepts it;
 * interstitials and banners also pass the server's switches in VideoAdProvider. `Initialize` has
 * to run first, because it loads the provider order, turns the day's count and starts the clock
 * for the interstitial gap. Counts and milestone flags live in the preferences and outlast a
 * session, while the order, the last-watched time and the replies are held in memory.
 */
#include "app/ads/video_ads.h"

#include "kernel/analytics/analytics.h"
#include "kernel/lang/extensions.h"
#include "platform/io/preferences.h"
#include "platform/sdk/analytics.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {
namespace {

// These names address values already stored on players' devices, so renaming one loses the count
// or date kept under it.
constexpr std::string_view kWatchedTodayKey = "VIDEO/WATCHED_VIDEOS_TODAY";
constexpr std::string_view kWatchedTotalKey = "VIDEO/WATCHED_VIDEOS_TOTAL";
constexpr std::string_view kResetDateKey = "VideoAdSystem_lastWatchedVideosResetDate";
// Keep these ascending: SendMilestone stops at the first goal that is reached and not yet sent.
constexpr int kAdWatchedGoals[] = {5, 10, 20};

// Rounds down to whole days since the Unix epoch, so a day turns at midnight UTC: 86399 is on day
// 0 and 86400 on day 1.
auto DayOf(int timestamp) {
    return std::chrono::floor<std::chrono::days>(FromUnixSeconds(timestamp));
}

}  // namespace

void VideoAdProvider::InjectDependencies(Injector& inject) {
    inject(_dynamicModel, _videoAdSystem, _serverTime);
}

// The gap runs from the last time UpdateLastVideoWatchedTimestamp was called. With the default
// minimum of 45 seconds, a request after 44 is refused and one after 45 goes through.
bool VideoAdProvider::ShowInterstitial(const std::string& context, AdCallback onInterstitialShown) {
    const int passed = _serverTime->GetServerTimestamp() - _videoAdSystem->LastVideoWatchedTimestamp();
    const std::int64_t minimum = _dynamicModel->GetVariableLong("min_interstitial_time", kDefaultMinInterstitialTime);
    if (!IsInterstitialEnabled()) {
        Log::Warning("#Video# Interstitials not enabled!");
    } else if (passed < minimum) {
        Log::Warning(
            "#Video# Not enough time has passed since last video watched! Cancelling interstitial visualization from "
            "{0}. Time passed: {1} < min time: {2}",
            context, passed, minimum);
    } else {
        // The callback is moved away here, and from now on the provider's own code has to answer
        // it. The `Answer` below serves the two refusals, where the callback is still intact.
        return ShowInterstitialInternal(context, std::move(onInterstitialShown));
    }
    Answer(onInterstitialShown, false);
    return false;
}

bool VideoAdProvider::ShowBanner(const std::string& context, EBannerPosition position, AdCallback onBannerShown) {
    if (IsBannerEnabled()) return ShowBannerInternal(context, position, std::move(onBannerShown));
    Log::Warning("#Video# Banners not enabled!");
    Answer(onBannerShown, false);
    return false;
}

float VideoAdProvider::GetCurrentBannerHeight() const {
    return IsBannerEnabled() && IsShowingAd(EAdType::Banner) ? GetCurrentBannerHeightInternal() : 0;
}

bool VideoAdProvider::IsBannerEnabled() const {
    // Any value other than 0 switches banners on. The default is 0, so they stay off until the
    // server asks for them.
    return _dynamicModel->GetVariableLong("SHOW_BANNER", kDefaultBannerEnabled) != 0;
}

bool VideoAdProvider::IsInterstitialEnabled() const {
    return _dynamicModel->GetVariableLong("SHOW_INTERSTITIAL", kDefaultInterstitialEnabled) != 0;
}

void VideoAdSystem::InjectDependencies(Injector& inject) {
    inject(_userModel, _staticModel, _serverTime, _analytics);
}

void VideoAdSystem::Initialize() {
    Log::Info("#Video# Video system initializating...");
    ResetCountOnNewDay();
    // Without this, a second `Initialize` would append the order again and each provider would be
    // asked twice.
    _adProvidersOrder.clear();
    for (const std::string& name : Require(_staticModel->GetConfiguration()).video_ad_providers_order) {
        // MaxServiceId doubles as the mark for a name that is not in the enum, and such names are
        // skipped. A known id without a provider does stay in the order, where it matches nothing.
        const EProvider id = StringExtensions::ToEnum(name, EProvider::MaxServiceId);
        if (id != EProvider::MaxServiceId) _adProvidersOrder.push_back(id);
    }
    // Reset before the providers start, so that a reply arriving during their `Initialize` is not
    // wiped out.
    _adProviderReplies = 0;
    _adProviderTracked = false;
    for (VideoAdProvider* provider : Providers()) {
        provider->SetUserId(_userModel->id_user);
        provider->Initialize();
    }
    UpdateLastVideoWatchedTimestamp();
    Log::Info("#Video# Video system initialization DONE.");
}

void VideoAdSystem::ResetCountOnNewDay() {
    Preferences& preferences = GetPreferences();
    const int now = _serverTime->GetServerTimestamp();
    // On a first run the date becomes today, so the comparison below finds the same day and leaves
    // the count alone.
    if (!preferences.HasKey(kResetDateKey)) preferences.SetInt(kResetDateKey, now);
    // Tests for a different day, not a later one, so a clock that went back a day also resets the
    // count.
    if (DayOf(preferences.GetInt(kResetDateKey)) == DayOf(now)) return;
    preferences.SetInt(kResetDateKey, now);
    SetVideosWatchedToday(0);
}

void VideoAdSystem::Dispose() {
    Log::Info("#Video# Video system disposing...");
    for (VideoAdProvider* provider : Providers()) provider->Dispose();
    Log::Info("#Video# Video system dispose DONE.");
}

void VideoAdSystem::ShowVideo(const std::string& context, AdCallback onVideoShown) {
    Log::Info("#Video# Trying to show video");
    // This switch covers rewarded videos alone. Interstitials and banners have their own switches,
    // read in VideoAdProvider.
    if (!Require(_staticModel->GetConfiguration()).video_ads_enabled) {
        Log::Info("#Video# Canceling visualization. Video Ads are disabled in the config file.");
        return Answer(onVideoShown, false);
    }
    _context = context;
    if (IsShowingVideo()) return Log::Info("#Video# Canceling visualization. Already showing a video.");
    Show(EAdType::Rewarded, onVideoShown);
}

void VideoAdSystem::ShowInterstitial(const std::string& context, AdCallback onInterstitialShown) {
    if (IsShowingInterstitial()) return Log::Info("#Video# Canceling visualization. Already showing an interstitial.");
    _context = context;
    Show(EAdType::Interstitial, onInterstitialShown);
}

void VideoAdSystem::ShowBanner(const std::string& context, EBannerPosition position, AdCallback onBannerShown) {
    if (IsShowingBanner()) {
        Log::Info("#Video# Canceling visualization. Already showing a banner.");
        // A banner on screen already grants the request, hence true. The new position is not
        // applied to it.
        return Answer(onBannerShown, true);
    }
    // `Ask` takes the position and the context from these members, so they must be set before
    // `Show`.
    _bannerPosition = position;
    _context = context;
    Show(EAdType::Banner, onBannerShown);
}

// Nothing records which provider put the banner up, so every one that reports a banner is told to
// hide it.
void VideoAdSystem::HideBanner() {
    for (VideoAdProvider* provider : Providers()) {
        if (provider->IsShowingAd(EAdType::Banner)) provider->HideBanner();
    }
}

// Stops at the first provider that accepts. The callback is passed on as a copy, because a
// refusing provider must leave it usable for the next one. If the first of two providers refuses
// and the second accepts, the caller hears false at once and the second one's answer later.
void VideoAdSystem::Show(EAdType type, const AdCallback& callback) {
    const std::vector<VideoAdProvider*> providers = ProvidersToAsk(type);
    // With nobody to ask, the loop would end without a word, so the callback is answered here.
    if (providers.empty()) return Answer(callback, false);
    for (VideoAdProvider* provider : providers) {
        if (Ask(*provider, type, callback)) return;
    }
}

// An empty order means the order of the component's own list. Otherwise the server's list also
// acts as a filter: a provider whose id is not in it is not asked, and an id listed twice is asked
// twice.
std::vector<VideoAdProvider*> VideoAdSystem::ProvidersToAsk(EAdType type) const {
    if (_adProvidersOrder.empty()) {
        Log::Info("#Video# Showing video in default order.");
        return Providers();
    }
    Log::Info("#Video# Showing ad {0} in server order.", EnumName(type));
    std::vector<VideoAdProvider*> ordered;
    for (const EProvider id : _adProvidersOrder) {
        for (VideoAdProvider* provider : Providers()) {
            if (provider->AdProvider() == id) ordered.push_back(provider);
        }
    }
    return ordered;
}

bool VideoAdSystem::Ask(VideoAdProvider& provider, EAdType type, const AdCallback& callback) {
    switch (type) {
        case EAdType::Rewarded: return provider.ShowVideo(_context, callback);
        case EAdType::Interstitial: return provider.ShowInterstitial(_context, callback);
        case EAdType::Banner: return provider.ShowBanner(_context, _bannerPosition, callback);
    }
    // Reached only by a value outside the enum's three types, since each case above returns.
    Log::Error("#Video# Not showing any ad because ad type {0} behaviour was not defined", EnumName(type));
    Answer(callback, false);
    return false;
}

// Built anew on each call and without the empty references, so callers need no null checks.
std::vector<VideoAdProvider*> VideoAdSystem::Providers() const {
    std::vector<VideoAdProvider*> providers;
    for (const auto& provider : _adProviders) {
        if (provider) providers.push_back(provider.Get());
    }
    return providers;
}

// Asks all providers, including those the server's order leaves out.
bool VideoAdSystem::IsAvailable(EAdType type) const {
    return std::ranges::any_of(Providers(), [type](auto* provider) { return provider->IsAdAvailable(type); });
}

bool VideoAdSystem::IsShowing(EAdType type) const {
    return std::ranges::any_of(Providers(), [type](auto* provider) { return provider->IsShowingAd(type); });
}

int VideoAdSystem::VideosWatchedToday() const {
    return GetPreferences().GetInt(kWatchedTodayKey);
}

void VideoAdSystem::SetVideosWatchedToday(int count) {
    GetPreferences().SetInt(kWatchedTodayKey, count);
}

int VideoAdSystem::TotalVideosWatched() const {
    return GetPreferences().GetInt(kWatchedTotalKey);
}

void VideoAdSystem::SetTotalVideosWatched(int count) {
    GetPreferences().SetInt(kWatchedTotalKey, count);
}

// The total is stored before SendMilestone reads it back, so the fifth video itself triggers
// `ad_watched_5`.
void VideoAdSystem::UpdateRewardedsWatched() {
    SetVideosWatchedToday(VideosWatchedToday() + 1);
    SetTotalVideosWatched(TotalVideosWatched() + 1);
    SendMilestone();
}

// Sends at most one milestone per call. With a total of 12 and nothing sent yet, this call reports
// 5 and the next one reports 10. The event name is also the preference key that marks it as sent.
void VideoAdSystem::SendMilestone() {
    for (const int goal : kAdWatchedGoals) {
        const std::string key = fmt::format("ad_watched_{0}", goal);
        if (GetPreferences().GetInt(key) == 1 || TotalVideosWatched() < goal) continue;
        GetMobileAnalytics().LogEvent(key);
        GetSocialAnalytics().LogAppEvent(key);
        GetAttribution().SendEvent(key, {});
        // Marked after the sending, so if a service throws, the milestone is tried again with the
        // next video.
        GetPreferences().SetInt(key, 1);
        return;
    }
}

void VideoAdSystem::UpdateLastVideoWatchedTimestamp() {
    _lastVideoWatchedTimestamp = _serverTime->GetServerTimestamp();
}

// The first provider with a video settles the matter at once, while "no videos" has to wait for
// the last reply. With three providers, the replies false, true send Available on the second, and
// false, false, false send NoVideos on the third.
void VideoAdSystem::CheckAdProvidersTracked(bool videoReceived) {
    ++_adProviderReplies;
    if (_adProviderTracked || (!videoReceived && _adProviderReplies != std::ssize(Providers()))) return;
    _adProviderTracked = true;
    const auto action = videoReceived ? VIDEO_AD_EVENT_ACTION::Available : VIDEO_AD_EVENT_ACTION::NoVideos;
    _analytics->SendEvent(VideoAdEvent(action, "", "", VIDEO_AD_TYPE::Rewarded));
}

void TaskInitVideoAds::InjectDependencies(Injector& inject) {
    // This override hides the base version, so the task's own dependencies have to be requested
    // explicitly.
    Task::InjectDependencies(inject);
    inject(_videoAdSystem);
}

void TaskInitVideoAds::DoStart() {
    _videoAdSystem->Initialize();
    // Completes without waiting for a provider to have an ad ready, so later tasks must not assume
    // one.
    Complete();
}

void TaskStopVideoAds::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_videoAdSystem);
}

void TaskStopVideoAds::DoStart() {
    _videoAdSystem->Dispose();
    Complete();
}

}  // namespace Norvane::Core
