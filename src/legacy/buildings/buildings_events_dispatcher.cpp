/*
 * Polls the building warehouse once per cycle and turns differences from the last recorded state
 * into message-bus events. Tick compares through Check, which also completes builds whose time has
 * run out, and then Remember records the state for the next round.
 */
#include "legacy/buildings/buildings_events_dispatcher.h"

#include "legacy/buildings/building_system.h"
#include "rules/saturate.h"

namespace Norvane::Core {

void BuildingsEventsDispatcher::InjectDependencies(Injector& inject) {
    inject(_warehouse, _messageBus, _buildingSystem);
}

void BuildingsEventsDispatcher::Initialize() {
    if (std::exchange(_isInitialized, true)) return;
    _timeElapsed = 0;
    Remember();
}

// The history is not refreshed here, so what changed while disabled is announced by the first
// check afterwards.
void BuildingsEventsDispatcher::Enable() {
    _isEnabled = true;
    _timeElapsed = 0;
}

void BuildingsEventsDispatcher::Tick() {
    if (!_isEnabled || !_isInitialized) return;
    // Ticks of 0.4 s with a cycle of 1 reach 1.2 on the third, and the fourth runs the check.
    if (_timeElapsed < checkCycle) {
        _timeElapsed += GetClock().DeltaTime();
        return;
    }
    _timeElapsed = 0;
    for (const auto& building : _warehouse->Models().Values()) Check(building);
    Remember();
}

void BuildingsEventsDispatcher::Check(const std::shared_ptr<Building>& building) {
    const std::string id = building->Id();
    const BuildingStateNode* known = _history.Find(id);
    if (!known) {
        _messageBus->Notify(BuildingCreatedEvent(building));
    } else if (known->isBuilding && !building->IsBuilding()) {
        _messageBus->Notify(BuildingFinishedEvent(building));
    }
    // Also one seen for the first time: its construction may have ended before the check.
    if (building->IsBuilding() &&
        _buildingSystem->CalculateBuildRemainingTime(id, SaturatedSum(building->Level(), 1)) <= 0 &&
        _buildingSystem->FinishBuild(id, true) == ErrorCodes::BuildingsNone) {
        _messageBus->Notify(BuildingFinishedEvent(building));
    }
}

void BuildingsEventsDispatcher::Remember() {
    for (const auto& building : *_warehouse) _history.Set(building->Id(), {building->Id(), building->IsBuilding()});
}

}  // namespace Norvane::Core
