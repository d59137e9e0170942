#pragma once

#include "framework/core/requirements/requirements.h"
#include "framework/core/save/persistence.h"
#include "platform/di/layers.h"
#include "platform/engine.h"
#include "services/statistics/statistics.h"

namespace Norvane::Zandor {

/// A table is absent only in a damaged save.
struct StatisticsPersistentData {
    template <class Value>
    using Table = std::optional<OrderedMap<std::string, Value>>;

    void Fields(FieldList& field);

    Table<int> intValues{std::in_place};
    Table<double> doubleValues{std::in_place};
    Table<float> floatValues{std::in_place};
};

struct StatisticsSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    std::optional<StatisticsPersistentData> statistics = StatisticsPersistentData();
};

class IStatisticsPersistenceService : public ISystemPersistenceService {};

/// Counters that are part of the saved game, and that notify the "STATISTICS" channel at every write.
class ZandorStatisticsSystem : public Core::StatisticsCounters, public IStatisticsPersistenceService {
public:
    void InjectDependencies(Injector& inject) override;

    void Initialize() override {}
    void Save() override {}

    std::string PersistenceID() const override { return "statistics"; }
    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override;
    std::shared_ptr<SystemPersistentData> GeneratePersistentData() override;
    /// Replaces every value silently. A damaged record changes nothing, and is answered with false.
    void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) override;

private:
    void WhenWritten() override { _requirementsSystem->Notify(RequirementsCommonChannels::Statistics); }

    IRequirementsSystem* _requirementsSystem{};
};

class ZandorStatisticsEventsListener : public Core::IStatisticsEventsListener {
public:
    void OnStatisticIntValueChanged(std::string_view, int) override {}
    void OnStatisticDoubleValueChanged(std::string_view, double) override {}
    void OnStatisticFloatValueChanged(std::string_view, float) override {}
};

/// For a game that binds a listener of its own.
struct StatisticsDomainInstaller {
    static void Install(Container& container);
};
struct StatisticsServicesInstaller {
    static void Install(Container& container);
};
using StatisticsUseCasesInstaller = BindsNothing;
struct StatisticsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
