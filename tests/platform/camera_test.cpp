/*
 * Checks the camera's conversions between world and screen, then how a brain moves the camera
 * between virtual cameras and how these follow a target. The conversion tests compare the quick
 * calls with the view and projection matrices. The rig tests switch objects on and off or move the
 * player, run frames, and read where the brain has put its own transform. Look-ahead is tested by
 * itself as a plain function and again through a scene.
 */
#include "platform/camera/camera_rig.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using CameraTest = EngineTest;

MATCHER_P(IsAt, expected, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    // The same 0.02 serves for metres and for pixels.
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
        // The camera stands 10 up and 10 back and looks 45 degrees down, straight at the origin,
        // which therefore lands in the middle of a screen of 540 by 960. The third value is the
        // depth, the root of 10 * 10 + 10 * 10.
        EXPECT_THAT(camera.WorldToScreenPoint({0, 0, 0}), IsAt(Vec3(270, 480, std::sqrt(200.0f))));
        // This point lies behind the camera, which shows as a negative depth.
        EXPECT_LT(camera.WorldToScreenPoint({0, 20, -20}).z, 0);

        const Vec3 point{2, 0, 3}, screen = camera.WorldToScreenPoint(point);
        EXPECT_GT(screen.x, 270);
        EXPECT_GT(screen.y, 480);
        const Ray ray = camera.ScreenPointToRay(screen);
        // Follows the ray to the ground: at a distance of -origin.y / direction.y its height is 0,
        // and there it must meet the point that it was made from.
        EXPECT_THAT(ray.origin - ray.direction * (ray.origin.y / ray.direction.y), IsAt(point));
        // Dividing by w gives -1 to 1 across the screen; adding 1 and multiplying by half the
        // screen size gives pixels.
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
        EXPECT_THAT(Vec3((Vec2(clip) / clip.w + 1.0f) * Vec2(270, 480), screen.z), IsAt(screen));
    }
}

TEST_F(CameraTest, ScreenPointsFollowTheCameraAndWhatItStandsOn) {
    Load(R"([{"name": "Rig", "at": [0, 5, 0], "children": [
                 {"name": "Eye", "at": [0, 5, -10], "rotation": [45, 0, 0], "components": {"Camera": {}}}]}])");
    Camera& camera = Get<Camera>("Eye");
    const Vec3 point{2, 1, 3};
    // What the matrices, worked out afresh each time, say.
    const auto expected = [&] {
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
        const Vec3 eye = camera.ViewMatrix() * Vec4(point, 1);
        return Vec3((Vec2(clip) / clip.w + 1.0f) * 0.5f * camera.PixelSize(), eye.z);
    };
    // The moves add up, each starting from what the one before has left.
    const std::pair<std::string_view, std::function<void()>> moves[] = {
        {"at first", [] {}},
        {"the rig moves", [] { Get<Transform>("Rig").SetLocalPosition({3, 2, -4}); }},
        {"the rig turns", [] { Get<Transform>("Rig").SetLocalRotation(FromEuler({0, 30, 0})); }},
        {"the camera turns", [] { Get<Transform>("Eye").SetLocalRotation(FromEuler({30, -10, 0})); }},
        {"the field of view widens", [&] { camera.SetFieldOfView(70); }},
        {"its field is written", [&] { *FieldList::Of(camera).Find<float>("fieldOfView") = 25; }},
        {"the screen grows", [&] { runtime->SetScreenSize({1200, 1600}); }},
    };
    for (const auto& [what, move] : moves) {
        camera.WorldToScreenPoint(point);  // so that what it keeps must follow
        move();
        const Vec3 screen = camera.WorldToScreenPoint(point);
        EXPECT_THAT(screen, IsAt(expected())) << what;
        EXPECT_THAT(camera.ScreenToWorldPoint(screen), IsAt(point)) << what;
        // The viewport point is the screen point as a fraction of the screen; the 1 leaves the
        // depth as it is.
        EXPECT_THAT(camera.WorldToViewportPoint(point), IsAt(screen / Vec3(camera.PixelSize(), 1))) << what;
    }
}

// Follow is the only shot active at the start. Instant's blend time of 0 stands against the
// brain's 0.5, and the eye's own place, 50 up, is where it returns when no shot is left.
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
    // The blend takes 30 frames and starts in the first of these, so 15 frames on it is halfway
    // between x = 0 and x = 20.
    Frames(16);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_THAT(eye.Position(), IsAt(Vec3(10, 10, -8)));
    Frames(17);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_THAT(eye.Position(), IsAt(Vec3(20, 10, -8)));

    // The player moves as the blend back begins, so the blend must end at the shot's new place, z
    // = 5 - 8 = -3, and not at the one it had before.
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
    // Three switches: to a shot with no blend time, back to Follow, and from Follow to no shot at
    // all. Even the first must report a blend for at least the frame of the switch, so that code
    // waiting for one doesn't miss it.
    for (const auto& [shot, active] : {std::pair("Instant", true), {"Instant", false}, {"Follow", false}}) {
        Object(shot).SetActive(active);
        Frames();
        EXPECT_TRUE(brain.IsBlending()) << shot;
        EXPECT_TRUE(RunUntil([&] { return !brain.IsBlending(); }, 1)) << shot;
    }
    EXPECT_THAT(brain.GetTransform().Position(), IsAt(Vec3(0, 50, 0)));
}

TEST(LookAheadTest, LeadsTheWalkOnTheGroundEasedAndWithinReach) {
    const LookAhead ahead{.seconds = 0.4f, .reach = 2.5f, .easing = 0.5f};
    // The share of the way covered in 0.5 s at an easing of 0.5, about 0.63. The cases of 10 s
    // last twenty easings and so reach their goal.
    const float eased = 1 - std::exp(-1.0f);
    struct Case {
        const char* what;
        Vec3 lead, velocity;
        float seconds;
        LookAhead ahead;
        Vec3 expected;
    };
    // The goal is the velocity times 0.4 s, cut to 2.5 m: 5 m/s leads by 2, and 20 m/s would lead
    // by 8 and is held. Turning back runs from 2 towards -2, a way of 4, and so stands at 2 - 4 *
    // 0.63 = -0.53. A teleport, or a step of no time, drops the lead at once instead of easing it.
    const Case cases[] = {
        {"no look-ahead set", Vec3(1, 0, 0), Vec3(5, 0, 0), 1, LookAhead{}, Vec3(0)},
        {"walking right, long enough", Vec3(0), Vec3(5, 0, 0), 10, ahead, Vec3(2, 0, 0)},
        {"walking away and left", Vec3(0), Vec3(-3, 0, 4), 10, ahead, Vec3(-1.2f, 0, 1.6f)},
        {"running, held to its reach", Vec3(0), Vec3(0, 0, -20), 10, ahead, Vec3(0, 0, -2.5f)},
        {"rising or falling leads nowhere", Vec3(0), Vec3(0, 8, 0), 10, ahead, Vec3(0)},
        {"starting, eased in", Vec3(0), Vec3(5, 0, 0), 0.5f, ahead, Vec3(2 * eased, 0, 0)},
        {"stopping, eased out", Vec3(2, 0, 0), Vec3(0), 0.5f, ahead, Vec3(2 * (1 - eased), 0, 0)},
        {"turning back, through the middle", Vec3(2, 0, 0), Vec3(-5, 0, 0), 0.5f, ahead, Vec3(2 - 4 * eased, 0, 0)},
        {"a teleport, none at once", Vec3(2, 0, 0), Vec3(3000, 0, 0), 1.0f / 60, ahead, Vec3(0)},
        {"no time passed", Vec3(2, 0, 0), Vec3(5, 0, 0), 0, ahead, Vec3(0)},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(LeadAhead(c.lead, c.velocity, c.seconds, c.ahead), IsAt(c.expected)) << c.what;
    }
}

TEST_F(CameraTest, AFollowingShotLooksAheadOfAWalkAndComesBackWhenItStops) {
    Load(R"([
        {"name": "Eye", "components": {"Camera": {}, "CameraBrain": {}}},
        {"name": "Player"},
        {"name": "Follow", "components": {"VirtualCamera": {"follow": "Player", "lookAt": "Player",
            "followOffset": [0, 10, -8], "damping": 0, "lookAheadSeconds": 0.5, "lookAheadReach": 3,
            "lookAheadEasing": 0.2}}}])");
    Transform& player = Object("Player").GetTransform();
    const Transform& eye = Get<CameraBrain>("Eye").GetTransform();
    Frames();
    EXPECT_THAT(eye.Position(), IsAt(Vec3(0, 10, -8)));
    // Four metres a second to the right for two seconds: two metres ahead, and the view turns not at all.
    const Quat still = eye.Rotation();
    for (int frame = 1; frame <= 120; ++frame) {
        player.SetPosition({4.0f * frame / 60, 0, 0});
        Frames();
    }
    EXPECT_THAT(eye.Position(), IsAt(Vec3(8 + 2, 10, -8)));
    // The shot also looks at the player. If the lead moved the eye but not the point looked at,
    // the view would swing round as the walk begins.
    EXPECT_LT(glm::length(eye.Rotation() * Vec3(0, 0, 1) - still * Vec3(0, 0, 1)), 1e-3f);
    // Ten easings of 0.2 s, enough for the lead of 2 m to fade to nothing.
    Run(2);
    EXPECT_THAT(eye.Position(), IsAt(Vec3(8, 10, -8)));
}

TEST_F(CameraTest, ADampedShotTrailsAWalkByItsDampingAndStopsOnItWithoutPassingIt) {
    Load(R"([
        {"name": "Eye", "components": {"Camera": {}, "CameraBrain": {}}},
        {"name": "Player"},
        {"name": "Follow", "components": {"VirtualCamera": {"follow": "Player", "followOffset": [0, 10, -8],
            "damping": 0.05}}}])");
    Transform& player = Object("Player").GetTransform();
    const Transform& eye = Get<CameraBrain>("Eye").GetTransform();
    Frames();
    // Five metres a second to the right for a second: a quarter of a metre behind, as five metres a second times the
    // damping; the eased lag of a frame's step is a little more.
    constexpr float kSpeed = 5;
    for (int frame = 1; frame <= 60; ++frame) {
        player.SetPosition({kSpeed * frame / 60, 0, 0});
        Frames();
    }
    const float lag = player.Position().x - eye.Position().x;
    EXPECT_NEAR(lag, kSpeed * 0.05f, 0.05f);
    // Stopped: it closes in frame by frame, never past the player, and within a centimetre in a quarter of a second.
    float last = eye.Position().x;
    for (int frame = 1; frame <= 15; ++frame) {
        Frames();
        // Together with the next check this rules out any swing: the eye may neither step back nor
        // pass the player, apart from a little rounding.
        EXPECT_GE(eye.Position().x, last) << "frame " << frame;
        EXPECT_LE(eye.Position().x, player.Position().x + 1e-4f) << "frame " << frame;
        last = eye.Position().x;
    }
    // 15 frames are 0.25 s, five times the damping, which leaves e^-5 of the lag: about 0.25 *
    // 0.007 = 0.002 m.
    EXPECT_NEAR(eye.Position().x, player.Position().x, 0.01f);
    EXPECT_THAT(eye.Position(), IsAt(Vec3(kSpeed, 10, -8)));
}

}  // namespace
}  // namespace Norvane::Testing
