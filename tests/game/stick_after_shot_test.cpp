// The on-screen stick as a player finds it once a shot, such as the one that follows a new level, gives control back.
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

/// When the finger comes down, in seconds from the start of a one-second shot: while it plays, in its last moment,
/// or once control is back.
class StickAfterShotTest : public MainMenuTest, public testing::WithParamInterface<double> {};

// A finger that comes down during the shot, or as it ends, and drags on once control is back, presses the stick and
// walks the player the way that it goes: its first drag is not lost.
TEST_P(StickAfterShotTest, TheFirstDragAsTheShotEndsWalksThePlayer) {
    bool hidden = false;
    Resolve<CameraPointsUseCases>().PlayCameraAnimation("VAN_CAMERA_POINT", 1, nullptr, [&] { hidden = true; });
    Run(GetParam());
    const Vec2 from = runtime->ScreenSize() * Vec2(0.5f, 0.4f);
    TouchDown(from);
    int frame = 0;
    const auto drag = [&] { TouchMove(from - Vec2(0, 4.0f * static_cast<float>(std::min(++frame, 25)))); };
    for (int wait = 0; wait < 600 && !(hidden && Stick().IsJoystickEnabled()); ++wait) drag();
    ASSERT_TRUE(hidden && Stick().IsJoystickEnabled()) << "the shot never gave control back";

    const Vec3 start = PlayerAt();
    bool pressed = false;
    for (int more = 0; more < 40; ++more) {
        drag();
        pressed = pressed || Stick().IsPointerDown();
    }
    const float pushed = GetModule<InputActions>().Move().y;
    TouchUp(from - Vec2(0, 100));

    EXPECT_TRUE(pressed) << "the stick never took the finger";
    EXPECT_LT(pushed, -0.5f) << "the finger does not push the stick";
    // Down the screen is toward -z.
    EXPECT_GT(start.z - PlayerAt().z, 0.3f) << "the player did not walk down the screen";
    Frames(5);
    EXPECT_FALSE(Stick().IsPointerDown()) << "the lifted finger still holds the stick";
    EXPECT_EQ(GetModule<InputActions>().Move(), Vec2(0));
}

INSTANTIATE_TEST_SUITE_P(SecondsIntoTheShot, StickAfterShotTest, testing::Values(0.2, 0.9, 1.6, 4.0));

}  // namespace
}  // namespace Norvane::Testing
