// Statistics that the server keeps in the player's state. Progress added here changes only the record in memory.
#pragma once

#include "kernel/mvc/model.h"
#include "platform/engine.h"
#include "server_client/entities/data_warehouse.h"
#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core {

class Statistic : public IModel {
public:
    using Factory = EntityFactory<Statistic, StatisticsDynamicModel>;

    explicit Statistic(std::shared_ptr<StatisticsDynamicModel> data) : _id(Require(data).id), _data(std::move(data)) {}

    std::string Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    const std::shared_ptr<StatisticsDynamicModel>& Data() const { return _data; }

private:
    std::string _id;
    std::shared_ptr<StatisticsDynamicModel> _data;
};

class IStatisticsProvider {
public:
    virtual ~IStatisticsProvider() = default;
    /// A negative amount adds nothing. Throws `std::invalid_argument` for an unknown id.
    virtual void AddProgress(std::string_view id, int amount) = 0;
    virtual int GetProgressValue(std::string_view id, int defaultvalue) = 0;
    virtual std::string GetProgressValueAsString(std::string_view statisticId, std::string defaultvalue) = 0;
    virtual std::string GetProgressMessage(std::string_view id, std::string defaultvalue) = 0;
};

// A level of its own parts it from the `StatisticsSystem` of the device's counters.
namespace Frameworks {

/// Looks in the warehouse first, and then in the player's state.
class StatisticsSystem : public IStatisticsProvider, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_factory, _warehouse, _dynamicModel); }

    void AddProgress(std::string_view id, int amount) override;
    int GetProgressValue(std::string_view id, int defaultvalue) override;
    std::string GetProgressValueAsString(std::string_view statisticId, std::string defaultvalue) override;
    std::string GetProgressMessage(std::string_view id, std::string defaultvalue) override;

private:
    std::shared_ptr<Statistic> Find(std::string_view id) const;

    Statistic::Factory* _factory{};
    IWarehouse<Statistic>* _warehouse{};
    IGameDynamicModel* _dynamicModel{};
};

}  // namespace Frameworks

/// The container must also have an `IWarehouse<Statistic>`.
class DIStatisticsSystemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
