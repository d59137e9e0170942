/*
 * Checks how a tutorial controller filters input, records progress, resumes after a restart and
 * ends, by being played through or skipped. The first tests use the tour that the started game
 * registers; the last two load a second controller from a JSON template, so that its states can be
 * chosen per test. ExpectOver gathers what must hold once the tour has ended, and runs again after
 * a restart to show that the end was stored.
 */
#include "support/base_game_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using Tutorial::TutorialController;

constexpr int kCompleted = TutorialController::COMPLETED_PROGRESS_LEVEL;

class CoreTutorialTest : public BaseGameTest {
protected:
    void SetUp() override { Start(); }

    // Resolved anew on each call, because a restart in the middle of a test may leave another
    // active scene and container.
    static TutorialController& Tour() {
        return GetScenes().Active().GetContainer().Resolve<TutorialController>("tutorial_tour");
    }
    static void ExpectOver() {
        EXPECT_FALSE(Tour().IsRunning());
        EXPECT_FALSE(Resolve<UserModel>().isTutorialRunning);
        EXPECT_FALSE(Resolve<FilteredInputModule>().IsFilterEnabled());
        EXPECT_FALSE(Shows("Bubble"));
        EXPECT_TRUE(Get<Task>("RunTutorial").IsCompleted());
        EXPECT_EQ(Tour().GetProgress(), kCompleted);
    }
    /// Runs a tutorial "other" of these states beside the tour.
    TutorialController& LoadGraph(std::string_view states) {
        // Doubled braces come out of the format as single ones, and the lone pair takes the
        // states. The state machine starts disabled, and the variable "Early" gives 2 to a step
        // that names it.
        GetContent().Put("templates/graph.jsonc", fmt::format(R"({{"components": {{
            "Core.TutorialController": {{"fsm": ".", "tutorialId": "other"}},
            "StateMachine": {{"enabled": false, "variables": {{"Early": 2}}, "states": {}}} }} }})",
                                                              states));
        return Instantiate(*GetContent().FindTemplate("graph"), nullptr, &GetScenes().Active().GetContainer())
            .RequireComponent<TutorialController>();
    }
};

TEST_F(CoreTutorialTest, ItFiltersTouchesResumesInTheMiddleAndEndsForGood) {
    EXPECT_EQ(Resolve<UserModel>().currentTutorialId, "tour");
    // The filter must swallow this press, so the inventory with its RemoveSlot stays closed. The
    // press on CreateButton below is swallowed in the same way and leaves no building.
    Press("InventoryButton");
    EXPECT_FALSE(Shows("RemoveSlot"));
    Press("BuildingsButton");
    Press("CreateButton");
    EXPECT_EQ(State().GetBuildingCount(), 0);
    Press("CloseButton");
    EXPECT_EQ(Tour().GetProgress(), 1);
    EXPECT_EQ(Tour().GetTrackingProgress(), 2);

    QuitAndStart();
    // The hint shows that the tour resumes at the inventory part instead of starting over.
    EXPECT_TRUE(Shows("HintInventory"));
    EXPECT_FALSE(Get<Task>("RunTutorial").IsCompleted());
    for (const char* button : {"InventoryButton", "CloseButton", "DoneButton"}) Press(button);
    ExpectOver();
    QuitAndStart();
    ExpectOver();
}

TEST_F(CoreTutorialTest, ItCanBeSkipped) {
    Press("BuildingsButton");
    Press("SkipButton");
    ExpectOver();
    QuitAndStart();
    ExpectOver();
}

TEST_F(CoreTutorialTest, ProgressOnlyRises) {
    EXPECT_EQ(Tour().GetProgress(), -1);
    // After 5 is taken, 3 and a second 5 are refused; 7 and the completed level are taken once
    // each.
    for (const auto& [level, sent] :
         {std::pair{5, true}, {3, false}, {5, false}, {7, true}, {kCompleted, true}, {kCompleted, false}}) {
        EXPECT_EQ(Tour().SetProgress(level), sent) << level;
        Run(0.2);
    }
    // A lower level set directly after completion must not make the tour available again.
    Tour().DoSetProgress(2, Tour().ProgressId());
    Run(0.2);
    EXPECT_FALSE(Tour().CanBeEnabled());
}

TEST_F(CoreTutorialTest, ItStartsAtTheLowestStepAndSkipsWithoutAFinishAction) {
    TutorialController& other = LoadGraph(R"({
        "Late": {"actions": [{"$type": "ExampleTutorialStep", "tutorialStep": 4}]},
        "Early": {"actions": [{"$type": "ExampleTutorialStep", "tutorialStep": {"variable": "Early"}}, {"$type": "FilterInput"}]}})");
    // Disabling the second tutorial must not clear the flag, since the tour is still running.
    other.Disable();
    EXPECT_TRUE(Resolve<UserModel>().isTutorialRunning);
    other.Enable();
    // "Early" resolves to step 2 and "Late" is step 4, so the lower number wins over the order in
    // the JSON.
    EXPECT_EQ(other.GetComponent<StateMachine>()->ActiveStateName(), "Early");
    other.SkipTutorial();
    Run(0.3);
    EXPECT_EQ(other.GetProgress(), 4);
    EXPECT_FALSE(other.IsRunning());
    EXPECT_FALSE(Resolve<UserModel>().isTutorialRunning);
    EXPECT_FALSE(Resolve<FilteredInputModule>().IsFilterEnabled());
}

TEST_F(CoreTutorialTest, WithNothingToResumeItCountsAsDone) {
    TutorialController& other =
        LoadGraph(R"({"Only": {"actions": [{"$type": "ResumableTutorialStep", "tutorialStep": 1}]}})");
    bool finished = false;
    other.finishCallback = [&] { finished = true; };
    other.Enable();
    Run(0.3);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(other.IsTutorialCompleted());
}

}  // namespace
}  // namespace Norvane::Testing
