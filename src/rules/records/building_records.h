// The records that the building rules work on. The models, the rules and the entities share them.
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// An ordered list of plain values: texts, numbers, booleans and nulls.
using RulesArray = std::vector<Json>;

struct ResourceStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string resource;
    bool is_worker = false;
    int initial = 0;
    bool premium = false;
    bool is_primary = false;
    /// Whether the premium price runs linearly between the points below, rather than in steps.
    bool interpolate_conversion = false;
    RulesArray premium_conversion_range;
    RulesArray premium_conversion_value;
    std::string icon;
    int min_warehouse_capacity = 0;
};

/// A building template. Its lists have one entry for each level, counted from 0.
struct BuildingStaticModel {
    void Fields(FieldList& field);

    std::string id;
    std::string name;
    int width = 0;
    int height = 0;
    std::string category;
    std::string worker_required;
    std::vector<std::string> build_resource_1;
    std::vector<int> build_cost_1;
    std::vector<std::string> build_resource_2;
    std::vector<int> build_cost_2;
    std::vector<int> build_duration;
    std::vector<int> experience_reward;
    /// Empty when there is no requirement.
    std::vector<int> main_building_requeriment;
    /// One entry for each level of the main building.
    std::vector<int> max_per_main_building_level;
    std::vector<std::string> resource_produced;
    /// Units an hour.
    std::vector<int> resource_production;
    std::vector<int> resource_storage;
    std::vector<int> boost_cost;
    int boost_duration = 0;
    double boost_factor = 0;
    bool produce_when_full = false;
};

/// One of the player's buildings. Times are whole seconds.
struct BuildingDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    std::string templateId;
    /// The last completed level; -1 until the first construction ends.
    int level = -1;
    int storedResources = 0;
    int lastProductionTime = 0;
    int startBuildTime = 0;
    int bIsBuilding = 0;
    int bIsBoosted = 0;
    int boostStartTime = 0;
    int position = 0;
};

}  // namespace Norvane::Core
