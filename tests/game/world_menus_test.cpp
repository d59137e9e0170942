/*
 * Plays the market through its screens: the tests walk to a spot in the world, let the game run so
 * that a menu opens, press buttons by name, then read back shown texts, money, levels and bonuses.
 * The fixture's card helpers search whatever object is on top at that moment, so they are meant
 * for use while the upgrades menu is open. Other helpers go straight to the game's systems, to set
 * up a state or to confirm that a press changed more than the screen. Steps within a test build on
 * each other, since money, purchases and visited menus carry over from one step to the next.
 */
#include "framework/core/employees/employees.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/vips.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/targetables.h"
#include "game/shell/farming/farming_tools.h"
#include "game/ui/game/offers/closest_resource_offer.h"
#include "game/ui/game/offers/golden_tool_offer.h"
#include "game/ui/game/upgrades/upgrades_menu.h"
#include "game/ui/genre/video_multiplier.h"
#include "services/statistics/statistics.h"
#include "support/market_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class WorldMenusTest : public MarketTest {
protected:
    // The extra run after arriving gives the menu time to open or close, so callers can check the
    // screen straight away.
    void Visit(float x, float z) {
        WalkTo(x, z);
        Run(2);
    }
    void VisitToolBench() { Visit(0, 2.4f); }

    // Ids come back in the order the widgets are found, and callers compare them with ElementsAre,
    // so a change of card order fails as well as a missing card.
    static Ids Cards() {
        Ids ids;
        for (auto* card : TopObject().GetComponentsInChildren<UpgradeWidget>()) ids.push_back(card->Model()->Id());
        return ids;
    }
    // An absent card throws instead of returning null. Otherwise a check that something is not
    // shown on the card could pass merely because the card itself is missing. Each call searches
    // again, so the result reflects the menu after the last press.
    static const SceneObject* Card(std::string_view id) {
        for (auto* card : TopObject().GetComponentsInChildren<UpgradeWidget>()) {
            if (card->Model()->Id() == id) return &card->GetObject();
        }
        throw std::out_of_range("no such card");
    }
    static IFarmingToolController& Tool(std::string_view id) {
        return Require(Resolve<IFarmingToolsSystem>().Find(id));
    }
    // Unlike Tool, this passes a missing entry on as null: the vip test relies on that to tell
    // whether a bonus has been granted yet.
    static std::shared_ptr<Zandor::IBonusController> Bonus(std::string_view id) {
        return Resolve<Zandor::IBonusesSystem>().FindBonus(id);
    }
    static void Unlock(std::string_view statistic) { Resolve<Core::IStatisticsSystem>().SetInt(statistic, 1); }
    // Activates the vip at once instead of waiting for the game to bring it. The cast is to a
    // reference, so a controller of another type throws std::bad_cast rather than yielding null.
    static IKestroBaseVipController& Summon(std::string_view id) {
        auto& vip = dynamic_cast<IKestroBaseVipController&>(Require(Resolve<Zandor::IVipsSystem>().GetVip(id)));
        vip.ForceActivate();
        return vip;
    }
};
// Each test runs once per language. Expected wording therefore goes through Localize, while ids,
// numbers and button names are compared literally.
INSTANTIATE_TEST_SUITE_P(, WorldMenusTest, testing::Values("en", "es"));

TEST_P(WorldMenusTest, ToolsLevelUpToTheirMaximum) {
    // Enough for both axe upgrades: the first costs 10 and leaves 18500, from which the second is
    // paid.
    GiveMoney(18510);
    VisitToolBench();
    ExpectScreen("UPGRADES");
    EXPECT_THAT(Cards(), ElementsAre("PLAYER_SICKLE", "PLAYER_PICKAXE", "PLAYER_AXE"));
    EXPECT_TRUE(Shown("NewTab", Card("PLAYER_PICKAXE")));
    EXPECT_FALSE(Shown("GoldenButton", Card("PLAYER_PICKAXE")));
    EXPECT_EQ(Require(Resolve<ITargetableSystem>().GetTarget("PLAYER_AXE")).SceneName(), "Buy_PLAYER_AXE");

    // The description tells what the next purchase improves, so it changes from speed to power
    // once the first upgrade is bought.
    EXPECT_THAT(Texts(Card("PLAYER_AXE")), Contains(Localize("TOOL_UPGRADE_SPEED_DESC", "TOOLS")));
    Press("Buy_PLAYER_AXE");
    EXPECT_EQ(Money(), 18500);
    EXPECT_THAT(Texts(Card("PLAYER_AXE")), Contains(Localize("TOOL_UPGRADE_POWER_DESC", "TOOLS")));
    ExpectScreen("UPGRADES");
    Press("Buy_PLAYER_AXE");
    EXPECT_EQ(Tool("PLAYER_AXE").Model().Level(), 3);
    EXPECT_TRUE(Shown("MaxMark", Card("PLAYER_AXE")));

    Tap(*Shown("GoldenButton", Card("PLAYER_AXE")));
    Run(1);
    ExpectScreen("GOLDEN_TOOL_OFFER");
    Press("BuyButton");
    Answer("StoreBuy");
    ExpectScreen("UPGRADES");
    EXPECT_TRUE(Tool("PLAYER_AXE").IsGolden());
    EXPECT_THAT(Texts(Card("PLAYER_AXE")), Contains(Localize("PLAYER_AXE_GOLDEN_NAME", "TOOLS")));
    EXPECT_FALSE(Shown("GoldenButton", Card("PLAYER_AXE")));
}

TEST_P(WorldMenusTest, AToolBoughtInItsMenuIsNoLongerMarkedNew) {
    GiveMoney(700);
    VisitToolBench();
    ExpectScreen("UPGRADES");
    ASSERT_TRUE(Shown("NewTab", Card("PLAYER_PICKAXE")));
    EXPECT_FALSE(Shown("LevelTab", Card("PLAYER_PICKAXE")));
    Press("Buy_PLAYER_PICKAXE");
    ASSERT_EQ(Tool("PLAYER_PICKAXE").Model().Level(), 1);
    EXPECT_FALSE(Shown("NewTab", Card("PLAYER_PICKAXE")));
    EXPECT_TRUE(Shown("LevelTab", Card("PLAYER_PICKAXE")));
    EXPECT_TRUE(Shown("NewTab", Card("PLAYER_SICKLE"))) << "what is still to buy stays new for this visit";
}

TEST_P(WorldMenusTest, TheListGrowsToFourCardsAndThenScrolls) {
    // Looks the viewport up again on each call, so it measures the menu open at that time.
    const auto height = [] { return Shown("Viewport")->RequireComponent<RectTransform>().Size().y; };
    VisitToolBench();
    const float ofThree = height();
    Visit(0, 0);
    EXPECT_EQ(Top(), "MAIN_MENU") << "walking away closes it";

    // This unlock takes the list from three cards to six, yet the viewport gains only 110, the
    // room for a fourth; the rest must be scrolled to.
    Unlock("DUNES");
    GiveMoney(10);
    VisitToolBench();
    ExpectScreen("UPGRADES");
    EXPECT_EQ(Cards().size(), 6u);
    EXPECT_EQ(height(), ofThree + 110);
    // The pickaxe was already seen on the first visit, so its mark is gone; the knife appears for
    // the first time now.
    EXPECT_FALSE(Shown("NewTab", Card("PLAYER_PICKAXE")));
    EXPECT_TRUE(Shown("NewTab", Card("PLAYER_KNIFE")));
    Drag({200, 100}, {200, 450}, 20);
    Run(2);
    Press("Buy_PLAYER_AXE");
    EXPECT_EQ(Tool("PLAYER_AXE").Model().Level(), 2);
    EXPECT_TRUE(VisibleScreenPoint(*Shown("Buy_PLAYER_AXE"))) << "the list stays where it was scrolled";

    Visit(-4, 2.4f);
    ExpectScreen("UPGRADES");
    EXPECT_EQ(height(), ofThree);
    // The axe took the earlier 10, so the balance is exactly 100. One purchase at 25 leaves 75; a
    // press handled twice by a reused card would show up in both level and money.
    GiveMoney(100);
    Press("Buy_PLAYER_SPEED");
    EXPECT_EQ(Bonus("PLAYER_SPEED")->Model()->GetLevel(), 2) << "a reused card buys once";
    EXPECT_EQ(Money(), 75);
}

TEST_P(WorldMenusTest, MachinesAndDepositsListTheirOwnBonusesAndTheirWorkers) {
    GiveMoney(25);
    Visit(7, 1);
    Tap("UpgradeButton");
    Run(2);
    ExpectScreen("UPGRADES");
    EXPECT_THAT(Cards(), ElementsAre("SAWMILL_0_ENTRY", "SAWMILL_0_EXIT"));
    Press("Buy_SAWMILL_0_ENTRY");
    EXPECT_EQ(Deposit("sawmill_IN_LOG").MaxAmount(), 20);
    Press("CloseButton");

    Visit(-14, 1.5f);
    Tap("UpgradeButton");
    Run(2);
    ExpectScreen("UPGRADES");
    EXPECT_THAT(Cards(), ElementsAre("KILN_0_ENTRY"));

    // Hiring a worker adds WORKER_SPEED to both lists below. They are read from the service's
    // models, without walking back to either place.
    Resolve<Zandor::IEmployeesSystem>().HireEmployee("COLLECTOR");
    Run(1);
    const auto listed = [](const std::string& id, const std::string& type) {
        Ids ids;
        for (const auto& card : Resolve<IUpgradesMenuService>().GetMenuModel(id, type)->UpgradeModels())
            ids.push_back(card->Id());
        return ids;
    };
    EXPECT_THAT(listed("sawmill", "CONVERTER"), ElementsAre("SAWMILL_0_ENTRY", "SAWMILL_0_EXIT", "WORKER_SPEED"));
    EXPECT_THAT(listed("shed", "DEPOSIT"), ElementsAre("KILN_0_ENTRY", "WORKER_SPEED", "PLAYER_AXE"));
}

TEST_P(WorldMenusTest, AShortfallLeadsToTheCheapestPackThatCoversIt) {
    // The pickaxe costs 700, so 499 is 201 short, one more than the 200 pack covers, and a bigger
    // pack is offered. With one more coin the gap is exactly 200 and that pack, at 10 gems, is
    // enough.
    GiveMoney(499);
    VisitToolBench();
    Press("Buy_PLAYER_PICKAXE");
    ExpectScreen("CLOSEST_RESOURCE_OFFER");
    EXPECT_THAT(Texts(), Contains("50"));
    Press("CloseButton");

    GiveMoney(1);
    Press("Buy_PLAYER_PICKAXE");
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"200", "10"}));
    // There are no gems to pay with yet, so the same screen opens again, now offering gems.
    Press("BuyButton");
    ExpectScreen("CLOSEST_RESOURCE_OFFER");
    EXPECT_THAT(Texts(Shown("Profits", &Require(Shown("GemsOffer")))), ElementsAre("80"));
    Press("BuyButton");
    Answer("StoreBuy");
    EXPECT_EQ(Top(), "UPGRADES");

    // Buying gems did not buy the money, so the offer is gone through once more: 80 gems less 10
    // leaves 70, and 500 plus 200 pays the 700 in full.
    Press("Buy_PLAYER_PICKAXE");
    Press("BuyButton");
    Run(1);
    Press("Buy_PLAYER_PICKAXE");
    EXPECT_EQ(Tool("PLAYER_PICKAXE").Model().Level(), 1);
    EXPECT_EQ(Gems(), 70);
    EXPECT_EQ(Money(), 0);

    // With no money left the whole 90000 is missing, which no pack covers; the menu falls back to
    // the largest one and logs an error.
    Press("Buy_PLAYER_SICKLE");
    EXPECT_THAT(Texts(), Contains("200")) << "the largest pack";
    EXPECT_THAT(TakeErrors(), ElementsAre("Could not find appropiated InGame offer for 90000 amount of money"));
}

TEST_P(WorldMenusTest, AMenuWithNothingToShowSaysSoBeforehand) {
    EXPECT_FALSE(Ui().FindController<ClosestResourceOfferMenuController>()->SetData("pearls", 5));
    EXPECT_FALSE(Ui().FindController<GoldenToolOfferMenuController>()->CanShow("PLAYER_SPOON"));
    GetScenes().FindComponent<UpgradesMenuController>(Inactive::Include)->SetData("BONUS");
    EXPECT_FALSE(Ui().FindController<IUpgradesMenuController>()->CanShow());
    Ui().FindController<IUpgradesMenuController>()->SetData("castle", "CONVERTER");
    EXPECT_FALSE(Ui().FindController<IUpgradesMenuController>()->CanShow());
    // One error for each of the four refused requests, in the order they were made; asking CanShow
    // after a failed SetData adds no second one.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("pearls"), HasSubstr("PLAYER_SPOON"),
                            "Could not find implementation for upgrades menu of type: BONUS", HasSubstr("castle")));
}

TEST_P(WorldMenusTest, TheRecipeBookMarksWhatIsNewAndFliesToTheMachine) {
    for (const char* formula : {"BRICK", "BALE", "TILE", "ROPE", "LADDER"}) Unlock(std::string("FORMULA_") + formula);
    Press("FormulaButton");
    Run(1);
    ExpectScreen("FORMULA");
    EXPECT_TRUE(Shown("NewTab"));
    EXPECT_EQ(TopObject().GetComponentsInChildren<UI::BaseButton>().size(), 2u) << "to close, and to the one machine";
    Press("CloseButton");

    Press("FormulaButton");
    EXPECT_FALSE(Shown("NewTab"));
    Press("NavigateButton");
    // No menu is on top while the camera flies; the main menu returns once the flight is over.
    EXPECT_EQ(Top(), "");
    EXPECT_TRUE(Resolve<CameraPointsUseCases>().IsAnyCameraTransitioning());
    Run(6);
    EXPECT_EQ(Top(), "MAIN_MENU");
}

TEST_P(WorldMenusTest, EachVipGivesItsRewardForAVideo) {
    // The vips are served one after another in the same game, so each condition must still be
    // false when its turn comes. Money() == 40, for instance, holds only because the earlier
    // rewards add no money.
    const struct {
        const char* id;
        float x;
        const char *face, *text;
        std::function<bool()> wasRewarded;
    } vips[] = {
        {"MARKET_LEVEL", 3, "LevelUp", "", [] { return Bonus("PLAYER_SPEED")->Model()->GetLevel() == 2; }},
        {"MARKET_GOODS", -3, "Products", "4", [] { return Carried("PLANK") == 4; }},
        {"MARKET_SUIT", -6, "Exoskeleton", "5m", [] { return Bonus("MANAGER_PLAYER_SPEED") != nullptr; }},
        {"MARKET_TOOL", -9, "GoldenTool", "1h 5m", [] { return Tool("PLAYER_AXE").IsGolden(); }},
        {"MARKET_MONEY", -12, "Money", "40", [] { return Money() == 40; }},
    };
    for (const auto& each : vips) {
        SCOPED_TRACE(each.id);
        const auto& vip = Summon(each.id);
        Visit(each.x, -2.4f);
        ExpectScreen("VIP");
        // Only the start of the text is compared, so whatever follows "5m" does not matter. The
        // empty string matches any text, which leaves just the face to be checked for the first
        // vip.
        EXPECT_THAT(Texts(&Require(Shown(each.face))), Contains(testing::StartsWith(each.text)));
        EXPECT_FALSE(each.wasRewarded());
        Press("WatchButton");
        Run(10);
        EXPECT_TRUE(RunUntil(each.wasRewarded));
        EXPECT_EQ(Top(), "MAIN_MENU");
        EXPECT_NE(vip.State(), Zandor::eVipState::ACTIVE);
    }
}

TEST_P(WorldMenusTest, ClosingItsMenuSendsTheVipAway) {
    const auto& vip = Summon("MARKET_MONEY");
    Visit(-12, -2.4f);
    Press("CloseButton");
    Run(2);
    EXPECT_EQ(Top(), "MAIN_MENU");
    EXPECT_NE(vip.State(), Zandor::eVipState::ACTIVE);
    // Leaving without the video pays nothing, where watching it would have given 40.
    EXPECT_EQ(Money(), 0);
}

TEST_P(WorldMenusTest, TheVideoMultiplierAddsUpBeyondItsBar) {
    auto& service = Resolve<Zandor::IZandorVideoMultiplierMenuService>();
    // The model is created once and kept: later videos watched through the service show up in it.
    const auto model = service.CreateModel();
    EXPECT_EQ(model->RemainingBonusTime(), 0);
    EXPECT_THAT(model->VideoWidgetFormattedText(), HasSubstr("10m"));
    service.WatchVideo();
    Run(0.8);
    EXPECT_EQ(model->RemainingBonusTime(), 600);
    // Seven videos in all, at 600 seconds each, make 4200; the time is summed rather than capped
    // or restarted.
    for (int i = 0; i < 6; ++i) service.WatchVideo();
    EXPECT_EQ(model->RemainingBonusTime(), 4200);
}

}  // namespace
}  // namespace Norvane::Testing
