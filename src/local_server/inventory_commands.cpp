// Moving and removing the items that an account holds. An inventory lists only its occupied slots.
#include "local_server/commands.h"
#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

// Gives the inventory inside the account itself, so changes to it are changes to the account.
Json& InventoryNamedBy(Call& call, std::string_view parameter) {
    Json* inventory = Section(call.account->dynamicData, "inventories").Find(call.Text(parameter));
    if (!inventory) throw Refusal(ErrorCodes::InventoryInvalidInstanceId);
    return *inventory;
}

/// Empty for a free slot.
std::string ItemAt(const Json& inventory, int position) {
    for (const Json& slot : inventory["slots"].Items()) {
        if (slot["position"] == Json(position)) return slot["itemId"].AsString();
    }
    return {};
}

// Tells whether the slot exists at the inventory's level and takes this kind of item. Positions
// count from 0, so a size of 10 allows 0 to 9.
bool Accepts(const Call& call, const Json& inventory, int position, const std::string& itemId) {
    const Json& tables = call.data.bundle.GameData();
    const Json& kind = tables["inventories"][inventory["templateId"].AsString()];
    if (position >= kind["size"].Items().at(inventory["level"].AsInteger()).AsInteger()) return false;
    const Json::Array& groups = kind["slot_groups"].Items();
    // The last group also covers all positions after it. With two groups, position 5 uses index 1.
    const Json& group = groups.at(std::min<std::size_t>(position, groups.size() - 1));
    const Json& item = tables["items"][call.account->dynamicData["items"][itemId]["templateId"].AsString()];
    return group == Json("ALL") || std::ranges::count(item["categories"].Items(), group) > 0;
}

/// An empty id frees the slot.
void Put(const Call& call, Json& inventory, int position, const std::string& itemId) {
    Json::Array& slots = inventory.Find("slots")->Items();
    // The old entry goes first, so that a position never has two.
    std::erase_if(slots, [position](const Json& slot) { return slot["position"] == Json(position); });
    if (itemId.empty()) return;
    if (!Accepts(call, inventory, position, itemId)) throw Refusal(ErrorCodes::InventoryInvalidSlot);
    slots.push_back(Json::Object{{"position", position}, {"itemId", itemId}});
}

// Swaps the contents of two slots, which may be in the same inventory. With A in slot 2 and B in
// slot 5, B is put into slot 2 and then A into slot 5. If the target is free, the source slot just
// becomes empty.
void Exchange(Call& call, std::string_view targetParameter) {
    Json& source = InventoryNamedBy(call, "dynamicInventoryId");
    Json& target = InventoryNamedBy(call, targetParameter);
    const int from = call.Amount("sourceSlotId"), to = call.Amount("targetSlotId");
    // Both ids are read as copies before anything is written, because the first Put overwrites the
    // source slot.
    const std::string moved = ItemAt(source, from), displaced = ItemAt(target, to);
    if (moved.empty()) throw Refusal(ErrorCodes::InventoryInvalidSlot);
    Put(call, source, from, displaced);
    // If this slot does not accept the item, the refusal also undoes the Put above.
    Put(call, target, to, moved);
    call.ReplyDynamicData();
}

void Swap(Call& call) {
    // Both slots are in one inventory, so the same parameter names source and target.
    Exchange(call, "dynamicInventoryId");
}

void Move(Call& call) {
    Exchange(call, "targetInventoryId");
}

// Takes a quantity of an item away, and the item itself with its slot when none is left. Taking 3
// of 5 leaves 2 and keeps the slot.
void Remove(Call& call) {
    Json& items = Section(call.account->dynamicData, "items");
    const std::string& itemId = call.Text("dynamicItemId");
    Json* item = items.Find(itemId);
    if (!item) throw Refusal(ErrorCodes::ItemsInvalidInstanceId);
    const std::int64_t left = (*item)["quantity"].AsInteger() - call.Amount("quantity");
    if (left < 0) throw Refusal(ErrorCodes::ItemsNoQuantity);
    item->Set("quantity", left);
    // The item pointer must not be used after this, while the id belongs to the parameters and
    // stays valid.
    if (left == 0) items.Remove(itemId);

    Json::Array& slots = InventoryNamedBy(call, "dynamicInventoryId").Find("slots")->Items();
    const auto slot = std::ranges::find_if(slots, [&](const Json& held) { return held["itemId"] == Json(itemId); });
    // The item must lie in the named inventory even when some of it is left. The quantity has been
    // changed by now, and the refusal undoes that.
    if (slot == slots.end()) throw Refusal(ErrorCodes::InventoryInvalidItem);
    if (left == 0) slots.erase(slot);
    call.ReplyDynamicData();
}

}  // namespace

void AddInventoryCommands(CommandTable& commands) {
    commands.Add("InventoryService/Swap", {&Swap});
    commands.Add("InventoryService/Move", {&Move});
    commands.Add("InventoryService/Remove", {&Remove});
}

}  // namespace Norvane::Core::Server
