/*
 * Ties the records of the player's state to their JSON names, for reading replies and for writing.
 * Most are plain data; the inventory also keeps its slots in a table by position while its JSON
 * form is a list. Lookups that find no slot return one shared null object, so callers get a
 * reference in either case.
 */
#include "server_client/model/dynamic_records.h"

namespace Norvane::Core {

void PlayerDynamicModel::Fields(FieldList& field) {
    // Lists are bound through `Replacing` because `GameDynamicModel` reads replies into live
    // records, where a received list must take the place of the old one.
    field.Replacing("ownedCharactersId", ownedCharactersId);
    field.Replacing("ownedItemsId", ownedItemsId);
    field.Replacing("ownedBuildingsId", ownedBuildingsId);
}

void CharacterDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("templateId", templateId);
    field("level", level);
    field("xp", xp);
    field("fragments", fragments);
    field("current_health", current_health);
    field.Replacing("equipped_items", equipped_items);
    field.Replacing("inventories", inventories);
}

void ItemDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("templateId", templateId);
    field("level", level);
    field("quantity", quantity);
    field.Replacing("stats_modified", stats_modified);
    field.Replacing("stats_modified_values", stats_modified_values);
    field("inventory", inventory);
}

const Slot& Slot::NullSlot() {
    // One object for the whole program. `IsNull` compares addresses, so a copy of it no longer
    // counts as null, although its position is still -1.
    static const Slot slot;
    return slot;
}

void Slot::Fields(FieldList& field) {
    field("position", position);
    field("itemId", itemId);
}

void InventoryDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("templateId", templateId);
    field("level", level);
    // Goes through the accessors because the JSON list has to be turned into the table by position
    // and back.
    field.Property<std::vector<Slot>>(
        "slots", [this] { return Slots(); }, [this](std::vector<Slot> slots) { SetSlots(slots); });
}

void InventoryDynamicModel::SetSlots(const std::vector<Slot>& slots) {
    // Built aside and moved in at the end. With positions 0, 2, 2 the second 2 throws in `Add`,
    // and the old slots are still intact.
    OrderedMap<int, Slot> byPosition;
    for (const Slot& slot : slots) byPosition.Add(slot.position, slot);
    _slots = std::move(byPosition);
}

const Slot& InventoryDynamicModel::GetSlotByPosition(int position) const {
    const Slot* slot = _slots.Find(position);
    // With slots at 0 and 2, asking for 1 gives the null slot.
    return slot ? *slot : Slot::NullSlot();
}

const Slot& InventoryDynamicModel::GetSlotByItemId(std::string_view itemId) const {
    // The table is keyed by position, so this walks all slots and returns the first that holds the
    // item.
    for (const auto& [position, slot] : _slots) {
        if (slot.itemId == itemId) return slot;
    }
    return Slot::NullSlot();
}

void InventoryDynamicModel::SetSlot(int position, std::string itemId) {
    // The position is both the key and a member of the slot; writing the two together keeps
    // `RemoveSlot(const Slot&)` working.
    _slots.Set(position, {position, std::move(itemId)});
}

void InventoryDynamicModel::RemoveSlot(int position) {
    _slots.Remove(position);
}

void InventoryDynamicModel::SetOrRemoveSlot(int position, std::string itemId) {
    if (itemId.empty()) return RemoveSlot(position);
    SetSlot(position, std::move(itemId));
}

void ChestDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("templateId", templateId);
    field("arena", arena);
    field("isOpening", isOpening);
    field("startOpenTime", startOpenTime);
    field("finishOpenTime", finishOpenTime);
}

void Friend::Fields(FieldList& field) {
    field("Nick", Nick);
    field("Avatar", Avatar);
    field("Level", Level);
    field("LastConnection", LastConnection);
    field("todayGifted", todayGifted);
}

void FriendsList::Fields(FieldList& field) {
    field("friends", friends);
    field("last_refresh", last_refresh);
    field("friendsCount", friendsCount);
}

std::shared_ptr<Friend> FriendModel::GetFriendByNick(std::string_view nick) const {
    // Searches by the table's key; the `Nick` inside the record is not compared.
    return friends.Get(nick);
}

}  // namespace Norvane::Core
