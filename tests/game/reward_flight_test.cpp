// The way round the rest of the HUD that a reward takes to its counter in the header.
#include <gtest/gtest.h>

#include "game/ui/game/reward_flight.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

TEST(RewardFlight, AWayPassesThroughABoxOnlyWhereItRunsInsideIt) {
    const Rect box{{10, 10}, {20, 20}};
    struct Case {
        Vec2 a, b;
        bool through;
    };
    const Case cases[] = {
        {{0, 15}, {30, 15}, true},   // across
        {{15, 0}, {15, 30}, true},   // up, with nothing across
        {{12, 12}, {18, 18}, true},  // wholly inside
        {{0, 10}, {30, 10}, false},  // along its lower edge
        {{0, 20}, {20, 40}, false},  // touching a corner
        {{0, 0}, {5, 30}, false},    // beside it
        {{0, 0}, {9, 9}, false},     // stopping short of it
        {{0, 0}, {0, 0}, false},     // standing still outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassesThrough(c.a, c.b, box), c.through) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
        EXPECT_EQ(PassesThrough(c.b, c.a, box), c.through) << "back the same way";
    }
}

/// Whether every leg of the way from `from` by `way` to `to` passes through none of the boxes.
bool Clear(Vec2 from, const std::vector<Vec2>& way, Vec2 to, std::span<const Rect> boxes) {
    Vec2 at = from;
    for (const Vec2& next : way) {
        for (const Rect& box : boxes) {
            if (PassesThrough(at, next, box)) return false;
        }
        at = next;
    }
    return std::ranges::none_of(boxes, [&](const Rect& box) { return PassesThrough(at, to, box); });
}

// A screen of 540 by 960 with the level's badge in its upper left corner, the rows of what is carried and the order
// card under it, and a column of buttons on the right.
TEST(RewardFlight, TheWayToTheCounterGoesRoundWhatLiesBetweenTheShortestWay) {
    const Rect screen{{0, 0}, {540, 960}};
    const Vec2 badge{42, 920}, coins{400, 940};
    const std::vector<Rect> rows = {{{0, 700}, {110, 880}}}, card = {{{0, 560}, {200, 700}}};
    const std::vector<Rect> both = {rows[0], card[0], {{470, 600}, {540, 880}}};
    struct Case {
        const char* what;
        Vec2 from, to;
        std::span<const Rect> boxes;
        std::size_t turns;
    };
    const Case cases[] = {
        {"from the right, high enough to pass over the rows", {400, 800}, badge, rows, 0},
        {"from the middle, over the rows' corner", {300, 600}, badge, rows, 1},
        {"from under the rows, up beside them", {100, 300}, badge, rows, 2},
        {"from under the card, round it and the rows", {40, 400}, badge, both, 2},
        {"to the coins, the buttons beside the way", {270, 480}, coins, both, 0},
        {"to the coins from under the buttons", {530, 500}, coins, both, 1},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> way = WayRound(c.from, c.to, c.boxes, screen);
        EXPECT_EQ(way.size(), c.turns) << c.what;
        EXPECT_TRUE(Clear(c.from, way, c.to, c.boxes)) << c.what;
        for (const Vec2& turn : way) EXPECT_TRUE(screen.Contains(turn)) << c.what << ": it turns off the screen";
    }
    // Of the corners of the rows, the way goes by the one that leaves it clear, a pixel out.
    const std::vector<Vec2> way = WayRound({300, 600}, badge, rows, screen);
    ASSERT_EQ(way.size(), 1U);
    EXPECT_NEAR(way[0].x, 111, 0.01f);
    EXPECT_NEAR(way[0].y, 881, 0.01f);
}

// The pieces set out from all round the burst: from its left edge, under the rows, the way by their upper corner
// alone would pass through them.
TEST(RewardFlight, TheWayIsClearFromAllRoundTheBurst) {
    const Rect screen{{0, 0}, {540, 960}};
    const std::vector<Rect> rows = {{{0, 700}, {110, 880}}};
    const Vec2 from{160, 600}, badge{42, 920};
    EXPECT_EQ(WayRound(from, badge, rows, screen).size(), 1U) << "from its middle alone";
    const std::vector<Vec2> way = WayRound(from, badge, rows, screen, 100);
    ASSERT_EQ(way.size(), 2U);
    for (int step = 0; step < 16; ++step) {
        const float angle = glm::radians(22.5f * static_cast<float>(step));
        const Vec2 start = from + 100.0f * Vec2(std::cos(angle), std::sin(angle));
        EXPECT_TRUE(Clear(start, way, badge, rows)) << "from " << start.x << "," << start.y;
    }
}

TEST(RewardFlight, AWayRoundByTwoCornersOrNoneWhereNoneIsClear) {
    const Rect screen{{0, 0}, {540, 960}};
    // A wall across the way, with the screen's edge at one end and a post beside the other.
    const std::vector<Rect> wall = {{{100, 400}, {540, 420}}, {{60, 360}, {100, 380}}};
    const std::vector<Vec2> round = WayRound({300, 300}, {300, 600}, wall, screen);
    EXPECT_EQ(round.size(), 2U);
    EXPECT_TRUE(Clear({300, 300}, round, {300, 600}, wall));
    // The counter walled in on every side: it flies straight.
    const std::vector<Rect> walledIn = {{{0, 800}, {540, 820}}, {{0, 820}, {20, 960}}, {{60, 820}, {540, 960}}};
    EXPECT_TRUE(WayRound({270, 300}, {40, 900}, walledIn, screen).empty());
}

}  // namespace
}  // namespace Norvane::Testing
