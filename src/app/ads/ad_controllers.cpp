/*
 * Runs the life of rewarded, interstitial and banner ads on top of the mediation service.
 * Initialize connects a controller to the notices of its ad kind and asks for a first ad; from
 * then on the notices move the state, answer the waiting callbacks and pass the event on to the
 * events service. Rewarded and interstitial ads share a cycle of load, show, end and load again,
 * with growing waits after failed loads and a block on restarts while an ad is up. Banners skip
 * both the waits and the block. Dependencies must be injected before Initialize, since the
 * handlers use them unchecked.
 */
#include "app/ads/ad_controllers.h"

#include "services/boot/restart_manager.h"

namespace Norvane::Core {
namespace {

// Caps the wait between load attempts at 1 << 6 = 64 seconds and keeps the shift small however
// long loading goes on failing.
constexpr int kMostDoublings = 6;

// Any position other than TOP ends up at the bottom centre.
BannerPlace PlaceOf(EBannerPosition position) {
    return position == EBannerPosition::TOP ? BannerPlace::TopCenter : BannerPlace::BottomCenter;
}

}  // namespace

// Holds one callback at a time, so a new request takes the place of the one before. It is stored
// before Load, so that a result arriving during the call already finds it. Null is allowed:
// Initialize passes it when nobody is waiting.
void MediationAdController::LoadAd(AdCallback onAdLoaded) {
    _onAdLoaded = std::move(onAdLoaded);
    Load();
}

// Wraps the raw details before the handler sees them; a notice without details still reaches it,
// as an AdInfo marked to be ignored by analytics. The connection is kept in _notices so that
// Dispose can cut it, which matters because the handlers capture this.
void MediationAdController::Listen(AdNotices::Notice& notice, std::function<void(const AdInfo&)> handler) {
    _notices += notice.Connect([handler](const std::optional<AdDetails>& details) { handler(AdInfo(details)); });
}

void MediationAdController::Listen(Signal<const AdFailure&>& notice, std::function<void(const AdErrorInfo&)> handler) {
    _notices += notice.Connect([handler](const AdFailure& failure) { handler(AdErrorInfo(failure)); });
}

void FullScreenAdController::InjectDependencies(Injector& inject) {
    inject(_restartManager);
}

// Cutting the notices is not enough: a retry still waiting would call Load on a controller that
// has been given up.
void FullScreenAdController::Dispose() {
    MediationAdController::Dispose();
    _delayedLoad.Stop();
}

// Callback, context and flag are set before the mediation call, so that notices raised during it
// find them. The callback is answered when the show ends or fails, not when it starts. Whether an
// ad is ready is for the caller to check first.
void FullScreenAdController::ShowAd(const std::string& context, AdCallback onAdShown) {
    _onAdShown = std::move(onAdShown);
    _context = context;
    _isShowingAd = true;
    _restartManager->DisableRestart();
    GetAdMediation().Show(_kind, _adUnitId);
}

void FullScreenAdController::Load() {
    _isAdAvailable = false;
    // This load replaces any waiting retry, which would otherwise ask again on top of it.
    _delayedLoad.Stop();
    GetAdMediation().Load(_kind, _adUnitId);
}

void FullScreenAdController::MarkLoaded() {
    _isAdAvailable = true;
    // A success starts the waits over, so the next failure is followed by the shortest one again.
    _retryAttempt = 0;
}

void FullScreenAdController::BackOff() {
    _isAdAvailable = false;
    _delayedLoad.Stop();
    // The attempt is counted before the shift: the first failure waits 1 << 1 = 2 seconds, the
    // second 4, the sixth 64, and later ones stay at 64.
    _delayedLoad = _executor->StartRoutine(LoadAfter(1 << std::min(kMostDoublings, ++_retryAttempt)));
}

// Load is virtual, so a retry also goes through the derived class's own version.
Routine FullScreenAdController::LoadAfter(int seconds) {
    co_await Seconds(seconds);
    Load();
}

void MediationRewardedAdController::InjectDependencies(Injector& inject) {
    FullScreenAdController::InjectDependencies(inject);
    inject(_events);
}

// All handlers are connected before the first load is requested, so its result cannot be missed.
void MediationRewardedAdController::Initialize() {
    _isShowingAd = false;
    AdNotices& notices = GetAdMediation().Notices(AdUnitKind::Rewarded);
    Listen(notices.loaded, [this](const AdInfo& ad) { OnLoaded(ad); });
    Listen(notices.loadFailed, [this](const AdErrorInfo& error) { OnLoadFailed(error); });
    Listen(notices.displayFailed, [this](const AdErrorInfo& error) { OnDisplayFailed(error); });
    Listen(notices.displayed, [this](const AdInfo& ad) { _events->OnVideoDisplayed(ad, _context); });
    Listen(notices.clicked, [this](const AdInfo& ad) { _events->OnVideoClicked(ad, _context); });
    Listen(notices.hidden, [this](const AdInfo& ad) { OnHidden(ad); });
    Listen(notices.rewardReceived, [this](const AdInfo& ad) {
        _events->OnVideoRewardReceived(ad, _context);
        // OnHidden reads this flag, so the reward counts for a show when its notice comes before
        // the hidden one.
        _rewarded = true;
    });
    Listen(notices.revenuePaid, [this](const AdInfo& ad) { _events->OnVideoAdRevenuePaid(ad, _context); });
    LoadAd(nullptr);
}

void MediationRewardedAdController::ShowAd(const std::string& context, AdCallback onAdShown) {
    // Clears the result of the show before; without this, a cancelled video after a rewarded one
    // would count as rewarded.
    _rewarded = false;
    FullScreenAdController::ShowAd(context, std::move(onAdShown));
}

void MediationRewardedAdController::Load() {
    Log::Info("#Video# MediaHubPro loading rewarded video");
    FullScreenAdController::Load();
}

// The ad is marked ready before the callback runs, so the callback can show it at once. The
// callback is taken out of its slot first, so later automatic loads do not answer it again.
void MediationRewardedAdController::OnLoaded(const AdInfo& ad) {
    MarkLoaded();
    _isShowingAd = false;
    Log::Info("#Video# MediaHubPro loaded rewarded video");
    Answer(std::exchange(_onAdLoaded, nullptr), true);
    _events->OnVideoLoadSuccess(ad);
}

void MediationRewardedAdController::OnLoadFailed(const AdErrorInfo& error) {
    // Comes before the answers: if a callback asks for a new load, Load then stops this retry
    // instead of running beside it.
    BackOff();
    // Reads and clears the flag in one step. A failure that arrives during a show answers the
    // show's callback and leaves the load callback waiting for the next result.
    if (std::exchange(_isShowingAd, false)) {
        AnswerShow(false);
    } else {
        Answer(std::exchange(_onAdLoaded, nullptr), false);
    }
    _events->OnVideoLoadFailed(error);
}

// Callback and events service both get _rewarded as the outcome, then the next video is requested.
// Restarts are allowed again only after all of that.
void MediationRewardedAdController::OnHidden(const AdInfo& ad) {
    // The callback may ask for another video, which must find this one spent.
    _isShowingAd = _isAdAvailable = false;
    AnswerShow(_rewarded);
    _events->OnVideoHidden(ad, _context, _rewarded);
    Load();
    _restartManager->EnableRestart();
}

// Follows the steps of OnHidden, but the answer is a plain false, whatever _rewarded holds.
void MediationRewardedAdController::OnDisplayFailed(const AdErrorInfo& error) {
    Log::Info("#Video# MediaHubPro Rewarded video play failed with error code {}", error.MediatedNetworkErrorCode);
    _isShowingAd = _isAdAvailable = false;
    AnswerShow(false);
    _events->OnVideoDisplayFailed(error, _context);
    Load();
    _restartManager->EnableRestart();
}

void MediationInterstitialAdController::InjectDependencies(Injector& inject) {
    FullScreenAdController::InjectDependencies(inject);
    inject(_events);
}

void MediationInterstitialAdController::Initialize() {
    AdNotices& notices = GetAdMediation().Notices(AdUnitKind::Interstitial);
    Listen(notices.loaded, [this](const AdInfo& ad) {
        Log::Info("#Video# Interstitial loaded");
        MarkLoaded();
        Answer(_onAdLoaded, true);
        _events->OnInterstitialLoaded(ad);
    });
    Listen(notices.loadFailed, [this](const AdErrorInfo& error) {
        Log::Info("#Video# Failed to load interstitial{}", error.Message);
        BackOff();
        Answer(_onAdLoaded, false);
        _events->OnInterstitialLoadFailed(error);
    });
    Listen(notices.displayed, [this](const AdInfo& ad) {
        Log::Info("#Video# Interstitial displayed");
        // The ad is spent as soon as it is displayed, while a rewarded one is marked so when it
        // closes or fails.
        _isAdAvailable = false;
        _isShowingAd = true;
        _events->OnInterstitialDisplayed(ad);
    });
    Listen(notices.clicked, [this](const AdInfo& ad) {
        Log::Info("#Video# Interstitial clicked");
        _events->OnInterstitialClicked(ad);
    });
    Listen(notices.hidden, [this](const AdInfo& ad) {
        Log::Info("#Video# Interstitial hidden");
        EndShow(true);
        _events->OnInterstitialHidden(ad);
    });
    Listen(notices.displayFailed, [this](const AdErrorInfo& error) {
        Log::Info("#Video# Interstitial failed to display");
        EndShow(false);
        _events->OnInterstitialDisplayFailed(error);
    });
    Listen(notices.revenuePaid, [this](const AdInfo& ad) { _events->OnInterstitialRevenuePaid(ad); });
    LoadAd(nullptr);
}

void MediationInterstitialAdController::Load() {
    // The number is the count of failures since the last success, so a first load logs 0.
    Log::Info("#Video# Loading Interstitial. Attempt: {}", _retryAttempt);
    _isShowingAd = false;
    FullScreenAdController::Load();
}

// Load goes first because it also clears the showing flag, which the callback may look at through
// IsShowingAd.
void MediationInterstitialAdController::EndShow(bool shown) {
    Load();
    _restartManager->EnableRestart();
    AnswerShow(shown);
}

// A failed banner load is marked and reported, and no retry is started from here.
void MediationBannerAdController::Initialize() {
    _isAdAvailable = _isShowingAd = false;
    AdNotices& notices = GetAdMediation().Notices(AdUnitKind::Banner);
    Listen(notices.loaded, [this](const AdInfo& ad) {
        Log::Info("#Video# Banner loaded");
        _isAdAvailable = true;
        Answer(_onAdLoaded, true);
        _events->OnBannerLoaded(ad);
    });
    Listen(notices.loadFailed, [this](const AdErrorInfo& error) {
        Log::Info("#Video# Banner load failed {}", error.Message);
        _isAdAvailable = false;
        Answer(_onAdLoaded, false);
        _events->OnBannerLoadFailed(error);
    });
    Listen(notices.clicked, [this](const AdInfo& ad) {
        Log::Info("#Video# Banner clicked");
        _events->OnBannerClicked(ad);
    });
    Listen(notices.expanded, [this](const AdInfo& ad) {
        Log::Info("#Video# Banner expanded");
        _isShowingAd = true;
        _events->OnBannerExpanded(ad);
    });
    Listen(notices.collapsed, [this](const AdInfo& ad) {
        Log::Info("#Video# Banner collapsed");
        _isShowingAd = false;
        _events->OnBannerCollapsed(ad);
    });
    Listen(notices.revenuePaid, [this](const AdInfo& ad) { _events->OnBannerRevenuePaid(ad); });
    Load();
}

void MediationBannerAdController::Load() {
    // The default position is only the starting one; ShowBanner passes its own each time.
    GetAdMediation().CreateBanner(_adUnitId, PlaceOf(_defaultBannerPosition), {{"adaptive_banner", "true"}});
}

void MediationBannerAdController::ShowAd(const std::string& context, AdCallback onAdShown) {
    ShowBanner(context, _defaultBannerPosition, std::move(onAdShown));
}

// Answers before mediation is asked, so true means that the request was taken, not that the banner
// has appeared. The callback is not kept for a later notice.
void MediationBannerAdController::ShowBanner(const std::string& context, EBannerPosition position,
                                             AdCallback onBannerShown) {
    _isShowingAd = true;
    Answer(onBannerShown, true);
    GetAdMediation().ShowBanner(_adUnitId, PlaceOf(position), Color{0, 0, 0, 1});
}

// Leaves _isAdAvailable alone, so a hidden banner can be shown again without another load.
void MediationBannerAdController::HideBanner() {
    _isShowingAd = false;
    GetAdMediation().HideBanner(_adUnitId);
}

}  // namespace Norvane::Core
