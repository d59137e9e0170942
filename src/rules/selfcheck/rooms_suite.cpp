/*
 * Checks RoomOperations::ProduceResources, which turns an hourly rate and a list of worker bonuses
 * into stored resources. The setup gives each case a free main building that stands from clock
 * zero. The cases then either call at once and expect nothing, or go through
 * assertProducesInAnHour, which moves the clock to 3600 and compares both the return value and the
 * building's store.
 */
#include "rules/selfcheck/rooms_suite.h"

#include <iostream>

namespace Norvane::Core::RoomsCheck {
namespace {

constexpr const char* kMain = "MAIN_BUILDING";

}  // namespace

// The lambda in each entry captures `this`, so the list is usable only while the suite lives.
std::vector<CheckCase::Case> UnitTests::Cases() {
    return {
        CHECK_CASE(testInvalidParameters),
        CHECK_CASE(testProductionAtStart),
        CHECK_CASE(testProductionWithoutWorkers),
        CHECK_CASE(testProductionWithOneWorker),
        CHECK_CASE(testProductionWithVariousWorkers),
    };
}

void UnitTests::setup() {
    LoadFixture();
    BuildingStaticModel& main = Template(kMain);
    main.build_resource_1.at(0) = "Gold";
    main.build_cost_1.at(0) = 0;
    main.build_resource_2.at(0) = "Wood";
    main.build_cost_2.at(0) = 0;
    // A zero duration lets the Create below finish at once, with no FinishBuild call.
    main.build_duration.at(0) = 0;
    main.resource_produced.at(0) = "Gold";
    main.resource_production.at(0) = 60;
    main.resource_storage.at(0) = 999999;
    controller->SetTemplates({controller->GetTemplate(kMain)});
    controller->Create(kMain, kMain);
}

void UnitTests::testInvalidParameters() {
    const auto room = Data(kMain);
    // A missing controller, id or worker list gives 0 and stores nothing. An absent list is not
    // the same as an empty one, which is valid and produces at the plain rate.
    assertEquals(0, RoomOperations::ProduceResources(nullptr, std::nullopt, std::nullopt));
    assertEquals(0, room->storedResources);
    assertEquals(0, RoomOperations::ProduceResources(controller.get(), std::nullopt, std::nullopt));
    assertEquals(0, room->storedResources);
    assertEquals(0, RoomOperations::ProduceResources(controller.get(), kMain, std::nullopt));
    assertEquals(0, room->storedResources);
    assertEquals(0, RoomOperations::ProduceResources(nullptr, kMain, RoomOperations::WorkerList()));
    assertEquals(0, room->storedResources);
}

void UnitTests::testProductionAtStart() {
    const auto room = Data(kMain);
    assertEquals(0, RoomOperations::ProduceResources(controller.get(), kMain, RoomOperations::WorkerList()));
    assertEquals(0, room->storedResources);
}

void UnitTests::testProductionWithoutWorkers() {
    assertProducesInAnHour(60, {});
}

void UnitTests::testProductionWithOneWorker() {
    assertProducesInAnHour(66, {Worker{"01", 0.1}});
}

void UnitTests::testProductionWithVariousWorkers() {
    // The bonuses are added, not compounded: 60 * (1 + 0.1 + 0.2 + 0.3) = 96.
    assertProducesInAnHour(96, {Worker{"01", 0.1}, Worker{"02", 0.2}, Worker{"03", 0.3}});
}

void UnitTests::assertProducesInAnHour(int expected, const RoomOperations::WorkerList& workers, Position position) {
    Template(kMain).resource_production.at(0) = 60;
    const auto room = Data(kMain);
    controller->UpdateTime(3600);
    assertEquals(expected, RoomOperations::ProduceResources(controller.get(), kMain, workers), position);
    assertEquals(expected, room->storedResources, position);
}

bool DoTests::main() {
    CheckRunner runner;
    runner.add(std::make_unique<UnitTests>());
    return runner.run(std::cout);
}

}  // namespace Norvane::Core::RoomsCheck
