/*
 * Plays the guidance of a running city from the outside and watches what the player would see.
 * Setting a statistic opens a tutorial's gate; a camera shot then takes control away and gives it
 * back, an arrow, bubble or hand stays as the hint, and reaching the goal completes the tutorial.
 * The tests move the game's clock themselves, so the order of opening gates, meeting goals and
 * running time is what each of them is about. Camera shots, pointers, reviews, travel, customer
 * orders and requirement gates are tested on the same fixture, with a derived one for the orders.
 */
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/experience.h"
#include "game/progression/guidance/pointers.h"
#include "game/progression/guidance/review.h"
#include "game/progression/guidance/targetables.h"
#include "game/progression/guidance/tutorial_controller.h"
#include "game/progression/orders/order_customer.h"
#include "game/shell/cities/travel.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/text/localization.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::ElementsAre;

class GuidanceTest : public GuidedCityTest {
protected:
    static ITutorialsSystem& Tutorials() { return Resolve<ITutorialsSystem>(); }
    static bool IsRunning(std::string_view id) { return Get<ITutorialController>(id).IsRunning(); }
    // Stops at the first moment the tutorial counts as completed. The limit can also serve as the
    // point of a check: with 0.2 seconds a test proves that a tutorial has not ended, or that it
    // ended too soon for a shot to have played.
    bool AwaitCompletion(std::string_view id, double seconds = 10) {
        return RunUntil([&] { return Tutorials().IsTutorialCompleted(id); }, seconds);
    }
    /// Opens the tutorial's gate, and sits through its shots.
    void Begin(std::string_view id) {
        // The statistic that opens the gate has the same id as the tutorial. The lock is expected
        // at once, before the camera is seen to move. A failed ASSERT here leaves only this
        // helper, so the calling test still runs on.
        SetStatistic(id);
        ASSERT_TRUE(IsRunning(id));
        EXPECT_TRUE(IsInputLocked());
        ASSERT_TRUE(RunUntil(IsShotPlaying));
        ASSERT_TRUE(RunUntil(HasControl, 15));
    }
    // A missing alert counts as no arrow. The arrow hangs 3.5 units above its object, so for one
    // at (2, 0, 5) it must lie within 0.2 of (2, 3.5, 5). An arrow that is still on its way to a
    // new object does not pass.
    static bool HasArrowOver(std::string_view tutorial, std::string_view object) {
        const auto* arrow = Alert(tutorial, "ARROW");
        const Vec3 expected = PositionOf(object) + Vec3(0, 3.5f, 0);
        return arrow && glm::distance(arrow->View().GetSceneObject().GetTransform().Position(), expected) < 0.2f;
    }
    // Viewport coordinates run from 0 to 1 across the screen, which puts its middle at (0.5, 0.5).
    // A point at (0.55, 0.45) is about 0.07 off and passes; one at (0.6, 0.6) is about 0.14 off
    // and does not. Depth is left out of the comparison.
    static bool IsCameraOn(std::string_view object) {
        const Vec3 point = Camera::Main()->WorldToViewportPoint(PositionOf(object));
        return glm::distance(Vec2(point), Vec2(0.5f)) < 0.1f;
    }
    // Depth counts here, since a point behind the camera can also project to coordinates between 0
    // and 1.
    static bool IsInView(std::string_view object) {
        const Vec3 point = Camera::Main()->WorldToViewportPoint(PositionOf(object));
        return point.z > 0 && point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
    }
    // The spot has to exist, as the result of the search is used without a check. The callers
    // count on this one blow to bring it down.
    static void Fell(std::string_view spot) {
        Resolve<Zandor::IFarmingSpotsSystem>().Find(spot)->ApplyDamage(1000, true, 1);
    }
    // The type chooses which upgrades the menu lists, so it is set before the menu is shown. The
    // time run afterwards lets the menu open before a test looks for the hand or taps a button.
    void OpenUpgrades(const char* type) {
        Require(Ui().FindController<IUpgradesMenuController>(MenuConstants::UPGRADES)).SetData(std::nullopt, type);
        Ui().ShowMenu(MenuConstants::UPGRADES);
        Run(1.5);
    }
    // An active hand whose animator has IsVisible off is on its way out and does not count. Both
    // positions are compared on the screen, with less than 2 units between them. The key must
    // belong to a registered target, because the target is used directly.
    static bool IsHandOn(std::string_view key) {
        const SceneObject& hand = Object("ScreenPointer");
        if (!hand.IsActiveSelf() || !hand.RequireComponent<Animator>().GetBool("IsVisible")) return false;
        const Vec2 target = ScreenPointOf(Resolve<ITargetableSystem>().GetTarget(key)->GetTransform().GetObject());
        return glm::distance(Vec2(hand.GetTransform().Position()), target) < 2;
    }
    static void PlayShot(std::string_view id, float seconds, Action shown = nullptr, Action hidden = nullptr) {
        Resolve<CameraPointsUseCases>().PlayCameraAnimation(id, seconds, std::move(shown), std::move(hidden));
    }
};

TEST_F(GuidanceTest, AShotBlendsThereAndBackWithThePlayerLockedOut) {
    Play();
    bool isShown = false;
    PlayShot("VAN_CAMERA_POINT", 1, [&] { isShown = true; });
    // Part of the way into the blend the camera must be at neither end, and the callback must not
    // have come yet. The single EXPECT_FALSE requires all three conditions to be false.
    Run(0.4);
    EXPECT_FALSE(isShown || IsCameraOn("VAN_CAMERA_POINT") || IsCameraOn("Spawn"));
    ASSERT_TRUE(RunUntil([&] { return isShown; }));
    EXPECT_TRUE(IsCameraOn("VAN_CAMERA_POINT"));
    EXPECT_TRUE(IsInputLocked());
    EXPECT_FALSE(IsStickOn() || Ui().IsMainMenuVisible() || Ui().Header().IsVisible());
    ASSERT_TRUE(RunUntil(HasControl));
    EXPECT_TRUE(IsCameraOn("Spawn"));
}

TEST_F(GuidanceTest, OverlappingShotsGiveTheMenusBackWhenTheLastEnds) {
    Play();
    // The second shot goes in turn to another point, to the same point and to a hidden one. It
    // starts 1.2 seconds after the first, before control is back, so the end of the first must not
    // unlock what the second still holds.
    for (const char* second : {"MILL_CAMERA", "VAN_CAMERA_POINT", "HIDDEN_CAMERA"}) {
        PlayShot("VAN_CAMERA_POINT", 1);
        Run(1.2);
        PlayShot(second, 3);
        Run(0.5);
        EXPECT_TRUE(IsInputLocked()) << second;
        EXPECT_TRUE(RunUntil(HasControl)) << second;
        // Longer than the second shot's 3 seconds, so nothing of this round reaches into the next
        // one.
        Run(4);
    }
}

TEST_F(GuidanceTest, AShotOfAMissingHiddenOrDestroyedPointStillEnds) {
    Play();
    int shown = 0, hidden = 0;
    // The three ways a shot can lose its point: it was never there, it is hidden, or it goes away
    // 0.2 seconds after the start.
    for (const char* id : {"NOWHERE", "HIDDEN_CAMERA", "MILL_CAMERA"}) {
        PlayShot(id, 1, [&] { ++shown; }, [&] { ++hidden; });
        Run(0.2);
        // The ids are plain character pointers; the string_view makes this compare their text and
        // not their addresses.
        if (id == std::string_view("MILL_CAMERA")) Destroy(Object(id));
        EXPECT_TRUE(RunUntil(HasControl)) << id;
    }
    // A shot without a usable point never reports that it is shown, but it reports its end exactly
    // once, so code waiting for the end is not left hanging. Only the unknown id is logged.
    EXPECT_EQ(std::pair(shown, hidden), std::pair(0, 3));
    EXPECT_THAT(TakeErrors(), ElementsAre("#CAMERA POINTS# Cannot find camera point with id NOWHERE"));
}

TEST_F(GuidanceTest, TheFirstArrowFollowsTheTreesAndTheChainGoesOn) {
    Play();
    // This gate is opened first, yet its tutorial must wait: it runs only after INITIAL_TUTORIAL
    // has completed, without its statistic being set again.
    SetStatistic("MONEY_CONVERSOR_PRICE_AREA");
    SetStatistic("INITIAL_TUTORIAL");
    ASSERT_TRUE(RunUntil([] { return HasArrowOver("INITIAL_TUTORIAL", "FARMING_SPOT_TREE_5"); }));
    ASSERT_TRUE(RunUntil(HasControl));
    EXPECT_FALSE(IsRunning("MONEY_CONVERSOR_PRICE_AREA"));

    // Each pair names the spot to fell and the spot the arrow must be over two frames later. In
    // the last pair they are the same: with FarTree felled too, the arrow stays where it was.
    for (const auto& [felled, next] :
         {std::pair("FARMING_SPOT_TREE_5", "NearTree"), {"NearTree", "FarTree"}, {"FarTree", "FarTree"}}) {
        Fell(felled);
        Frames(2);
        EXPECT_TRUE(HasArrowOver("INITIAL_TUTORIAL", next)) << felled;
    }

    // Felling alone has not ended the tutorial; the logs in the player's deposit do.
    Player().Deposit()->AddProduct("LOG", 6);
    ASSERT_TRUE(AwaitCompletion("INITIAL_TUTORIAL"));
    EXPECT_TRUE(IsRunning("MONEY_CONVERSOR_PRICE_AREA"));
    ASSERT_TRUE(RunUntil([] { return HasArrowOver("MONEY_CONVERSOR_PRICE_AREA", "INITIAL_TUTO_CAMERA_01"); }));
    EXPECT_FALSE(Alert("INITIAL_TUTORIAL", "ARROW"));

    // What was running starts again; what was done does not.
    PlayAgain();
    EXPECT_TRUE(Tutorials().IsTutorialCompleted("INITIAL_TUTORIAL"));
    EXPECT_TRUE(IsRunning("MONEY_CONVERSOR_PRICE_AREA"));
    Complete("PA_HOUSE_1_FLOOR_LVL1");
    EXPECT_TRUE(AwaitCompletion("MONEY_CONVERSOR_PRICE_AREA"));
    EXPECT_TRUE(RunUntil(HasControl, 15));
}

TEST_F(GuidanceTest, NothingStartsDuringAShotOrUnderAPopup) {
    Play();
    PlayShot("VAN_CAMERA_POINT", 1);
    // The gate opens while the shot plays, and the popup goes up as soon as control is back. The
    // tutorial is thus held off first by one and then by the other, and even the explicit attempt
    // below must start nothing.
    SetStatistic("UNLOCK_PICKAXE");
    ASSERT_TRUE(RunUntil(HasControl));
    Ui().ShowMenu(MenuConstants::LOADING);
    Run(1);
    Tutorials().TryStartAnyTutorial();
    EXPECT_FALSE(Tutorials().IsAnyTutorialRunning());
    // An unknown id is simply neither started nor completed.
    EXPECT_FALSE(Tutorials().TryStartTutorial("NO_SUCH") || Tutorials().IsTutorialCompleted("NO_SUCH"));

    // Nothing sets the statistic again: the gate opened earlier is still good once the popup is
    // gone.
    Ui().HideTopMostMenu();
    ASSERT_TRUE(RunUntil([] { return HasArrowOver("UNLOCK_PICKAXE", "MILL_CAMERA"); }));
    EXPECT_TRUE(AwaitCompletion("UNLOCK_PICKAXE"));
    EXPECT_TRUE(RunUntil([] { return HasControl() && !Alert("UNLOCK_PICKAXE", "ARROW"); }));
}

TEST_F(GuidanceTest, SellingAndCarpentryWaitForThePlayer) {
    Play();
    SetStatistic("MONEY_CONVERSOR");
    ASSERT_TRUE(RunUntil([] { return Alert("MONEY_CONVERSOR", "BUBBLE") != nullptr; }));
    // The bubble carries its localized text in the model's type entity id, so that is where the
    // message is read.
    EXPECT_EQ(Alert("MONEY_CONVERSOR", "BUBBLE")->Model().TypeEntityId(), Localize("UI_CONVERSOR_MSG"));
    ASSERT_TRUE(RunUntil(HasControl));
    EXPECT_TRUE(HasArrowOver("MONEY_CONVERSOR", "MONEY_CONVERSOR_TUTO_CAMERA_02"));
    // Both are needed for a sale: something to sell, and the player standing in the ring.
    Player().Deposit()->AddProduct("LOG", 1);
    StandAt(PositionOf("SellingRing"));
    ASSERT_TRUE(AwaitCompletion("MONEY_CONVERSOR"));

    Begin("CARPENTRY");
    const auto deposit = Resolve<Zandor::IDepositsSystem>().Find("Sawmill_OUT_PLANK");
    // One plank is not enough and the second one completes the tutorial. The short limit keeps the
    // first pass from merely running out of patience later.
    for (const bool completes : {false, true}) {
        deposit->AddAmount("PLANK", 1);
        EXPECT_EQ(AwaitCompletion("CARPENTRY", 0.2), completes);
    }
}

TEST_F(GuidanceTest, CarpentryDoneBeforehandEndsWithoutAShot) {
    Play();
    // The deposit already holds the two planks when the gate opens, so the goal is met from the
    // start and neither shot nor arrow may appear.
    Resolve<Zandor::IDepositsSystem>().Find("Sawmill_OUT_PLANK")->AddAmount("PLANK", 2);
    SetStatistic("CARPENTRY");
    EXPECT_TRUE(AwaitCompletion("CARPENTRY", 0.2));
    EXPECT_FALSE(IsShotPlaying());
    EXPECT_FALSE(Alert("CARPENTRY", "ARROW"));
}

TEST_F(GuidanceTest, CarpentryWithoutItsDepositIsLoggedAndEndsOnceItsArrowIsUp) {
    Play();
    *FieldList::Of(Get<CarpentryTutorialController>("CARPENTRY")).Find<std::string>("carpentryDepositId") = "NOWHERE";
    // The deposit's id has been replaced before the gate opens, because the search for it, and the
    // logged error, come with the start of the tutorial.
    SetStatistic("CARPENTRY");
    ASSERT_TRUE(IsRunning("CARPENTRY"));
    EXPECT_THAT(TakeErrors(), ElementsAre("#TUTORIALS# CARPENTRY cannot find the deposit NOWHERE"));
    ASSERT_TRUE(RunUntil([] { return HasArrowOver("CARPENTRY", "MILL_CAMERA"); }));
    // With no deposit to wait for, nothing holds the tutorial once the arrow is up, though its
    // shot may still have to give control back.
    EXPECT_TRUE(AwaitCompletion("CARPENTRY", 0.1));
    EXPECT_TRUE(RunUntil(HasControl, 15));
}

TEST_F(GuidanceTest, TheHandPointsAtTheUpgradeWhileItsMenuIsOnTop) {
    Play();
    Give("money", 120);
    Begin("UPGRADE_TOOL");
    OpenUpgrades(MenuConstants::UPGRADES_TYPE_FARMING_TOOLS);
    EXPECT_TRUE(IsHandOn("PLAYER_AXE"));
    // Another menu on top covers the upgrade, so the hand must go, and it must come back by itself
    // when that menu closes.
    Ui().ShowMenu(MenuConstants::LOADING);
    Run(1);
    EXPECT_FALSE(IsHandOn("PLAYER_AXE"));
    Ui().HideTopMostMenu();
    EXPECT_TRUE(RunUntil([] { return IsHandOn("PLAYER_AXE") && !IsInputLocked(); }));
    Run(0.5);
    // The tap lands where the hand is and not on a named button, which proves that the hand points
    // at something that really buys the upgrade.
    Tap(Vec2(Object("ScreenPointer").GetTransform().Position()));
    ASSERT_TRUE(AwaitCompletion("UPGRADE_TOOL"));
    ASSERT_TRUE(RunUntil(HasControl));
    EXPECT_FALSE(Object("ScreenPointer").IsActiveSelf());

    Begin("UPGRADE_CAPACITY");
    OpenUpgrades(MenuConstants::UPGRADES_TYPE_CHARACTER_STATS);
    EXPECT_TRUE(IsHandOn("PLAYER_CAPACITY"));
    // Levelling another bonus of the same menu must not pass for the one the tutorial asks for.
    Bonus("PLAYER_SPEED")->LevelUp();
    EXPECT_FALSE(AwaitCompletion("UPGRADE_CAPACITY", 0.2));
    Tap(Vec2(Object("ScreenPointer").GetTransform().Position()));
    EXPECT_TRUE(AwaitCompletion("UPGRADE_CAPACITY"));
    EXPECT_TRUE(RunUntil(HasControl));
}

TEST_F(GuidanceTest, BuyingCapacityEarlySkipsItsTutorialAndKeepsTheMainMenu) {
    Play();
    Give("money", 100);
    OpenUpgrades(MenuConstants::UPGRADES_TYPE_CHARACTER_STATS);
    // The purchase is made without the tutorial's gate being opened by the test, and still marks
    // the tutorial as completed.
    Resolve<KesttroBonusesUseCases>().PurchaseLevelUp("PLAYER_CAPACITY");
    Ui().HideTopMostMenu();
    ASSERT_TRUE(AwaitCompletion("UPGRADE_CAPACITY"));
    // Gives a late shot or a menu change time to show itself; control must still be with the
    // player afterwards.
    Run(2);
    EXPECT_TRUE(HasControl());
}

TEST_F(GuidanceTest, TheFirstRockAsksForAReviewUntilThePlayerDeclines) {
    Play();
    Begin("PICKAXE_FARMING_SPOT");
    EXPECT_TRUE(HasArrowOver("PICKAXE_FARMING_SPOT", "Rock"));
    // A felled tree must not count, as the tutorial waits for the rock.
    Fell("NearTree");
    EXPECT_FALSE(AwaitCompletion("PICKAXE_FARMING_SPOT", 0.2));
    Fell("Rock");
    ASSERT_TRUE(RunUntil([] { return TopMenu() == MenuConstants::GENERIC && !IsInputLocked(); }));
    Tap("LeftButton");
    ASSERT_TRUE(RunUntil(HasControl));

    auto& review = Resolve<IReviewSystem>();
    // After the player has declined, a new request must leave the main menu on top and not bring
    // the question back.
    review.RequestReview();
    EXPECT_EQ(TopMenu(), MenuConstants::MAIN_MENU);

    // From here on the desktop review can be prepared without an error. The request then launches
    // a review flow, which is counted, even though the question was declined before.
    GetModule<DesktopReview>().prepareError = ReviewError::None;
    review.PrepareReview();
    Frames(2);
    review.RequestReview();
    EXPECT_EQ(GetModule<DesktopReview>().LaunchedFlows(), 1);
}

TEST_F(GuidanceTest, WithoutAStandingSpotThereIsNoArrow) {
    Play();
    // The rock goes before the gate opens. Begin still expects the whole shot to play, so only the
    // arrow is missing.
    Fell("Rock");
    Begin("PICKAXE_FARMING_SPOT");
    EXPECT_FALSE(Alert("PICKAXE_FARMING_SPOT", "ARROW"));
}

TEST_F(GuidanceTest, ATutorialThatEndsBeforeItsShotLeavesNoArrowBehind) {
    Play();
    SetStatistic("UPGRADE_TOOL");
    // The goal is met right after the gate opens, with no time run in between. The shot still
    // plays to its end, but it must not leave an arrow for a tutorial that is already over.
    Tool("PLAYER_AXE").LevelUp();
    ASSERT_TRUE(RunUntil(IsShotPlaying));
    ASSERT_TRUE(RunUntil(HasControl));
    EXPECT_FALSE(Alert("UPGRADE_TOOL", "ARROW"));
}

TEST_F(GuidanceTest, ATutorialAlertShowsItsPlaceWhenItsRequirementHolds) {
    Play();
    SetStatistic("SIGNPOST");
    // Arrow and camera are checked in the same instant, so the arrow has to be up while the shot
    // is still on the signpost.
    EXPECT_TRUE(RunUntil([] { return HasArrowOver("Signpost", "Signpost") && IsCameraOn("Signpost"); }));
}

TEST_F(GuidanceTest, TravelEndsTheTutorialsAndCustomersOfTheCityLeftBehind) {
    Play();
    GetPreferences().SetInt(ReviewFallback::kReviewPlayerPref, 1);
    Begin("CARPENTRY");
    SetStatistic("ORDERS_OPEN");
    ASSERT_TRUE(RunUntil([] { return GetScenes().FindComponent<OrderCustomerBehaviour>() != nullptr; }));

    // The travel is started detached, so that the test can keep running the game while it goes on.
    // No plank was delivered, so it is the departure that completes CARPENTRY.
    StartDetached(Resolve<CitiesUseCases>().GoToCity(1));
    ASSERT_TRUE(AwaitCompletion("CARPENTRY", 40));
    Run(2);
    CloseMenus();
    EXPECT_TRUE(RunUntil(HasControl));
    // This tutorial's own statistic was never set here; it counts as completed because the
    // customer's city was left.
    EXPECT_TRUE(Tutorials().IsTutorialCompleted("ROTATING_ORDER"));
    EXPECT_FALSE(GetScenes().FindComponent<OrderCustomerBehaviour>());
    EXPECT_FALSE(Alert("CARPENTRY", "ARROW"));
    // The experience levels follow the city: travelling to city 1 selects the group LEVELS_1.
    EXPECT_EQ(Resolve<IExperienceSystem>().Model()->GroupId(), "LEVELS_1");
}

TEST_F(GuidanceTest, AWorldTargetGetsTheWorldPointerAlsoThroughANamesake) {
    Play();
    auto& pointers = Resolve<PointersUseCases>();
    pointers.PointOnElement("Spawn");
    EXPECT_FALSE(Object("WorldPointer").IsActiveSelf()) << "it is not registered";

    // The registered target is destroyed and another object takes its name. The pointer has to
    // find the new one by that name and not hold on to the old one. The frames in between let the
    // destruction take effect.
    Destroy(Object("ORDER_CUSTOMER_END"));
    Frames();
    Object("Spawn").SetName("ORDER_CUSTOMER_END");
    pointers.PointOnElement("ORDER_CUSTOMER_END");
    EXPECT_TRUE(Object("WorldPointer").IsActiveSelf() && IsInView("WorldPointer") && IsCameraOn("ORDER_CUSTOMER_END"));

    int hidden = 0;
    pointers.HidePointers([&] { ++hidden; });
    Run(1.2);
    // One call brings the callback twice, so whatever is passed in must bear being run more than
    // once.
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(Object("WorldPointer").IsActiveSelf());
}

class OrdersTest : public GuidanceTest {
protected:
    static OrderPointer Current() { return Resolve<IRotatingOrdersService>().CurrentCityOrder(); }
    static OrderCustomerBehaviour* Customer() { return GetScenes().FindComponent<OrderCustomerBehaviour>(); }
    static bool ShowsWhatItWants() { return Object("OrderWidget").IsActiveSelf(); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result can
    // therefore be null, and callers check it before use. An order counts only once it has
    // started, not as soon as it exists.
    OrderPointer AwaitOrder() {
        SetStatistic("ORDERS_OPEN");
        EXPECT_TRUE(RunUntil([] { return Current() && Current()->Model().HasStarted(); }, 15));
        return Current();
    }
};

TEST_F(OrdersTest, TheCustomerWalksInTakesNoMoreThanOrderedPaysAndLeaves) {
    Play();
    SetStatistic("ORDERS_OPEN", 2);
    Run(6);
    EXPECT_FALSE(Current()) << "only exactly 1 counts";

    const OrderPointer order = AwaitOrder();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Model().Id(), "ORDER_WOOD");
    // The clock of the order starts when the customer has arrived, not when it sets out: hardly
    // any time has passed and the customer is already within 0.6 of its place.
    EXPECT_LT(order->Model().TimeElapsed(), 0.1f);
    EXPECT_LT(glm::distance(Customer()->GetTransform().Position(), PositionOf("ORDER_CUSTOMER_END")), 0.6f);
    EXPECT_TRUE(ShowsWhatItWants());

    // A Ref turns false when the customer is destroyed, so it can be tested after the customer has
    // left.
    const Ref customer(Customer());
    // Of the 4 planks the order takes 3 and leaves 1, and the stone, which it does not ask for,
    // stays with the player.
    Player().Deposit()->AddProduct("PLANK", 4);
    Player().Deposit()->AddProduct("STONE", 1);
    Player().Deposit()->AddProduct("LOG", 1);
    StandAt(PositionOf("OrderCustomer(Clone)/Ring"));
    ASSERT_TRUE(RunUntil([&] { return order->Model().IsClaimed(); }));
    EXPECT_EQ(Player().Deposit()->GetProductAmount("PLANK"), 1);
    EXPECT_EQ(Player().Deposit()->GetProductAmount("STONE"), 1);
    // The order stops being the current one as soon as it is claimed, while the payment of 60 and
    // the customer's leaving may come later.
    EXPECT_FALSE(Current());
    EXPECT_TRUE(RunUntil([&] { return Amount("money") == 60 && !customer; }));
    EXPECT_NE(AwaitOrder(), order);
}

TEST_F(OrdersTest, AnOrderThatRunsOutPaysNothing) {
    Play();
    const OrderPointer order = AwaitOrder();
    const Ref customer(Customer());
    // Moves only the orders' time on by 20 without running the world. The order is therefore gone
    // at once, while the customer still needs time to walk off.
    Resolve<IOrdersSystem>().Tick(20);
    EXPECT_FALSE(Current() || Resolve<IOrdersSystem>().Find("ORDER_WOOD"));
    EXPECT_TRUE(RunUntil([&] { return !customer; }));
    EXPECT_FALSE(Require(order).Model().IsClaimed());
}

TEST_F(OrdersTest, TheFirstCustomerIsIntroduced) {
    Play();
    SetStatistic("ROTATING_ORDER");
    // An open gate is not enough for this tutorial; it also needs a customer whose order has
    // started.
    EXPECT_FALSE(IsRunning("ROTATING_ORDER"));
    ASSERT_TRUE(AwaitOrder());
    ASSERT_TRUE(RunUntil([] { return Alert("ROTATING_ORDER", "BUBBLE") != nullptr; }));
    EXPECT_TRUE(IsCameraOn("ORDER_CUSTOMER_END") && IsInputLocked());
    // The widget with the order stays hidden during the introduction and appears when the tutorial
    // completes.
    EXPECT_FALSE(ShowsWhatItWants() || IsStickOn());
    ASSERT_TRUE(AwaitCompletion("ROTATING_ORDER"));
    EXPECT_TRUE(ShowsWhatItWants());
    EXPECT_TRUE(RunUntil(HasControl));
}

// The customer comes while the player has a bench's panel open: the introduction waits for the panel, and a tap on a
// buy button meanwhile buys.
TEST_F(OrdersTest, TheFirstCustomerWaitsForAnOpenPanel) {
    Play();
    Give("money", 100);
    SetStatistic("ROTATING_ORDER");
    OpenUpgrades(MenuConstants::UPGRADES_TYPE_CHARACTER_STATS);
    ASSERT_EQ(TopMenu(), MenuConstants::UPGRADES);
    ASSERT_TRUE(AwaitOrder());
    // The tutorial already runs behind the panel, but it may neither close the panel, lock the
    // input nor show its bubble until the player closes it.
    ASSERT_TRUE(IsRunning("ROTATING_ORDER"));
    Run(1);
    EXPECT_EQ(TopMenu(), MenuConstants::UPGRADES) << "the introduction closed the panel";
    EXPECT_FALSE(IsInputLocked());
    // The amount is taken just before the tap and only has to drop, so the check does not depend
    // on the price.
    const double money = Resolve<Zandor::CurrenciesUseCases>().GetCurrencyAmount("money");
    Tap("Buy_PLAYER_CAPACITY");
    Run(1);
    EXPECT_LT(Resolve<Zandor::CurrenciesUseCases>().GetCurrencyAmount("money"), money) << "the tap bought nothing";
    EXPECT_FALSE(Alert("ROTATING_ORDER", "BUBBLE"));

    Ui().HideTopMostMenu();
    ASSERT_TRUE(RunUntil([] { return Alert("ROTATING_ORDER", "BUBBLE") != nullptr; }));
    EXPECT_TRUE(IsCameraOn("ORDER_CUSTOMER_END"));
    ASSERT_TRUE(AwaitCompletion("ROTATING_ORDER"));
    EXPECT_TRUE(RunUntil(HasControl));
}

TEST_F(GuidanceTest, RequirementsFollowTheirChannels) {
    Play();
    // One object for each kind of requirement, named after what it needs. Some have ids that do
    // not exist or an empty list, to pin down what those cases count as.
    GetContent().Put("templates/gates.jsonc", R"({ "children": [
        { "name": "NeedsBonus", "components": { "RequirementBonusLevel": { "_bonusRequirements": [
            { "BonusId": "NO_SUCH", "BonusLevel": 9 }, { "BonusId": "PLAYER_SPEED", "BonusLevel": 1.5 } ] } } },
        { "name": "NeedsLevel", "components": { "RequirementExperienceLevel": { "_experienceLevel": 2 } } },
        { "name": "NeedsTool", "components": { "RequirementFarmingToolLevel": { "_farmingToolId": "PLAYER_AXE", "_farmingToolLevel": 2 } } },
        { "name": "NeedsUnknownTool", "components": { "RequirementFarmingToolAvailable": { "_farmingToolId": "SPOON" } } },
        { "name": "NeedsToolOnSale", "components": { "RequirementFarmingToolAvailable": { "_farmingToolId": "PLAYER_PICKAXE" } } },
        { "name": "NeedsClaim", "components": { "RequirementRewardsClaimed": {} } },
        { "name": "NeedsArea", "components": { "RequriementIsPriceAreaActive": { "_priceAreaIds": ["NO_SUCH", "PA_ROOF"] } } },
        { "name": "NeedsAnyOfNone", "components": { "RequirementInAppState": { "_satisfiedWithAny": true } } },
        { "name": "NeedsUnbought", "components": { "RequirementInAppState": { "_inAppIds": ["kestro_premium_noads_pack_20"] } } } ] })");
    Resolve<Zandor::IComponentsSystem>().InstantiateTemplate(*GetContent().FindTemplate("gates"));
    const auto gate = [](std::string_view name) -> auto& { return Get<Zandor::IRequirement>(name); };
    // These hold from the start. For NeedsArea one active area is enough, although the other id in
    // its list is unknown.
    for (const char* name : {"NeedsClaim", "NeedsArea", "NeedsUnbought"}) EXPECT_TRUE(gate(name).Check()) << name;
    // These do not hold yet. An unknown tool is never available, and "any" of an empty list is not
    // satisfied.
    for (const char* name :
         {"NeedsBonus", "NeedsLevel", "NeedsTool", "NeedsUnknownTool", "NeedsToolOnSale", "NeedsAnyOfNone"}) {
        EXPECT_FALSE(gate(name).Check()) << name;
    }

    Bonus("PLAYER_SPEED")->LevelUp();
    SetStatistic("PA_HOUSE_1_FLOOR_LVL1");
    Tool("PLAYER_AXE").LevelUp();
    Resolve<IExperienceSystem>().AddExperience(10);
    Resolve<IExperienceSystem>().CheckIfLevelUp(0);
    // Satisfied() is read without a Check() after the changes, so the gates must have followed
    // them on their own. NeedsBonus passes although NO_SUCH is never reached: the unknown bonus
    // does not hold it back.
    for (const char* name : {"NeedsBonus", "NeedsLevel", "NeedsTool", "NeedsToolOnSale"}) {
        EXPECT_TRUE(gate(name).Satisfied()) << name;
    }

    // These two fall back; a bonus level does not.
    Object("PA_ROOF").SetActive(false);
    // Level 1 is below the 1.5 that NeedsBonus asks for, yet the gate must stay open, since a
    // bonus requirement once met is kept.
    Bonus("PLAYER_SPEED")->SetLevel(1);
    // The level-up has left rewards to claim, which closes NeedsClaim, and NeedsArea closes
    // because PA_ROOF, its only existing area, is now inactive.
    EXPECT_FALSE(gate("NeedsClaim").Check() || gate("NeedsClaim").Satisfied() || gate("NeedsArea").Check());
    EXPECT_TRUE(gate("NeedsBonus").Check());
}

}  // namespace
}  // namespace Norvane::Testing
