/*
 * Checks where RouteTo sends a player for a goal, by running a table of small worlds through it.
 * Several functions build the cases and Cases joins them; the first test then gives each case a
 * fresh SmallCity, applies its change, and compares the step that comes back with the one
 * expected. An empty step is an expected answer too: the goal can be served with what is in hand,
 * or nothing leads on. The changes reach trees, machines, stores and tools by index, so they rest
 * on the order in which SmallCity lists them. Two further tests look at what the table leaves out,
 * and one more at which of two needs wins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "game/progression/guidance/goal_route.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using Kind = RouteStep::Kind;

/// A small city: two trees and a rock, a sawmill and a kiln, a stand with its pallet, and the tool bench. The player
/// stands in the middle with empty hands, no coins and an axe.
RouteCity SmallCity() {
    RouteCity city;
    // The far tree, 6 from the player, is listed before the near one, 3 away, so a route that took
    // the first match instead of the nearest would fail. The changes know them as spots[0] and
    // spots[1].
    city.spots = {{"TREE_FAR", "LOG", "AXE", {-6, 0, 0}},
                  {"TREE_NEAR", "LOG", "AXE", {-3, 0, 0}},
                  {"ROCK", "STONE", "PICKAXE", {0, 0, -12}}};
    // Each line has its exit first, then its entries: the sawmill turns LOG into PLANK and the
    // kiln STONE into BRICK. Both begin with nothing held at either end, so a case that wants
    // goods there must put them in.
    city.lines = {{{"SAWMILL_OUT", {-8, 0, 8}, {"PLANK"}, {}}, {{"SAWMILL_IN", {-9, 0, 8}, {"LOG"}, {}}}},
                  {{"KILN_OUT", {4, 0, -12}, {"BRICK"}, {}}, {{"KILN_IN", {3, 0, -12}, {"STONE"}, {}}}}};
    // stores[0] is the pallet and stores[1] the log store. Both begin empty, and so lead nobody
    // until a case fills them.
    city.stores = {{"STAND_MONEY", {9, 0, 2}, {"MONEY"}, {}}, {"LOG_STORE", {12, 0, 12}, {"LOG"}, {}}};
    city.stands = {{"STAND_RING", {6, 0, 0}}};
    city.bench = RouteCity::Place{"BENCH_RING", {4, 0, -4}};
    // The three flags are isOwned, isOnSale and canPay, in that order. The pickaxe is on sale but
    // neither owned nor affordable, so a case has to flip just one flag to reach another outcome.
    city.tools = {{"AXE", "PLAYER_AXE", true, true, false}, {"PICKAXE", "PLAYER_PICKAXE", false, true, false}};
    return city;
}

// Relies on the pickaxe being the second tool in SmallCity. The reference points into the vector,
// so it must not be kept across a push_back to tools.
RouteCity::Tool& Pickaxe(RouteCity& city) {
    return city.tools[1];
}

// Filled by position in the tables below, so a field added or moved here shifts the meaning of
// each row.
struct Case {
    std::string name;
    RouteGoal goal;
    // Runs on a fresh city just before the route is asked for. It must hold something callable,
    // since calling an empty std::function throws; rows that change nothing pass a lambda that
    // does nothing.
    std::function<void(RouteCity&)> change;
    /// Empty when the goal itself is the way.
    std::string id;
    Kind kind = Kind::Spot;
    // What the goal wants in the end, and what this step hands over. For planks with the sawmill
    // empty they are PLANK and LOG. At a bench the second is compared with the tool sold there.
    std::string fetching, gives;
};

// Fills the kind in rows with an empty id. It equals Kind::Spot, but is never compared, because
// the test moves on before it looks at the kind.
const Kind kNone = Kind::Spot;

std::vector<Case> GoodsCases() {
    const RouteGoal logs{{{"LOG", 6}}}, planks{{{"PLANK", 4}}}, bricks{{{"BRICK", 4}}};
    const auto nothing = [](RouteCity&) {};
    return {
        {"logs come from the nearest tree", logs, nothing, "TREE_NEAR", Kind::Spot, "LOG", "LOG"},
        {"a worked-out tree gives none", logs, [](RouteCity& c) { c.spots[1].isActive = false; }, "TREE_FAR",
         Kind::Spot, "LOG", "LOG"},
        {"a store that holds some is nearer than the trees", logs,
         [](RouteCity& c) {
             // From (11, 11) the store is about 1.4 away and the near tree about 17.8, so here
             // distance and ready goods agree. The next case leaves the player in the middle, with
             // the store 17 away and the tree 3, and the ready goods must still win.
             c.stores[1].holds["LOG"] = 3;
             c.player.at = {11, 0, 11};
         },
         "LOG_STORE", Kind::Store, "LOG", "LOG"},
        {"logs that lie ready in the store come before a nearer tree", logs,
         [](RouteCity& c) { c.stores[1].holds["LOG"] = 3; }, "LOG_STORE", Kind::Store, "LOG", "LOG"},
        {"what is carried is paid now", logs, [](RouteCity& c) { c.player.stack["LOG"] = 2; }, "", kNone},
        {"one of two things carried is enough", RouteGoal{{{"LOG", 2}, {"PLANK", 10}}},
         [](RouteCity& c) { c.player.stack["LOG"] = 1; }, "", kNone},
        {"a goal paid in full asks for nothing", RouteGoal{{{"LOG", 0}}}, nothing, "", kNone},
        // Planks, back along the chain.
        {"planks owed with the sawmill empty come from a tree", planks, nothing, "TREE_NEAR", Kind::Spot, "PLANK",
         "LOG"},
        {"planks wait at the sawmill's exit", planks, [](RouteCity& c) { c.lines[0].exit.holds["PLANK"] = 2; },
         "SAWMILL_OUT", Kind::Exit, "PLANK", "PLANK"},
        {"planks ready at the sawmill's exit come before the nearer tree for the logs asked with them",
         RouteGoal{{{"LOG", 14}, {"PLANK", 10}}}, [](RouteCity& c) { c.lines[0].exit.holds["PLANK"] = 2; },
         "SAWMILL_OUT", Kind::Exit, "PLANK", "PLANK"},
        {"a sawmill only being fed has nothing ready: the nearer tree comes first",
         RouteGoal{{{"LOG", 14}, {"PLANK", 10}}}, [](RouteCity& c) { c.lines[0].entries[0].holds["LOG"] = 4; },
         "TREE_NEAR", Kind::Spot, "LOG", "LOG"},
        {"carried logs go to the sawmill's entry", planks, [](RouteCity& c) { c.player.stack["LOG"] = 11; },
         "SAWMILL_IN", Kind::Entry, "PLANK", "PLANK"},
        {"a fed sawmill's planks are had at its exit", planks,
         [](RouteCity& c) { c.lines[0].entries[0].holds["LOG"] = 4; }, "SAWMILL_OUT", Kind::Exit, "PLANK", "PLANK"},
        {"a full stack of logs goes into the sawmill before its planks can be picked up", planks,
         [](RouteCity& c) {
             c.player.stack["LOG"] = 10;
             // The flag is set apart from the count: 11 logs in an earlier case leave it false. It
             // is what rules out the 6 planks waiting at the exit.
             c.player.isStackFull = true;
             c.lines[0].exit.holds["PLANK"] = 6;
         },
         "SAWMILL_IN", Kind::Entry, "PLANK", "PLANK"},
        {"a full entry takes no more logs, and its planks are had at the exit", planks,
         [](RouteCity& c) {
             c.player.stack["LOG"] = 11;
             c.lines[0].entries[0].holds["LOG"] = 24;
             // With the entry closed to the carried logs, the step moves on to the exit, though no
             // planks lie there yet: the 24 logs inside are to become them.
             c.lines[0].entries[0].isFull = true;
         },
         "SAWMILL_OUT", Kind::Exit, "PLANK", "PLANK"},
        {"with every tree worked out, the nearest grows back", logs,
         [](RouteCity& c) { c.spots[0].isActive = c.spots[1].isActive = false; }, "TREE_NEAR", Kind::Spot, "LOG",
         "LOG"},
        {"planks owed with the sawmill empty and every tree worked out", planks,
         [](RouteCity& c) { c.spots[0].isActive = c.spots[1].isActive = false; }, "TREE_NEAR", Kind::Spot, "PLANK",
         "LOG"},
        {"an exit that takes only bricks gives no planks", planks,
         [](RouteCity& c) {
             // The kiln's exit is 1 away from the player and the near tree about 13, so only the
             // check on what the exit gives keeps the player from being sent there.
             c.lines[1].exit.holds["BRICK"] = 5;
             c.player.at = {4, 0, -11};
         },
         "TREE_NEAR", Kind::Spot, "PLANK", "LOG"},
        // A stand's tutorial takes anything.
        {"with empty hands a stand's tutorial sends the player to work", RouteGoal{{}, true}, nothing, "TREE_NEAR",
         Kind::Spot, "LOG", "LOG"},
        {"with something to sell a stand's tutorial is done now", RouteGoal{{}, true},
         [](RouteCity& c) { c.player.stack["STONE"] = 1; }, "", kNone},
    };
}

// With a full stack nothing is picked up: what is carried is put down first, used where a machine takes it, else sold.
std::vector<Case> FullStackCases() {
    const RouteGoal logs{{{"LOG", 6}}}, planks{{{"PLANK", 4}}};
    return {
        {"a full stack of logs, the sawmill full: the logs are sold before its planks can be picked up", planks,
         [](RouteCity& c) {
             // Two ways are shut at once: the full entry refuses the logs, and the full stack bars
             // picking up planks. Only the stand is left. The step still fetches PLANK, while what
             // it gives is MONEY.
             c.player.stack["LOG"] = 11;
             c.lines[0].entries[0].holds["LOG"] = 24;
             c.lines[0].entries[0].isFull = true;
             c.player.isStackFull = true;
         },
         "STAND_RING", Kind::Stand, "PLANK", "MONEY"},
        {"a full stack of planks and logs goes into the sawmill before the rock", RouteGoal{{{"STONE", 8}}},
         [](RouteCity& c) {
             Pickaxe(c).isOwned = true;
             // No machine here takes planks; the logs alone make the sawmill a place to put
             // something down. The step gives PLANK, the sawmill's product, though the goal asks
             // for stone.
             c.player.stack = {{"PLANK", 7}, {"LOG", 6}};
             c.player.isStackFull = true;
         },
         "SAWMILL_IN", Kind::Entry, "STONE", "PLANK"},
        {"a full stack that no machine takes is sold before the tree", logs,
         [](RouteCity& c) {
             // The entries take only LOG and STONE, so bricks can go nowhere but the stand.
             c.player.stack["BRICK"] = 10;
             c.player.isStackFull = true;
         },
         "STAND_RING", Kind::Stand, "LOG", "MONEY"},
        {"a full stack with nowhere to put it down keeps the way to the tree", logs,
         [](RouteCity& c) {
             c.player.stack["BRICK"] = 10;
             c.player.isStackFull = true;
             // This shuts the last place for the bricks. The route then falls back to the usual
             // way to the tree rather than to none.
             c.stands[0].isOpen = false;
         },
         "TREE_NEAR", Kind::Spot, "LOG", "LOG"},
    };
}

std::vector<Case> ToolAndYieldCases() {
    // Bricks need stone, stone the rock, and the rock a pickaxe, so this one goal meets each state
    // of that tool. When it cannot be paid for, the chain runs on through coins to logs that can
    // be sold.
    const RouteGoal bricks{{{"BRICK", 4}}};
    const auto nothing = [](RouteCity&) {};
    return {
        // Tools.
        {"stone with no pickaxe: the bench sells it", bricks, [](RouteCity& c) { Pickaxe(c).canPay = true; },
         "BENCH_RING", Kind::Bench, "BRICK", "PLAYER_PICKAXE"},
        {"a pickaxe that cannot be paid yet: the coins for it", bricks, nothing, "TREE_NEAR", Kind::Spot, "BRICK",
         "LOG"},
        {"a pickaxe not on sale leads nowhere", bricks, [](RouteCity& c) { Pickaxe(c).isOnSale = false; }, "", kNone},
        {"an owned pickaxe works the rock", bricks, [](RouteCity& c) { Pickaxe(c).isOwned = true; }, "ROCK", Kind::Spot,
         "BRICK", "STONE"},
        // What a spot gives once worked out, as the apples of a tree or the shells of a dune.
        {"apples come from the tree that bears them", RouteGoal{{{"APPLE", 2}}},
         [](RouteCity& c) { c.spots[0].finalProduct = "APPLE"; }, "TREE_FAR", Kind::Spot, "APPLE", "APPLE"},
        {"shells hidden in a dune need a shovel from the bench", RouteGoal{{{"SHELL", 2}}},
         [](RouteCity& c) {
             // The dune is about 2.8 away and the bench about 5.7, yet the bench is expected,
             // because the dune cannot be worked without the shovel. The last two values are
             // isActive and finalProduct.
             c.spots.push_back({"DUNE", "SAND", "SHOVEL", {2, 0, 2}, true, "SHELL"});
             c.tools.push_back({"SHOVEL", "PLAYER_SHOVEL", false, true, true});
         },
         "BENCH_RING", Kind::Bench, "SHELL", "PLAYER_SHOVEL"},
        {"a worked-out tree bears its apples again", RouteGoal{{{"APPLE", 2}}},
         [](RouteCity& c) {
             // Only this tree bears apples, so it is expected even when worked out, and though the
             // other tree is nearer.
             c.spots[0].finalProduct = "APPLE";
             c.spots[0].isActive = false;
         },
         "TREE_FAR", Kind::Spot, "APPLE", "APPLE"},
    };
}

std::vector<Case> CoinCases() {
    const RouteGoal coins{{{"MONEY", 6}}};
    const auto nothing = [](RouteCity&) {};
    return {
        {"coins lie on the pallet", coins, [](RouteCity& c) { c.stores[0].holds["MONEY"] = 5; }, "STAND_MONEY",
         Kind::Pallet, "MONEY", "MONEY"},
        {"coins come from selling what is carried", coins, [](RouteCity& c) { c.player.stack["LOG"] = 3; },
         "STAND_RING", Kind::Stand, "MONEY", "MONEY"},
        // Beside the ring, with logs left to sell, the coins already sold lie on the pallet a few steps off.
        {"coins on the pallet come before selling, where the ring is nearer", coins,
         [](RouteCity& c) {
             c.player.stack["LOG"] = 3;
             c.stores[0].holds["MONEY"] = 4;
             // The ring is about 0.7 away and the pallet about 2.9.
             c.player.at = {6.5, 0, 0.5};
         },
         "STAND_MONEY", Kind::Pallet, "MONEY", "MONEY"},
        {"the nearest pallet of coins", coins,
         [](RouteCity& c) {
             c.stores[0].holds["MONEY"] = 4;
             // The far pallet holds 9 coins against 4 but lies 20 away against about 9.2, so
             // distance decides and not the amount.
             c.stores.push_back({"FAR_MONEY", {-20, 0, 0}, {"MONEY"}, {{"MONEY", 9}}});
         },
         "STAND_MONEY", Kind::Pallet, "MONEY", "MONEY"},
        {"with empty hands and no coins about, what is worked sells", coins, nothing, "TREE_NEAR", Kind::Spot, "MONEY",
         "LOG"},
        {"a closed stand buys nothing", coins,
         [](RouteCity& c) {
             // With no stand to sell at and no coins lying about, neither the carried logs nor
             // more work can bring money, so no step is expected, not even to a tree.
             c.stands[0].isOpen = false;
             c.player.stack["LOG"] = 3;
         },
         "", kNone},
        {"a coin pays now", coins, [](RouteCity& c) { c.player.coins = 1; }, "", kNone},
        // Coins in hand that fall short: what is carried is sold first, or the coins that lie about picked up.
        {"two coins of six, with logs carried: the logs are sold first", coins,
         [](RouteCity& c) {
             c.player.coins = 2;
             c.player.stack["LOG"] = 8;
         },
         "STAND_RING", Kind::Stand, "MONEY", "MONEY"},
        {"two coins of six, with coins on the pallet: those are picked up first", coins,
         [](RouteCity& c) {
             c.player.coins = 2;
             c.stores[0].holds["MONEY"] = 5;
         },
         "STAND_MONEY", Kind::Pallet, "MONEY", "MONEY"},
        {"coins that pay it all are the way, logs carried or not", coins,
         [](RouteCity& c) {
             // Exactly the 6 owed, the least that covers the goal. With 2 coins and the same 8
             // logs, the stand came first.
             c.player.coins = 6;
             c.player.stack["LOG"] = 8;
         },
         "", kNone},
        {"two coins of six with nothing to sell: they are paid in", coins, [](RouteCity& c) { c.player.coins = 2; }, "",
         kNone},
        {"coins in hand do not pay for the planks asked with them", RouteGoal{{{"PLANK", 12}, {"MONEY", 60}}},
         [](RouteCity& c) { c.player.coins = 100; }, "TREE_NEAR", Kind::Spot, "PLANK", "LOG"},
        {"planks in hand do", RouteGoal{{{"PLANK", 12}, {"MONEY", 60}}},
         [](RouteCity& c) { c.player.stack["PLANK"] = 1; }, "", kNone},
    };
}

// A kiln on the far side of the rock asks for stone and planks; the player carries planks, and stands by the rock with
// a pickaxe: the stone is picked up first and both are brought together.
std::vector<Case> OnTheWayCases() {
    RouteGoal kiln{{{"STONE", 20}, {"PLANK", 12}}};
    // About 10.8 from the player at (0, -10), while the rock is 2 away. That gap is what makes the
    // stone worth picking up before the planks are paid in.
    kiln.at = Vec3(10, 0, -14);
    const auto byTheRock = [](RouteCity& c) {
        Pickaxe(c).isOwned = true;
        c.player.stack = {{"PLANK", 3}, {"LOG", 7}};
        c.player.at = {0, 0, -10};
    };
    const auto with = [&](std::function<void(RouteCity&)> more) {
        // Captures by value, since the lambda returned outlives this call and its parameter. The
        // shared setup runs first so that the extra change can override it, as the case that takes
        // the pickaxe away does.
        return [=](RouteCity& c) {
            byTheRock(c);
            more(c);
        };
    };
    // The copies are taken after kiln.at is set, and each then changes only its own place.
    RouteGoal unplaced = kiln, beside = kiln, store{{{"LOG", 12}, {"PLANK", 12}}, false, Vec3(-12, 0, 0)};
    unplaced.at.reset();
    // About 1.4 from the player, nearer than the rock at 2, so here the goal comes first.
    beside.at = Vec3(1, 0, -9);
    RouteGoal bricks{{{"BRICK", 4}, {"PLANK", 4}}, false, Vec3(10, 0, -14)};
    return {
        {"by the rock with planks for the kiln further off, the stone comes first", kiln, byTheRock, "ROCK", Kind::Spot,
         "STONE", "STONE"},
        {"by the tree with planks for a store further off, the logs come first", store,
         [](RouteCity& c) { c.player.stack = {{"PLANK", 3}}; }, "TREE_NEAR", Kind::Spot, "LOG", "LOG"},
        {"beside the kiln, the planks are paid in first", beside, byTheRock, "", kNone},
        {"where the goal stands is not known: what is carried is paid", unplaced, byTheRock, "", kNone},
        {"with a full stack nothing more is picked up: what is carried is paid", kiln,
         with([](RouteCity& c) { c.player.isStackFull = true; }), "", kNone},
        {"a rock that no tool of the player's works is not on the way", kiln,
         with([](RouteCity& c) { Pickaxe(c).isOwned = false; }), "", kNone},
        {"what only a machine makes is not picked up on the way", bricks, byTheRock, "", kNone},
    };
}

std::vector<Case> Cases() {
    std::vector<Case> cases = GoodsCases();
    // Moves the cases out of the temporary vector, which lives until the end of the statement. The
    // order of the groups does not matter, as no case sees another's city.
    std::ranges::move(OnTheWayCases(), std::back_inserter(cases));
    std::ranges::move(FullStackCases(), std::back_inserter(cases));
    std::ranges::move(ToolAndYieldCases(), std::back_inserter(cases));
    std::ranges::move(CoinCases(), std::back_inserter(cases));
    return cases;
}

TEST(RouteTest, LeadsToWhereWhatTheGoalAsksCanBeHadNow) {
    for (const Case& test : Cases()) {
        RouteCity city = SmallCity();
        test.change(city);
        const std::optional<RouteStep> step = RouteTo(test.goal, city);
        if (test.id.empty()) {
            // The message reads step->id only when the check fails, which is when step holds a
            // value.
            EXPECT_FALSE(step) << test.name << ": leads to " << step->id;
            continue;
        }
        if (!step) {
            // Records the failure and goes on, so that an empty step is not read below and the
            // remaining cases still run.
            ADD_FAILURE() << test.name << ": leads nowhere";
            continue;
        }
        EXPECT_EQ(step->id, test.id) << test.name;
        EXPECT_EQ(step->kind, test.kind) << test.name;
        EXPECT_EQ(step->fetching, test.fetching) << test.name;
        EXPECT_EQ(step->kind == Kind::Bench ? step->tool : step->gives, test.gives) << test.name;
    }
}

TEST(RouteTest, SaysWhatIsBroughtAndWhatIsSold) {
    RouteCity city = SmallCity();
    city.player.stack["LOG"] = 11;
    const auto feeding = RouteTo({{{"PLANK", 4}}}, city);
    ASSERT_TRUE(feeding);
    EXPECT_EQ(feeding->brings, "LOG");
    EXPECT_FALSE(feeding->toSell);

    // The logs must go first: while they are carried, the way to coins is the stand, not work at a
    // tree.
    city.player.stack.clear();
    const auto working = RouteTo({{{"MONEY", 6}}}, city);
    ASSERT_TRUE(working);
    EXPECT_TRUE(working->toSell);
    // The near tree stands at x = -3 and the player at the origin.
    EXPECT_FLOAT_EQ(working->distance, 3);
}

TEST(RouteTest, TheNearestNeedComesFirst) {
    RouteCity city = SmallCity();
    Pickaxe(city).isOwned = true;
    // Stone lies nearer than logs once the player stands by the rock.
    city.player.at = {0, 0, -10};
    // Logs are named first in the goal, but the near tree is about 10.4 away and the rock 2. The
    // pickaxe must be owned, or the rock could not be worked.
    const auto step = RouteTo({{{"LOG", 4}, {"STONE", 4}}}, city);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->id, "ROCK");
    EXPECT_EQ(step->fetching, "STONE");
}

}  // namespace
}  // namespace Norvane::Testing
