/*
 * Checks how much a building makes over time and what becomes of it until it is collected. The
 * first three cases call the controller's static formulas with plain numbers. The others move the
 * clock by hand, ask the controller to produce, and compare the result with the building's store.
 * Rates are per hour and clock values are seconds. Collecting restarts the building's clock, so
 * the order of the calls decides the amounts.
 */
#include "rules/selfcheck/buildings_suite.h"

namespace Norvane::Core::BuildingsCheck {
namespace {

constexpr const char* kProducer = "Test_Building_Data_01";
constexpr const char* kPlova = "PLOVA_PLOVA";

}  // namespace

void UnitTests::testBoostedProduction() {
    // The arguments are the hourly rate, the start of production, the start of the boost, its
    // length, its factor and the present clock. The result is just the extra on top of regular
    // production: factor 2 adds the rate once more for the seconds that both spans share.
    const auto boosted = &BuildingsController::CalculateBoostedProduction;
    assertEquals(10, boosted(10, 0, 0, 3600, 2, 3600));
    assertEquals(0, boosted(10, 0, 7200, 3600, 2, 3600));
    assertEquals(10, boosted(10, 0, 0, 3600, 2, 3601));
    assertEquals(0, boosted(10, 4000, 0, 3600, 2, 10000));
    assertEquals(5, boosted(10, 0, 0, 3600, 2, 1800));
    assertEquals(1, boosted(10, 1800, 0, 3600, 2, 2160));
    // Production from 1800 meets the boost until 3600, so 1800 seconds count: 10 * 1800 / 3600 =
    // 5. The time up to 10000 adds nothing.
    assertEquals(5, boosted(10, 1800, 0, 3600, 2, 10000));
}

void UnitTests::testRegularProduction() {
    const auto regular = &BuildingsController::CalculateRegularProduction;
    assertEquals(10, regular(10, 0, 3600));
    assertEquals(20, regular(10, 0, 7200));
    assertEquals(10, regular(10, 3600, 7200));
    assertEquals(0, regular(10, 0, 0));
    assertEquals(1, regular(10, 0, 360));
}

void UnitTests::testTotalProduction() {
    const auto total = &BuildingsController::CalculateProduction;
    assertEquals(5, total(10, 0, 1800, 1800, 2, 1800));
    assertEquals(15, total(10, 0, 1800, 1800, 2, 3600));
    // By 5400 the regular rate gives 15, and the boost from 1800 to 3600 adds 5.
    assertEquals(20, total(10, 0, 1800, 1800, 2, 5400));
    assertEquals(25, total(10, 0, 1800, 1800, 2, 7200));
    assertEquals(10, total(10, 1800, 1800, 1800, 2, 3600));
    assertEquals(20, total(10, 1800, 1800, 1800, 2, 7200));
    assertEquals(10, total(10, 3600, 1800, 1800, 2, 7200));
}

// The premium stock is set to exactly the price of the build time, so a case that changes the
// duration must do so before this call. The duration must be above zero: otherwise Create
// completes the building and FinishBuildInstantly returns false.
UnitTests::Building UnitTests::StartProducer(const std::string& templateId, const std::string& resource, int rate,
                                             int storage) {
    BuildingStaticModel& kind = Template(templateId);
    kind.max_per_main_building_level.at(0) = 99;
    // Takes the boost out, so that the yields follow from the rate alone.
    kind.boost_duration = 0;
    kind.boost_factor = 1;
    SetProduction(templateId, 0, resource, rate, storage);
    HoldCostsOf(templateId);
    resources->Set(resources->GetPremiumId(),
                   resources->CalculateConversionToPremium("time", kind.build_duration.at(0)));
    assertTrue(controller->Create(kProducer, templateId));
    assertTrue(controller->FinishBuildInstantly(kProducer));
    return Data(kProducer);
}

void UnitTests::testProduction() {
    const Building tavern = StartProducer(kTavern, "gold", 10, 20);
    assertEquals(0, controller->ProduceResources(kProducer));
    assertEquals(0, controller->CollectResources(kProducer));
    assertState(tavern, {.stored = 0});
    // By 18000, 40 are due. Collecting the full building drops the 20 that found no room.
    for (const auto& [clock, amount] : {std::pair{1800, 5}, {3600, 5}, {18000, 20}}) {
        controller->UpdateTime(clock);
        assertEquals(amount, controller->ProduceResources(kProducer));
        assertState(tavern, {.stored = amount});
        assertEquals(amount, controller->CollectResources(kProducer));
        assertState(tavern, {.stored = 0});
    }
    // Timed from the collect at 18000: 360 seconds at 10 an hour make 1.
    controller->UpdateTime(18360);
    assertEquals(1, controller->ProduceResources(kProducer));
    assertState(tavern, {.stored = 1});
}

void UnitTests::testProductionPrecision() {
    StartProducer(kTavern, "gold", 2, 10);
    controller->UpdateTime(2700);
    assertEquals(1, controller->ProduceResources(kProducer));
    // At 2700, 1.5 were due and 1 was made. The last 900 seconds alone are worth 0.5, so a second
    // 1 appears only if the earlier half was carried over.
    controller->UpdateTime(3600);
    assertEquals(1, controller->ProduceResources(kProducer));
}

// Runs one round of producing and collecting, and returns the collected amount so that a caller
// can store it again. The error code is compared only when `produced` has one.
int UnitTests::assertCombinedYield(const Building& building, int amount, const Produced& produced, Position position) {
    assertEquals(amount, controller->ProduceCombinedResources(building->id), position);
    if (produced.errorCode) assertEquals(*produced.errorCode, controller->lastOperation->errorCode, position);
    assertState(building, {.stored = produced.stored}, position);
    const int collected = controller->CollectResources(building->id);
    assertEquals(amount, collected, position);
    assertState(building, {.stored = 0}, position);
    return collected;
}

void UnitTests::testCombinedProduction() {
    // Must come before StartProducer, which reads the duration to work out the gems for the
    // finish.
    Template("LIFE_MINE").build_duration.at(0) = 10;
    Hold({.lives = 5});
    const Building mine = StartProducer("LIFE_MINE", "lives", 2, 5);
    assertCombinedYield(mine, 0);

    controller->UpdateTime(1800);
    // Called directly, since assertCombinedYield would also collect and so restart the clock that
    // the next step relies on.
    assertEquals(0, controller->ProduceCombinedResources(kProducer));
    assertState(mine, {.stored = 0});
    // Nothing was stored, so the same half hour is still due.
    Hold({.lives = 0});
    assertCombinedYield(mine, 1, {.errorCode = ErrorCodes::BuildingsNone, .stored = 1});

    controller->UpdateTime(3600);
    assertCombinedYield(mine, 1, {.errorCode = ErrorCodes::BuildingsNone, .stored = 1});
    assertHeld({.lives = 2});
    controller->UpdateTime(18000);
    // Since 3600, 8 are due and the building has room for 5, but the 2 lives already held count as
    // well: 2 + 3 = 5.
    assertCombinedYield(mine, 3, {.stored = 3});
}

// Needs no finishing call: with a zero duration, Create already ends with a finished building.
UnitTests::Building UnitTests::StartEnergyProducer(int lives) {
    BuildingStaticModel& kind = Template("ORVEL_ENERGY");
    kind.build_duration.at(0) = 0;
    kind.build_resource_1.at(0) = kind.build_resource_2.at(0) = "none";
    kind.build_cost_1.at(0) = kind.build_cost_2.at(0) = 0;
    SetProduction(kind.id, 0, "lives", 30, 60);
    Hold({.lives = lives});
    assertTrue(controller->Create(kProducer, kind.id));
    return Data(kProducer);
}

void UnitTests::testCombinedProductionFail() {
    const Building energy = StartEnergyProducer(0);
    assertCombinedYield(energy, 0);
    // Storing what was collected a second time is what fills the player up.
    controller->UpdateTime(3600);
    resources->Store("lives", assertCombinedYield(energy, 30));
    resources->Store("lives", assertCombinedYield(energy, 0));
    // Another 180 seconds at 30 an hour would give 1, but the 30 collected and the 30 stored again
    // make 60, and at 60 nothing more is produced.
    controller->UpdateTime(3780);
    assertCombinedYield(energy, 0);
}

void UnitTests::testCombinedProductionWhenFull() {
    const Building energy = StartEnergyProducer(60);
    assertCombinedYield(energy, 0);
    controller->UpdateTime(3600);
    resources->Store("lives", assertCombinedYield(energy, 0));
    // The collect restarted the building's clock: the hour spent full is lost.
    resources->Spend("lives", 3);
    assertCombinedYield(energy, 0);
}

void UnitTests::testProduceWhileCreating() {
    SetGoldLevel(0, 60, 60);
    assertTrue(controller->Create(kPlova, kTavern));
    const Building tavern = Data(kPlova);
    assertState(tavern, {.level = -1, .building = 1});

    controller->UpdateTime(30);
    assertEquals(0, controller->ProduceResources(kPlova));
    Hold({.gems = controller->CalculateFinishPremiumCost(kPlova, 0)});
    assertTrue(controller->FinishBuildInstantly(kPlova));
    assertState(tavern, {.level = 0, .building = 0});
    assertEquals(0, controller->ProduceResources(kPlova));
    assertState(tavern, {.stored = 0});

    controller->UpdateTime(1830);
    assertEquals(30, controller->ProduceResources(kPlova));
    assertState(tavern, {.stored = 30});
}

void UnitTests::testProductionWithCorruptedBuilding() {
    SetGoldLevel(0, 60, 60);
    assertTrue(controller->Create(kPlova, kTavern));
    assertState(Data(kPlova), {.level = -1, .building = 1});
    // Clears the flag without a finish, so the level stays at -1. Such a building must make
    // nothing, though an hour at a rate of 60 has passed.
    Data(kPlova)->bIsBuilding = 0;
    controller->UpdateTime(3600);
    assertEquals(0, controller->ProduceResources(kPlova));
}

void UnitTests::testCapacity() {
    SetGoldLevel(0, 0, 60);
    assertTrue(controller->Create(kPlova, kTavern));
    const Building tavern = Data(kPlova);
    assertState(tavern, {.level = -1, .building = 1});
    assertEquals(0, controller->CalculateMaxCapacity("gold"));

    controller->UpdateTime(60);
    assertTrue(controller->FinishBuild(kPlova));
    assertState(tavern, {.level = 0, .building = 0});
    assertEquals(60, controller->CalculateMaxCapacity("gold"));
    SetGoldLevel(1, 0, 120);
    // Capacity follows the level reached, so it stays at 60 during the upgrade and turns to 120 at
    // the finish.
    assertTrue(controller->Build(kPlova, 1));
    assertState(tavern, {.level = 0, .building = 1});
    assertEquals(60, controller->CalculateMaxCapacity("gold"));

    controller->UpdateTime(120);
    assertTrue(controller->FinishBuild(kPlova));
    assertState(tavern, {.level = 1, .building = 0});
    assertEquals(120, controller->CalculateMaxCapacity("gold"));
}

void UnitTests::testRemoveResources() {
    const std::string id = "TEST_BUILDING";
    SetGoldLevel(0, 100, 100);
    Hold({.gold = 0});
    assertTrue(controller->Create(id, kTavern));
    const Building tavern = Data(id);
    assertState(tavern, {.level = -1});
    controller->UpdateTime(60);
    assertTrue(controller->FinishBuild(id));
    assertState(tavern, {.level = 0, .stored = 0});

    controller->UpdateTime(3660);
    assertEquals(100, controller->ProduceResources(id));
    assertState(tavern, {.stored = 100});
    assertEquals(40, controller->RemoveResources(id, 40));
    assertState(tavern, {.stored = 60});
    // Asking for more than is stored takes what there is, and the return value tells how much that
    // was.
    assertEquals(60, controller->RemoveResources(id, 100));
    assertState(tavern, {.stored = 0});
}

}  // namespace Norvane::Core::BuildingsCheck
