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

    void ComeBackAfter(double seconds) {
        QuitAndBoot(seconds);
        AwaitPlay();
    }

    static Ids IdsOf(const std::vector<Zandor::ISystemPersistenceService*>& services) {
        Ids ids;
        for (Zandor::ISystemPersistenceService* service : services) ids.push_back(service->PersistenceID());
        return ids;
    }
    static IFarmingToolController& Axe() { return Require(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")); }
};

// The order service leaves out whatever is not bound, so a lost binding would silently stop a system being saved.
TEST_F(GameLoopTest, EverySystemIsSavedAndReadBackInItsOrder) {
    auto& orders = Resolve<Zandor::ISystemsPersistenceOrderService>();
    const Ids saved = IdsOf(orders.GetSaveOrder());
    EXPECT_THAT(saved, ElementsAre("managers", "currencies", "zones", "priceAreas", "bonuses", "statistics",
                                   "FarmingTools", "experience", "employees", "video", "deposits", "tutorials", "goals",
                                   "FarmingSpots", "CITIES"));
    EXPECT_THAT(
        IdsOf(orders.GetLoadOrder()),
        ElementsAre("tutorials", "managers", "video", "zones", "bonuses", "currencies", "priceAreas", "statistics",
                    "FarmingTools", "deposits", "employees", "experience", "goals", "FarmingSpots", "CITIES"));

    ComeBackAfter(5);
    EXPECT_EQ(Resolve<Zandor::ISaveSystem>().CurrentPersistentData()->systems.Keys(), saved);
}

TEST_F(GameLoopTest, APausedGameStandsStillAndIsNotSaved) {
    auto& game = Resolve<IGameSystem>();
    Axe().SetGoldenTemporary(60);
    Deposit("sawmill_IN_LOG").AddAmount("LOG", 1);
    const Vec3 before = PlayerPosition();

    game.Pause();
    GetModule<InputActions>().SetStick({1, 0});
    Run(5);
    GetModule<InputActions>().SetStick(Vec2(0));
    EXPECT_EQ(Axe().Model().GoldenDuration(), 60);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 0);
    EXPECT_NEAR(PlayerPosition().x, before.x, 0.01);

    game.Resume();
    Run(5);
    EXPECT_NEAR(Axe().Model().GoldenDuration(), 55, 0.1);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 1);

    GiveMoney(7);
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
    Deposit("sawmill_OUT_PLANK").AddAmount("PLANK", 2);
    Require(Resolve<Zandor::IZonesSystem>().FindZoneById("shed")).LevelUp();
    Require(Resolve<Zandor::IFarmingSpotsSystem>().Find("TREE_1")).ApplyDamage(1, false, 0);
    Resolve<Zandor::IEmployeesSystem>().HireEmployee("COLLECTOR");
    runtime->SetFocused(false);
    runtime->SetFocused(true);

    game.Pause();
    game.ResetCitySystems();
    Resolve<Zandor::ISaveSystem>().Save(false, nullptr);
    ComeBackAfter(5);
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 0);
    EXPECT_EQ(Resolve<Zandor::IZonesSystem>().FindZoneById("shed")->Model()->Level(), 0);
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
            const auto addRow = [&](std::string_view table, std::string_view text) {
                const Json row = Json::Parse(text);
                Json rows = gameData[table];
                rows.Set(row["id"].AsString(), row);
                gameData.Set(table, rows);
            };
            addRow("products", R"({ "id": "BRICK", "price": 9 })");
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

    Deposit("shop_OUT_PLANK").AddAmount("PLANK", 5);
    Deposit("shop_IN_STONE").AddAmount("STONE", 10);
    Deposit("shop_IN_LOG").AddAmount("LOG", 10);
    ASSERT_TRUE(RunUntil([] { return Made("BRICK") > 0; }, 35));
    EXPECT_EQ(Made("BRICK"), 3) << "two entry products start one job";
    EXPECT_EQ(Made("PLANK"), 5);

    // Both exits hold 8, so a third batch of bricks has no room.
    Run(60);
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
    EXPECT_NEAR(Object("HIDDEN_VIP").GetTransform().Position().z, 6, 0.01);
    EXPECT_EQ(vip->State(), Zandor::eVipState::ACTIVE);

    Run(21);
    EXPECT_FALSE(Object("HIDDEN_VIP").IsActiveSelf());
}

}  // namespace
}  // namespace Norvane::Testing
