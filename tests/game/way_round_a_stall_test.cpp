// A selling stand where the second city has it, solid as the stand's template builds it, 3 wide and 1.65 deep: a
// player who walks straight at the middle of its front stops against it, so the way on foot leads round it, and the
// arrow over a goal beyond gives way to the foot arrow; past its end, the way is left straight.
#include "game/progression/guidance/city_picture.h"
#include "platform/paths/paths.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class WayRoundAStallTest : public EngineTest {
protected:
    WayRoundAStallTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 40},
                  "BoxCollider": {"size": [40, 0.1, 40]}}},
                 {"name": "Stall", "at": [-4.6, 0, -5.8],
                  "components": {"BoxCollider": {"size": [3, 2, 1.65], "center": [0, 1, -0.025]}}}])");
    }
};

TEST_F(WayRoundAStallTest, TheWayOnFootLeadsRoundAStallUnlessItPassesNearItsEnd) {
    struct Case {
        const char* what;
        Vec3 from, step;
        bool isRound;
    };
    // From the sawmill's side of the stall, toward the stores beyond it.
    const Case cases[] = {
        {"before the middle of its front, to straight beyond it", {-4.6f, 0, -3.2f}, {-4.6f, 0, -10}, true},
        {"before its west half, to beyond its middle", {-5.4f, 0, -3.2f}, {-4.8f, 0, -10}, true},
        {"from afar, to just beyond it", {-4.4f, 0, 0}, {-4.4f, 0, -8}, true},
        {"before its east end, to straight past it", {-2.9f, 0, -3.2f}, {-2.9f, 0, -10}, false},
        {"beside it, to beyond it", {-1.5f, 0, -3.2f}, {-2, 0, -10}, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Vec3 next = Kestro::NextOnFoot(each.from, each.step);
        Kestro::CityPicture picture;
        const Vec3 reckoned = picture.NextOnFoot(each.from, each.step);
        EXPECT_EQ(reckoned, next);
        if (!each.isRound) {
            EXPECT_EQ(next, each.step);
            EXPECT_FALSE(picture.IsGoingRoundALongClump());
            continue;
        }
        EXPECT_NE(next, each.step) << "straight at the stall";
        // Toward one end, clear of its front: the line from the feet meets the front's edge beyond the end.
        const float front = -5 + 0.4f;
        const float at = each.from.x + (next.x - each.from.x) * (front - each.from.z) / (next.z - each.from.z);
        EXPECT_TRUE(next.z > each.from.z || at < -6.1f || at > -3.1f)
            << fmt::format("toward ({}, {}), which meets the front at {}", next.x, next.z, at);
        EXPECT_TRUE(picture.IsGoingRoundALongClump()) << "the arrow over the goal would point across the stall";
    }
}

}  // namespace
}  // namespace Norvane::Testing
