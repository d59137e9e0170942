/*
 * Reads the replies of purchases and sale refreshes into the calls and, where a call injects them,
 * into the shared profile and game state. `Fields` and `InjectDependencies` run their base first,
 * whereas `OnTerminatedOk` runs it last, because the base passes the success on to others. The
 * incremental-sale calls also act on their reply, emptying the stored sales when none is left.
 */
#include "server_client/calls/purchase_calls.h"

#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void CallInApp::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("prizes", prizes);
    field("tid", tid);
}

void CallPurchaseSale::Fields(FieldList& field) {
    CallInApp::Fields(field);
    field("noSales", noSales);
}

// Repeats the fields of `PlayerStateCall`, which it cannot inherit from because it takes its
// session at the start of the call.
void CallInGame::Fields(FieldList& field) {
    CallSessionBinded::Fields(field);
    field("player", player);
    field("dynamicData", dynamicData);
    field("prizes", prizes);
}

void CallInGame::InjectDependencies(Injector& inject) {
    CallSessionBinded::InjectDependencies(inject);
    inject(player, dynamicData);
}

void CallTestTid::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("v", v);
}

void CallRefreshSales::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("noSales", noSales);
}

void IncrementalSalesCall::Fields(FieldList& field) {
    PlayerStateCall::Fields(field);
    field("noIncrementalSales", noIncrementalSales);
}

void IncrementalSalesCall::InjectDependencies(Injector& inject) {
    PlayerStateCall::InjectDependencies(inject);
    inject(_incrementalSalesWarehouse);
}

void IncrementalSalesCall::OnTerminatedOk() {
    // Has to come before the base call, which tells the bus, the listener and the callback: they
    // then find no sales in either store. When the flag is false, both stores are left alone.
    if (noIncrementalSales) {
        for (const std::string& id : dynamicData->IncrementalSales()) dynamicData->RemoveIncrementalSale(id);
        _incrementalSalesWarehouse->Clear();
    }
    PlayerStateCall::OnTerminatedOk();
}

void CallPurchaseIncrementalSale::Fields(FieldList& field) {
    IncrementalSalesCall::Fields(field);
    field("characters_created", characters_created);
    field("items_created", items_created);
}

}  // namespace Norvane::Core
