// The arrow at the player's feet, pointing away from the camera, where the stack on the player's back is drawn: it
// steps out along its way until it clears the figure and the stack, and past a stack too tall for that, it stands
// beside its way. Where it stands is found again as what it keeps off comes to it while the feet stand still.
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

constexpr std::string_view kPad = "PA_HOUSE_1_FLOOR_LVL1";

class FootArrowAsideTest : public GuidedCityTest {
protected:
    void SetUp() override {
        Play();
        StandAt(PositionOf(kPad) + Vec3(-6, 0, -6));
        Run(1);
        // Led here by the test alone.
        Require(GetScenes().FindComponent<Kestro::NextGoalPointer>()).SetEnabled(false);
        _foot = &Require(GetScenes().FindComponent<Kestro::FootArrow>(Inactive::Include));
    }

    /// Carries that many logs, with room for them, and leads the arrow straight away from the camera for a while.
    void LeadAwayCarrying(int logs) {
        auto& stack = Require(Resolve<Zandor::IDepositsSystem>().Find("character_deposit_MAIN_CHARACTER"));
        stack.SetMaxAmount(std::max(logs, 6));
        stack.AddAmount("LOG", logs - stack.GetTotalAmount());
        Run(0.5);
        for (int frame = 0; frame < 30; ++frame) {
            const Vec3 feet = Player().GetPosition(Zandor::ICharacterPositions::CENTER);
            _foot->Lead(feet, feet + Vec3(0, 0, 8), true, nullptr);
            Frames(1);
        }
    }

    /// Where the arrow stands from the feet, along the way (z) and across it (x), in metres.
    Vec2 Standing() const {
        const Vec3 feet = Player().GetPosition(Zandor::ICharacterPositions::CENTER);
        const Vec3 at = Require(_foot->GetTransform().Find("Turn")).Position() - feet;
        return {at.x, at.z};
    }

    /// What of the figure and its stack the arrow is drawn over.
    static std::vector<std::string> Covered(const Transform& arrow) {
        std::vector<std::string> covered;
        const auto drawn = Kestro::DrawnModels(arrow, Require(Camera::Main()));
        for (const Rect& figure : Resolve<Kestro::IScreenLayout>().Figures()) {
            if (drawn && Kestro::Overlap(*drawn, figure))
                covered.push_back(fmt::format("the arrow {} covers {}", Describe(*drawn), Describe(figure)));
        }
        return covered;
    }

    /// Leads the arrow toward the camera, down the screen onto the open ground under the figure, for a while.
    void LeadDown(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 feet = Player().GetPosition(Zandor::ICharacterPositions::CENTER);
            _foot->Lead(feet, feet + Vec3(0, 0, -8), true, nullptr);
            Frames(1);
        }
    }

    /// Moves the pad, and so its sign, on the ground until the sign's tip would be drawn on `pixel` unmoved: a few
    /// times over, for the camera's perspective moves where it is drawn a little. The arrow is not led meanwhile.
    void BringTo(const Kestro::IPadSign& sign, Transform& pad, Vec2 pixel) {
        for (int again = 0; again < 4; ++again) {
            const Camera& camera = Require(Camera::Main());
            const Vec3 at = sign.SignObject().GetTransform().Position();
            const Ray ray = camera.ScreenPointToRay(Vec2(camera.WorldToScreenPoint(at)) + pixel - sign.HomeTip());
            const Vec3 to = ray.origin + ray.direction * ((at.y - ray.origin.y) / ray.direction.y);
            pad.SetPosition(pad.Position() + (to - at));
            Frames(2);
        }
    }

    Kestro::FootArrow* _foot = nullptr;
};

TEST_F(FootArrowAsideTest, PastAStackTooTallToStepOutFromItStandsBesideItsWay) {
    const Transform& arrow = Require(_foot->GetTransform().Find("Turn"));
    LeadAwayCarrying(0);
    ASSERT_TRUE(_foot->IsShown());
    const Vec2 bare = Standing();
    EXPECT_LT(std::abs(bare.x), 0.1f) << "with nothing carried it stands across its way, at " << bare.x;
    for (const std::string& fault : Covered(arrow)) ADD_FAILURE() << "with nothing carried, " << fault;

    LeadAwayCarrying(40);
    const Vec2 laden = Standing();
    EXPECT_GT(std::abs(laden.x), 0.5f) << "with a full stack it stands on its way, " << laden.y << " m out";
    for (const std::string& fault : Covered(arrow)) ADD_FAILURE() << "with a full stack, " << fault;
}

TEST_F(FootArrowAsideTest, OffACountThatComesUnderItWhileTheFeetStandStillItStandsElsewhereAndComesBack) {
    const Transform& arrow = Require(_foot->GetTransform().Find("Turn"));
    LeadDown(30);
    ASSERT_TRUE(_foot->IsShown());
    const std::optional<Rect> home = Kestro::DrawnModels(arrow, Require(Camera::Main()));
    ASSERT_TRUE(home);
    const std::vector<Kestro::IPadSign*> signs = Resolve<Kestro::IScreenLayout>().Signs();
    const auto shown = std::ranges::find_if(signs, [](const Kestro::IPadSign* sign) {
        return !sign->IsStoodOn() && sign->SignObject().IsActiveInHierarchy() &&
               sign->SignObject().GetTransform().IsUnder(Object(kPad).GetTransform());
    });
    ASSERT_NE(shown, signs.end()) << "no pad's count shows";
    const Kestro::IPadSign& sign = **shown;
    Transform& pad = Object(kPad).GetTransform();
    const Vec3 was = pad.Position();

    BringTo(sign, pad, {home->Center().x, home->min.y - 10});
    LeadDown(2);
    ASSERT_TRUE(Kestro::Overlap(sign.Area(false), *home))
        << "the count " << Describe(sign.Area(false)) << " was not brought under the arrow " << Describe(*home);
    const std::optional<Rect> drawn = Kestro::DrawnModels(arrow, Require(Camera::Main()));
    ASSERT_TRUE(drawn);
    if (Kestro::Overlap(*drawn, sign.Area(false)))
        EXPECT_TRUE(_foot->IsFaint()) << "the arrow " << Describe(*drawn) << " lies whole on the count "
                                      << Describe(sign.Area(false));

    pad.SetPosition(was);
    LeadDown(30);
    const std::optional<Rect> back = Kestro::DrawnModels(arrow, Require(Camera::Main()));
    EXPECT_TRUE(back && glm::distance(back->Center(), home->Center()) < 2) << "it does not come back to its place";
    EXPECT_FALSE(_foot->IsFaint());
}

}  // namespace
}  // namespace Norvane::Testing
