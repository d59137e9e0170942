/*
 * Checks how a tavern that needs a builder uses that worker, and what each way of building costs.
 * A regular Create or Build takes the builder from stock and the finish gives it back, while
 * CreateInstantly and BuildInstantly neither need nor touch one. PrepareWorkerTavern sets prices
 * and stock. FinishWorkerTavern goes on to a level 0 paid in wood, with the clock at 10, while the
 * cases built on testFreeCreateInstantly go on with the clock still at 0.
 */
#include "rules/selfcheck/buildings_suite.h"

namespace Norvane::Core::BuildingsCheck {
namespace {

constexpr const char* kId = "Test_Building_01";
constexpr const char* kOther = "PLOVA";
// Passed as the last argument, it turns off the payment in wood and gems. A regular build still
// takes the builder.
constexpr bool kFree = false;

}  // namespace

void UnitTests::PrepareWorkerTavern(int limit, std::optional<int> upgradeSeconds, const Stock& stock) {
    SetLimits({limit, limit});
    SetLevel(0, 10, {"wood", 100});
    // Without a duration, level 1 is left as it was.
    if (upgradeSeconds) SetLevel(1, *upgradeSeconds, {"wood", 200});
    Template(kTavern).worker_required = "builder";
    Hold(stock);
}

void UnitTests::testWorkerRequiredForCreate() {
    PrepareWorkerTavern(1, std::nullopt, {.wood = 100, .builder = 1});
    assertTrue(controller->Create(kId, kTavern));
    assertHeld({.wood = 0, .builder = 0});
    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(kId));
    assertHeld({.wood = 0, .builder = 1});
}

void UnitTests::testWorkerRequiredForCreateFail() {
    PrepareWorkerTavern(1, std::nullopt, {.wood = 100, .builder = 0});
    // Enough wood but no free builder: Create is refused and the wood must stay.
    assertFalse(controller->Create(kId, kTavern));
    assertHeld({.wood = 100, .builder = 0});
}

void UnitTests::testWorkerRequiredForCreateInstant() {
    PrepareWorkerTavern(1, std::nullopt, {.wood = 100, .gems = 2, .builder = 1});
    assertTrue(controller->CreateInstantly(kId, kTavern));
    // One gem pays for the 100 wood and one for the 10 seconds.
    assertHeld({.wood = 100, .gems = 0, .builder = 1});
}

void UnitTests::testWorkerNotRequiredForCreateInstant() {
    PrepareWorkerTavern(1, std::nullopt, {.wood = 100, .gems = 2, .builder = 0});
    assertTrue(controller->CreateInstantly(kId, kTavern));
    assertHeld({.wood = 100, .gems = 0, .builder = 0});
}

void UnitTests::FinishWorkerTavern(std::optional<int> gems) {
    PrepareWorkerTavern(1, 20, {.wood = 300, .gems = gems, .builder = 1});
    assertTrue(controller->Create(kId, kTavern));
    assertHeld({.wood = 200, .gems = gems, .builder = 0});
    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(kId));
    assertHeld({.wood = 200, .gems = gems, .builder = 1});
}

void UnitTests::testWorkerRequiredForBuild() {
    FinishWorkerTavern(std::nullopt);
    assertTrue(controller->Build(kId, 1));
    assertHeld({.wood = 0, .builder = 0});
    // The upgrade started at 10 and takes 20 seconds.
    controller->UpdateTime(30);
    assertTrue(controller->FinishBuild(kId));
    assertHeld({.wood = 0, .builder = 1});
}

void UnitTests::testWorkerRequiredForBuildInstant() {
    FinishWorkerTavern(4);
    // Level 1 needs twice the wood and twice the time of level 0, and costs 4 gems instead of 2.
    assertTrue(controller->BuildInstantly(kId, 1));
    assertHeld({.wood = 200, .gems = 0, .builder = 1});
}

void UnitTests::testWorkerRequiredForFinishInstant() {
    FinishWorkerTavern(1);
    assertTrue(controller->Build(kId, 1));
    assertHeld({.wood = 0, .gems = 1, .builder = 0});
    // At 20, 10 of the upgrade's 20 seconds are left, and they cost the single gem.
    controller->UpdateTime(20);
    assertTrue(controller->FinishBuildInstantly(kId));
    assertHeld({.wood = 0, .gems = 0, .builder = 1});
}

void UnitTests::testFreeCreate() {
    PrepareWorkerTavern(1, 20, {.wood = 300, .builder = 1});
    assertTrue(controller->Create(kId, kTavern, kFree));
    assertHeld({.wood = 300, .builder = 0});
    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(kId));
    assertHeld({.wood = 300, .builder = 1});
}

void UnitTests::testFreeCreateInstantly() {
    PrepareWorkerTavern(1, 20, {.wood = 300, .gems = 2, .builder = 1});
    assertTrue(controller->CreateInstantly(kId, kTavern, kFree));
    assertHeld({.wood = 300, .gems = 2, .builder = 1});
}

void UnitTests::testFreeBuild() {
    testFreeCreateInstantly();
    assertTrue(controller->Build(kId, 1, kFree));
    assertHeld({.wood = 300, .gems = 2, .builder = 0});
    controller->UpdateTime(20);
    assertTrue(controller->FinishBuild(kId));
    assertHeld({.wood = 300, .gems = 2, .builder = 1});
}

void UnitTests::testFreeBuildInstantly() {
    testFreeCreateInstantly();
    assertTrue(controller->BuildInstantly(kId, 1, kFree));
    assertHeld({.wood = 300, .gems = 2, .builder = 1});
}

void UnitTests::testFreeFinishInstantly() {
    testFreeCreateInstantly();
    // This Build is charged its 200 wood. Only the finish is free, so the gem that the last 10
    // seconds would cost is kept.
    assertTrue(controller->Build(kId, 1));
    assertHeld({.wood = 100, .gems = 2, .builder = 0});
    controller->UpdateTime(10);
    assertTrue(controller->FinishBuildInstantly(kId, kFree));
    assertHeld({.wood = 100, .gems = 2, .builder = 1});
}

void UnitTests::testCreateInstantlyWhileCreating() {
    PrepareWorkerTavern(2, 20, {.wood = 300, .gems = 2, .builder = 1});
    assertTrue(controller->Create(kId, kTavern));
    assertHeld({.builder = 0});
    // The only builder is busy with the first tavern, yet this one succeeds. The limit of 2 is
    // what allows both to exist.
    assertTrue(controller->CreateInstantly(kOther, kTavern));
    assertHeld({.builder = 0});
    assertState(Data(kOther), {.building = 0});
}

void UnitTests::testBuildInstantlyWhileBuilding() {
    // The wood covers two creations at 100 and one upgrade at 200. With a single builder the
    // creations run one after the other, from 0 to 10 and from 10 to 20.
    PrepareWorkerTavern(2, 10, {.wood = 400, .gems = 4, .builder = 1});
    assertTrue(controller->Create(kId, kTavern));
    assertHeld({.builder = 0});
    controller->UpdateTime(10);
    assertTrue(controller->FinishBuild(kId));
    assertHeld({.builder = 1});
    assertTrue(controller->Create(kOther, kTavern));
    assertHeld({.builder = 0});
    assertState(Data(kOther), {.building = 1});
    controller->UpdateTime(20);
    assertTrue(controller->FinishBuild(kOther));
    assertHeld({.builder = 1});
    assertState(Data(kOther), {.building = 0});
    assertTrue(controller->Build(kId, 1));
    assertHeld({.builder = 0});
    assertState(Data(kId), {.building = 1});
    assertTrue(controller->BuildInstantly(kOther, 1));
    // Still 0: the instant upgrade must not hand back the builder at work on the other tavern.
    assertHeld({.builder = 0});
    assertState(Data(kOther), {.building = 0});
}

}  // namespace Norvane::Core::BuildingsCheck
