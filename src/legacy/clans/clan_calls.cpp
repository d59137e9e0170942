/*
 * Adds each level's reply fields and injected models to those of its base, which is called first
 * so that the inherited ones stay in the list.
 */
#include "legacy/clans/clan_calls.h"

#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void ClanCall::Fields(FieldList& field) {
    CallSessionBinded::Fields(field);
    field("dynamicData", dynamicData);
}

void ClanCall::InjectDependencies(Injector& inject) {
    CallSessionBinded::InjectDependencies(inject);
    // The injected model is also the dynamicData field, so the reply lands in shared state.
    inject(dynamicData);
}

void ClanMembershipCall::Fields(FieldList& field) {
    ClanCall::Fields(field);
    field("player", player);
}

void ClanMembershipCall::InjectDependencies(Injector& inject) {
    ClanCall::InjectDependencies(inject);
    inject(player);
}

void ClanSearchCall::Fields(FieldList& field) {
    ClanCall::Fields(field);
    field("clanIds", clanIds);
}

}  // namespace Norvane::Core
