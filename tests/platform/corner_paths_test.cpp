// Between two slanting walls 1.1 m apart, a body 0.8 m wide walks through, though the cells that it stands in touch one
// another only at their corners. And a place behind a closed wall is no place that a path reaches.
#include "platform/paths/paths.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class CornerPathsTest : public EngineTest {
protected:
    /// A field with a corridor along x = z, its faces 0.55 m either side of that line, through the middles of cells,
    /// and a box of walls round the far corner.
    CornerPathsTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 20, "cell": 0.5, "clearance": 0.4}}},
                 {"name": "Left", "at": [-0.46, 0, 0.46], "rotation": 45, "components": {"BoxCollider": {"size": [0.2, 2, 6]}}},
                 {"name": "Right", "at": [0.46, 0, -0.46], "rotation": 45, "components": {"BoxCollider": {"size": [0.2, 2, 6]}}},
                 {"name": "North", "at": [7, 0, 5], "components": {"BoxCollider": {"size": [6, 2, 0.2]}}},
                 {"name": "South", "at": [7, 0, 9], "components": {"BoxCollider": {"size": [6, 2, 0.2]}}},
                 {"name": "West", "at": [4, 0, 7], "components": {"BoxCollider": {"size": [0.2, 2, 4.2]}}},
                 {"name": "East", "at": [10, 0, 7], "components": {"BoxCollider": {"size": [0.2, 2, 4.2]}}}])");
    }
    static WalkGrid& Grid() { return Get<WalkGrid>("Field"); }
};

TEST_F(CornerPathsTest, ACellThatTouchesTheRestOnlyAtItsCornersIsJoinedWhereABodyFits) {
    const Vec3 inside{0.25f, 0, 0.25f};
    ASSERT_TRUE(Grid().IsWalkable(inside));
    for (const Vec3& side : {Vec3(0.5f, 0, 0), Vec3(-0.5f, 0, 0), Vec3(0, 0, 0.5f), Vec3(0, 0, -0.5f)})
        ASSERT_FALSE(Grid().IsWalkable(inside + side)) << side.x << ", " << side.z;
    ASSERT_TRUE(Grid().IsOpenLine(inside, inside + Vec3(0.5f, 0, 0.5f)));

    // Out of the corridor at either end, and back in from afar.
    for (const Vec3& goal : {Vec3(-6, 0, 2), Vec3(6, 0, -2)}) {
        const Path out = Grid().FindPath(inside, goal);
        EXPECT_FALSE(out.isPartial);
        EXPECT_EQ(out.points.back(), goal);
        const Path in = Grid().FindOpenPath(goal, inside);
        EXPECT_FALSE(in.isPartial);
        EXPECT_EQ(in.points.back(), inside);
        for (std::size_t i = 1; i < in.points.size(); ++i) {
            EXPECT_TRUE(Grid().IsOpenLine(in.points[i - 1], in.points[i]))
                << "from " << in.points[i - 1].x << ", " << in.points[i - 1].z;
        }
    }
}

TEST_F(CornerPathsTest, APathToWhatCannotBeReachedEndsAsNearAsItGetsAndSaysSo) {
    const Path walled = Grid().FindPath({-6, 0, 2}, {7, 0, 7});
    EXPECT_TRUE(walled.isPartial);
    EXPECT_LT(glm::distance(walled.points.back(), Vec3(7, 0, 7)), 3.0f);
    EXPECT_FALSE(Grid().FindPath({-6, 0, 2}, {7, 0, 3}).isPartial);
    // Nor is a place in a solid beyond reach, where the ground beside it can be walked to.
    EXPECT_FALSE(Grid().FindPath({-6, 0, 2}, {3.95f, 0, 7}).isPartial);
}

}  // namespace
}  // namespace Norvane::Testing
