// Items and the inventories that hold them. Each pairs a template with the player's record, and changes that in place.
#pragma once

#include "kernel/lang/string_enum.h"
#include "kernel/mvc/model.h"
#include "rules/stats/stat.h"
#include "server_client/entities/data_warehouse.h"
#include "server_client/model/dynamic_records.h"
#include "server_client/model/static_records.h"

namespace Norvane::Core {

class IGameDynamicModel;

/// As the category of a slot, `ALL` accepts every item.
STRING_ENUM(ItemCategory, NONE, NONE, WEAPON, SHIELD, HEAD, CHEST, FEET, ONE_HAND, EQUIPPABLE, CONSUMABLE, CRAFTING,
            FRAGMENTS, ALL);
STRING_ENUM(ItemType, NONE, NONE, ITEM, CRAFTING, PETFRAGMENT, SLOTITEM, CHEST);

class Item : public IModel {
public:
    using Factory = EntityFactory<Item, ItemStaticModel, ItemDynamicModel>;

    /// Throws when either is null.
    Item(std::shared_ptr<ItemStaticModel> itemTemplate, std::shared_ptr<ItemDynamicModel> data);
    virtual void Init(std::shared_ptr<ItemStaticModel> itemTemplate, std::shared_ptr<ItemDynamicModel> data);
    /// From the record's own stats; one without a value is skipped.
    virtual void CreateAndSetModifiers();
    /// Leaves the modifiers as they are.
    virtual void LevelUp() { ++_data->level; }
    virtual void Refresh() { CreateAndSetModifiers(); }

    const std::shared_ptr<ItemStaticModel>& Template() const { return _template; }
    const std::shared_ptr<ItemDynamicModel>& Data() const { return _data; }
    std::string Id() const override { return _data->id; }
    void SetId(std::string id) override { _data->id = std::move(id); }
    const std::string& TemplateId() const { return _template->id; }
    /// Counted from 1.
    int Level() const { return _data->level + 1; }
    int Quantity() const { return _data->quantity; }
    void SetQuantity(int quantity) { _data->quantity = quantity; }
    ItemType Type() const { return _type; }
    bool IsStackable() const { return _template->is_stackable; }
    int StackSize() const { return _template->stack_size; }
    const std::vector<ItemCategory>& Categories() const { return _categories; }
    const std::string& DescriptionKey() const { return _template->definition_key; }

    const StatModifiers& Modifiers() const { return _modifiers; }
    std::vector<std::string>& StatsModified() const { return _data->stats_modified; }
    std::vector<std::string>& StatsModifiedValues() const { return _data->stats_modified_values; }
    std::vector<std::string> StatsStaticModified() const { return _template->StatsModified(); }
    std::vector<std::string> StatsStaticModifiedValues() const { return _template->StatsModifiedValues(); }

    std::vector<std::string> CraftingMaterials() const { return _template->CraftingMaterials(); }
    std::vector<int> CraftingAmount() const { return _template->CraftingAmount(); }
    std::vector<std::string> CraftingStats() const { return _template->CraftingStats(); }
    std::vector<int> CraftingStatsAmount() const { return _template->CraftingStatsAmount(); }
    const std::string& GetCraftingCurrency() const { return _template->crafting_currency; }
    int GetCraftingCost() const { return _template->crafting_cost; }

private:
    /// All of `Init` but the modifiers.
    void Assign(std::shared_ptr<ItemStaticModel> itemTemplate, std::shared_ptr<ItemDynamicModel> data);

    std::shared_ptr<ItemStaticModel> _template;
    std::shared_ptr<ItemDynamicModel> _data;
    ItemType _type;
    std::vector<ItemCategory> _categories;
    StatModifiers _modifiers;
};

/// Keeps an item id in each occupied slot, and finds the items in their warehouse. A lookup gives null for an item that
/// is not there. It has as many slots as at its last level, whatever its level.
class Inventory : public IModel, public Injectable {
public:
    using Factory = EntityFactory<Inventory, InventoryStaticModel, InventoryDynamicModel>;

    /// Throws when either is null, or the template has no size or no slot groups.
    Inventory(std::shared_ptr<InventoryStaticModel> inventoryTemplate, std::shared_ptr<InventoryDynamicModel> data);
    void InjectDependencies(Injector& inject) override;
    virtual void Init(std::shared_ptr<InventoryStaticModel> inventoryTemplate,
                      std::shared_ptr<InventoryDynamicModel> data);

    const std::shared_ptr<InventoryStaticModel>& Template() const { return _template; }
    const std::shared_ptr<InventoryDynamicModel>& Data() const { return _data; }
    std::string Id() const override { return _data->id; }
    void SetId(std::string id) override { _data->id = std::move(id); }
    const std::string& TemplateId() const { return _template->id; }
    bool IsOwnerAffected() const { return _template->affect_owner; }
    int Level() const { return _data->level; }
    int Size() const { return _template->size.at(Level()); }
    int UpgradeCost() const { return _template->upgrade_cost.at(Level()); }
    const std::vector<ItemCategory>& CategoriesAllowed() const { return _categoriesAllowed; }

    std::vector<std::shared_ptr<Item>> GetItems() const;
    std::shared_ptr<Item> GetItemBySlotPosition(int position) const;
    std::shared_ptr<Item> GetItemById(std::string_view itemId) const;
    /// The first of that template with a quantity above 0, else the last.
    std::shared_ptr<Item> GetitemByTemplate(std::string_view templateName) const;
    bool Contains(std::string_view itemId) const { return !_data->GetSlotByItemId(itemId).IsNull(); }
    /// -1 when no slot holds it.
    int GetSlotPostion(std::string_view itemId) const { return _data->GetSlotByItemId(itemId).position; }
    /// Of the held item of the same template. When there is none, the given item is registered in the warehouse.
    int GetSlotPostion(const std::shared_ptr<Item>& item);

    /// The slot allows one of the item's categories, and is empty or holds an item of its template. Every slot accepts
    /// no item, as when one is swapped with an empty slot. Throws for an index outside the inventory.
    bool IsValidSlot(int slotIndex, const std::shared_ptr<Item>& item) const;
    bool CanStoreItem(const std::shared_ptr<Item>& item) const { return FirstValidSlot(item) >= 0; }
    // An item of a template that is held already stacks onto that one, without limit, and takes no slot.
    bool AddItem(const std::shared_ptr<Item>& item);
    bool AddItemAtSlot(int slotPosition, const std::shared_ptr<Item>& item);

    /// Also takes its item out of the warehouse and of the player's state.
    void RemoveSlot(int slotId);
    // These leave the item registered.
    void Remove(const std::shared_ptr<Item>& item) { Remove(_data->GetSlotByItemId(Require(item).Id())); }
    void Remove(const Slot& slot) { _data->RemoveSlot(slot); }
    void SetOrRemoveSlot(int sourceSlotId, std::string targetItemId);

private:
    int FirstValidSlot(const std::shared_ptr<Item>& item) const;

    std::shared_ptr<InventoryStaticModel> _template;
    std::shared_ptr<InventoryDynamicModel> _data;
    std::vector<ItemCategory> _categoriesAllowed;
    IWarehouse<Item>* _itemsWarehouse{};
    IGameDynamicModel* _gameDynamicModel{};
};

}  // namespace Norvane::Core
