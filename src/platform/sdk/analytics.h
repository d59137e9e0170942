// The four analytics services. Their desktop stand-ins append each call to the data folder's analytics.jsonl.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/json.h"
#include "platform/core/signal.h"

namespace Norvane::Engine {

NAMED_ENUM(ResourceFlow, Source, Sink);
NAMED_ENUM(ErrorSeverity, Debug, Info, Warning, Error, Critical);
NAMED_ENUM(ReportedAdAction, Show, RewardReceived);
NAMED_ENUM(ReportedAdType, RewardedVideo, Interstitial);

class IGameAnalytics {
public:
    struct Purchase {
        std::string currency;
        int cents = 0;
        std::string itemType, itemId, cartType, receipt, signature;
    };

    virtual ~IGameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void SubscribeToAdImpressions() = 0;
    /// The currencies that the service was configured with.
    virtual std::vector<std::string>& ResourceCurrencies() = 0;
    virtual void NewDesignEvent(const std::string& name, std::optional<float> value) = 0;
    virtual void NewBusinessEvent(const Purchase& purchase) = 0;
    virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void NewErrorEvent(ErrorSeverity severity, const std::string& message) = 0;
    virtual void NewAdEvent(ReportedAdAction action, ReportedAdType type, const std::string& sdkName,
                            const std::string& placement) = 0;
};

NAMED_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableUpdateRequired, UnavailableOther);

/// Named events with parameters.
class IMobileAnalytics {
public:
    struct Consent {
        bool analyticsStorage, adStorage, adUserData, adPersonalization;
    };

    // The service's standard names.
    static constexpr const char* kLoginEvent = "login";
    static constexpr const char* kSignUpMethod = "sign_up_method";
    static constexpr const char* kCurrency = "currency";
    static constexpr const char* kValue = "value";
    static constexpr const char* kSource = "source";
    static constexpr const char* kClickId = "click_id";
    static constexpr const char* kLocation = "location";
    static constexpr const char* kItemId = "item_id";
    static constexpr const char* kAdPlatform = "ad_platform";
    static constexpr const char* kAdSource = "ad_source";
    static constexpr const char* kAdUnitName = "ad_unit_name";
    static constexpr const char* kAdFormat = "ad_format";

    virtual ~IMobileAnalytics() = default;
    /// Answers on the main thread, in a later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetConsent(const Consent& consent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, Json::Object parameters = {}) = 0;
};

class ISocialAnalytics {
public:
    virtual ~ISocialAnalytics() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(Action done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogPurchase(float amount, const std::string& currency, Json::Object parameters) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> value = {},
                             Json::Object parameters = {}) = 0;
};

class IConversionListener {
public:
    virtual ~IConversionListener() = default;
    virtual void OnConversionDataSuccess(const std::string& data) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& data) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

NAMED_ENUM(MediationNetwork, MediaHubPro, Custom);

/// Install attribution. It takes events before it is initialised.
class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Init(const std::string& key, const std::string& appId, Ref<IConversionListener> listener) = 0;
    virtual void CollectStoredConsent() = 0;
    virtual void StartAdRevenue() = 0;
    virtual void Start() = 0;
    virtual void SetDebug(bool debug) = 0;
    /// The same in every run.
    virtual std::string InstallId() const = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void SetCurrencyCode(const std::string& currencyCode) = 0;
    /// Goes with every later event.
    virtual void SetAdditionalData(Json::Object data) = 0;
    virtual void SendEvent(const std::string& name, Json::Object values) = 0;
    virtual void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                              const std::string& currency, Json::Object parameters) = 0;
    virtual void WriteLog(const std::string& label, const std::string& text) = 0;
};

// The current runtime's services.
IGameAnalytics& GetGameAnalytics();
IMobileAnalytics& GetMobileAnalytics();
ISocialAnalytics& GetSocialAnalytics();
IAttribution& GetAttribution();

/// The engine module behind the four stand-ins: their file, and the switches that force their failures.
/// A line is `{"time", "service", "call", ...}`. A full file becomes analytics.old.jsonl, replacing the last one.
class DesktopAnalytics {
public:
    void Write(std::string_view service, std::string_view call, Json::Object details = {});
    std::filesystem::path File() const;

    std::uintmax_t maxBytes = 1 << 20;
    DependencyStatus dependencies = DependencyStatus::Available;
    /// The mobile service then throws for every event.
    bool mobileEventsFail = false;
    bool conversionFails = false;
    bool withholdsInstallId = false;

private:
    bool _warned = false;
};

}  // namespace Norvane::Engine
