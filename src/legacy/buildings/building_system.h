#pragma once

#include "kernel/analytics/analytics.h"
#include "rules/buildings/buildings_controller.h"
#include "server_client/entities/entities.h"
#include "server_client/model/user_controller.h"

namespace Norvane::Core {

class CallBuildingsBase;
class IGameDynamicModel;
class IGameStaticModel;
class ServerTimeController;

/// Runs each building operation in the rules, applies its costs to the profile, and then tells the server. What was
/// changed stays when the call fails. The operations answer a code of `ErrorCodes`, 200 on success; after a refusal
/// nothing has been changed or sent.
class BuildingSystem : public IPremiumPrices, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Loads the templates, the player's buildings and the resource definitions. Needed after every login.
    void Init();
    void UpdateTime();
    void UpdateResources();
    void UpdateTimeAndResources();

    int Create(const std::string& id, const std::string& templateId, bool spendResources);
    int CreateInstantly(const std::string& id, const std::string& templateId, bool spendResources);
    // `level` is the building's current one.
    int Build(const std::string& id, int level, bool spendResources);
    int BuildInstantly(const std::string& id, int level, bool spendResources);
    /// Cancelling the first construction removes the building.
    int CancelBuild(const std::string& id);
    int FinishBuild(const std::string& id, bool spendResources);
    int FinishBuildInstantly(const std::string& id, bool spendResources);
    int BoostProduction(const std::string& id);
    // These answer the units collected, which reach the profile only with the server's reply.
    int ProduceAndCollectResources(const std::string& id);
    virtual int CollectResources(const std::string& id);

    /// By the clock as it was last updated.
    bool CheckBuildCompletion(const std::string& id) { return _controller->CheckBuildCompletion(id); }
    int CalculateBuildRemainingTime(const std::string& id, int level);
    int CalculateRemainingBoostTime(const std::string& id);
    bool UpdateBoostState(const std::string& id);
    std::string GetNewBuildingId(const std::string& templateId) const;
    int GetMaxCapacity(const std::string& resource) const;
    /// The rules' store with the current definitions and amounts. It needs no `Init`.
    const ResourcesWarehouse& CurrentResources();
    int GetPremiumForResource(const std::string& resourceName, int amount) override;
    /// Does nothing: a reply that disagrees only goes unreported.
    void SendSyncErrorEvent() {}

    std::vector<std::shared_ptr<Building>> buildings;

private:
    using Operation = BuildingsController::Operation;
    using RecordCheck = std::function<bool(const BuildingDynamicModel&)>;
    /// The error event of a failed call; the code is added to the message.
    struct Failure {
        std::string name, message;
    };

    /// "id(template id)"; empty for a building that the player does not have.
    std::string Describe(const std::string& id) const;
    std::string NameOf(const Operation& operation) const;
    void ApplyCosts(const Operation& operation);
    void ApplyRefunds(const Operation& operation);
    void GiveExperience(const Operation& operation);
    void AddBuilding(const std::string& id, const std::string& templateId);
    void DropIfRemoved(const std::string& id);

    void Send(CallBuildingsBase& call, const std::string& id, Action onOk, Failure failure);
    /// Runs `report` if the building's record passes the check by then.
    Action IfRecord(const std::string& id, RecordCheck check, Action report);
    Action ReportBuilt(const Operation& operation);
    void TrackBuildingEvents(ResourceEvent::EType type, const std::string& itemType, const std::string& itemId,
                             const Operation& operation);

    BuildingsController* _controller{};
    IWarehouse<Building>* _buildingWarehouse{};
    IWarehouse<Character>* _characterWarehouse{};
    IGameStaticModel* _staticModel{};
    IGameDynamicModel* _dynamicModel{};
    IAnalyticsProvider* _analytics{};
    Ref<UserController> _userController;
    ServerTimeController* _serverTime{};
    CallFactory* _callFactory{};
    Building::Factory* _buildingFactory{};
};

class DIBuildingInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

/// The factories of the calls that `BuildingSystem` sends.
class DIBuildingServiceInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
