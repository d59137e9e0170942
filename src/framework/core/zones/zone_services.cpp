/*
 * Supplies authored maximum levels to zones and carries their changes to other systems. A lookup
 * that finds no row yields an unlimited model, so a zone gets a static model either way. A settled
 * visual leads to a pathfinding rebuild, a level-up to a new statistic value. The module installer
 * binds these services together with the zone system.
 */
#include "framework/core/zones/zone_services.h"

#include "framework/core/zones/zone_behaviours.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "platform/di/layers.h"

namespace Norvane::Zandor {

void ZoneSettingsStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("maxLevel", maxLevel);
}

std::shared_ptr<IZoneStaticModel> ZonesStaticModelsSettingsService::GetZoneStaticModel(std::string_view id) {
    // The repository is optional; without one, each lookup takes the warning path.
    if (_repository) {
        const auto row = std::ranges::find(_repository->Zones(), id, &ZoneSettingsStaticModel::id);
        // The first matching row wins. It is copied, so the model does not depend on the
        // repository's lifetime.
        if (row != _repository->Zones().end()) return std::make_shared<ZoneSettingsStaticModel>(*row);
    }
    Log::Warning("Zone Static Model with id {} not found on repository", id);
    return std::make_shared<NullZoneStaticModel>(id);
}

void ZonesEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_pathfindingSystem, _statisticsSystem);
}

void ZonesEventsEmitter::OnZoneVisualUpdated(IZoneController&) {
    _pathfindingSystem->Rebuild();
}

void ZonesEventsEmitter::OnZoneLevelUp(IZoneController& zone) {
    // Writes the level itself, not an increment: "farm_1" at level 3 sets "FARM_1_LVL" to 3.
    _statisticsSystem->SetInt(ZoneConstants::GetZoneLvlStatistic(zone.Model()->Id()), zone.Model()->Level());
}

void ZonesServicesInstaller::Install(Container& container) {
    container.Single<ZonesStaticModelsSettingsService, IZonesStaticModelsService>();
    container.Single<ZonesEventsEmitter, IZonesEventsEmitter>();
}

void ZonesModuleInstaller::Install(Container& container) {
    InstallLayers<ZonesDomainInstaller, ZonesServicesInstaller, ZonesUseCasesInstaller>(container);
}

void RegisterZonesTypes(TypeRegistry& types) {
    types.Add<ZonesSettings, ZonesRepository, ZoneBehaviour, ZoneVisualActivateObjects, ZoneVisualToAnimatorController,
              ZoneAnimatorEventsAdapter>();
    types.AddTagged<ZonesSystemPersistentData>();
}

}  // namespace Norvane::Zandor
