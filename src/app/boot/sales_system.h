/*
 * Declares the system that holds the player's sales and buys them, together with the installer
 * that binds it. Results reach the caller through callbacks, and the two last-error getters add
 * the reason.
 */
#pragma once

#include "app/purchases/native_store.h"
#include "legacy/sales/sales.h"
#include "server_client/calls/purchase_calls.h"

namespace Norvane::Core {

// NATIVE_ERROR also covers a sale without a pack, SERVER_ERROR is a failed grant, and
// INVALID_TOKEN is a failed check after the grant.
NAMED_ENUM(ESaleError, NONE = 0, INVALID_TOKEN = 1, NATIVE_CANCELED = 2, NATIVE_ERROR = 3, SERVER_ERROR = 4);

/// Keeps the sales warehouse, and buys a sale: on the device, then the server's grant, then its check.
class SalesSystem : public ISalesSystem, public Injectable {
public:
    using EError = ESaleError;

    void InjectDependencies(Injector& inject) override;

    void Initialize() override { _lastOperationError = EError::NONE; }
    /// A sale whose check fails counts as a failure, although it has been granted.
    void Purchase(const std::string& id, std::function<void(CallPurchaseSale&)> onSuccess, Action onFailure) override;
    void Refresh(Action onSuccess, Action onFailure) override;
    void RefreshWarehouses() override;

    EError LastOperationError() const { return _lastOperationError; }
    int LastServerErrorCode() const { return _lastServerErrorCode; }

private:
    // What one purchase needs across its asynchronous steps, copied into each callback. Once
    // Purchase has tested it, pack is not null.
    struct Order {
        std::string saleId;
        std::shared_ptr<InAppStaticModel> pack;
        std::function<void(CallPurchaseSale&)> onSuccess;
        Action onFailure;
    };

    void AskForGrant(const Order& order);
    void Verify(const Order& order, std::shared_ptr<CallPurchaseSale> grant);
    void Fail(const Order& order, EError error);
    void TakeSales(bool noSales);
    void ReportAssignment(const std::string& saleId);
    void ReportPurchase(const Order& order);

    CallFactory* _callFactory{};
    SaleFactory* _saleFactory{};
    IWarehouse<ISale>* _warehouse{};
    IGameDynamicModel* _dynamicModel{};
    IAnalyticsProvider* _analytics{};
    Ref<RestartManager> _restartManager;
    Ref<INativeInAppSystem> _store;
    UserModel* _user{};
    FunnelSystem* _funnel{};
    EError _lastOperationError = EError::NONE;
    // Written by refreshes as well as purchases, also on success. A purchase resets it to 0 before
    // it goes to the store.
    int _lastServerErrorCode = 0;
};

class DISalesInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
