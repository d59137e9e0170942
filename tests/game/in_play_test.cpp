// What the player meets on the way: VIP visits, tutorials for what is already done, offers, shots and customers.
#include "framework/world/deposits/deposits.h"
#include "game/progression/economy/vips.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/ui/game/main_menu.h"
#include "game/ui/game/offers/closest_resource_offer.h"
#include "support/guided_city_test.h"
#include "support/market_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class VipVisitTest : public MarketTest {
protected:
    // World x and z of the spot where a VIP receives the player; the height is taken as 0.
    static constexpr float kAreaX = -12, kAreaZ = -2.4f;

    static IKestroBaseVipController& Summon(std::string_view id) {
        // A cast to a reference throws std::bad_cast when the VIP is of another kind, so a wrong
        // id cannot carry on with an unusable controller.
        auto& vip = dynamic_cast<IKestroBaseVipController&>(Require(Resolve<Zandor::IVipsSystem>().GetVip(id)));
        vip.ForceActivate();
        return vip;
    }
    // Within one unit of the spot, height included. Steering to z = 0 leaves the player 2.4 units
    // away, which counts as outside.
    bool IsInArea() const { return glm::distance(PlayerPosition(), Vec3(kAreaX, 0, kAreaZ)) < 1; }
};
INSTANTIATE_TEST_SUITE_P(, VipVisitTest, testing::Values("en"));

TEST_P(VipVisitTest, TheMenuOpensOnceAVisitAndTheMenuClosesWhenThePlayerLeaves) {
    Summon("MARKET_MONEY");
    WalkTo(kAreaX, kAreaZ);
    Run(2);
    ASSERT_EQ(Top(), "VIP");
    Press("CloseButton");
    Run(1);
    ASSERT_EQ(Top(), "MAIN_MENU");

    // Back while the player still stands there: nothing until the next visit.
    Summon("MARKET_MONEY");
    // Longer than the Run(2) that was enough to open the menu on arrival, so a menu that was
    // merely late would show up here.
    Run(3);
    EXPECT_EQ(Top(), "MAIN_MENU");
    ASSERT_TRUE(IsInArea());
    Steer(kAreaX, 0);
    EXPECT_FALSE(IsInArea());

    Steer(kAreaX, kAreaZ);
    Run(2);
    EXPECT_EQ(Top(), "VIP");
    Steer(kAreaX, 0);
    Run(1.5);
    EXPECT_EQ(Top(), "MAIN_MENU") << "leaving closes it";
    EXPECT_FALSE(IsInArea());
}

// The reverse order of the test above: the player arrives first and the VIP second. Arriving opens
// the menu, standing there does not, so the player has to step out and back in.
TEST_P(VipVisitTest, AVipThatComesWhileThePlayerWaitsThereOpensNothingUntilTheNextVisit) {
    WalkTo(kAreaX, kAreaZ);
    Run(2);
    EXPECT_EQ(Top(), "MAIN_MENU");
    // Kept as a reference so that the state of this same VIP can be read after the menu has
    // opened.
    const auto& vip = Summon("MARKET_MONEY");
    Run(3);
    EXPECT_EQ(Top(), "MAIN_MENU");
    Steer(kAreaX, 0);
    Steer(kAreaX, kAreaZ);
    Run(2);
    EXPECT_EQ(Top(), "VIP");
    EXPECT_EQ(vip.State(), Zandor::eVipState::ACTIVE);
}

TEST_P(VipVisitTest, AVisitDuringAPurchaseOpensNothingAboveItsLoadingCard) {
    Summon("MARKET_MONEY");
    // Shown before the walk, so the card is already on top when the player arrives.
    Ui().ShowMenu(MenuConstants::LOADING);
    WalkTo(kAreaX, kAreaZ);
    Run(2);
    ASSERT_EQ(Top(), "LOADING") << "the card could not close from under the VIP's menu";
    // The player does not move from here on, so the menu that follows belongs to the arrival that
    // was held back, not to a new one.
    Ui().HideMenu(MenuConstants::LOADING);
    Run(2);
    EXPECT_EQ(Top(), "VIP") << "the visit goes on once the card has closed";
}

TEST_P(VipVisitTest, TheOfferIsSearchedAgainEachTimeItShows) {
    auto& offer = Require(Ui().FindController<ClosestResourceOfferMenuController>());
    GiveMoney(499);
    // Set once, before the loop, so the second pass can show another pack only if the offer looks
    // again at the balance. With 499 of 500 the player lacks 1 and sees the pack of 200; with 0
    // the player lacks 500 and sees 1,200.
    ASSERT_TRUE(offer.SetData("money", 500));
    for (const auto& [money, pack] : {std::pair(499.0, "200"), {0.0, "1,200"}}) {
        // Spends the surplus over the target: going from 499 to 0 spends 499.
        Resolve<Zandor::CurrenciesUseCases>().SpendCurrency("money", Money() - money, "Test", "none");
        Ui().ShowMenu(MenuConstants::CLOSEST_RESOURCE_OFFER);
        Run(1);
        ASSERT_EQ(Top(), "CLOSEST_RESOURCE_OFFER");
        EXPECT_THAT(Texts(), testing::Contains(pack)) << money;
        Press("CloseButton");
    }
}

class DoneStepsTest : public GuidedCityTest {
protected:
    static ITutorialsSystem& Tutorials() { return Resolve<ITutorialsSystem>(); }
};

TEST_F(DoneStepsTest, ATutorialForAStepAlreadyDoneEndsWithoutShowingItself) {
    Play();
    Give("money", 5000);
    const struct {
        const char *tutorial, *shot;
        std::function<void()> doTheStep;
    } steps[] = {
        {"INITIAL_TUTORIAL", "INITIAL_TUTO_CAMERA_01", [this] { Complete("PA_HOUSE_1_FLOOR_LVL1"); }},
        {"MONEY_CONVERSOR_PRICE_AREA", "INITIAL_TUTO_CAMERA_01", [] {}},
        {"UPGRADE_TOOL", "UPGRADE_TOOL_TUTO_CAMERA_01",
         [] { Resolve<FarmingToolsPurchaseUseCases>().PurchaseLevelUp("PLAYER_AXE"); }},
        {"UNLOCK_PICKAXE", "MILL_CAMERA",
         [] { Resolve<FarmingToolsPurchaseUseCases>().PurchaseLevelUp("PLAYER_PICKAXE"); }},
        {"CARPENTRY", "MILL_CAMERA",
         [] { Resolve<Zandor::IDepositsSystem>().Find("Sawmill_OUT_PLANK")->AddAmount("PLANK", 2); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tutorial);
        // The step comes before the statistic that calls for its tutorial, so the tutorial finds
        // its work done. The money converter has an empty step because nothing is left to do for
        // it by then.
        step.doTheStep();
        FinishCalls();
        ASSERT_TRUE(RunUntil(HasControl, 15));
        SetStatistic(step.tutorial);
        EXPECT_TRUE(Tutorials().IsTutorialCompleted(step.tutorial));
        EXPECT_FALSE(Tutorials().IsAnyTutorialRunning());
        // Leaves time for an arrow or a camera shot that would start late.
        Run(1.5);
        EXPECT_FALSE(Alert(step.tutorial, "ARROW"));
        EXPECT_FALSE(IsShowing(step.shot));
    }
}

TEST_F(DoneStepsTest, TheToolUpgradeBoughtInItsMenuLeavesThatMenuOpen) {
    Play();
    Give("money", 5000);
    Require(Ui().FindController<IUpgradesMenuController>(MenuConstants::UPGRADES))
        .SetData(std::nullopt, MenuConstants::UPGRADES_TYPE_FARMING_TOOLS);
    Ui().ShowMenu(MenuConstants::UPGRADES);
    Run(1.5);
    SetStatistic("UPGRADE_TOOL");
    ASSERT_FALSE(Tutorials().IsAnyTutorialRunning()) << "not over another menu";
    // Buys through the use case while the menu stays open, so any closing of the menu would come
    // from the tutorial.
    Resolve<FarmingToolsPurchaseUseCases>().PurchaseLevelUp("PLAYER_AXE");
    FinishCalls();
    Tutorials().TryStartAnyTutorial();
    EXPECT_TRUE(Tutorials().IsTutorialCompleted("UPGRADE_TOOL"));
    Run(1);
    EXPECT_EQ(TopMenu(), MenuConstants::UPGRADES);
    Ui().HideTopMostMenu();
    EXPECT_TRUE(RunUntil(HasControl));
    EXPECT_FALSE(Tutorials().IsAnyTutorialRunning());
}

TEST_F(GuidedCityTest, AShotWhoseCameraStandsAtTheRootStillGivesControlBack) {
    Play();
    // Detaches the virtual camera from its point, so the shot has to work with a camera that has
    // no parent.
    Require(Object("VAN_CAMERA_POINT").GetTransform().Find("VirtualCamera")).SetParent(nullptr);
    bool hidden = false;
    Resolve<CameraPointsUseCases>().PlayCameraAnimation("VAN_CAMERA_POINT", 1, nullptr, [&] { hidden = true; });
    EXPECT_TRUE(IsInputLocked());
    ASSERT_TRUE(RunUntil([&] { return hidden; }, 2));
    EXPECT_TRUE(RunUntil(HasControl));
}

/// Its one order runs out at once.
class ExpiredOrderTest : public GuidedCityTest {
protected:
    void PrepareContent() override {
        // The base class goes first because the file changed below must already hold the guided
        // city's content.
        GuidedCityTest::PrepareContent();
        const std::string kFile = "data/guided_city.jsonc";
        Json data = GetContent().ReadJson(kFile), orders = data["orders"], order = orders["ORDER_WOOD"];
        order.Set("duration", Json::Parse("0"));
        // The edited order goes back into its parent, and that into the file's root, before the
        // text is written out; setting the duration on the local value alone is not relied on.
        orders.Set("ORDER_WOOD", order);
        data.Set("orders", orders);
        GetContent().Put(kFile, data.Dump());
    }
};

TEST_F(ExpiredOrderTest, ACustomerWhoseOrderRanOutBeforeItBeganGoesAwayWithoutIt) {
    Play();
    SetStatistic("ORDERS_OPEN");
    ASSERT_TRUE(RunUntil([] { return GetScenes().FindComponent<OrderCustomerBehaviour>() != nullptr; }, 15));
    const Ref customer(GetScenes().FindComponent<OrderCustomerBehaviour>());
    // Taken while the customer exists, because the last checks need the order after the customer
    // is gone.
    const OrderPointer order = customer->Order();
    EXPECT_TRUE(RunUntil([&] { return !customer; }, 10));
    EXPECT_FALSE(Require(order).Model().HasStarted());
    // Compares identity, not id: the system may hold a new ORDER_WOOD or none, but not this one.
    EXPECT_NE(Resolve<IOrdersSystem>().Find("ORDER_WOOD"), order);
}

}  // namespace
}  // namespace Norvane::Testing
