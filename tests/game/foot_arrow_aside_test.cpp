// The arrow at the player's feet, pointing away from the camera, where the stack on the player's back is drawn: it
// steps out along its way until it clears the figure and the stack, and past a stack too tall for that, it stands
// beside its way.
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

class FootArrowAsideTest : public GuidedCityTest {
protected:
    void SetUp() override {
        Play();
        StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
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

}  // namespace
}  // namespace Norvane::Testing
