// The records of the static game data, apart from those that the rules share.
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// A store pack, with up to three rewards; the resource "-" marks an empty one.
struct InAppStaticModel : Record {
    void Fields(FieldList& field) override;

    /// The place of the last reward that is used.
    int GetResourcesCount() const;
    /// Empty for an index other than 0 to 2.
    std::string GetResourceType(int index) const;
    int GetResourceAmount(int index) const;
    bool IsWarehouseFilled(std::string_view resourceName) const;

    std::string id;
    /// Shown when the store gives no price.
    int pseudoprice = 0;
    std::string code;
    std::string sku;
    std::string resource1;
    int amount1 = 0;
    std::string resource2;
    int amount2 = 0;
    std::string resource3;
    int amount3 = 0;
    std::string gacha;
    std::string event_name;
    bool show_in_shop = false;
    std::vector<std::string> fill_warehouses;
};

/// A purchase of `amount_result` of `result_resource`, paid with `amount` of `resource`.
struct InGameStaticModel : Record {
    void Fields(FieldList& field) override;

    std::string id;
    std::string code;
    std::string resource;
    int amount = 0;
    std::string result_resource;
    int amount_result = 0;
    std::string gacha;
    std::string event_name;
};

struct GachaSpinStaticModel {
    void Fields(FieldList& field);

    std::string id;
    bool active = false;
    bool show_timer = false;
    std::string store_location;
    bool store_highlighted = false;
    DateTime start_date;
    DateTime end_date;
    int free_every_minutes = 0;
    std::string gacha;
    std::string resource;
    int amount = 0;
};

struct ChestStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string gacha;
    /// In seconds.
    int time_to_open = 0;
    std::string icon;
    std::string name;
};

/// An asset bundle.
struct BundleModel {
    using Hash128 = std::array<std::uint8_t, 16>;

    void Fields(FieldList& field);

    std::string URL() const { return url + "/" + name; }
    /// All zero when `hash` is not 32 hexadecimal digits.
    Hash128 HASH() const;
    /// Throws `std::invalid_argument` when `crc` is not an unsigned 32-bit decimal number.
    std::uint32_t CRC() const;

    std::string name;
    std::string url;
    std::string hash;
    std::string crc;
    std::string gameVersion;
    int size = 0;
    int priority = 0;
};

struct ConfigurationStaticModel {
    void Fields(FieldList& field);

    bool evolution_reset = false;
    bool video_ads_enabled = false;
    int max_daily_video_ads = 0;
    std::vector<std::string> video_ad_providers_order;
    float required_version = 0;
    int max_history_messages = 0;
    std::string clan_creation_resource;
    int clan_creation_resource_amount = 0;
    int clan_creation_min_level = 0;
    int clan_join_min_hours = 0;
    int clan_expel_min_hours = 0;
    int clan_max_members = 0;
    std::vector<std::string> gift_resources;
    std::vector<std::string> gift_values;
};

/// Each point of the curve places a stat between its limits: 0 at the lower, 1 at the upper.
struct LevelingStaticModel {
    void Fields(FieldList& field);

    std::vector<float> Curve() const { return curve; }

    std::string id;
    std::vector<float> curve;
};

struct CharacterStaticModel {
    void Fields(FieldList& field);

    std::vector<std::string> EvolutionItems() const { return evolution_items; }
    std::vector<int> EvolutionQuantity() const { return evolution_quantity; }
    /// Ten empty entries when the template has none.
    std::vector<std::string> EvolutionResources() const;
    std::vector<int> EvolutionAmount() const { return evolution_amounts; }
    std::vector<int> ExperienceRequired() const { return experience_required; }
    std::vector<int> HP() const { return hp; }

    std::string id;
    std::string name;
    std::string view;
    int rarity = 0;
    int max_level = 0;
    std::vector<std::string> evolution_items;
    std::vector<int> evolution_quantity;
    std::optional<std::vector<std::string>> evolution_resources;
    std::vector<int> evolution_amounts;
    std::string evolution_target;
    std::vector<int> experience_required;
    std::string exp_curve;
    /// The lower and the upper limit of the hit points.
    std::vector<int> hp;
    std::string hp_curve;
};

struct InventoryStaticModel {
    void Fields(FieldList& field);

    std::string id;
    /// Whether the owner has its items equipped.
    bool affect_owner = false;
    /// The number of slots at each level.
    std::vector<int> size;
    std::string upgrade_resource;
    std::vector<int> upgrade_cost;
    /// The item category of each slot; later slots take the last.
    std::vector<std::string> slot_groups;
};

struct ItemStaticModel {
    void Fields(FieldList& field);

    std::vector<std::string> Categories() const { return categories; }
    std::vector<std::string> StatsModified() const { return stats_modified; }
    std::vector<std::string> StatsModifiedValues() const { return stats_modified_values; }
    std::vector<std::string> CraftingMaterials() const { return crafting_materials; }
    std::vector<int> CraftingAmount() const { return crafting_amount; }
    std::vector<std::string> CraftingStats() const { return crafting_stats; }
    std::vector<int> CraftingStatsAmount() const { return crafting_stats_amount; }
    std::vector<std::string> FindInLevels() const { return find_in_levels; }
    int SellPrice() const { return sell_price.empty() ? 0 : sell_price.front(); }

    std::string id;
    std::string type;
    bool is_stackable = false;
    int stack_size = 0;
    std::vector<std::string> categories;
    std::string definition_key;
    std::vector<std::string> stats_modified;
    std::vector<std::string> stats_modified_values;
    std::vector<std::string> crafting_materials;
    std::vector<int> crafting_amount;
    std::vector<std::string> crafting_stats;
    std::vector<int> crafting_stats_amount;
    std::string crafting_currency;
    int crafting_cost = 0;
    std::vector<std::string> find_in_levels;
    std::vector<int> sell_price;
};

}  // namespace Norvane::Core
