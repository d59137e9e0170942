/*
 * Checks creating, upgrading, finishing and clearing buildings through the controller. A case
 * writes costs, durations and limits into a template and sets the stock, then calls Create or
 * Build, and moves the clock with UpdateTime where a construction takes time. The expectations
 * rest on a few rules: the price is taken at the start, the level is -1 until the first
 * construction ends and rises only on finishing, and a level without duration is finished at once.
 * The record from Data is shared with the controller, so one pointer shows later changes.
 */
#include "rules/selfcheck/buildings_suite.h"

namespace Norvane::Core::BuildingsCheck {
namespace {

constexpr const char* kFirst = "building_01";

}  // namespace

void UnitTests::testCreateBuildingInvalidId() {
    SetLimits({1});
    SetLevel(0, 0, {"wood", 100}, {{"gold", 10}});
    Hold({.wood = 150, .gold = 15});
    // testCreateBuildingWithNoTime succeeds with the same limit, price and stock, so the id alone
    // causes this refusal. A refusal costs nothing.
    assertFalse(controller->Create("01", kTavern));
    assertHeld({.wood = 150, .gold = 15});
}

void UnitTests::testCreateBuildingUsedId() {
    SetLimits({1});
    SetLevel(0, 0, {"wood", 100}, {{"gold", 10}});
    // Enough for two taverns: the first leaves 150 wood and 15 gold, which would still pay 100 and
    // 10, so the second is not refused for lack of resources.
    Hold({.wood = 250, .gold = 25});
    assertTrue(controller->Create(kFirst, kTavern));
    assertHeld({.wood = 150, .gold = 15});
    assertFalse(controller->Create(kFirst, kTavern));
    assertHeld({.wood = 150, .gold = 15});
}

void UnitTests::testCreateBuildingWithNoTime() {
    SetLimits({1});
    SetLevel(0, 0, {"wood", 100}, {{"gold", 10}});
    Hold({.wood = 150, .gold = 15});
    assertTrue(controller->Create(kFirst, kTavern));
    assertState(Data(kFirst), {.building = 0});
    assertHeld({.wood = 50, .gold = 5});
}

void UnitTests::testCreateBuildingWithTime() {
    SetLimits({1});
    SetLevel(0, 60, {"wood", 100}, {{"gold", 10}});
    Hold({.wood = 150, .gold = 15});
    assertTrue(controller->Create(kFirst, kTavern));
    const Building tavern = Data(kFirst);
    assertState(tavern, {.building = 1});
    assertHeld({.wood = 50, .gold = 5});
    assertEquals(60, controller->CalculateBuildRemainingTime(kFirst, 0));

    const auto finishAt = [&](int clock, bool finishes, int building, int remaining,
                              Position position = Position::current()) {
        controller->UpdateTime(clock);
        assertEquals(finishes, controller->FinishBuild(kFirst), position);
        assertState(tavern, {.building = building}, position);
        assertEquals(remaining, controller->CalculateBuildRemainingTime(kFirst, 0), position);
    };
    // The steps cover the bounds: nothing finishes at 0 or 30, exactly 60 is already enough, and
    // at 90 there is no construction left, so FinishBuild gives false and the remaining time stays
    // 0 rather than -30.
    finishAt(0, false, 1, 60);
    finishAt(30, false, 1, 30);
    finishAt(60, true, 0, 0);
    finishAt(90, false, 0, 0);
}

void UnitTests::testBuildingUpgradeLevel() {
    const std::string id = "TEST_TAVERN";
    SetLimits({1, 1});
    for (const int level : {0, 1}) SetLevel(level, 60, {"wood", 100}, {{"gold", 10}});
    // Pays for exactly two levels: 200 wood falls to 100 at Create and to 0 at Build, and neither
    // FinishBuild changes it.
    Hold({.wood = 200, .gold = 20});
    assertTrue(controller->Create(id, kTavern));
    const Building tavern = Data(id);
    assertHeld({.wood = 100, .gold = 10});
    assertState(tavern, {.level = -1, .building = 1});

    controller->UpdateTime(60);
    assertTrue(controller->FinishBuild(id));
    assertHeld({.wood = 100, .gold = 10});
    assertState(tavern, {.level = 0, .building = 0});
    assertTrue(controller->Build(id, 1));
    assertHeld({.wood = 0, .gold = 0});
    assertState(tavern, {.level = 0, .building = 1});

    controller->UpdateTime(120);
    assertTrue(controller->FinishBuild(id));
    assertHeld({.wood = 0, .gold = 0});
    assertState(tavern, {.level = 1, .building = 0});
}

void UnitTests::testCreateVarious() {
    SetLimits({2});
    SetLevel(0, 10, {"wood", 100}, {{"gold", 10}});
    // Stock for three taverns, so after two there are 100 wood and 10 gold left, and it is the
    // limit of 2 that refuses the third.
    Hold({.wood = 300, .gold = 30});
    assertTrue(controller->Create(kFirst, kTavern));
    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(kFirst));
    assertTrue(controller->Create("building_02", kTavern));
    controller->UpdateTime(20);
    assertTrue(controller->FinishBuild("building_02"));
    assertFalse(controller->Create("building_03", kTavern));
}

void UnitTests::testUpgradeBuilding() {
    SetLimits({1, 2});
    SetLevel(0, 0, {"wood", 100}, {{"gold", 10}});
    SetLevel(1, 10, {"wood", 200}, {{"gold", 20}});
    Hold({.wood = 1000, .gold = 100});
    assertTrue(controller->Create(kFirst, kTavern));
    const Building tavern = Data(kFirst);
    assertFlagAndLevel(tavern, 0, 0);
    assertTrue(controller->Build(kFirst, 1));
    assertFlagAndLevel(tavern, 1, 0);

    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(kFirst));
    assertFlagAndLevel(tavern, 0, 1);
    // The fixture's third level costs more than is left.
    assertFalse(controller->Build(kFirst, 2));
}

void UnitTests::testUpgradeBuildingStillBuilding() {
    SetLimits({1, 2, 2});
    SetLevel(0, 0, {"wood", 100}, {{"gold", 10}});
    // Level 1 has no duration, so level 2 can begin at once. Level 2 takes 10 seconds and is still
    // under way when it is asked for again; the 500 wood and 50 gold left would have paid for it.
    SetLevel(1, 0, {"wood", 200}, {{"gold", 20}});
    SetLevel(2, 10, {"wood", 200}, {{"gold", 20}});
    Hold({.wood = 1000, .gold = 100});
    assertTrue(controller->Create(kFirst, kTavern));
    assertTrue(controller->Build(kFirst, 1));
    assertTrue(controller->Build(kFirst, 2));
    assertFalse(controller->Build(kFirst, 2));
}

void UnitTests::testCreation() {
    const std::string id = "Test_Building_Data_01";
    SetLimits({1});
    SetLevel(0, 10, {"wood", 100}, {{"gold", 50}});
    const BuildingStaticModel& kind = Template(kTavern);
    // Uses the resource names that SetLevel wrote, so reading wood and gold back also checks that
    // the names arrived in the template.
    resources->Set(kind.build_resource_1.at(0), 500);
    resources->Set(kind.build_resource_2.at(0), 100);
    assertHeld({.wood = 500, .gold = 100});

    assertTrue(controller->Create(id, kind.id));
    const Building tavern = Data(id);
    assertHeld({.wood = 400});
    assertState(tavern, {.level = -1, .building = 1, .stored = 0});
    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(id));
    assertState(tavern, {.level = 0});
}

void UnitTests::testCheckFinished() {
    const std::string id = "Test_Building_Data_02";
    SetLimits({99});
    Template(kTavern).build_duration.at(0) = 2;
    HoldCostsOf(kTavern);
    assertTrue(controller->Create(id, kTavern));
    controller->UpdateTime(5);
    assertTrue(controller->CheckBuildCompletion(id));
    controller->FinishBuildInstantly(id);
    assertState(Data(id), {.level = 0, .building = 0, .stored = 0});
    // The production time is the clock at finishing, 5, not 2, when the construction was due.
    assertEquals(5, Data(id)->lastProductionTime);
}

void UnitTests::testCheckUnfinished() {
    const std::string id = "Test_Building_Data_03";
    SetLimits({1});
    // Without a second cost SetLevel would keep the fixture's, so a zero amount of "none" leaves
    // wood as the only price.
    SetLevel(0, 10, {"wood", 100}, {{"none", 0}});
    Hold({.wood = 200});
    assertTrue(controller->Create(id, kTavern));
    controller->UpdateTime(5);
    assertFalse(controller->CheckBuildCompletion(id));
    assertState(Data(id), {.level = -1, .building = 1, .stored = 0});
}

void UnitTests::testUpgrade() {
    const std::string id = "Test_Building_Data_04";
    SetLimits({1});
    SetLevel(0, 0, {"wood", 100}, {{"none", 0}});
    SetLevel(1, 10, {"wood", 100}, {{"none", 0}});
    Hold({.wood = 9999});
    assertTrue(controller->Create(id, kTavern));
    assertTrue(controller->Build(id, 1));
    controller->UpdateTime(20);
    // Due at 10, checked at 20. The check only reports: FinishBuildInstantly still finds a
    // construction to finish.
    assertTrue(controller->CheckBuildCompletion(id));
    assertTrue(controller->FinishBuildInstantly(id));
    assertState(Data(id), {.level = 1, .building = 0});
}

void UnitTests::testCreationWithNoTime() {
    // The same steps under another name; a failure therefore gives a position inside
    // testCreateBuildingWithNoTime.
    testCreateBuildingWithNoTime();
}

void UnitTests::testBuildWithNoTime() {
    SetLimits({1, 1});
    for (const int level : {0, 1}) SetLevel(level, 0, {"wood", 100}, {{"gold", 10}});
    Hold({.wood = 250, .gold = 25});
    assertTrue(controller->Create(kFirst, kTavern));
    const Building tavern = Data(kFirst);
    assertState(tavern, {.building = 0});
    assertHeld({.wood = 150, .gold = 15});
    assertTrue(controller->Build(kFirst, 1));
    assertState(tavern, {.building = 0});
    assertHeld({.wood = 50, .gold = 5});
}

void UnitTests::testBuildWithMixedTime() {
    SetLimits({1, 1});
    SetLevel(0, 0, {"wood", 100}, {{"gold", 10}});
    SetLevel(1, 10, {"wood", 100}, {{"gold", 10}});
    Hold({.wood = 250, .gold = 25});
    assertTrue(controller->Create(kFirst, kTavern));
    const Building tavern = Data(kFirst);
    assertState(tavern, {.building = 0});
    assertHeld({.wood = 150, .gold = 15});
    assertTrue(controller->Build(kFirst, 1));
    assertState(tavern, {.building = 1});
    assertHeld({.wood = 50, .gold = 5});

    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(kFirst));
    assertState(tavern, {.building = 0});
    // Finishing charges nothing: the stock is what Build left.
    assertHeld({.wood = 50, .gold = 5});
}

void UnitTests::testSimpleBuild() {
    BuildingStaticModel& main = Template("MAIN_BUILDING");
    for (int level = 0; level <= 5; ++level) {
        main.build_cost_1.at(level) = 0;
        main.build_duration.at(level) = 10 * (level + 1);
    }
    Hold({.wood = 1000});
    // Level n lasts 10 * (n + 1) seconds, and the end times are running sums: 20, then 20 + 30 =
    // 50, 50 + 40 = 90, 90 + 50 = 140 and 140 + 60 = 200. Level 0 already stands from setup, so
    // the upgrades start at 1.
    for (const auto& [level, endTime] : {std::pair{1, 20}, {2, 50}, {3, 90}, {4, 140}, {5, 200}}) {
        assertTrue(controller->Build("MAIN_BUILDING", level));
        controller->UpdateTime(endTime);
        assertTrue(controller->FinishBuild("MAIN_BUILDING"));
    }
    assertTrue(controller->Create("ID1", "SIMPLE_BUILDING"));
}

UnitTests::Building UnitTests::StartThreeLevelTavern() {
    for (const int level : {0, 1, 2}) SetGoldLevel(level, 0, 60);
    // The levels themselves are free; the gems are there for the instant steps, which skip the 60
    // seconds while the clock stays at 0.
    Hold({.gems = 100});
    assertTrue(controller->Create("TEST_BUILDING", kTavern));
    const Building tavern = Data("TEST_BUILDING");
    assertState(tavern, {.level = -1});
    assertTrue(controller->FinishBuildInstantly(tavern->id));
    assertState(tavern, {.level = 0});
    return tavern;
}

void UnitTests::testMaxUpgradeWithBuild() {
    const Building tavern = StartThreeLevelTavern();
    for (const int level : {1, 2}) {
        assertTrue(controller->BuildInstantly(tavern->id, level));
        assertState(tavern, {.level = level});
    }
    // Level 2 is the last one, so 3 is refused with its own error code and the level stays.
    assertFalse(controller->BuildInstantly(tavern->id, 3));
    assertState(tavern, {.level = 2});
    assertEquals(ErrorCodes::BuildingsMaxLevelReached, controller->lastOperation->errorCode);
}

void UnitTests::testMaxUpgradeWithFinish() {
    const Building tavern = StartThreeLevelTavern();
    for (const int level : {1, 2}) {
        assertTrue(controller->Build(tavern->id, level));
        // Build alone leaves the level one lower; FinishBuildInstantly then raises it.
        assertState(tavern, {.level = level - 1});
        assertTrue(controller->FinishBuildInstantly(tavern->id));
        assertState(tavern, {.level = level});
    }
    assertFalse(controller->Build(tavern->id, 3));
    assertState(tavern, {.level = 2});
    assertEquals(ErrorCodes::BuildingsMaxLevelReached, controller->lastOperation->errorCode);
}

void UnitTests::testClear() {
    SetGoldLevel(0, 0, 60);
    Hold({.gems = 100});
    assertTrue(controller->Create("TEST_BUILDING", kTavern));
    // Shows that the record exists, so its absence below is the work of Clear. Both lookups then
    // give null instead of throwing.
    assertState(Data("TEST_BUILDING"), {.level = -1});
    controller->Clear();
    assertEquals(nullptr, controller->GetTemplate(kTavern));
    assertEquals(nullptr, controller->GetData("TEST_BUILDING"));
}

}  // namespace Norvane::Core::BuildingsCheck
