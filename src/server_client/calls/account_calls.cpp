/*
 * Reads the replies of the account calls into their members and injects the player's profile where
 * a call uses it. Each `Fields` and `InjectDependencies` override runs its base first, which
 * brings in the result, the error code and the services. Injection must come before a reply is
 * read, since the injected profile pointers are null until then.
 */
#include "server_client/calls/account_calls.h"

#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core {

void ProfileCall::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("player", player);
}

void ProfileCall::InjectDependencies(Injector& inject) {
    SessionCall::InjectDependencies(inject);
    inject(player);
}

void CallUserUpdateToken::Fields(FieldList& field) {
    CallBase::Fields(field);
    field("session", session);
}

void CallUserUpdateToken::InjectDependencies(Injector& inject) {
    CallBase::InjectDependencies(inject);
    inject(_player);
}

// Sends the session itself because `CallBase` adds none. The player and the server settings must
// be injected by now, as both are read here.
void CallUserUpdateToken::WhenInjected() {
    AddParameterOnce("id_user", _player->id_user);
    AddParameterOnce("session", _serverSettings->Session());
    AddParameterOnce("platform", "ANDROID");
}

// The profile read here belongs to the call, so `player` is not injected and the shared profile
// keeps its values.
void CallCheckLink::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("player", player);
    field("playerLevel", playerLevel);
}

void ResourceCall::Fields(FieldList& field) {
    CallSessionBinded::Fields(field);
    field("player", player);
}

void ResourceCall::InjectDependencies(Injector& inject) {
    CallSessionBinded::InjectDependencies(inject);
    inject(player);
}

}  // namespace Norvane::Core
