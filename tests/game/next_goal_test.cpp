/*
 * Checks how the guidance picks the pad to point the player at, and when it counts a begun pad as
 * left owing. Both tests walk tables of plain pad and player values, with no city loaded, and hand
 * each row to ChooseGoal or IsLeftOwing. A row that fails prints its name and the loop goes on, so
 * one run shows every row that broke.
 */
#include <gtest/gtest.h>

#include "game/progression/guidance/next_goal.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

// Rows fill these fields by position, so a field added in the middle shifts what every row means.
struct Case {
    std::string name;
    /// Walls asking for planks and a grove asking for coins, as the first city has them side by side; or others.
    std::vector<GoalPad> pads;
    RouteCity::Player player;
    // An index into this row's own `pads`, so it depends on their order: the grove is 1 in {walls,
    // grove} and 0 in {grove, walls}. It is empty where there is no pad at all.
    std::optional<std::size_t> chosen;
};

// Read together, the rows rank the pads: one that takes from a full stack, then one begun, then
// one that the goods carried can pay, then one that asks for coins first, then the first listed. A
// tie at one step passes to the next.
std::vector<Case> Cases() {
    const GoalPad walls{.needs = {{"PLANK", 18}}}, grove{.needs = {{"MONEY", 30}}, .asksForCoinsFirst = true};
    GoalPad wallsBegun = walls, groveBegun = grove;
    wallsBegun.needs["PLANK"] = 11;
    wallsBegun.isPartPaid = groveBegun.isPartPaid = true;
    // Three coins owed against the five in `both`: begun, the grove wins over the walls although
    // planks are carried, while the untouched grove loses to them.
    groveBegun.needs["MONEY"] = 3;
    // Coins are held apart from the stack, though a pad asks for them under the MONEY key.
    const RouteCity::Player nothing, planks{.stack = {{"PLANK", 4}}}, coins{.coins = 5};
    const RouteCity::Player both{.stack = {{"PLANK", 4}}, .coins = 5}, apples{.stack = {{"APPLE", 2}}};
    // The floor and the stand both ask for logs, so three logs could pay either and only the begun
    // mark decides.
    const GoalPad floor{.needs = {{"LOG", 6}}}, stand{.needs = {{"LOG", 8}}},
        windows{.needs = {{"PLANK", 12}, {"MONEY", 60}}};
    GoalPad standBegun = stand;
    standBegun.isPartPaid = true;
    return {
        {"with nothing to pay, the pad of coins first", {walls, grove}, nothing, 1},
        {"what is carried is paid before coins that the player has not got", {walls, grove}, planks, 0},
        // Fifteen planks carried beside the walls, and coins enough for the grove.
        {"what is carried goes where it is taken before coins in hand", {walls, grove}, both, 0},
        {"and so it does where the pad of coins comes first", {grove, walls}, both, 1},
        {"a pad paid in part before one that the player has nothing for", {wallsBegun, grove}, nothing, 0},
        {"what no pad asks for changes nothing", {wallsBegun, grove}, apples, 0},
        {"coins in hand wait while a pad begun still asks for planks", {wallsBegun, grove}, coins, 0},
        {"and so they do where the pad of coins comes first", {grove, wallsBegun}, coins, 1},
        {"the pad of coins, once begun, before the walls for which planks are carried", {walls, groveBegun}, both, 1},
        {"a pad begun before another that what is carried could pay", {stand, wallsBegun}, {.stack = {{"LOG", 3}}}, 1},
        {"but a full stack goes first where it is taken",
         {stand, wallsBegun},
         {.stack = {{"LOG", 16}}, .isStackFull = true},
         0},
        {"a full stack that no pad takes changes nothing",
         {stand, wallsBegun},
         {.stack = {{"APPLE", 16}}, .isStackFull = true},
         1},
        {"both paid in part, with nothing to pay: the pad of coins", {wallsBegun, groveBegun}, nothing, 1},
        {"both paid in part, planks in hand: the walls", {wallsBegun, groveBegun}, planks, 0},
        {"of two that the player can pay, the one begun", {floor, standBegun}, {.stack = {{"LOG", 3}}}, 1},
        {"of two that the player cannot pay and none begun, the first", {floor, stand}, nothing, 0},
        {"coins do not make a pad that asks for goods first the way",
         {GoalPad{.needs = {{"BRICK", 20}}}, windows},
         coins,
         0},
        {"goods carried do", {GoalPad{.needs = {{"BRICK", 20}}}, windows}, planks, 1},
        {"what is paid in full asks for nothing", {GoalPad{.needs = {{"PLANK", 0}}}, grove}, planks, 1},
        {"no pad open", {}, both, std::nullopt},
    };
}

TEST(NextGoalTest, APadBegunComesFirstThenOneThatThePlayerCanPay) {
    for (const Case& test : Cases()) EXPECT_EQ(ChooseGoal(test.pads, test.player), test.chosen) << test.name;
}

/// The kiln, its planks paid, still asks for twenty stones: the player who carries the six planks left over, and no
/// stone, can pay nothing more into it, and is left at a dead end unless the way on shows.
TEST(NextGoalTest, APadPaidIntoIsLeftOwingWhereThePlayerCanPayNothingMoreOfWhatItAsks) {
    // All four are marked as begun, so the rows differ only in what is owed and what is carried.
    const GoalPad kiln{.needs = {{"STONE", 20}}, .isPartPaid = true},
        windows{.needs = {{"PLANK", 12}, {"MONEY", 60}}, .isPartPaid = true},
        grove{.needs = {{"MONEY", 30}}, .asksForCoinsFirst = true, .isPartPaid = true},
        paid{.needs = {{"STONE", 0}}, .isPartPaid = true};
    const struct {
        std::string name;
        const GoalPad& pad;
        RouteCity::Player player;
        // True only while something is still asked and the player can pay none of it: one stone of
        // the twenty makes it false, yet 200 coins do not for the windows, which want planks
        // before their 60 coins.
        bool isOwed;
    } cases[] = {
        {"planks left over, no stone", kiln, {.stack = {{"PLANK", 6}}}, true},
        {"a stone in hand", kiln, {.stack = {{"STONE", 1}, {"PLANK", 6}}}, false},
        {"coins for a pad that asks for planks first", windows, {.coins = 200}, true},
        {"a plank for it", windows, {.stack = {{"PLANK", 1}}}, false},
        {"a coin for a pad of coins", grove, {.coins = 1}, false},
        {"no whole coin", grove, {}, true},
        {"asking for nothing more", paid, {}, false},
    };
    for (const auto& test : cases) EXPECT_EQ(IsLeftOwing(test.pad, test.player), test.isOwed) << test.name;
}

}  // namespace
}  // namespace Norvane::Testing
