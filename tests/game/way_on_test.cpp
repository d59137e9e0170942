// Wherever the player stands and whatever they carry, the next-goal pointer leads somewhere that gets them on.
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/alerts/keeps_off_the_player.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/cities/travel.h"
#include "game/shell/production/selling.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/paths/paths.h"
#include "support/engine_test.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class WayOnTest : public GuidedCityTest {
protected:
    void SetUp() override {
        GuidedCityTest::SetUp();
        // Empty-handed and penniless, with the pad of the house asking for coins and logs.
        PlayWithNoCoins();
    }
    static const NextGoalPointer& Pointer() { return *GetScenes().FindComponent<NextGoalPointer>(); }
    static Zandor::IDepositController& Pile(std::string_view id) {
        return *Resolve<Zandor::IDepositsSystem>().Find(id);
    }
    static OrderPointer Order() { return Resolve<IRotatingOrdersService>().CurrentCityOrder(); }
    static bool LeadsTo(std::string_view id) { return Pointer().FetchingFrom() == id; }
    /// The text of the bubble over the player, or empty.
    static std::string Bubble() {
        for (const auto* alert : Resolve<Zandor::IAlertsSystem>().FindOwnerAlerts("NEXT_GOAL_HINT")) {
            if (const auto* text = alert->View().GetSceneObject().GetComponentInChildren<Label>()) return text->Text();
        }
        return {};
    }
};

TEST_F(WayOnTest, APadOfCoinsLeadsToTheCoinsOnThePalletOrToWhatSellsForThem) {
    ASSERT_EQ(Pointer().GoalId(), "PA_HOUSE_1_FLOOR_LVL1");
    // Its logs paid, it asks for coins alone.
    Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1")->Add("LOG", 2.5);
    Run(0.5);
    ASSERT_EQ(Amount("money"), 0);
    // Nothing lies about, and nothing is carried: what is worked sells.
    EXPECT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    EXPECT_EQ(Pointer().Fetching(), "MONEY");

    Pile("Stand_MONEY").AddAmount("MONEY", 4);
    EXPECT_TRUE(RunUntil([] { return LeadsTo("Stand_MONEY"); }, 2)) << Pointer().FetchingFrom();
    EXPECT_EQ(Pointer().Target(), Object("Stand").GetTransform().Find("Built/Money"));

    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1/Pad"));
    EXPECT_TRUE(RunUntil([] { return !Bubble().empty(); }, 2));
    EXPECT_EQ(Bubble(), "Pick up the coins on the pallet");

    // A coin that falls short of the price, off the pad: the coins on the pallet come first still.
    StandAt(PositionOf("Stand/Built/SellingRing") + Vec3(0, 0, -1.5));
    Give("money", 1);
    Run(0.5);
    ASSERT_EQ(Amount("money"), 1);
    EXPECT_EQ(Pointer().FetchingFrom(), "Stand_MONEY");
    // With none lying about and nothing to sell, one coin is enough to pay some of it now.
    Pile("Stand_MONEY").SubstractAmount("MONEY", 4);
    EXPECT_TRUE(RunUntil([] { return Pointer().Fetching().empty(); }, 2));
    EXPECT_EQ(Pointer().Target(), Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform().Find("Pad"));
}

/// Beside the stand's ring with logs still to sell, and coins already sold lying on the pallet a few steps off.
TEST_F(WayOnTest, CoinsOnThePalletComeBeforeTheRingBesideThePlayer) {
    Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1")->Add("LOG", 2.5);
    StandAt(PositionOf("Stand/Built/SellingRing") + Vec3(0, 0, -1.5));
    Player().Deposit()->AddProduct("LOG", 3);
    EXPECT_TRUE(RunUntil([] { return LeadsTo("Stand/Built/SellingRing"); }, 2)) << Pointer().FetchingFrom();

    Pile("Stand_MONEY").AddAmount("MONEY", 4);
    EXPECT_TRUE(RunUntil([] { return LeadsTo("Stand_MONEY"); }, 2)) << Pointer().FetchingFrom();
    EXPECT_EQ(Pointer().Fetching(), "MONEY");
}

/// Over a tree the arrow stands above the crown; over a pallet, flat on the ground, it stands just over what it holds,
/// for as high as over a tree it would be seen over the machine or stand behind it, and point at its roof.
TEST_F(WayOnTest, TheArrowOverAPalletStandsJustOverItAndOverATreeAboveTheCrown) {
    const auto heightOver = [](const Transform& place) {
        const Transform* arrow = Pointer().PadArrow();
        return arrow ? arrow->Position().y - place.Position().y : -1.0f;
    };
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    EXPECT_GT(heightOver(Object("FARMING_SPOT_TREE_5").GetTransform()), 2.5f);

    Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1")->Add("LOG", 2.5);
    Pile("Stand_MONEY").AddAmount("MONEY", 4);
    ASSERT_TRUE(RunUntil([] { return LeadsTo("Stand_MONEY"); }, 2)) << Pointer().FetchingFrom();
    Run(0.5);
    const float overPallet = heightOver(*Pointer().Target());
    EXPECT_GT(overPallet, 0.5f);
    EXPECT_LT(overPallet, 1.6f);
}

TEST_F(WayOnTest, TheArrowOverATreeGoesWhenTheTreeFalls) {
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    const Transform& tree = Object("FARMING_SPOT_TREE_5").GetTransform();
    const auto isOverTree = [&] {
        const Transform* arrow = Pointer().PadArrow();
        const Vec3 apart = arrow ? arrow->Position() - tree.Position() : Vec3(100);
        return glm::length(Vec2(apart.x, apart.z)) < 1;
    };
    ASSERT_TRUE(RunUntil(isOverTree, 2));

    Resolve<Zandor::IFarmingSpotsSystem>().Find("FARMING_SPOT_TREE_5")->ApplyDamage(1000, true, 1);
    Frames(2);
    EXPECT_FALSE(isOverTree());
    EXPECT_EQ(Pointer().FetchingFrom(), "NearTree");
    EXPECT_NE(Pointer().Target(), &tree);
}

/// A goal across a bank, as a rock across the brook: the arrow over it would point straight across, so while the way on
/// foot leads round by the end of the bank, only the foot arrow shows the way; in a straight line, the arrow over it
/// stands again.
TEST_F(WayOnTest, WhileTheWayOnFootLeadsRoundTheArrowOverTheGoalAcrossGivesWayToIt) {
    const Vec3 tree = Object("FARMING_SPOT_TREE_5").GetTransform().Position();
    const Vec3 before = tree + Vec3(2, 0, -5);
    StandAt(before);
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    Run(0.5);
    ASSERT_FALSE(Pointer().IsOutOfView()) << "the arrow over the tree is not in view to begin with";

    // 15 long across the way, its east end 5 aside.
    Load(fmt::format(
             R"([{{"name": "Bank", "at": [{}, 0, {}], "components": {{"BoxCollider": {{"size": [15, 2, 1]}}}}}}])",
             tree.x - 2.5f, tree.z - 3),
         LoadMode::Additive);
    WalkGrid::ScanAll();
    StandAt(before + Vec3(0.05f, 0, 0));
    Run(0.5);
    ASSERT_TRUE(Pointer().WayOnFoot());
    EXPECT_GT(Pointer().WayOnFoot()->x, before.x + 1) << "the way on foot does not lead round the east end";
    EXPECT_TRUE(Pointer().IsOutOfView()) << "the arrow over the tree points across the bank while the way leads round";
    ASSERT_NE(Pointer().Foot(), nullptr);
    EXPECT_TRUE(Pointer().Foot()->IsShown());

    // Round the end, with the tree in a straight line.
    StandAt(tree + Vec3(4, 0, -1.5f));
    Run(1);
    EXPECT_FALSE(Pointer().IsOutOfView()) << "the arrow over the tree stays away with the way on straight";
}

/// With the stand's ring on the line to a tree beyond it, the way on foot passes beside the ring, where walking over it
/// would sell what is carried, and once past it heads for the tree.
TEST_F(WayOnTest, TheWayOnFootToAStepElsewherePassesBesideTheStandsRing) {
    const Vec3 ring = Require(GetScenes().FindComponent<RecyclingSensorEventsEmitter>()).GetTransform().Position();
    StandAt(ring + Vec3(4, 0, -0.7f));
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    const auto crossing = [&] {
        const Vec2 feet = OnGround(Player().GetPosition(Zandor::ICharacterPositions::CENTER));
        const Vec2 way = OnGround(Require(Pointer().WayOnFoot())) - feet;
        const float along = std::clamp(glm::dot(OnGround(ring) - feet, way) / glm::dot(way, way), 0.0f, 1.0f);
        return glm::distance(feet + along * way, OnGround(ring));
    };
    Run(0.5);
    // The ring takes a body whose shoes touch its edge, 1.2 from its middle.
    EXPECT_GT(crossing(), 1.5f) << "the way on foot to the tree leads over the stand's ring";
    StandAt(ring + Vec3(-2, 0, 0.5f));
    Run(0.5);
    EXPECT_EQ(OnGround(Require(Pointer().WayOnFoot())),
              OnGround(Object("FARMING_SPOT_TREE_5").GetTransform().Position()));
}

/// Arrows are pooled, and one that last stood under a turned or leaning place, as a swaying tree, keeps that turn in
/// the world; under a pad's sign it must still stand upright over the cost and point down at it.
TEST_F(WayOnTest, TheArrowOverAPadsSignStandsUprightWhereverItStoodBefore) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1/Pad") + Vec3(0, 0, -3));
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    // A log carried makes the pad itself the way, and without it the way leads back to the tree: the arrows that
    // have left either go back to the pool.
    Player().Deposit()->AddProduct("LOG", 1);
    Run(1.5);
    Player().Deposit()->SubstractProduct("LOG", 1);
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    Run(1.5);
    // Each as if it had last stood under a leaning tree.
    const Quat leaning = AngleAxis(88, Vec3(0, 1, 0)) * AngleAxis(12, Vec3(1, 0, 0));
    const std::vector<Transform*> pooled = Object("Arrows").GetTransform().Children();
    ASSERT_FALSE(pooled.empty()) << "no arrow waits in the pool";
    for (Transform* arrow : pooled) arrow->SetRotation(leaning);
    Player().Deposit()->AddProduct("LOG", 1);
    const auto hasPoppedUp = [] {
        const Transform* arrow = Pointer().PadArrow();
        const Transform* content = arrow ? arrow->Find("Content") : nullptr;
        return Pointer().PadSign() && content && content->LocalScale().y >= 0.99f && !Pointer().IsOutOfView();
    };
    ASSERT_TRUE(RunUntil(hasPoppedUp, 3)) << Pointer().FetchingFrom();
    // Once it has grown to its size on the sign.
    Run(0.5);
    const Rect cost = Pointer().PadSign()->Area(false);
    const Rect drawn = Require(DrawnModels(*Pointer().PadArrow(), Require(Camera::Main())));
    EXPECT_GE(drawn.min.y, cost.max.y) << "the arrow leans into the cost under it";
    EXPECT_GE(drawn.Center().x, cost.min.x) << "the arrow stands aside of the cost";
    EXPECT_LE(drawn.Center().x, cost.max.x) << "the arrow stands aside of the cost";
}

TEST_F(WayOnTest, WhileAnOrderRunsWhatItAsksForLeadsToItsCustomerWhereverTheyGo) {
    SetStatistic("ORDERS_OPEN");
    ASSERT_TRUE(RunUntil([] { return Order() && Order()->Model().HasStarted(); }, 15));
    auto* customer = GetScenes().FindComponent<OrderCustomerBehaviour>();
    ASSERT_TRUE(customer);
    EXPECT_NE(Pointer().Target(), &customer->GetTransform()) << "nothing of it is carried";

    Player().Deposit()->AddProduct("PLANK", 2);
    EXPECT_TRUE(RunUntil([&] { return Pointer().Target() == &customer->GetTransform(); }, 2));
    EXPECT_EQ(Pointer().GoalId(), "ORDER_WOOD");
    // It follows them about.
    customer->Navigator().PlaceAt(PositionOf("Stand") + Vec3(0, 0, -4), Quat(1, 0, 0, 0));
    Frames(2);
    const Transform* arrow = Pointer().PadArrow();
    ASSERT_TRUE(arrow);
    // Over her ring, where the order is brought, which goes about with her.
    const Transform* ring = customer->GetTransform().Find("Ring");
    ASSERT_TRUE(ring);
    const Vec3 apart = arrow->Position() - ring->Position();
    EXPECT_LT(glm::length(Vec2(apart.x, apart.z)), 1);

    // Out of time, it leads back to the pads.
    Resolve<IOrdersSystem>().Tick(30);
    EXPECT_TRUE(RunUntil([] { return Pointer().GoalId() == "PA_HOUSE_1_FLOOR_LVL1"; }, 2)) << Pointer().GoalId();
}

/// Planks that lie ready at the sawmill's exit, while an order for planks runs and nothing of it is carried: the way
/// leads there for the order, rather than on to the house's pad, and once they are carried, on to her.
TEST_F(WayOnTest, WhatAnOrderAsksThatLiesReadyIsTheWayToItWithNothingCarried) {
    SetStatistic("ORDERS_OPEN");
    ASSERT_TRUE(RunUntil([] { return Order() && Order()->Model().HasStarted(); }, 15));
    auto* customer = GetScenes().FindComponent<OrderCustomerBehaviour>();
    ASSERT_TRUE(customer);
    Run(0.5);
    EXPECT_EQ(Pointer().GoalId(), "PA_HOUSE_1_FLOOR_LVL1") << "nothing of the order lies ready yet";

    Pile("Sawmill_OUT_PLANK").AddAmount("PLANK", 2);
    EXPECT_TRUE(RunUntil([] { return LeadsTo("Sawmill_OUT_PLANK"); }, 2)) << Pointer().FetchingFrom();
    EXPECT_EQ(Pointer().GoalId(), "ORDER_WOOD");
    EXPECT_EQ(Pointer().Fetching(), "PLANK");

    Player().Deposit()->AddProduct("PLANK", 2);
    EXPECT_TRUE(RunUntil([&] { return Pointer().Target() == &customer->GetTransform(); }, 2)) << Pointer().LeadsTo();
    EXPECT_EQ(Pointer().GoalId(), "ORDER_WOOD");
}

/// The player walks up to the customer from beyond her, away from the camera: where the arrow over her would be drawn
/// on the player, it never shows risen over the player's head, where it would point at the player and the grass
/// beside them; the foot arrow leads instead.
TEST_F(WayOnTest, TheArrowOverACustomerNeverShowsRisenOverThePlayerBetweenThem) {
    SetStatistic("ORDERS_OPEN");
    ASSERT_TRUE(RunUntil([] { return Order() && Order()->Model().HasStarted(); }, 15));
    auto* customer = GetScenes().FindComponent<OrderCustomerBehaviour>();
    ASSERT_TRUE(customer);
    // Beside the stand, which is not between them: a way round it would rightly hide the arrow.
    const Vec3 at = PositionOf("Stand") + Vec3(4, 0, -4);
    customer->Navigator().PlaceAt(at, Quat(1, 0, 0, 0));
    Player().Deposit()->AddProduct("PLANK", 2);
    StandAt(at + Vec3(0, 0, 6));
    ASSERT_TRUE(RunUntil([&] { return Pointer().Target() == &customer->GetTransform(); }, 2));
    int shown = 0;
    std::vector<float> risen;
    for (float apart = 6; apart > 0.4f; apart -= 0.25f) {
        StandAt(at + Vec3(0, 0, apart));
        const Transform* arrow = Pointer().PadArrow();
        ASSERT_TRUE(arrow && arrow->Parent());
        if (Pointer().IsOutOfView() || !ShowsAModel(*arrow)) continue;
        ++shown;
        if (Require(arrow->Parent()->GetObject().GetComponent<KeepsOffThePlayer>()).Moved() != Vec2(0))
            risen.push_back(apart);
    }
    EXPECT_GT(shown, 0) << "the arrow over her never showed";
    EXPECT_THAT(risen, testing::IsEmpty()) << "metres beyond her at which the arrow showed over the player's head";
}

/// An order's customer waits for three planks and a log, and the house's pad for coins and logs. Coins for the pad
/// do not hold the customer up: the planks carried lead to her. A log carried, which the pad takes, goes there before
/// a part of the order goes to her; the whole order goes to her.
TEST_F(WayOnTest, APadThatTakesWhatIsCarriedComesBeforeACustomerBroughtOnlyAPartOfTheOrder) {
    SetStatistic("ORDERS_OPEN");
    ASSERT_TRUE(RunUntil([] { return Order() && Order()->Model().HasStarted(); }, 15));
    auto* customer = GetScenes().FindComponent<OrderCustomerBehaviour>();
    ASSERT_TRUE(customer);
    Give("money", 5);
    Player().Deposit()->AddProduct("PLANK", 2);
    EXPECT_TRUE(RunUntil([&] { return Pointer().Target() == &customer->GetTransform(); }, 2)) << Pointer().GoalId();
    EXPECT_EQ(Pointer().GoalId(), "ORDER_WOOD");

    Player().Deposit()->AddProduct("LOG", 1);
    EXPECT_TRUE(RunUntil([] { return Pointer().GoalId() == "PA_HOUSE_1_FLOOR_LVL1"; }, 2)) << Pointer().GoalId();
    EXPECT_NE(Pointer().Target(), &customer->GetTransform());

    Player().Deposit()->AddProduct("PLANK", 1);
    EXPECT_TRUE(RunUntil([&] { return Pointer().Target() == &customer->GetTransform(); }, 2)) << Pointer().GoalId();
    EXPECT_EQ(Pointer().GoalId(), "ORDER_WOOD");
}

/// Nearest first: a source nearer than the one it led to, once the player has walked past it, is the way on.
TEST_F(WayOnTest, WalkedOffToAnotherTreeTheWayLeadsToTheNearestNow) {
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    // Beyond the tree between them, out of reach of any to chop it.
    StandAt(PositionOf("FarTree") + Vec3(2.5f, 0, 0));
    EXPECT_TRUE(RunUntil([] { return LeadsTo("FarTree"); }, 2)) << Pointer().FetchingFrom();
    StandAt(PositionOf("NearTree") + Vec3(0, 0, -2.5f));
    EXPECT_TRUE(RunUntil([] { return LeadsTo("NearTree"); }, 2)) << Pointer().FetchingFrom();
}

/// Two tutorials' arrows up at once, over two trees: one is the way, and the other waits hidden meanwhile, so that two
/// arrows never show the way to two places; once the first has gone, the other is the way and shows again. The one that
/// is the way shows while it is in the clear view, and else hides while the foot arrow leads instead.
TEST_F(WayOnTest, OfTwoTutorialsArrowsOnlyTheOneThatIsTheWayShows) {
    auto& tutorials = Resolve<TutorialArrowAlertUseCases>();
    StandAt(PositionOf("NearTree") + Vec3(3, 0, -6));
    const Transform& near = tutorials.CreateArrowAlert("TEST_NEAR", Object("NearTree").GetTransform(), Vec3(0, 3.5f, 0))
                                .View()
                                .GetSceneObject()
                                .GetTransform();
    const Transform& far = tutorials.CreateArrowAlert("TEST_FAR", Object("FarTree").GetTransform(), Vec3(0, 3.5f, 0))
                               .View()
                               .GetSceneObject()
                               .GetTransform();
    Run(1.5);
    const Transform* way = Pointer().Target();
    ASSERT_TRUE(way == &near || way == &far) << "the way leads to " << Pointer().LeadsTo();
    const bool isOut = Pointer().IsOutOfView();
    EXPECT_EQ(ShowsAModel(near), way == &near && !isOut) << "the arrow over the near tree";
    EXPECT_EQ(ShowsAModel(far), way == &far && !isOut) << "the arrow over the far tree";
    EXPECT_EQ(Pointer().Foot() && Pointer().Foot()->IsShown(), isOut);
    // The tutorial whose arrow was the way ends: the other's arrow is the way now, and shows again.
    const Transform& other = way == &near ? far : near;
    tutorials.HideAndRemoveAlert(way == &near ? "TEST_NEAR" : "TEST_FAR");
    EXPECT_TRUE(RunUntil([&] { return Pointer().Target() == &other; }, 2)) << Pointer().LeadsTo();
    Run(0.5);
    EXPECT_NE(ShowsAModel(other), Pointer().IsOutOfView());
}

/// The player's figure as drawn, head to shoes, without what it carries.
Rect PlayersFigure() {
    const Transform& look = Require(Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Find("Look"));
    return Require(DrawnModels(look, Require(Camera::Main()), look.Find("Figure/Back/Stack")));
}

/// Whether the two share more than the half pixel that rounding may take.
bool Crosses(const Rect& a, const Rect& b) {
    return Overlap(a.Grown(-0.5f), b);
}

/// Wherever the player stands about a pad, its sign keeps off the figure by a short move (40 px at 960 high, and the
/// 24 px that brings it in from the edge): never is it pushed off over the head or over empty ground, where what it
/// points at reads as something else. Where no short move clears it of the figure, it is read as the count is, over
/// the pad's front edge, rather than hide or shrink behind the player. On the pad itself, its count shows whole and at
/// its own size, off the figure, wherever the player stands.
TEST_F(WayOnTest, ThePadsSignKeepsOffThePlayerAndStaysOverItsPad) {
    const Vec3 pad = PositionOf("PA_HOUSE_1_FLOOR_LVL1/Pad");
    const IPadSign& sign = Require(Object("PA_HOUSE_1_FLOOR_LVL1").GetComponentInChildren<OnScreenSign>());
    const float scale = Runtime::Current().ScreenSize().y / 960;
    const float reach = sign.ShortReach() * scale;
    // On the pad and all round it, a step at a time.
    std::vector<Vec3> steps;
    for (float x = -1.6f; x <= 1.7f; x += 0.4f) {
        for (float z = -2.0f; z <= 2.1f; z += 0.4f) steps.emplace_back(x, 0, z);
    }
    const auto isShown = [&] {
        const SceneObject& object = sign.SignObject();
        const auto* group = object.GetComponent<CanvasGroup>();
        return object.IsActiveInHierarchy() && (!group || group->Alpha() >= 0.99f);
    };
    const auto standsNearItsPad = [&](const std::string& at) {
        const Rect figure = PlayersFigure(), area = sign.Area(true);
        EXPECT_FALSE(Crosses(area, figure))
            << at << ": the sign " << Describe(area) << " covers the player " << Describe(figure);
        const Vec2 moved = sign.Tip() - sign.HomeTip();
        EXPECT_LE(glm::length(moved), reach) << at << ": the sign stands " << glm::length(moved) / scale
                                             << " px from its pad, moved by " << moved.x << "," << moved.y;
    };
    // Its own width, seen from far enough off that nothing moves it.
    StandAt(pad + Vec3(0, 0, -6));
    Run(1);
    ASSERT_TRUE(isShown());
    const float width = sign.Area(false).Size().x;
    // Judged once as any sign, and once as the goal's, with a coin in hand.
    Zandor::IPriceAreaController& controller = *Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1");
    controller.Add("LOG", 2.5);
    Run(0.5);
    Zandor::IPriceAreaModel& area = *controller.Model();
    for (const bool goal : {false, true}) {
        int shown = 0, hidden = 0, stoodOn = 0;
        for (const Vec3& step : steps) {
            if (goal) {
                area.AddAmount("MONEY", -area.GetPaidAmount("MONEY"));
                Give("money", 1 - Amount("money"));
            }
            StandAt(pad + step);
            Run(1);
            const std::string at = fmt::format("{} standing at {:.1f},{:.1f} of the pad",
                                               goal ? "the goal's sign," : "a sign,", step.x, step.z);
            if (sign.IsStoodOn()) {
                // On the pad itself, or with the figure over the sign a step short of it, its count is what the player
                // reads as they pay: whole, at its own size, off them.
                ++stoodOn;
                EXPECT_TRUE(isShown()) << at << ": the count of the pad stood on hides";
                EXPECT_FALSE(Crosses(sign.Area(true), PlayersFigure()))
                    << at << ": the count " << Describe(sign.Area(true)) << " covers the player";
                EXPECT_GE(sign.Area(false).Size().x / width, 0.99f) << at << ": the count of the pad stood on shrinks";
                continue;
            }
            if (!isShown()) {
                ++hidden;
                continue;
            }
            ++shown;
            standsNearItsPad(at);
            const float size = sign.Area(false).Size().x / width;
            EXPECT_GE(size, 0.55f) << at << ": shrunk to " << size << ", where it no longer reads";
            if (!goal) EXPECT_GE(size, 0.95f) << at << ": a sign that is not the goal's shrinks";
        }
        EXPECT_GT(shown, 0) << "the sign never showed";
        EXPECT_GT(stoodOn, 0) << "the player never stood on the pad";
        EXPECT_EQ(hidden, 0) << "the sign hid behind the player";
        if (goal) EXPECT_EQ(Pointer().PadSign(), &sign) << "the pad was not the way";
    }
}

/// With a coin in hand, so that the pad is the way, on the pad and all round it: the arrow on the pad's sign is never
/// drawn over the player, whether the sign has found a place clear of them or not, nor does it ride on a sign that has
/// gone far off its pad to clear them, where it would point at the player's head. Where it gives way, and the player
/// does not stand on the pad, the foot arrow leads.
TEST_F(WayOnTest, TheArrowOverThePadNeverCoversThePlayerNorRidesOnASignFarFromIt) {
    const Vec3 pad = PositionOf("PA_HOUSE_1_FLOOR_LVL1/Pad");
    const float scale = Runtime::Current().ScreenSize().y / 960;
    const float reach =
        Require(Object("PA_HOUSE_1_FLOOR_LVL1").GetComponentInChildren<OnScreenSign>()).ShortReach() * scale;
    const Transform& padPlace = Require(Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform().Find("Pad"));
    // Its logs paid, it asks for coins alone, and a coin in hand makes it the way.
    Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1")->Add("LOG", 2.5);
    Run(0.5);
    Zandor::IPriceAreaModel& area = *Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1")->Model();
    int judged = 0, gaveWay = 0;
    for (float x = -1.6f; x <= 1.7f; x += 0.4f) {
        for (float z = -2.4f; z <= 2.5f; z += 0.4f) {
            // What was paid on the pad is taken back, and the coin given again, so that it stays the way.
            area.AddAmount("MONEY", -area.GetPaidAmount("MONEY"));
            Give("money", 1 - Amount("money"));
            StandAt(pad + Vec3(x, 0, z));
            Run(1);
            const IPadSign* sign = Pointer().PadSign();
            const Transform* arrow = Pointer().PadArrow();
            if (Pointer().Target() != &padPlace || !sign || !arrow || !sign->SignObject().IsActiveInHierarchy())
                continue;
            ++judged;
            const std::string at = fmt::format("standing at {:.1f},{:.1f} of the pad", x, z);
            const Rect figure = PlayersFigure();
            const auto drawn = DrawnModels(*arrow, Require(Camera::Main()));
            const float least = 8 * scale;
            const bool shows = ShowsAModel(*arrow) && drawn && drawn->Size().y >= least;
            if (shows) {
                EXPECT_FALSE(Crosses(*drawn, figure))
                    << at << ": the arrow " << Describe(*drawn) << " is drawn over the player " << Describe(figure);
                EXPECT_LE(glm::distance(sign->Tip(), sign->HomeTip()), reach)
                    << at << ": the arrow rides on a sign " << glm::distance(sign->Tip(), sign->HomeTip()) / scale
                    << " px from its pad";
                continue;
            }
            ++gaveWay;
            // Off the pad, the way on shows at the feet instead.
            const float apart = glm::length(Vec2(x, z));
            if (apart > 2.2f) {
                EXPECT_TRUE(Pointer().IsOutOfView()) << at;
                EXPECT_TRUE(Pointer().Foot() && Pointer().Foot()->IsShown()) << at << ": nothing shows the way";
            }
        }
    }
    EXPECT_GT(judged, 20) << "the pad was the way too seldom to tell";
    // Where the figure covers the sign, the sign and its arrow are read below it together, rather than the arrow
    // giving way: it shows at most steps.
    EXPECT_GT(judged - gaveWay, 20) << "the arrow showed too seldom to tell: it gave way at " << gaveWay;
}

/// The foot arrow pointing away from the camera, or to a side, lies round the feet with the figure drawn over the
/// ground beyond them: the icon of what to fetch moves off the figure rather than show on the player's head, and off
/// the arrow, which may have stepped aside of the figure too.
TEST_F(WayOnTest, TheFootArrowsIconIsNeverDrawnOnThePlayerNorOnItsOwnArrow) {
    ASSERT_TRUE(RunUntil([] { return LeadsTo("FARMING_SPOT_TREE_5"); }, 2)) << Pointer().FetchingFrom();
    const Vec3 tree = PositionOf("FARMING_SPOT_TREE_5");
    const FootArrow& foot = Require(GetScenes().FindComponent<FootArrow>());
    int led = 0;
    for (const float degrees : {90.0f, 75.0f, 105.0f, 60.0f, 120.0f, 30.0f, 150.0f}) {
        for (const float distance : {12.0f, 16.0f}) {
            const float radians = glm::radians(degrees);
            StandAt(tree - distance * Vec3(std::cos(radians), 0, std::sin(radians)));
            Run(1.5);
            if (!foot.IsShown() || foot.Alpha() < 1) continue;
            const Transform& disc = Require(foot.GetTransform().Find("Disc"));
            const auto icon =
                disc.GetObject().IsActiveInHierarchy() ? DrawnModels(disc, Require(Camera::Main())) : std::nullopt;
            if (!icon) continue;
            EXPECT_EQ(icon, foot.IconArea(Require(Camera::Main())));
            ++led;
            const Rect figure = PlayersFigure();
            EXPECT_FALSE(Crosses(*icon, figure)) << "pointing at " << foot.Angle() << " degrees, the icon "
                                                 << Describe(*icon) << " is drawn on the player " << Describe(figure);
            for (const Rect& cover : Resolve<IScreenLayout>().Covered())
                EXPECT_FALSE(Crosses(*icon, cover)) << "the icon " << Describe(*icon) << " lies under the HUD";
            const auto arrow = DrawnModels(Require(foot.GetTransform().Find("Turn")), Require(Camera::Main()));
            if (arrow) {
                EXPECT_FALSE(Crosses(*icon, *arrow))
                    << "pointing at " << foot.Angle() << " degrees, the icon " << Describe(*icon)
                    << " is drawn on its arrow " << Describe(*arrow);
            }
        }
    }
    EXPECT_GE(led, 4) << "the foot arrow led too seldom to tell";
}

/// A field with a wall across it, 12 long, and a step behind the wall's middle: the way on foot goes round one end or
/// the other, and a player who walks along the wall changes which is the shorter.
class WayRoundAWallTest : public EngineTest {
protected:
    WayRoundAWallTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 30},
                  "BoxCollider": {"size": [30, 0.1, 30]}}},
                 {"name": "Wall", "at": [0, 0, 0], "components": {"BoxCollider": {"size": [12, 2, 0.2]}}}])");
    }
    static constexpr Vec3 kStep{0, 0, 4};
    /// The way round the end of the wall on that side (-1 west, 1 east), past the corner of it that a body clears.
    static float RoundTheEnd(Vec3 from, int side) {
        const Vec2 corner(side * 6.5f, 0);
        return glm::distance(OnGround(from), corner) + glm::distance(corner, OnGround(kStep));
    }
};

/// Walking beside the wall, with the thumb wobbling back and forth, the way keeps to the end that it took until the
/// other is clearly shorter, and then changes to it, once.
TEST_F(WayRoundAWallTest, TheWayOnFootKeepsToOneEndOfTheWallUntilTheOtherIsClearlyShorter) {
    constexpr float kClearMargin = 1;
    for (const int heading : {1, -1}) {
        SCOPED_TRACE(heading > 0 ? "walking east" : "walking west");
        std::vector<Vec2> kept;
        int side = 0, changes = 0;
        // 2 cm a frame along the wall, 1.5 from it, swaying 30 cm back and forth.
        for (int frame = 0; frame <= 300; ++frame) {
            const float along = -3 + 0.02f * static_cast<float>(frame) + 0.3f * std::sin(0.2f * frame);
            const Vec3 from(heading * along, 0, -1.5f);
            const Vec3 next = Kestro::NextOnFoot(from, kStep, &kept);
            ASSERT_GT(std::abs(next.x - from.x), 0.5f) << "straight at the wall from x " << from.x;
            const int now = next.x > from.x ? 1 : -1;
            if (side != 0 && now != side) {
                ++changes;
                EXPECT_LT(RoundTheEnd(from, now), RoundTheEnd(from, side) - kClearMargin)
                    << "at x " << from.x << " the way goes round the " << (now > 0 ? "east" : "west")
                    << " end, which is shorter by only " << RoundTheEnd(from, side) - RoundTheEnd(from, now);
            }
            side = now;
        }
        // At the end the way round the far end is 6 m longer: the way has changed to the near one.
        EXPECT_EQ(side, heading);
        EXPECT_EQ(changes, 1);
    }
}

/// The way kept is given up once it can no longer be walked: a gate closed across it sends the player round the
/// other end at once, even though that is the longer way.
TEST_F(WayRoundAWallTest, AWayThatCanNoLongerBeWalkedIsGivenUp) {
    std::vector<Vec2> kept;
    const Vec3 from(-1, 0, -1.5f);
    ASSERT_LT(Kestro::NextOnFoot(from, kStep, &kept).x, from.x);
    Load(R"([{"name": "Gate", "at": [-10.6, 0, 0], "components": {"BoxCollider": {"size": [9.4, 2, 0.2]}}}])",
         LoadMode::Additive);
    EXPECT_LT(Kestro::NextOnFoot(from + Vec3(0.01f, 0, 0), kStep, &kept).x, from.x) << "kept as the last scan saw it";
    WalkGrid::ScanAll();
    EXPECT_GT(Kestro::NextOnFoot(from, kStep, &kept).x, from.x);
}

/// A short wall, 3 long, with the step behind it off its middle: from before the wall the way goes round either end,
/// or nearly straight past the near one.
class WayPastAShortWallTest : public EngineTest {
protected:
    WayPastAShortWallTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 30},
                  "BoxCollider": {"size": [30, 0.1, 30]}}},
                 {"name": "Wall", "at": [0, 0, 0], "components": {"BoxCollider": {"size": [3, 2, 0.2]}}}])");
    }
    static constexpr Vec3 kStep{0.8f, 0, 2.5f};
};

/// A way round the far end that was taken before gives way once the way on is nearly straight past the near end,
/// as it is walked afresh: the arrow points at the step, not round the far end, though that is hardly longer.
TEST_F(WayPastAShortWallTest, AWayRoundTakenBeforeGivesWayOnceTheWayOnIsNearlyStraight) {
    std::vector<Vec2> kept;
    int straight = 0;
    // 2 cm a frame from west to east before the wall.
    for (int frame = 0; frame <= 250; ++frame) {
        const Vec3 from(-3 + 0.02f * static_cast<float>(frame), 0, -2);
        const Vec3 fresh = Kestro::NextOnFoot(from, kStep);
        const Vec3 next = Kestro::NextOnFoot(from, kStep, &kept);
        if (fresh != kStep) continue;
        ++straight;
        EXPECT_EQ(next, kStep) << "from x " << from.x << " the way kept leads to " << next.x << "," << next.z;
    }
    EXPECT_GT(straight, 10) << "the way was never nearly straight";
}

/// A brook across a field, as the first city's: its banks 2.5 wide, of pieces that meet, up to a bridge 3 wide with
/// rails along it; and a lamp post on the bank, away from the bridge.
class WayOverABrookTest : public EngineTest {
protected:
    WayOverABrookTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 30}, "BoxCollider": {"size": [30, 0.1, 30]}}},
                 {"name": "Bank0", "at": [-4.25, 0, 0], "components": {"BoxCollider": {"size": [5.5, 2, 2.5]}}},
                 {"name": "Bank1", "at": [-10, 0, 0], "components": {"BoxCollider": {"size": [6, 2, 2.5]}}},
                 {"name": "Bank2", "at": [4.75, 0, 0], "components": {"BoxCollider": {"size": [6.5, 2, 2.5]}}},
                 {"name": "Bank3", "at": [11, 0, 0], "components": {"BoxCollider": {"size": [6, 2, 2.5]}}},
                 {"name": "Rail0", "at": [-1.35, 0, 0], "components": {"BoxCollider": {"size": [0.14, 2, 3.2]}}},
                 {"name": "Rail1", "at": [1.35, 0, 0], "components": {"BoxCollider": {"size": [0.14, 2, 3.2]}}},
                 {"name": "Lamp", "at": [-8, 0, 5], "components": {"SphereCollider": {"radius": 0.2}}}])");
    }
};

/// On the bank, a few steps from the bridge, with the step straight across the water: the way on foot leads onto the
/// bridge, though that is hardly longer than the line across; past a lamp post, it still goes straight.
TEST_F(WayOverABrookTest, FromTheBankTheWayLeadsOverTheBridgeAndPastAPostStraight) {
    struct Case {
        const char* what;
        Vec3 from, step;
    };
    const Case across[] = {
        {"east of the bridge, to straight across", {1.9f, 0, 1.75f}, {1.9f, 0, -2.5f}},
        {"west of the bridge, to across and beyond it", {-2.2f, 0, 1.75f}, {0.5f, 0, -3}},
        {"south of the bridge, to across and west of it", {1.8f, 0, -1.75f}, {-1, 0, 2.8f}},
    };
    for (const Case& each : across) {
        SCOPED_TRACE(each.what);
        std::vector<Vec2> kept;
        for (int frame = 0; frame < 3; ++frame) {
            const Vec3 next = Kestro::NextOnFoot(each.from, each.step, &kept);
            EXPECT_FALSE(next == each.step) << fmt::format("straight across the water, at ({}, {})", next.x, next.z);
            EXPECT_LT(std::abs(next.x), 1.3f) << fmt::format("toward ({}, {}), off the bridge", next.x, next.z);
        }
    }
    const Vec3 beforeLamp(-8.1f, 0, 3.5f), behindLamp(-7.9f, 0, 6.5f);
    EXPECT_EQ(Kestro::NextOnFoot(beforeLamp, behindLamp), behindLamp);
}

class LaterCityTest : public WayOnTest {
protected:
    void SetUp() override {
        WayOnTest::SetUp();
        StartDetached(Resolve<CitiesUseCases>().GoToCity(1));
        ASSERT_TRUE(RunUntil([] { return Resolve<ICitiesSystem>().CurrentCityLevel() == 1 && HasControl(); }, 40));
        CloseMenus();
    }
};

TEST_F(LaterCityTest, AfterItsFirstMinutesTheWayShowsToAPlayerWhoHasMadeNoProgressFor20Seconds) {
    Run(310);
    EXPECT_NE(Pointer().Target(), nullptr) << "no progress since the city was entered";
    // Coins picked up keep the player busy: they know what to do for now.
    Give("money", 5);
    Run(1);
    EXPECT_EQ(Pointer().Target(), nullptr) << Pointer().GoalId();
    Run(17);
    EXPECT_EQ(Pointer().Target(), nullptr) << Pointer().GoalId();
    Run(3);
    EXPECT_NE(Pointer().Target(), nullptr) << "20 s without progress";
    // The city's last pad paid is progress too, and opens nothing: the way to the customer's ring waits its turn.
    const std::string paid = Pointer().GoalId();
    ASSERT_TRUE(Resolve<Zandor::IPriceAreaSystem>().Find(paid)) << paid;
    Complete(paid);
    CloseMenus();
    Run(1);
    EXPECT_EQ(Pointer().Target(), nullptr) << Pointer().GoalId();
    EXPECT_TRUE(RunUntil([&] { return Pointer().Target() != nullptr; }, 22)) << "20 s more without progress";
    EXPECT_NE(Pointer().GoalId(), paid);
}

/// Long after its first minutes, a busy player pays into a pad all the coins they have: it still asks for more, and the
/// way on shows at once, rather than leaving them on it with no word for 20 s.
TEST_F(LaterCityTest, APadPaidIntoWithNothingMoreInHandForItShowsTheWayOnAtOnce) {
    Run(310);
    Give("money", 5);
    Run(1);
    ASSERT_EQ(Pointer().Target(), nullptr) << Pointer().GoalId();
    // All the coins they have, paid into the pad as it takes them, in one frame.
    Resolve<Zandor::CurrenciesUseCases>().AddCurrency("money", -Amount("money"), "test", "test");
    Resolve<Zandor::IPriceAreaSystem>().Find("PA_NEXT")->Add("MONEY", 1);
    Run(1);
    EXPECT_EQ(Pointer().GoalId(), "PA_NEXT");
    EXPECT_NE(Pointer().Target(), nullptr);
    Run(15);
    EXPECT_NE(Pointer().Target(), nullptr) << "while the player goes for more";
}

/// Long after its first minutes, a busy player spends coins on an upgrade at a bench, which pays nothing into a pad:
/// the way on shows at once, for the player who turns from the bench, rather than 20 s later.
TEST_F(LaterCityTest, CoinsSpentOnAnUpgradeShowTheWayOnAtOnce) {
    Run(310);
    Give("money", 5);
    Run(1);
    ASSERT_EQ(Pointer().Target(), nullptr) << Pointer().GoalId();
    Give("money", -3);
    Run(1);
    EXPECT_EQ(Pointer().GoalId(), "PA_NEXT");
    EXPECT_NE(Pointer().Target(), nullptr);
}

TEST_F(LaterCityTest, LongAfterItsFirstMinutesAnOrderLeadsToItsCustomer) {
    Run(310);
    // Busy, the player is left to Goal for the pads.
    Give("money", 5);
    Run(1);
    EXPECT_EQ(Pointer().Target(), nullptr) << Pointer().GoalId();

    SetStatistic("LATER_ORDERS_OPEN");
    ASSERT_TRUE(RunUntil([] { return Order() && Order()->Model().HasStarted(); }, 15));
    auto* customer = GetScenes().FindComponent<OrderCustomerBehaviour>();
    ASSERT_TRUE(customer);
    Player().Deposit()->AddProduct("LOG", 1);
    EXPECT_TRUE(RunUntil([&] { return Pointer().Target() == &customer->GetTransform(); }, 2));
    EXPECT_EQ(Pointer().GoalId(), "ORDER_LATER");
}

}  // namespace
}  // namespace Norvane::Testing
