/*
 * Reads the replies of the building, inventory and item calls into their members. The game state
 * and the profile are reached through injected pointers, so a reply changes the shared models,
 * while ids and messages stay in the call. Each override runs its base first, so that the result
 * and the error code are read too, and injection has to come before the reply.
 */
#include "server_client/calls/building_calls.h"

#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void CallBuildingsBase::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("buildingId", buildingId);
    field("message", message);
}

void CallCollect::Fields(FieldList& field) {
    CallBuildingsBase::Fields(field);
    field("productionValue", productionValue);
}

// Has no profile field, so an inventory reply changes the dynamic data and leaves the player's
// profile alone.
void InventoryCall::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("dynamicData", dynamicData);
    field("message", message);
    field("inventoryId", inventoryId);
}

void InventoryCall::InjectDependencies(Injector& inject) {
    SessionCall::InjectDependencies(inject);
    inject(dynamicData);
}

void ItemCall::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("model", model);
    field("dynamicData", dynamicData);
    field("message", message);
}

void ItemCall::InjectDependencies(Injector& inject) {
    SessionCall::InjectDependencies(inject);
    inject(model, dynamicData);
}

void CallCharacterEvolve::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("dynamicData", dynamicData);
    field("message", message);
    field("id", id);
}

void CallCharacterEvolve::InjectDependencies(Injector& inject) {
    SessionCall::InjectDependencies(inject);
    inject(dynamicData);
}

}  // namespace Norvane::Core
