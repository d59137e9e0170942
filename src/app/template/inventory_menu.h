// The sample menu over the item system: two inventories between whose slots items are dragged.
#pragma once

#include "legacy/items/item_system.h"
#include "legacy/sample_menus.h"
#include "platform/canvas/label.h"
#include "platform/input/pointer_events.h"

namespace Norvane::Core {

class InventoryItemWidget;
class InventoryWidget;

/// Tells what an item is, until the next press. With a "sheet", it translates the description's key.
class ItemInfoWidget : public Component {
public:
    void Fields(FieldList& field) override;

    void Show(std::shared_ptr<Item> shown);
    void Hide() { GetObject().SetActive(false); }

    std::shared_ptr<Item> item;

private:
    void Update() override;

    Ref<Label> _nameLabel, _typeLabel, _categoriesLabel, _descriptionLabel;
    std::string _sheet;
    bool _isNew = false;
};

/// Marks the drop target that deletes items.
class RemoveItemSlotWidget : public Component {};

class InventorySlotWidget : public Component {
public:
    /// Null empties it. The widget that was here is left as it is.
    void Hold(InventoryItemWidget* widget);

    Ref<InventoryItemWidget> itemWidget;
    Ref<InventoryWidget> inventoryWidget;
    int slotId = 0;
};

/// Its "icons" give the picture of each item template. Its object needs a canvas group.
class InventoryItemWidget : public Component,
                            public IPointerClickHandler,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IEndDragHandler {
public:
    void Fields(FieldList& field) override;

    void SetItem(std::shared_ptr<Item> shown);
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    std::shared_ptr<Item> item;
    Ref<InventorySlotWidget> slot;

private:
    void DropOn(InventorySlotWidget& target);
    void Remove();

    Ref<Image> _icon;
    Ref<Label> _quantityLabel;
    OrderedMap<std::string, std::shared_ptr<Sprite>> _icons;
    Vec2 _pointerOffset{0};
};

class InventoryWidget : public Component {
public:
    void Fields(FieldList& field) override;

    /// Shows `inventory` as it is now.
    void Enable();
    void Disable() { GetObject().SetActive(false); }

    Ref<Transform> draggingItemTransform;
    Ref<ItemInfoWidget> itemInfoWidget;
    std::vector<Ref<InventorySlotWidget>> slotWidgets;
    std::shared_ptr<Inventory> inventory;
    ItemSystem* itemSystem{};

private:
    void AddSlot(InventorySlotWidget& slot);
    void RefreshSlots();

    Ref<Transform> _slotsContainer;
    Ref<InventorySlotWidget> _slotTemplate;
    Ref<InventoryItemWidget> _itemTemplate;
};

class InventoryMenu : public SampleMenu {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenDisabled() override;

protected:
    void InitializeInternal() override { EnableWidgets(); }
    void PreShow() override { EnableWidgets(); }

private:
    void EnableWidgets();
    void EnableWidget(InventoryWidget& widget, std::string_view inventoryTemplateId);

    Ref<InventoryWidget> _equipmentWidget, _inventoryWidget;
    ItemSystem* _itemSystem{};
    IWarehouse<Inventory>* _inventoryWarehouse{};
    IGameDynamicModel* _dynamicModel{};
};

}  // namespace Norvane::Core
