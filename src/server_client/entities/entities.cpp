/*
 * Connects buildings and chests to their records, and answers what a building needs at a given
 * level by reading the template's per-level lists through one clamped lookup.
 */
#include "server_client/entities/entities.h"

namespace Norvane::Core {

Building::Building(std::shared_ptr<BuildingStaticModel> buildingTemplate, std::shared_ptr<BuildingDynamicModel> data) {
    // Qualified, because a constructor cannot reach a subclass's override of `Init` anyway.
    Building::Init(std::move(buildingTemplate), std::move(data));
}

void Building::Init(std::shared_ptr<BuildingStaticModel> buildingTemplate, std::shared_ptr<BuildingDynamicModel> data) {
    _template = std::move(buildingTemplate);
    _data = std::move(data);
}

int Building::GetMaxPerMainBuildingLevel(int mainBuildingLevel) const {
    return At(&BuildingStaticModel::max_per_main_building_level, mainBuildingLevel);
}

std::string Building::GetBuildResource(int level, int resourceIndex) const {
    if (resourceIndex == 0) return At(&BuildingStaticModel::build_resource_1, level);
    return resourceIndex == 1 ? At(&BuildingStaticModel::build_resource_2, level) : "none";
}

// Uses the same indexes as `GetBuildResource`, so the cost at index 1 is paid in the resource at
// index 1; index 2 gives 0, to go with "none".
int Building::GetBuildCost(int level, int resourceIndex) const {
    if (resourceIndex == 0) return At(&BuildingStaticModel::build_cost_1, level);
    return resourceIndex == 1 ? At(&BuildingStaticModel::build_cost_2, level) : 0;
}

void ChestModel::Init(std::shared_ptr<ChestDynamicModel> newData, std::shared_ptr<ChestStaticModel> newTemplate) {
    _data = std::move(newData);
    _template = std::move(newTemplate);
}

}  // namespace Norvane::Core
