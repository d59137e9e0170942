/*
 * Turns the rankings in a server reply into a local cache that can tell how old its entries are. A
 * refresh call names the injected controller as its "rankingData" field, so reading the reply runs
 * the controller's "rankings" setter, which stores every ranking with its arrival time. Screens
 * then ask for a ranking by id and use the expiry test to decide whether to refresh.
 */
#include "server_client/entities/rankings.h"

#include "platform/text/format.h"

namespace Norvane::Core {
namespace {

// An empty action becomes an empty callback, not a lambda that would invoke an empty function.
CallCallback IgnoringCall(Action action) {
    if (!action) return nullptr;
    return [action](CallBase&) { action(); };
}

}  // namespace

void RankingItemModel::Fields(FieldList& field) {
    field("id_user", id_user);
    field("nick", nick);
    // The score arrives as text and has no getter here, so it is parsed on reading, in the
    // invariant culture: "12.5" gives 12.5 whatever the device's language.
    field.Property<std::string>("ranking_score", nullptr, [this](std::string score) { SetRankingScore(score); });
}

void RankingItemModel::SetRankingScore(std::string_view score) {
    ranking_score = TryParseDouble(score, InvariantCulture()).value_or(0);
}

void RankingModel::Fields(FieldList& field) {
    field("ranking", ranking);
    field("position", position);
    field("score", score);
}

void RankingSettings::Fields(FieldList& field) {
    field("expirationDuration", expirationDuration);
}

void RankingController::Fields(FieldList& field) {
    // The setter merges into the table, so a ranking that the reply leaves out stays, with its
    // older arrival time.
    field.Property<RecordTable<RankingModel>>(
        "rankings", [this] { return _ranking; }, [this](RecordTable<RankingModel> rankings) { Receive(rankings); });
}

void RankingController::InjectDependencies(Injector& inject) {
    inject(_rankingSettings, _callFactory);
}

void RankingController::Receive(const RecordTable<RankingModel>& rankings) {
    for (const auto& [id, ranking] : rankings) {
        _ranking.Set(id, ranking);
        _lastRankingRefresh.Set(id, GetClock().RealTime());
    }
}

std::shared_ptr<RankingModel> RankingController::GetRanking(std::string_view rankingId) const {
    return _ranking.Get(rankingId);
}

bool RankingController::IsRankingExpired(std::string_view rankingId) const {
    const double* received = _lastRankingRefresh.Find(rankingId);
    // A ranking never received counts as expired. With a duration of 1800, one received at 100 is
    // fresh at 1899 and expired at 1900.
    return !received || GetClock().RealTime() - *received >= _rankingSettings->expirationDuration;
}

void RankingController::RefreshRanking(std::string_view rankingId, OnRefreshRanking successCallback,
                                       OnRefreshRanking errorCallback) {
    Require(_callFactory->Create<CallRefreshRanking>())
        .Call(IgnoringCall(std::move(successCallback)), IgnoringCall(std::move(errorCallback)));
}

void CallRefreshRanking::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("rankingData", rankingData);
}

void CallRefreshRanking::InjectDependencies(Injector& inject) {
    SessionCall::InjectDependencies(inject);
    inject(rankingData);
}

void DIRankingInstaller::Fields(FieldList& field) {
    field("settings", _settings);
}

void DIRankingInstaller::InstallBindings(Container& container) {
    container.Instance<RankingSettings>(_settings);
    container.Single<RankingController, IRankingController>().Eager();
}

}  // namespace Norvane::Core
