// The game's static tables, as they arrive under "gameData". Arrays named as a pair match element by element.
#pragma once

#include "framework/world/farming_spots/farming_spots.h"
#include "platform/engine.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Kestro {

// What an area costs and what it gives are two separate pairs: products_price with amount_price,
// and reward_types with reward_amounts. Prices are doubles and rewards are ints, so PairUp turns
// them into maps of different types.
struct PriceAreaGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::vector<std::string> products_price;
    // A double holds whole numbers exactly up to 2 to the power of 53, far past the range of an
    // int.
    std::vector<double> amount_price;
    std::string area_icon;
    std::vector<std::string> reward_types;
    std::vector<int> reward_amounts;
};

struct ProductGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    float price = 0;
    /// For each unit paid into a price area.
    int experience = 0;
    /// The currency that a collected unit becomes; empty for ordinary goods.
    std::string currency_associated;
};

// The three bonus columns hold text, not numbers. The entry capacity one may be empty, and
// ConversorsShortcuts leaves such a zone out of its list.
struct ZoneGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    int max_level = 0;
    std::string progress_speed_bonus;
    std::string exit_capacity_bonus;
    std::string entry_capacity_bonus;
};

struct FarmingSpotGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string product_id;
    int breaking_points = 0;
    float health_points = 0;
    int activation_cooldown = 0;
    std::string tool_type;
    bool cannot_regenerate = false;
    std::string final_product_id;
    // Inclusive, unlike the maximum: 2 and 5 allow 2, 3 or 4, and a fixed amount of 3 is written
    // as 3 and 4.
    int final_product_min_amount = 0;
    /// Exclusive.
    int final_product_max_amount = 0;
    Zandor::eFarmingSpotState initial_state = Zandor::eFarmingSpotState::ACTIVE;
};

// Entries and exits are pairs by position. With entry_products of wheat and milk and entry_amounts
// of 2 and 1, one run takes two wheat and one milk.
struct FormulaGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::vector<std::string> entry_products;
    std::vector<int> entry_amounts;
    std::vector<std::string> exit_products;
    std::vector<int> exit_amounts;
    /// In seconds, before the speed bonus.
    int process_time = 0;
};

/// The first element of a by-level array is for level 1.
struct FarmingToolGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    // A level of 0 has no element in the by-level arrays, since their first element belongs to
    // level 1.
    int initialLevel = 0;
    std::string toolType;
    // Level n is found at index n - 1: in 10, 25, 60 the element for level 3 is 60. For every
    // level up to maxLevel to have a value, a by-level array needs at least maxLevel elements.
    std::vector<double> costByLevel;
    std::vector<std::string> currencyCostByLevel;
    int maxLevel = 0;
    std::vector<float> speedByLevel;
    std::vector<float> powerByLevel;
    std::vector<float> sellMultiplierByLevel;
    std::vector<float> extraProbabilityByLevel;
    std::vector<float> criticalProbabilityByLevel;
    std::vector<std::string> requirements;
    bool canBeGolden = false;
};

struct CharacterGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    /// Tool ids, at most one of each tool type.
    std::vector<std::string> tools_accepted;
    int price = 0;
    std::string currency;
};

struct ExperienceGroupGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::vector<std::string> levels;
};

// The rewards and amounts of a level are a pair by position, so an element added to one needs its
// partner at the same index in the other.
struct ExperienceLevelGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    int experience = 0;
    std::vector<std::string> rewards;
    std::vector<int> amounts;
};

struct CityGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string scene_name;
    /// From 0, without gaps.
    int level = 0;
    std::string levels_group;
};

struct BonusGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string type;
    std::vector<float> values;
    std::vector<float> level_up_prices;
    std::vector<std::string> level_up_resources;
};

struct VipGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string type;
    int delay_between_activations = 0;
    std::string reward;
    int amount = 0;
    std::string claim_resource_type;
    int claim_resource_amount = 0;
    bool ui_visible = false;
};

// A row holds from its level up to the next row of the same city. With rows at levels 1, 5 and 10,
// experience level 7 takes the row of 5, and level 10 already takes the last.
struct VipMoneyRewardsStaticModel {
    void Fields(FieldList& field);

    std::string id;
    int city = 0;
    /// The lowest experience level that the row applies to; a city's rows ascend.
    int level = 0;
    int min_amount = 0;
    /// Exclusive.
    int max_amount = 0;
};

struct ManagerGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string type;
    std::string effect_id;
    double effect_value = 0;
};

struct OrderGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    // A number, so it cannot be compared directly with the id of a city row, which is a string.
    int city = 0;
    int duration = 0;
    std::vector<std::string> order_products;
    std::vector<int> order_products_amounts;
    std::vector<std::string> rewards;
    std::vector<int> rewards_amounts;
    std::vector<std::string> requirements;
};

struct RotatingOrderSettingsGameStaticModel {
    void Fields(FieldList& field);

    std::string id;
    int city = 0;
    // Inclusive, so the smallest range that holds a value has a maximum one above this.
    int orders_rate_min = 0;
    /// Exclusive.
    int orders_rate_max = 0;
    std::vector<std::string> requirements;
};

// Derives from the core's store row, so the core can handle it as one of its own while the game
// adds what its shop displays and grants.
struct KestroInAppStaticModel : Core::InAppStaticModel {
    void Fields(FieldList& field) override;

    std::string icon;
    bool best_offer = false;
    bool most_popular = false;
    /// A tool id, or empty.
    std::string golden_tool;
    std::vector<std::string> managers;
    /// In percent.
    int discount = 0;
};

struct KestroInGameStaticModel : Core::InGameStaticModel {
    void Fields(FieldList& field) override;

    std::string icon;
};

/// A pair of arrays as a map. Throws when an id repeats, or lacks its amount.
template <class Amount>
OrderedMap<std::string, Amount> PairUp(const std::vector<std::string>& ids, const std::vector<Amount>& amounts) {
    OrderedMap<std::string, Amount> pairs;
    // The loop runs over the ids, so surplus amounts are ignored while a missing one makes at
    // throw std::out_of_range. Ids wood and stone with amounts 3, 5 and 9 give wood 3 and stone 5;
    // with amounts of 3 alone the call throws. Without ids the map is empty.
    for (std::size_t i = 0; i < ids.size(); ++i) pairs.Add(ids[i], amounts.at(i));
    return pairs;
}

/// Filled at login, and only read afterwards.
class KestroGameStaticModel : public Core::GameStaticModel {
public:
    // Names the game's row types for the core's store tables. It is done at construction, so it is
    // settled before any field is read; the core's own row types have no place for the icon, the
    // offer marks or the managers.
    KestroGameStaticModel() { UseStoreRecords<KestroInAppStaticModel, KestroInGameStaticModel>(); }
    void Fields(FieldList& field) override;

    Core::RecordTable<PriceAreaGameStaticModel> priceAreas;
    Core::RecordTable<ProductGameStaticModel> products;
    Core::RecordTable<ZoneGameStaticModel> zones;
    Core::RecordTable<FarmingSpotGameStaticModel> farmingSpots;
    Core::RecordTable<FormulaGameStaticModel> formulas;
    Core::RecordTable<FarmingToolGameStaticModel> farmingTools;
    Core::RecordTable<CharacterGameStaticModel> kestroCharacters;
    Core::RecordTable<ExperienceGroupGameStaticModel> experienceGroups;
    Core::RecordTable<ExperienceLevelGameStaticModel> experienceLevels;
    Core::RecordTable<CityGameStaticModel> cities;
    Core::RecordTable<BonusGameStaticModel> bonuses;
    Core::RecordTable<VipGameStaticModel> vips;
    Core::RecordTable<VipMoneyRewardsStaticModel> vipMoneyRewards;
    Core::RecordTable<ManagerGameStaticModel> managers;
    Core::RecordTable<OrderGameStaticModel> orders;
    Core::RecordTable<RotatingOrderSettingsGameStaticModel> rotatingOrdersSettings;
};

// Adds nothing to the core's model, but gives the game a type of its own to bind and to ask for.
class KestroGameDynamicModel : public Core::GameDynamicModel {};
class KestroUserModel : public Core::UserModel {};

/// Belongs in the container where login runs, in place of the core's own models.
class GameDomainInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Kestro
