/*
 * Walks units along paths and checks where they stand and which events they report. Walker is at
 * once the unit that is moved and the listener that is told, and a test can hang a reaction on its
 * next event. Time passes through Walk, which steps the shared system by hand, so positions follow
 * from speed times seconds. Frames are run as well where a path has to be computed or an object
 * destroyed.
 */
#include "kernel/walk/unit_walk.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

struct Walker : INavigationUnit, INavigationEventsListener {
    explicit Walker(UnitWalkSystem& system, bool curves = false)
        : object(SceneObject::Create("Walker")), walk(object->AddComponent<Seeker>(), *this, *this, curves) {
        walk.Initialize(system);
    }
    Vec3 Position() const override { return UnitTransform().Position(); }
    void SetPosition(Vec3 position) override { UnitTransform().SetPosition(position); }
    Quat Rotation() const override { return UnitTransform().Rotation(); }
    void SetRotation(Quat rotation) override { UnitTransform().SetRotation(rotation); }
    float Speed() const override { return speed; }
    void SetSpeed(float value) override { speed = value; }
    float RotationSpeed() const override { return 0; }
    bool IsMoving() const override { return false; }
    void SetIsMoving(bool) override {}
    Transform& UnitTransform() const override { return object->GetTransform(); }
    Seeker* PathfindingSeeker() const override { return object->GetComponent<Seeker>(); }

    void OnNavigationCompleted() override { Note("done"); }
    void OnNavigationSegmentCompleted(Vec3) override { Note("turn"); }
    void OnNavigationError(const std::string&) override { Note("error"); }
    void Note(std::string event) {
        events.push_back(std::move(event));
        // The reaction is taken out before it is called, so it runs once, and one that leads to
        // further events cannot call itself again.
        if (const Action react = std::exchange(onNextEvent, nullptr)) react();
    }

    // Has to stay declared before walk, whose construction adds a Seeker to this object; members
    // are built in the order of their declaration.
    Ref<SceneObject> object;
    UnitWalkController walk;
    float speed = 1;
    std::vector<std::string> events;
    Action onNextEvent;
};

class WalkTest : public EngineTest {
protected:
    WalkTest() {
        Load("[]");
        system.Initialize(0);
    }
    void Walk(float seconds) {
        // Four steps of a quarter second make one second, so Walk(2.5f) takes ten. Each step ends
        // the previous job and tells its events before the next job starts, so what the last step
        // brings about is told on the next call.
        for (int i = 0; i < seconds * 4; ++i) {
            system.EndJob();
            system.ProcessEvents();
            system.StartJob(0.25f);
        }
    }

    UnitWalkSystem system;
    // Two legs of 4 units at a right angle: 8 units, or 8 seconds at speed 1.
    const std::vector<Vec3> corner{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
};

TEST_F(WalkTest, WalksPausesAndChangesSpeed) {
    Walker unit(system);
    unit.walk.MoveWithPath(corner);
    Walk(1);
    unit.walk.Pause();
    // The speed is changed during the pause and must apply on resuming without starting the walk
    // again.
    unit.walk.ApplyNewSpeed(2);
    Walk(5);
    EXPECT_EQ(unit.Position(), Vec3(1, 0, 0));
    unit.walk.Resume();
    // 2.5 seconds at speed 2 are 5 units: 3 to the corner and 2 along the second leg.
    Walk(2.5f);
    EXPECT_EQ(unit.Position(), Vec3(4, 0, 2));
    Walk(2);
    EXPECT_EQ(unit.Position(), corner.back());
    // The end of the last leg is a turn as well, followed by done.
    EXPECT_THAT(unit.events, ElementsAre("turn", "turn", "done"));
    EXPECT_FALSE(system.IsUnitActiveOrPending(unit.walk));
}

TEST_F(WalkTest, CurvesCutTheCorner) {
    Walker unit(system, true);
    unit.walk.MoveWithPath(corner);
    Walk(3.5f);
    // After 3.5 units the walker has already left the first leg and faces about 50 degrees,
    // between the headings of the two legs. The curve is a segment of its own, which makes three
    // turns instead of two.
    EXPECT_LT(glm::distance(unit.Position(), Vec3(3.58f, 0, 0.29f)), 0.02f);
    EXPECT_NEAR(ToEuler(unit.Rotation()).y, 50, 1);
    Walk(5);
    EXPECT_THAT(unit.events, ElementsAre("turn", "turn", "turn", "done"));
}

TEST_F(WalkTest, AListenerMayStopOrRestartTheWalk) {
    Walker stopping(system), restarting(system);
    stopping.walk.MoveWithPath(corner);
    // Stopping within the first turn leaves the unit standing on the corner.
    stopping.onNextEvent = [&] { stopping.walk.ForceStopWalk(); };
    restarting.walk.MoveWithPath({corner[0], corner[1]});
    restarting.onNextEvent = [&] { restarting.walk.MoveWithPath({corner[1], corner[2]}); };
    Walk(10);
    EXPECT_EQ(stopping.Position(), corner[1]);
    EXPECT_EQ(restarting.Position(), corner[2]);
    // The restart happens inside the turn of the first walk, whose done is still told afterwards
    // and must not end the new walk.
    EXPECT_THAT(restarting.events, ElementsAre("turn", "done", "turn", "done"));
}

TEST_F(WalkTest, AUnitPastTheLimitStandsStillAndDeadTransformsAreSkipped) {
    Walker first(system), doomed(system);
    doomed.walk.MoveWithPath(corner);
    // The object goes away in the middle of its walk, so the system is left with an entry whose
    // transform is dead and has to pass over it.
    Destroy(doomed.object);
    Frames();
    while (system.CanCreateMoreUnits()) system.AddNewUnit(first.UnitTransform());
    // No place is left, so creating this unit logs one error. Moving it afterwards is allowed and
    // does nothing.
    Walker extra(system);
    EXPECT_EQ(TakeErrors().size(), 1u);
    extra.walk.MoveWithPath(corner);
    Walk(2);
    EXPECT_EQ(first.Position(), Vec3(0));
    EXPECT_EQ(extra.Position(), Vec3(0));
}

TEST_F(WalkTest, ANamedPathIsComputedOnceAndThenReplayed) {
    auto& grid = SceneObject::Create("Ground").AddComponent<WalkGrid>();
    Walker unit(system);
    unit.walk.MoveWithPathfinding(corner[0], corner[1], "home", "mill");
    // The path is not there yet when the call returns; the frames that follow let it be computed.
    EXPECT_TRUE(unit.events.empty());
    Frames(2);
    Walk(5);
    EXPECT_EQ(unit.Position(), corner[1]);

    // The names decide and not the points: although both points are the far corner, the stored
    // path from home to mill is replayed from its own start, and with no frames to wait for.
    unit.walk.MoveWithPathfinding(corner[2], corner[2], "home", "mill");
    Walk(1);
    EXPECT_EQ(unit.Position(), Vec3(1, 0, 0));

    UnitWalkCache saved, loaded;
    saved.AddToCache("home", "mill", *system.GetFromCache("home", "mill"));
    // A second cache loads what the first one saved, so the path has to survive being stored.
    saved.Save();
    loaded.Load();
    EXPECT_EQ(Require(loaded.GetFromCache("home", "mill")).Segments[0].End, corner[1]);

    grid.SetEnabled(false);
    // Without names there is no stored path to use, so the disabled grid makes the request fail,
    // with an event for the listener and a logged error.
    unit.walk.MoveWithPathfinding(corner[0], corner[1]);
    Frames(2);
    EXPECT_EQ(unit.events.back(), "error");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Failed to calculate pathfinding.")));
}

}  // namespace
}  // namespace Norvane::Testing
