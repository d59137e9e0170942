#pragma once

#include "rules/buildings/room_operations.h"
#include "rules/selfcheck/fixture_suite.h"

namespace Norvane::Core::RoomsCheck {

/// Every case starts with a finished main building that makes 60 an hour.
class UnitTests : public FixtureSuite {
public:
    std::vector<Case> Cases() override;
    void setup() override;

    void testInvalidParameters();
    void testProductionAtStart();
    void testProductionWithoutWorkers();
    void testProductionWithOneWorker();
    void testProductionWithVariousWorkers();

private:
    void assertProducesInAnHour(int expected, const RoomOperations::WorkerList& workers,
                                Position position = Position::current());
};

struct DoTests {
    /// Reports on standard output; true when every case succeeded. Throws when the fixture is unusable.
    static bool main();
};

}  // namespace Norvane::Core::RoomsCheck
