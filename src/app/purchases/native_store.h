// The adapter to the device's store: the only code that talks to it.
#pragma once

#include "platform/engine.h"
#include "platform/sdk/store.h"

namespace Norvane::Core {

class IAnalyticsProvider;
class RestartManager;

NAMED_ENUM(PURCHASE_RESULT, ERROR = 0, IN_PROCESS = 1, SUCCESS = 2, CANCEL = 3, PURCHASING_UNAVAILABLE = 4);
using OnPurchase = std::function<void(PURCHASE_RESULT)>;

struct InAppSettings : Asset {
    void Fields(FieldList& field) override { field("maxPurchaseTries", maxPurchaseTries); }

    /// How many times a failed purchase is tried again.
    int maxPurchaseTries = 1;
};

/// One product of the store.
class NativeInApp {
public:
    void SetData(std::string newSku, std::string newTitle, std::string newDescription, std::string newPrice,
                 std::string newCurrencySymbol, std::string newCurrencyCode, float newPriceValue);
    /// As the store shows it, except on a Japanese device.
    std::string Price() const;

    std::string sku;
    std::string title;
    std::string description;
    std::string currencySymbol;
    std::string currencyCode;
    float priceValue = 0;

private:
    std::string _price;
};

class INativeSubscription {
public:
    using Span = std::chrono::milliseconds;

    virtual ~INativeSubscription() = default;
    virtual DateTime GetPurchaseDate() const = 0;
    virtual bool IsSubscribed() const = 0;
    virtual bool IsExpired() const = 0;
    virtual bool IsCancelled() const = 0;
    virtual bool IsFreeTrial() const = 0;
    virtual bool IsAutoRenewing() const = 0;
    virtual Span GetRemainingTime() const = 0;
    virtual bool IsIntroductoryPricePeriod() const = 0;
    virtual Span GetIntroductoryPricePeriod() const = 0;
    virtual std::int64_t GetIntroductoryPricePeriodCycles() const = 0;
    virtual std::string GetIntroductoryPrice() const = 0;
    virtual DateTime GetExpireDate() const = 0;
};

/// What the store does not know counts as no; without any information, dates and spans are the least there are.
class NativeSubscriptionStore : public INativeSubscription {
public:
    explicit NativeSubscriptionStore(std::optional<SubscriptionInfo> info) : _info(info.value_or(SubscriptionInfo{})) {}

    DateTime GetPurchaseDate() const override { return _info.purchaseDate; }
    bool IsSubscribed() const override { return _info.subscribed == true; }
    bool IsExpired() const override { return _info.expired == true; }
    bool IsCancelled() const override { return _info.cancelled == true; }
    bool IsFreeTrial() const override { return _info.freeTrial == true; }
    bool IsAutoRenewing() const override { return _info.autoRenewing == true; }
    Span GetRemainingTime() const override { return _info.remainingTime; }
    bool IsIntroductoryPricePeriod() const override { return _info.inIntroductoryPeriod == true; }
    Span GetIntroductoryPricePeriod() const override { return _info.introductoryPeriod; }
    std::int64_t GetIntroductoryPricePeriodCycles() const override { return _info.introductoryCycles; }
    std::string GetIntroductoryPrice() const override { return _info.introductoryPrice; }
    DateTime GetExpireDate() const override { return _info.expireDate; }

private:
    SubscriptionInfo _info;
};

/// The first component of the active scene that implements this hears of the store's start-up.
class INativeInAppEventsListener {
public:
    virtual ~INativeInAppEventsListener() = default;
    virtual void OnNativeInAppInitialized() = 0;
    virtual void OnNativeInAppInitializeFailed() = 0;
};

class INativeInAppSystem {
public:
    using Products = OrderedMap<std::string, std::shared_ptr<NativeInApp>>;
    using Subscriptions = OrderedMap<std::string, std::shared_ptr<INativeSubscription>>;

    virtual ~INativeInAppSystem() = default;
    virtual const InAppSettings& Settings() const = 0;
    /// By sku: `NativeInApps().Get(sku)` is null for a product that the store lacks.
    virtual const Products& NativeInApps() const = 0;
    virtual const Subscriptions& NativeSubcriptions() const = 0;
    virtual bool AreNativeInAppsLoaded() const = 0;
    virtual PURCHASE_RESULT LastPurchaseResult() const = 0;
    // Of the last purchase. Never log them.
    virtual const std::string& Receipt() const = 0;
    virtual const std::string& Signature() const = 0;
    virtual bool IsTestAccount() const = 0;
    virtual std::vector<std::string> Skus() const = 0;

    /// Ends when the store has been asked, before it answers.
    virtual Routine Initialize() = 0;
    virtual void RequestInAppsData() = 0;
    /// Ignored, without a callback, while another purchase is in process.
    virtual void Purchase(const std::string& sku, OnPurchase callback) = 0;
    /// For when the game server has granted or refused a purchase. Until then the store keeps it, across runs, and
    /// buying that sku again gives the same receipt at no cost.
    virtual void CompletePurchase(const std::string& sku) = 0;
    /// True for a completed purchase that is not consumed.
    virtual bool HasPurchased(const std::string& sku) const = 0;
};

/// Runs one purchase at a time, with retries, and reports its steps to analytics.
class NativeInAppSystem : public Component, public INativeInAppSystem {
public:
    void InjectDependencies(Injector& inject) override;

    const InAppSettings& Settings() const override { return *_settings; }
    const Products& NativeInApps() const override { return _nativeInApps; }
    const Subscriptions& NativeSubcriptions() const override { return _nativeSubcriptions; }
    bool AreNativeInAppsLoaded() const override { return _areNativeInAppsLoaded; }
    PURCHASE_RESULT LastPurchaseResult() const override { return _lastPurchaseResult; }
    const std::string& Receipt() const override { return _receipt; }
    const std::string& Signature() const override { return _signature; }
    bool IsTestAccount() const override { return false; }
    std::vector<std::string> Skus() const override { return _nativeInApps.Keys(); }

    Routine Initialize() override;
    void RequestInAppsData() override;
    void Purchase(const std::string& sku, OnPurchase callback) override;

protected:
    /// Sets `_lastPurchaseResult`, now and again when the store answers.
    virtual void DoPurchase(const std::string& productId) = 0;

    Products _nativeInApps;
    Subscriptions _nativeSubcriptions;
    bool _areNativeInAppsLoaded = false;
    PURCHASE_RESULT _lastPurchaseResult = PURCHASE_RESULT::ERROR;
    std::string _receipt, _signature;
    IAnalyticsProvider* _analytics{};

private:
    Routine RunPurchase(std::string sku, OnPurchase callback);

    InAppSettings* _settings{};
    Ref<RestartManager> _restartManager;
    RoutineHandle _purchase;
};

class NativeInAppStoreSystem : public NativeInAppSystem, public IStoreListener {
public:
    Routine Initialize() override;
    void CompletePurchase(const std::string& sku) override;
    bool HasPurchased(const std::string& sku) const override;

    void OnInitialized() override;
    void OnInitializeFailed(StoreInitFailure reason) override;
    void OnPurchaseProcessed(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) override;

private:
    void DoPurchase(const std::string& productId) override;
    bool ReadReceipt(const std::string& text);
    void RefreshSubscription(const StoreProduct& product);

    /// Null until the store has started.
    IStore* _store{};
};

}  // namespace Norvane::Core
