#pragma once

#include "kernel/mvc/model.h"
#include "server_client/calls/call_base.h"
#include "server_client/model/record_table.h"

namespace Norvane::Core {

struct RankingItemModel : IModel {
    void Fields(FieldList& field);

    std::string Id() const override { return id_user; }
    void SetId(std::string id) override { id_user = std::move(id); }
    /// A text that is no number gives 0.
    void SetRankingScore(std::string_view score);

    std::string id_user;
    std::string nick;
    double ranking_score = 0;
};

/// Walking it gives the entries in the server's order.
class IRankingModel {
public:
    virtual ~IRankingModel() = default;
    virtual const std::vector<RankingItemModel>& Entries() const = 0;
    /// The player's own.
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;

    int GetRankingCount() const { return static_cast<int>(Entries().size()); }
    /// Throws `std::out_of_range`.
    const RankingItemModel& GetRankingItem(int index) const { return Entries().at(index); }
    auto begin() const { return Entries().begin(); }
    auto end() const { return Entries().end(); }
};

struct RankingModel : IRankingModel {
    void Fields(FieldList& field);

    const std::vector<RankingItemModel>& Entries() const override { return ranking; }
    int Position() const override { return position; }
    void SetPosition(int newPosition) override { position = newPosition; }

    std::vector<RankingItemModel> ranking;
    int position = 0;
    int score = 0;
};

struct RankingSettings : Asset {
    void Fields(FieldList& field) override;

    /// In real seconds.
    float expirationDuration = 1800;
};

using OnRefreshRanking = Action;

class IRankingController {
public:
    virtual ~IRankingController() = default;
    /// Null until one has been received.
    virtual std::shared_ptr<RankingModel> GetRanking(std::string_view rankingId) const = 0;
    virtual bool IsRankingExpired(std::string_view rankingId) const = 0;
    /// The server sends whichever rankings it likes, whatever the id. Either callback may be empty.
    virtual void RefreshRanking(std::string_view rankingId, OnRefreshRanking successCallback,
                                OnRefreshRanking errorCallback) = 0;
};

/// Keeps the rankings of every reply that carries "rankingData"; each replaces the earlier one of its id.
class RankingController : public IRankingController, public Record, public Injectable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    std::shared_ptr<RankingModel> GetRanking(std::string_view rankingId) const override;
    bool IsRankingExpired(std::string_view rankingId) const override;
    void RefreshRanking(std::string_view rankingId, OnRefreshRanking successCallback,
                        OnRefreshRanking errorCallback) override;

private:
    void Receive(const RecordTable<RankingModel>& rankings);

    RecordTable<RankingModel> _ranking;
    OrderedMap<std::string, double> _lastRankingRefresh;
    RankingSettings* _rankingSettings{};
    CallFactory* _callFactory{};
};

class CallRefreshRanking : public SessionCall {
public:
    using Factory = CallCreator<CallRefreshRanking>;
    CallRefreshRanking() : SessionCall("/User/RefreshRanking") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    IRankingController* rankingData{};
};

/// Binds the controller and its settings.
class DIRankingInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    std::shared_ptr<RankingSettings> _settings = std::make_shared<RankingSettings>();
};

}  // namespace Norvane::Core
