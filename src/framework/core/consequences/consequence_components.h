// The framework's kinds of consequence. One that works through a list logs the first entry that it cannot find, and
// skips the rest of that list.
#pragma once

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/consequences/consequences.h"
#include "framework/core/employees/employees.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spot_behaviours.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/core/zones/zone_behaviours.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class ZoneConsequenceBase : public Component, public IConsequence {
public:
    void InjectDependencies(Injector& inject) override { inject(_zonesSystem); }

protected:
    // False, with an error in the log, when there is no such zone.
    bool LevelUp(std::string_view zoneId, std::string_view nameForLog);
    bool SetStatus(std::string_view zoneId, eZoneStatus status);

private:
    IZonesSystem* _zonesSystem{};
};

class ConsequenceLevelUpZone : public ZoneConsequenceBase {
public:
    void Fields(FieldList& field) override { field("_zoneIds", _zoneIds); }
    void Run() override;

private:
    std::vector<std::string> _zoneIds;
};

class ConsequenceLevelUpZoneByRef : public ZoneConsequenceBase {
public:
    void Fields(FieldList& field) override { field("_zones", _zones); }
    void Run() override;

private:
    std::vector<Ref<SceneObject>> _zones;
};

struct ConsequenceTargetZone {
    void Fields(FieldList& field);

    eZoneStatus NewStatus = eZoneStatus::HIDDEN;
    std::string ZoneId;
};

class ConsequenceSetZoneStatus : public ZoneConsequenceBase {
public:
    void Fields(FieldList& field) override { field("_targets", _targets); }
    void Run() override;

private:
    std::vector<ConsequenceTargetZone> _targets;
};

struct ConsequenceTargetZoneBehaviour {
    void Fields(FieldList& field);

    eZoneStatus NewStatus = eZoneStatus::HIDDEN;
    Ref<Zandor::ZoneBehaviour> ZoneBehaviour;
};

class ConsequenceSetZoneStatusBehaviour : public ZoneConsequenceBase {
public:
    void Fields(FieldList& field) override { field("_targets", _targets); }
    void Run() override;

private:
    std::vector<ConsequenceTargetZoneBehaviour> _targets;
};

/// Does not activate an area whose object is switched off; `ConsequenceShowPriceAreaByRef` does.
class ConsequenceShowPriceArea : public Component, public IConsequence {
public:
    void Fields(FieldList& field) override { field("_priceAreaIds", _priceAreaIds); }
    void InjectDependencies(Injector& inject) override { inject(_priceAreaSystem); }
    void Run() override;

private:
    std::vector<std::string> _priceAreaIds;
    IPriceAreaSystem* _priceAreaSystem{};
};

/// Each area shows itself if its own requirements are satisfied.
class ConsequenceShowPriceAreaByRef : public Component, public IConsequence {
public:
    void Fields(FieldList& field) override { field("_priceAreaBehaviours", _priceAreaBehaviours); }
    void Run() override;

private:
    std::vector<Ref<PriceAreaBehaviour>> _priceAreaBehaviours;
};

/// Creates a character where its own object stands.
class ConsequenceCreateCharacter : public Component, public IConsequence {
public:
    void Fields(FieldList& field) override { field("_characterType", _characterType); }
    void InjectDependencies(Injector& inject) override { inject(_charactersSystem); }
    void Run() override;

private:
    std::string _characterType;
    ICharactersSystem* _charactersSystem{};
};

/// Places the first character of a type at the target.
class ConsequenceMoveCharacter : public Component, public IConsequence {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_charactersSystem); }
    void Run() override;

private:
    std::string _characterType;
    Ref<Transform> _target;
    ICharactersSystem* _charactersSystem{};
};

class ConsequenceHireFixedWorkerSpot : public Component, public IConsequence {
public:
    void Fields(FieldList& field) override { field("_behaviour", _behaviour); }
    void Run() override { _behaviour->HireFixedWorker(); }

private:
    Ref<FixedWorkerSpotBehaviour> _behaviour;
};

/// A permanent bonus whose id is also its definition's.
class ConsequenceCreateOrLevelUpBonus : public Component, public IConsequence {
public:
    void Fields(FieldList& field) override { field("_bonusId", _bonusId); }
    void InjectDependencies(Injector& inject) override { inject(_bonusesUseCases); }
    void Run() override { _bonusesUseCases->CreateOrLevelUp(_bonusId, _bonusId, 1, kPermanentBonus); }

private:
    std::string _bonusId;
    BonusesUseCases* _bonusesUseCases{};
};

class ConsequenceHireEmployee : public Component, public IConsequence {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_employeesSystem); }
    void Run() override;

private:
    std::string _employeeType;
    Ref<Transform> _employeeSpawnPoint;  // its own object when none is named
    IEmployeesSystem* _employeesSystem{};
};

void RegisterConsequencesTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
