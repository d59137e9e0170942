#pragma once

#include "legacy/seasons/seasons.h"
#include "server_client/entities/rankings.h"

namespace Norvane::Core {

/// Where each season stands in its current period, and what a user has earned in it. The period is that of the
/// device's UTC date, and "now" is the server's. Times are seconds. An unknown season gives false, 0 or null.
class SeasonSystem : public IContainerInitializable, public Injectable {
public:
    using Id = const std::string&;

    /// A user's reward in each named ranking of a season, chosen as it is reached. It can be walked once.
    class RewardSequence {
    public:
        RewardSequence(const SeasonSystem& system, std::string userId, std::string seasonId)
            : _system(system), _userId(std::move(userId)), _seasonId(std::move(seasonId)) {}

        bool MoveNext();
        /// Null for a ranking in which the user has earned nothing.
        const std::shared_ptr<ISeasonReward>& Current() const { return _current; }

    private:
        const SeasonSystem& _system;
        std::string _userId, _seasonId;
        std::optional<std::shared_ptr<ISeason>> _season;
        int _next = 0;
        std::shared_ptr<ISeasonReward> _current;
    };

    void InjectDependencies(Injector& inject) override;
    void Initialize() override {}

    std::shared_ptr<ISeason> GetFirstNotFinishedSeason() const;
    bool HasFinished(Id seasonId) const;
    /// Whether the pre-season is over.
    bool HasStarted(Id seasonId) const;
    bool IsPreSeason(Id seasonId) const;
    int CalculateDuration(Id seasonId, bool includePreSeason) const;
    int CalculatePreSeasonDuration(Id seasonId) const;
    int CalculateSecondsElapsed(Id seasonId, bool includePreSeason) const;
    int CalculateSecondsRemaining(Id seasonId) const;
    int CalculatePreSeasonSecondsRemaining(Id seasonId) const;

    int CalculateStartTimeForDailySeason(int preSeasonDuration) const;
    int CalculateEndTimeForDailySeason() const;
    // A week begins on Monday.
    int CalculateStartTimeForWeeklySeason(int preSeasonDuration) const;
    int CalculateEndTimeForWeeklySeason() const;
    int CalculateStartTimeForMonthlySeason(int preSeasonDuration) const;
    /// The start of the month's last day.
    int CalculateEndTimeForMonthlySeason() const;
    bool HasFinishedDailySeason() const { return Now() >= CalculateEndTimeForDailySeason(); }
    bool HasFinishedWeeklySeason() const { return Now() >= CalculateEndTimeForWeeklySeason(); }
    bool HasFinishedMonthlySeason() const { return Now() >= CalculateEndTimeForMonthlySeason(); }

    RewardSequence SelectRewards(Id userId, Id seasonId) const { return {*this, userId, seasonId}; }
    /// The first of the season's rewards that the user meets.
    std::shared_ptr<ISeasonReward> SelectReward(Id userId, Id rankingId, Id seasonId) const;
    static bool IsValidRewardByElo(Id userId, const IRankingModel& ranking, const ISeasonReward& reward);
    static bool IsValidRewardByPosition(Id userId, const IRankingModel& ranking, const ISeasonReward& reward);
    /// A ranking of one entry has no percentiles.
    static bool IsValidRewardByPercentage(Id userId, const IRankingModel& ranking, const ISeasonReward& reward);

private:
    int Now() const;

    IWarehouse<ISeason>* _seasons{};
    IRankingController* _rankings{};
    ServerTimeController* _serverTime{};
};

class DISeasonsInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
