/*
 * Sells packs through the device's store and in-game items through the game server. A store
 * purchase runs in steps: the store answers, the server is asked to grant the pack, the store
 * purchase is completed, a separate check feeds analytics, and End reports to the caller. An
 * in-game purchase is a single server call. In both systems _lastPurchaseResult doubles as a lock:
 * while it is IN_PROCESS, a new purchase is ignored. The start-up task initializes the store
 * before the systems that sell from it.
 */
#include "app/purchases/in_apps.h"

#include "kernel/analytics/analytics.h"
#include "legacy/sales/sales.h"
#include "platform/sdk/device.h"
#include "platform/text/format.h"
#include "rules/error_codes.h"
#include "services/boot/restart_manager.h"

namespace Norvane::Core {
namespace {

using enum PURCHASE_RESULT;

// Serves server replies and the unsent calls of FailOnDevice alike, so a cancel on the device
// reaches the caller as CANCEL. A result not named here becomes ERROR.
PURCHASE_RESULT ResultOf(const CallBase& call) {
    if (call.result == CallBase::RESULT_OK) return SUCCESS;
    if (call.result == IInAppSystem::kResultCancelled) return CANCEL;
    return call.result == IInAppSystem::kResultUnavailable ? PURCHASING_UNAVAILABLE : ERROR;
}

/// Whether the server turned down the purchase itself, rather than failing before it came to look at it.
bool WasRefused(const CallBase& call) {
    using namespace ErrorCodes;
    // These codes say nothing about the purchase, so it must stay open in the store. A new code of
    // that kind has to be added here, or CompleteIfAnswered would close a paid purchase that was
    // not granted.
    constexpr int kNotLookedAt[] = {UnexpectedException,        BadSign,
                                    ClientVersionRequireUpdate, ServerUnderMaintenance,
                                    ResultSessionNotFound,      ResultSessionAnotherDevice};
    // With ServerUnderMaintenance the count is 1 and the answer is false; with a code outside the
    // list it is 0 and the answer is true. A result other than RESULT_CALL_ERROR does not count as
    // a refusal.
    return call.result == CallBase::RESULT_CALL_ERROR && std::ranges::count(kNotLookedAt, call.errorCode) == 0;
}

void ReportCheck(IAnalyticsProvider& analytics, const InAppStaticModel& pack, const std::string& step,
                 EventParameters parameters = {}) {
    analytics.SendEvent(DesignEvent(pack.id, std::move(parameters), {"InApps", "Server", step}));
}

void ReportPurchase(IAnalyticsProvider& analytics, const InAppStaticModel& pack, const BusinessEvent& business) {
    analytics.SendEvent(DesignEvent(pack.id, {}, {business.Screen, "InApp"}));
    analytics.SendEvent(business);
    for (int i = 0; i < pack.GetResourcesCount(); ++i) {
        const std::string type = pack.GetResourceType(i);
        const int amount = pack.GetResourceAmount(i);
        // A slot without a positive amount or a real type gives no event, "-" standing for no
        // type.
        if (amount <= 0 || type.empty() || type == "-") continue;
        analytics.SendEvent(ResourceEvent(ResourceEvent::EType::Addition, business.Screen, pack.id, amount, type));
    }
}

}  // namespace

std::string InAppSystem::GetIDFA() {
    return GetDevice().GetIDFA();
}

std::string InAppSystem::GetIDFV() {
    return GetDevice().GetIDFV();
}

void InAppSystem::DescribePurchase(CallInApp& call, const InAppStaticModel& pack, const INativeInAppSystem& store) {
    const NativeInApp& product = *store.NativeInApps().At(pack.sku);
    call.SetInApp(pack.id);
    call.SetReceipt(store.Receipt());
    call.SetIdfa(GetIDFA());
    // The price goes out in three forms: the number formatted for the device's language, the bare
    // number, and the store's own text.
    call.SetQuantity(FormatNumber(product.priceValue, {}, DeviceLanguageCulture()));
    call.SetQuantityFloat(product.priceValue);
    call.SetQuantityStrign(product.Price());
    call.SetCurrencyCode(product.currencyCode);
    call.SetPackName(pack.id);
    if (!store.Signature().empty()) call.SetKey(store.Signature());
}

// After a result that is neither a grant nor a refusal, such as a lost connection, the purchase is
// left open in the store, because the player has paid and the server has not decided.
void InAppSystem::CompleteIfAnswered(const CallBase& call, const InAppStaticModel& pack, INativeInAppSystem& store) {
    if (call.result == CallBase::RESULT_OK || WasRefused(call)) store.CompletePurchase(pack.sku);
}

void InAppSystem::InjectDependencies(Injector& inject) {
    inject(_store, _analytics, _restartManager, _callFactory);
}

void InAppSystem::Purchase(std::shared_ptr<InAppStaticModel> inApp, const std::string& context,
                           OnPurchase purchaseFinishedAction) {
    // The wrapper itself is never empty, so the caller's callback, which may be, is tested inside
    // it.
    Purchase(std::move(inApp), context, [purchaseFinishedAction](CallInApp& call) {
        if (purchaseFinishedAction) purchaseFinishedAction(ResultOf(call));
    });
}

void InAppSystem::Purchase(std::shared_ptr<InAppStaticModel> inApp, const std::string& context,
                           OnPurchaseEnds onPurchaseEnds) {
    // Returns without calling the new callback; the purchase already running keeps its own
    // callback, pack and context.
    if (_lastPurchaseResult == IN_PROCESS) return;
    const InAppStaticModel& pack = Require(inApp);
    _onPurchaseEnds = std::move(onPurchaseEnds);
    _inApp = inApp;
    _context = context;
    // This leads straight to End, so the callback runs before Purchase returns.
    if (!_store->AreNativeInAppsLoaded()) return FailOnDevice(ERROR);

    _lastPurchaseResult = IN_PROCESS;
    // End turns the check on again and replaces IN_PROCESS. A path that did not reach End would
    // leave the check off and block later purchases.
    _restartManager->SetInactivityCheckDisabled(true);
    // A product that is not found costs only this event; the store is still asked.
    if (const auto product = _store->NativeInApps().Get(pack.sku))
        _analytics->SendEvent(CheckoutInitiatedEvent(pack.code, pack.id, product->priceValue, product->currencyCode));
    const auto answered = [this](PURCHASE_RESULT answer) { answer == SUCCESS ? AskForGrant() : FailOnDevice(answer); };
    _store->Purchase(pack.sku, Guarded(this, answered));
}

void InAppSystem::AskForGrant() {
    const auto call = _callFactory->Create<CallInApp>();
    DescribePurchase(*call, *_inApp, *_store);
    // One handler serves success and failure. Verify has to come before End, whose callback may
    // start another purchase and replace the _inApp and _context that Verify reads.
    const auto done = Guarded(this, [this, pack = _inApp](CallBase& grant) {
        CompleteIfAnswered(grant, *pack, *_store);
        if (grant.result == CallBase::RESULT_OK) Verify(grant.As<CallInApp>().tid);
        End(grant.As<CallInApp>());
    });
    call->Call(done, done);
}

// Feeds analytics only: the server has already granted the pack, and neither outcome of the check
// changes the result given to the caller.
void InAppSystem::Verify(const std::string& transactionId) {
    // Taken now: another purchase may begin before the check is answered.
    const auto pack = _inApp;
    const NativeInApp& product = *_store->NativeInApps().At(pack->sku);
    const BusinessEvent business(pack->code, pack->id, product.priceValue, product.Price(), product.currencyCode,
                                 _context, _store->Receipt(), _store->Signature());

    const auto checked = [this, pack, business](CallBase& check) {
        // This step says that the server answered; the purchase events after it depend on what the
        // reply holds.
        ReportCheck(*_analytics, *pack, "Success");
        if (check.As<CallTestTid>().v) ReportPurchase(*_analytics, *pack, business);
    };
    const auto failed = [this, pack](CallBase& check) {
        const std::string error = EnumName(static_cast<EServerCheckError>(check.errorCode));
        ReportCheck(*_analytics, *pack, "Failed", {{"error:", error}});
        _analytics->SendEvent(
            ErrorEvent(error, ESeverity::Info, "Failed to check InApp purchase of " + pack->id + " with the server."));
    };
    ReportCheck(*_analytics, *pack, "Started");
    const auto call = _callFactory->Create<CallTestTid>();
    call->SetTid(transactionId);
    call->Call(Guarded(this, checked), Guarded(this, failed));
}

// Makes a call that is never sent, so that callbacks taking a CallInApp work for failures on the
// device too. CANCEL becomes kResultCancelled here and CANCEL again in ResultOf; an answer other
// than the two named ends as ERROR.
void InAppSystem::FailOnDevice(PURCHASE_RESULT answer) {
    const auto unsent = _callFactory->Create<CallInApp>();
    unsent->result = answer == CANCEL                   ? kResultCancelled
                     : answer == PURCHASING_UNAVAILABLE ? kResultUnavailable
                                                        : CallBase::RESULT_CALL_ERROR;
    End(*unsent);
}

void InAppSystem::End(CallInApp& call) {
    _restartManager->SetInactivityCheckDisabled(false);
    _lastPurchaseResult = ResultOf(call);
    // The callback may buy again at once, so it runs last, with the lock released. It is taken out
    // of the member first, because clearing the member afterwards would wipe the callback of the
    // new purchase.
    if (const OnPurchaseEnds callback = std::exchange(_onPurchaseEnds, nullptr)) callback(call);
}

void InGameSystem::InjectDependencies(Injector& inject) {
    inject(_analytics, _callFactory);
}

void InGameSystem::Purchase(std::shared_ptr<InGameStaticModel> inGame, const std::string& context,
                            OnPurchase purchaseFinishedAction) {
    Purchase(std::move(inGame), context, [purchaseFinishedAction](CallInGame& call) {
        if (purchaseFinishedAction) purchaseFinishedAction(call.result == CallBase::RESULT_OK ? SUCCESS : ERROR);
    });
}

void InGameSystem::Purchase(std::shared_ptr<InGameStaticModel> inGame, const std::string& context,
                            OnInGamePurchaseEnds onPurchaseEnds) {
    if (_lastPurchaseResult == IN_PROCESS) return;
    const auto call = _callFactory->Create<CallInGame>();
    call->SetInGame(Require(inGame).id);
    _inGame = inGame;
    _lastPurchaseResult = IN_PROCESS;
    // The handler holds its own copies of the item, context and callback. It sets the result
    // before the callback runs, so that the callback can start the next purchase.
    const auto done = Guarded(this, [this, inGame, context, onPurchaseEnds](CallBase& reply) {
        _lastPurchaseResult = reply.result == CallBase::RESULT_OK ? SUCCESS : ERROR;
        if (_lastPurchaseResult == SUCCESS) Report(*inGame, context);
        if (onPurchaseEnds) onPurchaseEnds(reply.As<CallInGame>());
    });
    call->Call(done, done);
}

// Books a purchase as two resource movements: an item that costs 50 of one resource and gives 200
// of another sends 50 as Substraction and 200 as Addition.
void InGameSystem::Report(const InGameStaticModel& item, const std::string& context) {
    using enum ResourceEvent::EType;
    _analytics->SendEvent(DesignEvent(item.id, {}, {context, "InGame"}));
    _analytics->SendEvent(ResourceEvent(Substraction, context, item.id, item.amount, item.resource));
    _analytics->SendEvent(ResourceEvent(Addition, context, item.id, item.amount_result, item.result_resource));
}

void TaskInitNativeInApps::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_store, _inAppSystem, _inGameSystem);
    // The sales system may be absent, which is why InitializeAll tests it.
    inject.Optional(_salesSystem);
}

void TaskInitNativeInApps::DoStart() {
    dontRunAgain = false;
    StartRoutine(InitializeAll());
}

Routine TaskInitNativeInApps::InitializeAll() {
    // The other systems are initialized only after the store has finished, and the task stays open
    // until the last of them is done.
    co_await _store->Initialize();
    _inAppSystem->Initialize();
    if (_salesSystem) _salesSystem->Initialize();
    _inGameSystem->Initialize();
    Complete();
}

void DIInAppInstaller::Fields(FieldList& field) {
    field("nativeInAppSystem", _nativeInAppSystem);
    field("settings", _settings);
    field("inAppSystem", _inAppSystem);
}

void DIInAppInstaller::InstallBindings(Container& container) {
    // Binding an object under both its class and its interface makes the two lead to the same
    // instance. For the purchase systems this matters, because the lock against a second purchase
    // is kept in the instance.
    container.Instance<NativeInAppSystem, INativeInAppSystem>(*_nativeInAppSystem);
    container.Instance<InAppSettings>(_settings);
    container.Instance<InAppSystem, IInAppSystem>(*_inAppSystem);
    container.Single<InGameSystem, IInGameSystem>();
}

}  // namespace Norvane::Core
