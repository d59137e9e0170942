/*
 * Checks building that is paid for with gems, refunds after a cancel, and the experience a
 * finished level gives. The cases set prices and stock, call the controller, then compare the
 * stock, the building flag and the level, where -1 means that the first level is not finished yet.
 * The priced cases start from PreparePricedLevels; those that need a tavern bought with wood and
 * gold go on through FinishPricedTavern, which leaves the clock at 40.
 */
#include "rules/selfcheck/buildings_suite.h"

namespace Norvane::Core::BuildingsCheck {
namespace {

constexpr const char* kId = "Test_Building_01";

}  // namespace

void UnitTests::testInstantBuilding() {
    const std::string first = "Test_Building_Data_01", second = "Test_Building_Data_02",
                      third = "Test_Building_Data_03";
    SetLimits({999});
    SetLevel(0, 10, {"wood", 100}, {{"none", 0}});
    Hold({.wood = 99999});
    resources->Set(resources->GetPremiumId(), 99999);

    Hold({.gems = 500});
    // Two gems go, one for the 100 wood and one for the 10 seconds. With the duration at zero,
    // `third` below costs just the one.
    assertTrue(controller->CreateInstantly(first, kTavern));
    assertHeld({.gems = 498});
    // The level asked for need not be the next; it sets the price.
    Hold({.gems = 500});
    assertTrue(controller->BuildInstantly(first, 0));
    assertHeld({.gems = 498});

    Template(kTavern).build_duration.at(0) = 0;
    Hold({.gems = 500});
    assertTrue(controller->Create(second, kTavern));
    // A zero duration completes the level within Create, so there is nothing left to finish and no
    // gem is taken.
    assertFalse(controller->FinishBuildInstantly(second));
    assertHeld({.gems = 500});

    Hold({.gems = 500});
    assertTrue(controller->CreateInstantly(third, kTavern));
    assertFlagAndLevel(Data(third), 0, 0);
    assertHeld({.gems = 499});

    Template(kTavern).build_duration.at(1) = 0;
    Hold({.gems = controller->CalculateBuildPremiumCost(third, 1)});
    assertTrue(controller->BuildInstantly(third, 1));
    assertHeld({.gems = 0});
}

void UnitTests::testCancelBuilding() {
    const std::string id = "Test_Building_Data_01";
    SetLimits({999});
    SetLevel(0, 10, {"wood", 100}, {{"gold", 50}});
    Hold({.wood = 100, .gold = 100});
    assertTrue(controller->Create(id, kTavern));
    assertHeld({.wood = 0, .gold = 50});
    assertState(Data(id), {.level = -1});
    // Cancelling a first level returns the full 100 wood and 50 gold and removes the record, which
    // frees the id for the second half of the case.
    assertTrue(controller->CancelBuild(id));
    assertHeld({.wood = 100, .gold = 100});
    assertEquals(nullptr, controller->GetData(id));

    SetLimits({999});
    // Level 0 takes no time here, so Create ends at level 0 and the cancel below hits the upgrade.
    // It returns that level's 100 wood and 50 gold, not what the creation cost.
    SetLevel(0, 0, {"wood", 100}, {{"gold", 50}});
    SetLevel(1, 10, {"wood", 100}, {{"gold", 50}});
    Hold({.wood = 200, .gold = 150});
    assertTrue(controller->Create(id, kTavern));
    assertHeld({.wood = 100, .gold = 100});
    assertState(Data(id), {.level = 0});
    assertTrue(controller->Build(id, 1));
    assertHeld({.wood = 0, .gold = 50});
    assertState(Data(id), {.level = 0});
    assertTrue(controller->CancelBuild(id));
    assertHeld({.wood = 100, .gold = 100});
    assertState(Data(id), {.level = 0});
}

// Gives the first `count` levels one price: 40 seconds, 100 wood and 1000 gold, which the cases
// below expect to come to 10 gems when bought instantly.
void UnitTests::PreparePricedLevels(int count, int wood, int gold, int premium) {
    for (int level = 0; level < count; ++level) {
        Template(kTavern).max_per_main_building_level.at(level) = 1;
        SetLevel(level, 40, {"wood", 100}, {{"gold", 1000}});
    }
    Hold({.wood = wood, .gold = gold});
    resources->Set(resources->GetPremiumId(), premium);
}

void UnitTests::testInstantlyCreationOnlyPremium() {
    PreparePricedLevels(1, 0, 0, 10);
    assertTrue(controller->CreateInstantly(kId, kTavern));
    assertState(Data(kId), {.building = 0});
    assertHeld({.wood = 0, .gold = 0, .gems = 0});
}

void UnitTests::testInstantlyCreationWithRegularResources() {
    PreparePricedLevels(1, 100, 1000, 10);
    // An instant purchase is paid wholly in gems, even when the wood and gold in stock would do.
    assertTrue(controller->CreateInstantly(kId, kTavern));
    assertState(Data(kId), {.building = 0});
    assertHeld({.wood = 100, .gold = 1000, .gems = 0});
}

void UnitTests::testInstantlyCreationWithNoResources() {
    PreparePricedLevels(1, 100, 1000, 5);
    // Five gems do not cover a price of ten. The refusal must leave no record behind and take
    // nothing.
    assertFalse(controller->CreateInstantly(kId, kTavern));
    assertEquals(nullptr, controller->GetData(kId));
    assertHeld({.wood = 100, .gold = 1000, .gems = 5});
}

void UnitTests::testInstantlyUpgradeWithOnlyPremium() {
    PreparePricedLevels(2, 0, 0, 20);
    assertTrue(controller->CreateInstantly(kId, kTavern));
    // Fetched once, before the upgrade: the new level must show in the record handed out earlier.
    const Building tavern = Data(kId);
    assertFlagAndLevel(tavern, 0, 0);
    assertHeld({.wood = 0, .gold = 0, .gems = 10});
    assertTrue(controller->BuildInstantly(kId, 1));
    assertFlagAndLevel(tavern, 0, 1);
    assertHeld({.wood = 0, .gold = 0, .gems = 0});
}

void UnitTests::testInstantlyUpgradeWithRegularResources() {
    PreparePricedLevels(2, 200, 2000, 20);
    assertTrue(controller->CreateInstantly(kId, kTavern));
    const Building tavern = Data(kId);
    assertFlagAndLevel(tavern, 0, 0);
    assertHeld({.wood = 200, .gold = 2000, .gems = 10});
    assertTrue(controller->BuildInstantly(kId, 1));
    assertFlagAndLevel(tavern, 0, 1);
    assertHeld({.wood = 200, .gold = 2000, .gems = 0});
}

void UnitTests::testInstantlyUpgradeWithNoResources() {
    PreparePricedLevels(2, 200, 2000, 10);
    assertTrue(controller->CreateInstantly(kId, kTavern));
    const Building tavern = Data(kId);
    assertFlagAndLevel(tavern, 0, 0);
    assertHeld({.wood = 200, .gold = 2000, .gems = 0});
    assertFalse(controller->BuildInstantly(kId, 1));
    assertFlagAndLevel(tavern, 0, 0);
    assertHeld({.wood = 200, .gold = 2000, .gems = 0});
}

// Relies on the clock being at 0 and on 10 gems in stock, since both the 40 and the 10 are fixed
// here. The regular path must leave the gems alone.
UnitTests::Building UnitTests::FinishPricedTavern(int woodLeft, int goldLeft) {
    assertTrue(controller->Create(kId, kTavern));
    const Building tavern = Data(kId);
    assertFlagAndLevel(tavern, 1, -1);
    assertHeld({.wood = woodLeft, .gold = goldLeft, .gems = 10});
    controller->UpdateTime(40);
    assertTrue(controller->FinishBuild(kId));
    assertFlagAndLevel(tavern, 0, 0);
    assertHeld({.wood = woodLeft, .gold = goldLeft, .gems = 10});
    return tavern;
}

void UnitTests::testMixedUpgradeWithNoResources() {
    PreparePricedLevels(2, 100, 1000, 10);
    const Building tavern = FinishPricedTavern(0, 0);
    assertTrue(controller->BuildInstantly(kId, 1));
    assertFlagAndLevel(tavern, 0, 1);
    assertHeld({.wood = 0, .gold = 0, .gems = 0});
}

void UnitTests::testCancelUpgrade() {
    PreparePricedLevels(2, 200, 2000, 10);
    const Building tavern = FinishPricedTavern(100, 1000);
    assertTrue(controller->Build(kId, 1));
    assertFlagAndLevel(tavern, 1, 0);
    assertHeld({.wood = 0, .gold = 0, .gems = 10});
    // Level 0 stays paid for; only the upgrade's 100 wood and 1000 gold come back.
    assertTrue(controller->CancelBuild(kId));
    assertFlagAndLevel(tavern, 0, 0);
    assertHeld({.wood = 100, .gold = 1000, .gems = 10});
}

void UnitTests::testXpReward() {
    PreparePricedLevels(2, 200, 2000, 10);
    Template(kTavern).experience_reward.at(0) = 10;
    Template(kTavern).experience_reward.at(1) = 20;
    const Building tavern = FinishPricedTavern(100, 1000);
    assertEquals(10, controller->lastOperation->xp);
    assertTrue(controller->Build(kId, 1));
    assertFlagAndLevel(tavern, 1, 0);
    assertHeld({.wood = 0, .gold = 0, .gems = 10});

    controller->UpdateTime(80);
    assertTrue(controller->FinishBuild(kId));
    assertFlagAndLevel(tavern, 0, 1);
    assertHeld({.wood = 0, .gold = 0, .gems = 10});
    // The reward is that of the level just finished, 20, not a running total of 30.
    assertEquals(20, controller->lastOperation->xp);
}

}  // namespace Norvane::Core::BuildingsCheck
