// The count of the pad stood on keeps off a ring drawn on the ground beside it, where a short move clears it, as the
// bubbles and the words do: a count read over the grandma's ring reads as the ring's.
#include "game/contracts/screen_space.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "support/ground_rings.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

/// Pixels, at 960 high, of a move short enough that the count makes it to keep off a ring.
constexpr float kShortMove = 28;

class CountOffTheRingsTest : public GuidedCityTest, public testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) { options.screenSize = GetParam(); });
        // With no coins, the pad goes on asking while the player stands on it.
        PlayWithNoCoins();
    }
};

/// The player stands on a pad, and the sell ring is set down all about the pad's front edge, where its count is read.
/// Where a short move aside takes the count off the ring, it is drawn clear of it, whole and at its own size.
TEST_P(CountOffTheRingsTest, TheCountOfThePadStoodOnKeepsOffARingBesideIt) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    StandAt(Require(pad.Find("Pad")).Position());
    Run(1);
    const auto& sign = Require(pad.GetObject().GetComponentInChildren<Kestro::OnScreenSign>());
    ASSERT_TRUE(sign.IsStoodOn()) << "the player does not stand on the pad";
    Transform& ring = Require(Object("SellingRing").GetTransform().Find("Ring"));
    const Camera& camera = Require(Camera::Main());
    const float shortMove = Kestro::AtScreenHeight(kShortMove, camera.PixelSize().y);
    const Vec3 front = sign.GetTransform().Position();
    int beside = 0;
    std::vector<std::string> wrong;
    for (float x = -2.5f; x <= 2.5f; x += 0.5f) {
        for (float z = -2.0f; z <= 1.0f; z += 0.5f) {
            ring.SetPosition({front.x + x, ring.Position().y, front.z + z});
            Frames(3);
            ASSERT_TRUE(sign.IsStoodOn());
            const Rect drawn = RingInsideNow(ring);
            const Rect count = sign.Area(false);
            const Rect unmoved = count.Moved(sign.HomeTip() - sign.Tip());
            if (!Kestro::Overlap(unmoved, drawn)) continue;
            // Aside, which keeps it as far from the figure on the pad as it was.
            const float least = std::min(unmoved.max.x - drawn.min.x, drawn.max.x - unmoved.min.x);
            if (least > shortMove) continue;
            ++beside;
            const std::string where = fmt::format("at {:.1f},{:.1f} of the count", x, z);
            if (!sign.IsOnScreen())
                wrong.push_back(fmt::format("the count {} does not show whole {}", Describe(count), where));
            else if (Kestro::Overlap(count, drawn))
                wrong.push_back(
                    fmt::format("the count {} lies on the ring {} {}", Describe(count), Describe(drawn), where));
        }
    }
    EXPECT_GT(beside, 5) << "the ring seldom stood beside the count";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

INSTANTIATE_TEST_SUITE_P(Sizes, CountOffTheRingsTest, testing::Values(Vec2(540, 960), Vec2(1200, 1600)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace Norvane::Testing
