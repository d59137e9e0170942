/*
 * Turns the statistics counters into a save record and back, and binds them for the game.
 * GeneratePersistentData fills a record from the three tables of `_values`, and LoadPersistentData
 * puts them back all together or not at all. The installers bind the system that holds the
 * counters and a listener that ignores changes.
 */
#include "framework/core/statistics/statistics.h"

namespace Norvane::Zandor {

void StatisticsPersistentData::Fields(FieldList& field) {
    field("intValues", intValues);
    field("doubleValues", doubleValues);
    field("floatValues", floatValues);
}

void StatisticsSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("statistics", statistics);
}

void ZandorStatisticsSystem::InjectDependencies(Injector& inject) {
    StatisticsCounters::InjectDependencies(inject);
    // WhenWritten uses this pointer without a check, so injection has to come before the first
    // write to a counter.
    inject(_requirementsSystem);
}

std::shared_ptr<SystemPersistentData> ZandorStatisticsSystem::GenerateDefaultPersistentData() {
    return std::make_shared<StatisticsSystemPersistentData>();
}

std::shared_ptr<SystemPersistentData> ZandorStatisticsSystem::GeneratePersistentData() {
    auto record = NewSystemRecord<StatisticsSystemPersistentData>(PersistenceID());
    record->statistics = {_values.intValues, _values.doubleValues, _values.floatValues};
    return record;
}

void ZandorStatisticsSystem::LoadPersistentData(std::shared_ptr<SystemPersistentData> data,
                                                PersistenceCallback onLoadFinished) {
    const auto record = std::dynamic_pointer_cast<StatisticsSystemPersistentData>(data);
    const StatisticsPersistentData* saved = record && record->statistics ? &*record->statistics : nullptr;
    // The tables must all be present but may be empty: a new game's record passes, clears the
    // counters and is answered with true. If only floatValues is absent, the other two are not
    // loaded either.
    const bool isWhole = saved && saved->intValues && saved->doubleValues && saved->floatValues;
    if (isWhole) _values = {*saved->intValues, *saved->doubleValues, *saved->floatValues};
    if (onLoadFinished) onLoadFinished(isWhole);
}

void StatisticsDomainInstaller::Install(Container& container) {
    // One instance serves both interfaces, so the counters that the game writes are those that are
    // saved.
    container.Single<ZandorStatisticsSystem, Core::IStatisticsSystem, IStatisticsPersistenceService>();
}

void StatisticsServicesInstaller::Install(Container& container) {
    container.Single<ZandorStatisticsEventsListener, Core::IStatisticsEventsListener>();
}

void StatisticsModuleInstaller::Install(Container& container) {
    InstallLayers<StatisticsDomainInstaller, StatisticsServicesInstaller, StatisticsUseCasesInstaller>(container);
}

}  // namespace Norvane::Zandor
