// The framework's own services for zones: authored maximum levels, and what follows from a zone's change.
#pragma once

#include "framework/core/zones/zones.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"
#include "services/statistics/statistics.h"

namespace Norvane::Zandor {

class IPathfindingSystem;

struct ZoneSettingsStaticModel : IZoneStaticModel {
    void Fields(FieldList& field);
    std::string ID() const override { return id; }
    int MaxLevel() const override { return maxLevel; }

    std::string id;
    int maxLevel = 0;
};

/// Stands in for a missing row: the zone can level without limit.
class NullZoneStaticModel : public IZoneStaticModel {
public:
    explicit NullZoneStaticModel(std::string_view id) : _id(id) {}
    std::string ID() const override { return _id; }
    int MaxLevel() const override { return std::numeric_limits<int>::max(); }

private:
    std::string _id;
};

/// The names that authors choose a `ZoneType` from.
class ZonesSettings : public Core::ProjectWideSettings<ZonesSettings> {
public:
    void Fields(FieldList& field) override { field("ZoneTypes", ZoneTypes); }
    void SetupFirstTime() override { ZoneTypes.clear(); }

    std::vector<std::string> ZoneTypes;
};

class ZonesRepository : public Asset, public IInstaller {
public:
    void Fields(FieldList& field) override { field("_zones", _zones); }
    void InstallBindings(Container& container) override { container.Instance<ZonesRepository>(*this); }

    const std::vector<ZoneSettingsStaticModel>& Zones() const { return _zones; }

private:
    std::vector<ZoneSettingsStaticModel> _zones;
};

class ZonesStaticModelsSettingsService : public IZonesStaticModelsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject.Optional(_repository); }
    std::shared_ptr<IZoneStaticModel> GetZoneStaticModel(std::string_view id) override;

private:
    ZonesRepository* _repository{};
};

/// Rebuilds the walking grid when a zone's look has settled, and publishes its level as a statistic.
class ZonesEventsEmitter : public IZonesEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void OnZoneVisualUpdated(IZoneController& zone) override;
    void OnZoneLevelUp(IZoneController& zone) override;

private:
    IPathfindingSystem* _pathfindingSystem{};
    Core::IStatisticsSystem* _statisticsSystem{};
};

void RegisterZonesTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
