/*
 * Sells the catalogue's products against orders kept in a state file, and posts each result to the
 * listener. `Initialize` must come first, as it sets the listener and fills the catalogue.
 * `Purchase` fails, delivers a pending order again, or opens the sheet, whose buttons lead to
 * `Charge` or `Fail`. `Charge` saves a pending order and delivers it; `Complete` then uses up a
 * consumable or settles the order of another kind.
 */
#include "platform/sdk/store.h"

#include "platform/io/crypto.h"
#include "platform/scene/runtime.h"
#include "platform/sdk/device.h"
#include "platform/sdk/stand_in.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"

namespace Norvane::Engine {

void DesktopStore::Offer::Fields(FieldList& field) {
    field("kind", kind);
    field("price", price);
    field("currency", currency);
    field("title", title);
    field("description", description);
    field("icon", icon);
    field("days", days);
}

void DesktopStore::Order::Fields(FieldList& field) {
    field("receipt", receipt);
    field("time", time);
    field("pending", pending);
}

DesktopStore::DesktopStore() {
    LoadStandInState("store", _orders);
}

void DesktopStore::StartServices() {
    if (servicesFail) throw std::runtime_error("The store's services are unavailable");
}

void DesktopStore::Initialize(Ref<IStoreListener> listener) {
    _listener = listener;
    // The listener is already set, so it hears of the failure. The catalogue is not read in that
    // case.
    if (initFailure) return Tell([reason = *initFailure](IStoreListener& to) { to.OnInitializeFailed(reason); });
    GetContent().ReadInto(_catalogue, "sdk/store.jsonc");
    Tell([](IStoreListener& to) { to.OnInitialized(); });
}

std::vector<StoreProduct> DesktopStore::Products() const {
    std::vector<StoreProduct> products;
    // The id comes from the catalogue itself, so the result always holds a product.
    for (const auto& [id, offer] : _catalogue) products.push_back(*FindProduct(id));
    return products;
}

std::optional<StoreProduct> DesktopStore::FindProduct(const std::string& id) const {
    const Offer* offer = _catalogue.Find(id);
    if (!offer) return std::nullopt;
    // As a phone's store writes it: in the player's language, with the price's own currency.
    const std::optional<Culture> culture = PricingIn(CurrentCulture(), offer->currency);
    // `Owns` does not count a pending order, so its receipt stays empty here and `Deliver` fills
    // it in. A currency without a matching culture is written in the invariant one.
    return StoreProduct{.id = id,
                        .kind = offer->kind,
                        .title = Localize(offer->title, StandInScreen::kTextSheet),
                        .description = Localize(offer->description, StandInScreen::kTextSheet),
                        .priceText = FormatNumber(offer->price, "C", culture.value_or(InvariantCulture())),
                        .currencyCode = offer->currency,
                        .price = offer->price,
                        .receipt = Owns(id) ? _orders.At(id).receipt : ""};
}

void DesktopStore::Purchase(const std::string& id) {
    const std::optional<StoreProduct> product = FindProduct(id);
    if (!product) return Fail({.id = id}, PurchaseFailure::ProductUnavailable);
    // Checked after the catalogue, so an unknown product uses up no reason, but before the orders,
    // so a reason also overrides a pending purchase.
    if (!nextFailures.empty()) {
        Fail(*product, nextFailures.front());
        nextFailures.erase(nextFailures.begin());
    } else if (const Order* order = _orders.Find(id); order && order->pending) {
        // The order was charged but never completed, for example because the app closed in
        // between.
        Deliver(*product);
    } else if (Owns(id)) {
        // A completed consumable has no order left and a lapsed subscription is not owned, so both
        // get past this and can be bought again.
        Fail(*product, PurchaseFailure::DuplicateTransaction);
    } else if (_sheet) {
        // One sheet at a time, even for different products.
        Fail(*product, PurchaseFailure::ExistingPurchasePending);
    } else {
        ShowSheet(*product);
    }
}

void DesktopStore::ShowSheet(const StoreProduct& product) {
    StandInScreen& sheet = StandInScreen::Open(
        "store", Json::Object{{"icon", _catalogue.At(product.id).icon}, {"debug", Runtime::Current().IsDebugBuild()}});
    _sheet = sheet.GetObject();
    sheet.SetText("ProductTitle", product.title);
    sheet.SetText("ProductDescription", product.description);
    sheet.SetText("Price", product.priceText);
    const auto answer = [&](std::string_view button, std::optional<PurchaseFailure> failure) {
        // The tap comes after this method has returned, so the action holds its own copy of the
        // product. An empty `failure` means that the player buys.
        sheet.OnTap(button, [this, &sheet, product, failure] {
            _sheet = nullptr;
            sheet.Close();
            failure ? Fail(product, *failure) : Charge(product);
        });
    };
    answer("StoreBuy", std::nullopt);
    answer("StoreCancel", PurchaseFailure::UserCancelled);
    answer("StoreFail", PurchaseFailure::Unknown);
}

void DesktopStore::Charge(const StoreProduct& product) {
    const DateTime now = GetClock().UtcNow();
    // Dumped once, because the signature is the hash of exactly this text. The receipt nests it as
    // text within text: `Payload` holds the dumped payload, whose `json` holds this.
    const std::string purchase = Json(Json::Object{{"orderId", ToHex(SecureRandomBytes(12))},
                                                   {"packageName", GetDevice().appIdentifier},
                                                   {"productId", product.id},
                                                   {"purchaseTime", ToUnixSeconds(now)}})
                                     .Dump();
    Json payload = Json::Object{{"json", purchase}};
    if (!omitsSignature) payload.Set("signature", ToBase64(Sha256(purchase)));
    Json receipt = Json::Object{{"Store", "Desktop"}};
    if (!omitsPayload) receipt.Set("Payload", payload.Dump());

    // The order starts as pending and is saved before the delivery. If the save fails it is taken
    // back and the purchase fails, so the listener never grants something that the next run would
    // not know of.
    _orders.Set(product.id, {receipt.Dump(), now});
    if (Save()) return Deliver(product);
    _orders.Remove(product.id);
    Fail(product, PurchaseFailure::Unknown);
}

void DesktopStore::Complete(const std::string& id) {
    Order* order = _orders.Find(id);
    const Offer* offer = _catalogue.Find(id);
    if (!order || !offer) return;
    order->pending = false;
    // `order` points into `_orders`, so it must not be used after the removal.
    if (offer->kind == ProductKind::Consumable) _orders.Remove(id);
    Save();
}

std::optional<SubscriptionInfo> DesktopStore::Subscription(const std::string& id) const {
    const Order* order = _orders.Find(id);
    const Offer* offer = _catalogue.Find(id);
    if (!order || !offer || offer->kind != ProductKind::Subscription) return std::nullopt;
    // With 30 days, an order of 1 March 12:00 UTC ends on 31 March 12:00. At that very moment it
    // is expired, and the `max` below keeps the remaining time at zero from then on.
    const DateTime end = order->time + std::chrono::days(offer->days), now = GetClock().UtcNow();
    return SubscriptionInfo{.purchaseDate = order->time,
                            .expireDate = end,
                            .subscribed = now < end,
                            .expired = now >= end,
                            .cancelled = false,
                            .freeTrial = false,
                            .autoRenewing = false,
                            .inIntroductoryPeriod = false,
                            .remainingTime = std::max(end, now) - now,
                            .introductoryPeriod = {}};
}

bool DesktopStore::Owns(const std::string& id) const {
    const Order* order = _orders.Find(id);
    // Empty for the other kinds, which stay owned for good once completed.
    const auto subscription = Subscription(id);
    return order && !order->pending && (!subscription || subscription->subscribed == true);
}

void DesktopStore::Deliver(StoreProduct product) {
    // `At` needs an order under this id; both callers have just found or set one.
    product.receipt = _orders.At(product.id).receipt;
    Tell([product](IStoreListener& to) { to.OnPurchaseProcessed(product); });
}

void DesktopStore::Fail(const StoreProduct& product, PurchaseFailure reason) {
    Tell([product, reason](IStoreListener& to) { to.OnPurchaseFailed(product, reason); });
}

void DesktopStore::Tell(std::function<void(IStoreListener&)> notice) {
    // The listener is taken at the call, so a later `Initialize` does not redirect this notice. It
    // is tested when the post runs, and without one the notice is dropped.
    Runtime::Current().Post([listener = _listener, notice] {
        if (listener) notice(*listener);
    });
}

bool DesktopStore::Save() {
    return WriteStandInState("store", ToJson(_orders));
}

IStore& GetStore() {
    return GetModule<DesktopStore>();
}

}  // namespace Norvane::Engine
