/*
 * Checks characters, sensors, path rebuilding, slots and alerts in small scenes that are mostly
 * written inline as JSON. The tests call the systems and controllers directly, let simulated time
 * pass with Run and Frames, and then compare positions, counts, callback results and logged
 * errors. Many waits are chosen to fall just before or just after an interval ends, so they belong
 * to the intervals given in the JSON. SensorTest goes further and ticks a sensor of its own by
 * hand, with the fixture as its listener.
 */
#include "framework/world/alerts/alerts.h"
#include "platform/animation/animator.h"
#include "platform/input/input_actions.h"
#include "support/world_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;
using testing::HasSubstr;

using CharactersTest = WorldTest;
const Quat kAhead = FromEuler(Vec3(0));

TEST_F(CharactersTest, WhatCannotBeCreatedLeavesNothingBehind) {
    PlayObjects();
    auto& characters = The<ICharactersSystem>();
    // Spawned without an id, the porter goes by its kind, which is why the id PORTER is already
    // taken further down.
    Spawn("PORTER");
    EXPECT_FALSE(characters.Create("DRAGON"));
    EXPECT_THROW(characters.Create("GHOST"), CharacterControllerNotInstalledException);
    EXPECT_THROW(characters.Create("PORTER", "PORTER"), std::invalid_argument);
    // The one resolver left belongs to the porter, so none of the three refused calls has left a
    // half-made character in the scene.
    EXPECT_EQ(GetScenes().FindComponents<ICharacterControllerResolver>().size(), 1u);
}

TEST_F(CharactersTest, WalksReplaceEachOtherChainAndStayCancelled) {
    PlayObjects();
    for (const char* kind : {"PORTER", "WALKER"}) {
        SCOPED_TRACE(kind);
        const auto character = Spawn(kind);
        std::vector<bool> results;
        const auto note = [&](bool arrived) { results.push_back(arrived); };
        // Cancelled before a frame has passed, this walk reports false once, and the second that
        // follows shows that it does not start late.
        character->WalkTo({9, 0, 0}, kAhead, note);
        character->CancelWalk();
        Run(1);
        EXPECT_THAT(PositionOf(*character), IsNear(Vec3(0)));

        character->WalkTo({9, 0, 0}, kAhead, note);
        Run(0.5);
        // This walk replaces the one under way, which reports the second false. Its own callback
        // notes nothing but starts a further walk from inside the completion, and that one reports
        // the final true. The results therefore read false, false, true although four walks were
        // ordered.
        character->WalkTo({0, 0, 3}, kAhead, [&](bool) { character->WalkTo({3, 0, 3}, AngleAxis(180, kUp), note); });
        Run(4);
        EXPECT_THAT(results, ElementsAre(false, false, true));
        EXPECT_THAT(PositionOf(*character), IsNear(Vec3(3, 0, 3)));
        // Half a turn about the up axis points the character backwards, so the rotation handed to
        // WalkTo is applied on arrival.
        EXPECT_THAT(character->GetTransform(ICharacterPositions::CENTER).Forward(), IsNear(-kForward));
    }
}

TEST_F(CharactersTest, AMovementCommandFailsUnlessItsCharacterArrives) {
    PlayObjects();
    const auto walker = Spawn("WALKER");
    // One walker serves the whole table, so the case that despawns it has to stay last. Each goal
    // is measured from where the walker stands, because the cases before may have moved it.
    const std::pair<std::function<void(ICommand&)>, eCommandResult> cases[] = {
        {[](ICommand& command) { command.ForceDispose(); }, eCommandResult::Failure},
        {[](ICommand&) {}, eCommandResult::Success},
        {[](ICommand&) { The<ICharactersSystem>().Despawn("WALKER"); }, eCommandResult::Failure}};
    for (const auto& [interfere, result] : cases) {
        const auto command =
            The<MovementUseCases>().MoveToPosition(walker, PositionOf(*walker) + 4.0f * kRight, kAhead, true);
        StartDetached(command->Execute());
        // After 0.3 seconds the walker is still short of its goal 4 units away, so the
        // interference meets a running command. The 2 seconds after it are enough to arrive when
        // nothing interferes.
        Run(0.3);
        interfere(*command);
        Run(2);
        EXPECT_EQ(command->Result(), result);
    }
}

TEST_F(CharactersTest, ThePlayerReachesItsBoostedSpeedBrakesAndStopsAtAWall) {
    // The near face of the wall is at x = 12 - 0.5 = 11.5, so the player that comes to rest near
    // 11.1 has stopped about 0.4 short of it.
    PlayObjects(R"({"name": "Wall", "at": [12, 1, 0], "components": {"BoxCollider": {"size": [1, 2, 10]}}})");
    const auto player = Spawn("PLAYER");
    player->Navigator()->SetSpeedMultiplier(2);
    GetModule<InputActions>().SetStick({1, 0});
    Run(0.5);
    EXPECT_NEAR(Get<Animator>("Body").GetFloat("Speed"), 8, 0.01);
    EXPECT_THAT(Object("Body").GetTransform().Forward(), IsNear(kRight));
    Run(2);
    EXPECT_NEAR(PositionOf(*player).x, 11.1, 0.1);
    GetModule<InputActions>().SetStick({0, 0});
    Run(0.3);
    // Compared exactly, so braking must end at zero and not merely come close to it.
    EXPECT_EQ(player->Navigator()->CurrentSpeed(), 0);
}

TEST_F(CharactersTest, AGiverFillsTheStackOfWhoeverStays) {
    PlayObjects(R"({"name": "Well", "components": {
        "SphereCollider": {"trigger": true}, "SensorBehaviour": {"_acceptedTags": ["PORTER"], "_stayTimeInterval": 0.5},
        "ProductGiverBehaviour": {"_productToGive": "STONE", "_quantityToGive": 3},
        "SensorToProductGiverAdapter": {"_productGiver": "."}}})");
    // Both stand at the well, but the sensor accepts the tag PORTER alone, so the player must stay
    // empty-handed.
    const auto porter = Spawn("PORTER"), player = Spawn("PLAYER");
    Run(0.2);
    // Playing the loop again must not give the well a second sensor, which would hand out 6 stones
    // where 3 are expected.
    Loop().Play();
    Run(0.5);
    EXPECT_EQ(porter->Deposit()->GetProductAmount("STONE"), 3) << "one sensor, however often it is initialised";
    Run(1);
    // A second gift of 3 on top of the first would make 6. The porter ends with 5, so a gift is
    // cut down to what still fits.
    EXPECT_EQ(porter->Deposit()->GetProductAmount("STONE"), 5);
    EXPECT_FALSE(player->Deposit()->HasAnyProduct());
}

TEST_F(CharactersTest, ASensorThatIsSwitchedOffForgetsWhoStoodInItUntilItComesBack) {
    PlayObjects(R"({"name": "Well", "components": {
        "SphereCollider": {"trigger": true}, "SensorBehaviour": {"_acceptedTags": ["PORTER"], "_stayTimeInterval": 0.5},
        "ProductGiverBehaviour": {"_productToGive": "STONE", "_quantityToGive": 1},
        "SensorToProductGiverAdapter": {"_productGiver": "."}}})");
    const auto porter = Spawn("PORTER");
    Run(0.2);
    Loop().Play();
    Run(1.2);
    const int given = porter->Deposit()->GetProductAmount("STONE");
    ASSERT_GT(given, 0);

    // Hidden while the porter stands in it, as a pad that is not for sale yet is.
    Object("Well").SetActive(false);
    // Six stay intervals of half a second go by, time enough for a sensor that had only lost its
    // picture to give again.
    Run(3);
    EXPECT_EQ(porter->Deposit()->GetProductAmount("STONE"), given) << "a hidden sensor gives nothing";

    Object("Well").SetActive(true);
    // The porter has not moved since, so the sensor has to find it without anyone stepping in
    // anew.
    Run(1.2);
    EXPECT_GT(porter->Deposit()->GetProductAmount("STONE"), given) << "shown again, it notices who is still inside";
}

// Two overlapping boxes make one sensor with a wider middle: who steps from one into the other stays inside.
TEST_F(CharactersTest, ASensorOfSeveralShapesHoldsWhoeverIsInsideAnyOfThem) {
    // The first box covers x and z from -1 to 1, the second x from 0 to 4 and z from -0.5 to 0.5,
    // so they overlap for x from 0 to 1.
    PlayObjects(R"({"name": "Mat", "components": {
        "BoxCollider": {"size": [2, 1, 2], "center": [0, 0.5, 0], "trigger": true},
        "BoxCollider#2": {"size": [4, 1, 1], "center": [2, 0.5, 0], "trigger": true},
        "SensorBehaviour": {"_acceptedTags": ["PORTER"], "_stayTimeInterval": 0.5}}})");
    const auto porter = Spawn("PORTER", {-5, 0, 0});
    Frames(2);
    const ISensorController& sensor = *Get<SensorBehaviour>("Mat").Sensor();
    // Out, into the first, into both, on in the second alone, back into both, and out across the first's far side.
    const std::pair<Vec3, bool> steps[] = {{{-5, 0, 0}, false}, {{0, 0, 0}, true},     {{1.2f, 0, 0}, true},
                                           {{3, 0, 0}, true},   {{3, 0, 1.2f}, false}, {{3, 0, 0}, true},
                                           {{1, 0, 0}, true},   {{0, 0, 1.3f}, true},  {{0, 0, 2}, false}};
    // The body of the porter has width: at (0, 0, 1.3) its centre is 0.3 beyond the first box and
    // it still counts as inside, while at (3, 0, 1.2) it is 0.7 beyond the second and out. In the
    // overlap it must be listed once, not once for each box.
    for (const auto& [at, inside] : steps) {
        porter->Navigator()->PlaceAt(at, kAhead);
        Frames(2);
        EXPECT_EQ(sensor.DetectablesInside().size(), inside ? 1u : 0u) << at.x << ", " << at.z;
    }
}

// The fixture is the listener and only counts. The tests' helper clears the stays before each
// batch of ticks, whereas exits add up over the whole test.
class SensorTest : public WorldTest, public ISensorEventsEmitter {
protected:
    void OnTagStayInside(ISensorDetectable&) override { ++stays; }
    void OnTagExited(ISensorDetectable&) override { ++exits; }
    int stays = 0, exits = 0;
};

TEST_F(SensorTest, NoticesSpeedUpAreCappedAndEndWithTheirObject) {
    PlayObjects(R"({"name": "Mat", "components": {"SensorBehaviour": {"_acceptsAnyTag": true, "_stayTimeInterval": 0.25,
        "_shouldAccelerateDetection": true, "_accelerationInterval": 1, "_accelerationRate": 2}}})");
    Spawn("PORTER");
    auto& visitor = *GetScenes().FindComponent<ISensorDetectable>();
    SensorController sensor;
    // This sensor is separate from the one on the mat and borrows only the mat's settings. The mat
    // has no collider, so visitors enter just when the test says so.
    sensor.Initialize(0, {{}, this, Get<SensorBehaviour>("Mat")});
    const auto noticesIn = [&](int ticks, float seconds) {
        stays = 0;
        while (ticks-- > 0) sensor.Tick(seconds);
        return stays;
    };

    sensor.OnDetectableEnter(visitor);
    // Ticks of 0.0625 seconds are exact in binary, so no rounding shifts a notice across a border.
    // Twelve of them make 0.75 seconds and hold three intervals of 0.25.
    EXPECT_EQ(noticesIn(12, 0.0625f), 3);
    EXPECT_EQ(noticesIn(4, 0.0625f), 2);
    // After the first second the rate has doubled: 14 ticks are 0.875 seconds, which hold seven
    // intervals of 0.125.
    EXPECT_EQ(noticesIn(14, 0.0625f), 7);
    // A whole second in a single tick would hold at least eight intervals of 0.125, but one tick
    // gives at most five notices. The tiny tick after it gives none, so the surplus is dropped and
    // not made up later.
    EXPECT_EQ(noticesIn(1, 1), 5);
    EXPECT_EQ(noticesIn(1, 0.01f), 0);

    visitor.GetSceneObject().SetActive(false);
    // Nothing tells the sensor that its visitor was switched off. It finds out in its next tick
    // and reports the exit once.
    noticesIn(1, 0.3f);
    EXPECT_EQ(exits, 1);

    visitor.GetSceneObject().SetActive(true);
    sensor.OnDetectableEnter(visitor);
    The<ICharactersSystem>().Despawn("PORTER");
    Frames();
    EXPECT_EQ(noticesIn(4, 0.3f), 0);
    // Still the exit from before: a visitor whose object is gone is forgotten without a report.
    EXPECT_EQ(exits, 1);
}

TEST_F(EngineTest, RebuildsAreMergedHeldBackAndSurviveAFailedScan) {
    struct FailingScanner : IPathfindingUpdaterService {
        // The number in the message tells which scan failed, so the list of errors also shows how
        // many scans were run.
        void UpdatePathfinding() override { throw std::runtime_error(fmt::format("scan {}", ++scans)); }
        int scans = 0;
    };
    Container container;
    PathfindingModuleInstaller::Install(container);
    // The installer's binding has to go first, so that the system resolves the failing scanner in
    // its place.
    container.Unbind<IPathfindingUpdaterService>();
    container.Single<FailingScanner, IPathfindingUpdaterService>();
    auto& paths = container.Resolve<IPathfindingSystem>();
    paths.Initialize();
    // Asked for before rebuilding is allowed, this request is held back without a scan. Allowing
    // it later releases scan 1, and the three requests made in one frame then merge into scan 2,
    // which also shows that a failed scan does not block the next.
    paths.Rebuild();
    Frames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre());
    paths.SetRebuildingAllowed(true);
    Frames(3);
    for (int i = 0; i < 3; ++i) paths.Rebuild();
    Frames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("scan 1"), HasSubstr("scan 2")));
}

TEST_F(WorldTest, ASlotObeysOnlyItsUser) {
    struct User : ISlotUser {
        const ISlotUserData& GetSlotUserData() const override { return data; }
        void OnActionStarted(std::string_view, Vec3, Quat) override {}
        void OnActionCanceled() override {}
        void OnActionCompleted(Vec3, Quat) override {}
        void OnSlotDeactivated() override {}
        // Both ann and bob carry this same id, so the slot must tell its users apart by the object
        // and not by the text.
        SlotUserData data{"ann"};
    } ann, bob;
    PlayObjects(R"({"each": 2, "name": "Seat${index}",
                    "components": {"SlotData": {"_value": "row${index}"}, "SlotBehaviour": {"slotType": "SEAT"}}})");
    auto& slots = The<ISlotsSystem>();
    const SlotPointer slot = slots.FindFreeSlotByTypeAndValue("SEAT", "row1");
    EXPECT_EQ(slot, slots.FindSlot("SLOT_SEAT_1"));
    EXPECT_TRUE(slot->Reserve(ann));
    // The operands run one after the other only while each returns false, so a single success for
    // bob ends the chain and fails the test.
    EXPECT_FALSE(slot->Reserve(bob) || slot->Ready(bob) || slot->Free(bob));
    EXPECT_FALSE(slots.FindFreeSlotByTypeAndValue("SEAT", "row1"));
    // A reserved slot refuses to be disabled and logs who holds it, and ann can still free it
    // afterwards.
    slot->Disable();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("locked by user ann")));
    EXPECT_TRUE(slot->Free(ann));
    EXPECT_THROW(slots.RegisterSlot("BED", std::make_shared<SlotController>("BED")), NotAValidSlotTypeException);
}

TEST_F(WorldTest, AlertsAreIndexedByOwnerPooledAndTimeOut) {
    // The template must be in the content before the scene is loaded, because the pool refers to
    // it as @bubble.
    GetContent().Put("templates/bubble.jsonc", R"({"components": {
        "EmotionAlertController": {"_view": "."}, "EmotionAlertView": {"_animator": "."},
        "Animator": {"graph": {"parameters": {"Show": "trigger", "Hide": "trigger"},
                               "states": {"Show": {}, "Hide": {"length": 0.5}}}}}})");
    PlayObjects(R"({"name": "Owner"}, {"name": "Alerts", "components": {
        "AlertsModuleInstaller": {"AlertPoolRepository": "."}, "AlertPoolRepository": {},
        "AlertPool": {"_type": "BUBBLE", "_container": ".", "_controller": "@bubble", "_initialSize": 1}}})");
    auto& alerts = The<IAlertsSystem>();
    alerts.Initialize();
    EXPECT_THROW(alerts.CreateAlert(AlertControllerConfig("ARROW", "", "ann")), AlertTypeNotFoundException);
    const AlertControllerConfig config("BUBBLE", "", "ann");
    // The pool starts with one alert, so the other two make it grow. They part ways below: timed
    // is shown and runs out, lost goes down with the object it hangs from, and kept is never shown
    // and so never times out.
    IAlertController *timed = &alerts.CreateAlert(config), *lost = &alerts.CreateAlert(config),
                     *kept = &alerts.CreateAlert(config);
    timed->Show();
    lost->SetParent(Object("Owner").GetTransform());
    Destroy(Object("Owner"));
    // A shown alert is still listed after 1.3 seconds and gone by 1.7, its hiding included.
    Run(1.3);
    EXPECT_THAT(alerts.FindOwnerAlerts("ann"), ElementsAre(timed, kept));
    Run(0.4);
    EXPECT_THAT(alerts.FindOwnerAlerts("ann"), ElementsAre(kept));
    alerts.RemoveAllOwnerAlerts("ann");
    EXPECT_THAT(alerts.FindOwnerAlerts("ann"), ElementsAre());
    EXPECT_EQ(&alerts.CreateAlert(config), timed);
    // The three alerts before had the ids 0 to 2, so a pooled alert gets a fresh id each time it
    // is handed out.
    EXPECT_EQ(timed->Model().Id(), 3);

    timed->Show();
    Run(0.5);
    // Disposed while the alert is on show. The 2 seconds that follow outlast its whole life, so a
    // timer left over from before would have fired by then.
    alerts.Dispose();
    alerts.Initialize();
    Run(2);
    EXPECT_FALSE(timed->View().GetSceneObject().IsActiveSelf()) << "back in its pool";
    IAlertController& again = alerts.CreateAlert(config);
    // Numbering starts again from 0 after the system was disposed.
    EXPECT_EQ(again.Model().Id(), 0);
    again.Show();
    // The same two moments as before: the alert taken after the restart gets its full time on
    // show.
    Run(1.3);
    EXPECT_THAT(alerts.FindOwnerAlerts("ann"), ElementsAre(&again));
    Run(0.4);
    EXPECT_THAT(alerts.FindOwnerAlerts("ann"), ElementsAre());
}

}  // namespace
}  // namespace Norvane::Testing
