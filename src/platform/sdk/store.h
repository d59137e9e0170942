#pragma once

#include "platform/core/fields.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

NAMED_ENUM(ProductKind, Consumable, NonConsumable, Subscription);
NAMED_ENUM(StoreInitFailure, PurchasingUnavailable, NoProductsAvailable, AppNotKnown);
NAMED_ENUM(PurchaseFailure, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled,
           PaymentDeclined, DuplicateTransaction, Unknown);

struct StoreProduct {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
    // In the player's language and currency.
    std::string title, description, priceText, currencyCode;
    float price = 0;
    /// `{"Payload": "<text of {json, signature}>"}`; empty unless the product is owned or has just been bought.
    std::string receipt;
};

/// An empty answer is one that the store does not know.
struct SubscriptionInfo {
    DateTime purchaseDate = DateTime::min(), expireDate = DateTime::min();
    std::optional<bool> subscribed, expired, cancelled, freeTrial, autoRenewing, inIntroductoryPeriod;
    std::chrono::milliseconds remainingTime = std::chrono::milliseconds::min();
    std::chrono::milliseconds introductoryPeriod = std::chrono::milliseconds::min();
    std::int64_t introductoryCycles = 0;
    std::string introductoryPrice;
};

/// Told on the main thread, in a later frame than the request.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    /// The purchase is pending until `IStore::Complete`.
    virtual void OnPurchaseProcessed(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) = 0;
};

/// The platform's store.
class IStore {
public:
    virtual ~IStore() = default;
    /// Starts what the store needs of the platform. Throws when that fails.
    virtual void StartServices() = 0;
    /// Loads the app's catalogue.
    virtual void Initialize(Ref<IStoreListener> listener) = 0;
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual std::optional<StoreProduct> FindProduct(const std::string& id) const = 0;
    /// A pending purchase of the product is delivered again, without asking the player.
    virtual void Purchase(const std::string& id) = 0;
    /// Consumes a pending purchase, or makes the product owned.
    virtual void Complete(const std::string& id) = 0;
    virtual std::optional<SubscriptionInfo> Subscription(const std::string& id) const = 0;
};

/// The desktop's stand-in, an engine module: a Buy/Cancel sheet that takes no money. It sells what
/// content/sdk/store.jsonc lists, and keeps its receipts in the data folder.
class DesktopStore : public IStore, public Tracked {
public:
    DesktopStore();

    void StartServices() override;
    void Initialize(Ref<IStoreListener> listener) override;
    std::vector<StoreProduct> Products() const override;
    std::optional<StoreProduct> FindProduct(const std::string& id) const override;
    void Purchase(const std::string& id) override;
    void Complete(const std::string& id) override;
    std::optional<SubscriptionInfo> Subscription(const std::string& id) const override;

    bool servicesFail = false;
    std::optional<StoreInitFailure> initFailure;
    /// The next purchases fail for these reasons, without a sheet.
    std::vector<PurchaseFailure> nextFailures;
    bool omitsPayload = false;
    bool omitsSignature = false;

private:
    struct Offer {
        void Fields(FieldList& field);

        ProductKind kind = ProductKind::Consumable;
        float price = 0;
        std::string currency = "USD", title, description, icon = "icons/gem";
        /// Of a subscription.
        int days = 30;
    };
    struct Order {
        void Fields(FieldList& field);

        std::string receipt;
        DateTime time;
        bool pending = true;
    };

    void ShowSheet(const StoreProduct& product);
    void Charge(const StoreProduct& product);
    void Deliver(StoreProduct product);
    void Fail(const StoreProduct& product, PurchaseFailure reason);
    void Tell(std::function<void(IStoreListener&)> notice);
    bool Owns(const std::string& id) const;
    bool Save();

    Ref<IStoreListener> _listener;
    OrderedMap<std::string, Offer> _catalogue;
    OrderedMap<std::string, Order> _orders;
    Ref<SceneObject> _sheet;
};

/// The current runtime's store.
IStore& GetStore();

}  // namespace Norvane::Engine
