/*
 * Applies item operations to the player's inventories first and then sends the matching server
 * call. Each operation finishes its checks before it changes slots, quantities, currency or
 * levels, so a refusal only returns a code. Moves, swaps and removals go through SendChecked,
 * which compares the dynamic model with the expected result once the call succeeds; improving and
 * crafting report to a callback instead. A failed call posts a sync error, and nothing here undoes
 * the local change. Operations work on the entities in the two warehouses, while the slot checks
 * read the records of the dynamic model.
 */
#include "legacy/items/item_system.h"

#include <map>

#include "kernel/utils/utilities.h"
#include "legacy/entry_or.h"
#include "platform/text/strings.h"
#include "rules/error_codes.h"
#include "server_client/calls/building_calls.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/login/login_events.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_controller.h"

namespace Norvane::Core {
namespace {

/// What a recipe takes from an inventory, or why it cannot.
struct Materials {
    // Has to stay the first member: refusals build the struct from a code alone, which leaves the
    // amounts empty.
    int errorCode = ErrorCodes::ItemsNone;
    // One entry per line of the recipe, so the same item may appear twice, each time with its own
    // amount.
    std::vector<std::pair<std::shared_ptr<Item>, int>> amounts;
};

// Changes nothing, which lets callers refuse an operation before they have spent anything.
Materials GatherMaterials(const ItemStaticModel& recipe, const Inventory& inventory) {
    const auto& names = recipe.crafting_materials;
    // A recipe without materials is refused, not treated as free. Only the first name is tested
    // for the marker, in any letter case.
    if (names.empty() || Contains(ToLower(names.front()), "none")) return {ErrorCodes::ItemsInvalidOperation};
    Materials materials;
    // The keys are views into the recipe's names, which outlive the map, and 64-bit sums keep
    // repeated int amounts from overflowing.
    std::map<std::string_view, std::int64_t> needed;  // a material that is listed twice adds up
    for (int i = 0; i < std::ssize(names); ++i) {
        const int amount = EntryOr(recipe.crafting_amount, i);
        const auto item = inventory.GetitemByTemplate(names[i]);
        if (!item) return {ErrorCodes::ItemsSourceItemNotFound};
        // Compares with the running total, not with this line's amount. If wood is listed with 3
        // and then 4 while 6 are held, the first line passes and the second is refused, because 6
        // is below 7.
        if (item->Quantity() < (needed[names[i]] += amount)) return {ErrorCodes::ItemsCraftingInsufficientItems};
        materials.amounts.emplace_back(item, amount);
    }
    return materials;
}

/// The template id of the first material that is not held in the quantity expected.
std::optional<std::string> FirstMismatch(const Item& item, const ItemSystem::UsedMaterials& expected,
                                         const Inventory& inventory) {
    for (const std::string& name : item.CraftingMaterials()) {
        const auto material = inventory.GetitemByTemplate(name);
        // A material that is absent from the inventory is passed over. One that is held but has no
        // expected quantity counts as a mismatch, since -1 equals no quantity of 0 or more.
        if (material && material->Quantity() != expected.Get(material->Id(), -1)) return name;
    }
    return std::nullopt;
}

}  // namespace

void ItemSystem::InjectDependencies(Injector& inject) {
    inject(_staticModel, _dynamicModel, _items, _inventories, _serverTime, _callFactory, _itemFactory);
    inject(_userController, _messageBus);
}

// Serves both Swap and Move, so it uses only setters that the two calls share. The target
// inventory is not among them, which is why Move sets it beforehand.
template <class Call>
int ItemSystem::Exchange(Call& call, Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId) {
    const auto source = _inventories->Find(sourceInventoryId), target = _inventories->Find(targetInventoryId);
    if (!source || !target) return ErrorCodes::InventoryInvalidInstanceId;
    const auto moved = source->GetItemBySlotPosition(sourceSlotId);
    if (!moved) return ErrorCodes::InventoryInvalidSlot;
    if (moved->Quantity() <= 0) return ErrorCodes::ItemsNoQuantity;
    // The number of allowed categories serves as the number of slots: with 20 entries, positions 0
    // to 19 pass.
    if (targetSlotId < 0 || targetSlotId >= std::ssize(target->CategoriesAllowed()))
        return ErrorCodes::InventoryInvalidSlot;

    const auto displaced = target->GetItemBySlotPosition(targetSlotId);
    // Both ids are read before either slot is written. An empty target slot gives an empty id,
    // which leaves the source slot empty. If both slots are the same one, the ids are equal and
    // the item stays where it is.
    const std::string movedId = moved->Id(), displacedId = displaced ? displaced->Id() : "";
    source->SetOrRemoveSlot(sourceSlotId, displacedId);
    target->SetOrRemoveSlot(targetSlotId, movedId);

    call.SetTime(_serverTime->GetServerTimestamp());
    call.SetSourceInventoryId(sourceInventoryId);
    call.SetSoruceSlotID(std::to_string(sourceSlotId));
    call.SetTargetSlotID(std::to_string(targetSlotId));
    // The check may run after this method has returned. Capturing by value copies the strings
    // behind the reference parameters, so it does not depend on the caller's ids.
    SendChecked(call, [=, this] {
        return ValidateMove(sourceInventoryId, sourceSlotId, targetInventoryId, targetSlotId, movedId, displacedId);
    });
    return ErrorCodes::ItemsNone;
}

int ItemSystem::MoveOrSwap(Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId) {
    // A swap call carries a single inventory id, so it fits only when both slots belong to the
    // same inventory.
    if (sourceInventoryId == targetInventoryId) return Swap(sourceInventoryId, sourceSlotId, targetSlotId);
    return Move(sourceInventoryId, sourceSlotId, targetInventoryId, targetSlotId);
}

int ItemSystem::Swap(Id inventoryId, int sourceSlotId, int targetSlotId) {
    return Exchange(Require(_callFactory->Create<CallSwap>()), inventoryId, sourceSlotId, inventoryId, targetSlotId);
}

int ItemSystem::Move(Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId) {
    const auto call = _callFactory->Create<CallMove>();
    Require(call).SetTargetInventoryId(targetInventoryId);
    return Exchange(*call, sourceInventoryId, sourceSlotId, targetInventoryId, targetSlotId);
}

int ItemSystem::Remove(Id inventoryId, int slotId, int quantity) {
    const auto inventory = _inventories->Find(inventoryId);
    if (!inventory) return ErrorCodes::InventoryInvalidInstanceId;
    const auto item = inventory->GetItemBySlotPosition(slotId);
    if (!item) return ErrorCodes::InventoryInvalidSlot;
    if (item->Quantity() < quantity) return ErrorCodes::ItemsNoQuantity;

    // Removing 3 of 7 leaves 4 and keeps the slot; removing all 7 leaves 0 and clears it. The same
    // number is later compared with the server's result.
    const int left = item->Quantity() - quantity;
    if (left == 0) {
        inventory->RemoveSlot(slotId);
    } else {
        item->SetQuantity(left);
    }

    const auto call = _callFactory->Create<CallRemove>();
    Require(call).SetTime(_serverTime->GetServerTimestamp());
    call->SetSourceInventoryId(inventoryId);
    call->SetItemId(item->Id());
    call->SetQuantity(quantity);
    SendChecked(*call, [=, this] { return ValidateRemove(inventoryId, slotId, item->Id(), left); });
    return ErrorCodes::ItemsNone;
}

// Takes the materials and raises the level at once, without waiting for the reply.
int ItemSystem::ImproveItem(Id itemId, Inventory& resourcesInventory, Callback callback) {
    const auto item = _items->Find(itemId);
    if (!item) return ErrorCodes::ItemsInvalidInstanceId;
    const Materials materials = GatherMaterials(*item->Template(), resourcesInventory);
    if (materials.errorCode != ErrorCodes::ItemsNone) return materials.errorCode;

    // Repeated materials were checked against their sum, so subtracting line by line does not take
    // a quantity below zero.
    for (const auto& [material, amount] : materials.amounts) material->SetQuantity(material->Quantity() - amount);
    item->LevelUp();

    const auto call = _callFactory->Create<CallImproveItem>();
    Require(call).SetTime(_serverTime->GetServerTimestamp());
    call->SetDynamicItemId(itemId);
    const auto succeeded = [callback](CallBase&) {
        if (callback) callback(true);
    };
    // The callback hears of the failure before the sync error is posted; doCraftItem does it the
    // other way round.
    const auto failed = [this, callback](CallBase& done) {
        if (callback) callback(false);
        SendSyncErrorEvent(done.errorCode);
    };
    call->Call(Guarded(this, succeeded), Guarded(this, failed));
    return ErrorCodes::ItemsNone;
}

int ItemSystem::CraftItem(const Item& item, Inventory& resourcesInventory, Callback onFinish, int quantity) {
    return doCraftItem(item.Id(), item.TemplateId(), resourcesInventory, std::move(onFinish), quantity);
}

// If the inventory already holds an item of this template, that item is crafted again under its
// own id; otherwise the id is passed on empty.
int ItemSystem::CraftItem(Id templateId, Inventory& resourcesInventory, Callback onFinish, int quantity) {
    const auto held = resourcesInventory.GetitemByTemplate(templateId);
    return doCraftItem(held ? held->Id() : "", templateId, resourcesInventory, std::move(onFinish), quantity);
}

int ItemSystem::doCraftItem(Id itemId, Id templateId, Inventory& resourcesInventory, Callback onFinish, int quantity) {
    const auto existing = _items->Find(itemId);
    // A registered item brings its own template, and templateId counts only when no item is found
    // under the id.
    const auto recipe = existing ? existing->Template() : _staticModel->GetItem(templateId);
    if (!recipe) return ErrorCodes::ItemsInvalidInstanceId;
    if (_userController->GetResourceAmount(recipe->crafting_currency) < recipe->crafting_cost)
        return ErrorCodes::ItemsCraftingNotEnoughResources;
    const Materials materials = GatherMaterials(*recipe, resourcesInventory);
    if (materials.errorCode != ErrorCodes::ItemsNone) return materials.errorCode;

    // Comes after the last refusal because it may register a new item. Its template is known to
    // exist by now: either the item was found, or the static model returned the recipe for the
    // same templateId.
    const auto item = FinItemValidInstance(itemId, templateId);
    _userController->SpendResource(recipe->crafting_currency, recipe->crafting_cost);
    for (const auto& [material, amount] : materials.amounts) {
        material->SetQuantity(material->Quantity() - amount);
        // Materials that are used up leave the inventory before the crafted item is added.
        if (material->Quantity() == 0) resourcesInventory.Remove(material);
    }
    resourcesInventory.AddItem(item);

    const auto call = _callFactory->Create<CallCraftItem>();
    Require(call).SetTime(_serverTime->GetServerTimestamp());
    call->SetStaticItemId(item->TemplateId());
    // The server is told the id chosen here, including one just generated for a new item.
    call->SetDynamicItemId(item->Id());
    call->SetTargetInventory(resourcesInventory.Id());
    call->SetQuantity(quantity);
    const auto succeeded = [onFinish](CallBase&) {
        if (onFinish) onFinish(true);
    };
    const auto failed = [this, onFinish](CallBase& done) {
        SendSyncErrorEvent(done.errorCode);
        if (onFinish) onFinish(false);
    };
    call->Call(Guarded(this, succeeded), Guarded(this, failed));
    return ErrorCodes::ItemsNone;
}

std::shared_ptr<Item> ItemSystem::CreateNewItem(Id templateId) {
    const auto definition = _staticModel->GetItem(templateId);
    if (!definition) return nullptr;
    const auto record = std::make_shared<ItemDynamicModel>();
    record->templateId = templateId;
    record->quantity = 1;
    // Draws again while the id belongs to a record in the dynamic model. The id is not reserved,
    // so it counts as taken only once the record is stored.
    do {
        record->id = RandomIdGenerator::GenerateNewId();
    } while (_dynamicModel->GetItem(record->id));
    return _itemFactory->Create(definition, record);
}

std::shared_ptr<Item> ItemSystem::FinItemValidInstance(Id itemId, Id templateId) {
    if (auto existing = _items->Find(itemId)) return existing;
    const auto item = CreateNewItem(templateId);
    if (item) {
        // Both steps are needed: the first makes the record visible to the dynamic model and so to
        // the id check, the second lets _items find the entity.
        _dynamicModel->SetItem(item->Id(), item->Data());
        _items->Register(item->Id(), item);
    }
    return item;
}

void ItemSystem::SendSyncErrorEvent(int errorCode) {
    _messageBus->Notify(SyncErrorEvent(errorCode));
}

// Runs the check only after a successful reply, so it judges the state at that moment. A reply
// that disagrees takes the same path as a failed call.
void ItemSystem::SendChecked(CallBase& call, std::function<bool()> agrees) {
    const auto failed = [this](CallBase& done) { SendSyncErrorEvent(done.errorCode); };
    const auto succeeded = [failed, agrees](CallBase& done) {
        if (!agrees()) failed(done);
    };
    call.Call(Guarded(this, succeeded), Guarded(this, failed));
}

// An unknown inventory never matches, not even when an empty slot is asked for.
bool ItemSystem::Holds(Id inventoryId, int slotId, Id itemId) const {
    const auto inventory = _dynamicModel->GetInventory(inventoryId);
    return inventory && inventory->GetSlotByPosition(slotId).itemId == itemId;
}

bool ItemSystem::ValidateSwap(Id inventoryId, int sourceSlotId, int targetSlotId, Id sourceItemId,
                              Id targetItemId) const {
    return ValidateMove(inventoryId, sourceSlotId, inventoryId, targetSlotId, sourceItemId, targetItemId);
}

// The ids are compared crosswise. After a sword in slot 2 trades places with a shield in slot 5,
// slot 2 must hold the shield and slot 5 the sword.
bool ItemSystem::ValidateMove(Id sourceInventoryId, int sourceSlotId, Id targetInventoryId, int targetSlotId,
                              Id sourceItemId, Id targetItemId) const {
    return Holds(sourceInventoryId, sourceSlotId, targetItemId) && Holds(targetInventoryId, targetSlotId, sourceItemId);
}

bool ItemSystem::ValidateRemove(Id inventoryId, int slotId, Id itemId, int quantityLeft) const {
    // Once nothing is left the slot must be empty, and the item's record no longer matters.
    if (quantityLeft == 0) return Holds(inventoryId, slotId, "");
    const auto record = _dynamicModel->GetItem(itemId);
    return Holds(inventoryId, slotId, itemId) && record && record->quantity == quantityLeft;
}

bool ItemSystem::ValidateImproveItem(Id itemId, int newLevel, const UsedMaterials& usedMaterials,
                                     const Inventory& inventory) const {
    const auto item = _items->Find(itemId);
    // The lookup comes first because the level and the materials are read from the item it finds.
    return item && item->Level() == newLevel && !FirstMismatch(*item, usedMaterials, inventory);
}

// Stops at the first disagreement and logs only that one: a missing item, then the currency, then
// the materials.
bool ItemSystem::ValidateCraftItem(Id templateId, const UsedMaterials& usedMaterials, const Inventory& inventory,
                                   int newResourceAmount, int slotPosition) const {
    const auto item = inventory.GetitemByTemplate(templateId);
    if (!item) {
        Log::Info("#ItemSystem#  null item {}", templateId);
    } else if (_userController->GetResourceAmount(item->GetCraftingCurrency()) != newResourceAmount) {
        Log::Info("#ItemSystem#  resource amount not match -->{}", item->GetCraftingCurrency());
    } else if (const auto material = FirstMismatch(*item, usedMaterials, inventory)) {
        Log::Info("#ItemSystem#  item quantity not match -> {}", *material);
    } else {
        return true;
    }
    return false;
}

void DIItemInstaller::InstallBindings(Container& container) {
    container.Single<Item::Factory>();
    container.Single<ItemSystem>();
    // Lists the same call types that the operations above create, so a new operation with its own
    // call needs an entry here.
    BindCallFactories<CallMove, CallSwap, CallRemove, CallImproveItem, CallCraftItem>(container);
}

}  // namespace Norvane::Core
