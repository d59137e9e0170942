// Ranking seasons, which repeat every day, week or month, and their rewards.
#pragma once

#include "kernel/mvc/model.h"
#include "legacy/entry_or.h"
#include "server_client/entities/data_warehouse.h"

namespace Norvane::Core {

// Season::AssociateWith converts the text of "mode" to this, so the enumerators' names are part of
// the content format.
NAMED_ENUM(ESeasonMode, Synchronous = 0, Asynchronous = 1);
// Converted from the definition's "start" text, so renaming an enumerator breaks the content that
// uses it.
NAMED_ENUM(ESeasonPeriod, DAILY = 0, WEEKLY = 1, MONTHLY = 2);

// The authored data of one season. Season reads most of it on demand, but keeps its own parsed
// copies of "mode" and "start".
struct SeasonStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string mode;
    // The switch, handed out as ReduceEloOnRestart(). The similarly named elo_reduce below is the
    // factor.
    bool elo_reduction = false;
    /// The rewards whose id contains it belong to the season.
    std::string prizes_prefix;
    // Read by index, from 0 to RankingsCount() - 1.
    std::vector<std::string> ranking_names;
    /// The period.
    std::string start;
    // Compared as they stand with the day given to IsWeekDayIgnored, so the caller must number the
    // days as the content does.
    std::vector<int> ignore_week_days;
    std::string language_key;
    bool delete_ranking = false;
    int elo_base = 0;
    // Handed out unchanged as RestartEloFactor(). Nothing here limits its range.
    float elo_reduce = 0;
    /// Seconds at the start of each period.
    int pre_season_duration = 0;
};

/// Earned by elo if it has a range, else by position if it has one, else by percentile.
struct SeasonRewardStaticModel {
    void Fields(FieldList& field);

    std::string id;
    int percent = 0;
    int position = 0;
    int min_elo = 0;
    int max_elo = 0;
    // Pairs with "amounts" by index: resources {"coins", "gems"} with amounts {50, 3} give 3 gems
    // at index 1. The lists are separate, so inserting into one means inserting into the other at
    // the same place.
    std::vector<std::string> resources;
    std::vector<int> amounts;
    // Pairs with "item_amounts" in the same way, independently of the resources.
    std::vector<std::string> items;
    std::vector<int> item_amounts;
    std::string gacha;
    std::string rank;
};

// What the season code sees of a reward. Resources and items are read one index at a time, and the
// interface offers no count of them.
class ISeasonReward : public IModel {
public:
    virtual std::shared_ptr<SeasonRewardStaticModel> Template() const = 0;
    // Must come before the other getters and SetId: in SeasonReward they go through Require, which
    // throws while there is no definition.
    virtual void AssociateWith(std::shared_ptr<SeasonRewardStaticModel> definition) = 0;
    virtual int Percentage() const = 0;
    virtual int Position() const = 0;
    virtual int MinElo() const = 0;
    virtual int MaxElo() const = 0;
    virtual std::string Rank() const = 0;
    virtual std::string GetResourceName(int index) const = 0;
    virtual int GetResourceAmount(int index) const = 0;
    virtual std::string GetItemName(int index) const = 0;
    virtual int GetItemAmount(int index) const = 0;
    virtual std::string GachaId() const = 0;
};

// Holds no values of its own. Each getter reads the shared definition, so a change to that shows
// at once in every reward that uses it.
class SeasonReward : public ISeasonReward {
public:
    std::string Id() const override { return Require(_template).id; }
    // Writes into the shared definition, so its other holders see the new id too.
    void SetId(std::string id) override { Require(_template).id = std::move(id); }
    std::shared_ptr<SeasonRewardStaticModel> Template() const override { return _template; }
    void AssociateWith(std::shared_ptr<SeasonRewardStaticModel> definition) override { _template = definition; }
    int Percentage() const override { return Require(_template).percent; }
    int Position() const override { return Require(_template).position; }
    int MinElo() const override { return Require(_template).min_elo; }
    int MaxElo() const override { return Require(_template).max_elo; }
    std::string Rank() const override { return Require(_template).rank; }
    // The fallback is "none" here, while GetItemName names no fallback of its own. Callers that
    // test for a missing entry must treat the two differently.
    std::string GetResourceName(int i) const override { return EntryOr(Require(_template).resources, i, "none"); }
    int GetResourceAmount(int i) const override { return EntryOr(Require(_template).amounts, i); }
    std::string GetItemName(int i) const override { return EntryOr(Require(_template).items, i); }
    int GetItemAmount(int i) const override { return EntryOr(Require(_template).item_amounts, i); }
    std::string GachaId() const override { return Require(_template).gacha; }

private:
    std::shared_ptr<SeasonRewardStaticModel> _template;
};

/// Walking it gives its rewards in the order in which they were added.
class ISeason : public IModel {
public:
    using RewardList = std::vector<std::shared_ptr<ISeasonReward>>;

    virtual std::shared_ptr<SeasonStaticModel> Template() const = 0;
    virtual void AssociateWith(std::shared_ptr<SeasonStaticModel> definition) = 0;
    virtual ESeasonMode Mode() const = 0;
    virtual bool ReduceEloOnRestart() const = 0;
    virtual std::string PrizesPrefix() const = 0;
    virtual ESeasonPeriod Period() const = 0;
    virtual std::string MessagesLanguageKey() const = 0;
    virtual bool DeleteRankingOnRestart() const = 0;
    virtual int RestartBaseElo() const = 0;
    virtual float RestartEloFactor() const = 0;
    // The bound for GetRankingName: with 3 rankings the indexes are 0, 1 and 2.
    virtual int RankingsCount() const = 0;
    virtual std::string GetRankingName(int index) const = 0;
    virtual bool IsWeekDayIgnored(int day) const = 0;
    /// Ignores null.
    virtual void AddReward(std::shared_ptr<ISeasonReward> reward) = 0;
    // Tests for the same object, not for an equal id.
    virtual bool HasReward(const std::shared_ptr<ISeasonReward>& reward) const = 0;
    virtual int RewardCount() const = 0;
    virtual int PreSeasonDuration() const = 0;

    // In Season these are iterators of the reward vector, so an AddReward during a walk can
    // invalidate them.
    virtual RewardList::const_iterator begin() const = 0;
    virtual RewardList::const_iterator end() const = 0;
};

// Joins a shared definition with the list of rewards that the warehouse fills in. The definition
// must be set first, since resolving the rewards asks for PrizesPrefix(), which throws without
// one.
class Season : public ISeason {
public:
    std::string Id() const override { return Require(_template).id; }
    // Changes the shared definition, not just this season.
    void SetId(std::string id) override { Require(_template).id = std::move(id); }
    std::shared_ptr<SeasonStaticModel> Template() const override { return _template; }
    void AssociateWith(std::shared_ptr<SeasonStaticModel> definition) override;
    // Unlike the getters that go through Require, this and Period() do not throw before
    // AssociateWith. They then answer with the zero values, Synchronous and DAILY.
    ESeasonMode Mode() const override { return _mode; }
    bool ReduceEloOnRestart() const override { return Require(_template).elo_reduction; }
    std::string PrizesPrefix() const override { return Require(_template).prizes_prefix; }
    ESeasonPeriod Period() const override { return _period; }
    std::string MessagesLanguageKey() const override { return Require(_template).language_key; }
    bool DeleteRankingOnRestart() const override { return Require(_template).delete_ranking; }
    int RestartBaseElo() const override { return Require(_template).elo_base; }
    float RestartEloFactor() const override { return Require(_template).elo_reduce; }
    int RankingsCount() const override { return static_cast<int>(Require(_template).ranking_names.size()); }
    std::string GetRankingName(int i) const override { return EntryOr(Require(_template).ranking_names, i); }
    bool IsWeekDayIgnored(int day) const override;
    void AddReward(std::shared_ptr<ISeasonReward> reward) override;
    bool HasReward(const std::shared_ptr<ISeasonReward>& reward) const override;
    int RewardCount() const override { return static_cast<int>(_rewards.size()); }
    int PreSeasonDuration() const override { return Require(_template).pre_season_duration; }

    RewardList::const_iterator begin() const override { return _rewards.begin(); }
    RewardList::const_iterator end() const override { return _rewards.end(); }

private:
    // Shared with whoever else holds the definition. Null until AssociateWith.
    std::shared_ptr<SeasonStaticModel> _template;
    ESeasonMode _mode{};
    ESeasonPeriod _period{};
    // The order matters, because reward selection takes the first one that the user meets. It
    // follows the order in which the rewards warehouse is walked.
    RewardList _rewards;
};

using SeasonFactory = EntityFactory<Season>;
using SeasonRewardFactory = EntityFactory<SeasonReward>;

// Adds nothing to its base, but gives the store of rewards a type of its own.
class SeasonRewardsWarehouse : public DataWarehouse<ISeasonReward> {};

/// Resolving a season gives it its rewards, so register those first.
class SeasonsWarehouse : public DataWarehouse<ISeason> {
public:
    // Asks for the interface, so this class does not depend on SeasonRewardsWarehouse itself.
    void InjectDependencies(Injector& inject) override { inject(_rewardsWarehouse); }
    using DataWarehouse::ResolveReferences;
    // Adds the matching rewards to the season, and answers true even when none match.
    bool ResolveReferences(const std::shared_ptr<ISeason>& model) override;

private:
    // Not owned. It is null until injection, and ResolveReferences uses it without a test, so
    // inject before resolving.
    IWarehouse<ISeasonReward>* _rewardsWarehouse{};
};

}  // namespace Norvane::Core
