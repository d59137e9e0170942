// What the state machines of workers and visitors are made of. Fields that name events may be left empty.
#pragma once

#include "framework/world/characters/characters.h"
#include "framework/world/queues/queues.h"
#include "framework/world/slots/slots.h"
#include "platform/engine.h"
#include "platform/state_machine/state_machine.h"

namespace Norvane::Zandor {

/// Finds its character at every entry. Leaving the state stops its routines, but not a walk that it began.
class CharacterStateActionBase : public StateAction {
public:
    void Fields(FieldList& field) override { field("characterId", characterId); }
    void InjectDependencies(Injector& inject) override { inject(_charactersSystem); }
    void OnEnter() override;

    /// Written by `CharacterFsm`.
    std::string characterId;

protected:
    virtual void OnEnterInternal() = 0;
    /// Throws `NullReferenceError` before the first entry, and once the character is gone.
    ICharacterController& Person() const { return *_person; }

    ICharactersSystem* _charactersSystem{};

private:
    Ref<ICharacterController> _person;
};

/// Sends `YesEvent` or `NoEvent`, and finishes.
class CharacterStateConditionBase : public CharacterStateActionBase {
public:
    void Fields(FieldList& field) override;

protected:
    virtual bool Condition() = 0;
    void OnEnterInternal() override;

private:
    std::string _yesEvent, _noEvent;
};

/// The names under which the game's worker actions know the two bases.
using CharacterStateActionsBaseAction = CharacterStateActionBase;
using CharacterStateActionsBaseConditional = CharacterStateConditionBase;

/// Walks by a random offset, from -`minDistance` to `maxDistance` along each axis, and finishes.
class CharacteRandomWalkAction : public CharacterStateActionBase {
public:
    void Fields(FieldList& field) override;

private:
    void OnEnterInternal() override;

    float _minDistance = 5, _maxDistance = 10;
};

/// Joins an enabled queue of `QueueType`, and does as the queue says until it has been served.
class CharacterEnqueueAction : public CharacterStateActionBase, public IQueuesQueueClient {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    bool IsMoving() const override { return Person().Navigator()->IsMoving(); }
    std::string Id() const override { return Person().Id(); }
    std::string Type() const override { return Person().GetTag(); }
    void OnEnqueued() override {}
    void MoveTo(Vec3 position, Quat rotation, Action onCompleted) override;
    void OnDequeued() override {}
    void StartsProcessing(std::string_view animationName) override;
    void CancelProcessing() override { Person().Animations()->SetIdle(); }
    void Processed() override;

private:
    void OnEnterInternal() override;

    std::string _queueType;
    bool _pickQueueWithLessElements = false;
    std::string _processedEvent, _exceptionEvent;
    IQueuesSystem* _queuesSystem{};
};

/// Only looks: it reserves nothing.
class CharacterFindFreeSlot : public CharacterStateActionBase {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

private:
    void OnEnterInternal() override;

    std::string _slotType;
    std::string _onFoundEvent, _onNotFoundEvent;
    ISlotsSystem* _slotsSystem{};
};

/// Walks to the object "CustomersStartPosition", and despawns the character however that walk ends.
class CharacterGoHome : public CharacterStateActionBase {
    void OnEnterInternal() override;
};

/// Reserves a free slot, walks there, and frees it when the slot's action is over. A cancelled walk keeps it reserved.
class CharacterWalkToSlotAndWaitForActionCompleted : public CharacterStateActionBase, public ISlotUser {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    const ISlotUserData& GetSlotUserData() const override { return _slotUserData; }
    void OnActionStarted(std::string_view animationName, Vec3 position, Quat rotation) override;
    void OnActionCanceled() override;
    void OnActionCompleted(Vec3 position, Quat rotation) override;
    void OnSlotDeactivated() override { Person().CancelWalk(); }

private:
    void OnEnterInternal() override;
    void OnWalkEnded(bool arrived);
    void LeaveSlot(std::string_view event);

    std::string _slotType;
    bool _triggerEventOnCancelSlot = false;
    std::string _onActionCompletedEvent, _onSlotNotFoundEvent, _onWalkCancelledEvent, _onSlotErrorEvent,
        _onSlotCanceledEvent;
    ISlotsSystem* _slotsSystem{};
    SlotPointer _slotController;
    SlotUserData _slotUserData;
};

}  // namespace Norvane::Zandor
