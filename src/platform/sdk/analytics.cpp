/*
 * Records what the game tells its analytics services as JSON lines in one local file. Four small
 * classes implement the service interfaces and turn most calls into a call name and a list of
 * details. These all meet in DesktopAnalytics::Write, which adds the time and the service, moves a
 * full file aside and appends the line. Calls that need an answer post it to the runtime, and the
 * module's switches decide whether that answer is a failure.
 */
#include "platform/sdk/analytics.h"

#include "platform/io/crypto.h"
#include "platform/io/files.h"
#include "platform/scene/runtime.h"
#include "platform/sdk/device.h"

namespace Norvane::Engine {
namespace {

using Details = Json::Object;

// Looked up on each call instead of being stored, so the classes below hold no reference to the
// module.
DesktopAnalytics& Desktop() {
    return GetModule<DesktopAnalytics>();
}

// Keeps an event without a value apart from one whose value is 0.
Json OrNull(std::optional<float> value) {
    return value ? Json(*value) : Json();
}

// Shows in the file whether there was a receipt or signature without writing its text: an empty
// one stays empty, and any other becomes three asterisks. Both results are literals, so the
// pointer outlives the argument.
const char* Masked(const std::string& secret) {
    return secret.empty() ? "" : "***";
}

class DesktopGameAnalytics : public IGameAnalytics {
public:
    void Initialize() override { Write("initialize"); }
    void SubscribeToAdImpressions() override { Write("subscribeToAdImpressions"); }
    std::vector<std::string>& ResourceCurrencies() override { return _currencies; }
    void NewDesignEvent(const std::string& name, std::optional<float> value) override {
        Write("design", {{"name", name}, {"value", OrNull(value)}});
    }
    void NewBusinessEvent(const Purchase& purchase) override {
        // The amount stays in whole cents, so a price of 4.99 is written as 499.
        Write("business", {{"currency", purchase.currency},
                           {"amount", purchase.cents},
                           {"itemType", purchase.itemType},
                           {"itemId", purchase.itemId},
                           {"cartType", purchase.cartType},
                           {"receipt", Masked(purchase.receipt)},
                           {"signature", Masked(purchase.signature)}});
    }
    void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override {
        Write("resource", {{"flow", EnumName(flow)},
                           {"currency", currency},
                           {"amount", amount},
                           {"itemType", itemType},
                           {"itemId", itemId}});
    }
    void NewErrorEvent(ErrorSeverity severity, const std::string& message) override {
        Write("error", {{"severity", EnumName(severity)}, {"message", message}});
    }
    void NewAdEvent(ReportedAdAction action, ReportedAdType type, const std::string& sdkName,
                    const std::string& placement) override {
        Write("ad",
              {{"action", EnumName(action)}, {"type", EnumName(type)}, {"sdk", sdkName}, {"placement", placement}});
    }

private:
    static void Write(std::string_view call, Details details = {}) { Desktop().Write("game", call, details); }

    std::vector<std::string> _currencies;
};

class DesktopMobileAnalytics : public IMobileAnalytics {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        // The status is read when the posted call runs, so a switch changed after the request
        // still counts.
        Runtime::Current().Post([done] { done(Desktop().dependencies); });
    }
    void SetCollectionEnabled(bool enabled) override { Write("collection", {{"enabled", enabled}}); }
    void SetConsent(const Consent& consent) override {
        Write("consent", {{"analyticsStorage", consent.analyticsStorage},
                          {"adStorage", consent.adStorage},
                          {"adUserData", consent.adUserData},
                          {"adPersonalization", consent.adPersonalization}});
    }
    void SetUserId(const std::string& userId) override { Write("userId", {{"value", userId}}); }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Write("userProperty", {{"name", name}, {"value", value}});
    }
    void LogEvent(const std::string& name, Details parameters) override {
        // Thrown before anything is written, so a refused event leaves no line. The caller has to
        // catch it.
        if (Desktop().mobileEventsFail) throw std::runtime_error("The analytics service refused the event");
        Write("event", {{"name", name}, {"parameters", parameters}});
    }

private:
    static void Write(std::string_view call, Details details) { Desktop().Write("mobile", call, details); }
};

class DesktopSocialAnalytics : public ISocialAnalytics {
public:
    bool IsInitialized() const override { return _initialized; }
    void Init(Action done) override {
        // IsInitialized stays false until this runs. The flag is set before done is called, so
        // that done can already log events that depend on it.
        Runtime::Current().Post([this, done] {
            _initialized = true;
            done();
        });
    }
    void ActivateApp() override { Desktop().Write("social", "activate"); }
    void LogPurchase(float amount, const std::string& currency, Details parameters) override {
        Desktop().Write("social", "purchase", {{"amount", amount}, {"currency", currency}, {"parameters", parameters}});
    }
    void LogAppEvent(const std::string& name, std::optional<float> value, Details parameters) override {
        Desktop().Write("social", "event", {{"name", name}, {"value", OrNull(value)}, {"parameters", parameters}});
    }

private:
    bool _initialized = false;
};

class DesktopAttribution : public IAttribution {
public:
    void Init(const std::string& key, const std::string& appId, Ref<IConversionListener> listener) override {
        // Only kept here; it is first called after Start. Init must therefore come before Start,
        // or there is nobody to receive the conversion data.
        _listener = listener;
        Write("initialize", {{"appId", appId}});
    }
    void CollectStoredConsent() override { Write("collectStoredConsent"); }
    void StartAdRevenue() override { Write("startAdRevenue"); }
    void Start() override {
        Write("start");
        // The listener is copied into the posted call, so a later Init doesn't change who gets
        // this answer. Without a listener the start is written but nothing is answered.
        Runtime::Current().Post([listener = _listener] {
            if (!listener) return;
            if (Desktop().conversionFails) return listener->OnConversionDataFail("No conversion data");
            listener->OnConversionDataSuccess(R"({"status":"Organic"})");
        });
    }
    void SetDebug(bool debug) override { Write("debug", {{"enabled", debug}}); }
    std::string InstallId() const override {
        // Derived from the device's id alone, so the same device gets the same result without
        // anything being stored. The hash has 32 hex digits, of which the first 20 are kept.
        return Desktop().withholdsInstallId ? "" : ToHex(Md5("install:" + GetDevice().uniqueId)).substr(0, 20);
    }
    void SetCustomerUserId(const std::string& userId) override { Write("customerId", {{"value", userId}}); }
    void SetCurrencyCode(const std::string& currencyCode) override { Write("currency", {{"value", currencyCode}}); }
    // Writes no line of its own. The new object replaces the old one instead of being merged into
    // it, and SendEvent adds it to each event.
    void SetAdditionalData(Details data) override { _additionalData = std::move(data); }
    void SendEvent(const std::string& name, Details values) override {
        Write("event", {{"name", name}, {"parameters", values}, {"additionalData", _additionalData}});
    }
    void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                      const std::string& currency, Details parameters) override {
        Write("adRevenue", {{"network", network},
                            {"mediation", EnumName(mediation)},
                            {"revenue", revenue},
                            {"currency", currency},
                            {"parameters", parameters}});
    }
    void WriteLog(const std::string& label, const std::string& text) override {
        // Goes to the game's log, not to the analytics file.
        Log::Info("#Analytics# {}: {}", label, text);
    }

private:
    static void Write(std::string_view call, Details details = {}) { Desktop().Write("attribution", call, details); }

    Ref<IConversionListener> _listener;
    Details _additionalData;
};

}  // namespace

std::filesystem::path DesktopAnalytics::File() const {
    return Runtime::Current().DataFolder() / "analytics.jsonl";
}

void DesktopAnalytics::Write(std::string_view service, std::string_view call, Json::Object details) {
    // Put in front of the call's own details, so that each line starts with the same three fields.
    details.insert(details.begin(),
                   {{"time", ToUnixSeconds(GetClock().UtcNow())}, {"service", service}, {"call", call}});
    const std::string line = Json(std::move(details)).Dump() + '\n';
    const std::filesystem::path file = File();
    try {
        // Checked before appending, so the old file never passes the limit through this line. With
        // the default of 1048576 bytes, a file of 1048500 and a line of 100 would make 1048600, so
        // the file is moved first. A line that reaches the limit exactly still fits, and one
        // longer than the limit goes whole into a new file.
        if (exists(file) && file_size(file) + line.size() > maxBytes)
            rename(file, file.parent_path() / "analytics.old.jsonl");
        AppendToFile(file, line);
    } catch (const std::runtime_error& error) {
        // File system errors derive from std::runtime_error, so a failed size check or rename ends
        // here as well as a failed append. The event is lost and the caller isn't told. Only the
        // first failure is logged, since a full disk would otherwise add a warning per event.
        if (!std::exchange(_warned, true)) Log::Warning("#Analytics# Events are being dropped: {}", error.what());
    }
}

IGameAnalytics& GetGameAnalytics() {
    return GetModule<DesktopGameAnalytics>();
}

IMobileAnalytics& GetMobileAnalytics() {
    return GetModule<DesktopMobileAnalytics>();
}

ISocialAnalytics& GetSocialAnalytics() {
    return GetModule<DesktopSocialAnalytics>();
}

IAttribution& GetAttribution() {
    return GetModule<DesktopAttribution>();
}

}  // namespace Norvane::Engine
