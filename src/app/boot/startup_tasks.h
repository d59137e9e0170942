// The base game's steps of the start-up graph.
#pragma once

#include "kernel/boot/task.h"
#include "kernel/mvc/mvc.h"
#include "legacy/sales/sales.h"
#include "legacy/warehouses/warehouses.h"
#include "server_client/calls/call_base.h"
#include "server_client/login/authentication.h"
#include "server_client/login/login_events.h"

namespace Norvane::Core {

/// Signs in to the platform's game services, but asks a player who has declined only once. It goes before the login,
/// after which it links the two accounts.
class TaskAuthenticate : public Task {
public:
    static constexpr int SOCIAL_AUTH_TIMEOUT_SECONDS = 5;
    static constexpr std::string_view kHasTriedAuthenticationKey = "HasTriedAuthentication";

    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Routine TimeOut();
    void OnAnswer(bool signedIn);
    void OnLoginOk(const LoginOkEvent&);
    void UpdateLink();

    IAuthenticationSystem* _authenticateSystem{};
    UserModel* _userModel{};
    CallFactory* _callFactory{};
    IMessageBusGlobalSubscriber* _messageBus{};
    CoreServerSettings* _serverSettings{};
    Connection _login;
    bool _timeout = false;
};

// A level of its own parts it from the kernel's empty task of that name.
namespace BaseGame {

class TaskInitControllers : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<PooledByTypeController> _pooledByTypeController;
};

}  // namespace BaseGame

// These two have nothing to do.
class TaskInitRegionChat : public Task {};
class TaskLoadBundles : public Task {};

/// Builds the entities of the player's server-side state. A record that cannot be built leaves the task open.
class TaskInitWarehouses : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    void FillBuildings();
    void FillItemsAndInventories();
    void FillCharacters();
    void FillPlayers();
    void FillArenas();
    void FillIncrementalSales();
    void FillChests();

    IGameDynamicModel* _dynamicModel{};
    IGameStaticModel* _staticModel{};
    IWarehouse<Building>* _buildings{};
    IWarehouse<Character>* _characters{};
    IWarehouse<Inventory>* _inventories{};
    IWarehouse<Item>* _items{};
    IWarehouse<Player>* _players{};
    IWarehouse<Arena>* _arenas{};
    IWarehouse<IIncrementalSale>* _incrementalSales{};
    IWarehouse<ChestModel>* _chests{};
    Building::Factory* _buildingFactory{};
    Item::Factory* _itemFactory{};
    Inventory::Factory* _inventoryFactory{};
    ICharacterFactory* _characterFactory{};
    IncrementalSaleFactory* _incrementalSaleFactory{};
    ChestFactory* _chestFactory{};
    ISalesSystem* _salesSystem{};
};

class SetupTargetFrameRate : public Component {
public:
    void Fields(FieldList& field) override { field("_frameRate", _frameRate); }
    void WhenCreated() override { Runtime::Current().SetTargetFrameRate(_frameRate); }

private:
    int _frameRate = 60;
};

}  // namespace Norvane::Core
