#pragma once

#include "server_client/calls/call_base.h"
#include "server_client/entities/inventory.h"

namespace Norvane::Core {

class IGameStaticModel;
class UserController;

/// Changes the player's items at once, and then tells the server. A failed call, or a reply that disagrees, posts
/// `SyncErrorEvent`. The operations answer a code of `ErrorCodes`, 300 once the call is sent; after a refusal nothing
/// has been changed and no callback runs.
class ItemSystem : public Injectable {
public:
    /// Told whether the server accepted. It may be empty.
    using Callback = std::function<void(bool)>;
    using Id = const std::string&;
    /// The quantity that each material should have left, by its item id.
    using UsedMaterials = OrderedMap<std::string, int>;

    void InjectDependencies(Injector& inject) override;

    // These exchange what two slots hold; nothing stacks.
    int MoveOrSwap(Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId);
    int Swap(Id inventoryId, int sourceSlotId, int targetSlotId);
    int Move(Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId);
    /// `quantity` must be above 0.
    int Remove(Id inventoryId, int slotId, int quantity);

    int ImproveItem(Id itemId, Inventory& resourcesInventory, Callback callback);
    // `quantity` is only passed on to the server.
    int CraftItem(const Item& item, Inventory& resourcesInventory, Callback onFinish, int quantity);
    int CraftItem(Id templateId, Inventory& resourcesInventory, Callback onFinish, int quantity);
    virtual int doCraftItem(Id itemId, Id templateId, Inventory& resourcesInventory, Callback onFinish, int quantity);

    /// One unit under an unused id, not registered anywhere. Null for an unknown template.
    std::shared_ptr<Item> CreateNewItem(Id templateId);
    /// The item of that id, or else a new one, which is registered.
    std::shared_ptr<Item> FinItemValidInstance(Id itemId, Id templateId);
    void SendSyncErrorEvent(int errorCode);

    // Whether the player's state agrees with an operation. An empty item id stands for an empty slot.
    bool ValidateSwap(Id inventoryId, int sourceSlotId, int targetSlotId, Id sourceItemId, Id targetItemId) const;
    bool ValidateMove(Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId, Id sourceItemId,
                      Id targetItemId) const;
    bool ValidateRemove(Id inventoryId, int slotId, Id itemId, int quantityLeft) const;
    bool ValidateImproveItem(Id itemId, int newLevel, const UsedMaterials& usedMaterials,
                             const Inventory& inventory) const;
    bool ValidateCraftItem(Id templateId, const UsedMaterials& usedMaterials, const Inventory& inventory,
                           int newResourceAmount, int slotPosition) const;

private:
    /// Sends the call, which has its target set, unless the exchange is refused.
    template <class Call>
    int Exchange(Call& call, Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId);
    void SendChecked(CallBase& call, std::function<bool()> agrees);
    bool Holds(Id inventoryId, int slotId, Id itemId) const;

    IGameStaticModel* _staticModel{};
    IGameDynamicModel* _dynamicModel{};
    IWarehouse<Item>* _items{};
    IWarehouse<Inventory>* _inventories{};
    ServerTimeController* _serverTime{};
    CallFactory* _callFactory{};
    Item::Factory* _itemFactory{};
    Ref<UserController> _userController;
    IMessageBusGlobalSubscriber* _messageBus{};
};

/// The system, the item factory, and the factories of the calls.
class DIItemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

class DIInventoryServiceInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { container.Single<Inventory::Factory>(); }
};

/// Binds nothing: `DIItemInstaller` has it all.
class DIItemServiceInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override {}
};

}  // namespace Norvane::Core
