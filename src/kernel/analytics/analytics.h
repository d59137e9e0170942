/*
 * Declares the records that are reported to analytics and the interfaces that take them. A caller
 * builds one record and hands it to a provider as a reference to the common base, so the provider
 * has to find out the concrete type at run time to read the fields. The records are plain data:
 * their constructors store what they are given and check nothing. Fields with a default that no
 * constructor takes must be assigned before sending.
 */
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// Base of the records that are reported to analytics.
struct IEvent {
    // This virtual member makes the hierarchy polymorphic, which `dynamic_cast` and `typeid` need
    // to tell records apart through an `IEvent&`. It also lets a record be deleted through the
    // base.
    virtual ~IEvent() = default;
};

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    /// Two-letter codes, or "N/A" when the geolocation lookup failed.
    virtual void Initialize(const std::string& country, const std::string& continent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCurrencyCode(const std::string& currencyCode) = 0;
    virtual void Resume() = 0;
    /// True when the services took the event.
    virtual bool SendEvent(const IEvent& analyticsEvent) = 0;
    virtual bool SendEventToAttribution(const IEvent& analyticsEvent) = 0;
};

class IAnalyticsAttributionInfo {
public:
    virtual ~IAnalyticsAttributionInfo() = default;
    /// The attribution service's id of this installation.
    virtual std::string GetAttributionId() = 0;
};

// Not a ranking: `Debug` comes last, after `Critical`, so comparing two values doesn't compare
// their gravity.
NAMED_ENUM(ESeverity, Info, Warning, Error, Critical, Debug);
NAMED_ENUM(VIDEO_AD_EVENT_ACTION, Printed, Cancelled, Saw, Available, NoVideos, MaxVideos);
NAMED_ENUM(VIDEO_AD_TYPE, Rewarded, Interstitial);

using EventParameters = OrderedMap<std::string, std::string>;

/// The general event.
struct DesignEvent : IEvent {
    // The arguments come in another order than the fields: name, parameters, categories, value.
    // `explicit` keeps a bare string from turning into an event by itself.
    explicit DesignEvent(std::string name, EventParameters parameters = {}, std::vector<std::string> categories = {},
                         std::optional<float> value = {})
        : Name(std::move(name)), Value(value), Parameters(std::move(parameters)), Categories(std::move(categories)) {}

    std::string Name;
    // Empty means that no value was given, which differs from 0: `DesignEvent("x")` has none,
    // `DesignEvent("x", {}, {}, 0.f)` has 0.
    std::optional<float> Value;
    EventParameters Parameters;
    std::vector<std::string> Categories;
};

struct ErrorEvent : IEvent {
    using ESeverity = Core::ESeverity;

    ErrorEvent(std::string name, ESeverity severity, std::string message)
        : Name(std::move(name)), Severity(severity), Message(std::move(message)) {}

    std::string Name;
    ESeverity Severity;
    std::string Message;
};

/// An amount of `ResourceType` was gained from, or spent on, an item.
struct ResourceEvent : IEvent {
    enum class EType { Addition, Substraction };

    ResourceEvent(EType operationType, std::string itemType, std::string itemId, float resourceAmount,
                  std::string resourceType)
        : OperationType(operationType),
          ItemType(std::move(itemType)),
          ItemId(std::move(itemId)),
          ResourceAmount(resourceAmount),
          ResourceType(std::move(resourceType)) {}

    EType OperationType;
    std::string ItemType;
    std::string ItemId;
    float ResourceAmount;
    std::string ResourceType;
};

/// A completed real-money purchase.
struct BusinessEvent : IEvent {
    // Seven of the eight arguments are strings, so the compiler accepts swapped ones, such as
    // `screen` before `currency`; keep to this order.
    BusinessEvent(std::string itemType, std::string itemId, float price, std::string priceString, std::string currency,
                  std::string screen, std::string receipt, std::string signature)
        : ItemType(std::move(itemType)),
          ItemId(std::move(itemId)),
          Price(price),
          PriceString(std::move(priceString)),
          Currency(std::move(currency)),
          Screen(std::move(screen)),
          Receipt(std::move(receipt)),
          Signature(std::move(signature)) {}

    std::string ItemType;
    std::string ItemId;
    float Price;
    std::string PriceString;
    std::string Currency;
    std::string Screen;
    std::string Receipt;
    std::string Signature;
};

struct VideoAdEvent : IEvent {
    // In the initialisers the name outside the parentheses is the field and the one inside is the
    // parameter, so `zone(std::move(zone))` moves from the argument.
    VideoAdEvent(VIDEO_AD_EVENT_ACTION action, std::string zone, std::string adProvider, VIDEO_AD_TYPE adType)
        : action(action), zone(std::move(zone)), adProvider(std::move(adProvider)), adType(adType) {}

    VIDEO_AD_EVENT_ACTION action;
    std::string zone;
    std::string adProvider;
    VIDEO_AD_TYPE adType;
    std::string Name = "VIDEO";
};

struct TutorialCompletionEvent : IEvent {
    explicit TutorialCompletionEvent(std::string tutorialId) : tutorialId(std::move(tutorialId)) {}

    std::string tutorialId;
    // Not a constructor argument: a tutorial that ended otherwise needs this set to false before
    // the event is sent.
    bool success = true;
};

struct CheckoutInitiatedEvent : IEvent {
    CheckoutInitiatedEvent(std::string itemType, std::string itemId, float price, std::string currency)
        : itemType(std::move(itemType)), itemId(std::move(itemId)), price(price), currency(std::move(currency)) {}

    std::string itemType;
    std::string itemId;
    float price;
    std::string currency;
    bool isPaymentInfoAvailable = true;
};

// The type is the whole message of this and the next two records; merging them would leave nothing
// to tell them apart.
struct CompleteRegistrationEvent : IEvent {};
struct LoginEvent : IEvent {};
struct OpenedFromPushNotificationEvent : IEvent {};

struct LevelAchievedEvent : IEvent {
    LevelAchievedEvent(int level, int score) : level(level), score(score) {}

    int level;
    int score;
};

struct RateEvent : IEvent {
    // The maximum comes first: four out of five is `RateEvent(5, 4)`.
    RateEvent(float maxRatingValue, float ratingValue) : maxRatingValue(maxRatingValue), ratingValue(ratingValue) {}

    float maxRatingValue;
    float ratingValue;
    std::string contentId = "APP_RATE";
    std::string contentType = "APP_RATE";
};

struct AchievementUnlockedEvent : IEvent {
    explicit AchievementUnlockedEvent(std::string description) : description(std::move(description)) {}

    std::string description;
};

struct SocialShareEvent : IEvent {
    explicit SocialShareEvent(std::string description) : description(std::move(description)) {}

    std::string description;
};

struct SocialInviteEvent : IEvent {
    explicit SocialInviteEvent(std::string description) : description(std::move(description)) {}

    std::string description;
};

/// The revenue of one ad view.
struct AdRevenueEvent : IEvent {
    AdRevenueEvent(std::string name, std::string currency, double value, std::string precision, std::string adNetwork,
                   std::string country, std::string idfa, std::string idfv)
        : Name(std::move(name)),
          Currency(std::move(currency)),
          Value(value),
          Precision(std::move(precision)),
          AdNetwork(std::move(adNetwork)),
          Country(std::move(country)),
          IDFA(std::move(idfa)),
          IDFV(std::move(idfv)) {}

    std::string Name;
    std::string Currency;
    // A double, where purchases and resources use float, so small amounts per view lose less to
    // rounding.
    double Value;
    std::string Precision;
    std::string AdNetwork;
    std::string Country;
    std::string IDFA;
    std::string IDFV;
};

// Also matches a cast to `AdRevenueEvent`, as `ImpressionDataAdEvent` does, so code that branches
// on the type must test for these two before the base.
struct AdWatchEvent : AdRevenueEvent {
    using AdRevenueEvent::AdRevenueEvent;
};

struct ImpressionDataAdEvent : AdRevenueEvent {
    using AdRevenueEvent::AdRevenueEvent;
};

// Derives from `IEvent` directly, so a branch for `AdRevenueEvent` doesn't catch it, although it
// holds a currency and a value too. Here those two come last in the constructor, not second and
// third.
struct AdImpressionEvent : IEvent {
    AdImpressionEvent(std::string name, std::string adPlatform, std::string adSource, std::string adUnit,
                      std::string adFormat, std::string currency, double value)
        : Name(std::move(name)),
          AdPlatform(std::move(adPlatform)),
          AdSource(std::move(adSource)),
          AdUnit(std::move(adUnit)),
          AdFormat(std::move(adFormat)),
          Currency(std::move(currency)),
          Value(value) {}

    std::string Name;
    std::string AdPlatform;
    std::string AdSource;
    std::string AdUnit;
    std::string AdFormat;
    std::string Currency;
    double Value;
};

}  // namespace Norvane::Core
