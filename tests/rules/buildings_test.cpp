// What the two check suites leave out.
#include "rules/buildings/room_operations.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;

// Holds a controller with a standing hall and the MILL template. Tests edit that template in place
// through mill, and the controller sees the edit at its next operation. What an operation did is
// then read from its result, the store and the record in lastOperation.
class BuildingsTest : public EngineTest {
protected:
    BuildingsTest() {
        // The tables price by amount: 100 wood is worth 1 gem and 200 is worth 2, while 10 of time
        // is worth 3 and 20 is worth 6. Gold is defined without tables, so it adds nothing to a
        // price in gems.
        store.Init(R"([
            {"id": "gems", "premium": true, "initial": 100}, {"id": "gold", "initial": 100}, {"id": "builder", "initial": 1},
            {"id": "wood", "initial": 1000, "premium_conversion_range": [100, 200], "premium_conversion_value": [1, 2]},
            {"id": "time", "premium_conversion_range": [10, 20], "premium_conversion_value": [3, 6]}])");
        // Lists hold one entry per level, so MILL has levels 0 and 1, and index 0 is what creation
        // costs.
        rules.Init(R"([
            {"id": "HALL", "worker_required": "none", "build_cost_1": [0, 0], "build_duration": [0, 0]},
            {"id": "MILL", "worker_required": "builder", "build_resource_1": ["wood", "wood"], "build_cost_1": [100, 200],
             "build_resource_2": ["gold", "gold"], "build_cost_2": [10, 20], "build_duration": [10, 20],
             "experience_reward": [7, 8], "max_per_main_building_level": [2, 3], "resource_produced": ["flour", "flour"],
             "resource_production": [60, 120], "resource_storage": [100, 200], "boost_cost": [30, 40],
             "boost_duration": 1800, "boost_factor": 1, "produce_when_full": true}])");
        // Without this building a MILL is refused with 204. It needs no resources, time or worker,
        // so the store keeps its initial amounts.
        rules.Create("MAIN_BUILDING", "HALL");
        mill = rules.GetTemplate("MILL");
    }

    // The false creates the mill without charging for it, so a test still begins with all 100
    // gems.
    BuildingDynamicModel& StandingMill(const std::string& id = "a") {
        EXPECT_TRUE(rules.CreateInstantly(id, "MILL", false));
        return Require(rules.GetData(id));
    }

    /// "resource=amount ... xp=N" of the last success.
    std::string Recorded() const {
        // Dereferenced without a check, so some operation must have run before this is called.
        const BuildingOperationRecord& record = *rules.lastOperation;
        std::string text = record.success ? "" : "failed ";
        for (std::size_t i = 0; i < record.resources.size(); ++i)
            text += fmt::format("{}={} ", record.resources[i], record.amounts.at(i));
        return text + fmt::format("xp={}", record.xp);
    }

    /// The error code of an operation that must change nothing.
    int Refusal(const std::function<void()>& operation) {
        // The snapshot leaves out lastOperation, because a refusal does replace that.
        const auto state = [this] {
            return ToJson(rules.buildings_data).Dump() + ToJson(rules.buildings_type_quantities).Dump() +
                   ToJson(store.resources).Dump();
        };
        const std::string before = state();
        // Cleared so that the record of an earlier operation cannot pass for the one under test.
        rules.lastOperation = nullptr;
        operation();
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(Require(rules.lastOperation).success);
        return rules.lastOperation->errorCode;
    }

    BuildingsController rules;
    // Must stay declared after rules: members are initialised in order, and this one reads
    // rules.resources.
    ResourcesWarehouse& store = *rules.resources;
    std::shared_ptr<BuildingStaticModel> mill;
};

TEST_F(BuildingsTest, CreationTellsTheFirstOfItsObstacles) {
    const auto create = [this] { rules.Create("a", "MILL"); };
    // The template is unknown in all three calls, yet the id is judged first: 214 for its form,
    // 215 for one already in use, and 211 only once the id is accepted.
    EXPECT_EQ(Refusal([&] { rules.Create("01", "NOTHING"); }), 214);
    EXPECT_EQ(Refusal([&] { rules.Create("MAIN_BUILDING", "NOTHING"); }), 215);
    EXPECT_EQ(Refusal([&] { rules.Create("a", "NOTHING"); }), 211);

    // Each new obstacle is told ahead of those already there.
    store.Set("builder", 0);
    EXPECT_EQ(Refusal(create), 217);
    // One short of the 10 gold that level 0 costs.
    store.Set("gold", 9);
    EXPECT_EQ(Refusal(create), 201);
    mill->build_duration[0] = -1;
    EXPECT_EQ(Refusal(create), 203);
    mill->main_building_requeriment = {1};
    EXPECT_EQ(Refusal(create), 205);
    mill->max_per_main_building_level[0] = 0;
    EXPECT_EQ(Refusal(create), 206);
    // Earlier obstacles still stand, so the full order of checks is 204, 206, 205, 203, 201, 217.
    rules.Destroy("MAIN_BUILDING");
    rules.UpdateTime(5);
    EXPECT_EQ(Refusal(create), 204);
    EXPECT_EQ(rules.lastOperation->message, "Missing main building to build a with template MILL");
    EXPECT_EQ(rules.lastOperation->time, 5);
}

TEST_F(BuildingsTest, RecordsTellWhatWasPaidAndEarned) {
    // The false records the price without taking it, as in the calls down to CreateInstantly,
    // except BuildInstantly. The 1000 wood therefore stays whole until the refund of 200 makes it
    // 1200.
    rules.Create("a", "MILL", false);
    EXPECT_EQ(Recorded(), "wood=100 gold=10 xp=0");
    // Only the remaining time of 10 is priced, at 3 gems. The experience for level 0 comes with
    // finishing, not with creating.
    rules.FinishBuildInstantly("a", false);
    EXPECT_EQ(Recorded(), "gems=3 xp=7");
    rules.Build("a", 1, false);
    EXPECT_EQ(Recorded(), "xp=0");
    rules.CancelBuild("a");
    EXPECT_EQ(Recorded(), "wood=200 gold=20 xp=0");
    EXPECT_EQ(store.Get("wood"), 1200) << "a refund does not ask what was paid";
    // 2 gems for 200 wood and 6 for a time of 20 make 8, and here they are really taken.
    rules.BuildInstantly("a", 1);
    EXPECT_EQ(Recorded(), "gems=8 xp=8");
    rules.CreateInstantly("b", "MILL", false);
    EXPECT_EQ(Recorded(), "gems=4 xp=7");
    // This call takes 8 gems but leaves the record of CreateInstantly in place. With the 8 paid
    // for "a", 100 gems fall to 84.
    rules.BuildInstantlyInternal("b", 1, true, false);
    EXPECT_EQ(Recorded(), "gems=4 xp=7");
    EXPECT_EQ(store.GetPremium(), 84);
}

TEST_F(BuildingsTest, NoLevelAskedForLeadsOutsideTheTemplate) {
    StandingMill();
    EXPECT_EQ(Refusal([&] { rules.Build("a", -1); }), 202);
    EXPECT_EQ(Refusal([&] { rules.BuildInstantly("a", -1); }), 202);
    ASSERT_TRUE(rules.BuildInstantly("a", 1));
    // At level 1 the next level would be 2, which the lists do not have. The refusal comes from
    // that, although the argument 0 is itself a valid index.
    EXPECT_EQ(Refusal([&] { rules.Build("a", 0); }), 207);
    EXPECT_EQ(Refusal([&] { rules.BuildInstantly("a", 0); }), 207);
    // Long past any duration, so a build wrongly begun by one of the refused calls would show up
    // here.
    rules.UpdateTime(1000);
    EXPECT_FALSE(rules.CheckBuildCompletion("a"));
}

TEST_F(BuildingsTest, AnUpgradeWaitsForTheNextLevelWhicheverWasPaid) {
    const BuildingDynamicModel& data = StandingMill();
    // The argument 0 of Build picks the cost, 100 wood, but not the duration. If it picked that
    // too, the upgrade would take 0 instead of the 20 of level 1.
    mill->build_duration[0] = 0;
    ASSERT_TRUE(rules.Build("a", 0));
    EXPECT_EQ(store.Get("wood"), 900);
    rules.UpdateTime(19);
    EXPECT_EQ(Refusal([&] { rules.FinishBuild("a"); }), 202);
    rules.UpdateTime(20);
    // At exactly 20 FinishBuild already succeeds while CheckBuildCompletion still answers false.
    EXPECT_FALSE(rules.CheckBuildCompletion("a"));
    EXPECT_TRUE(rules.FinishBuild("a"));
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(Refusal([&] { rules.CancelBuild("a"); }), 216);
}

TEST_F(BuildingsTest, WorkersAreNeitherLostNorMinted) {
    // Both ways of leaving an unfinished building give its worker back and drop it from the count.
    // The second round can reuse the id "a" only because the first one removed it.
    for (const auto leave : {&BuildingsController::Destroy, &BuildingsController::CancelBuild}) {
        ASSERT_TRUE(rules.Create("a", "MILL"));
        EXPECT_EQ(rules.CalculateWorkersInUse("builder"), 1);
        ASSERT_TRUE((rules.*leave)("a"));
        EXPECT_EQ(store.Get("builder"), 1);
        EXPECT_EQ(rules.QuantityOf("MILL"), 0);
    }
    mill->build_duration = {0, 0};
    StandingMill();
    rules.BuildInstantly("a", 1);
    // The mill is complete and holds no worker, so destroying it must leave 1 builder, not 2.
    rules.Destroy("a");
    EXPECT_EQ(store.Get("builder"), 1);

    EXPECT_EQ(Refusal([&] { rules.IsWorkerAvailable("builder", true); }), 218);
    // Nothing produced "builder" until now, hence 218 although the store holds one. The capacity
    // then comes from the mill's resource_storage, 100 at level 0.
    mill->resource_produced[0] = "builder";
    StandingMill();
    EXPECT_EQ(rules.CalculateWorkerCapacity("builder"), 100);
    EXPECT_TRUE(rules.IsWorkerAvailable("builder", true));
}

TEST_F(BuildingsTest, TwoCostsInOneResourceAddUp) {
    mill->build_resource_2 = {"wood", "wood"};
    StandingMill();
    // Level 1 costs 200 + 20 = 220 wood. Either part alone would fit in 219, so checking the costs
    // one by one would let this through.
    store.Set("wood", 219);
    EXPECT_EQ(Refusal([&] { rules.Build("a", 1); }), 201);
    store.Set("wood", 109);
    EXPECT_FALSE(rules.CanBeBuiltByResources("MILL", 0));
    EXPECT_EQ(Refusal([&] { rules.Create("b", "MILL"); }), 201);
    // Level 0 costs 100 + 10, and having exactly that amount is enough.
    store.Set("wood", 110);
    EXPECT_TRUE(rules.Create("b", "MILL"));
    EXPECT_EQ(store.Get("wood"), 0);
}

TEST_F(BuildingsTest, WhatHasNoDefinitionHasNoPrice) {
    StandingMill();
    // Left under construction, so that FinishBuildInstantly has something to price.
    rules.Create("b", "MILL");
    // "a" and "b" already fill the limit of 2, which would refuse "c" with 206 before any price
    // was worked out.
    mill->max_per_main_building_level[0] = 3;
    store.definitions.Remove("time");
    EXPECT_EQ(Refusal([&] { rules.CreateInstantly("c", "MILL"); }), 203);
    EXPECT_EQ(Refusal([&] { rules.BuildInstantly("a", 1); }), 203);
    EXPECT_EQ(Refusal([&] { rules.FinishBuildInstantly("b"); }), 203);
    // -1 means that there is no price; 0 would be a real one, as for gold below.
    EXPECT_EQ(rules.CalculateCreatePremiumCost("MILL"), -1);
    EXPECT_EQ(rules.CalculateBuildPremiumCost("a", 1), -1);
    EXPECT_EQ(rules.CalculateFinishPremiumCost("b", 0), -1);
    // One error for each of the three refusals and the three calculations.
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(6), testing::Each(HasSubstr("time has no definition"))));
    EXPECT_EQ(store.CalculateConversionToPremium("gold", 5000), 0) << "defined, but without tables";
}

TEST_F(BuildingsTest, AFullBuildingDoesNotRunItsClockBackwards) {
    // 7200 an hour makes 2000 in 1000 seconds, of which the storage takes 100. The repeated calls
    // would add up any shift of the clock that a full building caused.
    mill->resource_production[0] = 7200;
    const BuildingDynamicModel& data = StandingMill();
    rules.UpdateTime(1000);
    EXPECT_EQ(rules.ProduceResources("a"), 100);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(rules.ProduceResources("a"), 0);
    EXPECT_EQ(data.lastProductionTime, 0);
    // The record carries the hourly rate, even though the last call added nothing.
    EXPECT_EQ(Recorded(), "flour=7200 xp=0");

    // Storage below the 100 already held neither yields a negative amount nor discards the excess.
    mill->resource_storage[0] = 50;
    EXPECT_EQ(rules.ProduceResources("a"), 0);
    EXPECT_EQ(rules.RemoveResources("a", -5), 0);
    EXPECT_EQ(rules.CalculateCurrentAmount("flour"), 100);
}

TEST_F(BuildingsTest, ABoostIsPaidOnceAndEndsAfterItsWindow) {
    mill->boost_factor = 2;
    const BuildingDynamicModel& data = StandingMill();
    rules.UpdateTime(1800);
    // 60 an hour gives 30 in 1800 seconds, doubled by the factor although no boost was bought: the
    // window of 1800 starts at 0.
    EXPECT_EQ(rules.ProduceResources("a"), 60) << "the window counts by time alone";
    ASSERT_TRUE(rules.BoostProduction("a"));
    EXPECT_EQ(store.GetPremium(), 70);
    EXPECT_EQ(Refusal([&] { rules.BoostProduction("a"); }), 202);
    // Empties the storage. Otherwise the 60 held and the 90 made later would run into its limit of
    // 100.
    rules.CollectResources("a");

    rules.UpdateTime(3000);
    EXPECT_EQ(rules.CalculateRemainingBoostTime("a"), 600);
    rules.UpdateTime(3600);
    EXPECT_TRUE(rules.UpdateBoostState("a"));
    rules.UpdateTime(5400);
    // Since 1800 the mill made 60 in the boosted half hour and 30 in the plain one after it.
    EXPECT_EQ(rules.ProduceResources("a"), 90);
    EXPECT_EQ(data.bIsBoosted, 0);
    store.Set("gems", 29);
    EXPECT_EQ(Refusal([&] { rules.BoostProduction("a"); }), 201);
}

TEST_F(BuildingsTest, ProductionRefusesTheWrongKindOfBuilding) {
    StandingMill();
    EXPECT_EQ(Refusal([&] { rules.ProduceResources("nothing"); }), 213);
    EXPECT_EQ(Refusal([&] { rules.ProduceCombinedResources("a"); }), 202);
    mill->resource_production[0] = 0;
    EXPECT_EQ(Refusal([&] { rules.ProduceResources("a"); }), 212);
    EXPECT_EQ(Refusal([&] { rules.UpdateLastProductionTime("a"); }), 212);
    rules.Build("a", 1);
    // Production is still 0, so being under construction is told ahead of 212.
    EXPECT_EQ(Refusal([&] { rules.ProduceResources("a"); }), 216);
    rules.ClearTemplates();
    EXPECT_EQ(Refusal([&] { rules.ProduceResources("a"); }), 211);
    // The template is gone and the upgrade still runs. The combined call reports the upgrade,
    // where the plain one reports the missing template.
    EXPECT_EQ(Refusal([&] { rules.ProduceCombinedResources("a"); }), 216);
}

TEST_F(BuildingsTest, RoomsSkipEmptyPlacesAndStopAtTheStorage) {
    mill->produce_when_full = false;
    StandingMill();
    const std::optional<Worker> workers[] = {std::nullopt, Worker{"w", 0.5}};
    EXPECT_EQ(RoomOperations::ProduceResourcesClient(&rules, "nothing", workers), -1);
    rules.UpdateTime(1800);
    // The empty place adds nothing and the worker adds half: 30 in half an hour becomes 45.
    EXPECT_EQ(RoomOperations::ProduceResourcesCombinedClient(&rules, "a", workers), 45);
    rules.UpdateTime(5400);
    // Another hour would make 90, but only 55 still fit into the storage of 100.
    EXPECT_EQ(RoomOperations::ProduceResourcesCombinedClient(&rules, "a", workers), 55);
}

TEST_F(BuildingsTest, KnownInstancesAreNotReplacedOrCountedAgain) {
    StandingMill();
    const auto instance = [](const char* id) {
        return std::make_shared<BuildingDynamicModel>(BuildingDynamicModel{.id = id, .templateId = "MILL", .level = 1});
    };
    // "a" exists at level 0 and keeps it; only "b" is added, so the count is 2 and not 3.
    rules.SetData({instance("a"), instance("b")});
    EXPECT_EQ(rules.GetData("a")->level, 0);
    EXPECT_EQ(rules.QuantityOf("MILL"), 2);
    rules.ClearData();
    EXPECT_EQ(rules.QuantityOf("MILL"), 0);
    EXPECT_EQ(rules.TemplatesList(), "[HALL,MILL,]");
}

TEST(ResourcesWarehouseTest, PricesFollowTheirTables) {
    const RulesArray thresholds{10, 100, 1000}, values{1, 5, 20};
    // Each row holds an amount, its stepped price and its interpolated price. 55 lies halfway from
    // 10 to 100, so it costs 3, halfway from 1 to 5. Beyond the last threshold the last slope goes
    // on: 1900 costs 20 + 15.
    const std::array<int, 3> rows[] = {{0, 0, 0},   {5, 0, 1},    {10, 1, 1},     {55, 1, 3},    {99, 1, 5},
                                       {100, 5, 5}, {999, 5, 20}, {1000, 20, 20}, {1900, 20, 35}};
    for (const auto& [amount, stepped, interpolated] : rows) {
        EXPECT_EQ(ResourcesWarehouse::ValueByRange(amount, thresholds, values), stepped) << amount;
        EXPECT_EQ(ResourcesWarehouse::InterpolatedValueByRange(amount, thresholds, values), interpolated) << amount;
    }
    // With a single threshold the price is proportional: 30 / 10 * 2.
    EXPECT_EQ(ResourcesWarehouse::InterpolatedValueByRange(30, {10}, {2}), 6);
    // Fewer values than thresholds: the last value there is applies.
    EXPECT_EQ(ResourcesWarehouse::ValueByRange(5000, thresholds, {1}), 1);
}

TEST(ResourcesWarehouseTest, RefusesWhatWouldGoNegativeAndNeverOverflows) {
    ResourcesWarehouse store;
    store.Set("wood", 3);
    EXPECT_THAT((std::array{store.Spend("wood", 5), store.Spend("wood", -1), store.Store("wood", -1)}),
                ElementsAre(false, false, false));
    EXPECT_EQ(store.Get("wood"), 3);
    // 3 more than the type can hold: the amount stops at the maximum and the call still succeeds.
    EXPECT_TRUE(store.Store("wood", INT32_MAX));
    EXPECT_EQ(store.Get("wood"), INT32_MAX);
}

}  // namespace
}  // namespace Norvane::Testing
