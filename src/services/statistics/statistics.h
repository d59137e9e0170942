// Named counters. Whole numbers, doubles and floats are three separate tables.
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

class IStatisticsSystem {
public:
    virtual ~IStatisticsSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    // An id that was never written reads 0.
    virtual int GetInt(std::string_view id) const = 0;
    virtual double GetDouble(std::string_view id) const = 0;
    virtual float GetFloat(std::string_view id) const = 0;
    // Every write is reported, also when it changes nothing.
    virtual void SetInt(std::string_view id, int value) = 0;
    virtual void SetDouble(std::string_view id, double value) = 0;
    virtual void SetFloat(std::string_view id, float value) = 0;
    /// Wraps round at 32 bits.
    virtual void AddInt(std::string_view id, int value) = 0;
    virtual void AddDouble(std::string_view id, double value) = 0;
    virtual void AddFloat(std::string_view id, float value) = 0;
    virtual void Save() = 0;
};

class IStatisticsEventsListener {
public:
    virtual ~IStatisticsEventsListener() = default;
    virtual void OnStatisticIntValueChanged(std::string_view id, int value) = 0;
    virtual void OnStatisticDoubleValueChanged(std::string_view id, double value) = 0;
    virtual void OnStatisticFloatValueChanged(std::string_view id, float value) = 0;
};

struct StatisticsSaveModel {
    void Fields(FieldList& field);

    OrderedMap<std::string, int> intValues;
    OrderedMap<std::string, double> doubleValues;
    OrderedMap<std::string, float> floatValues;
};

class IStatisticsPersistentDataService {
public:
    virtual ~IStatisticsPersistentDataService() = default;
    virtual StatisticsSaveModel LoadStatisticsPersistenceData() = 0;
    virtual void SaveStatisticsPersistentData(const StatisticsSaveModel& saveModel) = 0;
};

/// The tables and their reports. A derived class says how they are kept between runs.
class StatisticsCounters : public IStatisticsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_eventsListener); }

    void Dispose() override { _values = {}; }
    int GetInt(std::string_view id) const override { return _values.intValues.Get(id); }
    double GetDouble(std::string_view id) const override { return _values.doubleValues.Get(id); }
    float GetFloat(std::string_view id) const override { return _values.floatValues.Get(id); }
    void SetInt(std::string_view id, int value) override;
    void SetDouble(std::string_view id, double value) override;
    void SetFloat(std::string_view id, float value) override;
    void AddInt(std::string_view id, int value) override { SetInt(id, WrappingAdd(GetInt(id), value)); }
    void AddDouble(std::string_view id, double value) override { SetDouble(id, GetDouble(id) + value); }
    void AddFloat(std::string_view id, float value) override { SetFloat(id, GetFloat(id) + value); }

protected:
    /// After every write, before the listener hears of it.
    virtual void WhenWritten() {}

    StatisticsSaveModel _values;

private:
    IStatisticsEventsListener* _eventsListener{};
};

/// Counters that are kept by a persistence service of their own.
class StatisticsSystem : public StatisticsCounters {
public:
    void InjectDependencies(Injector& inject) override;

    void Initialize() override;
    void Save() override { _persistentDataService->SaveStatisticsPersistentData(GetSaveModel()); }
    void Load() { _values = _persistentDataService->LoadStatisticsPersistenceData(); }
    StatisticsSaveModel GetSaveModel() const { return _values; }

private:
    IStatisticsPersistentDataService* _persistentDataService{};
};

}  // namespace Norvane::Core
