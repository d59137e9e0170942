/*
 * Ties seasons and rewards to their static definitions. Each model names its fields for reading, a
 * season then takes its definition and parses the mode and period from it, and the warehouse
 * finally hands the season its matching rewards.
 */
#include "legacy/seasons/seasons.h"

#include "kernel/lang/extensions.h"

namespace Norvane::Core {

void SeasonStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("mode", mode);
    field("elo_reduction", elo_reduction);
    field("prizes_prefix", prizes_prefix);
    field("ranking_names", ranking_names);
    field("start", start);
    field("ignore_week_days", ignore_week_days);
    field("language_key", language_key);
    field("delete_ranking", delete_ranking);
    field("elo_base", elo_base);
    field("elo_reduce", elo_reduce);
    field("pre_season_duration", pre_season_duration);
}

void SeasonRewardStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("percent", percent);
    field("position", position);
    field("min_elo", min_elo);
    field("max_elo", max_elo);
    field("resources", resources);
    field("amounts", amounts);
    field("items", items);
    field("item_amounts", item_amounts);
    field("gacha", gacha);
    field("rank", rank);
}

// The definition is moved last because both conversions read it. They run only here, so a later
// change to the definition's text does not reach Mode() or Period().
void Season::AssociateWith(std::shared_ptr<SeasonStaticModel> definition) {
    _mode = StringExtensions::ToEnum<ESeasonMode>(Require(definition).mode);
    _period = StringExtensions::ToEnum<ESeasonPeriod>(definition->start);
    _template = std::move(definition);
}

bool Season::IsWeekDayIgnored(int day) const {
    return std::ranges::count(Require(_template).ignore_week_days, day) > 0;
}

void Season::AddReward(std::shared_ptr<ISeasonReward> reward) {
    if (reward) _rewards.push_back(std::move(reward));
}

// Compares pointers, so two reward objects with equal ids count as different.
bool Season::HasReward(const std::shared_ptr<ISeasonReward>& reward) const {
    return std::ranges::count(_rewards, reward) > 0;
}

bool SeasonsWarehouse::ResolveReferences(const std::shared_ptr<ISeason>& model) {
    const std::string prefix = Require(model).PrizesPrefix();
    for (const auto& reward : *_rewardsWarehouse) {
        // The prefix may stand anywhere in the id: "gold" takes both "gold_1" and "week_gold_1".
        // The HasReward test keeps a second resolve from adding a reward twice.
        if (Contains(reward->Id(), prefix) && !model->HasReward(reward)) model->AddReward(reward);
    }
    return true;
}

}  // namespace Norvane::Core
