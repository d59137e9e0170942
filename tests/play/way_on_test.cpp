// In the first city, whatever the player carries when a pad asks for more, the next-goal pointer leads on.
#include "drive/bot.h"
#include "drive/game_view.h"
#include "drive/player.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/zones/zones.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_system.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/progression/guidance/tutorials.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_tools.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/physics/shape.h"
#include "support/played_city_test.h"

namespace Norvane::Testing {
namespace {

using namespace Drive;

class WayOnTest : public PlayedCityTest {
protected:
    static const Kestro::NextGoalPointer& Pointer() { return *GetScenes().FindComponent<Kestro::NextGoalPointer>(); }
    static Zandor::IPriceAreaSystem& Areas() { return Resolve<Zandor::IPriceAreaSystem>(); }
    static bool IsOpen(std::string_view id) {
        const auto area = Areas().Find(id);
        return area && area->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area->Visual() &&
               area->Visual()->GetSceneObject().IsActiveInHierarchy();
    }
    static Zandor::IDepositController& Stack() {
        auto& player = *Resolve<Zandor::ICharactersSystem>().Find("MAIN_CHARACTER");
        return *Resolve<Zandor::IDepositsSystem>().Find(player.Deposit()->Id());
    }
    /// Pays every other pad that opens, until that one is open.
    void OpenUpTo(std::string_view id) {
        for (int rounds = 0; rounds < 40 && !IsOpen(id); ++rounds) {
            for (const auto& area : Areas().Find([](auto& area) {
                     return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area.Visual() &&
                            area.Visual()->GetSceneObject().IsActiveInHierarchy();
                 })) {
                if (area->ID() == id) continue;
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
            }
            Settle();
        }
        ASSERT_TRUE(IsOpen(id));
        // The pads that open beside it are paid too, so that it is the goal.
        for (int rounds = 0; rounds < 5; ++rounds) {
            const auto others = Areas().Find([&](auto& area) { return area.ID() != id && IsOpen(area.ID()); });
            if (others.empty()) break;
            for (const auto& area : others) {
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
            }
            Settle();
        }
    }
    /// Nothing carried, and no tutorial's arrow in the way.
    void ClearTheWay() {
        auto& arrows = Resolve<Kestro::TutorialArrowAlertUseCases>();
        for (Transform* arrow : arrows.ShownArrowsBut("NEXT_GOAL:")) arrows.HideAndRemoveAlert(arrows.KeyOf(*arrow));
        for (const auto& [product, amount] : Zandor::ProductAmounts(Stack().Amounts()))
            Stack().SubstractAmount(product, amount);
    }
    /// Put at `start`, across water from what the pointer leads to: the foot arrow points at the bridge's near end, at
    /// `nearEnd`, rather than straight at it, and a player who follows it gets there without stepping into the water.
    void CrossByTheBridge(Vec2 start, Vec2 nearEnd, const std::function<bool(Vec2)>& isWater) {
        Resolve<Zandor::ICharactersSystem>()
            .Find("MAIN_CHARACTER")
            ->Navigator()
            ->PlaceAt({start.x, 0, start.y}, Quat(1, 0, 0, 0));
        player->Wait(0.5);
        const Vec2 feet = OnGround(*GameView::Current()->PlayerPosition());
        const Vec2 goal = OnGround(Require(Pointer().Target()).Position());
        const Kestro::FootArrow* foot = Pointer().Foot();
        ASSERT_TRUE(foot && foot->IsShown());
        // Its line on the ground passes over the bridge's end, whose deck is 3 wide.
        const Vec2 along(std::cos(glm::radians(foot->Angle())), std::sin(glm::radians(foot->Angle())));
        const Vec2 toEnd = nearEnd - feet;
        EXPECT_GT(glm::dot(along, toEnd), 0);
        EXPECT_LT(std::abs(along.x * toEnd.y - along.y * toEnd.x), 1.2f)
            << "the foot arrow points " << foot->Angle() << " degrees; the bridge lies "
            << Kestro::FootArrow::Bearing({feet.x, 0, feet.y}, {nearEnd.x, 0, nearEnd.y}) << " and the goal "
            << Kestro::FootArrow::Bearing({feet.x, 0, feet.y}, {goal.x, 0, goal.y});
        std::string wet;
        EXPECT_TRUE(FollowTheWay(goal, 1.2f, isWater, wet)) << "stuck at " << GameView::Current()->PlayerPosition()->x
                                                            << ", " << GameView::Current()->PlayerPosition()->z;
        EXPECT_EQ(wet, "") << "stood in the water";
    }
    /// Holds the stick toward a way on the ground, as the game reads it along the camera's tilted axes.
    void Steer(Vec2 way) {
        const Transform& eye = Require(Camera::Main()).GetTransform();
        const Vec2 right = OnGround(eye.Right()), forward = OnGround(eye.Up());
        player->HoldStick(Normalized(Vec2(glm::dot(way, right) / glm::dot(right, right),
                                          glm::dot(way, forward) / std::max(glm::dot(forward, forward), 1e-4f))));
    }
    /// Walks as a player who follows the arrows: the stick held the way the foot arrow points while it shows, and
    /// else straight at the goal; until within `reach` of it. Whether it got there in time, and
    /// never stood where `isWater` says.
    bool FollowTheWay(Vec2 goal, float reach, const std::function<bool(Vec2)>& isWater, std::string& wet) {
        const auto at = [] { return OnGround(*GameView::Current()->PlayerPosition()); };
        for (const double end = player->Now() + 30; player->Now() < end; player->Frame()) {
            if (isWater(at()) && wet.empty()) wet = fmt::format("({:.1f}, {:.1f})", at().x, at().y);
            if (glm::distance(at(), goal) <= reach) {
                player->HoldStick(Vec2(0));
                return true;
            }
            const Kestro::FootArrow* foot = Pointer().Foot();
            const float angle = glm::radians(foot ? foot->Angle() : 0);
            Steer(foot && foot->IsShown() ? Vec2(std::cos(angle), std::sin(angle)) : goal - at());
        }
        player->HoldStick(Vec2(0));
        return false;
    }
};

TEST_F(WayOnTest, APadPaidInPartUnderATutorialsArrowLeadsToWhereMoreComeFrom) {
    Areas().Find("PA_HOUSE_1_FLOOR_LVL1")->Add("LOG", 6);
    Settle();
    // The next tutorial's arrow stands over the stand's pad, which asks for logs.
    ASSERT_TRUE(player->WaitUntil([] { return Pointer().GoalId() == "MONEY_CONVERSOR_PRICE_AREA"; }, 20))
        << Pointer().GoalId();
    Areas().Find("PA_STAND_0")->Add("LOG", 2);
    player->Wait(1);
    EXPECT_EQ(Pointer().Fetching(), "LOG");
    EXPECT_TRUE(Pointer().FetchingFrom().starts_with("FARMING_SPOT_TREE_")) << Pointer().FetchingFrom();
    // What the pad still asks, rather than anything to sell at the stand beside it, which a tree gives too.
    const auto& stand = *Areas().Find("PA_STAND_0")->Model();
    EXPECT_EQ(Pointer().Needs(),
              (Kestro::RouteCounts{{"LOG", static_cast<int>(std::ceil(stand.GetRemainigAmount("LOG")))}}));
}

/// The sawmill taken down and put up again while the walls' boards stay the goal: the picture of the city is taken
/// anew once it stands, and the way leads to the planks that wait at its exit.
TEST_F(WayOnTest, AMachineBuiltWhileTheGoalStaysTheSameIsOnTheWay) {
    WithoutTutorials();
    OpenUpTo("PA_HOUSE_0_BOARDS");
    auto& arrows = Resolve<Kestro::TutorialArrowAlertUseCases>();
    for (Transform* arrow : arrows.ShownArrowsBut("NEXT_GOAL:")) arrows.HideAndRemoveAlert(arrows.KeyOf(*arrow));
    for (const auto& [product, amount] : Zandor::ProductAmounts(Stack().Amounts()))
        Stack().SubstractAmount(product, amount);
    auto& sawmill = *Resolve<Zandor::IZonesSystem>().FindZoneById("SAWMILL_0");
    sawmill.SetFastStatus(Zandor::eZoneStatus::HIDDEN);
    // A tutorial's arrow turns the goal away for a moment and back, so that the city is pictured anew, with the
    // sawmill down, whether or not its fall was seen.
    auto& body =
        Resolve<Zandor::ICharactersSystem>().Find("MAIN_CHARACTER")->GetTransform(Zandor::ICharacterPositions::CENTER);
    arrows.CreateArrowAlert("ELSEWHERE", body, {0, 2, 0});
    ASSERT_TRUE(player->WaitUntil([] { return Pointer().GoalId() == "ELSEWHERE"; }, 5)) << Pointer().GoalId();
    arrows.HideAndRemoveAlert("ELSEWHERE");
    const auto isBoards = [] {
        const auto menus = Resolve<Kestro::IKestroUISystem>().MenusInStack();
        return Pointer().GoalId() == "PA_HOUSE_0_BOARDS" &&
               !Resolve<Kestro::ICameraPointsSystem>().AnyCameraTransitioning() && !menus.empty() &&
               menus.front()->Id() == Kestro::MenuConstants::MAIN_MENU;
    };
    // Once the shots and menus that the pads paid bring are over, for long enough for any second look of the picture
    // that the goal brought.
    double steadySince = -1;
    const auto isSteady = [&] {
        if (!isBoards())
            steadySince = -1;
        else if (steadySince < 0)
            steadySince = player->Now();
        return steadySince >= 0 && player->Now() - steadySince >= 3;
    };
    bool isReady = false;
    for (int tries = 0; tries < 10 && !isReady; ++tries) {
        Settle();
        isReady = player->WaitUntil(isSteady, 6);
    }
    ASSERT_TRUE(isReady) << Pointer().GoalId();
    ASSERT_EQ(Pointer().FetchingFrom(), "") << "nothing in the city gives planks";

    // From here on the goal stays the boards.
    bool hasStayed = true;
    const Connection watching = player->framePassed.Connect([&] { hasStayed = hasStayed && isBoards(); });
    sawmill.SetFastStatus(Zandor::eZoneStatus::BUILT);
    ASSERT_TRUE(
        player->WaitUntil([] { return Resolve<Zandor::IDepositsSystem>().Find("SAWMILL_0_OUT_PLANK") != nullptr; }, 5));
    Resolve<Zandor::IDepositsSystem>().Find("SAWMILL_0_OUT_PLANK")->AddAmount("PLANK", 4);
    EXPECT_TRUE(player->WaitUntil([] { return Pointer().FetchingFrom() == "SAWMILL_0_OUT_PLANK"; }, 4))
        << Pointer().FetchingFrom();
    EXPECT_TRUE(hasStayed) << "the goal changed meanwhile";
}

TEST_F(WayOnTest, ATutorialsArrowOverANewMachineLeadsEmptyHandsToWhatItIsFed) {
    WithoutTutorials();
    OpenUpTo("PA_SAWMILL_0");
    Areas().Find("PA_SAWMILL_0")->Add("LOG", 1e6);
    Settle();
    for (const auto& [product, amount] : Zandor::ProductAmounts(Stack().Amounts()))
        Stack().SubstractAmount(product, amount);
    // As the carpentry tutorial raises it once the sawmill stands, over the spot its shot looks at, with the arrows of
    // the tutorials before it gone.
    auto& arrows = Resolve<Kestro::TutorialArrowAlertUseCases>();
    for (Transform* arrow : arrows.ShownArrowsBut("NEXT_GOAL:")) arrows.HideAndRemoveAlert(arrows.KeyOf(*arrow));
    player->Wait(1);
    const auto* point = Resolve<Kestro::ICameraPointsSystem>().Find("CARPENTRY_TUTO_CAMERA");
    ASSERT_NE(point, nullptr);
    arrows.CreateArrowAlert("CARPENTRY", point->GetSceneObject().GetTransform(), {0, 2, 0});
    // The shot that the new sawmill brings has ended.
    Settle();
    EXPECT_EQ(Pointer().GoalId(), "CARPENTRY");
    EXPECT_EQ(Pointer().Fetching(), "LOG") << Pointer().FetchingFrom();
    EXPECT_FALSE(Pointer().FetchingFrom().empty());
    EXPECT_NE(Pointer().FetchingFrom(), "SAWMILL_0_IN_LOG");
    EXPECT_EQ(Pointer().Needs(), (Kestro::RouteCounts{{"LOG", 1}}));
}

TEST_F(WayOnTest, PlanksOwedWithLogsInHandLeadToTheSawmillsEntry) {
    WithoutTutorials();
    OpenUpTo("PA_QUARRY_0");
    Areas().Find("PA_QUARRY_0")->Add("LOG", 12);
    Areas().Find("PA_QUARRY_0")->Add("PLANK", 3);
    for (const char* pile : {"SAWMILL_0_IN_LOG", "SAWMILL_0_OUT_PLANK"}) {
        auto& deposit = *Resolve<Zandor::IDepositsSystem>().Find(pile);
        for (const auto& [product, amount] : Zandor::ProductAmounts(deposit.Amounts()))
            deposit.SubstractAmount(product, amount);
    }
    ASSERT_TRUE(Stack().AddAmount("LOG", 5));
    // Nor do the arrows of the tutorials that brought the player here stand in the way.
    auto& arrows = Resolve<Kestro::TutorialArrowAlertUseCases>();
    for (Transform* arrow : arrows.ShownArrowsBut("NEXT_GOAL:")) arrows.HideAndRemoveAlert(arrows.KeyOf(*arrow));
    ASSERT_TRUE(player->WaitUntil([] { return Pointer().GoalId() == "PA_QUARRY_0"; }, 10)) << Pointer().GoalId();
    player->Wait(0.5);
    EXPECT_EQ(Pointer().Fetching(), "PLANK");
    EXPECT_EQ(Pointer().FetchingFrom(), "SAWMILL_0_IN_LOG");

    // Once they are in, the planks come out at the exit.
    for (const auto& [product, amount] : Zandor::ProductAmounts(Stack().Amounts()))
        Stack().SubstractAmount(product, amount);
    Resolve<Zandor::IDepositsSystem>().Find("SAWMILL_0_IN_LOG")->AddAmount("LOG", 5);
    player->Wait(0.5);
    EXPECT_EQ(Pointer().FetchingFrom(), "SAWMILL_0_OUT_PLANK");
}

TEST_F(WayOnTest, PlanksOwedInTheFarmlandWithTheSawmillEmptyLeadBackToATree) {
    ASSERT_TRUE(Bot(*player).Play(1800, Bot::Goal::City));
    ASSERT_TRUE(player->GetReady(60));
    ASSERT_EQ(GameView::Current()->City(), 1);
    WithoutTutorials();
    OpenUpTo("PA_BARN_1_FRAME");
    Areas().Find("PA_BARN_1_FRAME")->Add("PLANK", 10);
    for (const char* pile : {"SAWMILL_1_IN_LOG", "SAWMILL_1_OUT_PLANK"}) {
        auto& deposit = *Resolve<Zandor::IDepositsSystem>().Find(pile);
        for (const auto& [product, amount] : Zandor::ProductAmounts(deposit.Amounts()))
            deposit.SubstractAmount(product, amount);
    }
    for (const auto& [product, amount] : Zandor::ProductAmounts(Stack().Amounts()))
        Stack().SubstractAmount(product, amount);
    auto& arrows = Resolve<Kestro::TutorialArrowAlertUseCases>();
    for (Transform* arrow : arrows.ShownArrowsBut("NEXT_GOAL:")) arrows.HideAndRemoveAlert(arrows.KeyOf(*arrow));
    ASSERT_TRUE(player->WaitUntil([] { return Pointer().GoalId() == "PA_BARN_1_FRAME"; }, 10)) << Pointer().GoalId();
    player->Wait(1);
    EXPECT_EQ(Pointer().Fetching(), "PLANK");
    EXPECT_TRUE(Pointer().FetchingFrom().find("TREE") != std::string::npos) << Pointer().FetchingFrom();
}

/// In the farmland the kiln asks for stone and planks. A player who carries some planks and stands by the rocks, with
/// the kiln further off, is led to a rock first: the stone is picked up there and brought with the planks, rather
/// than the player being sent away from the rock beside them to pay a part. Once stone is carried, the kiln is the way.
TEST_F(WayOnTest, StoneOwedBesideTheRocksIsPickedUpBeforeThePlanksCarriedArePaid) {
    StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(1));
    ASSERT_TRUE(player->WaitUntil([] { return Resolve<Kestro::ICitiesSystem>().CurrentCityLevel() == 1; }, 60));
    ASSERT_TRUE(player->GetReady(60));
    WithoutTutorials();
    OpenUpTo("PA_KILN_1");
    Resolve<Zandor::CurrenciesUseCases>().AddCurrency("money", 1000, "Test", "none");
    Resolve<Kestro::FarmingToolsPurchaseUseCases>().PurchaseLevelUp("PLAYER_PICKAXE");
    ClearTheWay();
    ASSERT_TRUE(Stack().AddAmount("PLANK", 3));
    const Vec3 kiln = Areas().Find("PA_KILN_1")->Visual()->GetSceneObject().GetTransform().Position();
    std::optional<Vec3> rock;
    for (const auto& spot : Resolve<Zandor::IFarmingSpotsSystem>().Spots()) {
        if (!spot->Visual() || spot->Model().StaticModel().ProductId() != "STONE") continue;
        const Vec3 at = spot->Visual()->GetTransform().Position();
        if (!rock || glm::distance(at, kiln) > glm::distance(*rock, kiln)) rock = at;
    }
    ASSERT_TRUE(rock);
    // A couple of steps from the rock furthest from the kiln, on the kiln's side of it.
    const Vec2 toKiln = Normalized(OnGround(kiln) - OnGround(*rock));
    const Vec2 start = OnGround(*rock) + 2.0f * toKiln;
    Resolve<Zandor::ICharactersSystem>()
        .Find("MAIN_CHARACTER")
        ->Navigator()
        ->PlaceAt({start.x, 0, start.y}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(player->WaitUntil([] { return Pointer().GoalId() == "PA_KILN_1"; }, 10)) << Pointer().GoalId();
    player->Wait(0.5);
    const Vec2 feet = OnGround(*GameView::Current()->PlayerPosition());
    ASSERT_LT(glm::distance(feet, OnGround(*rock)), glm::distance(feet, OnGround(kiln)));
    EXPECT_EQ(Pointer().Fetching(), "STONE")
        << "led to " << Pointer().LeadsTo() << " with the rock " << glm::distance(feet, OnGround(*rock))
        << " off and the kiln " << glm::distance(feet, OnGround(kiln));
    EXPECT_NE(Pointer().LeadsTo(), "PA_KILN_1");

    ASSERT_TRUE(Stack().AddAmount("STONE", 2));
    player->Wait(0.5);
    EXPECT_EQ(Pointer().LeadsTo(), "PA_KILN_1");
}

/// The walls and the grove open side by side, the grove asking for coins. Planks paid into the walls in part and none
/// left, the way goes on to more planks rather than to the grove that the player has no coins for; coins in hand go to
/// the grove.
TEST_F(WayOnTest, APadPaidInPartStaysTheGoalUntilItIsDoneThoughCoinsCouldPayAnother) {
    WithoutTutorials();
    OpenUpTo("PA_HOUSE_0_BOARDS");
    Areas().Find("PA_HOUSE_0_BOARDS")->Add("PLANK", 1e6);
    Settle();
    ASSERT_TRUE(IsOpen("PA_HOUSE_0_WALLS") && IsOpen("PA_GROVE_0"));
    auto& coins = Resolve<Zandor::CurrenciesUseCases>();
    coins.AddCurrency("money", -coins.GetCurrencyAmount("money"), "test", "test");
    for (const auto& [product, amount] : Zandor::ProductAmounts(Stack().Amounts()))
        Stack().SubstractAmount(product, amount);
    auto& arrows = Resolve<Kestro::TutorialArrowAlertUseCases>();
    for (Transform* arrow : arrows.ShownArrowsBut("NEXT_GOAL:")) arrows.HideAndRemoveAlert(arrows.KeyOf(*arrow));
    Areas().Find("PA_HOUSE_0_WALLS")->Add("PLANK", 7);
    player->Wait(0.5);
    EXPECT_EQ(Pointer().GoalId(), "PA_HOUSE_0_WALLS");
    EXPECT_EQ(Pointer().Fetching(), "PLANK");
    EXPECT_FALSE(Pointer().FetchingFrom().empty());

    // Coins that could pay into the grove leave the walls begun the way on, until they are done.
    coins.AddCurrency("money", 5, "test", "test");
    // The camera shows what the coins can buy first.
    player->Wait(1);
    EXPECT_TRUE(player->WaitUntil([] { return !Resolve<Kestro::ICameraPointsSystem>().AnyCameraTransitioning(); }, 10));
    player->Wait(0.5);
    EXPECT_EQ(Pointer().GoalId(), "PA_HOUSE_0_WALLS");
    EXPECT_EQ(Pointer().Fetching(), "PLANK");
    Areas().Find("PA_HOUSE_0_WALLS")->Add("PLANK", 1e6);
    EXPECT_TRUE(
        player->WaitUntil([] { return Pointer().GoalId() == "PA_GROVE_0" && Pointer().Fetching().empty(); }, 10))
        << Pointer().GoalId() << " " << Pointer().Fetching();
}

/// Fifteen planks carried beside the walls that ask for 18, and coins enough for the grove: the planks go into the
/// walls first, rather than the way leading off to the grove.
TEST_F(WayOnTest, WhatIsCarriedGoesWhereItIsTakenBeforeCoinsGoToAnotherPad) {
    WithoutTutorials();
    OpenUpTo("PA_HOUSE_0_BOARDS");
    Areas().Find("PA_HOUSE_0_BOARDS")->Add("PLANK", 1e6);
    Settle();
    ASSERT_TRUE(IsOpen("PA_HOUSE_0_WALLS") && IsOpen("PA_GROVE_0"));
    auto& arrows = Resolve<Kestro::TutorialArrowAlertUseCases>();
    for (Transform* arrow : arrows.ShownArrowsBut("NEXT_GOAL:")) arrows.HideAndRemoveAlert(arrows.KeyOf(*arrow));
    for (const auto& [product, amount] : Zandor::ProductAmounts(Stack().Amounts()))
        Stack().SubstractAmount(product, amount);
    auto& coins = Resolve<Zandor::CurrenciesUseCases>();
    coins.AddCurrency("money", 379 - coins.GetCurrencyAmount("money"), "test", "test");
    // As many as the stack takes, up to 15.
    for (int planks = 0; planks < 15; ++planks) {
        if (!Stack().AddAmount("PLANK", 1)) break;
    }
    ASSERT_GE(Stack().GetAmount("PLANK"), 5);
    // The camera may show what the coins can buy first.
    Settle();
    ASSERT_TRUE(player->WaitUntil([] { return !Resolve<Kestro::ICameraPointsSystem>().AnyCameraTransitioning(); }, 10));
    player->Wait(0.5);
    EXPECT_EQ(Pointer().GoalId(), "PA_HOUSE_0_WALLS");
    EXPECT_EQ(Pointer().Fetching(), "");
    EXPECT_EQ(Pointer().LeadsTo(), "PA_HOUSE_0_WALLS");
}

/// The bridge built, and stone carried for the steps of the cottage, on the quarry's bank of the brook: the foot arrow
/// points at the bridge's near end rather than straight across the water, and a player who follows it gets there.
TEST_F(WayOnTest, AStepAcrossTheBrookIsLedToByWayOfTheBridge) {
    WithoutTutorials();
    OpenUpTo("PA_HOUSE_0_STEPS");
    ASSERT_EQ(Resolve<Zandor::IZonesSystem>().FindZoneById("BRIDGE_0")->Model()->Status(), Zandor::eZoneStatus::BUILT);
    ClearTheWay();
    ASSERT_TRUE(Stack().AddAmount("STONE", 5));
    ASSERT_TRUE(player->WaitUntil([] { return Pointer().LeadsTo() == "PA_HOUSE_0_STEPS"; }, 10)) << Pointer().LeadsTo();
    // West of the rocks, on the quarry's bank; the bridge spans the brook at x 0 from z -9.9 to -7.4.
    const auto isWater = [](Vec2 at) { return at.y > -9.9f && at.y < -7.3f && std::abs(at.x) > 1.7f; };
    // From far along the bank, and from beside the bridge's post, where the bank meets it: straight at where the way
    // turns onto the deck, the player would be pressed into the corner between them.
    for (const Vec2& start : {Vec2(-9.5f, -11.2f), Vec2(-2.6f, -10.35f)}) {
        SCOPED_TRACE(fmt::format("from ({}, {})", start.x, start.y));
        CrossByTheBridge(start, {0, -10.2f}, isWater);
    }
}

/// Stone carried for the steps of the cottage, on the quarry's bank of the brook a few steps either side of the
/// bridge, where the way over it is hardly longer than the line across the water: the foot arrow points at the
/// bridge's near end rather than straight across, and a player who follows it gets there.
TEST_F(WayOnTest, FromTheBankAFewStepsFromTheBridgeTheWayIsOverIt) {
    WithoutTutorials();
    OpenUpTo("PA_HOUSE_0_STEPS");
    ClearTheWay();
    ASSERT_TRUE(Stack().AddAmount("STONE", 5));
    ASSERT_TRUE(player->WaitUntil([] { return Pointer().LeadsTo() == "PA_HOUSE_0_STEPS"; }, 10)) << Pointer().LeadsTo();
    const auto isWater = [](Vec2 at) { return at.y > -9.9f && at.y < -7.3f && std::abs(at.x) > 1.7f; };
    for (const Vec2& start : {Vec2(3.2f, -10.5f), Vec2(-3.4f, -10.5f)}) {
        SCOPED_TRACE(fmt::format("from ({}, {})", start.x, start.y));
        CrossByTheBridge(start, {0, -10.2f}, isWater);
    }
}

/// An order's customer waits on her ring north of the brook, and the player carries all that she asks, anywhere on the
/// quarry's bank: the foot arrow leads to her by way of the bridge, as to a pad, and never straight across the water;
/// nor from the strip between the bank and the hay bale east of the bridge, narrower than the walking grid's cells see
/// ground in, but not than the body.
TEST_F(WayOnTest, AnOrdersCustomerAcrossTheBrookIsLedToByWayOfTheBridge) {
    WithoutTutorials();
    OpenUpTo("PA_KILN_0");
    ClearTheWay();
    const auto isWaiting = [] {
        const Kestro::OrderPointer order = Resolve<Kestro::IRotatingOrdersService>().CurrentCityOrder();
        return order && order->Model().HasStarted() && order->Model().TimeLeft() > 60;
    };
    ASSERT_TRUE(player->WaitUntil(isWaiting, 150)) << "no order came";
    const Kestro::OrderPointer order = Resolve<Kestro::IRotatingOrdersService>().CurrentCityOrder();
    for (const auto& [product, amount] : order->Model().StaticModel().OrderProducts) {
        for (int unit = 0; unit < amount; ++unit) {
            if (!Stack().AddAmount(product, 1)) break;
        }
    }
    ASSERT_TRUE(player->WaitUntil([&] { return Pointer().GoalId() == order->Model().Id(); }, 10)) << Pointer().GoalId();
    // The arrow stands over her ring, where the order is brought, as over a pad; not high over her head.
    const Transform* ring = nullptr;
    for (const auto* customer : GetScenes().FindComponents<Kestro::OrderCustomerBehaviour>()) {
        if (customer->Order() == order) ring = customer->GetTransform().Find("Ring");
    }
    ASSERT_TRUE(ring);
    const Transform* arrow = Pointer().PadArrow();
    ASSERT_TRUE(arrow);
    const Camera& camera = Require(Camera::Main());
    const Vec2 drawnAt(camera.WorldToScreenPoint(arrow->Position())),
        overTheRing(camera.WorldToScreenPoint(ring->Position() + Vec3(0, 1.2f, 0)));
    EXPECT_LT(glm::distance(drawnAt, overTheRing), 0.02f * Runtime::Current().ScreenSize().y)
        << "drawn at " << drawnAt.x << ", " << drawnAt.y << " on the screen, over the ring at " << overTheRing.x << ", "
        << overTheRing.y;
    const auto isWater = [](Vec2 at) { return at.y > -9.9f && at.y < -7.3f && std::abs(at.x) > 1.7f; };
    auto& character = *Resolve<Zandor::ICharactersSystem>().Find("MAIN_CHARACTER");
    // Over the bank, and at the strip's end, where the grid sees a pocket of ground of its own.
    std::vector<Vec2> standpoints{{10.25f, -10.35f}};
    for (float x = -9; x <= 9; x += 1.5f) {
        for (const float z : {-10.6f, -11.4f, -12.8f, -14.5f}) standpoints.emplace_back(x, z);
    }
    int looks = 0;
    for (const Vec2& at : standpoints) {
        character.Navigator()->PlaceAt({at.x, 0, at.y}, Quat(1, 0, 0, 0));
        player->Wait(1.5);
        const Vec2 feet = OnGround(*GameView::Current()->PlayerPosition());
        const Kestro::FootArrow* foot = Pointer().Foot();
        if (glm::distance(feet, at) > 0.3f || !foot || !foot->IsShown()) continue;
        ++looks;
        const Vec2 along(std::cos(glm::radians(foot->Angle())), std::sin(glm::radians(foot->Angle())));
        for (float ahead = 0.5f; ahead <= 3; ahead += 0.5f) {
            if (!isWater(feet + ahead * along)) continue;
            ADD_FAILURE() << "from (" << at.x << ", " << at.y << ") the foot arrow points " << foot->Angle()
                          << " degrees, into the water " << ahead << " m on";
            break;
        }
    }
    EXPECT_GT(looks, 20);
    ASSERT_EQ(Pointer().GoalId(), order->Model().Id());
    CrossByTheBridge({-3.4f, -10.5f}, {0, -10.2f}, isWater);
}

/// In the highlands, from the island that the bridge reaches, to a pad on the shore: round by the bridge too.
TEST_F(WayOnTest, APadAcrossTheWaterFromTheIslandIsLedToByWayOfTheBridge) {
    StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(3));
    ASSERT_TRUE(player->WaitUntil([] { return Resolve<Kestro::ICitiesSystem>().CurrentCityLevel() == 3; }, 60));
    ASSERT_TRUE(player->GetReady(60));
    WithoutTutorials();
    const auto isBuilt = [] {
        return Resolve<Zandor::IZonesSystem>().FindZoneById("BRIDGE_3")->Model()->Status() ==
               Zandor::eZoneStatus::BUILT;
    };
    for (int rounds = 0; rounds < 40 && !isBuilt(); ++rounds) {
        for (const auto& area : Areas().Find([](auto& area) { return IsOpen(area.ID()); })) {
            for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
        }
        Settle();
    }
    ASSERT_TRUE(isBuilt());
    ClearTheWay();
    // Something of what the next pad asks, so that the pad itself is the way.
    ASSERT_TRUE(player->WaitUntil([] { return IsOpen(Pointer().GoalId()); }, 10)) << Pointer().GoalId();
    const std::string pad = Pointer().GoalId();
    for (const std::string& product : Areas().Find(pad)->Model()->GetProductsToFulfill()) {
        if (product != "MONEY") ASSERT_TRUE(Stack().AddAmount(product, 1)) << product;
    }
    ASSERT_TRUE(
        player->WaitUntil([&] { return Pointer().LeadsTo() == Pointer().GoalId() && IsOpen(Pointer().LeadsTo()); }, 10))
        << Pointer().LeadsTo();
    // On the island between its crystals, on the pad's side of the bridge, so that a straight line to the pad crosses
    // the shore; the bridge lands on the island at z -17.6.
    const float padX = Require(Pointer().Target()).Position().x;
    const auto isWater = [](Vec2 at) {
        const bool inChannel = at.y > -18 && at.y < -14 && std::abs(at.x) > 1.7f;
        return inChannel || (at.y < -18 && glm::length(at - Vec2(0, -21)) > 4.8f);
    };
    CrossByTheBridge({padX > 0 ? 1.2f : -1.2f, -19.2f}, {0, -17.9f}, isWater);
}

TEST_F(WayOnTest, WhatTheStateTellsOfThePointerIsWhereItLeads) {
    int fetches = 0;
    std::vector<std::string> wrong;
    double nextLook = 0;
    const Connection watching = player->framePassed.Connect([&] {
        if (player->Now() < nextLook || !GameView::Current()) return;
        nextLook = player->Now() + 1;
        const Json told = DescribePointer();
        if (!told.IsObject()) return;
        const std::string goal = told["area"].AsString(), to = told["to"].AsString();
        if (!told.Find("fetch")) {
            // Nothing to fetch: it leads to the goal, or to the customer of an order.
            if (to.empty()) wrong.push_back(fmt::format("{}: it leads nowhere that it tells", goal));
            return;
        }
        ++fetches;
        if (to == goal || to != told["from"].AsString())
            wrong.push_back(fmt::format("{}: it fetches {} from {}, and leads to {}", goal, told["fetch"].AsString(),
                                        told["from"].AsString(), to));
    });
    EXPECT_TRUE(Bot(*player).Play(1800, Bot::Goal::City));
    EXPECT_GT(fetches, 10);
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// The arrow that floats over a bench hides while the player stands behind the bench, where it would be drawn on the
/// head, and shows again once the player has gone.
TEST_F(WayOnTest, TheArrowOverABenchIsNeverDrawnOnThePlayerBehindIt) {
    WithoutTutorials();
    for (const std::string_view pad : {"PA_HOUSE_1_FLOOR_LVL1", "PA_STAND_0", "PA_TOOL_BENCH_0"}) {
        const auto area = Areas().Find(pad);
        for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
        Settle();
    }
    const auto* keeps = Object("TOOL_BENCH_0").GetComponentInChildren<Kestro::KeepsOffThePlayer>(Inactive::Include);
    ASSERT_TRUE(keeps) << "the bench has no arrow over it";
    ASSERT_TRUE(keeps->GetObject().IsActiveInHierarchy()) << "the bench is not built";
    const Transform& badge = keeps->GetTransform();
    const Vec3 bench = Object("TOOL_BENCH_0").GetTransform().Position();
    auto& character = *Resolve<Zandor::ICharactersSystem>().Find("MAIN_CHARACTER");
    const auto standAt = [&](Vec3 at) {
        character.Navigator()->PlaceAt(at, Quat(1, 0, 0, 0));
        player->Wait(0.3);
    };
    standAt(bench + Vec3(0, 0, -6));
    ASSERT_TRUE(Kestro::DrawnMark(badge)) << "the arrow over the bench does not show with the player away from it";
    int hidden = 0;
    for (float x = -1.2f; x <= 1.25f; x += 0.4f) {
        for (const float z : {0.9f, 1.3f, 1.7f}) {
            standAt(bench + Vec3(x, 0, z));
            const std::optional<Rect> drawn = Kestro::DrawnMark(badge);
            const auto& figures = Resolve<Kestro::IScreenLayout>().Figures();
            ASSERT_FALSE(figures.empty());
            if (!drawn) {
                ++hidden;
                continue;
            }
            const Rect& figure = figures.front();
            EXPECT_FALSE(Kestro::Overlap(drawn->Grown(-0.5f), figure))
                << "at " << x << ", " << z << " behind the bench, its arrow is drawn on the player";
        }
    }
    EXPECT_GE(hidden, 1) << "the player never stood where the arrow would cover them";
    standAt(bench + Vec3(0, 0, -6));
    EXPECT_TRUE(Kestro::DrawnMark(badge)) << "the arrow over the bench stays hidden once the player has gone";
}

}  // namespace
}  // namespace Norvane::Testing
