/*
 * Tests moving, removing, crafting and improving items in two four-slot inventories. The item
 * system checks a call, returns 300 or a refusal code, changes the local state at once and only
 * then hears from the server. The reply can confirm that change, correct a balance, or disagree,
 * which raises a sync error on the global bus. Slots shows an inventory as text, and the trace
 * collects callbacks and sync errors in the order they arrive.
 */
#include "legacy/items/item_system.h"
#include "legacy/legacy_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

class ItemsTest : public LegacyTest {
protected:
    void SetUp() override {
        LogIn(
            R"("inventories":{"BAG":{"id":"BAG","size":[4],"slot_groups":["ALL"]}},"items":{
            "ORE":{"id":"ORE","type":"ITEM","crafting_materials":["None"]},
            "AXE":{"id":"AXE","type":"ITEM","crafting_materials":["ORE"],"crafting_amount":[2]},
            "BAR":{"id":"BAR","type":"ITEM","crafting_materials":["ORE"],"crafting_amount":[5],"crafting_currency":"gold","crafting_cost":10},
            "CROWN":{"id":"CROWN","type":"ITEM","crafting_materials":["ORE"],"crafting_amount":[1],"crafting_currency":"gold","crafting_cost":99},
            "RING":{"id":"RING","type":"ITEM","crafting_materials":["ORE","CROWN"],"crafting_amount":[1,1]},
            "GATE":{"id":"GATE","type":"ITEM","crafting_materials":["ORE","ORE"],"crafting_amount":[3,3]},
            "WALL":{"id":"WALL","type":"ITEM","crafting_materials":["ORE"],"crafting_amount":[6]}})",
            R"("resources":{"gold":30})",
            R"("items":{"ore":{"id":"ore","templateId":"ORE","quantity":5},"axe":{"id":"axe","templateId":"AXE","quantity":1},
            "ore2":{"id":"ore2","templateId":"ORE","quantity":3}},"inventories":{
            "bag":{"id":"bag","templateId":"BAG","slots":[{"position":0,"itemId":"ore"},{"position":1,"itemId":"axe"}]},
            "box":{"id":"box","templateId":"BAG","slots":[{"position":3,"itemId":"ore2"}]}})");
        // Sync errors go into the same trace as the callbacks, so their relative order can be
        // checked.
        App<IMessageBusGlobalSubscriber>().SubscribeToGlobalBus<SyncErrorEvent>(
            [this](const auto& event) { trace.push_back(fmt::format("sync {}", event.ErrorCode)); });
    }

    ItemSystem& Items() { return App<ItemSystem>(); }
    // The inventory must be in the warehouse, since the result is used without a check.
    Inventory& Bag() { return *Warehouse<Inventory>().Find("bag"); }
    /// "OREx5 - - -"
    std::string Slots(std::string_view inventoryId) {
        Texts slots;
        // Four matches the size of BAG, which both inventories use.
        for (int slot = 0; slot < 4; ++slot) {
            const auto item = Warehouse<Inventory>().Find(inventoryId)->GetItemBySlotPosition(slot);
            slots.push_back(item ? fmt::format("{}x{}", item->TemplateId(), item->Quantity()) : "-");
        }
        return Join(slots, " ");
    }

    Texts trace;
    const ItemSystem::Callback note = [this](bool accepted) { trace.push_back(accepted ? "ok" : "failed"); };
};

TEST_F(ItemsTest, SwappingAndMovingOnlyExchangeTheSlots) {
    server.AlwaysReply("/Swap", {R"({"result":1})"});
    server.AlwaysReply("/Move", {R"({"result":1})"});
    int time = Now();
    // Within one inventory this becomes a swap; between two, as in the next call, it becomes a
    // move.
    EXPECT_EQ(Items().MoveOrSwap("bag", 0, "bag", 1), 300);
    // Checked before the reply is handled: the exchange is already visible locally.
    EXPECT_EQ(Slots("bag"), "AXEx1 OREx5 - -");
    EXPECT_EQ(Sent("/Swap"), fmt::format("dynamicInventoryId=bag sourceSlotId=0 targetSlotId=1 time={}", time));

    time = Now();
    EXPECT_EQ(Items().MoveOrSwap("bag", 1, "box", 2), 300);
    // The stack goes into the empty slot 2 and stays apart from the other ORE in slot 3; stacks
    // are not merged.
    EXPECT_EQ(Slots("box"), "- - OREx5 OREx3");
    EXPECT_EQ(Sent("/Move"),
              fmt::format("dynamicInventoryId=bag sourceSlotId=1 targetInventoryId=box targetSlotId=2 time={}", time));
    // The target is taken, so the two items change places: AXE goes to the box and its three ORE
    // come to the bag.
    EXPECT_EQ(Items().Move("bag", 0, "box", 3), 300);
    FinishCalls();
    EXPECT_EQ(Slots("bag"), "OREx3 - - -");
    EXPECT_EQ(Slots("box"), "- - OREx5 AXEx1");
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(ItemsTest, RemovingTheWholeStackDropsTheItem) {
    server.AlwaysReply("/Remove", {R"({"result":1})"});
    const int time = Now();
    EXPECT_EQ(Items().Remove("bag", 0, 2), 300);
    EXPECT_EQ(Sent("/Remove"), fmt::format("dynamicInventoryId=bag dynamicItemId=ore quantity=2 time={}", time));
    // 5 - 2 = 3 ORE remain, so removing 3 more empties the slot.
    EXPECT_EQ(Slots("bag"), "OREx3 AXEx1 - -");
    EXPECT_EQ(Items().Remove("bag", 0, 3), 300);
    FinishCalls();
    EXPECT_EQ(Slots("bag"), "- AXEx1 - -");
    // The item must be gone from both places, the state's record and the warehouse's model.
    EXPECT_FALSE(State().GetItem("ore") || Warehouse<Item>().Find("ore"));
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(ItemsTest, ARefusalChangesAndSendsNothing) {
    const auto before = server.Requests().size();
    // The calls run from top to bottom on the same state, which works because a refusal changes
    // nothing. 513 is an unknown inventory, and 512 an empty slot or one past the last, 3. For
    // crafting, 353 is too little gold (99 against 30), 352 a material that is absent, and 351 too
    // few of one. GATE lists ORE twice, and its 3 + 3 = 6 are added up against the 5 in the bag.
    const std::pair<int, int> cases[] = {
        {Items().Swap("nowhere", 0, 1), 513},
        {Items().Move("bag", 0, "nowhere", 1), 513},
        {Items().Swap("bag", 2, 1), 512},
        {Items().Swap("bag", 0, 4), 512},
        {Items().Remove("bag", 2, 1), 512},
        {Items().Remove("bag", 0, 6), 304},
        {Items().ImproveItem("nothing", Bag(), note), 313},
        {Items().ImproveItem("ore", Bag(), note), 302},
        {Items().CraftItem("CROWN", Bag(), note, 1), 353},
        {Items().CraftItem("RING", Bag(), note, 1), 352},
        {Items().CraftItem("WALL", Bag(), note, 1), 351},
        {Items().CraftItem("GATE", Bag(), note, 1), 351},
    };
    for (const auto [code, expected] : cases) EXPECT_EQ(code, expected);
    FinishCalls();
    EXPECT_EQ(Slots("bag"), "OREx5 AXEx1 - -");
    EXPECT_EQ(Amount("gold"), 30);
    EXPECT_THAT(State().Items(), SizeIs(3));
    EXPECT_THAT(Warehouse<Item>().Models(), SizeIs(3));
    EXPECT_THAT(server.Requests(), SizeIs(before));
    // A refused call reports only through its return value; the callback stays silent.
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(ItemsTest, CraftingUsesUpMaterialsAndCurrency) {
    // Deliberately 1 below the client's own result of 30 - 10 = 20, to show that the server's
    // balance replaces it.
    Accept("Item/Craft", R"("model":{"resources":{"gold":19}})");
    const int time = Now();
    EXPECT_EQ(Items().CraftItem("BAR", Bag(), note, 4), 300);
    // BAR needs all five ORE, which frees slot 0 for the new item.
    EXPECT_EQ(Slots("bag"), "BARx1 AXEx1 - -");
    EXPECT_EQ(Amount("gold"), 20);
    // The client creates the id before any reply and sends it as dynamic_id.
    const std::string id = Bag().GetitemByTemplate("BAR")->Id();
    EXPECT_TRUE(State().GetItem(id));
    EXPECT_TRUE(Items().ValidateCraftItem("BAR", {}, Bag(), 20, 0));
    EXPECT_EQ(Sent("Item/Craft"),
              fmt::format("Time={} craft_inventory=bag dynamic_id={} item=BAR quantity=4", time, id));
    EXPECT_EQ(Amount("gold"), 19);
    // The same cost of 20 passed while the balance was 20 and fails now that it is 19.
    EXPECT_FALSE(Items().ValidateCraftItem("BAR", {}, Bag(), 20, 0));
    EXPECT_THAT(trace, ElementsAre("ok"));
}

TEST_F(ItemsTest, AFailureOrADisagreeingReplyIsASyncError) {
    Refuse("/ImproveItem", 354);
    Refuse("Item/Craft", 310);
    const int time = Now();
    EXPECT_EQ(Items().ImproveItem("axe", Bag(), note), 300);
    EXPECT_EQ(Items().CraftItem("AXE", Bag(), note, 1), 300);
    EXPECT_EQ(Sent("/ImproveItem"), fmt::format("Id=axe Time={}", time));
    // Improving calls back before the sync error is raised, crafting after it.
    EXPECT_THAT(trace, ElementsAre("failed", "sync 354", "sync 310", "failed"));
    EXPECT_TRUE(Items().ValidateImproveItem("axe", 2, {{"ore", 1}}, Bag()));
    // The craft took its 2 ORE at once and the refusal does not give them back, so 5 are no longer
    // there.
    EXPECT_FALSE(Items().ValidateImproveItem("axe", 2, {{"ore", 5}}, Bag()));

    trace.clear();
    // Swapping slots 0 and 2 puts the ore in slot 2, but this reply still has it in slot 0.
    Accept("/Swap", R"("dynamicData":{"inventories":{"bag":{"id":"bag","slots":[{"position":0,"itemId":"ore"}]}}})");
    // Removing 1 of 3 leaves 2 locally, while this reply says 3. Each such mismatch is reported as
    // code -1.
    Accept("/Remove", R"("dynamicData":{"items":{"ore2":{"id":"ore2","quantity":3}}})");
    Items().Swap("bag", 0, 2);
    Items().Remove("box", 3, 1);
    FinishCalls();
    EXPECT_THAT(trace, ElementsAre("sync -1", "sync -1"));
}

}  // namespace
}  // namespace Norvane::Testing
