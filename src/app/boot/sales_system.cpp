/*
 * Rebuilds the sales warehouse from the player's data and carries a sale through its purchase. A
 * purchase runs from the device's store to the server's grant and then to a check of the granted
 * transaction, each step starting the next from its callback. An Order travels along by value, and
 * a failure at any step after it is built ends in Fail. The last errors are shared by all
 * purchases and refreshes, so they describe only the latest outcome.
 */
#include "app/boot/sales_system.h"

#include "app/purchases/in_apps.h"
#include "kernel/analytics/analytics.h"
#include "platform/io/preferences.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"
#include "services/boot/restart_manager.h"

namespace Norvane::Core {

void SalesSystem::InjectDependencies(Injector& inject) {
    inject(_callFactory, _saleFactory, _warehouse, _dynamicModel, _analytics, _restartManager, _store, _user, _funnel);
}

void SalesSystem::RefreshWarehouses() {
    _warehouse->Clear();
    for (const std::string& id : _dynamicModel->Sales()) {
        const auto record = _dynamicModel->GetSale(id);
        // An id without a record is skipped and does not stop the rebuild.
        if (!record) continue;
        const auto sale = _saleFactory->Create();
        sale->AssociateWith(record);
        _warehouse->Register(id, sale);
        ReportAssignment(sale->Id());
    }
    // Has to follow the loop, when every sale that can be referred to has been registered.
    _warehouse->ResolveAllReferences();
}

void SalesSystem::ReportAssignment(const std::string& saleId) {
    constexpr std::string_view kCurrentSaleKey = "CURRENT_SALE";
    // The preference holds just the last reported id and outlives the session. With a single sale
    // "A", the first rebuild sends the event and stores "A", and later rebuilds send nothing.
    if (GetPreferences().GetString(kCurrentSaleKey) == saleId) return;
    _analytics->SendEvent(DesignEvent(saleId, {}, {"Sales", "Assigned"}));
    GetPreferences().SetString(kCurrentSaleKey, saleId);
}

void SalesSystem::TakeSales(bool noSales) {
    if (noSales) {
        for (const std::string& id : _dynamicModel->Sales()) _dynamicModel->RemoveSale(id);
    }
    // Reads the model, so it comes after the removal; otherwise the removed sales would get
    // entities again.
    RefreshWarehouses();
}

void SalesSystem::Refresh(Action onSuccess, Action onFailure) {
    const auto refreshed = [this, onSuccess](CallBase& call) {
        _lastServerErrorCode = call.errorCode;
        // Done before onSuccess, so the callback already finds the new warehouse.
        TakeSales(call.As<CallRefreshSales>().noSales);
        if (onSuccess) onSuccess();
    };
    const auto failed = [this, onFailure](CallBase& call) {
        _lastServerErrorCode = call.errorCode;
        if (onFailure) onFailure();
    };
    _callFactory->Create<CallRefreshSales>()->Call(Guarded(this, refreshed), Guarded(this, failed));
}

void SalesSystem::Purchase(const std::string& id, std::function<void(CallPurchaseSale&)> onSuccess, Action onFailure) {
    const auto sale = _warehouse->Find(id);
    // An unknown id fails before the last errors are reset and without an analytics event.
    if (!sale) {
        if (onFailure) onFailure();
        return;
    }
    _lastOperationError = EError::NONE;
    _lastServerErrorCode = 0;
    const Order order{sale->Id(), sale->InApp(), std::move(onSuccess), std::move(onFailure)};
    // The later steps dereference order.pack without a test, so a sale without a pack has to stop
    // here.
    if (!order.pack) return Fail(order, EError::NATIVE_ERROR);

    // Off only while the store has the purchase. Whatever the answer, the check is switched on
    // again before the server is asked.
    _restartManager->SetInactivityCheckDisabled(true);
    _store->Purchase(order.pack->sku, Guarded(this, [this, order](PURCHASE_RESULT answer) {
                         _restartManager->SetInactivityCheckDisabled(false);
                         if (answer == PURCHASE_RESULT::SUCCESS) return AskForGrant(order);
                         Fail(order,
                              answer == PURCHASE_RESULT::CANCEL ? EError::NATIVE_CANCELED : EError::NATIVE_ERROR);
                     }));
}

void SalesSystem::AskForGrant(const Order& order) {
    const auto granted = [this, order](CallBase& call) {
        InAppSystem::CompleteIfAnswered(call, *order.pack, *_store);
        // Rebuilds the warehouse while the purchase is still going on. The order is unaffected,
        // since it shares ownership of its pack and has its own copy of the sale's id.
        TakeSales(call.As<CallPurchaseSale>().noSales);
        // Shared ownership keeps the grant alive during the check, because onSuccess receives the
        // grant and not the reply to the check.
        Verify(order, std::static_pointer_cast<CallPurchaseSale>(call.shared_from_this()));
    };
    const auto failed = [this, order](CallBase& call) {
        InAppSystem::CompleteIfAnswered(call, *order.pack, *_store);
        _lastServerErrorCode = call.errorCode;
        Fail(order, EError::SERVER_ERROR);
    };
    const auto call = _callFactory->Create<CallPurchaseSale>();
    call->SetSaleId(order.saleId);
    InAppSystem::DescribePurchase(*call, *order.pack, *_store);
    call->Call(Guarded(this, granted), Guarded(this, failed));
}

void SalesSystem::Verify(const Order& order, std::shared_ptr<CallPurchaseSale> grant) {
    const auto checked = [this, order, grant](CallBase&) {
        _lastOperationError = EError::NONE;
        ReportPurchase(order);
        if (order.onSuccess) order.onSuccess(*grant);
    };
    const auto failed = [this, order](CallBase& call) {
        _lastServerErrorCode = call.errorCode;
        // The grant has been taken over by this point; only the caller's result and the last error
        // turn into a failure.
        Fail(order, EError::INVALID_TOKEN);
    };
    const auto call = _callFactory->Create<CallTestTid>();
    call->SetTid(grant->tid);
    call->Call(Guarded(this, checked), Guarded(this, failed));
}

void SalesSystem::ReportPurchase(const Order& order) {
    const InAppStaticModel& pack = *order.pack;
    const auto product = _store->NativeInApps().Get(pack.sku);
    _analytics->SendEvent(BusinessEvent(pack.code, pack.id, Require(product).priceValue, product->Price(),
                                        product->currencyCode, "SALE", _store->Receipt(), _store->Signature()));
    _analytics->SendEvent(DesignEvent(order.saleId, {}, {"Sales", _funnel->FunnelId(), "Purchased"}));
    // One event for each resource, so a pack with three resources sends five events in all,
    // counting the business and the design event.
    for (int i = 0; i < pack.GetResourcesCount(); ++i) {
        _analytics->SendEvent(ResourceEvent(ResourceEvent::EType::Addition, pack.code, pack.id,
                                            static_cast<float>(pack.GetResourceAmount(i)), pack.GetResourceType(i)));
    }
}

void SalesSystem::Fail(const Order& order, EError error) {
    _lastOperationError = error;
    if (error == EError::NATIVE_CANCELED) {
        _analytics->SendEvent(DesignEvent(order.saleId, {}, {"Sales", "Canceled"}));
        // A negative funnel number leaves out the event that names the funnel; the plain cancel
        // event is sent either way.
        if (_user->funnel >= 0) {
            _analytics->SendEvent(DesignEvent(order.saleId, {}, {"Sales", _funnel->FunnelId(), "Canceled"}));
        }
    } else {
        const std::string name = EnumName(error);
        _analytics->SendEvent(ErrorEvent("SALE_ERROR_" + name,
                                         error == EError::SERVER_ERROR ? ESeverity::Error : ESeverity::Info,
                                         "Failed to purchase sale with error " + name));
    }
    // Comes last, so the callback can already read the reason from LastOperationError.
    if (order.onFailure) order.onFailure();
}

void DISalesInstaller::InstallBindings(Container& container) {
    // SalesSystem injects the sale warehouse and SaleFactory bound here, while TaskInitWarehouses
    // uses the incremental pair.
    container.Single<SalesSystem, ISalesSystem>();
    container.Single<SalesWarehouse, IWarehouse<ISale>>();
    container.Single<IncrementalSalesWarehouse, IWarehouse<IIncrementalSale>>();
    container.Single<SaleFactory>();
    container.Single<IncrementalSaleFactory>();
}

}  // namespace Norvane::Core
