/*
 * Shows inventories as slots and lets the player inspect, move, swap and delete items by pointer.
 * The menu looks up two inventories each time it is about to show and hands them to their widgets,
 * which match their slots to the inventory's size and put an item widget in each filled slot.
 * Slots and item widgets point at each other, and `Hold` is where those links are set. A drop
 * first asks the item system and changes the widgets only if it succeeds, so the view follows the
 * model.
 */
#include "app/template/inventory_menu.h"

#include "platform/input/input.h"
#include "platform/text/strings.h"
#include "rules/error_codes.h"
#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core {
namespace {

// The item's object is destroyed before the slot is emptied, because `Hold` drops the only link
// used to reach it. An empty slot passes through unharmed.
void Discard(InventorySlotWidget& slot) {
    if (slot.itemWidget) Destroy(slot.itemWidget->GetObject());
    slot.Hold(nullptr);
}

}  // namespace

void ItemInfoWidget::Fields(FieldList& field) {
    field("nameLabel", _nameLabel);
    field("typeLabel", _typeLabel);
    field("categoriesLabel", _categoriesLabel);
    field("descriptionLabel", _descriptionLabel);
    field("sheet", _sheet);
}

// The item must not be null. Without a sheet the label shows the raw description key.
void ItemInfoWidget::Show(std::shared_ptr<Item> shown) {
    item = std::move(shown);
    _nameLabel->SetText(item->Id());
    _typeLabel->SetText(item->Template()->type);
    _categoriesLabel->SetText(Join(item->Template()->categories, ", "));
    const std::string& key = item->DescriptionKey();
    _sheet.empty() ? _descriptionLabel->SetText(key) : _descriptionLabel->SetKey(key, _sheet);
    _isNew = true;
    GetObject().SetActive(true);
}

// The first update after `Show` only clears the flag, so the press that opened the panel cannot
// also close it. From the next update on, a touch that begins hides it.
void ItemInfoWidget::Update() {
    // A quick tap is pressed and released within the frame that shows it.
    if (std::exchange(_isNew, false)) return;
    const auto& touches = GetModule<Input>().Touches();
    if (std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0) Hide();
}

// Sets the links in both directions, but does not tell the slot that the widget came from; a
// caller that moves a widget must refill or empty that one. Centring the widget and letting it
// block raycasts again also undo what `OnDrag` changed.
void InventorySlotWidget::Hold(InventoryItemWidget* widget) {
    itemWidget = widget;
    if (!widget) return;
    widget->slot = this;
    widget->GetTransform().SetParent(&GetTransform(), false);
    RectOf(*widget).SetAnchoredPosition({0, 0});
    widget->GetObject().RequireComponent<CanvasGroup>().SetBlocksRaycasts(true);
}

void InventoryItemWidget::Fields(FieldList& field) {
    field("icon", _icon);
    field("icons", _icons);
    field("quantityLabel", _quantityLabel);
}

// The quantity is written as text once, so a later change to the item shows only after this is
// called again.
void InventoryItemWidget::SetItem(std::shared_ptr<Item> shown) {
    item = std::move(shown);
    GetObject().SetName(item->Id());
    _icon->SetSprite(_icons.Get(item->TemplateId()));
    _quantityLabel->SetText(std::to_string(item->Quantity()));
}

void InventoryItemWidget::OnPointerClick(PointerEventData& event) {
    // The release that ends a drag is not taken as a click.
    if (event.button == MouseButton::Left && !event.dragging) slot->inventoryWidget->itemInfoWidget->Show(item);
}

void InventoryItemWidget::OnPointerDown(PointerEventData& event) {
    // Remembers where the widget was grabbed, so that it does not jump to the pointer. Grabbed at
    // (110, 60) while at (100, 50), the offset is (10, 10); a pointer at (210, 160) then puts it
    // at (200, 150).
    if (event.button == MouseButton::Left) _pointerOffset = event.position - Vec2(GetTransform().Position());
}

void InventoryItemWidget::OnDrag(PointerEventData& event) {
    if (event.button != MouseButton::Left) return;
    Transform* layer = slot->inventoryWidget->draggingItemTransform.Get();
    // The widget leaves its slot's transform, yet `slot` still names the slot it came from, which
    // `OnEndDrag` relies on.
    if (GetTransform().Parent() != layer) GetTransform().SetParent(layer, false);
    GetTransform().SetPosition({event.position - _pointerOffset, 0});
    // Otherwise the raycast at the end of the drag would hit the dragged widget and not what lies
    // under it.
    GetObject().RequireComponent<CanvasGroup>().SetBlocksRaycasts(false);
}

void InventoryItemWidget::OnEndDrag(PointerEventData& event) {
    if (event.button != MouseButton::Left) return;
    // Going home first means that a drop on nothing, or one that is refused, needs no further
    // undoing.
    slot->Hold(this);
    const Ref<SceneObject> under = event.currentRaycast.object;
    if (!under) return;
    // The search goes up through the parents, so a drop on an item finds the slot that holds it.
    if (auto* target = under->GetComponentInParents<InventorySlotWidget>()) return DropOn(*target);
    if (under->GetComponentInParents<RemoveItemSlotWidget>()) Remove();
}

void InventoryItemWidget::DropOn(InventorySlotWidget& target) {
    InventorySlotWidget& source = *slot;
    const InventoryWidget& from = *source.inventoryWidget;
    const Inventory& to = *target.inventoryWidget->inventory;
    if (&target == &source || !to.IsValidSlot(target.slotId, item)) return;
    if (from.itemSystem->MoveOrSwap(from.inventory->Id(), source.slotId, to.Id(), target.slotId) !=
        ErrorCodes::ItemsNone)
        return;
    // The target's widget must move first, since `target.Hold(this)` overwrites the link to it.
    // With A dragged onto B, the source takes B and the target then takes A; an empty target
    // leaves the source empty.
    source.Hold(target.itemWidget.Get());
    target.Hold(this);
}

void InventoryItemWidget::Remove() {
    const InventoryWidget& from = *slot->inventoryWidget;
    if (from.itemSystem->Remove(from.inventory->Id(), slot->slotId, item->Quantity()) == ErrorCodes::ItemsNone)
        Discard(*slot);
}

void InventoryWidget::Fields(FieldList& field) {
    field("draggingItemTransform", draggingItemTransform);
    field("slotsContainer", _slotsContainer);
    field("slotTemplate", _slotTemplate);
    field("itemTemplate", _itemTemplate);
    field("itemInfoWidget", itemInfoWidget);
}

void InventoryWidget::Enable() {
    GetObject().SetActive(true);
    // Slots already placed under the container are adopted once, in child order; later calls reuse
    // them.
    if (slotWidgets.empty()) {
        for (Transform* child : _slotsContainer->Children())
            AddSlot(child->GetObject().RequireComponent<InventorySlotWidget>());
    }
    itemInfoWidget->Hide();
    RefreshSlots();
}

void InventoryWidget::AddSlot(InventorySlotWidget& slot) {
    slot.inventoryWidget = this;
    // Taken before the slot is appended, so the id equals its index: the third slot gets 2.
    // `RefreshSlots` trims only from the back, which keeps this true.
    slot.slotId = static_cast<int>(slotWidgets.size());
    slotWidgets.emplace_back(slot);
}

void InventoryWidget::RefreshSlots() {
    // With 5 widgets and an inventory of size 3, slots 4 and 3 go; with size 7, slots 5 and 6 are
    // added below.
    for (; std::ssize(slotWidgets) > inventory->Size(); slotWidgets.pop_back()) {
        Discard(*slotWidgets.back());
        Destroy(slotWidgets.back()->GetObject());
    }
    while (std::ssize(slotWidgets) < inventory->Size()) AddSlot(Instantiate(*_slotTemplate, _slotsContainer.Get()));
    for (const Ref<InventorySlotWidget>& slot : slotWidgets) {
        if (const auto item = inventory->GetItemBySlotPosition(slot->slotId)) {
            // A widget already in the slot is reused, and holding it again puts it back in the
            // centre.
            slot->Hold(slot->itemWidget ? slot->itemWidget.Get() : &Instantiate(*_itemTemplate, &slot->GetTransform()));
            slot->itemWidget->SetItem(item);
        } else {
            Discard(*slot);
        }
    }
}

void InventoryMenu::Fields(FieldList& field) {
    Menu::Fields(field);
    field("equipmentWidget", _equipmentWidget);
    field("inventoryWidget", _inventoryWidget);
}

void InventoryMenu::InjectDependencies(Injector& inject) {
    Menu::InjectDependencies(inject);
    inject(_itemSystem, _inventoryWarehouse, _dynamicModel);
}

void InventoryMenu::WhenDisabled() {
    for (const auto& widget : {_inventoryWidget, _equipmentWidget}) {
        if (widget) widget->Disable();
    }
}

void InventoryMenu::EnableWidgets() {
    EnableWidget(*_inventoryWidget, "PLAYERBASE");
    EnableWidget(*_equipmentWidget, "EQUIPMENT");
}

// The dynamic model gives the record for the template, and its id finds the inventory in the
// warehouse. If either is missing, the widget is hidden. The inventory must be set before
// `Enable`, which reads it without a check.
void InventoryMenu::EnableWidget(InventoryWidget& widget, std::string_view inventoryTemplateId) {
    const auto record = _dynamicModel->GetInventoryByTemplateId(inventoryTemplateId);
    widget.inventory = record ? _inventoryWarehouse->Find(record->id) : nullptr;
    widget.itemSystem = _itemSystem;
    widget.inventory ? widget.Enable() : widget.Disable();
}

}  // namespace Norvane::Core
