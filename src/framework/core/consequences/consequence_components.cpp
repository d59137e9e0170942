/*
 * Carries out the steps that scene objects can trigger: zones, price areas, characters and
 * employees. Each Run works from the values in its own fields and acts through an injected system
 * or a referenced behaviour. The zone kinds share LevelUp and SetStatus of their base, which look
 * the zone up anew for each entry and whose false result ends the caller's loop. Nothing is rolled
 * back, so entries handled before a missing one keep their change.
 */
#include "framework/core/consequences/consequence_components.h"

namespace Norvane::Zandor {
namespace {

// Goes through the navigator and passes on position and rotation; the scale of the place is not
// used.
void Place(const ICharacterController& character, const Transform& place) {
    character.Navigator()->PlaceAt(place.Position(), place.Rotation());
}

}  // namespace

// The id finds the zone, while the second name is only for the log, so that a lookup by reference
// can report the object's name.
bool ZoneConsequenceBase::LevelUp(std::string_view zoneId, std::string_view nameForLog) {
    const auto zone = _zonesSystem->FindZoneById(zoneId);
    if (!zone) {
        Log::Error("Unable to find zone {} from ConsequenceLevelUpZone in {}", nameForLog, ObjectName());
        return false;
    }
    zone->LevelUp();
    return true;
}

bool ZoneConsequenceBase::SetStatus(std::string_view zoneId, eZoneStatus status) {
    const auto zone = _zonesSystem->FindZoneById(zoneId);
    if (!zone) {
        Log::Error("Unable to find zone {} from ConsecuenceSetZoneStatus in {}", zoneId, ObjectName());
        return false;
    }
    zone->SetStatus(status);
    return true;
}

void ConsequenceLevelUpZone::Run() {
    for (const std::string& id : _zoneIds) {
        // With ids A, B and C where B is unknown, A is levelled up, B is logged and C is left as
        // it was.
        if (!LevelUp(id, id)) return;
    }
}

void ConsequenceLevelUpZoneByRef::Run() {
    for (const Ref<SceneObject>& zone : _zones) {
        if (!LevelUp(zone->RequireComponent<IUniqueIdProvider>().GetUniqueId(), zone->Name())) return;
    }
}

void ConsequenceTargetZone::Fields(FieldList& field) {
    field("NewStatus", NewStatus);
    field("ZoneId", ZoneId);
}

void ConsequenceSetZoneStatus::Run() {
    for (const ConsequenceTargetZone& target : _targets) {
        if (!SetStatus(target.ZoneId, target.NewStatus)) return;
    }
}

void ConsequenceTargetZoneBehaviour::Fields(FieldList& field) {
    field("NewStatus", NewStatus);
    field("ZoneBehaviour", ZoneBehaviour);
}

void ConsequenceSetZoneStatusBehaviour::Run() {
    for (const ConsequenceTargetZoneBehaviour& target : _targets) {
        // Only the id is taken from the behaviour's model; the change itself goes through the
        // zones system, as for targets named by id.
        if (!SetStatus(Require(target.ZoneBehaviour->Controller()).Model()->Id(), target.NewStatus)) return;
    }
}

void ConsequenceShowPriceArea::Run() {
    for (const std::string& id : _priceAreaIds) {
        const auto area = _priceAreaSystem->Find(id);
        if (!area) return Log::Error("Unable to find price area {}", id);
        area->Show();
    }
}

void ConsequenceShowPriceAreaByRef::Run() {
    // No lookup can fail here, so there is no early end to the list.
    for (const Ref<PriceAreaBehaviour>& area : _priceAreaBehaviours) area->RefreshVisibility();
}

void ConsequenceCreateCharacter::Run() {
    if (const auto character = _charactersSystem->Create(_characterType)) return Place(*character, GetTransform());
    Log::Error("Unable to create a character of type {} from {}", _characterType, ObjectName());
}

void ConsequenceMoveCharacter::Fields(FieldList& field) {
    field("_characterType", _characterType);
    field("_target", _target);
}

void ConsequenceMoveCharacter::Run() {
    const CharacterList characters = _charactersSystem->GetCharactersByType(_characterType);
    // Others of the same type stay where they are.
    if (!characters.empty()) return Place(*characters.front(), *_target);
    Log::Error("Unable to find a character of type {} to move from {}", _characterType, ObjectName());
}

void ConsequenceHireEmployee::Fields(FieldList& field) {
    field("_employeeType", _employeeType);
    field("_employeeSpawnPoint", _employeeSpawnPoint);
}

void ConsequenceHireEmployee::Run() {
    const Transform& spawnPoint = _employeeSpawnPoint ? *_employeeSpawnPoint : GetTransform();
    // Only the position of the spawn point is handed over, and nothing happens when the hire
    // returns null.
    if (const auto employee = _employeesSystem->HireEmployee(_employeeType)) {
        employee->SetSpawnPoint(spawnPoint.Position());
    }
}

// Lists the concrete components only: the zone base is abstract, and the two target structs are
// values inside a component's list.
void RegisterConsequencesTypes(TypeRegistry& types) {
    types.Add<ConsequenceLevelUpZone, ConsequenceLevelUpZoneByRef, ConsequenceSetZoneStatus,
              ConsequenceSetZoneStatusBehaviour, ConsequenceShowPriceArea, ConsequenceShowPriceAreaByRef,
              ConsequenceCreateCharacter, ConsequenceMoveCharacter, ConsequenceHireFixedWorkerSpot,
              ConsequenceCreateOrLevelUpBonus, ConsequenceHireEmployee>();
}

}  // namespace Norvane::Zandor
