// An arrow over a place of its own, such as the one over a tree, comes to be drawn over the count of the pad that the
// player stands on: the count is what the player reads there, and the arrow gives way to it, not the count to the
// arrow.
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/keeps_off_the_player.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "support/free_arrow.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

class CountUnderNoArrowTest : public GuidedCityTest, public testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) { options.screenSize = GetParam(); });
        // The arrow raised here is the only way shown, and the pad, with no coins, goes on asking.
        PlayUnguided();
        Give("money", -Amount("money"));
        Run(0.5);
    }

    /// The object that the arrow was raised over, from the arrow as it is drawn.
    static Transform& PlaceOf(const Transform& arrow) {
        for (const Transform* at = &arrow; at; at = at->Parent()) {
            if (at->GetObject().Name() == "Place") return const_cast<Transform&>(*at);
        }
        throw std::runtime_error("the arrow stands over no place of its own");
    }

    /// Where the arrow is drawn, while it shows.
    static std::optional<Rect> Shown(const Transform& arrow, const Camera& camera) {
        auto drawn = Kestro::DrawnModels(arrow, camera);
        if (!Kestro::ShowsAModel(arrow) || !drawn || drawn->Size().x < 1) return std::nullopt;
        return drawn;
    }
};

/// The player stands on a pad that still asks for something, and an arrow comes to stand right over its count, farther
/// than the count may move off it: the arrow hides for the moment, and shows again once the player steps off the pad.
TEST_P(CountUnderNoArrowTest, AnArrowDrawnOverTheCountOfThePadStoodOnHides) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    const Vec3 padPlace = Require(pad.Find("Pad")).Position();
    StandAt(padPlace);
    Run(1);
    const auto& sign = Require(pad.GetObject().GetComponentInChildren<Kestro::OnScreenSign>());
    ASSERT_TRUE(sign.IsStoodOn()) << "the player does not stand on the pad";
    const Camera& camera = Require(Camera::Main());
    const Rect count = sign.Area(false);
    const float depth = camera.WorldToScreenPoint(sign.GetTransform().Position()).z;
    const Transform& arrow = ArrowOver(camera.ScreenToWorldPoint({count.Center(), depth}));
    Run(1);
    // On the count, its foot on the count's, wherever its model stands over its place: clear of the figure above the
    // count, so that it has no reason to rise.
    Transform& over = PlaceOf(arrow);
    const auto* keeper = [&]() -> const Kestro::KeepsOffThePlayer* {
        for (const Transform* at = &arrow; at; at = at->Parent()) {
            if (const auto* found = at->GetObject().GetComponent<Kestro::KeepsOffThePlayer>()) return found;
        }
        return nullptr;
    }();
    ASSERT_NE(keeper, nullptr);
    // Where it is drawn unmoved, risen over the figure or not.
    const Rect first = Require(Kestro::DrawnModels(arrow, camera)).Moved(-keeper->Moved());
    const Vec2 onTheCount{count.Center().x, count.min.y + first.Size().y / 2};
    over.SetPosition(Kestro::MovedOnScreen(camera, over.Position(), onTheCount - first.Center()));
    Run(1);
    ASSERT_TRUE(sign.IsStoodOn());
    const Rect read = sign.Area(false);
    if (const auto drawn = Shown(arrow, camera))
        EXPECT_FALSE(Kestro::Overlap(*drawn, read))
            << "the arrow " << Describe(*drawn) << " lies over the count " << Describe(read) << " of the pad stood on";
    // Off the pad, with nothing to read there, it stands over its place again.
    StandAt(padPlace + Vec3(0, 0, -7));
    Run(1);
    ASSERT_FALSE(sign.IsStoodOn());
    EXPECT_TRUE(Shown(arrow, camera)) << "the arrow stays hidden once the player has stepped off the pad";
}

INSTANTIATE_TEST_SUITE_P(Screens, CountUnderNoArrowTest, testing::Values(Vec2(540, 960), Vec2(1200, 1600)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Norvane::Testing
