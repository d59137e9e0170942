#pragma once

#include "platform/engine.h"
#include "rules/buildings/buildings_controller.h"

namespace Norvane::Core {

struct Worker {
    std::string character_id;
    /// 0.1 adds a tenth of the building's production.
    double production_boost_factor = 0;
};

/// Production of a building, raised by the workers assigned to it. Each operation answers the change of the building's
/// stock: 0 when an argument is missing or the building is not standing, and -1 for an unknown building or template.
struct RoomOperations {
    using BuildingId = std::optional<std::string>;
    /// A place may be empty.
    using WorkerList = std::vector<std::optional<Worker>>;
    using WorkerArray = std::span<const std::optional<Worker>>;

    static int ProduceResources(BuildingsController* controller, const BuildingId& buildingId,
                                const std::optional<WorkerList>& workers);
    static int ProduceResourcesCombined(BuildingsController* controller, const BuildingId& buildingId,
                                        const std::optional<WorkerList>& workers);
    static int ProduceResourcesClient(BuildingsController* controller, const BuildingId& buildingId,
                                      WorkerArray workers);
    static int ProduceResourcesCombinedClient(BuildingsController* controller, const BuildingId& buildingId,
                                              WorkerArray workers);
};

}  // namespace Norvane::Core
