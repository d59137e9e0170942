// What the next-goal pointer decides, each rule tried as a table of plain data: whether what it points at is in view,
// whether the arrow on a sign has gone too far, what a tutorial's arrow and an order's customer ask for, whether the
// player stands at the step, what the bubble says, which place the arrow stands over; and when to look again.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>

#include "game/progression/guidance/look_again.h"
#include "game/progression/guidance/pointer_rules.h"
#include "support/rects.h"

namespace Norvane::Kestro {

// GoogleTest finds this overload through the namespace of its argument, so it has to stay outside
// the test namespace; without it a failed comparison of asked parts would not print their names.
void PrintTo(ViewPart part, std::ostream* out) {
    // Looked up by the enumerator's number, so the names must keep the enum's order; at() throws
    // for a part that has no name here.
    constexpr std::array kNames{"Model", "Arrow", "Risen", "Place", "Sign", "Pad"};
    *out << kNames.at(static_cast<std::size_t>(part));
}

}  // namespace Norvane::Kestro

namespace Norvane::Testing {
namespace {

using namespace Kestro;

// Heights grow upwards: the header of kCovers fills 900 to 960. At this height of 960 the pixel
// margins in the cases hold as written; taller screens scale them.
const Rect kScreen{{0, 0}, {540, 960}};
/// A header across the top, and a button at the bottom left.
const std::vector<Rect> kCovers{{{0, 900}, {540, 960}}, {{0, 0}, {100, 100}}};

// One row of the view table. The name is also a key: the test of what gets measured looks rows up
// by it, so it must be unique and renamed in both places.
struct ViewCase {
    std::string name;
    ViewInputs inputs;
    bool inView;
};

// Two tests walk this table: one hands the inputs over complete, the other lets them be measured
// piece by piece, and both must reach the same answer for every row.
std::vector<ViewCase> ViewCases() {
    // Each row starts from a middle that lies ahead of the camera (z is 10) and under neither
    // cover, so a row fails only through what it changes. The kind stays at its default, a
    // tutorial's arrow.
    const ViewInputs base{.screen = kScreen, .covers = kCovers, .seen = {270, 480, 10}};
    // Spans 500 to 560 in height, 340 px below the header and 400 px above the button, so no
    // margin comes into play.
    const FreeArrowSeen clear{true, Rect{{250, 500}, {290, 560}}};
    // 4 px below the header: clear, but not with the 6 px to spare.
    const FreeArrowSeen nearTheHeader{true, Rect{{250, 840}, {290, 896}}};
    // The same rectangle as the clear arrow with only the third flag set, so any difference in the
    // answer comes from the rise and not from the position.
    const FreeArrowSeen risen{true, clear.drawn, true};
    // wasInView relaxes the rule: an arrow 4 px below the header may stay in view but may not come
    // into it, which keeps it from flickering at the edge.
    const auto tutorial = [&](FreeArrowSeen arrow, bool showsAModel, bool wasInView = false) {
        ViewInputs in = base;
        in.arrow = arrow;
        in.showsAModel = showsAModel;
        in.wasInView = wasInView;
        return in;
    };
    // showsAModel keeps its default here, because for the free arrow that part is never asked for;
    // the measuring test lists Arrow, Risen and Place alone.
    const auto free = [&](FreeArrowSeen arrow, std::optional<Rect> place) {
        ViewInputs in = base;
        in.kind = ViewInputs::Kind::FreeArrow;
        in.arrow = arrow;
        in.placeDrawn = place;
        return in;
    };
    // Wraps a finished case. At the step a risen arrow is accepted, yet the header still rules it
    // out, as the last two free arrow rows show.
    const auto atTheStep = [](ViewInputs in) {
        in.isAtTheStep = true;
        return in;
    };
    // apart is the player's distance, or nothing when there is no player. It decides whether a
    // partly covered pad matters: at kShortWalk the pad is let off, at 8 or with no player it is
    // not.
    const auto sign = [&](Rect area, std::optional<float> apart, std::optional<Rect> pad, bool onScreen = true) {
        ViewInputs in = base;
        in.kind = ViewInputs::Kind::Sign;
        in.isSignOnScreen = onScreen;
        in.signArea = area;
        in.playerApart = apart;
        in.padDrawn = pad;
        return in;
    };
    // Only the depth differs from the passing case, so a negative z alone must be enough to put
    // the target out of view.
    ViewInputs behind = tutorial(clear, true);
    behind.seen.z = -1;
    // The point (50, 50) lies inside the button, which spans 0 to 100 both ways, while the drawn
    // arrow stays clear; the middle is thus judged on its own.
    ViewInputs middleUnderTheButton = tutorial(clear, true);
    middleUnderTheButton.seen = {50, 50, 10};
    // The pad overlaps the button from 60 to 100 on both axes, so it is partly covered but not
    // hidden. The sign itself touches neither cover.
    const Rect signArea{{230, 520}, {310, 620}}, padUnderTheButton{{60, 60}, {200, 160}};
    // Neighbouring rows bracket a limit from both sides: a place whose left edge is at 101 is 1 px
    // from the button and touches it, one at 103 is 3 px off and does not. Keep such pairs
    // together when a margin changes.
    return {
        {"a tutorial's arrow, whole and clear", tutorial(clear, true), true},
        {"behind the camera", behind, false},
        {"its middle under a button", middleUnderTheButton, false},
        {"a tutorial's arrow shrunk away, its models off", tutorial(clear, false), false},
        {"a tutorial's arrow still growing in is not judged", tutorial({false, Rect{{0, 890}, {40, 990}}}, true), true},
        {"a popped up arrow that draws nothing", tutorial({true, std::nullopt}, true), true},
        {"off the top of the screen", tutorial({true, Rect{{250, 920}, {290, 980}}}, true), false},
        {"coming into view 4 px below the header, short of the 6 to spare", tutorial(nearTheHeader, true), false},
        {"in view already, 4 px below the header stays so", tutorial(nearTheHeader, true, true), true},
        {"the pointer's free arrow over a place in the clear", free(clear, Rect{{240, 400}, {300, 500}}), true},
        {"the place under it 1 px from the button touches it", free(clear, Rect{{101, 40}, {200, 140}}), false},
        {"the place under it 3 px from the button", free(clear, Rect{{103, 40}, {200, 140}}), true},
        {"the place past the edge of the screen: what is on screen counts", free(clear, Rect{{440, 400}, {600, 500}}),
         true},
        {"the free arrow under the header", free({true, Rect{{250, 880}, {290, 940}}}, std::nullopt), false},
        // Risen over the head of a player who stands between it and the customer under it, it points at the player.
        {"the free arrow risen over the player's head", free(risen, Rect{{240, 400}, {300, 500}}), false},
        {"a tutorial's arrow risen over the player's head is the tutorial's own", tutorial(risen, true, true), true},
        // With its place in the reach of the tool, as the tree they chop, it stands over one who is there, and the foot
        // arrow does not lead.
        {"the free arrow risen over the head of a player at its place", atTheStep(free(risen, std::nullopt)), true},
        {"the free arrow at its place still keeps off the header",
         atTheStep(free({true, Rect{{250, 880}, {290, 940}}, true}, std::nullopt)), false},
        {"a sign whole and clear, the pad too", sign(signArea, 8.0f, Rect{{220, 380}, {320, 440}}), true},
        {"a sign not whole on screen", sign(signArea, 8.0f, std::nullopt, false), false},
        {"a sign 1 px under the header touches it", sign({{230, 800}, {310, 899}}, 1.0f, std::nullopt), false},
        {"a pad in part under the button, far off", sign(signArea, 8.0f, padUnderTheButton), false},
        {"a pad in part under the button, a short walk off", sign(signArea, kShortWalk, padUnderTheButton), true},
        {"a pad in part under the button, no player", sign(signArea, std::nullopt, padUnderTheButton), false},
    };
}

// Uses the overload that takes every input already filled in; how little of it is really needed is
// left to the measuring test.
TEST(PointerRulesTest, WhatIsInViewShowsWholeAndClearOfTheHud) {
    for (const ViewCase& test : ViewCases()) EXPECT_EQ(IsInView(test.inputs), test.inView) << test.name;
    // At twice the size, the pixels to spare and the touch are twice as wide.
    std::vector<Rect> covers;
    // The button now ends at 200 and the header starts at 1800, matching the screen of 1080 by
    // 1920 below.
    for (const Rect& cover : kCovers) covers.push_back({cover.min * 2.0f, cover.max * 2.0f});
    // All but the place is far from the covers, so the gap between place and button alone decides
    // the answer.
    ViewInputs big{.kind = ViewInputs::Kind::FreeArrow,
                   .screen = {{0, 0}, {1080, 1920}},
                   .covers = covers,
                   .seen = {540, 960, 10},
                   .arrow = {true, Rect{{500, 1000}, {580, 1120}}},
                   .placeDrawn = Rect{{203, 80}, {400, 280}}};
    // The gap is 203 - 200 = 3 px. The table accepts 3 px at 960 high, so this fails only because
    // the touch margin grows with the height of the screen.
    EXPECT_FALSE(IsInView(big)) << "3 px from the button at 1920 high touches it";
    big.placeDrawn = Rect{{205, 80}, {400, 280}};
    EXPECT_TRUE(IsInView(big)) << "5 px from the button at 1920 high";
}

/// Measures from what a case holds, noting each part asked for.
class FromCase {
public:
    // Keeps a reference, so the case has to outlive this object; in the loop below both live for
    // the same turn.
    explicit FromCase(const ViewInputs& all) : _all(all) {}
    // Const, so that it can be called on the const object the test passes in; the log of requests
    // is mutable for that reason.
    void Measure(ViewInputs& in, ViewPart part) const {
        asked.push_back(part);
        switch (part) {
            case ViewPart::Model: in.showsAModel = _all.showsAModel; return;
            // Replaces the whole arrow and so puts hasRisen back to its default. Risen therefore
            // has to be asked for after Arrow, or its answer would be lost.
            case ViewPart::Arrow: in.arrow = {_all.arrow.isPoppedUp, _all.arrow.drawn}; return;
            case ViewPart::Risen: in.arrow.hasRisen = _all.arrow.hasRisen; return;
            case ViewPart::Place: in.placeDrawn = _all.placeDrawn; return;
            // The player's distance comes with the sign, so the judgement can tell whether the pad
            // matters before asking for the pad.
            case ViewPart::Sign:
                in.isSignOnScreen = _all.isSignOnScreen;
                in.signArea = _all.signArea;
                in.playerApart = _all.playerApart;
                return;
            case ViewPart::Pad: in.padDrawn = _all.padDrawn; return;
        }
    }
    // Holds the parts in the order they were asked for, repeats included, so a part measured twice
    // shows up as a mismatch.
    mutable std::vector<ViewPart> asked;

private:
    const ViewInputs& _all;
};

// Measuring is meant to stop as soon as the answer is settled: an arrow under the header ends
// after Arrow, and nothing is measured for a target behind the camera.
TEST(PointerRulesTest, WhatIsInViewIsMeasuredOnlyWhereTheJudgementAsks) {
    using enum ViewPart;
    // Covers only some rows of the table, chosen for where the judgement ends. A sign a short walk
    // off asks for Sign alone, since its pad no longer counts, while a far one goes on to Pad.
    const std::map<std::string, std::vector<ViewPart>> expected{
        {"a tutorial's arrow, whole and clear", {Model, Arrow}},
        {"behind the camera", {}},
        {"its middle under a button", {}},
        {"a tutorial's arrow shrunk away, its models off", {Model}},
        {"the pointer's free arrow over a place in the clear", {Arrow, Risen, Place}},
        {"the free arrow under the header", {Arrow}},
        {"the free arrow risen over the player's head", {Arrow, Risen}},
        {"a sign whole and clear, the pad too", {Sign, Pad}},
        {"a sign not whole on screen", {Sign}},
        {"a pad in part under the button, a short walk off", {Sign}},
    };
    // Counts the rows found in the map. A renamed row would otherwise drop out of this check
    // without a word.
    std::size_t named = 0;
    for (const ViewCase& test : ViewCases()) {
        const ViewInputs& all = test.inputs;
        // Only what is known without measuring is copied. The rest stays at its defaults, so a
        // judgement that reads a part it never asked for would tend to give another answer than
        // the table.
        ViewInputs seen{.kind = all.kind,
                        .screen = all.screen,
                        .covers = all.covers,
                        .seen = all.seen,
                        .wasInView = all.wasInView,
                        .isAtTheStep = all.isAtTheStep};
        const FromCase measures(all);
        // Every row is compared here, also those whose list of parts is not spelled out.
        EXPECT_EQ(IsInView(seen, measures), test.inView) << test.name;
        if (const auto asked = expected.find(test.name); asked != expected.end()) {
            // Vectors compare by order as well as content, so asking for Place before Risen would
            // fail too.
            EXPECT_EQ(measures.asked, asked->second) << test.name;
            ++named;
        }
    }
    EXPECT_EQ(named, expected.size()) << "a case named here is not in the table";
}

// Two separate causes send the arrow away: the tip's distance from its home, and a figure over the
// room the arrow takes above the sign.
TEST(PointerRulesTest, TheArrowOnASignGoesOnceTheSignMovesPastItsReachOrItsTopLiesOnThePlayer) {
    // The sign with its arrow spans 500 to 640 and the sign alone ends at 560, so the strip from
    // 560 to 640 is the arrow's room.
    const SignSeen home{.hasTopper = true,
                        .tip = {270, 500},
                        .homeTip = {270, 500},
                        .shortReach = 65,
                        .scale = 1,
                        .whole = {{230, 500}, {310, 640}},
                        .own = {{230, 500}, {310, 560}}};
    // The shift is given at scale 1 and multiplied, as the reach is: 66 at scale 2 moves the tip
    // 132 px, past a reach of 130, while 64 moves it 128 and stays within.
    const auto moved = [&](float by, bool wasAway = false, float scale = 1) {
        SignSeen sign = home;
        sign.tip.x += by * scale;
        sign.wasAway = wasAway;
        sign.scale = scale;
        return sign;
    };
    // Moved 100, well past the reach, and tried with a figure over the top: with no arrow to lose,
    // neither cause may count.
    SignSeen carriesNothing = moved(100);
    carriesNothing.hasTopper = false;
    // The first figure starts at 600, inside the arrow's room; the second ends at 540, below it,
    // and covers only the sign.
    const std::vector<Rect> none, figureOverTheTop{{{260, 600}, {300, 700}}},
        figureOverTheSign{{{260, 480}, {300, 540}}};
    // The figures are held by reference, so the vectors above must live as long as the table.
    struct Case {
        std::string name;
        SignSeen sign;
        const std::vector<Rect>& figures;
        bool away;
    } cases[] = {
        {"at home", home, none, false},
        {"carrying nothing", carriesNothing, figureOverTheTop, false},
        {"at its reach", moved(65), none, false},
        {"past its reach", moved(66), none, true},
        {"past its reach at twice the size", moved(66, false, 2), none, true},
        {"within its reach at twice the size", moved(64, false, 2), none, false},
        {"gone, and back within the reach but not well back", moved(54, true), none, true},
        {"gone, and well back", moved(53, true), none, false},
        {"the player's figure over the room above it", home, figureOverTheTop, true},
        {"the player's figure over the sign itself, under the arrow", home, figureOverTheSign, false},
    };
    // Leaving and returning have different limits: the arrow goes past 65, is still away at 54 and
    // is back at 53. A sign resting near its reach thus does not make the arrow blink.
    for (const Case& test : cases) EXPECT_EQ(IsTopperAway(test.sign, test.figures), test.away) << test.name;
}

// Once in view, the arrow leaves only on touching a figure; to come into view it needs the gap
// kClearOfTheFigure. The same 1 px gap therefore gives opposite answers depending on wasInView.
TEST(PointerRulesTest, AnArrowComesOffThePlayersFigureIntoViewOnlyWellClearOfItAndStaysWhileItTouchesNothing) {
    // The figure, and the stack on its back.
    const std::vector<Rect> figures{{{250, 400}, {290, 500}}, {{260, 500}, {285, 560}}};
    // Puts a square of 60 px to the right of the figure, whose edge is at 290, and level with it.
    // The scale multiplies the gap too, so a gap of 1 at scale 2 is 2 px on screen.
    const auto beside = [](float gap, float scale = 1) {
        const float left = (290 + gap) * scale;
        return Rect{{left, 420 * scale}, {left + 60 * scale, 480 * scale}};
    };
    struct Case {
        std::string name;
        Rect drawn;
        float height;
        bool wasInView, onTheFigure;
    } cases[] = {
        {"over the figure", {{240, 430}, {300, 490}}, 960, true, true},
        {"over the stack", {{270, 540}, {330, 600}}, 960, true, true},
        {"a pixel over its edge", beside(-1), 960, true, true},
        {"a pixel clear, in view already", beside(1), 960, true, false},
        {"a pixel clear, coming into view", beside(1), 960, false, true},
        {"nearly well clear, coming into view", beside(kClearOfTheFigure - 1), 960, false, true},
        {"well clear, coming into view", beside(kClearOfTheFigure + 1), 960, false, false},
        {"clear by as many pixels at twice the size", beside((kClearOfTheFigure + 1) / 2, 2), 1920, false, true},
        {"well clear at twice the size", beside(2 * kClearOfTheFigure + 1, 2), 1920, false, false},
        {"far from it", {{400, 100}, {460, 160}}, 960, false, false},
    };
    for (const Case& test : cases) {
        std::vector<Rect> seen = figures;
        // The figures must grow together with the drawn square. The square halved before scaling
        // then lies kClearOfTheFigure + 1 px away, enough at 960 high but not at 1920, where the
        // gap needed is doubled.
        if (test.height != 960)
            for (Rect& figure : seen) figure = {figure.min * 2.0f, figure.max * 2.0f};
        EXPECT_EQ(IsOnTheFigure(test.drawn, seen, test.height, test.wasInView), test.onTheFigure) << test.name;
    }
    // With no figures there is nothing to be clear of, so the arrow may come into view at once.
    EXPECT_FALSE(IsOnTheFigure(beside(0), {}, 960, false)) << "no figure";
}

// First the pad under an arrow is looked up by distance on the ground, then what the arrow asks
// for when it stands by an entry, a stand or a source.
TEST(PointerRulesTest, ATutorialsArrowAsksForWhatThePadTheEntryOrTheStandUnderItTakes) {
    // Two pads lie within reach of the origin, 0.5 and 1 m off; the answer is an index into this
    // list, so its order matters.
    const std::vector<Vec3> pads{{10, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}};
    EXPECT_EQ(PadUnderArrow({0, 3.5f, 0}, pads), 1u) << "the first within 2 m on the ground, however high";
    EXPECT_EQ(PadUnderArrow({5, 0, 0}, pads), std::nullopt);
    // The pad is at 10, so 8.1 is 1.9 m away and counts, while 8 is exactly 2 m away and does not:
    // the limit is exclusive.
    EXPECT_EQ(PadUnderArrow({8.1f, 0, 0}, pads), 0u);
    EXPECT_EQ(PadUnderArrow({8, 0, 0}, pads), std::nullopt) << "2 m off is not over it";

    // Entries and stands ask for goods, spots and exits give them; the city holds some of each so
    // that each kind can be told from the others.
    RouteCity city;
    city.spots.push_back({.id = "TREE", .product = "LOG", .at = {20, 0, 0}, .isActive = true});
    RouteCity::Line sawmill{.exit = {.id = "PLANKS", .at = {0, 0, -3}}};
    // This entry and the next lie 1 m from the arrow of the first case, nearer than LOGS_IN at 3
    // m. A full entry and one that takes nothing have to be passed over for the farther one.
    sawmill.entries.push_back({.id = "FULL_ENTRY", .at = {1, 0, 0}, .takes = {"LOG"}, .isFull = true});
    sawmill.entries.push_back({.id = "TAKES_NOTHING", .at = {1, 0, 0}});
    // Takes two goods, yet the arrow asks for one LOG only and not for the STONE as well.
    sawmill.entries.push_back({.id = "LOGS_IN", .at = {3, 0, 0}, .takes = {"LOG", "STONE"}});
    city.lines.push_back(sawmill);
    city.stands.push_back({.id = "STAND", .at = {-10, 0, 0}});
    struct Case {
        std::string name;
        Vec3 arrow;
        std::optional<ArrowGoal> asks;
    } cases[] = {
        {"near the entry that takes more: a log", {0, 4, 0}, ArrowGoal{{.needs = {{"LOG", 1}}}, "LOGS_IN"}},
        {"4 m from it is too far", {7, 0, 0}, std::nullopt},
        {"near the stand: anything to sell", {-12, 0, 0}, ArrowGoal{{.takesAnything = true}, "STAND"}},
        {"over a tree, which gives the goods already", {20, 3, 1}, std::nullopt},
        {"over nothing", {0, 0, 30}, std::nullopt},
    };
    // Heights do not count: the first arrow hangs 4 m up and still reaches LOGS_IN, 3 m off on the
    // ground, while 4 m off on the ground is too far.
    for (const Case& test : cases) {
        const std::optional<ArrowGoal> asks = WhatTheArrowAsks(test.arrow, city);
        // An assertion and not an expectation, because the lines below read both optionals and
        // must not run when only one of them is set.
        ASSERT_EQ(asks.has_value(), test.asks.has_value()) << test.name;
        if (!asks) continue;
        EXPECT_EQ(asks->at, test.asks->at) << test.name;
        EXPECT_TRUE(asks->goal == test.asks->goal) << test.name;
    }
    // The rock is about 1.4 m from the arrow and the stand 2 m. The arrow then belongs to the
    // source, so it asks for nothing, even though the stand is still in reach.
    city.spots.push_back({.id = "ROCK", .at = {-11, 0, 1}});
    EXPECT_EQ(WhatTheArrowAsks({-12, 0, 0}, city), std::nullopt) << "a stand's arrow over a rock";
}

// The answer is what the order still lacks, given only if the player carries, or can pick up, some
// of it. It names the whole remainder and not just the part at hand.
TEST(PointerRulesTest, TheCustomerWaitsWhileTheOrderRunsAndThePlayerCarriesSomeOfWhatItStillAsks) {
    const OrderedMap<std::string, int> none;
    // brought settles the logs exactly, 5 of 5, leaving 2 planks; allBrought has 3 planks for the
    // 2 asked, so the remainder must not turn negative or count as still open.
    OrderedMap<std::string, int> asked, brought, allBrought;
    asked.Set("LOG", 5);
    asked.Set("PLANK", 2);
    brought.Set("LOG", 5);
    allBrought.Set("LOG", 5);
    allBrought.Set("PLANK", 3);
    const RouteCounts planks{{"PLANK", 1}}, logs{{"LOG", 4}};
    const RouteCounts stillAsked{{"LOG", 5}, {"PLANK", 2}}, planksLeft{{"PLANK", 2}};
    // The stack is a reference. The row written with {} binds a temporary, which lives as long as
    // the array because the array is initialised with braces.
    struct Case {
        std::string name;
        OrderSeen order;
        const RouteCounts& stack;
        std::optional<RouteCounts> waits;
    } cases[] = {
        {"carrying planks", {true, asked, none}, planks, stillAsked},
        {"carrying logs", {true, asked, none}, logs, stillAsked},
        {"the logs brought, carrying planks", {true, asked, brought}, planks, planksLeft},
        {"the logs brought, carrying logs", {true, asked, brought}, logs, std::nullopt},
        {"carrying nothing", {true, asked, none}, {}, std::nullopt},
        {"more brought than asked", {true, asked, allBrought}, planks, std::nullopt},
        {"not running", {false, asked, none}, planks, std::nullopt},
    };
    // Nothing lies ready in an empty city, so in these rows the stack alone decides.
    const RouteCity empty;
    for (const Case& test : cases)
        EXPECT_EQ(WhatTheCustomerWaitsFor(test.order, test.stack, empty), test.waits) << test.name;
    // With nothing carried, what lies ready to be picked up and brought: at a machine's exit, or on a store; but not
    // what only an entry holds, nor what is brought already.
    RouteCity city;
    // Three planks wait at the exit and nine logs at the entry; only the planks can be fetched.
    city.lines = {{{"SAWMILL_OUT", {}, {"PLANK"}, {{"PLANK", 3}}}, {{"SAWMILL_IN", {}, {"LOG"}, {{"LOG", 9}}}}}};
    EXPECT_EQ(WhatTheCustomerWaitsFor({true, asked, none}, {}, city), stillAsked) << "planks at the sawmill's exit";
    EXPECT_EQ(WhatTheCustomerWaitsFor({true, asked, brought}, {}, city), planksLeft) << "the logs brought";
    EXPECT_EQ(WhatTheCustomerWaitsFor({true, asked, allBrought}, {}, city), std::nullopt) << "all brought";
    EXPECT_EQ(WhatTheCustomerWaitsFor({false, asked, none}, {}, city), std::nullopt) << "not running";
    // Leaves only the logs at the entry, which can neither be taken from there nor are they still
    // asked for.
    city.lines[0].exit.holds.clear();
    EXPECT_EQ(WhatTheCustomerWaitsFor({true, asked, brought}, {}, city), std::nullopt) << "only logs at the entry";
    // A single plank is enough for the customer to wait, and the answer is still the 2 planks
    // missing.
    city.stores = {{"PLANK_STORE", {}, {"PLANK"}, {{"PLANK", 1}}}};
    EXPECT_EQ(WhatTheCustomerWaitsFor({true, asked, brought}, {}, city), planksLeft) << "planks on a store";
    // Whether what is carried is the whole of what the customer still waits for, or only a part of it.
    const RouteCounts apples{{"APPLE", 5}}, applesAndPlanks{{"APPLE", 5}, {"PLANK", 2}};
    const struct {
        std::string name;
        const RouteCounts& asked;
        RouteCounts stack;
        bool isAll;
    } brings[] = {
        {"an apple of five", apples, {{"APPLE", 1}}, false},
        {"five apples, and planks besides", apples, {{"APPLE", 5}, {"PLANK", 3}}, true},
        {"more than asked", apples, {{"APPLE", 9}}, true},
        {"the apples of an order that asks for planks too", applesAndPlanks, {{"APPLE", 5}}, false},
        {"both", applesAndPlanks, {{"APPLE", 5}, {"PLANK", 2}}, true},
    };
    // Every good asked for must be carried in full: 5 apples are all of an order for 5, but only a
    // part once 2 planks are asked for too. Surplus and other goods do no harm.
    for (const auto& test : brings) EXPECT_EQ(CarriesAll(test.asked, test.stack), test.isAll) << test.name;
}

// The four flags work as two pairs: trigger switched on and player inside it, reach switched on
// and step within it. Either pair suffices, but only when both of its flags are set.
TEST(PointerRulesTest, ThePlayerStandsAtTheStepInsideItsTriggerOrWithItInTheToolsReach) {
    struct Case {
        std::string name;
        StepSensed sensed;
        bool at;
    } cases[] = {
        {"in the pad's trigger", {true, true, false, false}, true},
        {"in a trigger switched off", {false, true, false, false}, false},
        {"beside the trigger", {true, false, true, false}, false},
        {"the tree in the tool's reach", {false, false, true, true}, true},
        {"the reach switched off", {false, false, false, true}, false},
        {"nothing sensed", {}, false},
    };
    for (const Case& test : cases) EXPECT_EQ(IsAtTheStep(test.sensed), test.at) << test.name;
}

// The expected words are a text key, the goods to fill in and, for the bench, a tool. The tree
// rows leave the kind at its default.
TEST(PointerRulesTest, TheBubbleSaysWhatToFetchAndWhere) {
    using Kind = RouteStep::Kind;
    struct Case {
        std::string name;
        RouteStep step;
        HintWords says;
    } cases[] = {
        {"the bench", {.kind = Kind::Bench, .tool = "PICKAXE"}, {"UI_GOAL_BUY_TOOL_FORMAT", {}, "PICKAXE"}},
        {"a pallet", {.kind = Kind::Pallet, .fetching = "MONEY", .gives = "MONEY"}, {"UI_GOAL_COLLECT_COINS"}},
        {"a stand", {.kind = Kind::Stand, .gives = "MONEY"}, {"UI_GOAL_SELL"}},
        {"an entry",
         {.kind = Kind::Entry, .gives = "PLANK", .brings = "LOG"},
         {"UI_GOAL_FEED_FORMAT", {"LOG", "PLANK"}}},
        {"a tree, to sell",
         {.fetching = "MONEY", .gives = "LOG", .toSell = true},
         {"UI_GOAL_GET_TO_SELL_FORMAT", {"LOG"}}},
        {"a tree, back along a chain",
         {.fetching = "PLANK", .gives = "LOG"},
         {"UI_GOAL_GET_TO_MAKE_FORMAT", {"LOG", "PLANK"}}},
        {"a tree, for its logs", {.fetching = "LOG", .gives = "LOG"}, {"UI_GOAL_BRING_FORMAT", {"LOG"}}},
        {"an exit, for its planks",
         {.kind = Kind::Exit, .fetching = "PLANK", .gives = "PLANK"},
         {"UI_GOAL_BRING_FORMAT", {"PLANK"}}},
    };
    // Where goods differ, the one picked up comes before the one it becomes: LOG, then PLANK. When
    // what is fetched is also what the step gives, the text speaks of bringing it.
    for (const Case& test : cases) EXPECT_EQ(HintFor(test.step), test.says) << test.name;
}

// A first step wins over the chosen target: a pad with a step to do before it sends the arrow to
// that step, and only a pad without one gets the arrow itself.
TEST(PointerRulesTest, TheArrowStandsOverTheFirstStepOrElseWhatTheWayLeadsTo) {
    using Kind = WayChoice::Kind;
    using Place = Aim::Place;
    using Offset = Aim::Offset;
    // The table keeps pointers to these, so they have to outlive it. A null pointer means the way
    // has no step of its own.
    const RouteStep tree{.kind = RouteStep::Kind::Spot}, exit{.kind = RouteStep::Kind::Exit},
        entry{.kind = RouteStep::Kind::Entry}, pallet{.kind = RouteStep::Kind::Pallet},
        stand{.kind = RouteStep::Kind::Stand};
    struct Case {
        std::string name;
        Kind chosen;
        const RouteStep* step;
        Aim aim;
    } cases[] = {
        {"nothing", Kind::None, nullptr, {}},
        {"a pad that can be paid now", Kind::Pad, nullptr, {Place::Pad, Offset::OverPad}},
        {"a pad, by a tree", Kind::Pad, &tree, {Place::Step, Offset::OverSource}},
        {"a pad, by a machine's exit, flat on the ground", Kind::Pad, &exit, {Place::Step, Offset::OnGround}},
        {"a pad, by an entry", Kind::Pad, &entry, {Place::Step, Offset::OnGround}},
        {"a pad, by a pallet of coins", Kind::Pad, &pallet, {Place::Step, Offset::OnGround}},
        {"a pad, by a stand", Kind::Pad, &stand, {Place::Step, Offset::OverSource}},
        {"a tutorial's arrow: its own", Kind::TutorialArrow, nullptr, {Place::None, Offset::OverSource, true}},
        {"a tutorial's arrow, by a tree", Kind::TutorialArrow, &tree, {Place::Step, Offset::OverSource}},
        {"the order's customer, over her ring on the ground",
         Kind::Customer,
         nullptr,
         {Place::Customer, Offset::OnGround}},
        {"the main customer's ring", Kind::CustomerRing, nullptr, {Place::LastStep}},
        {"the van's ring", Kind::VanRing, nullptr, {Place::LastStep}},
    };
    // Trees and stands have the arrow over them; exits, entries and pallets have it on the ground.
    // A tutorial's own arrow without a step gets no place and sets the third field instead.
    for (const Case& test : cases) EXPECT_EQ(AimFor(test.chosen, test.step), test.aim) << test.name;
}

// A fresh LookAgain is due at any time. After being asked it waits until the start plus the delay,
// and a clock earlier than that start also makes it due.
TEST(LookAgainTest, ALookIsDueOnceItsTimeHasComeOrTheClockHasGoneBack) {
    LookAgain look;
    EXPECT_TRUE(look.Due(5)) << "none asked for yet";
    EXPECT_FALSE(look.IsAsked());
    look.After(5, 0.25);
    EXPECT_TRUE(look.IsAsked());
    // All rows use the look asked for at 5 with a delay of 0.25: 5.25 is due exactly on time, and
    // 4.9 is due because it lies before 5.
    struct Case {
        double now;
        bool due;
    } cases[] = {{5, false}, {5.2, false}, {5.25, true}, {9, true}, {4.9, true}};
    for (const Case& test : cases) EXPECT_EQ(look.Due(test.now), test.due) << "at " << test.now;
    // Every quarter of a second, frame by frame at 60 a second: due every 15 frames, and never twice in one.
    int looks = 0;
    look.Forget();
    // With exact sums the looks fall on frames 0, 15, 30, 45 and 60, five in all. Should rounding
    // delay each by a frame they fall on 0, 16, 32 and 48, hence the range of 4 to 5 below.
    for (int frame = 0; frame <= 60; ++frame) {
        const double now = frame / 60.0;
        if (!look.Due(now)) continue;
        ++looks;
        look.After(now, 0.25);
    }
    EXPECT_GE(looks, 4);
    EXPECT_LE(looks, 5);
    look.Forget();
    EXPECT_TRUE(look.Due(5.1)) << "let go";
}

}  // namespace
}  // namespace Norvane::Testing
