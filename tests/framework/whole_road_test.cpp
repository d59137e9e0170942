/*
 * Plays two scenes from end to end and checks what would be seen on the screen. The road tests
 * push the stick until the player has felled a tree and, in the first, paid for a building, then
 * look at the same things again after a save. The shop tests spawn customers and a cashier and let
 * them act by themselves, while the fixture answers the till and the bench. Expectations are tied
 * to the time run before them, so a changed wait changes what they prove.
 */
#include "framework/core/fixed_worker_spots/fixed_worker_spot_behaviours.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/core/zones/zone_behaviours.h"
#include "framework/world/queues/queue_behaviours.h"
#include "platform/animation/animator.h"
#include "platform/input/input_actions.h"
#include "platform/state_machine/state_machine.h"
#include "support/world_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;

class WholeRoadTest : public WorldTest {
protected:
    void Begin() {
        PlayScene("test_world/road");
        player = Spawn("PLAYER");
        Frames(3);
    }
    void TearDown() override { player.reset(); }

    // The stick is set anew at each poll from the way that remains, so the player corrects its
    // course as it walks. Height counts in the distance but not in the stick, so a goal must lie
    // near the height at which the player walks.
    void SteerTo(Vec3 goal) {
        ASSERT_TRUE(RunUntil([&] {
            const Vec3 way = goal - PositionOf(*player);
            GetModule<InputActions>().SetStick(Normalized(Vec2(way.x, way.z)));
            return glm::length(way) < 0.3f;
        }));
        // Without this the last direction would stay on the stick and carry the player past the
        // goal.
        GetModule<InputActions>().SetStick(Vec2(0));
    }
    int Wood() { return player->Deposit()->GetProductAmount("WOOD"); }
    static int SawmillLevel() { return The<Core::IStatisticsSystem>().GetInt("SAWMILL_LVL"); }
    static bool Shows(std::string_view name) { return Object(name).IsActiveInHierarchy(); }

    std::shared_ptr<ICharacterController> player;
};

TEST_F(WholeRoadTest, FromTheStickToABuiltZoneAndThroughASave) {
    Begin();
    EXPECT_TRUE(Shows("PA_SAWMILL"));
    EXPECT_FALSE(Shows("PA_HOUSE"));
    EXPECT_TRUE(Shows("Left3"));

    SteerTo({0, 0, 3.8f});
    EXPECT_EQ(The<IFarmingSpotsSystem>().Find("Tree")->Model().Health(), 10) << "no farming on the move";
    // The tree goes from Left3 to Left0 while it yields its 3 wood, and the health checked above
    // shows that this starts only once the player has stopped.
    ASSERT_TRUE(RunUntil([&] { return Wood() == 3; }));
    EXPECT_TRUE(Shows("Left0"));
    EXPECT_FALSE(Shows("Left3"));
    EXPECT_TRUE(Get<Animator>("Body").GetBool("IsCarrying"));
    EXPECT_FALSE(Get<Animator>("Body").GetBool("Farming_"));

    SteerTo({3, 0, 3});
    SteerTo({8, 0, 4});
    // The stack falls from 3 wood to 1, so 2 of the 32 steps are wood and the other 30 are money,
    // from 100 down to 70.
    ASSERT_TRUE(RunUntil([] { return Money() == 70; }, 3)) << "32 steps take over 6 s unless they speed up";
    EXPECT_FALSE(Shows("Building")) << "the area has yet to hide";
    ASSERT_TRUE(RunUntil([] { return Shows("Building"); }, 1));

    // The extra 2 seconds give a second payment time to show up. The numbers must be the same
    // after the purchase and after the restart.
    const auto expectSawmillPaidOnce = [&] {
        Run(2);
        EXPECT_EQ(Money(), 70);
        EXPECT_EQ(Wood(), 1);
        EXPECT_EQ(SawmillLevel(), 1);
        EXPECT_TRUE(Shows("Building"));
        EXPECT_FALSE(Shows("PA_SAWMILL"));
        EXPECT_TRUE(Shows("PA_HOUSE"));
        EXPECT_TRUE(Shows("Left0"));
    };
    expectSawmillPaidOnce();

    // The fixture's shared pointer would otherwise keep a controller of the old world alive across
    // the restart.
    player.reset();
    SaveAndRestart();
    Begin();
    // The player goes back to where it paid: an area restored as unpaid would charge it again and
    // take the balance below 70.
    SteerTo({8, 0, 4});
    expectSawmillPaidOnce();
}

TEST_F(WholeRoadTest, GoesOnAfterEverySystemIsDisposedAndInitialisedInMidFlight) {
    Begin();
    // This unit is still on its way when the systems are disposed. The tree alone yields the 3
    // wood expected at the end, so a late landing in the player's stack would show as a fourth.
    The<PickupProductUseCases>().LaunchPickUp("WOOD", Object("Tree").GetTransform(), 1);
    Frames(5);
    Loop().DisposeSystems();
    Loop().InitializeSystems();
    player = Spawn("PLAYER");
    Loop().Play();
    Frames(2);

    SteerTo({0, 0, 3.8f});
    Run(6);
    EXPECT_EQ(Wood(), 3);
}

/// The scene system that a shop needs: it ticks the till, and lets a customer sit for a second.
class ShopTest : public WorldTest,
                 public IProcessQueueCustomerBehaviourRepository,
                 public ITimeoutSlotBehaviourRepository,
                 public ITimeoutSlotBehaviourEventsListener {
protected:
    // The scene must play before the till and the bench can be looked up, and both get their
    // repository before the first tick reaches them.
    void SetUp() override {
        WorldTest::SetUp();
        PlayScene("test_world/shop");
        Till().SetRepository(this);
        Get<TimeoutSlotBehaviour>("Bench").SetRepository(this);
        Get<TimeoutSlotBehaviour>("Bench").SetListener(this);
        _ticking = runtime->EveryFrame(FramePhase::Tweens, [] {
            Till().Tick(GetClock().DeltaTime());
            Get<TimeoutSlotBehaviour>("Bench").Tick(GetClock().DeltaTime());
        });
    }

    float GetProcessTime() override { return 1; }
    float GetTimeoutDuration() override { return 1; }
    // A seated customer leaves through this pair: use begins as soon as the slot is ready, and the
    // end of the timeout stops it.
    void OnSlotReady(TimeoutSlotBehaviour& bench) override { bench.Slot().StartUsing(); }
    void OnSlotTimeoutStarted(TimeoutSlotBehaviour&) override {}
    void OnSlotTimeoutFinished(TimeoutSlotBehaviour& bench) override { bench.Slot().StopUsing(); }

    static ProcessQueueCustomersBehaviour& Till() { return Get<ProcessQueueCustomersBehaviour>("Till"); }
    // Needs a character with an Animator at or below its CENTER object, since the result of the
    // search is dereferenced unchecked.
    static bool Plays(const ICharacterController& character, std::string_view state) {
        const SceneObject& object = character.GetTransform(ICharacterPositions::CENTER).GetObject();
        return object.GetComponentInChildren<Animator>()->CurrentState().IsName(state);
    }
    static bool IsGone(std::string_view id) { return !The<ICharactersSystem>().Find(id); }

private:
    Connection _ticking;
};

TEST_F(ShopTest, CustomersWalkRoundTheWallQueuePaySitAndGoHome) {
    const auto first = Spawn("CUSTOMER", Vec3(0), "first"), second = Spawn("CUSTOMER", Vec3(0), "second");
    // The wall covers x from -3 to 3 and z from 3.5 to 4.5, right across the straight line from
    // the origin to the queue at z = 10. Looking at each frame catches a shortcut that the final
    // position would hide.
    for (int frame = 0; frame < 360; ++frame) {
        Frames();
        const Vec3 at = PositionOf(*first);
        ASSERT_FALSE(std::abs(at.x) < 3 && std::abs(at.z - 4) < 0.5f) << "inside the wall";
    }
    EXPECT_THAT(PositionOf(*first), IsNear(Vec3(0, 0, 10)));
    EXPECT_THAT(PositionOf(*second), IsNear(Vec3(0, 0, 8)));
    EXPECT_FALSE(Till().CurrentClient()) << "nobody is at the till";

    const auto cashier = Spawn("PORTER", {8, 0, 12});
    ASSERT_TRUE(RunUntil([&] { return Plays(*first, "Pay"); }));
    EXPECT_THAT(PositionOf(*first), IsNear(Vec3(0, 0, 12)));

    // Taking the cashier away in the middle of a payment must stop the animation but leave the
    // first customer at the till, while the second has moved up from z = 8 to z = 10.
    cashier->Navigator()->PlaceAt({15, 0, 0}, {});
    Run(2);
    EXPECT_TRUE(Plays(*first, "Idle"));
    EXPECT_EQ(Till().CurrentClient()->Id(), "first");
    EXPECT_THAT(PositionOf(*second), IsNear(Vec3(0, 0, 10)));

    cashier->Navigator()->PlaceAt({8, 0, 12}, {});
    // One bench serves both, so the second customer can sit only after the first has got up.
    for (const auto& customer : {first, second}) {
        ASSERT_TRUE(RunUntil([&] { return Plays(*customer, "Sit"); }));
        EXPECT_THAT(PositionOf(*customer), IsNear(Vec3(-6, 0.5f, 13)));
        EXPECT_EQ(Get<SlotBehaviour>("Bench").Controller()->CurrentUser()->GetSlotUserData().GetUserID(),
                  "CUSTOMER_" + customer->Id());
    }
    EXPECT_TRUE(RunUntil([] { return IsGone("first") && IsGone("second"); }));
    EXPECT_TRUE(The<ISlotsSystem>().FindFreeSlotByType("SEAT"));
}

TEST_F(ShopTest, ACustomerWhomTheQueueRefusesGoesHome) {
    struct NoRoom : IQueuesDataProvider {
        int GetQueueSize(std::string_view) const override { return 0; }
    } noRoom;
    // With the scene's own till out of the way, the queue of size 0 is the one of type TILL that
    // is left to ask.
    Till().Disable();
    The<IQueuesSystem>().CreateQueue({{}, "TILL_2", "TILL", noRoom, Get<UnlimitedQueueBehaviour>("Till")});
    Spawn("CUSTOMER", {2, 0, 0});
    EXPECT_TRUE(RunUntil([] { return IsGone("CUSTOMER"); }, 2));
}

TEST_F(ShopTest, ADespawnedCustomerGivesUpItsPlaceInTheQueue) {
    Spawn("CUSTOMER", Vec3(0), "first");
    const auto second = Spawn("CUSTOMER", Vec3(0), "second");
    Run(1);
    The<ICharactersSystem>().Despawn("first");
    Spawn("PORTER", {8, 0, 12});
    // Only the customer at the head gets to pay, so this fails if the despawned one still holds
    // the place in front.
    EXPECT_TRUE(RunUntil([&] { return Plays(*second, "Pay"); }));
}

}  // namespace
}  // namespace Norvane::Testing
