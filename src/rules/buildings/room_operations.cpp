/*
 * Runs a building's production through the controller and adds the workers' share on top. The
 * public operations differ in the controller method they choose and in how they take the workers.
 * They all end in `Produce`, which changes the building's record in place and returns the net
 * change of its stock.
 */
#include "rules/buildings/room_operations.h"

#include "rules/saturate.h"

namespace Norvane::Core {
namespace {

int Produce(int (BuildingsController::*produce)(const std::string&), BuildingsController* controller,
            const RoomOperations::BuildingId& id, const std::optional<RoomOperations::WorkerList>& workers) {
    if (!controller || !id || !workers) return 0;
    const auto data = controller->GetData(*id);
    if (!data) return -1;
    if (data->bIsBuilding || data->level < 0) return 0;

    // Taken before the controller's call, which may itself change the stock.
    const int before = data->storedResources;
    const int produced = (controller->*produce)(*id);
    const auto kind = controller->GetTemplate(data->templateId);
    if (!kind) return -1;

    double factor = 0;
    for (const std::optional<Worker>& worker : *workers) {
        if (worker) factor += worker->production_boost_factor;
    }
    // With 40 before, 70 after the call, 30 produced and two factors of 0.25, the bonus is 15 and
    // the sum 85; a storage of 80 leaves 80, and the answer is 40.
    const int withBonus = SaturatedInt(data->storedResources + std::floor(factor * produced));
    data->storedResources = std::min(AtLevel(*kind, kind->resource_storage, data->level), withBonus);
    return SaturatedInt(static_cast<double>(data->storedResources) - before);
}

}  // namespace

int RoomOperations::ProduceResources(BuildingsController* controller, const BuildingId& buildingId,
                                     const std::optional<WorkerList>& workers) {
    return Produce(&BuildingsController::ProduceResources, controller, buildingId, workers);
}

int RoomOperations::ProduceResourcesCombined(BuildingsController* controller, const BuildingId& buildingId,
                                             const std::optional<WorkerList>& workers) {
    return Produce(&BuildingsController::ProduceCombinedResources, controller, buildingId, workers);
}

int RoomOperations::ProduceResourcesClient(BuildingsController* controller, const BuildingId& buildingId,
                                           WorkerArray workers) {
    // An empty span becomes a present but empty list, so production still runs, without a bonus.
    return ProduceResources(controller, buildingId, WorkerList(workers.begin(), workers.end()));
}

int RoomOperations::ProduceResourcesCombinedClient(BuildingsController* controller, const BuildingId& buildingId,
                                                   WorkerArray workers) {
    return ProduceResourcesCombined(controller, buildingId, WorkerList(workers.begin(), workers.end()));
}

}  // namespace Norvane::Core
