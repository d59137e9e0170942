/*
 * Binds the reply keys of the reward calls to their members, passes in the models they need and
 * announces won prizes. Each override also runs its base's version, so the base's own fields and
 * dependencies stay in place. The chest and spin calls that win prizes post their event first and
 * then let the base finish the success.
 */
#include "server_client/calls/reward_calls.h"

#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void CallChestsBase::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("gameData", gameData);
}

void CallChestsBase::InjectDependencies(Injector& inject) {
    PlayerStateCall::InjectDependencies(inject);
    inject(gameData);
}

void ChestPrizesCall::Fields(FieldList& field) {
    CallChestsBase::Fields(field);
    field("prizes", prizes);
}

void ChestPrizesCall::OnTerminatedOk() {
    _messageBus->Notify(EventGachaCallSuccessful(prizes));
    CallChestsBase::OnTerminatedOk();
}

// Repeats the gameData binding of CallChestsBase, which is not a base here, so a change there does
// not reach this call.
void CallSpinLaunch::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("gameData", gameData);
    field("prizes", prizes);
}

void CallSpinLaunch::InjectDependencies(Injector& inject) {
    PlayerStateCall::InjectDependencies(inject);
    inject(gameData);
}

void CallSpinLaunch::OnTerminatedOk() {
    _messageBus->Notify(EventGachaCallSuccessful(prizes));
    PlayerStateCall::OnTerminatedOk();
}

// The prizes are only stored on the call; this class does not post EventGachaCallSuccessful.
void CallInBoxClaim::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("prizes", prizes);
}

// Reads the inner object of a reply shaped like {"questGachaReward": {"gacha": [...]}}.
void QuestClaimCallData::Fields(FieldList& field) {
    field("gacha", gacha);
}

void CallQuestsClaim::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("questGachaReward", questGachaReward);
}

void CallProgressSet::Fields(FieldList& field) {
    CallSessionBinded::Fields(field);
    field("dynamicData", dynamicData);
}

void CallProgressSet::InjectDependencies(Injector& inject) {
    CallSessionBinded::InjectDependencies(inject);
    inject(dynamicData);
}

}  // namespace Norvane::Core
