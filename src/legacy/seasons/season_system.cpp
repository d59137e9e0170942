/*
 * Places seasons in the current UTC day, week or month, and picks the reward that a user's ranking
 * entries earn. No start or end is stored here: `CurrentBounds` derives both from the clock on
 * each request, and durations and elapsed times are differences in seconds between them and the
 * server's timestamp. Rewards take a separate path, in which `RewardSequence` walks the season's
 * ranking names and asks `SelectReward` about each.
 */
#include "legacy/seasons/season_system.h"

#include "server_client/clock/server_time_controller.h"

namespace Norvane::Core {
namespace {

struct Bounds {
    int start, end;
};

// The pre-season shortens the period from the front: a duration of 3600 moves the start one hour
// later and leaves the end alone. A period that is neither weekly nor monthly is treated as a day.
Bounds CurrentBounds(ESeasonPeriod period, int preSeasonDuration = 0) {
    using namespace std::chrono;
    const sys_days today = floor<days>(GetClock().UtcNow());
    sys_days start = today, end = today + days(1);
    if (period == ESeasonPeriod::WEEKLY) {
        // The weekday difference runs from 0 on Monday to 6 on Sunday, so a Wednesday goes back
        // two days and a Sunday six.
        start = today - (weekday(today) - Monday);
        end = start + days(7);
    } else if (period == ESeasonPeriod::MONTHLY) {
        const year_month_day date(today);
        start = date.year() / date.month() / 1;
        end = date.year() / date.month() / last;
    }
    return {static_cast<int>(ToUnixSeconds(start) + preSeasonDuration), static_cast<int>(ToUnixSeconds(end))};
}

Bounds CurrentBounds(const ISeason& season, bool includePreSeason) {
    // Including the pre-season means leaving the start where the period begins, hence the 0.
    return CurrentBounds(season.Period(), includePreSeason ? 0 : season.PreSeasonDuration());
}

/// Whether one of the user's entries, by its index, meets the condition.
bool AnyEntryOf(const std::string& userId, const IRankingModel& ranking, const std::function<bool(int)>& meets) {
    for (int index = 0; index < ranking.GetRankingCount(); ++index) {
        // A user may have several entries, so the search goes on after one that fails the
        // condition.
        if (ranking.GetRankingItem(index).id_user == userId && meets(index)) return true;
    }
    return false;
}

// The first kind of limit that is set decides alone. A reward with both an elo range and a
// position is judged by elo only, and one without any limit is never earned.
bool IsEarned(const std::string& userId, const IRankingModel& ranking, const ISeasonReward& reward) {
    if (reward.MinElo() > 0 || reward.MaxElo() > 0) return SeasonSystem::IsValidRewardByElo(userId, ranking, reward);
    if (reward.Position() > 0) return SeasonSystem::IsValidRewardByPosition(userId, ranking, reward);
    return reward.Percentage() > 0 && SeasonSystem::IsValidRewardByPercentage(userId, ranking, reward);
}

}  // namespace

bool SeasonSystem::RewardSequence::MoveNext() {
    // The outer test asks whether the lookup was made, `*_season` whether it found something, so
    // an unknown season is looked up once and ends the sequence.
    if (!_season) _season = _system._seasons->Find(_seasonId);
    while (*_season && _next < (*_season)->RankingsCount()) {
        const std::string name = (*_season)->GetRankingName(_next++);
        if (name.empty()) continue;
        // May be null: a named ranking in which the user earned nothing still takes up a step.
        _current = _system.SelectReward(_userId, name, _seasonId);
        return true;
    }
    return false;
}

void SeasonSystem::InjectDependencies(Injector& inject) {
    inject(_seasons, _rankings, _serverTime);
}

int SeasonSystem::Now() const {
    return _serverTime->GetServerTimestamp();
}

std::shared_ptr<ISeason> SeasonSystem::GetFirstNotFinishedSeason() const {
    for (const auto& [id, season] : _seasons->Models()) {
        if (!HasFinished(id)) return season;
    }
    return nullptr;
}

bool SeasonSystem::HasFinished(Id seasonId) const {
    const auto season = _seasons->Find(seasonId);
    return season && Now() >= CurrentBounds(season->Period()).end;
}

bool SeasonSystem::HasStarted(Id seasonId) const {
    // The lookup is needed because an unknown season has 0 seconds elapsed and would pass. During
    // the pre-season the elapsed time is negative.
    return _seasons->Find(seasonId) && CalculateSecondsElapsed(seasonId, false) >= 0;
}

bool SeasonSystem::IsPreSeason(Id seasonId) const {
    return CalculateSecondsElapsed(seasonId, true) < CalculatePreSeasonDuration(seasonId);
}

int SeasonSystem::CalculateDuration(Id seasonId, bool includePreSeason) const {
    const auto season = _seasons->Find(seasonId);
    if (!season) return 0;
    const Bounds bounds = CurrentBounds(*season, includePreSeason);
    return WrappingSubtract(bounds.end, bounds.start);
}

int SeasonSystem::CalculatePreSeasonDuration(Id seasonId) const {
    const auto season = _seasons->Find(seasonId);
    return season ? season->PreSeasonDuration() : 0;
}

int SeasonSystem::CalculateSecondsElapsed(Id seasonId, bool includePreSeason) const {
    const auto season = _seasons->Find(seasonId);
    return season ? WrappingSubtract(Now(), CurrentBounds(*season, includePreSeason).start) : 0;
}

int SeasonSystem::CalculateSecondsRemaining(Id seasonId) const {
    // Both terms use the start after the pre-season, so it cancels out. With start 300, end 1000
    // and now 400, 700 minus 100 leaves 600.
    return WrappingSubtract(CalculateDuration(seasonId, false), CalculateSecondsElapsed(seasonId, false));
}

int SeasonSystem::CalculatePreSeasonSecondsRemaining(Id seasonId) const {
    // Counts from the start of the period and stops at 0: a pre-season of 3600 with 1000 elapsed
    // leaves 2600, and with 5000 elapsed leaves 0.
    return std::max(WrappingSubtract(CalculatePreSeasonDuration(seasonId), CalculateSecondsElapsed(seasonId, true)), 0);
}

int SeasonSystem::CalculateStartTimeForDailySeason(int preSeasonDuration) const {
    return CurrentBounds(ESeasonPeriod::DAILY, preSeasonDuration).start;
}

int SeasonSystem::CalculateEndTimeForDailySeason() const {
    return CurrentBounds(ESeasonPeriod::DAILY).end;
}

int SeasonSystem::CalculateStartTimeForWeeklySeason(int preSeasonDuration) const {
    return CurrentBounds(ESeasonPeriod::WEEKLY, preSeasonDuration).start;
}

int SeasonSystem::CalculateEndTimeForWeeklySeason() const {
    return CurrentBounds(ESeasonPeriod::WEEKLY).end;
}

int SeasonSystem::CalculateStartTimeForMonthlySeason(int preSeasonDuration) const {
    return CurrentBounds(ESeasonPeriod::MONTHLY, preSeasonDuration).start;
}

int SeasonSystem::CalculateEndTimeForMonthlySeason() const {
    return CurrentBounds(ESeasonPeriod::MONTHLY).end;
}

std::shared_ptr<ISeasonReward> SeasonSystem::SelectReward(Id userId, Id rankingId, Id seasonId) const {
    const auto season = _seasons->Find(seasonId);
    const auto ranking = _rankings->GetRanking(rankingId);
    if (!season || !ranking) return nullptr;
    // The season's order is the priority. If position 10 came before position 1, the leader would
    // get the reward for the top ten.
    for (const auto& reward : *season) {
        if (IsEarned(userId, *ranking, *reward)) return reward;
    }
    return nullptr;
}

bool SeasonSystem::IsValidRewardByElo(Id userId, const IRankingModel& ranking, const ISeasonReward& reward) {
    return AnyEntryOf(userId, ranking, [&](int index) {
        const double score = ranking.GetRankingItem(index).ranking_score;
        // The upper bound is excluded, so ranges that meet at a score do not both claim it.
        return reward.MinElo() <= score && score < reward.MaxElo();
    });
}

bool SeasonSystem::IsValidRewardByPosition(Id userId, const IRankingModel& ranking, const ISeasonReward& reward) {
    // The index serves as the place, counted from 0: position 3 admits indexes 0, 1 and 2.
    return AnyEntryOf(userId, ranking, [&](int index) { return index < reward.Position(); });
}

bool SeasonSystem::IsValidRewardByPercentage(Id userId, const IRankingModel& ranking, const ISeasonReward& reward) {
    const auto last = static_cast<float>(ranking.GetRankingCount() - 1);
    // A ranking with a single entry would divide by 0, so it gives no percentage reward. With five
    // entries, `last` is 4 and a percentage of 50 admits index 2 at exactly 50 but not index 3 at
    // 75.
    return last > 0 && AnyEntryOf(userId, ranking, [&](int index) {
               return static_cast<float>(index) / last * 100 <= static_cast<float>(reward.Percentage());
           });
}

void DISeasonsInstaller::InstallBindings(Container& container) {
    container.Single<SeasonFactory>();
    container.Single<SeasonRewardFactory>();
    container.Single<SeasonsWarehouse, IWarehouse<ISeason>>();
    container.Single<SeasonRewardsWarehouse, IWarehouse<ISeasonReward>>();
    container.Single<SeasonSystem>();
}

}  // namespace Norvane::Core
