/*
 * Ties the static data records to the keys of their JSON documents, and adds a few reads that work
 * values out of the raw fields. Each `Fields` pairs a key with the member that holds it, so a
 * member can be renamed freely but its quoted key has to stay as the data spells it. The derived
 * reads keep no result: they compute it from the current fields on each call.
 */
#include "server_client/model/static_records.h"

#include <charconv>

namespace Norvane::Core {
namespace {

// Succeeds only if the number takes up the whole text and fits `T`; an empty text fails, and so do
// leading spaces and a "0x" prefix. On "12ab" in base 10 it returns false but has already stored
// 12, so `value` must not be used after a failure.
template <class T>
bool ParseWhole(std::string_view text, T& value, int base) {
    const char* end = text.data() + text.size();
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): it ends at end
    const auto parsed = std::from_chars(text.data(), end, value, base);
    return parsed.ec == std::errc() && parsed.ptr == end;
}

}  // namespace

void InAppStaticModel::Fields(FieldList& field) {
    // The keys number the resource slots from 1, while the methods below count from 0: index 0
    // reads `resource1` and `amount1`.
    field("id", id);
    field("pseudoprice", pseudoprice);
    field("code", code);
    field("sku", sku);
    field("resource1", resource1);
    field("amount1", amount1);
    field("resource2", resource2);
    field("amount2", amount2);
    field("resource3", resource3);
    field("amount3", amount3);
    field("gacha", gacha);
    field("event_name", event_name);
    field("show_in_shop", show_in_shop);
    field("fill_warehouses", fill_warehouses);
}

int InAppStaticModel::GetResourcesCount() const {
    // Drops "-" slots from the end only. The slots gold, -, - give 1, but gold, -, gems give 3, so
    // a caller that loops up to the count can still meet a "-" in the middle.
    int count = 3;
    while (count > 0 && GetResourceType(count - 1) == "-") --count;
    return count;
}

std::string InAppStaticModel::GetResourceType(int index) const {
    // The range test has to come first, because the array's index operator checks nothing. The
    // result is a copy, so it outlives the temporary array.
    return index >= 0 && index < 3 ? std::array{resource1, resource2, resource3}[index] : "";
}

int InAppStaticModel::GetResourceAmount(int index) const {
    return index >= 0 && index < 3 ? std::array{amount1, amount2, amount3}[index] : 0;
}

bool InAppStaticModel::IsWarehouseFilled(std::string_view resourceName) const {
    // Compares whole names, case included; an empty list fills no warehouse.
    return std::ranges::find(fill_warehouses, resourceName) != fill_warehouses.end();
}

void InGameStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("code", code);
    field("resource", resource);
    field("amount", amount);
    field("result_resource", result_resource);
    field("amount_result", amount_result);
    field("gacha", gacha);
    field("event_name", event_name);
}

void GachaSpinStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("active", active);
    field("show_timer", show_timer);
    field("store_location", store_location);
    field("store_highlighted", store_highlighted);
    field("start_date", start_date);
    field("end_date", end_date);
    field("free_every_minutes", free_every_minutes);
    field("gacha", gacha);
    field("resource", resource);
    field("amount", amount);
}

void ChestStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("gacha", gacha);
    field("time_to_open", time_to_open);
    field("icon", icon);
    field("name", name);
}

void BundleModel::Fields(FieldList& field) {
    field("name", name);
    field("url", url);
    field("hash", hash);
    field("crc", crc);
    field("gameVersion", gameVersion);
    field("size", size);
    field("priority", priority);
}

BundleModel::Hash128 BundleModel::HASH() const {
    Hash128 bytes{};
    // Two hex digits are needed for each byte. A wrong length or one bad pair gives all zeros,
    // never a partly filled hash.
    if (hash.size() != 2 * bytes.size()) return {};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pair's first digit is the high one: a hash that begins "0a1f" gives 0x0a and then
        // 0x1f.
        if (!ParseWhole(std::string_view(hash).substr(2 * i, 2), bytes[i], 16)) return {};
    }
    return bytes;
}

std::uint32_t BundleModel::CRC() const {
    std::uint32_t value = 0;
    // Throws where `HASH` falls back to zeros, so callers have to expect an exception. The text
    // must be decimal and fit 32 bits: "4294967295" is read, while "4294967296" and "1a2b" throw.
    if (!ParseWhole(crc, value, 10))
        throw std::invalid_argument(fmt::format("bundle {} has the crc \"{}\"", name, crc));
    return value;
}

void ConfigurationStaticModel::Fields(FieldList& field) {
    // No id is listed, so a configuration does not itself carry the key it has in its table.
    field("evolution_reset", evolution_reset);
    field("video_ads_enabled", video_ads_enabled);
    field("max_daily_video_ads", max_daily_video_ads);
    field("video_ad_providers_order", video_ad_providers_order);
    field("required_version", required_version);
    field("max_history_messages", max_history_messages);
    field("clan_creation_resource", clan_creation_resource);
    field("clan_creation_resource_amount", clan_creation_resource_amount);
    field("clan_creation_min_level", clan_creation_min_level);
    field("clan_join_min_hours", clan_join_min_hours);
    field("clan_expel_min_hours", clan_expel_min_hours);
    field("clan_max_members", clan_max_members);
    field("gift_resources", gift_resources);
    field("gift_values", gift_values);
}

void LevelingStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("curve", curve);
}

void CharacterStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("name", name);
    field("view", view);
    field("rarity", rarity);
    field("max_level", max_level);
    field("evolution_items", evolution_items);
    field("evolution_quantity", evolution_quantity);
    field("evolution_resources", evolution_resources);
    field("evolution_amounts", evolution_amounts);
    field("evolution_target", evolution_target);
    field("experience_required", experience_required);
    field("exp_curve", exp_curve);
    field("hp", hp);
    field("hp_curve", hp_curve);
}

std::vector<std::string> CharacterStaticModel::EvolutionResources() const {
    // Only a missing list is replaced, by ten empty strings. A list that is present is returned as
    // it is, even with fewer than ten entries, so callers still have to check its size before
    // using an index.
    return evolution_resources.value_or(std::vector<std::string>(10));
}

void InventoryStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("affect_owner", affect_owner);
    field("size", size);
    field("upgrade_resource", upgrade_resource);
    field("upgrade_cost", upgrade_cost);
    field("slot_groups", slot_groups);
}

void ItemStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("type", type);
    field("is_stackable", is_stackable);
    field("stack_size", stack_size);
    field("categories", categories);
    field("definition_key", definition_key);
    field("stats_modified", stats_modified);
    field("stats_modified_values", stats_modified_values);
    field("crafting_materials", crafting_materials);
    field("crafting_amount", crafting_amount);
    field("crafting_stats", crafting_stats);
    field("crafting_stats_amount", crafting_stats_amount);
    field("crafting_currency", crafting_currency);
    field("crafting_cost", crafting_cost);
    field("find_in_levels", find_in_levels);
    field("sell_price", sell_price);
}

}  // namespace Norvane::Core
