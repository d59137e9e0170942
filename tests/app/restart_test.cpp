/*
 * Tests restarts of a whole game in the test city. One is a plain minute in the background, the
 * other comes after a load that failed. In both the money must match what was held before.
 */
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

using Restarting = TestCityTest;

TEST_F(Restarting, AMinuteInTheBackgroundSavesAndComesBackToAPlayedGame) {
    Boot();
    AwaitPlay();
    // The second round shows that a restarted game can itself be restarted.
    for (int round = 0; round < 2; ++round) {
        GiveMoney(40);
        const double money = Money();
        RestartAfterAMinuteAway();
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(FindVisibleObject("Logo"), nullptr);
        Steer(PlayerPosition().x + 1, 0);
    }
}

TEST_F(Restarting, ASaveThatCannotBeReachedShowsTheErrorAndIsLoadedAfterARestart) {
    Boot();
    AwaitPlay();
    GiveMoney(40);
    const double money = Money();
    QuitAndBoot();
    // With the local copy gone, the server is the only source of the save.
    std::filesystem::remove(dataFolder.Path() / "Save/LocalSave.json");
    ASSERT_TRUE(RunUntil([] { return Resolve<Core::Kernel>().Tasks()->BootCompleted(); }));
    server->Stop();
    ASSERT_TRUE(RunUntil([] { return FindVisibleObject("ErrorCode") != nullptr; }, 60));

    runtime->SetPaused(true);
    // A minute away makes the game restart when it resumes, this time with the server up.
    GetClock().Skip(60);
    server->Start();
    PrepareServer();
    TakeErrors();
    runtime->SetPaused(false);
    AwaitPlay();
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(FindVisibleObject("ErrorCode"), nullptr);
}

}  // namespace
}  // namespace Norvane::Testing
