// The building rules, which the client and the server both run. They read no clock, save nothing and throw nothing for
// a refusal: an operation answers false (or 0, or -1), leaves the reason in `lastOperation`, and changes nothing else.
//
// Each `…Internal` twin can keep a success out of `lastOperation`; a failure is recorded regardless.
// Without `spendResources` nothing is checked or paid, but workers are still taken and given back.
#pragma once

#include "platform/engine.h"
#include "rules/buildings/resources_warehouse.h"
#include "rules/error_codes.h"
#include "rules/records/building_records.h"

namespace Norvane::Core {

struct OperationRecord {
    int time = 0;
    bool success = false;
    /// Empty on success.
    std::string message;
    int errorCode = ErrorCodes::BuildingsNone;
};

struct BuildingOperationRecord : OperationRecord {
    std::string buildingDataId;
    std::string buildingTemplateId;
    /// What was paid, refunded, produced or collected: two parallel lists.
    std::vector<std::string> resources;
    std::vector<int> amounts;
    int xp = 0;
};

/// A template's entry for a level, which is held within the levels that the template and the list have.
template <class T>
T AtLevel(const BuildingStaticModel& building, const std::vector<T>& list, int level, T missing = {}) {
    const int count = static_cast<int>(std::min(list.size(), building.build_cost_1.size()));
    return count == 0 ? missing : list[std::clamp(level, 0, count - 1)];
}

class BuildingsController {
public:
    /// Never changed once made, so it can be kept until the server has answered.
    using Operation = std::shared_ptr<const BuildingOperationRecord>;
    using Id = const std::string&;

    // Templates and instances. The records are shared with the caller and changed in place.

    /// From a JSON array of templates, whose counts become 0. Throws `JsonError`.
    void Init(std::string_view json);
    void Clear();
    void ClearTemplates() { buildings_templates.Clear(); }
    void ClearData();
    void SetTemplates(const std::vector<std::shared_ptr<BuildingStaticModel>>& templates);
    /// Adds and counts those whose id is new.
    void SetData(const std::vector<std::shared_ptr<BuildingDynamicModel>>& instances);
    int QuantityOf(Id templateId) const { return buildings_type_quantities.Get(templateId); }
    // Null when there is none.
    std::shared_ptr<BuildingStaticModel> GetTemplate(Id templateId) const {
        return buildings_templates.Get(templateId);
    }
    std::shared_ptr<BuildingDynamicModel> GetData(Id id) const { return buildings_data.Get(id); }
    /// Leaves the count as it is.
    void RemoveData(Id id) { buildings_data.Remove(id); }
    /// "[A,B,]"
    std::string TemplatesList() const;
    void UpdateTime(int seconds) { time = seconds; }
    /// An id needs an ASCII letter.
    static bool IsValidId(Id id);
    bool IsIdAvailable(Id id) const { return !buildings_data.Contains(id); }

    // Workers: a running construction occupies one unit of its template's worker resource.

    int CalculateWorkerCapacity(Id worker) const;
    int CalculateWorkersInUse(Id worker) const;
    /// Whether a unit is held. With `check`, first fails when the whole capacity is in use.
    bool IsWorkerAvailable(Id worker, bool check = false);
    void UseWorker(Id worker) { resources->Spend(worker, 1); }
    void FreeWorker(Id worker) { resources->Store(worker, 1); }

    // Requirements. These answer false or 0 for an unknown template.

    bool RequiresWorker(Id templateId) const;
    bool CanBeBuiltByQuantity(Id templateId) const;
    bool CanBeBuiltByLevel(Id templateId, int level) const;
    /// Unlike the operations, this looks "none" up like any resource.
    bool CanBeBuiltByResources(Id templateId, int level) const;
    int GetMainBuildingRequirement(Id templateId, int level) const;
    bool HasEnoughResources(Id resource, int amount) const;

    // Construction. The instant forms need no worker and cost only premium.

    bool Create(Id id, Id templateId, bool spend = true) { return CreateInternal(id, templateId, spend); }
    bool CreateInternal(Id id, Id templateId, bool spendResources = true, bool recordOperation = true);
    bool CreateInstantly(Id id, Id templateId, bool spend = true) {
        return CreateInstantlyInternal(id, templateId, spend);
    }
    bool CreateInstantlyInternal(Id id, Id templateId, bool spendResources = true, bool recordOperation = true);
    /// `level` is the one checked and charged; the level reached is always the next.
    bool Build(Id id, int level, bool spend = true) { return BuildInternal(id, level, spend); }
    bool BuildInternal(Id id, int level, bool spendResources = true, bool recordOperation = true);
    bool BuildInstantly(Id id, int level, bool spend = true) { return BuildInstantlyInternal(id, level, spend); }
    bool BuildInstantlyInternal(Id id, int level, bool spendResources = true, bool recordOperation = true);
    bool FinishBuild(Id id) { return FinishBuildInternal(id); }
    bool FinishBuildInternal(Id id, bool recordOperation = true);
    bool FinishBuildInstantly(Id id, bool spend = true) { return FinishBuildInstantlyInternal(id, spend); }
    bool FinishBuildInstantlyInternal(Id id, bool spendResources = true, bool recordOperation = true);
    /// Refunds the costs, paid or not. Cancelling the first construction removes the building.
    bool CancelBuild(Id id) { return CancelBuildInternal(id); }
    bool CancelBuildInternal(Id id, bool recordOperation = true);
    bool Destroy(Id id) { return DestroyInternal(id); }
    bool DestroyInternal(Id id, bool recordOperation = true);

    /// Turns true one second later than `FinishBuild` starts to succeed.
    bool CheckBuildCompletion(Id id) { return CheckBuildCompletionInternal(id); }
    bool CheckBuildCompletionInternal(Id id, bool recordOperation = true);
    // These answer -1 when they fail.
    int CalculateBuildRemainingTime(Id id, int level) { return CalculateBuildRemainingTimeInternal(id, level); }
    int CalculateBuildRemainingTimeInternal(Id id, int level, bool recordOperation = true);
    int CalculateCreatePremiumCost(Id templateId) { return CalculateCreatePremiumCostInternal(templateId); }
    int CalculateCreatePremiumCostInternal(Id templateId, bool recordOperation = true);
    int CalculateBuildPremiumCost(Id id, int level) { return CalculateBuildPremiumCostInternal(id, level); }
    int CalculateBuildPremiumCostInternal(Id id, int level, bool recordOperation = true);
    int CalculateFinishPremiumCost(Id id, int level) { return CalculateFinishPremiumCostInternal(id, level); }
    int CalculateFinishPremiumCostInternal(Id id, int level, bool recordOperation = true);

    // Production. Rates are units an hour; the operations answer 0 or false when they fail.

    static double CalculateRegularProduction(double production, int lastCollectionTime, int currentTime);
    /// Only the extra share. The window counts by time alone, bought or not.
    static double CalculateBoostedProduction(double production, int lastCollectionTime, int boostStartTime,
                                             int boostDuration, double boostFactor, int currentTime);
    static double CalculateProduction(double production, int lastCollectionTime, int boostStartTime, int boostDuration,
                                      double boostFactor, int currentTime);

    /// What the finished buildings that only store the resource can hold.
    int CalculateMaxCapacity(Id resource) const;
    /// What waits in the buildings to be collected.
    int CalculateCurrentAmount(Id resource) const;
    /// For `produce_when_full` templates: fills the building up to its storage.
    int ProduceResources(Id id) { return ProduceResourcesInternal(id); }
    int ProduceResourcesInternal(Id id, bool recordOperation = true);
    /// For the others: the storage limits the building and the player's stock together.
    int ProduceCombinedResources(Id id) { return ProduceCombinedResourcesInternal(id); }
    int ProduceCombinedResourcesInternal(Id id, bool recordOperation = true);
    bool UpdateLastProductionTime(Id id) { return UpdateLastProductionTimeInternal(id); }
    bool UpdateLastProductionTimeInternal(Id id, bool recordOperation = true);
    /// Collecting a full building drops whatever was due and found no room.
    int CollectResources(Id id) { return CollectResourcesInternal(id); }
    int CollectResourcesInternal(Id id, bool recordOperation = true);
    int RemoveResources(Id id, int amount) { return RemoveResourcesInternal(id, amount); }
    int RemoveResourcesInternal(Id id, int amount, bool recordOperation = true);
    bool BoostProduction(Id id) { return BoostProductionInternal(id); }
    bool BoostProductionInternal(Id id, bool recordOperation = true);
    int CalculateRemainingBoostTime(Id id);
    /// Whether the building is still boosted.
    bool UpdateBoostState(Id id) { return UpdateBoostStateInternal(id); }
    bool UpdateBoostStateInternal(Id id, bool recordOperation = true);

    // These only make the record.
    Operation GenerateMissingTemplateError(Id templateId) const;
    Operation GenerateMissingDataError(Id id) const;
    Operation GenerateInvalidIdError(Id id) const;
    Operation GenerateIdUsedError(Id id) const;
    Operation GenerateNoResourcesError(Id id, Id templateId) const;
    Operation GenerateInvalidOperationError(Id id, Id templateId) const;
    Operation GenerateInvalidDefinitionError(Id id, Id templateId) const;
    Operation GenerateMissingMainBuildingError(Id id, Id templateId) const;
    Operation GenerateInvalidMainBuildingLevelError(Id id, Id templateId) const;
    Operation GenerateMaxQuantityReachedError(Id id, Id templateId) const;
    Operation GenerateMaxLevelReachedError(Id id, Id templateId) const;
    Operation GenerateNoProductionError(Id id, Id templateId) const;
    Operation GenerateInvalidStateError(Id id, Id templateId) const;
    Operation GenerateWorkerNotAvailableError(Id id, Id templateId) const;
    Operation GenerateAllWorkersUsedError(int inUse, int capacity, int held) const;

    OrderedMap<std::string, std::shared_ptr<BuildingStaticModel>> buildings_templates;
    OrderedMap<std::string, std::shared_ptr<BuildingDynamicModel>> buildings_data;
    OrderedMap<std::string, int> buildings_type_quantities;
    std::string main_building_id = "MAIN_BUILDING";
    int time = 0;
    /// May be replaced, but never by null.
    std::shared_ptr<ResourcesWarehouse> resources = std::make_shared<ResourcesWarehouse>();
    /// Null until something has been recorded.
    Operation lastOperation;

private:
    /// An instance with its template; false when either is missing.
    struct Site {
        explicit operator bool() const { return data && kind; }
        template <class T>
        T Current(std::vector<T> BuildingStaticModel::* list) const {
            return AtLevel(*kind, *kind.*list, data->level);
        }
        int NextLevel() const;
        bool IsStanding() const { return data->level >= 0 && !data->bIsBuilding; }

        std::shared_ptr<BuildingDynamicModel> data;
        std::shared_ptr<BuildingStaticModel> kind;
    };
    struct Amount {
        std::string resource;
        int amount;
    };
    using Amounts = std::vector<Amount>;
    using ErrorMaker = Operation (BuildingsController::*)(Id, Id) const;

    static Amounts CostsOf(const BuildingStaticModel& kind, int level);
    bool Holds(const Amounts& costs) const;
    std::vector<Site> Sites() const;

    // A false answer of any of these has been recorded.
    bool Fail(Operation error);
    bool Fail(ErrorMaker error, const Site& site);
    Site FindSite(Id id);
    Site FindConstruction(Id id);
    /// The instance is not added yet.
    Site PlanCreation(Id id, Id templateId);
    Site PlanUpgrade(Id id, int level);
    bool CheckMainBuilding(const Site& site, int level, bool countsAsNew);
    bool CheckWorker(const Site& site);
    bool CheckCosts(const Site& site, int level);
    bool CheckPriced(const Site& site, int price);
    bool PayPremium(const Site& site, int price, bool spendResources);

    void Succeed(bool recordOperation, const Site& site, const Amounts& amounts = {}, int xp = 0);
    Operation MakeError(int code, std::string message, Id id, Id templateId) const;

    int PremiumPriceOf(const BuildingStaticModel& kind, int level) const;
    int PremiumPriceOfSeconds(int seconds) const;
    /// Negative once the time is past.
    int SecondsLeft(const Site& site, int level) const;
    void StartConstruction(const Site& site);
    void PayAndConstruct(const Site& site, int level, bool spendResources);
    void RaiseLevel(const Site& site);
    void CompleteConstruction(const Site& site);
    void ReleaseWorker(const Site& site);

    double ProductionDue(const Site& site) const;
    void StoreProduction(const Site& site, double due, int units);
    void ClearEndedBoost(const Site& site);
};

}  // namespace Norvane::Core
