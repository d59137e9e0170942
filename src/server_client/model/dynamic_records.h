// The records of the player's server-side state, apart from those that the rules share.
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

struct PlayerDynamicModel {
    void Fields(FieldList& field);

    std::vector<std::string> ownedCharactersId;
    std::vector<std::string> ownedItemsId;
    std::vector<std::string> ownedBuildingsId;
};

struct CharacterDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    std::string templateId;
    Observable<int> level;
    Observable<int> xp;
    int fragments = 0;
    int current_health = 0;
    std::vector<std::string> equipped_items;
    std::vector<std::string> inventories;
};

struct ItemDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    std::string templateId;
    /// Counted from 0.
    int level = 0;
    int quantity = 0;
    std::vector<std::string> stats_modified;
    std::vector<std::string> stats_modified_values;
    std::string inventory;
};

struct Slot {
    /// What a lookup gives when there is no slot. Compare with `IsNull`.
    static const Slot& NullSlot();

    void Fields(FieldList& field);
    bool IsNull() const { return this == &NullSlot(); }

    int position = -1;
    std::string itemId;
};

/// Holds only the occupied slots. A reference to one is good until that slot is removed or a reply brings new ones.
class InventoryDynamicModel {
public:
    void Fields(FieldList& field);

    std::vector<Slot> Slots() const { return _slots.Values(); }
    /// Replaces them all; throws when two have one position.
    void SetSlots(const std::vector<Slot>& slots);
    const Slot& GetSlotByPosition(int position) const;
    const Slot& GetSlotByItemId(std::string_view itemId) const;
    void SetSlot(int position, std::string itemId);
    void RemoveSlot(int position);
    void RemoveSlot(const Slot& slot) { RemoveSlot(slot.position); }
    /// An empty id removes the slot.
    void SetOrRemoveSlot(int position, std::string itemId);
    int Count() const { return static_cast<int>(_slots.size()); }

    std::string id;
    std::string templateId;
    int level = 0;

private:
    OrderedMap<int, Slot> _slots;
};

struct ChestDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    std::string templateId;
    std::string arena;
    bool isOpening = false;
    DateTime startOpenTime;
    DateTime finishOpenTime;
};

struct Friend {
    void Fields(FieldList& field);

    std::string Nick;
    std::string Avatar;
    int Level = 0;
    int LastConnection = 0;
    bool todayGifted = false;
};

struct FriendsList {
    void Fields(FieldList& field);

    /// By nick.
    OrderedMap<std::string, std::shared_ptr<Friend>> friends;
    int last_refresh = 0;
    Observable<int> friendsCount;
};

struct FriendModel : FriendsList {
    /// Null when absent.
    std::shared_ptr<Friend> GetFriendByNick(std::string_view nick) const;
};

struct SuggestedFriendsModel : FriendsList {};

}  // namespace Norvane::Core
