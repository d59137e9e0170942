/*
 * Turns the store's callbacks into one result that a waiting routine polls. Purchase starts
 * RunPurchase, which asks the store through DoPurchase and waits while _lastPurchaseResult is
 * IN_PROCESS; OnPurchaseProcessed or OnPurchaseFailed later changes that value, and the routine
 * then tries again or reports it. The receipt and signature are kept beside the result, where the
 * purchase's callback can read them. OnInitialized must have set _store first; until then a
 * purchase ends in ERROR.
 */
#include "app/purchases/native_store.h"

#include "kernel/analytics/analytics.h"
#include "platform/sdk/device.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "services/boot/restart_manager.h"

namespace Norvane::Core {
namespace {

/// The JSON that a text holds, or null for anything else.
Json ParseOrNull(const Json& text) {
    return text.IsString() ? Json::TryParse(text.AsString()).value_or(Json()) : Json();
}

// Stops at the first root with a listener in its tree. A listener that throws still counts as
// told: its exception is logged and does not reach the store callback that led here.
void TellScene(void (INativeInAppEventsListener::*notice)()) {
    for (const SceneObject* root : GetScenes().Active().Roots()) {
        auto* listener = root->GetComponentInChildren<INativeInAppEventsListener>();
        if (!listener) continue;
        try {
            (listener->*notice)();
        } catch (const std::exception& error) {
            Log::Warning("#InApp# The store's listener failed: {}", error.what());
        }
        return;
    }
}

}  // namespace

void NativeInApp::SetData(std::string newSku, std::string newTitle, std::string newDescription, std::string newPrice,
                          std::string newCurrencySymbol, std::string newCurrencyCode, float newPriceValue) {
    sku = std::move(newSku);
    title = std::move(newTitle);
    description = std::move(newDescription);
    _price = std::move(newPrice);
    currencySymbol = std::move(newCurrencySymbol);
    currencyCode = std::move(newCurrencyCode);
    priceValue = newPriceValue;
}

std::string NativeInApp::Price() const {
    if (GetDevice().systemLanguage != "Japanese") return _price;
    // A priceValue of 1200 gives ¥1,200, since N0 groups the thousands and drops the decimals. The
    // invariant culture steps in when ja-JP is not found.
    return "¥" + FormatNumber(priceValue, "N0", FindCulture("ja-JP").value_or(InvariantCulture()));
}

void NativeInAppSystem::InjectDependencies(Injector& inject) {
    inject(_settings, _analytics, _restartManager);
}

Routine NativeInAppSystem::Initialize() {
    Log::Info("#InApp# Initialize");
    // The store's screen outlasts a restart of the game; its answer must still end the purchase.
    if (!_purchase.IsRunning()) _lastPurchaseResult = PURCHASE_RESULT::ERROR;
    co_return;
}

void NativeInAppSystem::RequestInAppsData() {
    Log::Info("#InApp# RequestInAppsData");
    _areNativeInAppsLoaded = false;
}

void NativeInAppSystem::Purchase(const std::string& sku, OnPurchase callback) {
    // Both checks are needed: between two tries the result is already ERROR while the routine
    // still runs, and a second routine would share its result and receipt.
    if (_lastPurchaseResult == PURCHASE_RESULT::IN_PROCESS || _purchase.IsRunning()) return;
    _purchase = StartRoutine(RunPurchase(sku, std::move(callback)));
}

// Takes its arguments by value because the coroutine lives on after Purchase returns, when the
// caller's sku may be gone.
Routine NativeInAppSystem::RunPurchase(std::string sku, OnPurchase callback) {
    using enum PURCHASE_RESULT;
    const auto report = [&](const std::string& step, int tries = 0) {
        DesignEvent event(sku, {{"sku", sku}}, {"InApps", "Client", step});
        if (tries > 0) event.Parameters.Set("tries", std::to_string(tries));
        _analytics->SendEvent(event);
    };

    report("Start");
    for (int tries = 1;; ++tries) {
        Log::Info("ForcePurchase productId: {}", sku);
        _restartManager->SetMinimizedCheckDisabled(true);
        report("Try", tries);
        DoPurchase(sku);
        // DoPurchase may already have set ERROR, as for an unknown product; then there is nothing
        // to wait for.
        co_await While([this] { return _lastPurchaseResult == IN_PROCESS; });
        // Only ERROR is tried again; a cancel ends the loop at once. With maxPurchaseTries at 1, a
        // first failure gives 1 > 1, which is false, so a second try runs; if that fails too, 2 >
        // 1 ends the loop. The setting thus counts the retries, not the first try.
        if (_lastPurchaseResult != ERROR || tries > _settings->maxPurchaseTries) break;
        Log::Info("Purchase finished");
    }
    if (_lastPurchaseResult == ERROR) report("Failed");
    if (_lastPurchaseResult == SUCCESS) report("Success");
    if (_lastPurchaseResult == CANCEL) report("Canceled");

    // A frame later, so that coming back from the store's screen does not count as a stay in the background.
    Runtime::Current().Post(Guarded(this, [this] {
        // The callback below may have started another purchase by the time this runs. IN_PROCESS
        // shows that, and the check then stays disabled for the new one.
        if (_lastPurchaseResult != IN_PROCESS) _restartManager->SetMinimizedCheckDisabled(false);
    }));
    // Cleared before the callback, so that a callback that buys again is not turned away by the
    // IsRunning test in Purchase.
    _purchase = {};
    if (callback) callback(_lastPurchaseResult);
    Log::Info("Purchase finished");
}

Routine NativeInAppStoreSystem::Initialize() {
    co_await NativeInAppSystem::Initialize();
    try {
        // A failure here is only logged: the store is initialized all the same, with this object
        // as its listener.
        GetStore().StartServices();
    } catch (const std::exception& error) {
        Log::Error("#InApp# {}", error.what());
    }
    GetStore().Initialize(this);
}

void NativeInAppStoreSystem::CompletePurchase(const std::string& sku) {
    if (_store) _store->Complete(sku);
}

bool NativeInAppStoreSystem::HasPurchased(const std::string& sku) const {
    if (!_store) {
        Log::Error("Controller or products not initialized");
        return false;
    }
    const auto product = _store->FindProduct(sku);
    return product && !product->receipt.empty();
}

void NativeInAppStoreSystem::DoPurchase(const std::string& productId) {
    // ERROR makes RunPurchase try again, so a product that loads between two tries can still be
    // bought.
    if (!_store || !_store->FindProduct(productId)) {
        Log::Error("Failed to purchase product with ID {}. No product with that ID.", productId);
        _lastPurchaseResult = PURCHASE_RESULT::ERROR;
        return;
    }
    // Set before the store is asked, so that an answer given during the call is not overwritten
    // with IN_PROCESS, which would leave RunPurchase waiting.
    _lastPurchaseResult = PURCHASE_RESULT::IN_PROCESS;
    _store->Purchase(productId);
}

void NativeInAppStoreSystem::OnInitialized() {
    // Must come before the loop, because RefreshSubscription reads through _store.
    _store = &GetStore();
    const std::vector<StoreProduct> products = _store->Products();
    std::vector<std::string> ids;
    for (const StoreProduct& product : products) ids.push_back(product.id);
    Log::Info("Setting native in apps with products = {}", Join(ids, ", "));

    for (const StoreProduct& product : products) {
        // If the store reports its start again, known products keep their object and their first
        // data; only new ids are added.
        if (_nativeInApps.Contains(product.id)) continue;
        const auto inApp = _nativeInApps.Add(product.id, std::make_shared<NativeInApp>());
        inApp->SetData(product.id, product.title, product.description, product.priceText, "", product.currencyCode,
                       product.price);
        Log::Info("#InApp# {}: {}, {}", product.id, product.title, product.priceText);
        if (product.kind == ProductKind::Subscription) RefreshSubscription(product);
    }
    _areNativeInAppsLoaded = true;
    TellScene(&INativeInAppEventsListener::OnNativeInAppInitialized);
}

void NativeInAppStoreSystem::OnInitializeFailed(StoreInitFailure reason) {
    _analytics->SendEvent(ErrorEvent("INAPP_SYSTEM_INIT_FAILED", ESeverity::Critical,
                                     "The store failed to initialize: " + EnumName(reason)));
    TellScene(&INativeInAppEventsListener::OnNativeInAppInitializeFailed);
}

void NativeInAppStoreSystem::OnPurchaseProcessed(const StoreProduct& product) {
    // Success leaves the purchase open in the store. Whoever has the server grant it calls
    // CompletePurchase afterwards.
    if (ReadReceipt(product.receipt)) {
        if (product.kind == ProductKind::Subscription) RefreshSubscription(product);
        _lastPurchaseResult = PURCHASE_RESULT::SUCCESS;
        return;
    }
    Log::Info("#InApp# The receipt of {} has no payload", product.id);
    _receipt = product.receipt;
    // No server could grant it, and left pending it would block the product for good.
    CompletePurchase(product.id);
    _lastPurchaseResult = PURCHASE_RESULT::ERROR;
}

// Unwraps two layers: the receipt is JSON whose Payload is a text, and that text may be JSON
// itself. A payload holding json "A" and signature "B" gives receipt A and signature B. A payload
// of plain text "abc" becomes the receipt as it stands, with an empty signature. Without a Payload
// text it returns false and leaves both fields as they were.
bool NativeInAppStoreSystem::ReadReceipt(const std::string& text) {
    const Json payloadText = ParseOrNull(text)["Payload"];
    if (!payloadText.IsString()) return false;
    const Json payload = ParseOrNull(payloadText);
    _receipt = (payload["json"].IsString() ? payload["json"] : payloadText).AsString();
    _signature = payload["signature"].IsString() ? payload["signature"].AsString() : "";
    return true;
}

void NativeInAppStoreSystem::OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) {
    // A declined payment counts as a cancel, so RunPurchase does not bring the store's screen up
    // again for it.
    if (reason == PurchaseFailure::UserCancelled || reason == PurchaseFailure::PaymentDeclined) {
        _lastPurchaseResult = PURCHASE_RESULT::CANCEL;
        _analytics->SendEvent(
            ErrorEvent("PURCHASE_CANCELED", ESeverity::Debug, product.id + " purchase canceled by the user."));
    } else {
        _lastPurchaseResult = PURCHASE_RESULT::ERROR;
        _analytics->SendEvent(ErrorEvent("Purchase failed", ESeverity::Error,
                                         product.id + " purchase failed with error " + EnumName(reason)));
    }
}

void NativeInAppStoreSystem::RefreshSubscription(const StoreProduct& product) {
    if (product.receipt.empty()) return Log::Info("the product should have a valid receipt");
    if (product.kind != ProductKind::Subscription) return Log::Info("the product is not a subscription product");
    // Replaces the earlier entry, so NativeSubcriptions shows the state after the latest purchase.
    // An object fetched before keeps its old data.
    _nativeSubcriptions.Set(product.id, std::make_shared<NativeSubscriptionStore>(_store->Subscription(product.id)));
}

}  // namespace Norvane::Core
