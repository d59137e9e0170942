#include "platform/paths/paths.h"

#include "platform/physics/physics.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

/// A field cut in two by a wall and a gate, which starts open.
class PathsTest : public EngineTest {
protected:
    PathsTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 20}, "Seeker": {},
                  "BoxCollider": {"size": [20, 0.1, 20]}, "SphereCollider": {"trigger": true, "radius": 30}}},
                 {"name": "Wall", "at": [0, 0, -3], "components": {"BoxCollider": {"size": [0.1, 2, 16]}}},
                 {"name": "Gate", "at": [0, 0, 8], "active": false, "components": {"BoxCollider": {"size": [0.1, 2, 6]}}}])");
    }
    static WalkGrid& Grid() { return Get<WalkGrid>("Field"); }
};

TEST_F(PathsTest, GoesStraightWhenItCanAndRoundWallsWhenItMust) {
    const Vec3 from{-5.1f, 0, 0.1f}, near{-2, 0, -7.3f}, beyond{5.1f, 0, 0.1f};
    EXPECT_THAT(Grid().FindPath(from, near).points, testing::ElementsAre(from, near));
    EXPECT_THAT(Grid().FindPath(from, from).points, testing::ElementsAre(from, from));

    const std::vector<Vec3> points = Grid().FindPath(from, beyond).points;
    ASSERT_THAT(points.size(), testing::AllOf(testing::Ge(3u), testing::Le(5u)));
    EXPECT_EQ(points.front(), from);
    EXPECT_EQ(points.back(), beyond);
    const Shape wall = Get<Collider>("Wall").WorldShape();
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
        for (float t = 0; t < 1; t += 0.01f)
            EXPECT_FALSE(wall.Overlaps({Lerp(points[i - 1], points[i], t), Vec3(0.1f)}));
    }
    EXPECT_LT(length, 16);
}

TEST_F(PathsTest, EndsSnapToWhatCanBeReachedAsOfTheLastScan) {
    EXPECT_TRUE(Grid().IsWalkable({0, 0, 8}));
    Object("Gate").SetActive(true);
    EXPECT_TRUE(Grid().IsWalkable({0, 0, 8}));
    WalkGrid::ScanAll();
    EXPECT_EQ(Grid().FindPath({-5, 0, 0}, {5, 0, 1.2f}).points.back(), Vec3(-0.75f, 0, 1.25f));
    EXPECT_EQ(Grid().FindPath({0.1f, 0, 0}, {5, 0, 0}).points.back(), Vec3(5, 0, 0));
    EXPECT_EQ(Grid().FindPath({50, 0, 50}, {5.2f, 0, -1e9f}).points.back(), Vec3(5.25f, 0, -9.75f));

    EXPECT_TRUE(Grid().FindPath({NAN, 0, 0}, {5, 0, 0}).HasError());
    Get<BoxCollider>("Wall").SetSize(Vec3(100));
    Grid().Scan();
    EXPECT_TRUE(Grid().FindPath({-5, 0, 0}, {5, 0, 0}).HasError());
}

TEST_F(PathsTest, ASeekerAnswersOnlyItsLatestRequestAndLater) {
    Seeker& seeker = Get<Seeker>("Field");
    std::vector<Path> answers;
    seeker.pathCompleted.Add([&](const Path& path) { answers.push_back(path); });
    seeker.StartPath({1, 0, 1}, {2, 0, 2});
    seeker.StartPath({1, 0, 1}, {3, 0, 3});
    EXPECT_TRUE(answers.empty());
    Frames();
    seeker.StartPath({1, 0, 1}, {4, 0, 4});
    seeker.CancelCurrentRequest();
    Frames();
    Grid().SetEnabled(false);
    seeker.StartPath({1, 0, 1}, {5, 0, 5});
    Frames();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].points.back(), Vec3(3, 0, 3));
    EXPECT_TRUE(answers[1].HasError());
}

/// A brook across a field, of two banks that meet a round bend, with a gap for a bridge; two posts too near each
/// other for a body to pass between; a post alone; and a short wall.
class ClumpsTest : public EngineTest {
protected:
    ClumpsTest() {
        Load(R"([{"name": "Field", "components": {"WalkGrid": {"size": 30}, "BoxCollider": {"size": [30, 0.1, 30]}}},
                 {"name": "West", "at": [-5, 0, 0], "components": {"BoxCollider": {"size": [6, 2, 2.5]}}},
                 {"name": "Bend", "at": [-8, 0, 0], "components": {"SphereCollider": {"radius": 1.25}}},
                 {"name": "FarWest", "at": [-11, 0, 0], "components": {"BoxCollider": {"size": [4, 2, 2.5]}}},
                 {"name": "East", "at": [5, 0, 0], "components": {"BoxCollider": {"size": [7, 2, 2.5]}}},
                 {"name": "Post", "at": [0, 0, 8], "components": {"SphereCollider": {"radius": 0.2}}},
                 {"name": "Pair", "at": [6, 0, 8], "components": {"SphereCollider": {"radius": 0.3}}},
                 {"name": "Pair2", "at": [6.9, 0, 8], "components": {"SphereCollider": {"radius": 0.3}}},
                 {"name": "Short", "at": [-6, 0, 8], "components": {"BoxCollider": {"size": [3, 2, 0.2]}}}])");
    }
    static WalkGrid& Grid() { return Get<WalkGrid>("Field"); }
};

/// Only a clump longer than the one asked for stands in the way: a bank as long as the brook up to the bridge, though
/// each of its pieces is short, and never the water under the bridge, where nothing stands.
TEST_F(ClumpsTest, OnlyWhatRunsOnLongerThanAskedStandsInTheWay) {
    struct Case {
        const char* what;
        Vec3 from, to;
        bool open;
    };
    const Case cases[] = {
        {"across a bank", {4, 0, 3}, {4, 0, -3}, false},
        {"across the bend, 2.5 wide", {-8, 0, 3}, {-8, 0, -3}, false},
        {"across the far bank, 4 long", {-11, 0, 3}, {-11, 0, -3}, false},
        {"over the bridge", {0, 0, 3}, {0, 0, -3}, true},
        {"past the post", {0, 0, 6}, {0, 0, 10}, true},
        {"past the pair", {6.45f, 0, 6}, {6.45f, 0, 10}, true},
        {"past the short wall", {-6, 0, 6}, {-6, 0, 10}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(Grid().IsOpenPastShort(each.from, each.to, 5), each.open);
        // Past everything that stands, short or long, the line is open only where nothing is in it.
        EXPECT_EQ(Grid().IsOpenLine(each.from, each.to), std::string_view(each.what) == "over the bridge");
    }
    // The pair is one clump, longer than either post.
    EXPECT_FALSE(Grid().IsOpenPastShort({6.45f, 0, 6}, {6.45f, 0, 10}, 1));
    EXPECT_TRUE(Grid().IsOpenPastShort({6.45f, 0, 6}, {6.45f, 0, 10}, 1.6f));
    // Built over, a gap is closed, and the banks are one clump at the next scan.
    EXPECT_TRUE(Grid().IsOpenPastShort({4, 0, 3}, {4, 0, -3}, 9));
    Load(R"([{"name": "Dam", "at": [0, 0, 0], "components": {"BoxCollider": {"size": [3, 2, 1]}}}])",
         LoadMode::Additive);
    WalkGrid::ScanAll();
    EXPECT_FALSE(Grid().IsOpenPastShort({4, 0, 3}, {4, 0, -3}, 9));
}

}  // namespace
}  // namespace Norvane::Testing
