#include "framework/core/save/save_system.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/game_tasks.h"
#include "server_client/clock/server_time_controller.h"
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::HasSubstr;

class TimeAwayTest : public TestCityTest {
protected:
    void SetUp() override {
        Boot();
        AwaitPlay();
    }

    static bool IsPlaying() {
        auto* game = GetScenes().FindComponent<IGameSystem>();
        return game && game->IsPlaying();
    }
    static TaskSimulateOffline& SimulateOffline() { return Require(GetScenes().FindComponent<TaskSimulateOffline>()); }
    static IFarmingToolController& Axe() { return Require(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")); }
    static Zandor::IFarmingSpotController& Tree() {
        return Require(Resolve<Zandor::IFarmingSpotsSystem>().Find("TREE_1"));
    }
};

// A clock that was set back, or a device whose clock ran ahead, leaves a save stamped after the server's time.
TEST_F(TimeAwayTest, ASaveFromLaterThanTheServersTimeHasBeenAwayForNoTime) {
    Axe().SetGoldenTemporary(60);
    WalkTo(0, 1.7f);
    ASSERT_TRUE(RunUntil([] { return Tree().State() == Zandor::eFarmingSpotState::INACTIVE; }));
    Run(1.5);
    Deposit("sawmill_IN_LOG").AddAmount("LOG", 3);
    Run(0.5);

    const std::pair<const char*, std::function<double()>> watched[] = {
        {"golden time left", [] { return Axe().Model().GoldenDuration(); }},
        {"tree cooldown passed", [] { return Tree().GeneratePersistentData().timeElapsed; }},
        {"logs in the machine", [] { return Deposit("sawmill_IN_LOG").GetAmount("LOG"); }},
        {"planks made", [] { return Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"); }},
    };
    std::vector<double> before;
    for (const auto& [name, read] : watched) before.push_back(read());
    ASSERT_GT(before[1], 0);

    Require(Resolve<Zandor::ISaveSystem>().CurrentPersistentData()).timestamp =
        Resolve<Core::ServerTimeController>().GetServerTimestamp() + 3600;
    SimulateOffline().TryStart();
    ASSERT_TRUE(SimulateOffline().IsCompleted());
    for (std::size_t i = 0; i < std::size(watched); ++i) EXPECT_EQ(watched[i].second(), before[i]) << watched[i].first;
}

// Play resumes with the city's load, a moment before the time away is simulated: a unit taken from a machine then
// would start it, and it would make nothing of the hour.
TEST_F(TimeAwayTest, NothingMovesBeforeTheTimeAwayIsSimulated) {
    Deposit("sawmill_OUT_PLANK").AddAmount("PLANK", 1);
    Deposit("sawmill_IN_LOG").AddAmount("LOG", 6);  // the first goes into the machine at once, and is not saved
    Run(0.5);
    ASSERT_EQ(Deposit("sawmill_IN_LOG").GetAmount("LOG"), 5);

    QuitGracefully(*runtime);
    GetClock().Skip(3600);
    Reboot();
    ASSERT_TRUE(RunUntil(IsPlaying, 20));
    ASSERT_FALSE(SimulateOffline().IsCompleted());
    ASSERT_TRUE(Resolve<Zandor::IDepositsSystem>().Transfer("sawmill_OUT_PLANK", kCarried, "PLANK", 1));
    ASSERT_TRUE(RunUntil([] { return SimulateOffline().IsCompleted(); }, 5));
    EXPECT_EQ(Deposit("sawmill_IN_LOG").GetAmount("LOG"), 0);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 6);
    Run(2);
    EXPECT_EQ(Carried("PLANK"), 1);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 5);
}

// A save asked for while the game loads (a purchase's reply, say) waits for the time away as well: made at the end of
// the load, it would stamp the save with the present time, and a kill right after it would lose the whole absence.
TEST_F(TimeAwayTest, ASaveAskedForWhileLoadingHoldsWhatTheAbsenceProduced) {
    Deposit("sawmill_IN_LOG").AddAmount("LOG", 6);  // the first goes into the machine at once, and is not saved
    Run(0.5);
    QuitGracefully(*runtime);
    GetClock().Skip(3600);
    Reboot();
    const auto saveSystem = []() -> Zandor::ISaveSystem* {
        Scene* game = GetScenes().Find("Kestro - Game");
        return game ? game->GetContainer().TryResolve<Zandor::ISaveSystem>() : nullptr;
    };
    const auto isLoading = [&] {
        const Zandor::ISaveSystem* save = saveSystem();
        return save && save->CurrentPersistentData() && save->CurrentPersistentData()->timestamp > 0 &&
               !save->IsLoaded();
    };
    ASSERT_TRUE(RunUntil(isLoading, 20));
    std::optional<int> logsLeftWhenSaved;
    auto& deposits = GetScenes().Find("Kestro - Game")->GetContainer().Resolve<Zandor::IDepositsSystem>();
    saveSystem()->Save(true, [&](bool) {
        const auto logs = Kestro::FindKestroDeposit(deposits, "sawmill_IN_LOG");
        logsLeftWhenSaved = logs ? logs->GetAmount("LOG") : -1;
    });
    ASSERT_TRUE(RunUntil([&] { return logsLeftWhenSaved.has_value(); }, 20));
    EXPECT_EQ(logsLeftWhenSaved, 0) << "the save is made once the machine has worked through the absence";
    const int planks = Deposit("sawmill_OUT_PLANK").GetAmount("PLANK");
    ASSERT_EQ(planks, 5);

    Reboot();  // killed
    ASSERT_TRUE(RunUntil(IsPlaying, 20));
    ASSERT_TRUE(RunUntil([] { return SimulateOffline().IsCompleted(); }, 5));
    EXPECT_EQ(Deposit("sawmill_IN_LOG").GetAmount("LOG"), 0);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), planks);
}

/// Throws when its job ends.
class FaultyListener : public Zandor::ITimedJobEventsListener {
public:
    void OnJobStarted(Zandor::TimedJobController&) override {}
    void OnJobProgress(Zandor::TimedJobController&) override {}
    void OnJobFinished(Zandor::TimedJobController&) override { throw std::logic_error("broken listener"); }
};

TEST_F(TimeAwayTest, ASystemThatThrowsStopsNeitherTheFrameNorTheNextFrames) {
    Axe().SetGoldenTemporary(60);
    FaultyListener listener;
    Resolve<Zandor::ITimedJobsSystem>().Create(0, {}, listener)->Start();
    Run(1);
    EXPECT_NEAR(Axe().Model().GoldenDuration(), 59, 0.005) << "the tools tick after the timed jobs, in every frame";
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::SizeIs(testing::Ge(1)));
    EXPECT_THAT(errors, testing::Each(HasSubstr("broken listener")));
}

}  // namespace
}  // namespace Norvane::Testing
