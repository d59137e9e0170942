// Where the edge arrow stands among the signs, the HUD and the player: on the border of the clear view, never inside.
#include <gmock/gmock.h>

#include "game/progression/guidance/edge_placement.h"

namespace Norvane::Testing {
namespace {

using Kestro::EdgeScene;

// A portrait screen, a clear view like the game's, and an arrow 60 across: the arrow's middle runs round
// [84,222 .. 402,757].
constexpr Rect kScreen{{0, 0}, {540, 960}};
constexpr Rect kClearView{{54, 192}, {432, 787}};
constexpr Vec2 kHalf{30, 30};

/// Everything but the middle of the bottom edge, x 260 to 280, taken by signs.
std::vector<Rect> SignsAllRoundButTheBottomMiddle() {
    return {{{0, 700}, {540, 960}},
            {{0, 0}, {100, 960}},
            {{380, 0}, {540, 960}},
            {{0, 0}, {230, 300}},
            {{310, 0}, {540, 300}}};
}

struct Case {
    std::string name;
    EdgeScene scene;
    std::optional<Vec2> expected;
};

void PrintTo(const Case& tried, std::ostream* out) {
    *out << tried.name;
}

EdgeScene Scene(Vec2 from, Vec2 towards) {
    return {.screen = kScreen, .clearView = kClearView, .from = from, .towards = towards, .half = kHalf};
}

EdgeScene With(EdgeScene scene, std::vector<Rect> signs, std::vector<Rect> covers, Rect player = {}) {
    scene.signs = std::move(signs);
    scene.covers = std::move(covers);
    scene.player = player;
    return scene;
}

std::vector<Case> Cases() {
    const Rect stick{{200, 40}, {340, 250}};
    return {
        {"StraightDownWithNothingInTheWay", Scene({270, 500}, {0, -1}), Vec2(270, 222)},
        {"OnTheLineTowardTheGoal", Scene({270, 500}, {1, 1}), Vec2(402, 632)},
        {"IntoACorner", Scene({300, 438}, {-1, -1}), Vec2(84, 222)},
        {"TheStickTakesTheSpotSoItMovesToTheNearerSide", With(Scene({300, 500}, {0, -1}), {}, {stick}), Vec2(370, 222)},
        {"AWholeBorderTakenSoItGoesRoundTheNearerCorner", With(Scene({270, 500}, {0, -1}), {}, {{{0, 0}, {540, 260}}}),
         Vec2(402, 290)},
        {"ASignOnTheSpotSendsItAlongTheBorder", With(Scene({270, 500}, {0, 1}), {{{250, 700}, {330, 770}}}, {}),
         Vec2(220, 757)},
        {"OffThePlayerStandingOnTheBorder", With(Scene({270, 400}, {0, -1}), {}, {}, {{240, 150}, {300, 260}}),
         Vec2(210, 222)},
        {"OverThePlayerWhereNothingElseIsClear",
         With(Scene({270, 400}, {0, -1}), SignsAllRoundButTheBottomMiddle(), {}, {{255, 150}, {285, 260}}),
         Vec2(270, 222)},
        {"OverTheHudWhereNothingElseIsClear",
         With(Scene({270, 400}, {0, -1}), SignsAllRoundButTheBottomMiddle(), {{{255, 150}, {285, 260}}}),
         Vec2(270, 222)},
        {"NeverOverASign", With(Scene({270, 400}, {0, -1}), {kScreen}, {}), std::nullopt},
        {"AClearViewBeyondTheScreenStopsAtItsEdge",
         EdgeScene{.screen = kScreen,
                   .clearView = {{-100, -100}, {640, 1060}},
                   .from = {270, 500},
                   .towards = {0, -1},
                   .half = kHalf},
         Vec2(270, 30)},
        {"APlayerUnderTheHudStillGetsItOnTheBorder", With(Scene({270, 100}, {0, 1}), {}, {stick}), Vec2(270, 757)},
        {"AClearViewNarrowerThanTheArrow",
         EdgeScene{.screen = kScreen,
                   .clearView = {{250, 192}, {290, 787}},
                   .from = {270, 500},
                   .towards = {1, 0},
                   .half = kHalf},
         Vec2(270, 500)},
    };
}

class EdgePlacementTest : public testing::TestWithParam<Case> {};

bool OnTheBorder(Vec2 at, const Rect& track) {
    constexpr float kNear = 0.05f;
    const bool inside = at.x >= track.min.x - kNear && at.x <= track.max.x + kNear && at.y >= track.min.y - kNear &&
                        at.y <= track.max.y + kNear;
    const bool onAnEdge = std::abs(at.x - track.min.x) < kNear || std::abs(at.x - track.max.x) < kNear ||
                          std::abs(at.y - track.min.y) < kNear || std::abs(at.y - track.max.y) < kNear;
    return inside && onAnEdge;
}

bool Overlaps(Vec2 at, const Rect& area) {
    const Rect arrow{at - kHalf, at + kHalf};
    constexpr float kTouching = 0.05f;
    return arrow.min.x < area.max.x - kTouching && area.min.x + kTouching < arrow.max.x &&
           arrow.min.y < area.max.y - kTouching && area.min.y + kTouching < arrow.max.y;
}

TEST_P(EdgePlacementTest, StandsOnTheBorderClearOfWhatItMustKeepOff) {
    const Case& tried = GetParam();
    const std::optional<Vec2> at = Kestro::PlaceOnEdge(tried.scene);
    ASSERT_EQ(at.has_value(), tried.expected.has_value());
    if (!at) return;
    EXPECT_NEAR(at->x, tried.expected->x, 0.05f);
    EXPECT_NEAR(at->y, tried.expected->y, 0.05f);
    const Rect onScreen{glm::max(tried.scene.clearView.min, kScreen.min) + kHalf,
                        glm::min(tried.scene.clearView.max, kScreen.max) - kHalf};
    if (onScreen.min.x < onScreen.max.x) {
        EXPECT_TRUE(OnTheBorder(*at, onScreen)) << at->x << ", " << at->y;
    }
    for (const Rect& sign : tried.scene.signs) EXPECT_FALSE(Overlaps(*at, sign)) << "over a sign";
}

INSTANTIATE_TEST_SUITE_P(Borders, EdgePlacementTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

/// A border crowded on every side but one gap: whichever way the goal lies, the arrow finds the gap, on the border.
TEST(EdgePlacement, FindsTheOneGapWhicheverWayTheGoalLies) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float angle = glm::radians(static_cast<float>(degrees));
        EdgeScene scene =
            With(Scene({270, 500}, {std::cos(angle), std::sin(angle)}), {},
                 {{{0, 0}, {540, 300}}, {{0, 0}, {100, 960}}, {{0, 700}, {540, 960}}}, {{380, 0}, {540, 420}});
        scene.signs = {{{380, 520}, {540, 960}}};
        const std::optional<Vec2> at = Kestro::PlaceOnEdge(scene);
        ASSERT_TRUE(at) << degrees;
        // The gap on the right side: y from 450 (above the player) to 490 (below the sign).
        EXPECT_NEAR(at->x, 402, 0.05f) << degrees;
        EXPECT_GE(at->y, 450 - 0.05f) << degrees;
        EXPECT_LE(at->y, 490 + 0.05f) << degrees;
    }
}

/// The HUD of a 540 by 960 window in the first city, as the game draws it, in pixels from the top left: the header's
/// badge, name, level bar and counters, the settings, Shop, Recipes, Offer and Goal buttons, a carried row and the
/// stick.
std::vector<Rect> HudAt540By960() {
    return {{{8, 6}, {76, 74}},     {{78, 8}, {228, 34}},       {{56, 31}, {216, 63}},       {{232, 15}, {394, 65}},
            {{404, 15}, {526, 65}}, {{461, 78}, {517, 141.5f}}, {{440, 142}, {538, 235.5f}}, {{440, 747}, {538, 840}},
            {{2, 854}, {100, 936}}, {{440, 854}, {538, 936}},   {{12, 199}, {106, 247}},     {{200, 775}, {340, 915}}};
}

/// The HUD turned upside down, as the canvas has it: y from the bottom.
std::vector<Rect> UpsideDown(const std::vector<Rect>& areas) {
    std::vector<Rect> turned;
    for (const Rect& area : areas) turned.push_back({{area.min.x, 960 - area.max.y}, {area.max.x, 960 - area.min.y}});
    return turned;
}

/// The clear view is the window within the margin, and off a band of the HUD only where it spans an edge: the header
/// at 540 wide does, the header split in two at a wider window and the buttons and stick along the bottom do not.
TEST(EdgePlacement, TheClearViewKeepsOffABandOfTheHudOnlyWhereItSpansAnEdge) {
    constexpr Vec2 kArrow{112, 112};
    constexpr float kMargin = 8;
    const std::vector<Rect> hud = HudAt540By960();
    const std::vector<Rect> header(hud.begin(), hud.begin() + 5);
    const std::vector<Rect> bottom{hud[7], hud[8], hud[9], hud[11]};
    const std::vector<Rect> splitHeader{{{8, 6}, {228, 74}}, {{404, 15}, {532, 65}}};
    const std::vector<Rect> cardInTheMiddle{{{0, 300}, {540, 360}}};
    const Rect inset{{kMargin, kMargin}, {540 - kMargin, 960 - kMargin}};
    const struct {
        const char* name;
        std::vector<Rect> covers;
        Rect expected;
    } cases[] = {
        {"NoHud", {}, inset},
        {"TheHeader", header, {{kMargin, 63 + kMargin}, inset.max}},
        {"TheHeaderUpsideDown", UpsideDown(header), {inset.min, {inset.max.x, 960 - 63 - kMargin}}},
        {"TheWholeHud", hud, {{kMargin, 63 + kMargin}, inset.max}},
        {"AHeaderWithARoomyGap", splitHeader, inset},
        {"TheButtonsAndTheStickAlongTheBottom", bottom, inset},
        {"ACardAcrossTheMiddle", cardInTheMiddle, inset},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(Kestro::ClearViewOf(kScreen, tried.covers, kArrow, kMargin), tried.expected) << tried.name;
}

struct HudCase {
    std::string name;
    Vec2 towards;
    Vec2 expected;
};

void PrintTo(const HudCase& tried, std::ostream* out) {
    *out << tried.name;
}

class EdgePlacementInTheHudTest : public testing::TestWithParam<HudCase> {};

/// Whichever way the goal lies, the arrow stands at the window's edge, or just below the header that spans it, clear of
/// the HUD and the player: never beside a button deep in the window.
TEST_P(EdgePlacementInTheHudTest, StandsAtTheWindowsEdgeClearOfTheHud) {
    constexpr Vec2 kArrow{112, 112};
    constexpr float kMargin = 8, kAtTheEdge = 24, kHeaderBottom = 74;
    const std::vector<Rect> hud = HudAt540By960();
    const Rect clearView = Kestro::ClearViewOf(kScreen, hud, kArrow, kMargin);
    // The header spans the window down to its level bar; the badge and the settings below that are kept off as any HUD.
    EXPECT_EQ(clearView, (Rect{{kMargin, 63 + kMargin}, {540 - kMargin, 960 - kMargin}}));
    const HudCase& tried = GetParam();
    const Rect player{{250, 330}, {325, 420}};
    const EdgeScene scene{.screen = kScreen,
                          .clearView = clearView,
                          .covers = hud,
                          .player = player,
                          .from = {288, 402},
                          .towards = glm::normalize(tried.towards),
                          .half = 0.5f * kArrow};
    const std::optional<Vec2> at = Kestro::PlaceOnEdge(scene);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, tried.expected.x, 0.05f);
    EXPECT_NEAR(at->y, tried.expected.y, 0.05f);
    const Rect arrow{*at - 0.5f * kArrow, *at + 0.5f * kArrow};
    const float in = std::min({arrow.min.x, 540 - arrow.max.x, arrow.min.y - kHeaderBottom, 960 - arrow.max.y});
    EXPECT_LE(in, kAtTheEdge) << at->x << ", " << at->y;
    for (const Rect& cover : hud) EXPECT_FALSE(Overlaps(*at, cover)) << "over the HUD";
    EXPECT_FALSE(Overlaps(*at, player)) << "over the player";
}

INSTANTIATE_TEST_SUITE_P(
    Hud, EdgePlacementInTheHudTest,
    testing::Values(
        // Straight to each side: under the header's counters, down the left past Offer and the stick, and either side.
        HudCase{"Up", {0, -1}, {288, 127}}, HudCase{"DownPastTheStickAndOffer", {0, 1}, {64, 798}},
        HudCase{"Left", {-1, 0}, {64, 402}}, HudCase{"Right", {1, 0}, {476, 402}},
        // Into each corner: beside the badge, beside the Shop, above Offer, above Recipes.
        HudCase{"TopLeftCorner", {-224, -275}, {64, 130}}, HudCase{"TopRightCorner", {188, -275}, {384, 127}},
        HudCase{"BottomLeftCorner", {-224, 494}, {64, 798}}, HudCase{"BottomRightCorner", {188, 494}, {476, 691}},
        // Where a button on a side takes the spot, it slides along that side to the nearer free end.
        HudCase{"UnderTheShop", {1, -0.6f}, {476, 291.5f}}, HudCase{"BelowTheCarriedRow", {-1, -0.7f}, {64, 303}},
        HudCase{"UpLeftAboveTheCarriedRow", {-1, -1}, {64, 143}}),
    [](const testing::TestParamInfo<HudCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Norvane::Testing
