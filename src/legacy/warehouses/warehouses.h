// The base game's small entities, and the warehouses that hold its entities by id.
#pragma once

#include "rules/records/progress_records.h"
#include "server_client/entities/character.h"
#include "server_client/entities/entities.h"
#include "services/statistics/server_statistics.h"

namespace Norvane::Core {

/// A range of elo, from `MinElo` up to but without `MaxElo`.
class Arena : public IModel {
public:
    explicit Arena(std::shared_ptr<ArenaStaticModel> definition) : _template(std::move(definition)) {}

    const std::shared_ptr<ArenaStaticModel>& Template() const { return _template; }
    std::string Id() const override { return Require(_template).id; }
    void SetId(std::string id) override { Require(_template).id = std::move(id); }
    int MinElo() const { return Require(_template).min_elo; }
    int MaxElo() const { return Require(_template).max_elo; }
    const std::string& GachaOnWinId() const { return Require(_template).gacha_on_win; }

private:
    std::shared_ptr<ArenaStaticModel> _template;
};

class Progress : public IModel {
public:
    explicit Progress(std::shared_ptr<ProgressDynamicModel> data) : _data(std::move(data)) {}

    const std::shared_ptr<ProgressDynamicModel>& Data() const { return _data; }
    std::string Id() const override { return Require(_data).id; }
    void SetId(std::string id) override { Require(_data).id = std::move(id); }

private:
    std::shared_ptr<ProgressDynamicModel> _data;
};

class LevelData : public IModel {
public:
    std::string Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }

    std::string text;

private:
    std::string _id;
};

class ArenasWarehouse : public DataWarehouse<Arena> {};
class BuildingWarehouse : public DataWarehouse<Building> {};
class ChestWarehouse : public DataWarehouse<ChestModel> {};
class InventoryWarehouse : public DataWarehouse<Inventory> {};
class ItemWarehouse : public DataWarehouse<Item> {};
class ProgressWarehouse : public DataWarehouse<Progress> {};
class StatisticsWarehouse : public DataWarehouse<Statistic> {};

/// A character is pending while the one that it evolves into is not here.
class CharacterWarehouse : public DataWarehouse<Character> {
public:
    using DataWarehouse::ResolveReferences;
    bool ResolveReferences(const std::shared_ptr<Character>& model) override;
};

/// A player is pending while one of its characters is missing; it gets those that were found, each once.
class PlayerWarehouse : public DataWarehouse<Player> {
public:
    void InjectDependencies(Injector& inject) override { inject(_charactersWarehouse); }
    using DataWarehouse::ResolveReferences;
    bool ResolveReferences(const std::shared_ptr<Player>& model) override;

private:
    IWarehouse<Character>* _charactersWarehouse{};
};

class DIWarehousesInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

class DICharacterInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

class DIPlayerInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { container.Single<Player>(); }
};

/// Binds nothing: each feature's installer binds its own factory.
class DIFactoriesInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override {}
};

}  // namespace Norvane::Core
