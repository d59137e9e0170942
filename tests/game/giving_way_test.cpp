// Who gives way to whom over the world, as one table says it, and what the builder gathers from it for each placer.
#include <gtest/gtest.h>

#include <span>
#include <tuple>

#include "game/contracts/giving_way.h"
#include "game/contracts/screen_space.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

constexpr std::array kKinds = {Drawn::Hud,       Drawn::Figure,  Drawn::Count, Drawn::Mark,          Drawn::GivingMark,
                               Drawn::Label,     Drawn::Sign,    Drawn::Arrow, Drawn::SignWithArrow, Drawn::GoalSign,
                               Drawn::Character, Drawn::Picture, Drawn::Ground};
constexpr std::array kPlacers = {Placer::Sign,  Placer::GoalSign, Placer::Count,   Placer::Bubble,
                                 Placer::Words, Placer::Mark,     Placer::FirmMark};

const char* Name(Placer placer) {
    constexpr std::array kNames = {"sign", "goal's sign", "count", "bubble", "words", "mark", "firm mark"};
    return kNames[static_cast<std::size_t>(placer)];
}

const char* Name(Drawn kind) {
    constexpr std::array kNames = {"hud",   "figure",     "count",     "mark",      "giving mark", "label", "sign",
                                   "arrow", "sign+arrow", "goal sign", "character", "picture",     "ground"};
    return kNames[static_cast<std::size_t>(kind)];
}

/// The kinds by name, in that order; those asked together joined by '+', and a '|' after the first `never`.
std::string Named(std::span<const DrawnSet> order, std::size_t never) {
    std::string named;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0) named += i == never ? " | " : ", ";
        std::string together;
        for (const Drawn kind : kKinds) {
            if (order[i].Has(kind)) together += (together.empty() ? "" : "+") + std::string(Name(kind));
        }
        named += together;
    }
    return named;
}

/// What the placer keeps off, in the order that the table gives.
std::string OrderOf(Placer placer) {
    const GivesWay& row = GivesWayTo(placer);
    return Named(row.Order(), row.never);
}

TEST(GivingWay, EachPlacerKeepsOffWhatTheTableSaysInItsOrder) {
    const std::vector<std::pair<Placer, std::string>> expected = {
        {Placer::Sign, "hud, figure, count | mark, label, goal sign"},
        {Placer::GoalSign, "hud, figure, count | mark, label"},
        {Placer::Count, "hud, figure | mark, label, ground"},
        {Placer::Bubble, "sign+arrow, mark+giving mark, label, hud, figure, character, picture+ground"},
        {Placer::Words, "sign+arrow+picture, mark+giving mark, label, hud, figure, character, ground"},
        {Placer::Mark, "hud, figure, mark, label, sign+arrow, ground"},
        {Placer::FirmMark, "count"},
    };
    for (const auto& [placer, order] : expected) EXPECT_EQ(OrderOf(placer), order) << Name(placer);
}

TEST(GivingWay, WhoGivesWayToWhom) {
    // A row for each placer, a column for each kind, in the order of `kKinds`: 'x' where it keeps off that kind.
    const std::vector<std::pair<Placer, std::string>> expected = {
        {Placer::Sign, "xxxx.x...x..."},     {Placer::GoalSign, "xxxx.x......."}, {Placer::Count, "xx.x.x......x"},
        {Placer::Bubble, "xx.xxxxx..xxx"},   {Placer::Words, "xx.xxxxx..xxx"},    {Placer::Mark, "xx.x.x..x...x"},
        {Placer::FirmMark, "..x.........."},
    };
    for (const auto& [placer, keeps] : expected) {
        std::string row;
        for (const Drawn kind : kKinds) row += KeepsOff(placer, kind) ? 'x' : '.';
        EXPECT_EQ(row, keeps) << Name(placer);
    }
    // No sign gives way to a mark that moves off the signs itself, nor to another sign but the goal's; nothing to
    // another character but the words over a stack, nor to the picture on a pad but they and the bubbles; the rings on
    // the ground only the count of the pad stood on, the bubbles, the words and the marks that give way, and those last
    // of all.
    for (const Placer sign : {Placer::Sign, Placer::GoalSign, Placer::Count}) {
        EXPECT_FALSE(KeepsOff(sign, Drawn::GivingMark)) << Name(sign);
        EXPECT_FALSE(KeepsOff(sign, Drawn::Sign)) << Name(sign);
    }
    for (const Placer placer : kPlacers) {
        EXPECT_EQ(KeepsOff(placer, Drawn::Picture), placer == Placer::Words || placer == Placer::Bubble)
            << Name(placer);
        const bool ground =
            placer == Placer::Count || placer == Placer::Bubble || placer == Placer::Words || placer == Placer::Mark;
        EXPECT_EQ(KeepsOff(placer, Drawn::Ground), ground) << Name(placer);
        EXPECT_EQ(GivesUpTheGround(placer), ground) << Name(placer);
    }
}

TEST(GivingWay, KindsAskedTogetherComeFromOneList) {
    // The layout reads a set of kinds from one list, in the order drawn: a sign with the arrow over it, and the
    // picture on its pad, or the marks, those that give way only with those that do not; the rings on the ground with
    // the pictures on the pads.
    const std::array together = {DrawnSet(Drawn::Sign | Drawn::Arrow),
                                 DrawnSet(Drawn::Sign | Drawn::Arrow | Drawn::Picture),
                                 DrawnSet(Drawn::Mark | Drawn::GivingMark), DrawnSet(Drawn::Picture | Drawn::Ground)};
    for (const Placer placer : kPlacers) {
        const GivesWay& row = GivesWayTo(placer);
        ASSERT_LE(row.count, GivesWay::kMost);
        ASSERT_LE(row.never, row.count);
        for (const DrawnSet set : row.Order()) {
            const auto kinds = std::ranges::count_if(kKinds, [&](Drawn kind) { return set.Has(kind); });
            EXPECT_TRUE(kinds == 1 || std::ranges::find(together, set) != together.end()) << Name(placer);
        }
    }
}

TEST(GivingWay, TheLabelsAreAskedBeforeTheMarksAheadOfThem) {
    const std::vector<std::pair<Placer, std::string>> expected = {
        {Placer::Sign, "hud, figure, count | label, mark, goal sign"},
        {Placer::Count, "hud, figure | label, mark, ground"},
        {Placer::Bubble, "sign+arrow, label, mark+giving mark, hud, figure, character, picture+ground"},
        {Placer::Mark, "hud, figure, label, mark, sign+arrow, ground"},
    };
    for (const auto& [placer, order] : expected) {
        const GivesWay& row = GivesWayTo(placer);
        const auto asked = AskingOrder(row);
        EXPECT_EQ(Named({asked.data(), row.count}, row.never), order) << Name(placer);
    }
}

/// A small screen with one or two of each kind, each a box of its own, at `x` of its place in this list.
std::vector<DrawnBox> Fixture() {
    std::vector<DrawnBox> boxes;
    const auto add = [&](Drawn kind) {
        const float x = 10.0f * static_cast<float>(boxes.size());
        boxes.push_back({{{x, 0}, {x + 8, 8}}, kind});
    };
    // Two signs, the first with the arrow over it, and marks of both sorts in turn, as the layout lists them.
    for (const Drawn kind :
         {Drawn::Hud, Drawn::Hud, Drawn::Figure, Drawn::Figure, Drawn::Count, Drawn::Sign, Drawn::Arrow, Drawn::Sign,
          Drawn::SignWithArrow, Drawn::SignWithArrow, Drawn::GoalSign, Drawn::Mark, Drawn::GivingMark, Drawn::Mark,
          Drawn::Label, Drawn::Label, Drawn::Character, Drawn::Picture, Drawn::Ground})
        add(kind);
    return boxes;
}

/// The boxes by their place in the fixture.
std::string Places(std::span<const Rect> boxes) {
    std::string places;
    for (const Rect& box : boxes) places += (places.empty() ? "" : " ") + std::to_string(int(box.min.x / 10));
    return places;
}

TEST(GivingWay, TheBuilderGivesEachPlacerWhatItGatheredBefore) {
    const std::vector<DrawnBox> boxes = Fixture();
    const DrawnBoxes drawn(boxes);
    // As each placer listed them itself: the signs the HUD, the figure, the count, the firm marks, the labels and,
    // but the goal's, the goal's sign; the bubbles and the words the signs with their arrows, all the marks, the
    // labels, the HUD, the figure and, for the words, the pictures on the pads and the other characters; the marks the
    // HUD, the figure, the firm marks, the labels and the signs with what stands on them.
    const std::vector<std::pair<Placer, std::string>> expected = {
        {Placer::Sign, "0 1 2 3 4 11 13 14 15 10"},
        {Placer::GoalSign, "0 1 2 3 4 11 13 14 15"},
        {Placer::Count, "0 1 2 3 11 13 14 15 18"},
        {Placer::Bubble, "5 6 7 11 12 13 14 15 0 1 2 3 16 17 18"},
        {Placer::Words, "5 6 7 17 11 12 13 14 15 0 1 2 3 16 18"},
        {Placer::Mark, "0 1 2 3 11 13 14 15 8 9 18"},
        {Placer::FirmMark, "4"},
    };
    for (const auto& [placer, places] : expected) {
        const InTheWay way = Gather(placer, drawn);
        EXPECT_EQ(Places(way.all), places) << Name(placer);
        EXPECT_EQ(way.ends[GivesWayTo(placer).count - 1], way.all.size()) << Name(placer);
    }
    // What a sign never covers comes first, and the rest after it, as it asks for them apart.
    const std::size_t never = GivesWayTo(Placer::Sign).never;
    EXPECT_EQ(Places(Gather(Placer::Sign, drawn, 0, never).all), "0 1 2 3 4");
    EXPECT_EQ(Places(Gather(Placer::Sign, drawn, never).all), "11 13 14 15 10");
}

TEST(GivingWay, TheGroundIsCutFromAllThatCameBeforeIt) {
    const std::vector<DrawnBox> boxes = Fixture();
    const DrawnBoxes drawn(boxes);
    // All but the rings on the ground, and the pictures on the pads kept off with them; then those rings. Nothing is
    // cut off for those that keep off no ring, or where none was met.
    const std::vector<std::tuple<Placer, std::string, std::string>> expected = {
        {Placer::Bubble, "5 6 7 11 12 13 14 15 0 1 2 3 16", "17 18"},
        {Placer::Words, "5 6 7 17 11 12 13 14 15 0 1 2 3 16", "18"},
        {Placer::Mark, "0 1 2 3 11 13 14 15 8 9", "18"},
    };
    for (const auto& [placer, before, ground] : expected) {
        const InTheWay way = Gather(placer, drawn);
        const TheGroundCut cut = TheGround(placer, way);
        EXPECT_EQ(Places(cut.before), before) << Name(placer);
        EXPECT_EQ(Places(cut.ground), ground) << Name(placer);
        // One list, cut in two: the rings follow straight on from the rest.
        EXPECT_EQ(cut.before.data(), way.all.data()) << Name(placer);
        EXPECT_EQ(cut.before.size() + cut.ground.size(), way.all.size()) << Name(placer);
    }
    const InTheWay signs = Gather(Placer::Sign, drawn);
    EXPECT_TRUE(TheGround(Placer::Sign, signs).ground.empty());
    EXPECT_EQ(TheGround(Placer::Sign, signs).before.size(), signs.all.size());
    const Rect reach{{0, 0}, {100, 8}};
    EXPECT_TRUE(TheGround(Placer::Mark, Gather(Placer::Mark, drawn, 0, GivesWay::kMost, &reach)).ground.empty());
}

TEST(GivingWay, TheBuilderKeepsOnlyWhatMeetsTheReachAndTellsWhereEachKindEnds) {
    const std::vector<DrawnBox> boxes = Fixture();
    const DrawnBoxes drawn(boxes);
    // Reaching from the second sign over the marks to the first label.
    const Rect reach{{69, 0}, {145, 8}};
    const InTheWay way = Gather(Placer::Bubble, drawn, 0, GivesWay::kMost, &reach);
    EXPECT_EQ(Places(way.all), "7 11 12 13 14");
    EXPECT_EQ((std::vector<std::size_t>(way.ends.begin(), way.ends.begin() + 5)),
              (std::vector<std::size_t>{1, 4, 5, 5, 5}));
}

TEST(GivingWay, TheYesOrNoFormMeetsWhatTheBuilderGathers) {
    const std::vector<DrawnBox> boxes = Fixture();
    const DrawnBoxes drawn(boxes);
    for (const Placer placer : kPlacers) {
        const std::vector<Rect> all = Gather(placer, drawn).all;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Rect& box = boxes[i].box;
            const bool gathered = std::ranges::find(all, box) != all.end();
            EXPECT_EQ(MeetsAny(placer, drawn, box.Grown(-1)), gathered) << Name(placer) << " at " << Describe(box);
        }
        // What lies beside everything meets nothing.
        EXPECT_FALSE(MeetsAny(placer, drawn, {{0, 20}, {400, 30}})) << Name(placer);
    }
}

Rect Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

/// A bubble that the figure or its stack covers, and what a short move does about it.
TEST(IsCoveredByTheFigure, OnlyWhereTheFigureMeetsItAndNoShortMoveClearsIt) {
    const Rect room = Box(0, 0, 540, 960);
    const Rect area = Box(200, 500, 260, 560);
    const Rect figure = Box(210, 380, 250, 470);
    struct Case {
        const char* name;
        std::vector<Rect> figures;
        Rect area;
        bool down = false;
        bool covered;
        /// What else it keeps off, beside the figures.
        std::vector<Rect> others;
    };
    const std::vector<Case> cases = {
        {"no figure drawn", {}, area, false, false, {Box(180, 490, 280, 570)}},
        {"the figure below it", {figure}, area, false, false},
        {"touching its edge", {Box(210, 440, 250, 500)}, area, false, false},
        {"over its lower edge, a short move up clears it", {Box(210, 460, 250, 510)}, area, false, false},
        {"the stack over all of it", {figure, Box(215, 470, 245, 620)}, area, false, true},
        {"the figure wider and taller than it", {Box(150, 450, 310, 610)}, area, false, true},
        {"over it, where the top of the screen stops a move up",
         {Box(180, 870, 280, 905)},
         Box(200, 890, 260, 950),
         false,
         true},
        {"its top covered, where it may move down", {Box(180, 540, 280, 700)}, area, true, false},
        {"its top covered, where it may not", {Box(180, 540, 280, 700)}, area, false, true},
        {"over its corner, a short move aside clears it", {Box(240, 400, 290, 600)}, area, false, false},
        {"over its corner, and the HUD beside it",
         {Box(240, 400, 290, 600)},
         area,
         false,
         true,
         {Box(100, 480, 190, 620)}},
        {"something else over it, the figure away", {figure}, area, false, false, {Box(180, 490, 280, 570)}},
    };
    for (const Case& test : cases) {
        std::vector<Rect> keptOff = test.others;
        keptOff.insert(keptOff.end(), test.figures.begin(), test.figures.end());
        EXPECT_EQ(IsCoveredByTheFigure(test.figures, keptOff, test.area, room, 40, 4, test.down), test.covered)
            << test.name;
    }
}

/// A pad's sign that the figure or its stack may cover, and what its placer found: the sign is read over its pad's
/// front edge only where the figure meets it and nothing clears it at its own size, as a bubble moves beside the
/// figure.
TEST(IsCoveredByTheFigure, ASignWhereItsPlacerFoundNoClearingAtItsSize) {
    const Rect area = Box(200, 500, 260, 560);
    const Rect figure = Box(210, 380, 250, 470), stack = Box(215, 470, 245, 620);
    struct Case {
        const char* name;
        std::vector<Rect> figures;
        bool clearedAtItsSize;
        bool covered;
    };
    const std::vector<Case> cases = {
        {"no figure drawn, nothing clears it", {}, false, false},
        {"the figure below it, nothing clears it", {figure}, false, false},
        {"touching its edge, nothing clears it", {Box(210, 440, 250, 500)}, false, false},
        {"the stack over it, moved clear at its size", {figure, stack}, true, false},
        {"the stack over it, only shrunk or hidden", {figure, stack}, false, true},
        {"the figure over its corner, only shrunk or hidden", {Box(240, 400, 290, 520)}, false, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(IsCoveredByTheFigure(test.figures, area, test.clearedAtItsSize), test.covered) << test.name;
    }
    // The bubble's form is the sign's over the clearing that a short move finds.
    const Rect room = Box(0, 0, 540, 960);
    for (const Case& test : cases) {
        const bool cleared = ClearWay({area, area, {}, test.figures, false}, room, 40, 4, Vec2(0)).has_value();
        EXPECT_EQ(IsCoveredByTheFigure(test.figures, test.figures, area, room, 40, 4),
                  IsCoveredByTheFigure(test.figures, area, cleared))
            << test.name;
    }
}

}  // namespace
}  // namespace Norvane::Testing
