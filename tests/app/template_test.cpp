/*
 * Plays the template game through its menus and compares what the labels show with the player's
 * state, often once more after a restart to prove that the server kept it. Buildings, inventory,
 * gacha, sales, ads and levels each have a test, and one sends calls directly to see the server
 * refuse them. The fixture skips the tutorial first, because its filter would swallow other
 * presses. Two tests at the end need only the engine and run without the game.
 */
#include "app/ads/video_ads.h"
#include "app/template/debug.h"
#include "app/template/inventory_menu.h"
#include "app/template/list_menus.h"
#include "legacy/gacha/gacha_views.h"
#include "legacy/sales/sales_menu.h"
#include "local_server/server_data.h"
#include "server_client/calls/building_calls.h"
#include "support/base_game_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;

class TemplateTest : public BaseGameTest {
protected:
    void SetUp() override {
        Start();
        Press("SkipButton");
    }

    void Choose(std::string_view templateId) {
        Press("TemplateDropdown");
        Press(templateId);
    }
    // The drop needs a moment to settle before a test looks at the slots.
    void DragOnto(std::string_view item, const SceneObject& target) {
        Drag(ScreenPointOf(item), ScreenPointOf(target));
        Run(0.3);
    }
    static SceneObject& SlotOf(std::string_view widget, int slot) {
        return Get<InventoryWidget>(widget).slotWidgets.at(slot)->GetObject();
    }
    /// What the slot shows, which must be what the player's state holds there.
    static std::string ItemIn(std::string_view widgetName, int slot) {
        const auto& widget = Get<InventoryWidget>(widgetName);
        const auto* shown = SlotOf(widgetName, slot).GetComponentInChildren<InventoryItemWidget>();
        // An empty slot gives an empty string, which must match the empty item id in the state.
        // Each use thus compares the screen with the state as well.
        const std::string id = shown ? shown->ObjectName() : "";
        EXPECT_EQ(State().GetInventory(widget.inventory->Id())->GetSlotByPosition(slot).itemId, id);
        return id;
    }
    /// The server's code for a call; 0 for a success.
    int Answer(CallBase& call) {
        std::optional<int> code;
        call.Call([&](CallBase&) { code = 0; }, [&](CallBase& failed) { code = failed.errorCode; });
        RunUntil([&] { return code.has_value(); });
        // -100 means that neither callback came before the wait ran out, which keeps a missing
        // answer apart from a success.
        return code.value_or(-100);
    }
};

TEST_F(TemplateTest, BuildingsAreCreatedBuiltAndCollectedAndTheServerKeepsThem) {
    Press("BuildingsButton");
    Press("BuildButton");
    EXPECT_EQ(Text("Result"), "ERROR: NO BUILDING SELECTED");
    // The sawmill is refused while there is no main building.
    Choose("SAWMILL");
    Press("CreateButton");
    EXPECT_EQ(Text("Result"), "ERROR: 204");

    Choose("MAIN_BUILDING");
    Press("CreateButton");
    EXPECT_EQ(Text("Resources"), "money: 1400, wood: 280, gems: 200, builders: 1, time: 0");
    Press("Cell 0");
    // Either value is accepted, because the time the presses take can use up part of a second.
    EXPECT_THAT(Text("TimeLeft"), testing::MatchesRegex("BUILD TIME LEFT: [34]s, BOOST TIME LEFT: 0s"));
    Run(6);
    EXPECT_EQ(Text("Stats"), "MAIN_BUILDING, template: MAIN_BUILDING, level: 0");
    EXPECT_EQ(Amount("builders"), 2);

    Press("BuildButton");
    // The level costs 300, and the cancel gives back the full amount: 1400, 1100, 1400.
    EXPECT_EQ(Amount("money"), 1100);
    Press("CancelButton");
    EXPECT_EQ(Amount("money"), 1400);
    Press("BuildButton");
    Press("FinishInstantlyButton");
    EXPECT_THAT(Text("Stats"), HasSubstr("level: 1"));
    const int gems = Amount("gems");
    // The price of finishing depends on the time left, so only a drop is checked, and the balance
    // is kept for the exact price of the boost.
    EXPECT_LT(gems, 200);

    Press("BoostProductionButton");
    EXPECT_EQ(Amount("gems"), gems - 8);
    Run(10);
    Press("CollectResourcesButton");
    // 1100 is what is left after the 300 for the second start, so the difference is the production
    // alone. It depends on the elapsed time, hence the tolerance.
    const int collected = Amount("money") - 1100;
    EXPECT_NEAR(collected, 44, 5);
    EXPECT_EQ(Text("Result"), fmt::format("SUCCESS, resources collected: {}, resource id: money", collected));
    Press("BuildInstantlyButton");

    // The whole line is kept, so that after the restart each resource is compared at once.
    const std::string resources = Text("Resources");
    QuitAndStart();
    Press("BuildingsButton");
    Press("Cell 0");
    EXPECT_EQ(Text("Resources"), resources);
    EXPECT_THAT(Text("Stats"), HasSubstr("level: 2"));
    EXPECT_EQ(State().GetMainCharacter()->xp.Value(), 35);
}

TEST_F(TemplateTest, CancellingAFirstConstructionRemovesTheBuildingForGood) {
    Press("BuildingsButton");
    Press("CreateInstantlyButton");
    Choose("SAWMILL");
    Press("CreateButton");
    Press("Cell 1");
    // The sawmill has never been finished, so cancelling removes it instead of returning it to an
    // earlier level.
    Press("CancelButton");
    EXPECT_FALSE(Shows("Cell 1"));
    EXPECT_EQ(Text("Stats"), "NO BUILDING SELECTED");
    QuitAndStart();
    // After the restart the server must not know the sawmill either, and both builders are free.
    EXPECT_THAT(State().Buildings(), ElementsAre("MAIN_BUILDING"));
    EXPECT_EQ(Amount("money"), 1500);
    EXPECT_EQ(Amount("builders"), 2);
}

TEST_F(TemplateTest, TheServerRefusesWhatTheRulesOrItsClockDoNotAllow) {
    auto& calls = Resolve<CallFactory>();
    // One moment is taken for the whole test, so the offsets below are exact against it.
    const int now = static_cast<int>(ToUnixSeconds(GetClock().UtcNow()));
    const auto send = [&](auto call, const std::string& id, int time) {
        call->SetId(id);
        call->SetTime(time);
        return Answer(*call);
    };
    // A creation dated an hour back is refused; the same call dated now is accepted.
    EXPECT_EQ(send(calls.Create<CallCreateMainBuilding>(), "MAIN_BUILDING", now - 3600),
              ErrorCodes::BuildingsInvalidTime);
    EXPECT_EQ(send(calls.Create<CallCreateMainBuilding>(), "MAIN_BUILDING", now), 0);
    // Finishing in the second of the creation is too early for the rules. Dating the call a minute
    // ahead does not help, as the server then refuses the time itself.
    EXPECT_EQ(send(calls.Create<CallFinishLevelUp>(), "MAIN_BUILDING", now), ErrorCodes::BuildingsInvalidOperation);
    EXPECT_EQ(send(calls.Create<CallFinishLevelUp>(), "MAIN_BUILDING", now + 60), ErrorCodes::BuildingsInvalidTime);
    EXPECT_EQ(send(calls.Create<CallCollect>(), "stranger", now), ErrorCodes::BuildingsInvalidInstanceId);

    const auto move = calls.Create<CallMove>();
    move->SetSourceInventoryId("bag");
    move->SetSoruceSlotID("3");
    move->SetTargetInventoryId("outfit");
    // Slot 3 holds the red apples, which do not fit this outfit slot.
    move->SetTargetSlotID("0");
    EXPECT_EQ(Answer(*move), ErrorCodes::InventoryInvalidSlot);
    const auto remove = calls.Create<CallRemove>();
    // The apples lie in the bag, so the outfit has none to remove.
    remove->SetSourceInventoryId("outfit");
    remove->SetItemId("red_apples");
    remove->SetQuantity(7);
    EXPECT_EQ(Answer(*remove), ErrorCodes::InventoryInvalidItem);
    TakeErrors();

    QuitAndStart();
    // Level -1 is a building under first construction: the creation was kept and the refused
    // finishes changed nothing.
    EXPECT_EQ(State().GetBuilding("MAIN_BUILDING")->level, -1);
    EXPECT_EQ(ItemIn("Bag", 3), "red_apples");
}

TEST_F(TemplateTest, ItemsAreDraggedSwappedAndRemoved) {
    Press("InventoryButton");
    Press("red_boots");
    EXPECT_EQ(Text("ItemCategories"), "FEET, EQUIPPABLE");
    // Apples cannot be equipped, and the title is no slot at all. After both drops they must be
    // back in slot 3.
    DragOnto("red_apples", SlotOf("Equipment", 0));
    EXPECT_FALSE(Shows("ItemInfo"));
    DragOnto("red_apples", Object("GameTitle"));
    EXPECT_EQ(ItemIn("Bag", 3), "red_apples");

    DragOnto("old_axe", SlotOf("Equipment", 0));
    DragOnto("red_apples", SlotOf("Bag", 11));
    DragOnto("oak_logs", SlotOf("Bag", 2));
    DragOnto("spare_rope", Object("RemoveSlot"));
    // The first round checks what the drags did in the running game, the second what came back
    // from the server after the restart.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(ItemIn("Equipment", 0), "old_axe");
        EXPECT_EQ(ItemIn("Bag", 0), "");
        EXPECT_EQ(ItemIn("Bag", 1), "pine_logs");
        EXPECT_EQ(ItemIn("Bag", 2), "oak_logs");
        EXPECT_EQ(ItemIn("Bag", 5), "");
        EXPECT_EQ(ItemIn("Bag", 11), "red_apples");
        EXPECT_EQ(State().GetItem("oak_logs")->quantity, 12);
        EXPECT_FALSE(State().GetItem("spare_rope"));
        QuitAndStart();
        Press("InventoryButton");
    }
}

TEST_F(TemplateTest, TheGachaMenuShowsPrizesAndDropsThemAllWhenItCloses) {
    Press("GachaButton");
    // The second prize has a path that leaves the icon folder. It must cost one error and no more:
    // its view still appears, with its amount of 3.
    Get<ExampleGachaMenu>("GachaMenu")
        .AssociatePrizes({{"RESOURCES", "coins", 250, true},
                          {"RESOURCES", "../../ui/kit/", 3},
                          {"ITEMS", "axe", 1},
                          {"CHARACTERS", "collector"},
                          {"CHARACTERS", "restocker"}});
    EXPECT_THAT(TakeErrors(), ElementsAre("Unable to load ../../ui/kit/Icon from resources"));
    const auto icons = GetScenes().FindComponents<IconGachaView>();
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[0]->icon, FindSprite("icons/coin"));
    EXPECT_NE(icons[0]->GetTransform().Find("Icon")->GetComponent<Image>()->GetColor(), Color());
    EXPECT_EQ(icons[1]->GetObject().GetComponentInChildren<Label>()->Text(), "3");
    EXPECT_EQ(GetScenes().FindComponents<CharacterGachaView>().size(), 2);
    // The character prizes are drawn through a camera that renders into the texture "prize".
    EXPECT_TRUE(Camera::ForTexture("prize"));

    Press("CloseButton");
    // Inactive views are included, so prizes that were merely hidden would be found. The camera
    // has to go with them.
    EXPECT_THAT(GetScenes().FindComponents<GachaPrizeView>(Inactive::Include), testing::IsEmpty());
    EXPECT_FALSE(Camera::ForTexture("prize"));
}

TEST_F(TemplateTest, ASaleIsBoughtOnceAndItsButtonKeepsItsLook) {
    // Reads the sprite of each button's State image, in the order in which the buttons are found.
    const auto looks = [] {
        std::vector<std::string> names;
        for (auto* button : GetScenes().FindComponents<SaleButton>()) {
            names.push_back(button->GetTransform().Find("State")->GetComponent<Image>()->GetSprite()->Name());
        }
        return names;
    };
    const auto pressSale = [&](int index, std::string_view answer) {
        Tap(GetScenes().FindComponents<SaleButton>().at(index)->GetObject());
        // The sheet needs time to open before its button can be pressed, and the result needs time
        // to reach the sale button afterwards.
        Run(1);
        Press(answer);
        Run(2);
    };
    Press("SalesButton");
    pressSale(0, "StoreBuy");
    pressSale(1, "StoreCancel");
    // The bought sale shows success, the cancelled one an error, and the untouched third stays
    // normal.
    EXPECT_THAT(looks(), ElementsAre("sale_success", "sale_error", "sale_normal"));
    EXPECT_EQ(Amount("gems"), 280);

    Press("CloseButton");
    Press("SalesButton");
    // Reopening drops the bought sale and resets the cancelled one, which leaves two normal
    // buttons.
    EXPECT_THAT(looks(), ElementsAre("sale_normal", "sale_normal"));
    QuitAndStart();
    EXPECT_THAT(State().Sales(), ElementsAre("Gems x220", "Gems x480"));

    // Two years on the remaining offers have run out, and a refresh must empty the list.
    GetClock().Skip(2 * 365 * 24 * 3600.0);
    Resolve<ISalesSystem>().Refresh(nullptr, nullptr);
    Run(1);
    EXPECT_TRUE(Resolve<IWarehouse<ISale>>().Models().empty());
}

TEST_F(TemplateTest, TheNavigationMenuReachesTheServices) {
    auto& ads = Resolve<VideoAdSystem>();
    Press("SendVideoButton");
    EXPECT_EQ(State().GetStatistic("VIEWED_ADS")->int_value, 1);
    Press("BannerButton");
    EXPECT_TRUE(ads.IsShowingBanner());
    Press("BannerButton");
    EXPECT_FALSE(ads.IsShowingBanner());
    Press("RewardedButton");
    EXPECT_TRUE(ads.IsShowingVideo());
    Run(8);
    // The video sent by the first button raised the statistic but is not part of this total.
    EXPECT_EQ(ads.TotalVideosWatched(), 1);
    Press("InterstitialButton");
    EXPECT_TRUE(ads.IsShowingInterstitial());
    Run(8);
    Press("HelpButton");
    Press("SupportClose");

    PressKey(Key::Escape);
    Run(1);
    EXPECT_FALSE(Shows("HelpButton"));
    // The key for 1 brings back the menu that Escape closed.
    PressKey(Key::Digit1);
    Run(1);
    EXPECT_TRUE(Shows("HelpButton"));
}

TEST_F(TemplateTest, TheLevelListReusesAFewCellsAndLeadsToTheLevel) {
    Press("LevelsButton");
    Drag("Level 4", {0, 400});
    Run(3);
    EXPECT_FALSE(Shows("Level 0"));
    // Position 0 is the bottom of the list, where the last level can be pressed.
    Get<ScrollView>("LevelList").SetVerticalNormalizedPosition(0);
    Frames(2);
    // Inactive cells count too, so the cells must really be reused for a list of this length, not
    // made once per level and hidden.
    EXPECT_LT(GetScenes().FindComponents<LevelCellView>(Inactive::Include).size(), 10);
    Press("Level 999");
    EXPECT_EQ(GetScenes().Active().Name(), "samples/base_game/level");
    EXPECT_GT(Object("Turntable").GetTransform().Forward().x, 0.1f);

    Tap("PhotoButton");
    // The camera lives only for the shot, so it is looked up right after the tap and must be gone
    // a moment later.
    ASSERT_TRUE(Camera::ForTexture("photo"));
    EXPECT_EQ(Camera::ForTexture("photo")->PixelSize(), Vec2(270, 480));
    Run(0.3);
    EXPECT_FALSE(Camera::ForTexture("photo"));
    Press("BackButton");
    // The menus must still work after the level: starting a building takes one of the two
    // builders.
    Press("BuildingsButton");
    Press("CreateButton");
    EXPECT_EQ(Amount("builders"), 1);
}

TEST_F(TemplateTest, ARestartComesBackToTheMenusWithTheServersState) {
    Press("InventoryButton");
    server->Stop();
    // The reference turns empty when its object is destroyed, which tells the test that the old
    // scene is gone.
    const Ref<SceneObject> before = Object("InventoryMenu");
    // The move cannot reach the stopped server, and the failed call leads to the restart.
    Drag(ScreenPointOf("old_axe"), ScreenPointOf(SlotOf("Bag", 8)));
    ASSERT_TRUE(RunUntil([&] { return !before; }, 120));
    server->Start();
    ASSERT_TRUE(RunUntil([] { return Shows("InventoryButton"); }, 60));
    TakeErrors();
    Run(1);
    Press("InventoryButton");
    // The server never got the move, so the axe is back in its first slot.
    EXPECT_EQ(ItemIn("Bag", 0), "old_axe");
}

using TemplateApartTest = EngineTest;

// On the bare engine the server's data must have no new player and neither the wood nor the
// sawmill that the template brings.
TEST_F(TemplateApartTest, TheGameHasNoneOfItsData) {
    const auto data = Server::ServerData::FromContent(GetContent());
    EXPECT_TRUE(data.newPlayer.IsNull());
    EXPECT_FALSE(data.bundle.GameData()["resources"].Find("wood"));
    EXPECT_FALSE(data.bundle.GameData()["buildings"].Find("SAWMILL"));
}

TEST_F(TemplateApartTest, DebugWritesOnlyItsInternalLinesAndOnlyWhileEnabled) {
    logLines.clear();
    Debug::Log("silent");
    Debug::DisableLogs();
    // Errors are dropped as well while the logs are off, and are not written later when they come
    // back on.
    Debug::InternalLogError("lost");
    Debug::EnableLogs();
    Debug::InternalLog("heard");
    EXPECT_THAT(logLines, ElementsAre("heard"));
    // Pieces are counted in characters, not bytes: "ñ" takes two bytes in UTF-8, and cutting after
    // two bytes would split it.
    EXPECT_THAT(Debug::Chop("añejo", 2), ElementsAre("añ", "ej", "o"));
}

}  // namespace
}  // namespace Norvane::Testing
