// The calls that carry purchases to the server, which grants what was bought.
#pragma once

#include "rules/records/reward_records.h"
#include "server_client/calls/call_base.h"
#include "server_client/entities/data_warehouse.h"

namespace Norvane::Core {

/// A store purchase. The three quantities are its price: as a plain text, as a number, and as the store shows it.
class CallInApp : public PlayerStateCall {
public:
    using Factory = CallCreator<CallInApp>;
    CallInApp() : PlayerStateCall("Buy/InApp") {}
    void Fields(FieldList& field) override;

    void SetInApp(std::string inApp) { AddParameter("inApp", std::move(inApp)); }
    void SetReceipt(std::string receipt) { AddParameter("receipt", std::move(receipt)); }
    void SetIdfa(std::string idfa) { AddParameter("idfa", std::move(idfa)); }
    // The caller keeps the three quantities in step, since none is derived from another: a price
    // of 4.50 could be "4.50" here, 4.5 as the float and "$4.50" as the shown text.
    void SetQuantity(std::string quantity) { AddParameter("quantity", std::move(quantity)); }
    void SetQuantityFloat(float quantityFloat) { AddParameter("quantityFloat", quantityFloat); }
    void SetQuantityStrign(std::string quantityStrign) { AddParameter("quantityStrign", std::move(quantityStrign)); }
    void SetCurrencyCode(std::string currencyCode) { AddParameter("currencyCode", std::move(currencyCode)); }
    void SetPackName(std::string packName) { AddParameter("packName", std::move(packName)); }
    void SetKey(std::string key) { AddParameter("key", std::move(key)); }
    void SetPrice(float price) { AddParameter("price", price); }

    // Held by the call itself, so a callback copies what it wants to keep after the call is
    // released.
    std::vector<GachaPrizesModel> prizes;
    /// The server's transaction id, for `CallTestTid`.
    std::string tid;

protected:
    using PlayerStateCall::PlayerStateCall;
};

// A store purchase tied to a sale. It inherits the receipt and price setters and the `tid`, and
// passes its own command through the constructor that the base inherits. A callback may also take
// it with `As<CallInApp>()`, since the cast accepts a base class.
class CallPurchaseSale : public CallInApp {
public:
    using Factory = CallCreator<CallPurchaseSale>;
    CallPurchaseSale() : CallInApp("Sales/Purchase") {}
    void Fields(FieldList& field) override;

    void SetSaleId(std::string saleId) { AddParameter("saleId", std::move(saleId)); }

    // Recorded and nothing more. Unlike `IncrementalSalesCall`, this class removes no sales, so
    // the callback has to act on the flag.
    bool noSales = false;
};

/// A purchase paid with a resource.
class CallInGame : public CallSessionBinded {
public:
    using Factory = CallCreator<CallInGame>;
    CallInGame() : CallSessionBinded("Buy/InGame") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    static constexpr int ERROR_INGAME_NOT_FOUND = 2;
    static constexpr int ERROR_INGAME_INSUFFICIENT_RESOURCES = 3;

    void SetInGame(std::string inGame) { AddParameter("inGame", std::move(inGame)); }

    // Both models are injected and not owned, and the reply is read into them before a callback
    // runs.
    UserModel* player{};
    IGameDynamicModel* dynamicData{};
    std::vector<GachaPrizesModel> prizes;
};

class CallTestTid : public SessionCall {
public:
    using Factory = CallCreator<CallTestTid>;
    CallTestTid() : SessionCall("Buy/Test") {}
    void Fields(FieldList& field) override;

    // Takes the `tid` that a finished `CallInApp` or `CallPurchaseSale` has received.
    void SetTid(std::string tid) { AddParameter("tid", std::move(tid)); }

    /// Whether the server counts the transaction as a real purchase.
    bool v = false;
};

class CallRefreshSales : public PlayerStateCall {
public:
    using Factory = CallCreator<CallRefreshSales>;
    CallRefreshSales() : PlayerStateCall("Sales/Refresh") {}
    void Fields(FieldList& field) override;

    // Left for the callback to act on, as in `CallPurchaseSale`.
    bool noSales = false;
};

/// Drops every incremental sale, before its success callback, when the reply says that none is left.
class IncrementalSalesCall : public PlayerStateCall {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    // `OnTerminatedOk` reads it, so the reply must be in place by then. The default of false keeps
    // the sales.
    bool noIncrementalSales = false;

protected:
    using PlayerStateCall::PlayerStateCall;
    // A further override has to end by calling this one. Without that call the sales stay and the
    // success callback does not run.
    void OnTerminatedOk() override;

private:
    // The second place that holds sales, beside `dynamicData`. The two are emptied together, so
    // that neither lists a sale the other has dropped.
    IWarehouse<IIncrementalSale>* _incrementalSalesWarehouse{};
};

class CallPurchaseIncrementalSale : public IncrementalSalesCall {
public:
    using Factory = CallCreator<CallPurchaseIncrementalSale>;
    CallPurchaseIncrementalSale() : IncrementalSalesCall("IncrementalSales/Purchase") {}
    void Fields(FieldList& field) override;

    void SetIncrementalSaleId(std::string incrementalSaleId) {
        AddParameter("incrementalSaleId", std::move(incrementalSaleId));
    }

    // Both maps stay in the call and are not touched when the sales are dropped, so the success
    // callback can still read them after the last sale has been bought.
    OrderedMap<std::string, std::string> characters_created;
    OrderedMap<std::string, std::string> items_created;
};

// Adds neither parameters nor fields; reading the flag and dropping the sales are both done by the
// base class.
class CallRefreshIncrementalSales : public IncrementalSalesCall {
public:
    using Factory = CallCreator<CallRefreshIncrementalSales>;
    CallRefreshIncrementalSales() : IncrementalSalesCall("IncrementalSales/Refresh") {}
};

}  // namespace Norvane::Core
