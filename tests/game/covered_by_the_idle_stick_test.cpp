// What the stick covers of the world while no finger holds it: it comes up under the finger wherever that lands, so at
// rest it only waits, faint and low between the lower buttons.
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/contracts/world_signs.h"
#include "game/ui/game/screen_parts.h"
#include "platform/canvas/canvas.h"
#include "support/drawn_alpha.h"
#include "support/rects.h"
#include "support/test_city.h"
#include "support/touch.h"
#include "ui_framework/joystick/joystick.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class CoveredByTheIdleStickTest : public TestCityTest, public testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) { options.screenSize = GetParam(); });
        Boot();
        ASSERT_NO_FATAL_FAILURE(AwaitPlay());
        Resolve<IMenuQueueService>().Initialize();  // the start-up offer may still be waiting
        Resolve<IKestroUISystem>().ShowHeader();
        Run(1);
    }
    static Rect Drawn(std::string_view name) {
        const SceneObject& object = Require(FindVisibleObject(name));
        return Require(DrawnMark(object.GetTransform()));
    }
};
INSTANTIATE_TEST_SUITE_P(, CoveredByTheIdleStickTest, testing::Values(Vec2(540, 960), Vec2(1200, 1600)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// Once a drag across the world has let go, the stick at rest is drawn faintly, as low as the lowest of the buttons
/// beside it, and still counts as covering the world, so that the world's words keep off it; held, it shows in
/// full under the finger.
TEST_P(CoveredByTheIdleStickTest, AtRestItIsFaintAndLowBetweenTheLowerButtons) {
    const SceneObject& ring =
        Require(Require(GetScenes().FindComponent<UI::JoystickPositionBehaviour>()).GetTransform().Find("Ring"))
            .GetObject();
    const Vec2 screen = Runtime::Current().ScreenSize();
    const Vec2 middle = screen * Vec2(0.5f, 0.45f);
    for (const float by : {120.0f, -160.0f}) {
        TouchDown(middle);
        Frames(20);
        EXPECT_GT(DrawnAlpha(ring), 0.9f) << "held, the stick shows in full";
        Drag(middle, middle + Vec2(0, by), 20);
        TouchUp(middle + Vec2(0, by));
        Run(1);
        const std::string when = fmt::format("let go after a drag of {:.0f} px", by);
        const std::optional<Rect> drawn = DrawnMark(ring.GetTransform());
        ASSERT_TRUE(drawn) << when << ": the stick at rest no longer counts as covering the world";
        EXPECT_LE(DrawnAlpha(ring), 0.2f) << when << ": the stick at rest is drawn strongly over the world";
        // Its middle no higher than the top of the lowest button, and all of it below the column of the buttons.
        const Rect lowest = Drawn("CompassButton"), column = Drawn("FormulaButton");
        EXPECT_LE(drawn->Center().y, lowest.max.y) << when << ": the stick at rest " << Describe(*drawn)
                                                   << " stands higher than the lowest button " << Describe(lowest);
        EXPECT_LE(drawn->max.y, column.max.y) << when << ": the stick at rest " << Describe(*drawn)
                                              << " stands higher than the lower buttons " << Describe(column);
        EXPECT_GE(drawn->min.y, 0) << when << ": the stick at rest is cut at the bottom of the screen";
    }
}

}  // namespace
}  // namespace Norvane::Testing
