/*
 * Carries out the steps of a character's state machine: testing a condition, wandering, queueing,
 * looking for a slot, using one, and going home. Entering a state looks the character up by id and
 * then runs the action's own entry step. From there the longer actions live on callbacks, from the
 * end of a walk or from the queue or slot they joined, and these send the event that leads to the
 * next state. The queue and slot actions pass themselves to their system as the client, so the
 * calls that follow arrive on the action itself.
 */
#include "framework/world/characters/state_actions.h"

namespace Norvane::Zandor {

// An action without an id finishes quietly, and one whose character cannot be found logs an error
// and finishes as well, so neither holds up the state machine.
void CharacterStateActionBase::OnEnter() {
    if (characterId.empty()) return Finish();
    // Only a `Ref` is kept, so the action does not own the character and a despawned one is not
    // kept alive by it.
    _person = _charactersSystem->Find(characterId).get();
    if (_person) return OnEnterInternal();
    Log::Error("Unable to find people with id {}. Action {} wont execute.", characterId, ShortTypeName(typeid(*this)));
    Finish();
}

void CharacterStateConditionBase::Fields(FieldList& field) {
    CharacterStateActionBase::Fields(field);
    field("YesEvent", _yesEvent);
    field("NoEvent", _noEvent);
}

void CharacterStateConditionBase::OnEnterInternal() {
    SendEvent(Condition() ? _yesEvent : _noEvent);
    Finish();
}

void CharacteRandomWalkAction::Fields(FieldList& field) {
    CharacterStateActionBase::Fields(field);
    field("minDistance", _minDistance);
    field("maxDistance", _maxDistance);
}

void CharacteRandomWalkAction::OnEnterInternal() {
    Vec3 offset(0);
    offset.x = GetRandom().Range(-_minDistance, _maxDistance);
    // The height offset stays zero. With the defaults of 5 and 10, each axis gets a value from -5
    // to 10.
    offset.z = GetRandom().Range(-_minDistance, _maxDistance);
    // The character ends up facing the way it walked. The callback ignores its flag, so a
    // cancelled walk finishes the action too.
    Person().WalkTo(Person().GetPosition(ICharacterPositions::CENTER) + offset, LookRotation(offset),
                    Guarded(this, [this](bool) { Finish(); }));
}

void CharacterEnqueueAction::Fields(FieldList& field) {
    CharacterStateActionBase::Fields(field);
    field("QueueType", _queueType);
    field("PickQueueWithLessElements", _pickQueueWithLessElements);
    field("ProcessedEvent", _processedEvent);
    field("ExceptionEvent", _exceptionEvent);
}

void CharacterEnqueueAction::InjectDependencies(Injector& inject) {
    CharacterStateActionBase::InjectDependencies(inject);
    inject(_queuesSystem);
}

void CharacterEnqueueAction::OnEnterInternal() {
    const auto queues = _queuesSystem->FindQueues(
        [this](IQueueController& queue) { return queue.Enabled() && queue.Config().type == _queueType; });
    // Among equally short queues the first wins: lengths 3, 1, 1 choose the second queue. With no
    // queue found both branches give `end()`.
    const auto chosen = _pickQueueWithLessElements
                            ? std::ranges::min_element(queues, {}, &IQueueController::GetQueueCurrentLength)
                            : queues.begin();
    // The test for `end()` must come first, as the right side dereferences the iterator. After a
    // successful `Enqueue` nothing is sent; the action waits for the queue to call `Processed`.
    if (chosen == queues.end() || !(*chosen)->Enqueue(*this)) SendEvent(_exceptionEvent);
}

void CharacterEnqueueAction::MoveTo(Vec3 position, Quat rotation, Action onCompleted) {
    // The queue's callback runs whether the walk arrived or was cancelled, so the queue is not
    // left waiting for a character that was stopped.
    Person().WalkTo(position, rotation, [onCompleted](bool) {
        if (onCompleted) onCompleted();
    });
}

void CharacterEnqueueAction::StartsProcessing(std::string_view animationName) {
    Person().Animations()->SetAnimatorState(animationName);
}

void CharacterEnqueueAction::Processed() {
    // The served animation ends before the event moves the state machine on.
    Person().Animations()->SetIdle();
    SendEvent(_processedEvent);
}

void CharacterFindFreeSlot::Fields(FieldList& field) {
    CharacterStateActionBase::Fields(field);
    field("SlotType", _slotType);
    field("OnFoundEvent", _onFoundEvent);
    field("OnNotFoundEvent", _onNotFoundEvent);
}

void CharacterFindFreeSlot::InjectDependencies(Injector& inject) {
    CharacterStateActionBase::InjectDependencies(inject);
    inject(_slotsSystem);
}

void CharacterFindFreeSlot::OnEnterInternal() {
    // The slot itself is dropped and only its existence counts. Someone else may take it before
    // the next state, which is why the action that walks to a slot searches again.
    SendEvent(_slotsSystem->FindFreeSlotByType(_slotType) ? _onFoundEvent : _onNotFoundEvent);
}

void CharacterGoHome::OnEnterInternal() {
    const Transform& home = Require(GetScenes().FindObject("CustomersStartPosition")).GetTransform();
    // `Despawn` may be called from a walk callback, which this relies on.
    Person().WalkTo(home.Position(), home.Rotation(),
                    Guarded(this, [this](bool) { _charactersSystem->Despawn(characterId); }));
}

void CharacterWalkToSlotAndWaitForActionCompleted::Fields(FieldList& field) {
    CharacterStateActionBase::Fields(field);
    field("SlotType", _slotType);
    field("TriggerEventOnCancelSlot", _triggerEventOnCancelSlot);
    field("OnActionCompletedEvent", _onActionCompletedEvent);
    field("OnSlotNotFoundEvent", _onSlotNotFoundEvent);
    field("OnWalkCancelledEvent", _onWalkCancelledEvent);
    field("OnSlotErrorEvent", _onSlotErrorEvent);
    field("OnSlotCanceledEvent", _onSlotCanceledEvent);
}

void CharacterWalkToSlotAndWaitForActionCompleted::InjectDependencies(Injector& inject) {
    CharacterStateActionBase::InjectDependencies(inject);
    inject(_slotsSystem);
}

void CharacterWalkToSlotAndWaitForActionCompleted::OnEnterInternal() {
    _slotController = _slotsSystem->FindFreeSlotByType(_slotType);
    if (!_slotController) return SendEvent(_onSlotNotFoundEvent);

    // Tag "visitor" and id "7" give "visitor_7". It is built before `Reserve`, because the slot
    // receives this object and can ask for the data from then on.
    _slotUserData = SlotUserData(Person().GetTag() + "_" + Person().Id());
    // Reserved before the walk, so that no other character sets out for the same slot meanwhile.
    _slotController->Reserve(*this);
    const ISlotData& place = *_slotController->GetData();
    Person().WalkTo(place.GetDefaultPosition(), place.GetDefaultRotation(),
                    Guarded(this, [this](bool arrived) { OnWalkEnded(arrived); }));
}

// Arriving at a slot that accepts the character sends nothing: the action then waits for the
// slot's callbacks. A slot deactivated during the walk cancels it, and so ends in the first
// branch.
void CharacterWalkToSlotAndWaitForActionCompleted::OnWalkEnded(bool arrived) {
    if (!arrived) {
        SendEvent(_onWalkCancelledEvent);
    } else if (!_slotController || !_slotController->Ready(*this)) {
        SendEvent(_onSlotErrorEvent);
    }
}

void CharacterWalkToSlotAndWaitForActionCompleted::OnActionStarted(std::string_view animationName, Vec3 position,
                                                                   Quat rotation) {
    // Places the character at once instead of walking it, so the animation starts exactly where
    // the slot wants it.
    Person().Navigator()->PlaceAt(position, rotation);
    Person().Animations()->SetAnimatorState(animationName);
}

void CharacterWalkToSlotAndWaitForActionCompleted::OnActionCanceled() {
    // With the flag off a cancelled action changes nothing here: the character keeps its slot and
    // its state.
    if (_triggerEventOnCancelSlot) LeaveSlot(_onSlotCanceledEvent);
}

void CharacterWalkToSlotAndWaitForActionCompleted::OnActionCompleted(Vec3 position, Quat rotation) {
    Person().Navigator()->PlaceAt(position, rotation);
    LeaveSlot(_onActionCompletedEvent);
}

// The shared ending of a completed and a cancelled action. The slot is freed last, so it is still
// reserved while the event is sent.
void CharacterWalkToSlotAndWaitForActionCompleted::LeaveSlot(std::string_view event) {
    Person().Animations()->SetIdle();
    SendEvent(event);
    Require(_slotController).Free(*this);
}

}  // namespace Norvane::Zandor
