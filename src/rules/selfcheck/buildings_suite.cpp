/*
 * Lists the building cases for the runner and gives them shared steps for preparing and comparing.
 * Before each case the runner calls setup, which loads the fixture and creates the main building
 * and the builders' guild. The preparing helpers write straight into the loaded templates and the
 * player's resources, so they have to run before the operation that reads those values. The
 * comparing helpers pass on their caller's position, so a failure points at the line in the case.
 */
#include "rules/selfcheck/buildings_suite.h"

#include <iostream>

namespace Norvane::Core::BuildingsCheck {
namespace {

// A template because Stock is a private type of UnitTests, which a free function cannot name but
// can deduce. Hold and assertHeld see only the resources paired here, so a new member of Stock
// needs its own pair to take effect.
template <class Stock>
auto AmountsOf(const Stock& stock) {
    return std::array{std::pair{"wood", stock.wood}, std::pair{"gold", stock.gold}, std::pair{"gems", stock.gems},
                      std::pair{"builder", stock.builder}, std::pair{"lives", stock.lives}};
}

}  // namespace

// The runner takes its cases from this list and runs them in this order; a test method that is not
// listed does not run.
std::vector<CheckCase::Case> UnitTests::Cases() {
    return {
        CHECK_CASE(testCreateBuildingInvalidId),
        CHECK_CASE(testCreateBuildingUsedId),
        CHECK_CASE(testCreateBuildingWithNoTime),
        CHECK_CASE(testCreateBuildingWithTime),
        CHECK_CASE(testBuildingUpgradeLevel),
        CHECK_CASE(testCreateVarious),
        CHECK_CASE(testUpgradeBuilding),
        CHECK_CASE(testUpgradeBuildingStillBuilding),
        CHECK_CASE(testCreation),
        CHECK_CASE(testCheckFinished),
        CHECK_CASE(testCheckUnfinished),
        CHECK_CASE(testUpgrade),
        CHECK_CASE(testBoostedProduction),
        CHECK_CASE(testRegularProduction),
        CHECK_CASE(testTotalProduction),
        CHECK_CASE(testProduction),
        CHECK_CASE(testCombinedProduction),
        CHECK_CASE(testCombinedProductionFail),
        CHECK_CASE(testCombinedProductionWhenFull),
        CHECK_CASE(testProductionPrecision),
        CHECK_CASE(testInstantBuilding),
        CHECK_CASE(testCancelBuilding),
        CHECK_CASE(testInstantlyCreationOnlyPremium),
        CHECK_CASE(testInstantlyCreationWithRegularResources),
        CHECK_CASE(testInstantlyCreationWithNoResources),
        CHECK_CASE(testInstantlyUpgradeWithOnlyPremium),
        CHECK_CASE(testInstantlyUpgradeWithRegularResources),
        CHECK_CASE(testInstantlyUpgradeWithNoResources),
        CHECK_CASE(testMixedUpgradeWithNoResources),
        CHECK_CASE(testCancelUpgrade),
        CHECK_CASE(testXpReward),
        CHECK_CASE(testWorkerRequiredForCreate),
        CHECK_CASE(testWorkerRequiredForCreateFail),
        CHECK_CASE(testWorkerRequiredForCreateInstant),
        CHECK_CASE(testWorkerNotRequiredForCreateInstant),
        CHECK_CASE(testWorkerRequiredForBuild),
        CHECK_CASE(testWorkerRequiredForBuildInstant),
        CHECK_CASE(testWorkerRequiredForFinishInstant),
        CHECK_CASE(testFreeCreate),
        CHECK_CASE(testFreeCreateInstantly),
        CHECK_CASE(testFreeBuild),
        CHECK_CASE(testFreeBuildInstantly),
        CHECK_CASE(testCreateInstantlyWhileCreating),
        CHECK_CASE(testBuildInstantlyWhileBuilding),
        CHECK_CASE(testFreeFinishInstantly),
        CHECK_CASE(testCreationWithNoTime),
        CHECK_CASE(testBuildWithNoTime),
        CHECK_CASE(testBuildWithMixedTime),
        CHECK_CASE(testSimpleBuild),
        CHECK_CASE(testProduceWhileCreating),
        CHECK_CASE(testProductionWithCorruptedBuilding),
        CHECK_CASE(testCapacity),
        CHECK_CASE(testMaxUpgradeWithBuild),
        CHECK_CASE(testMaxUpgradeWithFinish),
        CHECK_CASE(testClear),
        CHECK_CASE(testRemoveResources),
    };
}

void UnitTests::setup() {
    LoadFixture();
    BuildingStaticModel& main = Template("MAIN_BUILDING");
    // With no duration the construction ends within Create, so the main building stands at level 0
    // without a call to FinishBuild. The change has to come before Create.
    main.build_duration.at(0) = 0;
    controller->main_building_id = main.id;
    HoldCostsOf(main.id);
    controller->Create("MAIN_BUILDING", main.id);
    controller->Create("BUILDERS_GUILD", Template("BUILDERS_GUILD").id);
}

void UnitTests::SetLevel(int level, int seconds, const Cost& first, const std::optional<Cost>& second) {
    BuildingStaticModel& tavern = Template(kTavern);
    // `at` throws when the fixture has no such level, which fails the running case instead of
    // writing outside the list.
    tavern.build_duration.at(level) = seconds;
    tavern.build_resource_1.at(level) = first.resource;
    tavern.build_cost_1.at(level) = first.amount;
    if (!second) return;
    tavern.build_resource_2.at(level) = second->resource;
    tavern.build_cost_2.at(level) = second->amount;
}

void UnitTests::SetLimits(std::initializer_list<int> limits) {
    int level = 0;
    // SetLimits({1, 2}) allows one tavern at main building level 0 and two at level 1; later
    // levels keep the fixture's limits.
    for (const int limit : limits) Template(kTavern).max_per_main_building_level.at(level++) = limit;
}

void UnitTests::SetProduction(const std::string& templateId, int level, const std::string& resource, int rate,
                              int storage) {
    BuildingStaticModel& kind = Template(templateId);
    kind.resource_produced.at(level) = resource;
    kind.resource_production.at(level) = rate;
    kind.resource_storage.at(level) = storage;
}

void UnitTests::SetGoldLevel(int level, int rate, int storage) {
    BuildingStaticModel& tavern = Template(kTavern);
    // The same index serves two scales: here it is a level of the main building, below it is a
    // level of the tavern.
    tavern.max_per_main_building_level.at(level) = 1;
    // Zero amounts make the level free whatever resources the fixture names for it.
    tavern.build_cost_1.at(level) = tavern.build_cost_2.at(level) = 0;
    tavern.build_duration.at(level) = 60;
    SetProduction(kTavern, level, "gold", rate, storage);
}

void UnitTests::Hold(const Stock& stock) {
    for (const auto& [resource, amount] : AmountsOf(stock)) {
        // Tests whether an amount was given, not whether it is above zero: `.wood = 0` sets wood
        // to 0, while a wood left out stays as it was.
        if (amount) resources->Set(resource, *amount);
    }
}

void UnitTests::HoldCostsOf(const std::string& templateId) {
    const BuildingStaticModel& kind = Template(templateId);
    resources->Set(kind.build_resource_1.at(0), kind.build_cost_1.at(0));
    resources->Set(kind.build_resource_2.at(0), kind.build_cost_2.at(0));
}

void UnitTests::assertHeld(const Stock& expected, Position position) {
    for (const auto& [resource, amount] : AmountsOf(expected)) {
        if (amount) assertEquals(*amount, resources->Get(resource), position);
    }
}

void UnitTests::assertState(const Building& building, const State& expected, Position position) {
    // An unmet expectation throws, so when several values differ only the first is reported, in
    // the order level, flag, stored amount.
    if (expected.level) assertEquals(*expected.level, building->level, position);
    if (expected.building) assertEquals(*expected.building, building->bIsBuilding, position);
    if (expected.stored) assertEquals(*expected.stored, building->storedResources, position);
}

void UnitTests::assertFlagAndLevel(const Building& building, int flag, int level, Position position) {
    assertEquals(flag, building->bIsBuilding, position);
    assertEquals(level, building->level, position);
}

bool DoTests::main() {
    CheckRunner runner;
    runner.add(std::make_unique<UnitTests>());
    return runner.run(std::cout);
}

}  // namespace Norvane::Core::BuildingsCheck
