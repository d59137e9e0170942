/*
 * Writes counters to their tables and loads those from a persistence service. Each setter stores
 * the value, runs the derived class's hook, then reports the value read back.
 */
#include "services/statistics/statistics.h"

namespace Norvane::Core {

void StatisticsSaveModel::Fields(FieldList& field) {
    field("intValues", intValues);
    field("doubleValues", doubleValues);
    field("floatValues", floatValues);
}

void StatisticsCounters::SetInt(std::string_view id, int value) {
    _values.intValues.Set(id, value);
    WhenWritten();
    _eventsListener->OnStatisticIntValueChanged(id, GetInt(id));
}

void StatisticsCounters::SetDouble(std::string_view id, double value) {
    _values.doubleValues.Set(id, value);
    WhenWritten();
    _eventsListener->OnStatisticDoubleValueChanged(id, GetDouble(id));
}

void StatisticsCounters::SetFloat(std::string_view id, float value) {
    _values.floatValues.Set(id, value);
    WhenWritten();
    _eventsListener->OnStatisticFloatValueChanged(id, GetFloat(id));
}

void StatisticsSystem::InjectDependencies(Injector& inject) {
    // Without the base call the listener pointer would stay null and every setter would
    // dereference it.
    StatisticsCounters::InjectDependencies(inject);
    inject(_persistentDataService);
}

void StatisticsSystem::Initialize() {
    // Emptying first means a load that throws leaves no earlier counters behind.
    Dispose();
    Load();
}

}  // namespace Norvane::Core
