/*
 * Turns item and inventory records into working entities, and places, stacks and removes items. An
 * inventory's record stores only item ids by slot, and the items themselves are looked up in the
 * injected warehouse on every call, so an item has to be registered there to be found. Adding goes
 * from the search for a valid slot to `AddItemAtSlot`, which either raises the quantity of a held
 * stack or writes the id into the slot.
 */
#include "server_client/entities/inventory.h"

#include "rules/stats/stat_modifiers.h"
#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core {

Item::Item(std::shared_ptr<ItemStaticModel> itemTemplate, std::shared_ptr<ItemDynamicModel> data) {
    Assign(std::move(itemTemplate), std::move(data));
    // Runs this class's own version, as a subclass is not built yet; `Init` makes the virtual call
    // instead.
    Item::CreateAndSetModifiers();
}

void Item::Init(std::shared_ptr<ItemStaticModel> itemTemplate, std::shared_ptr<ItemDynamicModel> data) {
    Assign(std::move(itemTemplate), std::move(data));
    CreateAndSetModifiers();
}

void Item::Assign(std::shared_ptr<ItemStaticModel> itemTemplate, std::shared_ptr<ItemDynamicModel> data) {
    _template = std::move(itemTemplate);
    _data = std::move(data);
    _type = EnumBaseType::Parse<ItemType>(Require(_template).type);
    _categories = EnumBaseType::Parse<ItemCategory>(_template->categories);
}

void Item::CreateAndSetModifiers() {
    // Without this, each `Refresh` would add the same modifiers once more.
    _modifiers.clear();
    const std::vector<std::string>&names = Require(_data).stats_modified, &values = _data->stats_modified_values;
    // Names and values are paired by index, and the shorter list sets the end: three names with
    // two values give at most two modifiers.
    for (std::size_t i = 0; i < std::min(names.size(), values.size()); ++i) {
        if (names[i].empty()) continue;
        const auto type = EnumBaseType::Parse<StatType>(names[i]);
        if (type == StatType::NONE) continue;
        _modifiers.push_back(StatModifierFactory::Parse(values[i], type, false, false, EStatValueType::Equipped));
    }
}

Inventory::Inventory(std::shared_ptr<InventoryStaticModel> inventoryTemplate,
                     std::shared_ptr<InventoryDynamicModel> data) {
    Inventory::Init(std::move(inventoryTemplate), std::move(data));
}

void Inventory::InjectDependencies(Injector& inject) {
    inject(_itemsWarehouse, _gameDynamicModel);
}

void Inventory::Init(std::shared_ptr<InventoryStaticModel> inventoryTemplate,
                     std::shared_ptr<InventoryDynamicModel> data) {
    Require(data);
    // Checked before any member changes, so a rejected template leaves the previous one in place.
    // The `back()` calls below also need both lists to be filled.
    if (Require(inventoryTemplate).size.empty() || inventoryTemplate->slot_groups.empty()) {
        throw std::out_of_range(fmt::format("inventory {} has no size or no slot groups", inventoryTemplate->id));
    }
    _template = std::move(inventoryTemplate);
    _data = std::move(data);
    _categoriesAllowed = EnumBaseType::Parse<ItemCategory>(_template->slot_groups);
    // Fits the list to the slot count of the last level, repeating the last group: groups WEAPON
    // and ALL with a size of 4 become WEAPON, ALL, ALL, ALL. Extra groups are cut, and a negative
    // size counts as 0.
    _categoriesAllowed.resize(std::max(_template->size.back(), 0), ItemCategory(_categoriesAllowed.back()));
}

std::vector<std::shared_ptr<Item>> Inventory::GetItems() const {
    std::vector<std::shared_ptr<Item>> items;
    for (const Slot& slot : _data->Slots()) {
        if (auto item = _itemsWarehouse->Find(slot.itemId)) items.push_back(std::move(item));
    }
    return items;
}

std::shared_ptr<Item> Inventory::GetItemBySlotPosition(int position) const {
    const Slot& slot = _data->GetSlotByPosition(position);
    return slot.IsNull() ? nullptr : _itemsWarehouse->Find(slot.itemId);
}

std::shared_ptr<Item> Inventory::GetItemById(std::string_view itemId) const {
    // The warehouse may hold items that are not in this inventory, so the slots are asked first.
    return Contains(itemId) ? _itemsWarehouse->Find(itemId) : nullptr;
}

std::shared_ptr<Item> Inventory::GetitemByTemplate(std::string_view templateName) const {
    std::shared_ptr<Item> found;
    for (const auto& item : GetItems()) {
        if (item->TemplateId() != templateName) continue;
        // Kept as the fallback while the search goes on: quantities 0, 5 and 7 give the second
        // item, 0 and 0 the last.
        found = item;
        if (item->Quantity() > 0) break;
    }
    return found;
}

int Inventory::GetSlotPostion(const std::shared_ptr<Item>& item) {
    if (const auto held = GetitemByTemplate(Require(item).TemplateId())) return GetSlotPostion(held->Id());
    // A slot may name an item that the warehouse lacks, and `GetItems` skips it. Registering fills
    // no slot, so the lookup below still gives -1 unless a slot already has this id.
    _itemsWarehouse->Register(item->Id(), item);
    return GetSlotPostion(item->Id());
}

bool Inventory::IsValidSlot(int slotIndex, const std::shared_ptr<Item>& item) const {
    // Read before the null check, so that a bad index throws even when there is no item.
    const ItemCategory allowed = _categoriesAllowed.at(slotIndex);
    if (!item) return true;
    if (allowed != ItemCategory::ALL && std::ranges::count(item->Categories(), allowed) == 0) return false;
    const auto held = GetItemBySlotPosition(slotIndex);
    return !held || held->TemplateId() == item->TemplateId();
}

int Inventory::FirstValidSlot(const std::shared_ptr<Item>& item) const {
    // The lowest valid slot wins. A null item gets slot 0 if there is one, and `AddItemAtSlot`
    // then turns it down.
    for (int slot = 0; slot < std::ssize(_categoriesAllowed); ++slot) {
        if (IsValidSlot(slot, item)) return slot;
    }
    return -1;
}

bool Inventory::AddItem(const std::shared_ptr<Item>& item) {
    const int slot = FirstValidSlot(item);
    return slot >= 0 && AddItemAtSlot(slot, item);
}

bool Inventory::AddItemAtSlot(int slotPosition, const std::shared_ptr<Item>& item) {
    // An item whose id is already in a slot is refused, so adding it twice does not raise its
    // quantity.
    if (!item || !IsValidSlot(slotPosition, item) || Contains(item->Id())) return false;
    if (const auto stack = GetitemByTemplate(item->TemplateId())) {
        // An item with no quantity counts as one: a stack of 5 becomes 6 with a quantity of 0, and
        // 8 with 3. The added item's id is not stored.
        stack->SetQuantity(stack->Quantity() + std::max(item->Quantity(), 1));
    } else {
        _data->SetSlot(slotPosition, item->Id());
    }
    return true;
}

void Inventory::RemoveSlot(int slotId) {
    // A copy, because the id is still needed after the slot has been cleared.
    const std::string itemId = _data->GetSlotByPosition(slotId).itemId;
    _data->RemoveSlot(slotId);
    _itemsWarehouse->Unregister(itemId);
    _gameDynamicModel->RemoveItem(itemId);
}

void Inventory::SetOrRemoveSlot(int sourceSlotId, std::string targetItemId) {
    _data->SetOrRemoveSlot(sourceSlotId, std::move(targetItemId));
}

}  // namespace Norvane::Core
