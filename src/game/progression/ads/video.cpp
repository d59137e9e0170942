/*
 * Decides whether an ad may run and puts notices before and after each showing. A request for an
 * interstitial has to pass the no-ads check, the availability check and then the pacing service,
 * which turns today's play time into a tier and compares that tier's gap with the time since the
 * last video. The play time is kept by the system and saved with its day.
 */
#include "game/progression/ads/video.h"

#include "app/ads/video_ads.h"
#include "game/contracts/ui_system.h"
#include "game/progression/economy/managers.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Kestro {

namespace {

// Passed as fallbacks beside the server's variables. The T1 values are compared with seconds
// played, the frequency with seconds since the last video.
constexpr int kDefaultFirstSessionT1 = 300, kDefaultT1 = 120, kDefaultFrequency = 60;

/// From 1.
int DayOfYear(DateTime time) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    // 1 February lies 31 days after 1 January, so it gives 32.
    return static_cast<int>((day - sys_days(year_month_day(day).year() / January / 1)).count()) + 1;
}

}  // namespace

void VideoSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("time", time);
    field("day", day);
}

void VideoSystem::InjectDependencies(Injector& inject) {
    inject(_videoAdSystem, _interstitialsService, _noAdsService, _emitter);
}

// Starts the count afresh for the current local day. Nothing else sets the day, so this has to run
// before a record is loaded, which is compared with it.
void VideoSystem::Initialize() {
    _timePlayingToday = 0;
    _lastDayPlaying = DayOfYear(GetClock().LocalNow());
}

void VideoSystem::ShowVideo(std::string_view context, Action onVideoWatched, Action onVideoCanceled) {
    _emitter->BeforeVideoStarted();
    const auto onClosed = [=, this](bool watched) {
        // Binds to one of the two captured callbacks without copying it, and skips it when it is
        // empty. The notice to the emitter follows either way.
        if (const Action& outcome = watched ? onVideoWatched : onVideoCanceled) outcome();
        _emitter->AfterVideoWatched(watched);
    };
    _videoAdSystem->ShowVideo(std::string(context), Guarded(this, onClosed));
}

bool VideoSystem::IsVideoAvailable() {
    return _videoAdSystem->IsVideoAvailable();
}

bool VideoSystem::IsInterstitialAvailable() {
    return _videoAdSystem->IsInterstitialAvailable();
}

bool VideoSystem::TryShowInterstitial(std::string_view context, Action onInterstitialFinished) {
    const bool hasNoAds = HasInterstitialNoAds();
    const int lastWatched = _videoAdSystem->LastVideoWatchedTimestamp();
    // The pacing service is asked last, so its variables are read only for a player who can be
    // shown an ad that is ready.
    if (hasNoAds || !IsInterstitialAvailable() ||
        !_interstitialsService->ShouldInterstitialBeShown(_timePlayingToday, lastWatched)) {
        // Here the callback runs before this method returns; when an ad is shown it waits until
        // the ad has closed.
        if (onInterstitialFinished) onInterstitialFinished();
        return hasNoAds;
    }
    _emitter->BeforeIterstitialWatched();
    const auto onClosed = [=, this](bool finished) {
        // Runs whether or not the ad was watched to its end; only the emitter is told which.
        if (onInterstitialFinished) onInterstitialFinished();
        _emitter->AfterIterstitialWatched(finished);
    };
    _videoAdSystem->ShowInterstitial(std::string(context), Guarded(this, onClosed));
    return true;
}

std::shared_ptr<VideoSystemPersistentData> VideoSystem::GeneratePersistentData() const {
    auto data = std::make_shared<VideoSystemPersistentData>();
    data->time = _timePlayingToday;
    data->day = _lastDayPlaying;
    return data;
}

void VideoSystem::LoadPersistentData(const VideoSystemPersistentData* data,
                                     Zandor::PersistenceCallback onLoadFinished) {
    // A record of 200 seconds from day 45 resumes at 200 when loaded on day 45, replacing what was
    // counted since the start; loaded on day 46, it leaves the count at zero.
    if (data && data->day == _lastDayPlaying) {
        _timePlayingToday = data->time;
    } else if (data) {
        Initialize();
    }
    // A record of another day still reports true, as it was read; only a null record reports
    // false, and it leaves the count untouched.
    if (onLoadFinished) onLoadFinished(data != nullptr);
}

void VideoInterstitialsService::InjectDependencies(Injector& inject) {
    inject(_dynamicModel, _userModel, _serverTime);
}

bool VideoInterstitialsService::ShouldInterstitialBeShown(float timePlayingToday, int lastVideoWatchedTimestamp) const {
    return HasPassedEnoughTimeForSplit(SplitFor(timePlayingToday), lastVideoWatchedTimestamp);
}

bool VideoInterstitialsService::HasPassedEnoughTimeForSplit(int splitId, int lastVideoWatchedTimestamp) const {
    const std::int64_t gap =
        _dynamicModel->GetVariableLong(fmt::format(VideoConstants::kTFrequencyFormat, splitId), kDefaultFrequency);
    // With a gap of 60 and the last video at 1000, 1059 is too early and 1060 is enough.
    return gap >= 0 && _serverTime->GetServerTimestamp() - lastVideoWatchedTimestamp >= gap;
}

int VideoInterstitialsService::SplitFor(float timePlayingToday) const {
    const auto isBelow = [&](std::string_view variable, int fallback) {
        return timePlayingToday < static_cast<float>(_dynamicModel->GetVariableLong(variable, fallback));
    };
    const bool isFirstDay =
        DayOfYear(_serverTime->GetServerTime()) == DayOfYear(FromUnixSeconds(_userModel->first_session));
    // A first-day player who has reached this limit goes on to the ordinary limits below.
    if (isFirstDay && isBelow(VideoConstants::kFirstSessionT1, kDefaultFirstSessionT1)) return 1;
    // The first limit above the play time wins. With T1 at 100 and T2 at 200, 50 seconds gives
    // tier 1, 150 gives tier 2 and 200 gives tier 3. The last tier has no limit, so the loop stops
    // short of it.
    for (int split = 1; split < VideoConstants::kMaxSplits; ++split) {
        if (isBelow(fmt::format(VideoConstants::kTFormat, split), kDefaultT1 / split)) return split;
    }
    return VideoConstants::kMaxSplits;
}

void VideoNoAdsService::InjectDependencies(Injector& inject) {
    inject(_managersSystem);
}

bool VideoNoAdsService::HasInterstitialsNoAds() const {
    const auto manager = _managersSystem->FindManager(ManagersConstants::kInterstitialsNoAds);
    // A player for whom no such manager is found counts as not exempt.
    return manager && manager->IsHired();
}

void VideoEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_uiSystem);
}

// Ignores how the ad ended, so that the stick comes back even after one that was not finished.
void VideoEventsEmitter::AfterIterstitialWatched(bool) {
    _uiSystem->SetJoystickInputEnabled(true);
}

void VideoEventsEmitter::BeforeIterstitialWatched() {
    _uiSystem->SetJoystickInputEnabled(false);
}

bool VideoSystemPersistenceService::IsLoadable(const Zandor::SystemPersistentData& data) const {
    // Zero passes, as for a player who has only just started; a time that is not a number fails
    // the comparison too.
    return Zandor::IsLoadableAs<VideoSystemPersistentData>(
        data, [](const VideoSystemPersistentData& record) { return record.time >= 0; });
}

void VideoDomainInstaller::Install(Container& container) {
    container.Single<VideoSystem, IVideoSystem>();
}

void VideoServicesInstaller::Install(Container& container) {
    container.Single<VideoInterstitialsService, IVideoInterstitialsService>();
    container.Single<VideoSystemPersistenceService, IVideoSystemPersistenceService>();
    container.Single<VideoNoAdsService, IVideoNoAdsService>();
    container.Single<VideoEventsEmitter, IVideoEventsEmitter>();
}

void VideoModuleInstaller::Install(Container& container) {
    InstallLayers<VideoDomainInstaller, VideoServicesInstaller, VideoUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
