// A field with a wall across it, 12 long, a step behind the wall's middle, and a post before the wall: a step aside
// beside the post, which has the line to the first corner of the way taken graze it, keeps the way round the same end.
#include "game/progression/guidance/city_picture.h"
#include "platform/paths/paths.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class WayPastAPostTest : public EngineTest {
protected:
    WayPastAPostTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 30},
                  "BoxCollider": {"size": [30, 0.1, 30]}}},
                 {"name": "Wall", "at": [0, 0, 0], "components": {"BoxCollider": {"size": [12, 2, 0.2]}}},
                 {"name": "Post", "at": [-0.5, 0, -2.1], "components": {"BoxCollider": {"size": [0.2, 2, 0.2]}}}])");
    }
    static constexpr Vec3 kStep{0, 0, 4};
    static Vec3 Lifted(Vec2 point) { return {point.x, 0, point.y}; }
};

TEST_F(WayPastAPostTest, AStepAsideBesideAPostKeepsTheWayRoundTheSameEnd) {
    std::vector<Vec2> kept;
    // Along the wall from west of its middle to east of it: the way round the west end, taken first, is kept, as the
    // east one is not clearly shorter.
    for (const float x : {-1.0f, -0.5f, 0.0f, 0.5f}) {
        const Vec3 from(x, 0, -1.5f);
        ASSERT_LT(Kestro::NextOnFoot(from, kStep, &kept).x, from.x) << "at x " << x;
    }
    ASSERT_GE(kept.size(), 3u);
    WalkGrid& grid = Require(WalkGrid::Nearest(kStep));
    const Vec3 reckoned(0.5f, 0, -1.5f), aside(0.5f, 0, -1.9f);
    // The step aside, which the way can be walked back along, has the post between it and every corner of the way;
    // and from there the way round the east end is the shorter.
    ASSERT_TRUE(grid.IsWalkableLine(aside, reckoned));
    for (std::size_t corner = 1; corner + 1 < kept.size(); ++corner)
        ASSERT_FALSE(grid.IsWalkableLine(aside, Lifted(kept[corner]))) << "the corner " << corner << " is in sight";
    ASSERT_GT(Kestro::NextOnFoot(aside, kStep).x, aside.x) << "afresh, the way goes round the east end";
    EXPECT_LT(Kestro::NextOnFoot(aside, kStep, &kept).x, aside.x) << "the way swings round the other end";
}

}  // namespace
}  // namespace Norvane::Testing
