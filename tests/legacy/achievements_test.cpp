#include "legacy/achievements/achievements.h"

#include "platform/sdk/sign_in.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core::Achievements;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kFirst = "ACHIEVEMENT_01";

class AchievementsTest : public EngineTest {
protected:
    IAchievementSystem& Start(bool signedIn, bool onIOS = false) {
        if (signedIn) GetSignIn().Authenticate(nullptr);
        // Gives the sign-in time to be answered before the system is built.
        Frames(2);
        Container& app = runtime->AppContainer();
        Core::DIMessageBusInstaller::Install(app);
        DiAchievementSystemInstallerExampe installer;
        if (onIOS) {
            installer.InstalliOSystem(app);
            installer.InstalliOSContainer(app);
        } else {
            installer.InstallBindings(app);
        }
        // The bindings above have to be installed first, because this scene uses the app
        // container.
        GetContent().Put(Scenes::FileOf("achievements"), R"({"container": "app", "objects": []})");
        GetScenes().Load("achievements", LoadMode::Additive);

        auto& bus = app.Resolve<Core::IMessageBus>();
        bus.Subscribe<AchievementUnlockedEvent>([this](const auto& e) { events.push_back(e.Id + " " + e.NativeId); });
        bus.Subscribe<AchievementProgressUpdatedEvent>(
            [this](const auto& e) { events.push_back(fmt::format("+{}", e.ProgressDelta)); });
        return app.Resolve<IAchievementSystem>();
    }

    // Belongs to the fixture and not to the runtime, so it keeps the events from before and after
    // a restart.
    std::vector<std::string> events;
};

TEST_F(AchievementsTest, StepsAddUpAcrossRunsAndTheLastUnlocks) {
    auto* system = &Start(true);
    EXPECT_FALSE(system->FindAchievement(kFirst));
    EXPECT_TRUE(system->AddProgress(kFirst, 3));
    Frames(10);
    // Progress is read as a percentage though it is added in steps: 3 steps make 30, so this
    // achievement has 10.
    EXPECT_EQ(system->GetProgress(kFirst), 30);
    EXPECT_FALSE(system->IsUnlocked(kFirst));

    Restart();
    // The restart ended the old runtime, so the bindings, the subscriptions and the pointer have
    // to be made again.
    system = &Start(true);
    Frames(10);
    EXPECT_EQ(system->GetProgress(kFirst), 30);
    system->AddProgress(kFirst, 7);
    Frames(10);
    EXPECT_TRUE(system->IsUnlocked(kFirst));
    EXPECT_THAT(events, ElementsAre("+3", "+7", "ACHIEVEMENT_01 android_achievement_01"));
}

TEST_F(AchievementsTest, OnIOSTheProgressIsAPercentage) {
    auto& system = Start(true, true);
    system.AddProgress(kFirst, 30);
    system.AddProgress(kFirst, 40);
    Frames(10);
    // On iOS the second report replaces the first, giving 40 and not 70.
    EXPECT_EQ(system.GetProgress(kFirst), 40);
}

TEST_F(AchievementsTest, NothingHappensWithoutAnAccountAMappingOrAnAnswer) {
    auto& system = Start(false);
    // Both calls have to return false; if the first returned true, the second would not even run,
    // but the check would fail anyway.
    EXPECT_FALSE(system.Unlock(kFirst) || system.AddProgress(kFirst, 1));
    GetSignIn().Authenticate(nullptr);
    Frames(2);
    EXPECT_FALSE(system.Unlock("ACHIEVEMENT_02") || system.Unlock(""));
    GetModule<DesktopAchievements>().isReachable = false;
    // True means that the request was accepted. With the service out of reach no answer comes, so
    // the achievement stays locked and no event is sent.
    EXPECT_TRUE(system.Unlock(kFirst));
    Frames(10);
    EXPECT_FALSE(system.IsUnlocked(kFirst));
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace Norvane::Testing
