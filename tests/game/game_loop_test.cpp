/*
 * Runs the whole game on a test city and checks what holds across a pause, a quit and a reset. The
 * tests change the city through its systems, let time pass with Run or boot again with
 * ComeBackAfter, and then ask the systems what is left. Saving runs through the first four tests:
 * which records are written and in what order, which values may load, and what a paused or reset
 * game leaves behind. The last two use a city and server tables of their own, put in place through
 * the Prepare hooks, and test a machine and a hidden VIP.
 */
#include "framework/core/employees/employees.h"
#include "framework/core/save/save_system.h"
#include "framework/core/vips/vips.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/zones.h"
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::ElementsAre;
using Ids = std::vector<std::string>;

class GameLoopTest : public TestCityTest {
protected:
    void SetUp() override {
        Boot();
        AwaitPlay();
    }

    // What a test reads after this call has been through the save, so it is the way to tell a
    // saved change from one that only lived in memory. Play has to be awaited again, as in SetUp,
    // before the city is asked anything.
    void ComeBackAfter(double seconds) {
        QuitAndBoot(seconds);
        AwaitPlay();
    }

    // Keeps the order of the services, since the order is what the test compares.
    static Ids IdsOf(const std::vector<Zandor::ISystemPersistenceService*>& services) {
        Ids ids;
        for (Zandor::ISystemPersistenceService* service : services) ids.push_back(service->PersistenceID());
        return ids;
    }
    // Looked up at each call and not kept, so a test gets the controller of the running game even
    // after it has booted again.
    static IFarmingToolController& Axe() { return Require(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")); }
};

// The order service leaves out whatever is not bound, so a lost binding would silently stop a system being saved.
TEST_F(GameLoopTest, EverySystemIsSavedAndReadBackInItsOrder) {
    auto& orders = Resolve<Zandor::ISystemsPersistenceOrderService>();
    const Ids saved = IdsOf(orders.GetSaveOrder());
    // ElementsAre wants the whole list, so a system that is missing, added or moved fails here. A
    // new system needs its place in both lists: they hold the same fifteen names, but "tutorials",
    // for one, is twelfth to be saved and first to be loaded.
    EXPECT_THAT(saved, ElementsAre("managers", "currencies", "zones", "priceAreas", "bonuses", "statistics",
                                   "FarmingTools", "experience", "employees", "video", "deposits", "tutorials", "goals",
                                   "FarmingSpots", "CITIES"));
    EXPECT_THAT(
        IdsOf(orders.GetLoadOrder()),
        ElementsAre("tutorials", "managers", "video", "zones", "bonuses", "currencies", "priceAreas", "statistics",
                    "FarmingTools", "deposits", "employees", "experience", "goals", "FarmingSpots", "CITIES"));

    ComeBackAfter(5);
    // The records read back must have the same keys in the same order as the save order taken
    // before the quit. A service that is listed but writes no record is caught here, not above.
    EXPECT_EQ(Resolve<Zandor::ISaveSystem>().CurrentPersistentData()->systems.Keys(), saved);
}

// A value that cannot be would leave its system stuck, so the save refuses the record and tries another copy. Each case
// spoils the record that the city has just saved, as the save reads and writes it, and asks its system.
TEST_F(GameLoopTest, ARecordHoldingAValueThatCannotBeIsRefusedAndTheValuesThatCanAreKept) {
    // Saved on request so that the current data holds records of the city as it now stands, which
    // the cases below then spoil.
    Resolve<Zandor::ISaveSystem>().Save(false, nullptr);
    const auto& saved = Require(Resolve<Zandor::ISaveSystem>().CurrentPersistentData());
    const auto services = Resolve<Zandor::ISystemsPersistenceOrderService>().GetLoadOrder();
    // An unknown id ends in Require as a null pointer, so a misspelt system in the table fails and
    // is not skipped.
    const auto serviceOf = [&](std::string_view id) -> Zandor::ISystemPersistenceService& {
        const auto found = std::ranges::find(services, id, &Zandor::ISystemPersistenceService::PersistenceID);
        return Require(found == services.end() ? nullptr : *found);
    };
    // The untouched records have to pass first. If one were refused already, the cases below that
    // expect a refusal would pass whatever their edit did. A system without a record is let
    // through here.
    for (Zandor::ISystemPersistenceService* service : services) {
        const auto record = saved.systems.Get(service->PersistenceID());
        EXPECT_TRUE(!record || service->IsLoadable(*record)) << service->PersistenceID() << " as the city saves it";
    }

    using Edit = std::function<void(Json&)>;
    // The key has to be in the saved record already. An edit that names a member the system no
    // longer writes fails in Require, where a plain Set would add it unnoticed.
    const auto member = [](Json& json, std::string_view key) -> Json& { return Require(json.Find(key)); };
    // Puts an entry under the id "X" into one of the record's maps, beside the city's own entries,
    // so the new entry is the only thing that can turn the record bad. The edit runs later, in the
    // loop, so it holds the key as its own string; `member` is held by reference and outlives the
    // table.
    const auto entity = [&](std::string_view key, Json value) {
        return [&member, key = std::string(key), value](Json& json) { member(json, key).Set("X", value); };
    };
    // For values at the top of the record, which need no entry of their own.
    const auto set = [](std::string_view key, Json value) {
        return [key = std::string(key), value](Json& json) { json.Set(key, value); };
    };
    const auto spot = [](int breakingPoints, float health, float elapsed) {
        return Json::Object{
            {"id", "X"}, {"breakingPoints", breakingPoints}, {"healthPoints", health}, {"timeElapsed", elapsed}};
    };
    // The total stays at 30, so only the level and the remaining time tell one case from another.
    const auto bonus = [](int level, float remaining) {
        return Json::Object{{"id", "X"},
                            {"staticModelId", "X"},
                            {"level", level},
                            {"totalDuration", 30.0f},
                            {"remainingDuration", remaining}};
    };
    const auto tool = [](int level, float golden) {
        return Json::Object{{"id", "X"}, {"level", level}, {"hasGolden", true}, {"goldenDuration", golden}};
    };
    // The last field is the answer expected from IsLoadable. The cases marked true mark the edge
    // of the rule: a deposit of 0, an elapsed time of -1, a timer at -0.02 after its last tick,
    // city 99 and money spent of -3 look odd but must load, or a sound save would be refused.
    const struct {
        const char* system;
        const char* what;
        Edit edit;
        bool loadable;
    } cases[] = {
        {"currencies", "a negative amount",
         [&](Json& json) { member(json, "models").Items().at(0).Set("amount", -5.0); }, false},
        {"zones", "a status outside the enum", entity("zones", Json::Object{{"id", "X"}, {"status", 9}}), false},
        {"zones", "a negative level", entity("zones", Json::Object{{"id", "X"}, {"level", -1}}), false},
        {"priceAreas", "a status outside the enum", entity("entities", Json::Object{{"id", "X"}, {"currentStatus", 7}}),
         false},
        {"deposits", "a negative amount", entity("entities", Json::Object{{"products", Json::Object{{"LOG", -1}}}}),
         false},
        {"deposits", "an empty deposit", entity("entities", Json::Object{{"products", Json::Object{{"LOG", 0}}}}),
         true},
        {"FarmingSpots", "negative breaking points", entity("entities", spot(-1, 5, 0)), false},
        {"FarmingSpots", "negative health", entity("entities", spot(2, -0.5f, 0)), false},
        {"FarmingSpots", "a spot without a cooldown", entity("entities", spot(0, 0, -1)), true},
        {"bonuses", "a negative level", [&](Json& json) { member(json, "bonuses").Append(bonus(-1, 10)); }, false},
        {"bonuses", "a timed bonus run out in its last tick",
         [&](Json& json) { member(json, "bonuses").Append(bonus(1, -0.02f)); }, true},
        {"FarmingTools", "a negative level", entity("entities", tool(-1, 0)), false},
        {"FarmingTools", "a golden time run out in its last tick", entity("entities", tool(3, -0.02f)), true},
        {"experience", "a negative level", set("level", -1), false},
        {"experience", "negative experience", set("experience", -1), false},
        {"experience", "a negative reward", set("rewardsToClaim", Json::Object{{"gems", -5}}), false},
        {"video", "a negative time played", set("time", -1.0f), false},
        {"CITIES", "a negative city", set("currentCityLevel", -1), false},
        {"CITIES", "a city after the last, which loads as the first", set("currentCityLevel", 99), true},
        {"goals", "a negative play time", set("playTime", -1.0f), false},
        {"goals", "a negative count of sessions", set("sessions", -1), false},
        {"goals", "negative money held", set("moneyNow", -1.0), false},
        {"goals", "a golden tool bought less than never", set("goldenToolsPurchased", Json::Object{{"AXE", -1}}),
         false},
        {"goals", "an amount spent below zero", set("moneySpent", -3.0), true},
    };
    for (const auto& [system, what, edit, loadable] : cases) {
        // The edit works on a JSON copy, so the saved record stays as it was and several cases can
        // start from the same one.
        Json json = ToJson(saved.systems.Get(system));
        edit(json);
        Zandor::ISystemPersistenceService& service = serviceOf(system);
        // The default record gives an object of the system's own type behind the common interface,
        // for FromJson to fill with the spoilt values. IsLoadable is then asked directly, and
        // nothing is loaded into the running city.
        const auto record = service.GenerateDefaultPersistentData();
        FromJson(Require(record), json);
        EXPECT_EQ(service.IsLoadable(*record), loadable) << system << " with " << what;
    }
}

TEST_F(GameLoopTest, APausedGameStandsStillAndIsNotSaved) {
    auto& game = Resolve<IGameSystem>();
    // Three things are set going that would show if time went on: a golden time of 60, a log in
    // the sawmill and, once paused, a stick pushed to the side.
    Axe().SetGoldenTemporary(60);
    Deposit("sawmill_IN_LOG").AddAmount("LOG", 1);
    const Vec3 before = PlayerPosition();

    game.Pause();
    GetModule<InputActions>().SetStick({1, 0});
    Run(5);
    // Let go before the game resumes, or the player would walk off during the next run.
    GetModule<InputActions>().SetStick(Vec2(0));
    EXPECT_EQ(Axe().Model().GoldenDuration(), 60);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 0);
    EXPECT_NEAR(PlayerPosition().x, before.x, 0.01);

    game.Resume();
    Run(5);
    // The same five seconds now count: 60 falls to about 55 and the log becomes a plank. This
    // shows that the pause held them back, and not that five seconds were too short.
    EXPECT_NEAR(Axe().Model().GoldenDuration(), 55, 0.1);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 1);

    GiveMoney(7);
    // The 7 has to be in the save before the pause, and losing the focus and gaining it again
    // stands between the two. The 100 given while paused must then be lost on quitting; had it
    // been saved, the city would come back with 107.
    runtime->SetFocused(false);
    runtime->SetFocused(true);
    game.Pause();
    GiveMoney(100);
    ComeBackAfter(5);
    EXPECT_EQ(Money(), 7);
}

TEST_F(GameLoopTest, ResettingTheCityForgetsItsStateAndKeepsThePlayers) {
    auto& game = Resolve<IGameSystem>();
    GiveMoney(7);
    Axe().UnlockGold();
    // From here to the hired collector the changes belong to the city and must be gone afterwards.
    // The money and the unlocked gold above belong to the player and must stay.
    Deposit("sawmill_OUT_PLANK").AddAmount("PLANK", 2);
    Require(Resolve<Zandor::IZonesSystem>().FindZoneById("shed")).LevelUp();
    Require(Resolve<Zandor::IFarmingSpotsSystem>().Find("TREE_1")).ApplyDamage(1, false, 0);
    Resolve<Zandor::IEmployeesSystem>().HireEmployee("COLLECTOR");
    runtime->SetFocused(false);
    runtime->SetFocused(true);

    game.Pause();
    game.ResetCitySystems();
    // A paused game is not saved when it quits, as the test before this one shows, so the reset
    // has to be saved by hand. Without this the city would come back from the earlier save with
    // its planks and its collector.
    Resolve<Zandor::ISaveSystem>().Save(false, nullptr);
    ComeBackAfter(5);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 0);
    EXPECT_EQ(Resolve<Zandor::IZonesSystem>().FindZoneById("shed")->Model()->Level(), 0);
    // The tree took a hit before the reset, so 3 means that it stands whole again.
    EXPECT_EQ(Resolve<Zandor::IFarmingSpotsSystem>().Find("TREE_1")->Model().BreakPoints(), 3);
    EXPECT_TRUE(Resolve<Zandor::ICharactersSystem>().GetCharactersByType("COLLECTOR").empty());
    EXPECT_EQ(Money(), 7);
    EXPECT_TRUE(Axe().IsGolden());
}

/// A first city with a machine of two recipes, and a tree that hides a VIP.
class WorkshopCityTest : public GameLoopTest {
protected:
    void PrepareContent() override {
        GameLoopTest::PrepareContent();
        // The base puts its content first and this Yard follows it. The VIP's area lies at z 9 and
        // the tree at z 6, so a test can see the area move to the tree.
        GetContent().Put(Scenes::FileOf("Cities/Yard"), R"({ "container": "shared", "objects": [
            { "template": "world/ground" },
            { "template": "world/spawn" },
            { "template": "world/machine", "name": "shop", "at": [6, 0, 5],
              "with": { "row": "SAWMILL", "formulas": ["PLANKS", "BRICKS"], "entries": ["LOG", "STONE"],
                        "exits": ["PLANK", "BRICK"], "status": "BUILT", "level": 1 } },
            { "template": "world/vip_area", "name": "HIDDEN_VIP", "at": [-9, 0, 9], "with": { "vip": "VIP_LOGS" } },
            { "template": "world/spot", "name": "TREE_1", "at": [0, 0, 6],
              "with": { "type": "TREE", "vipArea": "HIDDEN_VIP" } },
            { "template": "world/main_customer", "at": [18, 0, 4], "with": { "city": 0 } } ] })");
    }

    void PrepareServer() override {
        GameLoopTest::PrepareServer();
        server->EditData([](Core::Server::ServerData& data) {
            Json gameData = data.bundle.GameData();
            // Adds a row to a table under the row's own id. The table is taken out, changed and
            // set back, and the server sees none of it until the bundle is built anew from the
            // data below.
            const auto addRow = [&](std::string_view table, std::string_view text) {
                const Json row = Json::Parse(text);
                Json rows = gameData[table];
                rows.Set(row["id"].AsString(), row);
                gameData.Set(table, rows);
            };
            addRow("products", R"({ "id": "BRICK", "price": 9 })");
            // One log and two stones make three bricks in a batch, the numbers that the machine's
            // test counts with.
            addRow("formulas", R"({ "id": "BRICKS", "entry_products": ["LOG", "STONE"], "entry_amounts": [1, 2],
                                    "exit_products": ["BRICK"], "exit_amounts": [3], "process_time": 60 })");
            addRow("vips", R"({ "id": "VIP_LOGS", "type": "RESOURCE", "delay_between_activations": 9000,
                                "reward": "LOG", "amount": 3 })");
            data.bundle = Core::Server::Bundle(gameData);
        });
    }

    static int Made(const std::string& product) { return Deposit("shop_OUT_" + product).GetAmount(product); }
};

TEST_F(WorkshopCityTest, AMachineWorksForItsEmptiestExitAndOnlyWhileAWholeBatchFits) {
    IZoneConversor& machine = Require(ConversorOf(*Resolve<Zandor::IZonesSystem>().FindZoneById("shop")));
    EXPECT_THAT(machine.GetEntryDepositsForExitDeposit("shop_OUT_BRICK"), ElementsAre("shop_IN_LOG", "shop_IN_STONE"));

    // The planks go in first, so that the brick exit is the emptier one when work can start. The
    // logs come last because planks need nothing else: with logs but no stone, the machine could
    // begin on planks.
    Deposit("shop_OUT_PLANK").AddAmount("PLANK", 5);
    Deposit("shop_IN_STONE").AddAmount("STONE", 10);
    Deposit("shop_IN_LOG").AddAmount("LOG", 10);
    ASSERT_TRUE(RunUntil([] { return Made("BRICK") > 0; }, 35));
    EXPECT_EQ(Made("BRICK"), 3) << "two entry products start one job";
    EXPECT_EQ(Made("PLANK"), 5);

    // Both exits hold 8, so a third batch of bricks has no room.
    Run(60);
    // With exits at 0 bricks and 5 planks, two batches of bricks come first, giving 3 and then 6.
    // Planks are then the fewer and go from 5 to 8, since a third batch would need room for 9
    // bricks. That uses 2 x 2 stones, leaving 6 of 10, and 2 + 3 logs, leaving 5.
    EXPECT_EQ(Made("BRICK"), 6);
    EXPECT_EQ(Made("PLANK"), 8);
    EXPECT_EQ(Deposit("shop_IN_STONE").GetAmount("STONE"), 6);
    EXPECT_EQ(Deposit("shop_IN_LOG").GetAmount("LOG"), 5);
}

TEST_F(WorkshopCityTest, AFelledTreeRevealsItsVipUntilItGrowsBack) {
    const auto vip = Resolve<Zandor::IVipsSystem>().GetVip("VIP_LOGS");
    EXPECT_FALSE(Object("HIDDEN_VIP").IsActiveSelf());

    Require(Resolve<Zandor::IFarmingSpotsSystem>().Find("TREE_1")).ApplyDamage(100, true, 1);
    EXPECT_TRUE(Object("HIDDEN_VIP").IsActiveSelf());
    // The area was placed at z 9, so 6 shows that it was brought to the felled tree and not just
    // switched on.
    EXPECT_NEAR(Object("HIDDEN_VIP").GetTransform().Position().z, 6, 0.01);
    EXPECT_EQ(vip->State(), Zandor::eVipState::ACTIVE);

    // Long enough for the tree to grow back, which hides the area again.
    Run(21);
    EXPECT_FALSE(Object("HIDDEN_VIP").IsActiveSelf());
}

}  // namespace
}  // namespace Norvane::Testing
