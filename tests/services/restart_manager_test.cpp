/*
 * Checks when time away or idle play sets off one of two task graphs. The fixture loads a manager
 * that points at a Restart graph and an Idle graph, each with a step that counts its runs, and the
 * tests read those counts. Time away is a clock jump while paused; idle time is run time, held
 * against a limit of 2.
 */
#include "services/boot/restart_manager.h"
#include "platform/input/input.h"
#include "support/logged_in.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

struct CountedStep : Task {
    void DoStart() override {
        ++runs;
        Complete();
    }
    int runs = 0;
};

class RestartManagerTest : public LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        GetTypes().Add<RestartManager, CountedStep>();
        Load(R"([
            {"name": "Manager", "components": {"RestartManager": {"restartTasks": "Restart", "inactivityTasks": "Idle"}}},
            {"name": "Restart", "components": {"TaskManager": {"taskContainer": "."}, "CountedStep": {}}},
            {"name": "Idle", "components": {"TaskManager": {"taskContainer": "."}, "CountedStep": {}}}])",
             LoadMode::Additive);
        App<KernelSettings>().maxInactivityDuration = 2;
        App<UserModel>().isTutorialRunning = false;
        Frames();
    }
    void StayAway(double seconds) {
        runtime->SetPaused(true);
        GetClock().Skip(seconds);
        runtime->SetPaused(false);
    }
    static RestartManager& Manager() { return Get<RestartManager>("Manager"); }
    static int Runs(std::string_view graph) { return Get<CountedStep>(graph).runs; }
};

TEST_F(RestartManagerTest, OnlyAWholeMinuteAwayRestartsAndNeverDuringAnAd) {
    StayAway(59);
    // Neither the 59 s before this nor the 600 s after it are made up for later: the last 60 s
    // bring the count to exactly 1.
    Manager().DisableRestart();
    StayAway(600);
    EXPECT_EQ(Runs("Restart"), 0);
    Manager().EnableRestart();
    StayAway(60);
    EXPECT_EQ(Runs("Restart"), 1);
    EXPECT_TRUE(Manager().IsInactivityCheckDisabled());
}

TEST_F(RestartManagerTest, AHeldFingerOrATutorialPutsOffTheInactivityGraphWhichRunsOnce) {
    Run(3);
    EXPECT_EQ(Runs("Idle"), 0) << "the check starts off";
    Manager().EnableRestart();
    GetModule<Input>().FeedMouseButton(MouseButton::Left, true);
    Run(3);
    GetModule<Input>().FeedMouseButton(MouseButton::Left, false);
    Run(1.5);
    // The 1.5 s since the release are under the limit of 2. The next 3 s pass it, so once the
    // tutorial ends a few frames are enough.
    App<UserModel>().isTutorialRunning = true;
    Run(3);
    EXPECT_EQ(Runs("Idle"), 0);
    App<UserModel>().isTutorialRunning = false;
    Frames();
    EXPECT_EQ(Runs("Idle"), 1);
    Run(3);
    EXPECT_EQ(Runs("Idle"), 1);
}

}  // namespace
}  // namespace Norvane::Testing
