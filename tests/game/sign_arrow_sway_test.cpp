// The arrow over the goal's sign, on a sign that sways to and fro across the farthest that it may move off its pad and
// still carry it: gone farther, the sign carries it again only once well back, so that it does not grow and shrink.
#include "framework/world/deposits/deposits.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/progression/guidance/pointer_rules.h"
#include "game/ui/game/on_screen_sign.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

constexpr std::string_view kGoal = "PA_HOUSE_1_FLOOR_LVL1";

/// A sign that stands in the middle of the screen, as far off where it would stand unmoved as the test sets, and notes
/// whether the pointer lets the arrow over it show.
class SwayingSign : public Component, public Kestro::IPadSign {
public:
    SceneObject& SignObject() const override { return GetObject(); }
    bool IsOnScreen() const override { return true; }
    Vec2 Tip() const override { return home + Vec2(off, 0); }
    Vec2 HomeTip() const override { return home; }
    Rect Area(bool /*withTopper*/) const override { return {Tip() - Vec2(40, 0), Tip() + Vec2(40, 50)}; }
    void Carry(Transform* carried, Vec2, float, float) override { topper = carried; }
    Transform* Topper() const override { return topper; }
    void ShowTopper(bool isShown) override { shown = isShown; }
    float ShortReach() const override { return reach; }

    Vec2 home{0};
    /// The short reach of the pad's own sign, which it stands in for.
    float reach = 0;
    float off = 0;
    Transform* topper = nullptr;
    bool shown = false;
};

class SignArrowSwayTest : public GuidedCityTest {};

TEST_F(SignArrowSwayTest, GoneFarOffItsPadTheSignCarriesTheArrowAgainOnlyOnceWellBack) {
    Play();
    StandAt(PositionOf(kGoal) + Vec3(0, 0, -2.5f));
    Run(1);
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float scale = screen.y / 960;
    // Over the pad's own sign, where the pointer looks for it first.
    auto& sign = Require(Object(kGoal).GetTransform().Find("Pad")).GetObject().AddComponent<SwayingSign>();
    sign.home = screen * Vec2(0.5f, 0.45f);
    sign.reach = Require(Object(kGoal).GetComponentInChildren<Kestro::OnScreenSign>()).ShortReach();
    // Logs for the pad, which the way then leads to, with its sign; led elsewhere for a moment first, so that it takes
    // the sign afresh.
    Require(Resolve<Zandor::IDepositsSystem>().Find("character_deposit_MAIN_CHARACTER")).AddAmount("LOG", 5);
    SceneObject& pad = Require(Resolve<Zandor::IPriceAreaSystem>().Find(kGoal)->Visual()).GetSceneObject();
    pad.SetActive(false);
    Run(1);
    pad.SetActive(true);
    Run(1);
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    ASSERT_EQ(Require(pointer).PadSign(), &sign) << "the way does not lead to the pad's sign";
    struct Step {
        /// Pixels off where it would stand unmoved, at 960 high.
        float off;
        bool carries;
    };
    // Out past a short move, 65 px; and back, carrying it again only well back within it, 53 px.
    const float reach = sign.reach, back = reach - Kestro::kWellBack;
    const std::vector<Step> sway{{0, true},          {reach + 5, false}, {reach - 5, false}, {back + 1, false},
                                 {reach + 5, false}, {back - 1, true},   {reach - 5, true},  {reach - 1, true},
                                 {reach + 1, false}, {reach - 7, false}};
    for (const Step& step : sway) {
        sign.off = step.off * scale;
        Frames(2);
        EXPECT_EQ(sign.shown, step.carries) << step.off << " px off its pad";
    }
}

}  // namespace
}  // namespace Norvane::Testing
