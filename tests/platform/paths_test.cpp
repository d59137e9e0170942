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

}  // namespace
}  // namespace Norvane::Testing
