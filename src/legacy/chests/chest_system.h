// Prizes that the server draws: chests that open with time or for premium, and spins that cost a resource.
// Nothing changes here before the server has agreed. A refusal reaches the error callback at once, with a code of
// `ErrorCodes`; a failed call gives `ResultCallError`. Any callback may be empty.
#pragma once

#include "rules/records/reward_records.h"
#include "server_client/calls/call_base.h"
#include "server_client/entities/entities.h"

namespace Norvane::Core {

class BuildingSystem;
class IGameStaticModel;
class UserController;

using OnChestStartOpenSuccess = Action;
using OnChestSuccess = std::function<void(const std::vector<GachaPrizesModel>& prizes)>;
using OnChestError = std::function<void(int errorCode)>;
using OnSpinSuccess = OnChestSuccess;
using OnSpinError = OnChestError;

/// An inventory index is the key of the chest's record in the player's state.
class ChestSystem : public Injectable {
public:
    using TimeSpan = DateTime::duration;
    using Id = const std::string&;

    void InjectDependencies(Injector& inject) override;

    void StartOpen(Id chestId, OnChestStartOpenSuccess onStarted, OnChestError onError);
    void OpenInstantly(Id chestId, Id inventoryIndex, OnChestSuccess onSuccess, OnChestError onError);
    void FinishOpen(Id chestId, Id inventoryIndex, OnChestSuccess onSuccess, OnChestError onError);
    void FinishOpenFree(Id chestId, OnChestSuccess onSuccess, OnChestError onError);
    void FinishOpenInstantly(Id chestId, Id inventoryIndex, OnChestSuccess onSuccess, OnChestError onError);

    TimeSpan GetOpenTimeLeft(const ChestDynamicModel& record) const;
    /// A closed chest has all of its time left.
    TimeSpan GetOpenTimeLeft(const ChestModel& chest) const;
    // These give `ResourcesWarehouse::kNoPrice` when "time" has no definition.
    int GetOpenInstantlyPriceQuantity(TimeSpan timeLeft) const;
    int GetOpenInstantlyPriceQuantity(const ChestDynamicModel& record, TimeSpan& timeLeft) const;
    int GetOpenInstantlyPriceQuantity(const ChestModel& chest, TimeSpan& timeLeft) const;
    std::string GetOpenInstantlyPriceResource() const;
    /// Whether the record's time left has a price, and the player can pay it.
    bool ValidateResources(const ChestDynamicModel& record) const;

    /// A free chest of that id comes first. Null when there is none.
    std::shared_ptr<ChestDynamicModel> GetChest(Id chestId, bool& free) const;
    void RemoveChest(Id chestId, Id inventoryIndex, bool free);
    static void CallChestErrorCallback(int errorCode, const OnChestError& callback);

private:
    /// Gives `ChestsNone`, or why the request is refused.
    using Check = std::function<int(const ChestDynamicModel&)>;

    /// Null when the request was refused.
    template <class Call>
    std::shared_ptr<Call> Prepare(Id chestId, bool mustBeOpening, const Check& check, const OnChestError& onError);
    template <class Call>
    void Open(Id chestId, Id inventoryIndex, bool mustBeOpening, const Check& check, OnChestSuccess onSuccess,
              OnChestError onError);
    int CheckTimeIsUp(const ChestDynamicModel& record) const;
    int CheckPrice(const ChestDynamicModel& record) const;

    IGameDynamicModel* _dynamicModel{};
    ServerTimeController* _serverTime{};
    BuildingSystem* _buildingSystem{};
    CallFactory* _callFactory{};
    IWarehouse<ChestModel>* _warehouse{};
};

class GachaSpinSystem : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void LaunchSpin(const std::string& spinId, OnSpinSuccess onSuccess, OnSpinError onError);
    static void CallSpinErrorCallback(int errorCode, const OnSpinError& callback);

private:
    std::optional<int> Refusal(const std::string& spinId) const;

    IGameStaticModel* _staticModel{};
    ServerTimeController* _serverTime{};
    Ref<UserController> _userController;
    CallFactory* _callFactory{};
};

/// The prices come from the building system, so it needs `DIBuildingInstaller`.
class DIChestInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

class DIGachaInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { container.Single<GachaSpinSystem>(); }
};

}  // namespace Norvane::Core
