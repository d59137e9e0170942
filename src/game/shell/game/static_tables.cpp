/*
 * Names the keys under which each row type of the game's static data passes through a field list,
 * and binds the game's models into the container. The root model hands over the core's fields
 * first and then its own tables, each through a helper that swaps the table whole; each row type
 * then lists its own columns. The key strings belong to the data format: a C++ member can be
 * renamed freely, but a key that no longer matches the data loses its column.
 */
#include "game/shell/game/static_tables.h"

namespace Norvane::Kestro {
namespace {

/// Each login's bundle brings its tables whole. Merged into the last login's, a row that the new bundle renamed would
/// stay beside its successor: two cities of one level, for one.
template <class Row>
void WholeTable(FieldList& field, std::string_view name, Core::RecordTable<Row>& table) {
    // The getter gives a copy, because a lambda's deduced return type drops the reference, and the
    // setter moves a finished table in. If the member holds rows a and b and the new bundle brings
    // a and c, it ends with a and c. Both lambdas refer to the member itself, so the model has to
    // outlive any use of the property.
    field.Property<Core::RecordTable<Row>>(
        name, [&table] { return table; }, [&table](Core::RecordTable<Row> read) { table = std::move(read); });
}

}  // namespace

// The lengths of paired arrays are not compared here. A missing amount shows only when the pair is
// used, as in PairUp, which throws.
void PriceAreaGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("products_price", products_price);
    field("amount_price", amount_price);
    field("area_icon", area_icon);
    field("reward_types", reward_types);
    field("reward_amounts", reward_amounts);
}

void ProductGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("price", price);
    field("experience", experience);
    field("currency_associated", currency_associated);
}

void ZoneGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("max_level", max_level);
    field("progress_speed_bonus", progress_speed_bonus);
    field("exit_capacity_bonus", exit_capacity_bonus);
    field("entry_capacity_bonus", entry_capacity_bonus);
}

void FarmingSpotGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("product_id", product_id);
    field("breaking_points", breaking_points);
    field("health_points", health_points);
    field("activation_cooldown", activation_cooldown);
    field("tool_type", tool_type);
    field("cannot_regenerate", cannot_regenerate);
    field("final_product_id", final_product_id);
    field("final_product_min_amount", final_product_min_amount);
    field("final_product_max_amount", final_product_max_amount);
    field("initial_state", initial_state);
}

void FormulaGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("entry_products", entry_products);
    field("entry_amounts", entry_amounts);
    field("exit_products", exit_products);
    field("exit_amounts", exit_amounts);
    field("process_time", process_time);
}

// The keys of this row are in camel case, while the other rows put underscores between words. Both
// spellings are part of the data format, so making them uniform here alone would part the members
// from their columns.
void FarmingToolGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("initialLevel", initialLevel);
    field("toolType", toolType);
    field("costByLevel", costByLevel);
    field("currencyCostByLevel", currencyCostByLevel);
    field("maxLevel", maxLevel);
    field("speedByLevel", speedByLevel);
    field("powerByLevel", powerByLevel);
    field("sellMultiplierByLevel", sellMultiplierByLevel);
    field("extraProbabilityByLevel", extraProbabilityByLevel);
    field("criticalProbabilityByLevel", criticalProbabilityByLevel);
    field("requirements", requirements);
    field("canBeGolden", canBeGolden);
}

void CharacterGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("tools_accepted", tools_accepted);
    field("price", price);
    field("currency", currency);
}

// The levels pass as plain strings, not as nested rows, so reading a group does not depend on the
// table of levels having been read before it.
void ExperienceGroupGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("levels", levels);
}

void ExperienceLevelGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("experience", experience);
    field("rewards", rewards);
    field("amounts", amounts);
}

void CityGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("scene_name", scene_name);
    field("level", level);
    field("levels_group", levels_group);
}

void BonusGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("type", type);
    field("values", values);
    field("level_up_prices", level_up_prices);
    field("level_up_resources", level_up_resources);
}

void VipGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("type", type);
    field("delay_between_activations", delay_between_activations);
    field("reward", reward);
    field("amount", amount);
    field("claim_resource_type", claim_resource_type);
    field("claim_resource_amount", claim_resource_amount);
    field("ui_visible", ui_visible);
}

void VipMoneyRewardsStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("city", city);
    field("level", level);
    field("min_amount", min_amount);
    field("max_amount", max_amount);
}

void ManagerGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("type", type);
    field("effect_id", effect_id);
    field("effect_value", effect_value);
}

// Two pairs match by position: order_products with order_products_amounts, and rewards with
// rewards_amounts. The requirements stand alone.
void OrderGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("city", city);
    field("duration", duration);
    field("order_products", order_products);
    field("order_products_amounts", order_products_amounts);
    field("rewards", rewards);
    field("rewards_amounts", rewards_amounts);
    field("requirements", requirements);
}

void RotatingOrderSettingsGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("city", city);
    field("orders_rate_min", orders_rate_min);
    field("orders_rate_max", orders_rate_max);
    field("requirements", requirements);
}

// This override replaces the base's, so the base has to be called by name; without that call the
// columns that the core defines for a store row would never reach the list.
void KestroInAppStaticModel::Fields(FieldList& field) {
    InAppStaticModel::Fields(field);
    field("icon", icon);
    field("best_offer", best_offer);
    field("most_popular", most_popular);
    field("golden_tool", golden_tool);
    field("managers", managers);
    field("discount", discount);
}

// As with the in-app row, the core's columns come from the explicit call to the base.
void KestroInGameStaticModel::Fields(FieldList& field) {
    InGameStaticModel::Fields(field);
    field("icon", icon);
}

// A new table needs a member in the model and a line here; with the member alone it would stay
// empty without any error. The core's own tables come from the call to the base.
void KestroGameStaticModel::Fields(FieldList& field) {
    GameStaticModel::Fields(field);
    WholeTable(field, "priceAreas", priceAreas);
    WholeTable(field, "products", products);
    WholeTable(field, "zones", zones);
    WholeTable(field, "farmingSpots", farmingSpots);
    WholeTable(field, "formulas", formulas);
    WholeTable(field, "farmingTools", farmingTools);
    WholeTable(field, "kestroCharacters", kestroCharacters);
    WholeTable(field, "experienceGroups", experienceGroups);
    WholeTable(field, "experienceLevels", experienceLevels);
    WholeTable(field, "cities", cities);
    WholeTable(field, "bonuses", bonuses);
    WholeTable(field, "vips", vips);
    WholeTable(field, "vipMoneyRewards", vipMoneyRewards);
    WholeTable(field, "managers", managers);
    WholeTable(field, "orders", orders);
    WholeTable(field, "rotatingOrdersSettings", rotatingOrdersSettings);
}

// Each binding names the game's class first and then the core types that it answers for, so code
// that asks for the core's model gets the one that holds the game's tables.
void GameDomainInstaller::InstallBindings(Container& container) {
    container.Single<KestroGameDynamicModel, Core::GameDynamicModel, Core::IGameDynamicModel, Core::IClansContainer>();
    container.Single<KestroGameStaticModel, Core::GameStaticModel, Core::IGameStaticModel>();
    // Bound under its own class and the core's class only, without an interface, so it has to be
    // asked for by one of those two.
    container.Single<KestroUserModel, Core::UserModel>().Eager();
}

}  // namespace Norvane::Kestro
