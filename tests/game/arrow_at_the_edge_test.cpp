// A tutorial's arrow near the edge of the screen: it comes into view with a few pixels to spare, as it bobs, and once
// in view it stays while it shows whole and clear, so that the way does not flip between it and the foot arrow.
#include "game/contracts/screen_space.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "platform/camera/camera.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

class ArrowAtTheEdgeTest : public GuidedCityTest {};

TEST_F(ArrowAtTheEdgeTest, AnArrowInViewStaysInViewWhileItShowsWholeAndClear) {
    Play();
    StandAt(PositionOf("NearTree") + Vec3(3, 0, -6));
    Run(1);
    const Camera& camera = Require(Camera::Main());
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float scale = screen.y / 960;
    const float depth = camera.WorldToScreenPoint(Player().GetPosition(Zandor::ICharacterPositions::CENTER)).z;
    SceneObject& place = SceneObject::Create("Place");
    place.GetTransform().SetPosition(camera.ScreenToWorldPoint({screen * Vec2(0.7f, 0.5f), depth}));
    const Transform& arrow = Resolve<Kestro::TutorialArrowAlertUseCases>()
                                 .CreateArrowAlert("TEST_EDGE", place.GetTransform(), Vec3(0))
                                 .View()
                                 .GetSceneObject()
                                 .GetTransform();
    Run(1.5);
    const auto& pointer = Require(GetScenes().FindComponent<Kestro::NextGoalPointer>());
    ASSERT_EQ(pointer.Target(), &arrow) << "the way leads to " << pointer.LeadsTo();
    // The place moved so that the arrow's right edge is drawn `room` pixels (at 960 high) inside the screen's edge.
    const auto bringTo = [&](float room) {
        const Rect drawn = Require(Kestro::DrawnModels(arrow, camera));
        const Vec2 by(screen.x - room * scale - drawn.max.x, 0);
        place.GetTransform().SetPosition(Kestro::MovedOnScreen(camera, place.GetTransform().Position(), by));
    };
    struct Step {
        const char* what;
        float room;
        bool isInView;
    };
    const std::vector<Step> steps{
        {"well inside", 20, true},         {"3 px from the edge, having been in view", 3, true},
        {"cut at the edge", -10, false},   {"3 px from the edge, having been out of view", 3, false},
        {"12 px from the edge", 12, true}, {"3 px from the edge again", 3, true},
    };
    for (const Step& step : steps) {
        bringTo(step.room);
        // Over a second, as it bobs: the frame after the move, and every frame on.
        int flips = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            if (frame > 0 && pointer.IsOutOfView() == step.isInView) ++flips;
        }
        EXPECT_EQ(flips, 0) << step.what << ": " << (step.isInView ? "out of view" : "in view") << " at " << flips
                            << " of 59 frames";
    }
}

}  // namespace
}  // namespace Norvane::Testing
