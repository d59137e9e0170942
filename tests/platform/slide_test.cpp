// A body pushed nearly head-on into a narrow solid, or into a side near its end, slips round it at a speed that is not
// called held, and round the post that a rail's end stands in; a wide wall pushed straight on, or a side that runs on
// into another solid, still stops it, and one pushed at a slant is slid along.
#include "platform/physics/slide.h"
#include "platform/physics/physics.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

constexpr float kSpeed = 4.5f, kRadius = 0.4f;

class SlideTest : public EngineTest {
protected:
    /// What a drive at a box did.
    struct Drive {
        Vec2 end;
        /// The least way that it went in a quarter of a second, as a share of the speed, until it was past the box's
        /// near side or the drive ended.
        float slowest;
    };

    /// Drives the body from (x, -1.5) for 1.5 s at `kSpeed`, `lean` degrees off +Z toward +X, at a box 0.2 deep across
    /// X = 0 and `width` wide, with the solids of `others` beside it.
    Drive At(float width, float x, float lean, const std::string& others = {}) {
        Load(fmt::format(
            R"([{{"name": "Hero", "at": [{}, 0, -1.5], "components": {{"RigidBody": {{}}, "SphereCollider": {{"radius": {}, "center": [0, 0.5, 0]}}}}}},
                 {{"name": "Box", "components": {{"BoxCollider": {{"size": [{}, 2, 0.2]}}}}}}{}])",
            x, kRadius, width, others));
        RigidBody& body = Get<RigidBody>("Hero");
        const Vec3 velocity = Vec3(std::sin(glm::radians(lean)), 0, std::cos(glm::radians(lean))) * kSpeed;
        constexpr int kWindow = 15;
        std::vector<Vec2> path{OnGround(body.Position())};
        float slowest = std::numeric_limits<float>::infinity();
        for (int step = 0; step < 90; ++step) {
            body.MovePosition(body.Position() + velocity * Clock::kFixedStep);
            Frames();
            path.push_back(OnGround(body.Position()));
            if (path.size() > kWindow && path[path.size() - 1 - kWindow].y < 0.1f) {
                float covered = 0;
                for (std::size_t i = path.size() - kWindow; i < path.size(); ++i)
                    covered += glm::distance(path[i], path[i - 1]);
                slowest = std::min(slowest, covered / (kWindow * Clock::kFixedStep * kSpeed));
            }
        }
        return {path.back(), slowest};
    }
};

TEST_F(SlideTest, ABodySlipsRoundANarrowSolidOrANearEndAndStopsAtAWideWall) {
    const std::string wallOnEast = R"(, {"at": [4.5, 0, 0], "components": {"BoxCollider": {"size": [3, 2, 0.2]}}})";
    const std::string railPost =
        R"(, {"at": [1.5, 0, 0], "components": {"SphereCollider": {"radius": 0.13, "center": [0, 0.5, 0]}}})";
    const std::string postBeyond = R"(, {"at": [3.3, 0, 0.4], "components": {"BoxCollider": {"size": [0.6, 2, 0.6]}}})";
    const struct {
        const char* name;
        float width, x, lean;
        /// Which way it slips round, along X; 0 where it stops, 2 where it goes on past either way.
        int slips;
        std::string others = {};
    } cases[] = {
        {"a signpost's board, straight at its middle: by the left", 0.3f, 0, 0, 1},
        {"a signpost's board, a little off its middle", 0.3f, 0.05f, 0, 1},
        {"a signpost's board, 5° off", 0.3f, 0, 5, 1},
        {"a signpost's board, 10° off the other way", 0.3f, 0.1f, -10, -1},
        {"a bench's end, 1.2 m wide, straight on", 1.2f, 0.35f, 0, 1},
        {"a bench 1.2 m wide, 8° toward its far end, within reach: the way it leans", 1.2f, 0.35f, -8, -1},
        {"a table 2.4 m wide, 8° toward its far end, out of reach", 2.4f, 0.85f, -8, 1},
        {"a bench 1.2 m wide, 12° toward its near end", 1.2f, -0.3f, -12, -1},
        {"a bench's back, 2 m wide, straight at its middle", 2, 0.05f, 0, 1},
        {"a bench's back, 2 m wide, 5° off at its middle: the way it leans", 2, 0, -5, -1},
        {"a stall's corner, 4 m wide, straight on 0.3 m in", 4, 1.7f, 0, 1},
        {"a stall's corner, 4 m wide, 10° off toward its middle", 4, -1.6f, 10, -1},
        {"a board's corner, pushed straight at it from 45° across", 1, 1.9f, -45, 2},
        {"a wide wall, straight at its middle", 6, 0, 0, 0},
        {"a wide wall, 1.5° off at its middle", 6, 0, 1.5f, 0},
        {"a wide wall, 10° off at its middle: along it, and round its end", 6, 0, 10, 1},
        {"a wide wall, straight on 1.2 m from its end", 6, 1.8f, 0, 0},
        {"a wall that runs on into another, straight on by the joint", 6, 2.7f, 0, 0, wallOnEast},
        {"a wall's end with a post beyond it, straight on", 6, 2.7f, 0, 0, postBeyond},
        {"a rail's end with the round post that it ends in, straight on", 3, 1.25f, 0, 1, railPost},
        {"a rail's end with the round post that it ends in, 10° off toward its middle", 3, 1.25f, -10, 1, railPost},
    };
    for (const auto& [name, width, x, lean, slips, others] : cases) {
        SCOPED_TRACE(name);
        const auto [end, slowest] = At(width, x, lean, others);
        if (slips != 0) {
            EXPECT_GT(end.y, 0.5f) << "held before it at " << end.x << ", " << end.y;
            if (slips != 2) EXPECT_GT(end.x * static_cast<float>(slips), 0) << "went round the wrong end, to " << end.x;
            EXPECT_GE(slowest, 0.5f) << "slowed to under half its speed on the way round";
        } else {
            EXPECT_LT(end.y, -0.4f) << "went round to " << end.x << ", " << end.y;
            EXPECT_LT(slowest, 1.0f / 3) << "slid along it as if it were not there";
        }
    }
}

}  // namespace
}  // namespace Norvane::Testing
