/*
 * Checks how buildings are created, upgraded, finished, cancelled, boosted and harvested against a
 * fake server. An action changes the profile at once and returns a code, 200 for success, while
 * its request is answered later, so the tests look at the state both before and after the calls
 * are finished. The profile and the warehouse both hold the buildings and must stay in step. The
 * last tests let a dispatcher watch the buildings and finish them by itself.
 */
#include "legacy/buildings/building_system.h"
#include "legacy/buildings/buildings_events_dispatcher.h"
#include "legacy/legacy_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

/// Three levels, which cost 50, 60 and 70 wood and take 10 seconds each.
std::string Definition(std::string_view id, std::string_view produced, int limit) {
    // The doubled braces become single ones in the result; {0} to {2} are the id, the resource and
    // the limit.
    return fmt::format(
        R"("{0}":{{"id":"{0}","name":"{0}_NAME","worker_required":"none","build_resource_1":["wood"],
        "build_cost_1":[50,60,70],"build_resource_2":["none"],"build_cost_2":[0],"build_duration":[10],
        "experience_reward":[7],"max_per_main_building_level":[{2}],"resource_produced":["{1}"],
        "resource_production":[3600],"resource_storage":[500],"boost_cost":[3],"boost_duration":60,"boost_factor":2,
        "produce_when_full":true}})",
        id, produced, limit);
}

class BuildingsTest : public LegacyTest {
protected:
    void SetUp() override {
        // The player starts with 500 wood and 20 gems, a warehouse for 1000 wood, a main building
        // and one mill, both at level 0. The limit of two mills leaves room for one more.
        LogIn(kHeroData + R"(,"resources":{"gems":{"id":"gems","premium":true},
                "wood":{"id":"wood","min_warehouse_capacity":1000,"premium_conversion_range":[1,60],"premium_conversion_value":[2,3]},
                "time":{"id":"time","premium_conversion_range":[1],"premium_conversion_value":[1]}},"buildings":{)" +
                  Definition("MAIN_BUILDING", "none", 1) + "," + Definition("MILL", "wood", 2) + "}",
              R"("resources":{"wood":500,"gems":20})",
              kHeroState + fmt::format(R"(,"buildings":{{
                "MAIN_BUILDING":{{"id":"MAIN_BUILDING","templateId":"MAIN_BUILDING","level":0}},
                "mill":{{"id":"mill","templateId":"MILL","level":0,"lastProductionTime":{}}}}})",
                                       kStartTime));
    }

    BuildingSystem& Buildings() {
        // Init runs on the first use in a test and not again. Tests that need the system without
        // it go to App directly.
        if (!std::exchange(_initialized, true)) App<BuildingSystem>().Init();
        return App<BuildingSystem>();
    }
    int Experience() { return State().GetMainCharacter()->xp.Value(); }
    // The part of a reply that describes a building as the server sees it. Level -1 with
    // isBuilding 1 is a first construction still under way.
    static std::string Record(std::string_view id, int level, int isBuilding) {
        return fmt::format(
            R"("dynamicData":{{"buildings":{{"{0}":{{"id":"{0}","templateId":"MILL","level":{1},"bIsBuilding":{2}}}}}}})",
            id, level, isBuilding);
    }

private:
    bool _initialized = false;
};

TEST_F(BuildingsTest, ACreationIsPaidAndRegisteredBeforeTheReplyAndEarnsItsExperienceWhenFinished) {
    Accept("BuildingService/Create");
    const int start = Now();
    EXPECT_EQ(Buildings().Create("second", "MILL", true), 200);
    // The 50 wood for the first level are gone although no reply has come yet.
    EXPECT_EQ(Amount("wood"), 450);
    EXPECT_THAT(Buildings().buildings, SizeIs(3));
    // Compares pointers: the warehouse has to refer to the very record in the profile, not to a
    // copy.
    EXPECT_EQ(Warehouse<Building>().Find("second")->Data(), State().GetBuilding("second"));
    EXPECT_EQ(Sent("BuildingService/Create"), fmt::format("Id=second Time={} templateId=MILL", start));
    // The mill from the start and this one reach the limit of two, even though the second is still
    // being built.
    EXPECT_EQ(Buildings().Create("third", "MILL", true), ErrorCodes::BuildingsMaxQuantityReached);

    EXPECT_NE(Buildings().FinishBuild("second", true), 200);
    EXPECT_EQ(Experience(), 0);
    // Exactly the 10 seconds of the build are enough; the attempt just before them was refused and
    // earned nothing.
    GetClock().Skip(10);
    Accept("/FinishLevelUp");
    EXPECT_EQ(Buildings().FinishBuild("second", true), 200);
    EXPECT_EQ(Experience(), 7);
    EXPECT_EQ(State().GetBuilding("second")->level, 0);
    FinishCalls();
    // One request of each kind: neither the early finish nor the third mill was sent.
    EXPECT_THAT(server.Requests("/FinishLevelUp"), SizeIs(1));
    EXPECT_THAT(server.Requests("BuildingService/Create"), SizeIs(1));
}

TEST_F(BuildingsTest, TheMainBuildingHasItsOwnIdAndCall) {
    State().RemoveBuilding("MAIN_BUILDING");
    // The building has to leave the profile and the warehouse, or the old one would still be
    // found.
    Warehouse<Building>().Unregister("MAIN_BUILDING");
    EXPECT_NE(Buildings().GetNewBuildingId("MILL"), "MILL");
    Accept("/CreateMainBuilding");
    const int start = Now();
    EXPECT_EQ(Buildings().Create(Buildings().GetNewBuildingId("MAIN_BUILDING"), "MAIN_BUILDING", false), 200);
    // The last argument of Create was false, so nothing was paid.
    EXPECT_EQ(Amount("wood"), 500);
    EXPECT_EQ(Sent("/CreateMainBuilding"), fmt::format("Id=MAIN_BUILDING Time={}", start));
}

TEST_F(BuildingsTest, CostsAreReportedOnlyWhenTheReplyPassesItsCheck) {
    Accept("/LevelUpInstantly", Record("mill", 1, 0));
    // This reply says level 1, while a finished first construction is at level 0, so it does not
    // pass the check.
    Accept("/CreateInstantly", Record("second", 1, 0));
    Accept("/Boost");
    EXPECT_EQ(Buildings().BuildInstantly("mill", 0, true), 200);
    FinishCalls();
    EXPECT_EQ(Buildings().CreateInstantly("second", "MILL", true), 200);
    FinishCalls();
    EXPECT_EQ(Buildings().BoostProduction("mill"), 200);
    FinishCalls();
    // The three costs are taken whatever the replies say: 4 for the upgrade, 3 for the creation
    // and 3 for the boost.
    EXPECT_EQ(Amount("gems"), 20 - 4 - 3 - 3);
    EXPECT_EQ(Experience(), 14);
    // The 3 gems of the creation are missing here, because its reply did not match.
    EXPECT_THAT(ResourceEvents(), ElementsAre("-4 gems Build/MILL_NAME", "-3 gems Boost/BOOST-MILL_NAME"));
}

TEST_F(BuildingsTest, AFailedCallIsReportedAndUndoesNothing) {
    Refuse("/LevelUp", 250);
    Refuse("/FinishLevelUpInstantly", 216);
    // Both calls return 200 since they succeed locally; the refusals come with FinishCalls and
    // show up as error events.
    EXPECT_EQ(Buildings().Build("mill", 0, true), 200);
    EXPECT_EQ(Buildings().FinishBuildInstantly("mill", true), 200);
    FinishCalls();
    EXPECT_THAT(
        ErrorEvents("BUILDING_"),
        ElementsAre(
            "BUILDING_CREATE_FAILED Error: Failed to upgrade building mill(MILL) to level 0 with error code 250",
            "BUILDING_FINISH_INSTANTLY_FAILED Error: Failed to finish building mill(MILL) using premium with "
            "error code 216"));
    // The 60 wood for level 1 and the one gem for the remaining time stay spent, and the level
    // stays raised.
    EXPECT_EQ(Amount("wood"), 440);
    EXPECT_EQ(Amount("gems"), 19);
    EXPECT_EQ(State().GetBuilding("mill")->level, 1);
}

TEST_F(BuildingsTest, ARefundNeverLeavesMoreThanTheCapacity) {
    server.AlwaysReply("LevelUp", {R"({"result":1})"});
    // The refund is 60 wood. 100 becomes 160, 980 would become 1040 and is cut to 1000, and 1200,
    // already above the capacity, drops to 1000.
    for (const auto [held, refunded] : {std::pair{100, 160}, {980, 1000}, {1200, 1000}}) {
        ASSERT_EQ(Buildings().Build("mill", 0, false), 200);
        App<UserModel>().resources["wood"].SetValue(held);
        EXPECT_EQ(Buildings().CancelBuild("mill"), 200);
        EXPECT_EQ(Amount("wood"), refunded);
    }
    FinishCalls();
    // An upgrade that is cancelled leaves the building in place, unlike the cancelled first
    // construction in the next test.
    EXPECT_TRUE(Warehouse<Building>().Find("mill"));
}

TEST_F(BuildingsTest, ACancelledFirstConstructionLeavesNothingEvenWhenItsOwnReplyComesLate) {
    Accept("BuildingService/Create", Record("second", -1, 1));
    Accept("/CancelLevelUp");
    Buildings().Create("second", "MILL", true);
    // The cancel comes before the reply to Create, which still carries a record for the building.
    EXPECT_EQ(Buildings().CancelBuild("second"), 200);
    EXPECT_FALSE(State().GetBuilding("second"));
    EXPECT_FALSE(Warehouse<Building>().Find("second"));
    EXPECT_THAT(Buildings().buildings, SizeIs(2));
    FinishCalls();
    // The late reply must not bring the building back.
    EXPECT_FALSE(State().GetBuilding("second"));
    // Init is called directly to read the profile again, and it finds just the mill from the
    // start.
    Buildings().Init();
    EXPECT_EQ(App<BuildingsController>().QuantityOf("MILL"), 1);
}

TEST_F(BuildingsTest, AnUnknownBuildingIsRefusedAndNothingIsSent) {
    BuildingSystem& system = Buildings();
    // Counted after Init, so a request sent during it would not be blamed on the calls below.
    const auto before = server.Requests().size();
    for (const int code :
         {system.Build("x", 0, true), system.BuildInstantly("x", 0, true), system.CancelBuild("x"),
          system.FinishBuild("x", true), system.FinishBuildInstantly("x", true), system.BoostProduction("x")}) {
        EXPECT_EQ(code, 213);
    }
    EXPECT_EQ(system.CollectResources("x"), 0);
    EXPECT_EQ(system.ProduceAndCollectResources("x"), 0);
    FinishCalls();
    EXPECT_THAT(server.Requests(), SizeIs(before));
}

TEST_F(BuildingsTest, WhatIsCollectedReachesTheProfileWithTheReply) {
    // Sets the clock to 1800 seconds after the last production, whatever time the login has taken.
    GetClock().Skip(kStartTime + 1800 - Now());
    Refuse("/Produce", 212);
    Accept("/Collect", R"("player":{"resources":{"wood":1000}})");
    // The storage holds 500, which is what gets collected. That the server refuses Produce is
    // reported but does not stop the collecting.
    EXPECT_EQ(Buildings().ProduceAndCollectResources("mill"), 500);
    EXPECT_EQ(Amount("wood"), 500);
    // Reading the request also lets its reply in: wood is still 500 before this line and 1000
    // after it.
    EXPECT_EQ(Sent("/Collect"), fmt::format("Id=mill Time={}", kStartTime + 1800));
    EXPECT_EQ(Amount("wood"), 1000);
    EXPECT_THAT(ResourceEvents(), ElementsAre("+500 wood Collect/MILL"));
    EXPECT_THAT(ErrorEvents("BUILDING_PRODUCE_FAILED"), SizeIs(1));
}

TEST_F(BuildingsTest, ACombinedProducerCountsWhatTheProfileHoldsAgainstItsStorage) {
    App<IGameStaticModel>().GetBuilding("MILL")->produce_when_full = false;
    server.AlwaysReply("/Collect", {R"({"result":1})"});
    GetClock().Skip(kStartTime + 1800 - Now());
    App<UserModel>().resources["wood"].SetValue(380);
    // With produce_when_full off, the 380 wood in the profile count against the storage of 500,
    // which leaves 120.
    EXPECT_EQ(Buildings().CollectResources("mill"), 120);
    FinishCalls();
    EXPECT_THAT(ResourceEvents(), ElementsAre("+120 wood Collect/MILL"));
}

TEST_F(BuildingsTest, TheProfileConvertsPremiumAtTheRulesPriceWithoutInit) {
    Accept("User/ConvertResource");
    // 60 wood is the second step of the price table, which costs 3 gems.
    EXPECT_TRUE(App<UserController>().ConvertResourcesFromPremium("gems", "wood", 60));
    EXPECT_EQ(Amount("gems"), 17);
    EXPECT_FALSE(App<UserController>().ConvertResourcesFromPremium("gems", "undefined", 1));
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    FinishCalls();
}

TEST_F(BuildingsTest, TheDispatcherAnnouncesOnceAndOnlyWhatReallyFinished) {
    server.AlwaysReply("LevelUp", {R"({"result":1})"});
    Accept("BuildingService/Create");
    auto& dispatcher = App<BuildingsEventsDispatcher>();
    Texts trace;
    App<IMessageBus>().Subscribe<BuildingCreatedEvent>(
        [&](const auto& e) { trace.push_back("new " + e.building->Id()); });
    App<IMessageBus>().Subscribe<BuildingFinishedEvent>(
        [&](const auto& e) { trace.push_back("done " + e.building->Id()); });
    Run(2);
    EXPECT_THAT(trace, IsEmpty());
    dispatcher.Enable();
    Run(2);
    // Enabling may announce the buildings that were there already, so the log is cleared before
    // the real check.
    trace.clear();

    Buildings().Create("second", "MILL", true);
    // 8 seconds are short of the 10 the build takes; the 6 that follow pass them. The test does
    // not call FinishBuild, so the one finish request comes from the dispatcher.
    Run(8);
    EXPECT_THAT(trace, ElementsAre("new second"));
    Run(6);
    EXPECT_THAT(trace, ElementsAre("new second", "done second"));
    EXPECT_THAT(server.Requests("/FinishLevelUp"), SizeIs(1));

    Buildings().Build("mill", 0, true);
    // The building vanishes while its upgrade runs, and its end must not be announced.
    App<BuildingsController>().RemoveData("mill");
    Run(14);
    EXPECT_THAT(trace, SizeIs(2));
}

TEST_F(BuildingsTest, ABuildingFirstSeenAfterItsTimeIsUpIsAnnouncedAndFinishedInOneCheck) {
    server.AlwaysReply("LevelUp", {R"({"result":1})"});
    Accept("BuildingService/Create");
    App<BuildingsEventsDispatcher>().Enable();
    Run(2);
    Texts trace;
    App<IMessageBus>().Subscribe<BuildingCreatedEvent>(
        [&](const auto& e) { trace.push_back("new " + e.building->Id()); });
    App<IMessageBus>().Subscribe<BuildingFinishedEvent>(
        [&](const auto& e) { trace.push_back("done " + e.building->Id()); });

    Buildings().Create("second", "MILL", true);
    // The clock jumps past the end of the build before the dispatcher has seen the building at
    // all.
    GetClock().Skip(20);
    // Running stops as soon as anything is logged, so finding both entries right after it shows
    // that they came from the same check.
    ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }));
    EXPECT_THAT(trace, ElementsAre("new second", "done second"));
    Run(3);
    EXPECT_THAT(trace, SizeIs(2));
    EXPECT_THAT(server.Requests("/FinishLevelUp"), SizeIs(1));
}

}  // namespace
}  // namespace Norvane::Testing
