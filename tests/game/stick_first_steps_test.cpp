// The on-screen stick as a thumb starts to push it: slowly, or in steps, as a mouse dragged across a window is.
#include "platform/input/input_actions.h"
#include "support/main_menu_test.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

struct FirstSteps {
    const char* name;
    Vec2 screen;
    Vec2 step;  // how far the finger goes at each frame, in pixels from the bottom left
    friend void PrintTo(const FirstSteps& steps, std::ostream* out) { *out << steps.name; }
};

class StickFirstStepsTest : public MainMenuTest, public testing::WithParamInterface<FirstSteps> {};

// From the first frame at which the finger has moved, the stick leans its way and the player sets off, on a small
// screen and a large one, down, right and up-left: nothing waits until the finger has gone far enough to tell a drag
// from a tap.
TEST_P(StickFirstStepsTest, TheStickLeansFromTheFirstPixelsAndThePlayerSetsOff) {
    const FirstSteps& steps = GetParam();
    runtime->SetScreenSize(steps.screen);
    Run(0.5);
    const Vec2 from = steps.screen * Vec2(0.5f, 0.4f);
    const Vec3 start = PlayerAt();
    constexpr int kFrames = 4;
    TouchDown(from);
    ASSERT_TRUE(Stick().IsPointerDown());
    std::vector<int> still;  // the frames of the drag at which the stick stood upright
    for (int frame = 1; frame <= kFrames; ++frame) {
        TouchMove(from + steps.step * static_cast<float>(frame));
        const Vec2 move = GetModule<InputActions>().Move();
        if (glm::dot(move, steps.step) <= 0) still.push_back(frame);
    }
    const Vec3 walked = PlayerAt() - start;
    TouchUp(from + steps.step * static_cast<float>(kFrames));

    EXPECT_TRUE(still.empty()) << "the stick did not lean the finger's way at frames " << testing::PrintToString(still);
    EXPECT_GT(glm::length(Vec2(walked.x, walked.z)), 0.01f) << "the player stood still through the first steps";
}

INSTANTIATE_TEST_SUITE_P(Screens, StickFirstStepsTest,
                         testing::Values(FirstSteps{"SmallDown", {540, 960}, {0, -3}},
                                         FirstSteps{"SmallRight", {540, 960}, {3, 0}},
                                         FirstSteps{"LargeDown", {1200, 1600}, {0, -5}},
                                         FirstSteps{"LargeUpLeft", {1200, 1600}, {-4, 4}}),
                         [](const testing::TestParamInfo<FirstSteps>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Norvane::Testing
