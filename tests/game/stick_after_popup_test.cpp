// The on-screen stick as a player finds it once a popup has gone.
#include "game/contracts/menus.h"
#include "game/contracts/ui_system.h"
#include "game/progression/guidance/camera_points.h"
#include "platform/input/input_actions.h"
#include "support/main_menu_test.h"
#include "support/touch.h"
#include "ui_framework/joystick/joystick.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class StickAfterPopupTest : public MainMenuTest {
protected:
    /// Shows the message as a waiting popup does, in place of the main menu, and closes it with a tap on its button.
    void ShowAndCloseAMessage() {
        auto& message = Require(Ui().FindController<IKestroGenericMenuController>());
        message.SetRawTexts("Title", "Text", "Yes", "");
        Ui().HideMainMenu();
        Run(1);
        Ui().ShowMenu(MenuConstants::GENERIC);
        Run(1);
        Tap("RightButton");
        ASSERT_TRUE(RunUntil([&] { return !message.View().IsVisible(); }, 5));
    }
};

class StickAfterPopupFramesTest : public StickAfterPopupTest, public testing::WithParamInterface<int> {};

// Whether the finger comes down while the main menu is still coming back in, or once it is in, the stick is pressed
// where the finger is and pushed along the drag, and the player walks that way.
TEST_P(StickAfterPopupFramesTest, ADragBegunOnceThePopupHasGoneWalksTheWayItGoes) {
    ASSERT_NO_FATAL_FAILURE(ShowAndCloseAMessage());
    Frames(GetParam());

    const Vec2 from = runtime->ScreenSize() * Vec2(0.5f, 0.4f);
    const Vec3 start = PlayerAt();
    constexpr int kFrames = 30;
    TouchDown(from);
    bool pressed = false;
    float against = 0;  // the most that the stick was pushed up, the other way from the finger
    for (int frame = 1; frame <= kFrames; ++frame) {
        TouchMove(from - Vec2(0, 100.0f * std::min(frame, 10) / 10));
        pressed = pressed || Stick().IsPointerDown();
        against = std::max(against, GetModule<InputActions>().Move().y);
    }
    TouchUp(from - Vec2(0, 100));

    EXPECT_TRUE(pressed) << "the stick never took the finger";
    EXPECT_LT(against, 0.05f) << "the stick was pushed the other way from the finger";
    // Down the screen is toward -z.
    EXPECT_GT(start.z - PlayerAt().z, 0.3f) << "the player did not walk down the screen";
}

// The frames after the popup has gone at which the finger comes down: in the main menu's way in, and after it.
INSTANTIATE_TEST_SUITE_P(FramesAfter, StickAfterPopupFramesTest, testing::Values(0, 5, 10, 40));

// As when a shot takes the stick away from a player who walks, and gives it back while the finger is still held.
TEST_F(StickAfterPopupTest, AFingerHeldWhileTheStickWasOffPushesItOnceItIsBack) {
    auto& stick = *GetScenes().FindComponent<UI::JoystickPositionBehaviour>(Inactive::Include);
    const Vec2 from = runtime->ScreenSize() * Vec2(0.5f, 0.4f);
    TouchDown(from);
    for (int frame = 1; frame <= 10; ++frame) TouchMove(from - Vec2(0, 10.0f * frame));
    ASSERT_LT(GetModule<InputActions>().Move().y, -0.5f);

    stick.SetEnableJoystick(false);
    Run(1);
    EXPECT_EQ(GetModule<InputActions>().Move(), Vec2(0));
    stick.SetEnableJoystick(true);
    const Vec3 start = PlayerAt();
    Run(0.5);
    EXPECT_TRUE(stick.IsPointerDown());
    EXPECT_LT(GetModule<InputActions>().Move().y, -0.5f) << "the held finger does not push the stick";
    EXPECT_GT(start.z - PlayerAt().z, 0.3f) << "the player did not walk down the screen";
    TouchUp(from - Vec2(0, 100));
}

}  // namespace
}  // namespace Norvane::Testing
