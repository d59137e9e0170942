// The arrow over the goal gives way to what the player reads or looks at beside it: drawn over a ring on the ground
// or a character, it hides and the arrow at the player's feet leads, and it comes back once they are clear.
#include "framework/world/deposits/deposits.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "platform/camera/camera.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

constexpr std::string_view kGoal = "PA_HOUSE_1_FLOOR_LVL1";

class ArrowGivesWayTest : public GuidedCityTest {
protected:
    void SetUp() override {
        Play();
        Give("money", 100);
        Resolve<Zandor::IDepositsSystem>().Find("character_deposit_MAIN_CHARACTER")->AddAmount("LOG", 5);
        StandAt(PositionOf(kGoal) + Vec3(0, 0, -2.5f));
        Run(2.5);
    }

    static const Kestro::NextGoalPointer& Pointer() {
        return Require(GetScenes().FindComponent<Kestro::NextGoalPointer>());
    }
    static const Camera& View() { return Require(Camera::Main()); }
    /// Where the arrow on the goal's sign stands on screen.
    static Rect ArrowRoom() {
        const Kestro::IPadSign& sign = Require(Pointer().PadSign());
        return Kestro::TopperRoom(sign.Area(true), sign.Area(false));
    }
    /// The point on the ground drawn at that pixel.
    static Vec3 Ground(Vec2 pixel) {
        const Ray ray = View().ScreenPointToRay(pixel);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    /// Stands `what` on the ground where it is drawn with its middle on the arrow's middle, once the camera has
    /// settled: twice, for the camera's perspective moves where it is drawn a little.
    void Bring(Transform& what) {
        for (int again = 0; again < 2; ++again) {
            const Vec2 place(View().WorldToScreenPoint(what.Position()));
            const Vec2 drawnAt = Require(Kestro::DrawnModels(what, View())).Center();
            what.SetPosition(Ground(ArrowRoom().Center() - (drawnAt - place)));
            Run(0.3);
        }
    }
};

struct GivesWayCase {
    std::string name;
    /// The thing brought under the arrow.
    std::function<Transform*()> find;
};

TEST_F(ArrowGivesWayTest, HidesOverARingOrACharacterAndComesBackOnceClear) {
    ASSERT_NE(Pointer().PadSign(), nullptr) << "the pointer leads elsewhere: " << Pointer().GoalId();
    ASSERT_EQ(Pointer().GoalId(), kGoal);
    ASSERT_FALSE(Pointer().IsOutOfView())
        << "the goal is not in view to begin with" << (Pointer().IsGivingWay() ? ", its arrow gives way" : "");
    const std::vector<GivesWayCase> cases = {
        {"the stand's sell ring", [] { return Object("SellingRing").GetTransform().Find("Ring"); }},
        {"the grandma", [] { return Object("MainCustomer").GetTransform().Find("Model"); }},
    };
    int tried = 0;
    for (const GivesWayCase& test : cases) {
        SCOPED_TRACE(test.name);
        Transform* what = test.find();
        if (!what) continue;
        ++tried;
        const Vec3 was = what->Position();
        Bring(*what);
        const std::optional<Rect> drawn = Kestro::DrawnModels(*what, View());
        ASSERT_TRUE(drawn && Kestro::Overlap(*drawn, ArrowRoom()))
            << "it was not brought under the arrow " << Describe(ArrowRoom());
        EXPECT_TRUE(Pointer().IsGivingWay()) << "it lies at " << Describe(*drawn);
        EXPECT_TRUE(Pointer().IsOutOfView()) << "the arrow over the goal stays over it " << Describe(*drawn);
        Run(0.5);
        EXPECT_TRUE(Pointer().Foot() && Pointer().Foot()->IsShown()) << "the foot arrow does not lead meanwhile";
        what->SetPosition(was);
        Run(0.5);
        EXPECT_FALSE(Pointer().IsGivingWay()) << "it still gives way once clear";
        EXPECT_FALSE(Pointer().IsOutOfView()) << "the arrow does not come back once clear";
    }
    EXPECT_EQ(tried, std::ssize(cases)) << "not all were found";
}

}  // namespace
}  // namespace Norvane::Testing
