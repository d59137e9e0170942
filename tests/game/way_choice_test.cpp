// Which way the pointer shows among a tutorial's arrow, an order's customer, the pads and the last steps; whether what
// marks it is in the clear view; and which way the foot arrow points.
#include <gtest/gtest.h>

#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/way_choice.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using Kind = WayChoice::Kind;

// One row of the table. An answer written as {} is a default WayChoice, and one with a kind alone
// keeps the default index; the test compares both fields in every row.
struct WayCase {
    std::string name;
    WayInputs inputs;
    WayChoice chosen;
};

// Builds each situation as a copy of an earlier one with a little changed. The order of the
// statements therefore matters: a change to pads or customer carries into the copies made after
// it, and into none made before.
std::vector<WayCase> WayCases() {
    const GoalPad walls{.needs = {{"PLANK", 18}}}, grove{.needs = {{"MONEY", 30}}, .asksForCoinsFirst = true};
    WayInputs guided{.isWanted = true, .canPoint = true};
    WayInputs pads = guided;
    // The index in an answer is a position in this list: walls 0, grove 1.
    pads.pads = {walls, grove};
    // Four planks go toward the walls' 18, and no coins are set for the grove, so the walls are
    // the answer.
    pads.player.stack = {{"PLANK", 4}};
    // Fifteen planks carried beside the walls that ask for 18, with coins enough for the grove.
    WayInputs planksAndCoins = pads;
    // The 379 coins would cover the grove's 30 outright, while 15 planks do not finish the walls.
    // The planks still go first.
    planksAndCoins.player = {.stack = {{"PLANK", 15}}, .coins = 379};
    WayInputs arrows = pads;
    // Only the second arrow is in view, so the answer is index 1; with none in view it falls back
    // to index 0.
    arrows.tutorialArrowsInView = {false, true, false};
    WayInputs arrowsOut = arrows;
    arrowsOut.tutorialArrowsInView = {false, false};
    // An apple picked up on the way, for an order of five: the planks carried pay into the walls now.
    WayInputs customer = pads;
    customer.customerWaits = true;
    WayInputs wholeOrder = customer;
    wholeOrder.bringsTheWholeOrder = true;
    WayInputs nothingForThePads = customer;
    // An apple is in neither pad's needs, so nothing carried can be paid in and the customer wins.
    nothingForThePads.player.stack = {{"APPLE", 1}};
    WayInputs coinsForTheGrove = nothingForThePads;
    // With the walls gone the grove has index 0. The 209 coins cover its 30, yet coins do not
    // count like carried goods here, and the customer still comes first.
    coinsForTheGrove.pads = {grove};
    coinsForTheGrove.player.coins = 209;
    WayInputs arrowAndCustomer = customer;
    // The one arrow is out of view and still comes before the customer: view decides among arrows,
    // not whether an arrow is chosen.
    arrowAndCustomer.tutorialArrowsInView = {false};
    WayInputs lateCustomer = customer;
    // The pads and the four planks are still there, but without isWanted only the customer remains
    // a possible answer.
    lateCustomer.isWanted = false;
    WayInputs late = pads;
    late.isWanted = false;
    late.tutorialArrowsInView = {true};
    WayInputs inAShot = arrowAndCustomer;
    // An arrow and a customer are both at hand here, so the empty answer shows that canPoint
    // outranks them.
    inAShot.canPoint = false;
    WayInputs paid = guided;
    paid.isCityPaid = true;
    paid.customerRingShows = true;
    WayInputs van = paid;
    // Both rings show now, and the van's is taken before the customer's.
    van.vanRingShows = true;
    WayInputs vanAlone = guided;
    vanAlone.isCityPaid = vanAlone.vanRingShows = true;
    WayInputs nothingShows = guided;
    nothingShows.isCityPaid = true;
    WayInputs ringsButPadsLeft = guided;
    // The pad list is empty here as well, but isCityPaid is false. That flag opens the way to the
    // rings, not the lack of pads.
    ringsButPadsLeft.customerRingShows = ringsButPadsLeft.vanRingShows = true;
    WayInputs paidLate = van;
    // Rings, unlike a waiting customer, are dropped once the way is no longer wanted.
    paidLate.isWanted = false;
    return {
        {"nothing to choose from", guided, {}},
        {"the pad that ChooseGoal takes: the walls, for the planks carried", pads, {Kind::Pad, 0}},
        {"the planks carried go to the walls before the coins go to the grove", planksAndCoins, {Kind::Pad, 0}},
        {"a tutorial's arrow before the pads, the one in view", arrows, {Kind::TutorialArrow, 1}},
        {"of tutorials' arrows none in view, the oldest", arrowsOut, {Kind::TutorialArrow, 0}},
        {"a pad paid into now before a customer brought a part of the order", customer, {Kind::Pad, 0}},
        {"the customer brought the whole order before the pad", wholeOrder, {Kind::Customer}},
        {"the customer before the pads that nothing carried pays into", nothingForThePads, {Kind::Customer}},
        {"a customer brought a part before coins in hand for a new pad", coinsForTheGrove, {Kind::Customer}},
        {"a tutorial's arrow before the customer", arrowAndCustomer, {Kind::TutorialArrow, 0}},
        {"the customer when the way is no longer wanted", lateCustomer, {Kind::Customer}},
        {"neither arrow nor pad when the way is no longer wanted", late, {}},
        {"nothing while a shot runs", inAShot, {}},
        {"with the city paid, the main customer's ring", paid, {Kind::CustomerRing}},
        {"and then the van's once it opens", van, {Kind::VanRing}},
        {"the van's ring alone", vanAlone, {Kind::VanRing}},
        {"the city paid and no ring showing yet", nothingShows, {}},
        {"no ring while a pad is left unpaid", ringsButPadsLeft, {}},
        {"no ring when the way is no longer wanted", paidLate, {}},
    };
}

TEST(WayChoiceTest, ATutorialsArrowThenTheCustomerThenAPadThenTheRings) {
    for (const WayCase& test : WayCases()) {
        const WayChoice chosen = ChooseWay(test.inputs);
        EXPECT_EQ(chosen.kind, test.chosen.kind) << test.name;
        EXPECT_EQ(chosen.index, test.chosen.index) << test.name;
    }
}

// An empty drawn stands for something with no rectangle on the screen, as when it is behind the
// camera.
struct ViewCase {
    std::string name;
    std::optional<Rect> drawn;
    bool inView;
};

TEST(WayChoiceTest, WhatShowsWholeOnScreenUnderNothingOfTheHudIsInTheClearView) {
    // Rectangles are given by their lower left and upper right corners, with y growing upward, so
    // the header from 880 to 960 lies along the top.
    constexpr Rect kScreen{{0, 0}, {540, 960}};
    // The header across the top, and a button on the left.
    const std::vector<Rect> covers{{{0, 880}, {540, 960}}, {{0, 400}, {80, 480}}};
    const std::vector<ViewCase> cases{
        {"in the middle", Rect{{200, 400}, {260, 480}}, true},
        {"behind the camera", std::nullopt, false},
        {"touching the header's lower edge", Rect{{200, 820}, {260, 880}}, true},
        {"a pixel under the header", Rect{{200, 821}, {260, 881}}, false},
        {"beside the button, touching it", Rect{{80, 420}, {140, 470}}, true},
        {"a pixel over the button", Rect{{79, 420}, {139, 470}}, false},
        {"wholly under the button", Rect{{10, 410}, {40, 440}}, false},
        {"cut at the left edge", Rect{{-1, 100}, {59, 160}}, false},
        {"cut at the right edge", Rect{{500, 100}, {541, 160}}, false},
        {"cut at the bottom", Rect{{200, -5}, {260, 55}}, false},
        {"at the bottom corner, whole", Rect{{0, 0}, {60, 60}}, true},
        {"off the screen", Rect{{600, 100}, {660, 160}}, false},
        {"larger than the screen", Rect{{-10, -10}, {550, 970}}, false},
    };
    // Shared edges do not count as overlap: a top at 880 meets the header's lower edge at 880 and
    // is in view, while 881 is not. The same holds for the edges of the screen.
    for (const ViewCase& test : cases) EXPECT_EQ(IsInClearView(test.drawn, kScreen, covers), test.inView) << test.name;
    // The spot lies where the header would be, so only the empty list of covers makes it clear. It
    // also touches the top and left edges of the screen exactly.
    EXPECT_TRUE(IsInClearView(Rect{{0, 900}, {60, 960}}, kScreen, {})) << "with no HUD";
    // With a margin, what comes nearer a cover than that touches it: beside a button, it reads as the button.
    const std::vector<ViewCase> kept{
        {"in the middle", Rect{{200, 400}, {260, 480}}, true},
        {"touching the header's lower edge", Rect{{200, 820}, {260, 880}}, false},
        {"a pixel below the header", Rect{{200, 819}, {260, 879}}, false},
        {"two pixels below the header", Rect{{200, 818}, {260, 878}}, true},
        {"a pixel beside the button", Rect{{81, 420}, {141, 470}}, false},
        {"two pixels beside the button", Rect{{82, 420}, {142, 470}}, true},
        {"at the bottom corner, whole: the edge of the screen is no cover", Rect{{0, 0}, {60, 60}}, true},
        {"cut at the right edge", Rect{{500, 100}, {541, 160}}, false},
    };
    // A gap of exactly the margin is enough: 880 - 878 = 2 passes, 880 - 879 = 1 does not. The
    // margin applies to covers only, so a mark flush with the screen's corner still passes.
    for (const ViewCase& test : kept)
        EXPECT_EQ(IsInClearView(test.drawn, kScreen, covers, 2), test.inView) << test.name << ", 2 px clear";
}

TEST(WayChoiceTest, TheBearingIsMeasuredOnTheGroundFromRightTowardAway) {
    // Away from the origin, so a bearing taken from the target's position alone, not from the
    // difference, would fail.
    const Vec3 from{2, 5, -1};
    EXPECT_NEAR(FootArrow::Bearing(from, from + Vec3(3, 0, 0)), 0, 1e-4);
    // The drop of 4 in y has no effect; only x and z enter, and +z is 90 degrees.
    EXPECT_NEAR(FootArrow::Bearing(from, from + Vec3(0, -4, 3)), 90, 1e-4);
    // 180 and -180 are the same direction, so either sign is accepted.
    EXPECT_NEAR(std::abs(FootArrow::Bearing(from, from + Vec3(-3, 2, 0))), 180, 1e-4);
    // Toward the viewer the angle is negative, -45 and not 315.
    EXPECT_NEAR(FootArrow::Bearing(from, from + Vec3(1, 0, -1)), -45, 1e-4);
}

}  // namespace
}  // namespace Norvane::Testing
