// A pad's sign whose place lies under the HUD, as when the pad stands at the top of the screen under the level and
// the coins, is read over the pad's front edge where that stands clear, rather than hiding.
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class CoveredByTheHudTest : public GuidedCityTest {
protected:
    void SetUp() override {
        GuidedCityTest::SetUp();
        PlayWithNoCoins();
    }
    static const IScreenLayout& Layout() { return Resolve<IScreenLayout>(); }
    static bool UnderTheHud(const Rect& area) {
        return std::ranges::any_of(Layout().Covered(), [&](const Rect& cover) { return Overlap(area, cover); });
    }
};

/// The player walks away from the pad of the house, toward the camera, until the pad stands at the top of the screen:
/// wherever the sign's own place lies under the HUD, or too near it, while the pad is drawn well in the clear view
/// below it, the sign shows at full strength, at no less than its own size there, and clear of the HUD.
TEST_F(CoveredByTheHudTest, ASignUnderTheHudIsReadOverItsPadsFrontEdge) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    const Vec3 middle = PositionOf("PA_HOUSE_1_FLOOR_LVL1/Pad");
    const OnScreenSign& sign = Require(pad.GetObject().GetComponentInChildren<OnScreenSign>());
    StandAt(middle + Vec3(0, 0, -6));
    Run(1);
    ASSERT_GT(sign.Area(false).Size().x, 0);
    const auto* group = sign.GetObject().GetComponent<CanvasGroup>();
    const Camera& camera = Require(Camera::Main());
    int under = 0;
    for (float x = -3; x <= 3; x += 1.5f) {
        for (float z = -6; z >= -16; z -= 0.5f) {
            StandAt(middle + Vec3(x, 0, z));
            Run(1);
            const Vec3 seen = camera.WorldToScreenPoint(middle);
            const Vec2 screen = camera.PixelSize();
            const Vec2 at(seen);
            const Rect padMiddle{at, at};
            // The pad well in the clear view: as far round its middle as the sign is large.
            const Rect home = sign.HomeArea();
            const float width = home.Size().x;
            const Rect around{padMiddle.min - home.Size(), padMiddle.max + home.Size()};
            if (seen.z <= 0 || at.y < 0 || at.y > screen.y || UnderTheHud(around)) continue;
            // Under the HUD, or as near it as a sign keeps off it.
            const std::vector<Rect>& keptOff = HudKeptOff(Layout());
            if (std::ranges::none_of(keptOff, [&](const Rect& cover) { return Overlap(home, cover); })) continue;
            ++under;
            const std::string where =
                fmt::format("standing at {:.1f},{:.1f} of the pad, its sign's place {} at the HUD", x, z,
                            Describe(sign.HomeArea()));
            if (!sign.GetObject().IsActiveInHierarchy() || (group && group->Alpha() < 0.99f)) {
                ADD_FAILURE() << where << ": the sign hides";
                continue;
            }
            EXPECT_GE(sign.Area(false).Size().x / width, 0.99f) << where << ": the sign shrinks";
            EXPECT_FALSE(UnderTheHud(sign.Area(false).Grown(-0.5f)))
                << where << ": the sign " << Describe(sign.Area(false)) << " still lies under the HUD";
        }
    }
    EXPECT_GT(under, 2) << "the sign's place seldom came under the HUD";
}

}  // namespace
}  // namespace Norvane::Testing
