// Buildings, chests and players: small entities over records that they share with the game models.
#pragma once

#include "rules/records/building_records.h"
#include "server_client/entities/data_warehouse.h"
#include "server_client/model/dynamic_records.h"
#include "server_client/model/static_records.h"

namespace Norvane::Core {

// Declared only: `Player` holds shared pointers to it, which do not need the full type.
class Character;

// Keeps no copies of its own: each getter reads the shared template or record anew, so a change
// made to the record elsewhere shows at once.
class Building {
public:
    using Factory = EntityFactory<Building, BuildingStaticModel, BuildingDynamicModel>;

    /// Reading what a null template or record would hold throws.
    Building(std::shared_ptr<BuildingStaticModel> buildingTemplate, std::shared_ptr<BuildingDynamicModel> data);
    virtual ~Building() = default;
    virtual void Init(std::shared_ptr<BuildingStaticModel> buildingTemplate,
                      std::shared_ptr<BuildingDynamicModel> data);

    const std::shared_ptr<BuildingStaticModel>& Template() const { return _template; }
    const std::shared_ptr<BuildingDynamicModel>& Data() const { return _data; }

    // The reference points into the record, so it must not outlive that record, which `Init` may
    // replace.
    const std::string& Id() const { return Require(_data).id; }
    int Level() const { return Require(_data).level; }
    int StoredResources() const { return Require(_data).storedResources; }
    int LastProductionTime() const { return Require(_data).lastProductionTime; }
    int StartBuildTime() const { return Require(_data).startBuildTime; }
    int BoostStartTime() const { return Require(_data).boostStartTime; }
    // The record keeps this flag as a number, and any value but 0 counts as true.
    bool IsBuilding() const { return Require(_data).bIsBuilding != 0; }
    bool IsBoosted() const { return Require(_data).bIsBoosted != 0; }

    const std::string& TemplateId() const { return Require(_template).id; }
    const std::string& Name() const { return Require(_template).name; }
    int Width() const { return Require(_template).width; }
    int Height() const { return Require(_template).height; }
    const std::string& Category() const { return Require(_template).category; }
    const std::string& WorkerRequired() const { return Require(_template).worker_required; }
    int BoostDuration() const { return Require(_template).boost_duration; }
    double BoostFactor() const { return Require(_template).boost_factor; }
    // Levels count from 0, with one build duration for each: five entries give a maximum level of
    // 4, and an empty list gives -1.
    int MaxLevel() const { return static_cast<int>(Require(_template).build_duration.size()) - 1; }

    // A level outside the template's list gives the nearest entry; an empty list throws.
    int GetBuildDuration(int level) const { return At(&BuildingStaticModel::build_duration, level); }
    int GetExperienceReward(int level) const { return At(&BuildingStaticModel::experience_reward, level); }
    int GetMainBuildingRequirement(int level) const {
        return At(&BuildingStaticModel::main_building_requeriment, level);
    }
    std::string GetResourceProduced(int level) const { return At(&BuildingStaticModel::resource_produced, level); }
    int GetResourceProduction(int level) const { return At(&BuildingStaticModel::resource_production, level); }
    int GetResourceStorage(int level) const { return At(&BuildingStaticModel::resource_storage, level); }
    int GetBoostCost(int level) const { return At(&BuildingStaticModel::boost_cost, level); }
    // Indexed by the level of the main building, not by this building's own.
    int GetMaxPerMainBuildingLevel(int mainBuildingLevel) const;
    /// "none" for an index other than 0 and 1.
    std::string GetBuildResource(int level, int resourceIndex) const;
    // Gives 0 for an index other than 0 and 1.
    int GetBuildCost(int level, int resourceIndex) const;

private:
    // Takes a pointer to the wanted list member, so that all per-level getters share one null
    // check and one clamp. With entries 10, 20 and 30, level 1 gives 20, level -1 gives 10 and
    // level 5 gives 30.
    template <class T>
    T At(std::vector<T> BuildingStaticModel::* list, int level) const {
        const std::vector<T>& values = Require(_template).*list;
        // Negative levels are raised to 0 before the conversion to unsigned, which would otherwise
        // turn -1 into a huge number and pick the last entry. For an empty list `size() - 1` wraps
        // around, so the index stays at the level and `at` throws.
        return values.at(std::min<std::size_t>(std::max(level, 0), values.size() - 1));
    }

    std::shared_ptr<BuildingStaticModel> _template;
    std::shared_ptr<BuildingDynamicModel> _data;
};

// Starts without a record or template, since its factory passes none. Call `Init` before using
// what the getters return.
class ChestModel {
public:
    // Takes the record first and the template second, the reverse of `Building::Init`.
    void Init(std::shared_ptr<ChestDynamicModel> newData, std::shared_ptr<ChestStaticModel> newTemplate);
    const std::shared_ptr<ChestDynamicModel>& Data() const { return _data; }
    const std::shared_ptr<ChestStaticModel>& Template() const { return _template; }

private:
    std::shared_ptr<ChestDynamicModel> _data;
    std::shared_ptr<ChestStaticModel> _template;
};

using ChestFactory = EntityFactory<ChestModel>;

class Player {
public:
    // Without an argument the player has no record, and `Data()` stays null until `Init`.
    explicit Player(std::shared_ptr<PlayerDynamicModel> data = nullptr) : _data(std::move(data)) {}
    virtual ~Player() = default;
    // Swaps the record only; the list of owned characters stays as it was.
    virtual void Init(std::shared_ptr<PlayerDynamicModel> data) { _data = std::move(data); }

    const std::shared_ptr<PlayerDynamicModel>& Data() const { return _data; }
    /// The player warehouse fills it.
    std::vector<std::shared_ptr<Character>>& OwnedCharacters() { return _ownedCharacters; }

private:
    std::shared_ptr<PlayerDynamicModel> _data;
    // Strong references: a character in this list stays alive even after its warehouse has dropped
    // it.
    std::vector<std::shared_ptr<Character>> _ownedCharacters;
};

}  // namespace Norvane::Core
