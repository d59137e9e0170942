// What a worker's state machine is made of. These only choose a target, walk there and wait: the sensors and the
// farming processor do the work.
#pragma once

#include "framework/world/characters/state_actions.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/shell/characters/characters.h"
#include "game/shell/production/deposits.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class IZoneController;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IKestroZoneController;

class WorkerCondition : public Zandor::CharacterStateActionsBaseConditional {
public:
    void InjectDependencies(Injector& inject) override;

protected:
    IKestroCharacterController& Worker() const { return AsKestroCharacter(Person()); }

    DepositQueryUseCases* _depositQueries{};
};

/// There is room on the stack, and something to fetch.
class CanLoadInput : public WorkerCondition {
    bool Condition() override;
};

/// Some deposit has room for something that is carried.
class CanDeposit : public WorkerCondition {
    bool Condition() override;
};

/// There is room on the stack, and an active spot whose product can be delivered.
class CanCollect : public WorkerCondition {
public:
    void InjectDependencies(Injector& inject) override;

private:
    bool Condition() override;

    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
};

/// Sends `NotPossibleEvent` when it finds no target, and finishes when the work there is over.
class WorkerState : public Zandor::CharacterStateActionsBaseAction {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

protected:
    using WorkGoesOn = std::function<bool(Vec3 targetPosition)>;

    IKestroCharacterController& Worker() const { return AsKestroCharacter(Person()); }
    Vec3 Center() const { return Person().GetPosition(Zandor::ICharacterPositions::CENTER); }
    /// Walks to `DistanceFromTarget` before the target, faces it, and stays while the work goes on.
    void WorkAt(Vec3 target, WorkGoesOn goesOn);
    void GiveUp() { SendEvent(_notPossibleEvent); }

    DepositQueryUseCases* _depositQueries{};
    std::shared_ptr<Zandor::ICommand> _movementCommand;

private:
    Routine WalkAndStay(Vec3 targetPosition, WorkGoesOn goesOn);

    std::string _notPossibleEvent;
    float _distanceFromTarget = 0;
    Zandor::MovementUseCases* _movementUseCases{};
};

/// Unloads at the closest deposit that takes something.
class DepositState : public WorkerState {
    void OnEnterInternal() override;
};

/// Fetches what the machine with the emptiest exit needs for its emptiest entry.
class LoadFromDepositState : public WorkerState {
public:
    void InjectDependencies(Injector& inject) override;

private:
    void OnEnterInternal() override;
    DepositList ExitDepositsServed() const;
    /// Empty when nothing that is needed can be fetched.
    std::string FindNeededProduct() const;
    /// The game's side of the zone at that place of the zones' list, or null. The answer is kept for as long as the
    /// same zone stands there: a worker that waits asks it of every zone many times a second, and it takes a cast.
    const IKestroZoneController* GameZone(std::size_t place,
                                          const std::shared_ptr<Zandor::IZoneController>& zone) const;

    Zandor::IZonesSystem* _zonesSystem{};
    mutable std::vector<std::pair<std::weak_ptr<Zandor::IZoneController>, const IKestroZoneController*>> _gameZones;
};

/// Farms at the closest spot of the product that its emptiest deposit wants.
class CollectState : public WorkerState {
public:
    void InjectDependencies(Injector& inject) override;
    void OnUpdate() override;

private:
    void OnEnterInternal() override;
    Zandor::FarmingSpotPointer ChooseSpot() const;

    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    Zandor::FarmingSpotPointer _selectedSpot;
};

}  // namespace Norvane::Kestro
