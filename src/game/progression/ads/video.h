/*
 * Splits the work between a system that holds today's play time and services that answer its
 * questions: whether enough time has passed, whether the player is exempt, and what to do around a
 * showing. The system has to be injected before it is asked about ads, initialised before a record
 * is loaded, and ticked for the play time to grow. That play time and its day travel in the record
 * that it generates and loads. The installers at the end bind each class to its interface.
 */
#pragma once

// Rewarded videos on request, and interstitials paced by how long the player has played today.

#include "framework/core/save/system_record_adapter.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Core {
// Declared without their headers because only pointers to them are held here; the source file
// includes the full types where it calls them.
class IGameDynamicModel;
class ServerTimeController;
class UserModel;
class VideoAdSystem;
}  // namespace Norvane::Core

namespace Norvane::Kestro {

class IKestroUISystem;
class IManagersSystem;

struct VideoConstants {
    static constexpr std::string_view kFirstSessionT1 = "first_session_T1";
    // The tier number fills the braces, so tier 2 reads its limit from "T2" and its gap from
    // "T2_interstitials_frequency".
    static constexpr std::string_view kTFormat = "T{0}";
    static constexpr std::string_view kTFrequencyFormat = "T{0}_interstitials_frequency";
    // Both the number of tiers and the number of the last one, which takes all play time that no
    // limit catches. Raising it adds a limit and a gap to read from the server.
    static constexpr int kMaxSplits = 3;
    static constexpr std::string_view kMenuClosedContext = "OnMenuClosed";
    static constexpr std::string_view kPriceAreaCompletedContext = "OnPriceAreaCompleted";
};

struct VideoSystemPersistentData : Zandor::SystemPersistentData {
    // Used by the record's constructor and by the persistence service's id, so that the two cannot
    // drift apart.
    static constexpr const char* kId = "video";

    VideoSystemPersistentData() { id = kId; }
    void Fields(FieldList& field) override;

    /// Seconds played on that local day of the year.
    float time = 0;
    // Counted from 1, so the default 0 matches no day that the system's initialisation sets, and a
    // record without a day is not resumed.
    int day = 0;
};

/// Any callback may be empty.
class IVideoSystem {
public:
    virtual ~IVideoSystem() = default;
    virtual bool HasNoAds() const = 0;
    virtual bool HasInterstitialNoAds() const = 0;
    virtual void Initialize() = 0;
    // Takes seconds, since the sum is compared with limits in seconds.
    virtual void Tick(float deltaTime) = 0;
    virtual void ShowVideo(std::string_view context, Action onVideoWatched, Action onVideoCanceled) = 0;
    virtual bool IsVideoAvailable() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    /// True when one is shown, and for a player who has bought them off. The callback runs either way.
    virtual bool TryShowInterstitial(std::string_view context, Action onInterstitialFinished) = 0;
    virtual void Dispose() = 0;
    virtual std::shared_ptr<VideoSystemPersistentData> GeneratePersistentData() const = 0;
    virtual void LoadPersistentData(const VideoSystemPersistentData* data,
                                    Zandor::PersistenceCallback onLoadFinished) = 0;
};

class IVideoInterstitialsService {
public:
    virtual ~IVideoInterstitialsService() = default;
    // The timestamp has to be in seconds on the server's clock, because it is subtracted from the
    // server's current timestamp.
    virtual bool ShouldInterstitialBeShown(float timePlayingToday, int lastVideoWatchedTimestamp) const = 0;
};

class IVideoNoAdsService {
public:
    virtual ~IVideoNoAdsService() = default;
    virtual bool HasInterstitialsNoAds() const = 0;
    // Showing a rewarded video asks neither of these two, and an interstitial asks only the one
    // above.
    virtual bool HasNoAds() const = 0;
};

class IVideoEventsEmitter {
public:
    virtual ~IVideoEventsEmitter() = default;
    virtual void AfterIterstitialWatched(bool finished) = 0;
    virtual void AfterVideoWatched(bool watched) = 0;
    // Sent only once every check has passed, so a refused request brings neither this notice nor
    // the one after the ad.
    virtual void BeforeIterstitialWatched() = 0;
    virtual void BeforeVideoStarted() = 0;
};

class IVideoSystemPersistenceService : public Zandor::ISystemPersistenceService {};

class VideoSystem : public IVideoSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    bool HasNoAds() const override { return _noAdsService->HasNoAds(); }
    bool HasInterstitialNoAds() const override { return _noAdsService->HasInterstitialsNoAds(); }
    void Initialize() override;
    void Tick(float deltaTime) override { _timePlayingToday += deltaTime; }
    void ShowVideo(std::string_view context, Action onVideoWatched, Action onVideoCanceled) override;
    bool IsVideoAvailable() override;
    bool IsInterstitialAvailable() override;
    bool TryShowInterstitial(std::string_view context, Action onInterstitialFinished) override;
    // Clears the play time but keeps the day, so a record generated after this holds zero seconds
    // for the same day. Generate the record first if the count is to be kept.
    void Dispose() override { _timePlayingToday = 0; }
    std::shared_ptr<VideoSystemPersistentData> GeneratePersistentData() const override;
    void LoadPersistentData(const VideoSystemPersistentData* data, Zandor::PersistenceCallback onLoadFinished) override;

private:
    // These four are filled by injection and used without a null check. The system does not own
    // them and never deletes them.
    Core::VideoAdSystem* _videoAdSystem{};
    IVideoInterstitialsService* _interstitialsService{};
    IVideoNoAdsService* _noAdsService{};
    IVideoEventsEmitter* _emitter{};
    // Grows with each tick, and is both what picks the tier and what is saved.
    float _timePlayingToday = 0;
    int _lastDayPlaying = 0;
};

/// Today's play time picks one of three tiers, and the server's variables give each its gap between ads.
class VideoInterstitialsService : public IVideoInterstitialsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    bool ShouldInterstitialBeShown(float timePlayingToday, int lastVideoWatchedTimestamp) const override;
    /// Never in a tier whose gap is negative.
    bool HasPassedEnoughTimeForSplit(int splitId, int lastVideoWatchedTimestamp) const;

private:
    // Gives a number from 1 to `kMaxSplits`, never 0, as it goes straight into the name of the gap
    // variable.
    int SplitFor(float timePlayingToday) const;

    Core::IGameDynamicModel* _dynamicModel{};
    Core::UserModel* _userModel{};
    Core::ServerTimeController* _serverTime{};
};

class VideoNoAdsService : public IVideoNoAdsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    bool HasInterstitialsNoAds() const override;
    // Fixed, so hiring the manager changes only the answer about interstitials.
    bool HasNoAds() const override { return false; }

private:
    IManagersSystem* _managersSystem{};
};

/// Keeps the stick off during an interstitial.
class VideoEventsEmitter : public IVideoEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void AfterIterstitialWatched(bool finished) override;
    void AfterVideoWatched(bool) override {}
    void BeforeIterstitialWatched() override;
    void BeforeVideoStarted() override {}

private:
    IKestroUISystem* _uiSystem{};
};

class VideoSystemPersistenceService
    : public Zandor::SystemRecordAdapter<IVideoSystemPersistenceService, IVideoSystem, VideoSystemPersistentData> {
public:
    std::string PersistenceID() const override { return VideoSystemPersistentData::kId; }
    /// No time played below zero.
    bool IsLoadable(const Zandor::SystemPersistentData& data) const override;
};

struct VideoDomainInstaller {
    static void Install(Container& container);
};
struct VideoServicesInstaller {
    static void Install(Container& container);
};
using VideoUseCasesInstaller = BindsNothing;
// Runs the domain, services and use-case installers together, so that a caller needs only this
// one.
struct VideoModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
