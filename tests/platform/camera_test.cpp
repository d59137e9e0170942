#include "platform/camera/camera_rig.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using CameraTest = EngineTest;

MATCHER_P(IsAt, expected, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, expected) < 0.02f;
}

TEST_F(CameraTest, ScreenPointsRaysAndMatricesAgree) {
    for (const char* orthographic : {"false", "true"}) {
        Load(fmt::format(R"([{{"name": "Eye", "at": [0, 10, -10], "rotation": [45, 0, 0],
                              "components": {{"Camera": {{"orthographic": {}}}}}}},
                             {{"name": "Ui", "components": {{"Camera": {{"main": false}}}}}}])",
                         orthographic));
        const Camera& camera = Get<Camera>("Eye");
        ASSERT_EQ(Camera::Main(), &camera);
        EXPECT_THAT(camera.WorldToScreenPoint({0, 0, 0}), IsAt(Vec3(270, 480, std::sqrt(200.0f))));
        EXPECT_LT(camera.WorldToScreenPoint({0, 20, -20}).z, 0);

        const Vec3 point{2, 0, 3}, screen = camera.WorldToScreenPoint(point);
        EXPECT_GT(screen.x, 270);
        EXPECT_GT(screen.y, 480);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_THAT(ray.origin - ray.direction * (ray.origin.y / ray.direction.y), IsAt(point));
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
        EXPECT_THAT(Vec3((Vec2(clip) / clip.w + 1.0f) * Vec2(270, 480), screen.z), IsAt(screen));
    }
}

constexpr std::string_view kRig = R"([
    {"name": "Eye", "at": [0, 50, 0], "components": {"Camera": {}, "CameraBrain": {"blendSeconds": 0.5}}},
    {"name": "Player"},
    {"name": "Follow", "components": {"VirtualCamera": {"follow": "Player", "followOffset": [0, 10, -8]}}},
    {"name": "Shot", "at": [20, 10, -8], "active": false, "components": {"VirtualCamera": {}}},
    {"name": "Instant", "at": [9, 9, 9], "active": false, "components": {"VirtualCamera": {"blendSeconds": 0}}}])";

TEST_F(CameraTest, BlendsToTheNewestShotAndBackToItsMovedTarget) {
    Load(kRig);
    const CameraBrain& brain = Get<CameraBrain>("Eye");
    const Transform& eye = brain.GetTransform();
    Frames();
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_THAT(eye.Position(), IsAt(Vec3(0, 10, -8)));

    Object("Shot").SetActive(true);
    Frames(16);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_THAT(eye.Position(), IsAt(Vec3(10, 10, -8)));
    Frames(17);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_THAT(eye.Position(), IsAt(Vec3(20, 10, -8)));

    Object("Player").GetTransform().SetPosition({0, 0, 5});
    Destroy(Object("Shot"));
    Frames(2);
    EXPECT_TRUE(brain.IsBlending());
    Run(0.6);
    EXPECT_THAT(eye.Position(), IsAt(Vec3(0, 10, -3)));
}

TEST_F(CameraTest, EverySwitchCanBeSeenToBlend) {
    Load(kRig);
    Frames();
    const CameraBrain& brain = Get<CameraBrain>("Eye");
    for (const auto& [shot, active] : {std::pair("Instant", true), {"Instant", false}, {"Follow", false}}) {
        Object(shot).SetActive(active);
        Frames();
        EXPECT_TRUE(brain.IsBlending()) << shot;
        EXPECT_TRUE(RunUntil([&] { return !brain.IsBlending(); }, 1)) << shot;
    }
    EXPECT_THAT(brain.GetTransform().Position(), IsAt(Vec3(0, 50, 0)));
}

}  // namespace
}  // namespace Norvane::Testing
