/*
 * Binds the members of the resource, building template and building records to their JSON keys.
 * The names in quotes are the data format: changing one cuts the member off from existing data,
 * whereas renaming a member leaves that data readable.
 */
#include "rules/records/building_records.h"

namespace Norvane::Core {

void ResourceStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("resource", resource);
    field("is_worker", is_worker);
    field("initial", initial);
    field("premium", premium);
    field("is_primary", is_primary);
    field("interpolate_conversion", interpolate_conversion);
    // Paired by position with the values on the next line, so each threshold needs its own value.
    field("premium_conversion_range", premium_conversion_range);
    field("premium_conversion_value", premium_conversion_value);
    field("icon", icon);
    field("min_warehouse_capacity", min_warehouse_capacity);
}

void BuildingStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("name", name);
    field("width", width);
    field("height", height);
    field("category", category);
    field("worker_required", worker_required);
    field("build_resource_1", build_resource_1);
    field("build_cost_1", build_cost_1);
    field("build_resource_2", build_resource_2);
    field("build_cost_2", build_cost_2);
    field("build_duration", build_duration);
    field("experience_reward", experience_reward);
    field("main_building_requeriment", main_building_requeriment);
    field("max_per_main_building_level", max_per_main_building_level);
    field("resource_produced", resource_produced);
    field("resource_production", resource_production);
    field("resource_storage", resource_storage);
    field("boost_cost", boost_cost);
    field("boost_duration", boost_duration);
    field("boost_factor", boost_factor);
    field("produce_when_full", produce_when_full);
}

void BuildingDynamicModel::Fields(FieldList& field) {
    field("id", id);
    // The link to `BuildingStaticModel`: `Produce` looks the template up by this text and answers
    // -1 if it finds none.
    field("templateId", templateId);
    field("level", level);
    field("storedResources", storedResources);
    field("lastProductionTime", lastProductionTime);
    field("startBuildTime", startBuildTime);
    // An int and not a bool; `Produce` treats any nonzero value as under construction.
    field("bIsBuilding", bIsBuilding);
    field("bIsBoosted", bIsBoosted);
    field("boostStartTime", boostStartTime);
    field("position", position);
}

}  // namespace Norvane::Core
