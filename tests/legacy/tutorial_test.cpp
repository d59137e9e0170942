#include "kernel/input/filtered_input_module.h"
#include "kernel/settings/game_settings.h"
#include "legacy/legacy_test.h"
#include "legacy/tutorial/tutorial_actions.h"
#include "legacy/tutorial/tutorial_controller.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

struct AlwaysResumedStep : Tutorial::ResumableTutorialStep {
    bool ShouldResume() override { return true; }
};

struct SwitchedCondition : Component, Tutorial::ITutorialCondition {
    bool CanEnableTutorial() override { return isMet; }
    bool isMet = true;
};

class TutorialTest : public LegacyTest {
protected:
    /// The tutorial "intro", which reports step 3 and finishes.
    Tutorial::TutorialController& LoadTutorial(std::string_view state = "") {
        LogIn("", "", state);
        GetTypes().Add<AlwaysResumedStep, SwitchedCondition>();
        server.AlwaysReply("Progress/Set", {R"({"result":1})"});
        Load(
            R"([{"name": "Input", "components": {"FilteredInputModule": {}, "DIEventSystemInstaller": {"inputModule": "."}}},
            {"name": "Intro", "components": {
                "Core.TutorialController": {"fsm": ".", "tutorialId": "intro"},
                "SwitchedCondition": {},
                "StateMachine": {"enabled": false, "states": {"Only": {"actions": [
                    {"$type": "AlwaysResumedStep", "tutorialStep": 1},
                    {"$type": "TrackTutorialStep", "tutorialStep": 3},
                    {"$type": "FinishTutorial"}]}}}}}])",
            LoadMode::Additive);
        return Get<Tutorial::TutorialController>("Intro");
    }
};

TEST_F(TutorialTest, OnlyTheStepsNotYetReportedAreReported) {
    auto& tutorial =
        LoadTutorial(R"("progress":{"tutorial_track_intro":{"id":"tutorial_track_intro","currentLevel":1}})");
    int finished = 0;
    tutorial.finishCallback = [&] { ++finished; };
    tutorial.Enable();
    Frames(2);
    EXPECT_THAT(DesignEvents({"Tutorial", "intro"}), ElementsAre("2", "3"));
    EXPECT_EQ(Sent("Progress/Set"), "chapter=tutorial_track_intro current_level=3");
    EXPECT_THAT(analytics->Sent<TutorialCompletionEvent>(), SizeIs(1));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tutorial.IsRunning());
    EXPECT_FALSE(App<UserModel>().isTutorialRunning);
}

TEST_F(TutorialTest, ItsConditionHoldsItBackButTheDebugSwitchDoesNotInARelease) {
    auto& tutorial = LoadTutorial();
    App<GameSettings>().TUTORIAL_DISABLED = true;
    EXPECT_TRUE(tutorial.CanBeEnabled());
    Get<SwitchedCondition>("Intro").isMet = false;
    EXPECT_FALSE(tutorial.CanBeEnabled());
}

TEST_F(TutorialTest, ADebugBuildCanSwitchItOff) {
    Restart([](RuntimeOptions& options) { options.debugBuild = true; });
    auto& tutorial = LoadTutorial();
    EXPECT_TRUE(tutorial.CanBeEnabled());
    App<GameSettings>().TUTORIAL_DISABLED = true;
    EXPECT_FALSE(tutorial.CanBeEnabled());
}

}  // namespace
}  // namespace Norvane::Testing
