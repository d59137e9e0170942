// The ring before a bench, which says with its picture what standing on it opens, and the disc of the foot arrow: the
// disc, with the icon of what to fetch, is never drawn over the ring.
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "platform/canvas/graphic.h"
#include "support/market_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

class ClearViewOfARingTest : public MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        // The test alone leads the arrow at the feet.
        Require(GetScenes().FindComponent<Kestro::NextGoalPointer>()).SetEnabled(false);
        _foot = &Require(GetScenes().FindComponent<Kestro::FootArrow>(Inactive::Include));
        _ring = &Require(Object("ToolBench").GetTransform().Find("Ring/Mark"));
        _icon = Require(_ring->GetObject().GetComponentInChildren<SpriteRenderer>()).GetSprite();
        ASSERT_TRUE(_icon);
    }

    static Zandor::ICharacterController& Player() {
        return *Resolve<Zandor::ICharactersSystem>().GetCharactersByType("PLAYER").at(0);
    }
    void StandAt(Vec3 position) {
        Player().Navigator()->PlaceAt(position, Quat(1, 0, 0, 0));
        Frames(3);
    }
    /// The arrow at the feet leads along `way` for a while, as it does on the way to something.
    void Lead(Vec3 way, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 feet = Player().GetPosition(Zandor::ICharacterPositions::CENTER);
            _foot->Lead(feet, feet + 8.0f * way, true, _icon);
            Frames(1);
        }
    }

    Kestro::FootArrow* _foot = nullptr;
    const Transform* _ring = nullptr;
    std::shared_ptr<Sprite> _icon;
};
INSTANTIATE_TEST_SUITE_P(, ClearViewOfARingTest, testing::Values("en"));

/// The player stands all round the ring, just off it, the arrow at the feet leading every way: wherever the disc shows,
/// it lies off the ring as drawn.
TEST_P(ClearViewOfARingTest, TheFootArrowsDiscKeepsOffTheRingBeforeABench) {
    const Vec3 middle = _ring->Position();
    const Camera& camera = Require(Camera::Main());
    int near = 0;
    std::vector<std::string> wrong;
    for (int turn = 0; turn < 8; ++turn) {
        const float angle = glm::radians(45.0f * static_cast<float>(turn));
        const Vec3 way(std::cos(angle), 0, std::sin(angle));
        for (float z = -2.5f; z <= 2.5f; z += 0.5f) {
            for (float x = -2.5f; x <= 2.5f; x += 0.5f) {
                // Off the ring, whose trigger would open the bench's menu.
                if (glm::length(Vec2(x, z)) < 1.3f) continue;
                StandAt(middle + Vec3(x, 0, z));
                Lead(way, 20);
                const std::optional<Rect> ring = Kestro::DrawnModels(*_ring, camera);
                const std::optional<Rect> disc = _foot->IconArea(camera);
                if (!ring || !disc) continue;
                near += Kestro::Overlap(disc->Grown(20), *ring);
                if (Kestro::Overlap(disc->Grown(-0.5f), *ring))
                    wrong.push_back(
                        fmt::format("the disc {} lies on the ring {} at {:.1f},{:.1f} of it, leading {:.0f}",
                                    Describe(*disc), Describe(*ring), x, z, 45.0f * turn));
            }
        }
    }
    EXPECT_GT(near, 10) << "the disc seldom came near the ring";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
