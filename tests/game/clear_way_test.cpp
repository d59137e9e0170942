// The placing of what is drawn over the world, as rectangles alone: the least move that brings a box inside the
// screen (`ShiftInto`), and the least that also clears it of what it keeps off (`ClearWay`).
#include <gtest/gtest.h>

#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

Rect Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

std::string Describe(const std::optional<Vec2>& shift) {
    return shift ? fmt::format("({:g}, {:g})", shift->x, shift->y) : "none";
}

TEST(ShiftInto, BringsABoxInByTheLeastMoveAndCentresOneLargerThanTheRoom) {
    const Rect room = Box(0, 0, 200, 100);
    struct Case {
        const char* name;
        Rect area;
        Vec2 shift;
    };
    const std::vector<Case> cases = {
        {"inside", Box(10, 10, 30, 30), {0, 0}},
        {"touching the edges", Box(0, 0, 200, 100), {0, 0}},
        {"cut at the left", Box(-5, 10, 15, 30), {5, 0}},
        {"cut at the right and the top", Box(190, 90, 210, 105), {-10, -5}},
        {"cut at the bottom", Box(50, -20, 70, 10), {0, 20}},
        {"wider than the room", Box(-50, 10, 350, 30), {-50, 0}},
        {"taller than the room, and cut at the left", Box(-10, 0, 10, 140), {10, -20}},
        {"wholly off the screen", Box(-90, 200, -60, 230), {90, -130}},
    };
    for (const Case& test : cases) {
        const Vec2 shift = ShiftInto(test.area, room);
        EXPECT_EQ(shift, test.shift) << test.name << ": " << Describe(std::optional(shift));
    }
}

struct ClearCase {
    const char* name;
    Rect area;
    std::vector<Rect> inTheWay;
    float reach = 40, gap = 2;
    Vec2 before{0};
    bool down = false;
    std::optional<Vec2> shift;
};

TEST(ClearWay, MovesTheLeastThatClearsWhatIsInTheWay) {
    const Rect room = Box(0, 0, 200, 200);
    const Rect area = Box(50, 50, 60, 60);
    const std::vector<ClearCase> cases = {
        {.name = "clear where it stands", .area = area, .inTheWay = {Box(70, 50, 80, 60)}, .shift = Vec2(0)},
        {.name = "touching counts as clear", .area = area, .inTheWay = {Box(60, 50, 70, 60)}, .shift = Vec2(0)},
        // Up would be 17 and right 22: left, by 7 with the gap, is least.
        {.name = "blocked on its right", .area = area, .inTheWay = {Box(55, 45, 70, 65)}, .shift = Vec2(-7, 0)},
        {.name = "blocked below", .area = area, .inTheWay = {Box(40, 40, 70, 52)}, .shift = Vec2(0, 4)},
        {.name = "the gap kept is its own",
         .area = area,
         .inTheWay = {Box(40, 40, 70, 52)},
         .gap = 10,
         .shift = Vec2(0, 12)},
        // Covered with as much to spare each side: the side that it moved to before.
        {.name = "either side, none before", .area = area, .inTheWay = {Box(48, 45, 62, 70)}, .shift = Vec2(-14, 0)},
        {.name = "either side, right before",
         .area = area,
         .inTheWay = {Box(48, 45, 62, 70)},
         .before = {14, 0},
         .shift = Vec2(14, 0)},
        // Up 22, left 14 and right 14 are all beyond a reach of 10.
        {.name = "blocked on all sides within reach",
         .area = area,
         .inTheWay = {Box(48, 45, 62, 70)},
         .reach = 10,
         .shift = std::nullopt},
        {.name = "down, where it may",
         .area = area,
         .inTheWay = {Box(40, 55, 70, 300)},
         .reach = 15,
         .down = true,
         .shift = Vec2(0, -7)},
        {.name = "but not down where it may not",
         .area = area,
         .inTheWay = {Box(40, 55, 70, 300)},
         .reach = 15,
         .shift = std::nullopt},
        // Left off the first, by 7, it meets the second, and rises past that by 12: a shade less, counted from
        // where it stood before, than straight up past the first by 14.
        {.name = "past one thing into another",
         .area = area,
         .inTheWay = {Box(55, 40, 80, 62), Box(30, 40, 50, 60)},
         .shift = Vec2(-7, 12)},
        // At the left edge it is first brought in, by 5, and then clears what stands there by going up.
        {.name = "at the screen's edge",
         .area = Box(-5, 50, 5, 60),
         .inTheWay = {Box(0, 40, 30, 55)},
         .shift = Vec2(5, 7)},
        // Nothing to the left of the room's edge: to the right, by 13, rather than up by 32.
        {.name = "no room to one side",
         .area = Box(1, 50, 11, 60),
         .inTheWay = {Box(0, 40, 12, 80)},
         .shift = Vec2(13, 0)},
        {.name = "nowhere within the room",
         .area = Box(0, 0, 200, 200),
         .inTheWay = {Box(50, 50, 60, 60)},
         .shift = std::nullopt},
    };
    for (const ClearCase& test : cases) {
        const std::optional<Vec2> shift =
            ClearWay({test.area, test.area, {}, test.inTheWay, test.down}, room, test.reach, test.gap, test.before);
        EXPECT_EQ(Describe(shift), Describe(test.shift)) << test.name;
        if (!shift) continue;
        // Where it lands, it is inside the room, and meets nothing.
        const Rect placed = test.area.Moved(*shift);
        EXPECT_TRUE(Inside(placed, room)) << test.name;
        for (const Rect& other : test.inTheWay) EXPECT_FALSE(Overlap(placed, other)) << test.name;
    }
}

TEST(ClearWay, KeepsTheInnerPartOffSomeThingsAndAllOfItOffOthers) {
    const Rect room = Box(0, 0, 200, 200);
    // The words of a label inside its paper: what they keep off may lie under the paper's margin, and what the paper
    // keeps off may not.
    const Rect inner = Box(52, 52, 58, 58), outer = Box(50, 50, 60, 60);
    const std::vector<Rect> none;
    const std::vector<Rect> underTheMargin = {Box(59, 40, 70, 70)}, overTheWords = {Box(57, 40, 70, 70)};
    EXPECT_EQ(Describe(ClearWay({inner, outer, underTheMargin, none}, room, 40, 2, Vec2(0))), "(0, 0)");
    EXPECT_EQ(Describe(ClearWay({inner, outer, none, underTheMargin}, room, 40, 2, Vec2(0))), "(-3, 0)");
    EXPECT_EQ(Describe(ClearWay({inner, outer, overTheWords, none}, room, 40, 2, Vec2(0))), "(-3, 0)");
    EXPECT_EQ(Describe(ClearWay({inner, outer, none, overTheWords}, room, 40, 2, Vec2(0))), "(-5, 0)");
}

}  // namespace
}  // namespace Norvane::Testing
