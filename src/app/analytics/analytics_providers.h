// One provider for each outside analytics service: it turns the event records into that service's calls.
#pragma once

#include "kernel/analytics/analytics.h"
#include "platform/engine.h"
#include "platform/sdk/analytics.h"

namespace Norvane::Core {

class IGameStaticModel;

class AnalyticsSettings : public Asset {
public:
    void Fields(FieldList& field) override { field("_analyticsInDevelopmentEnabled", _analyticsInDevelopmentEnabled); }
    bool AreAnalyticsEnabled() const { return !Runtime::Current().IsDebugBuild() || _analyticsInDevelopmentEnabled; }

private:
    bool _analyticsInDevelopmentEnabled = false;
};

/// What the providers have in common: each ignores the operations that its service has no use for.
class AnalyticsProviderBase : public IAnalyticsProvider, public Injectable {
public:
    void SetUserId(const std::string& userId) override {}
    void SetCurrencyCode(const std::string& currencyCode) override {}
    void Resume() override {}
    bool SendEventToAttribution(const IEvent& analyticsEvent) override { return false; }
};

class GameEventsAnalyticsProvider : public AnalyticsProviderBase {
public:
    void InjectDependencies(Injector& inject) override { inject(_settings); }
    void Initialize(const std::string& country, const std::string& continent) override;
    bool SendEvent(const IEvent& analyticsEvent) override;

private:
    AnalyticsSettings* _settings{};
};

/// Drops every event until it is initialised.
class MobileAnalyticsProvider : public AnalyticsProviderBase {
public:
    void Initialize(const std::string& country, const std::string& continent) override;
    void SetUserId(const std::string& userId) override;
    bool SendEvent(const IEvent& analyticsEvent) override;
    bool IsInitialized() const { return _isInitialized; }
    /// Straight to the service, initialised or not.
    static void LogAdImpression(const AdImpressionEvent& impression);

private:
    bool _isInitialized = false;
};

class SocialAnalyticsProvider : public AnalyticsProviderBase {
public:
    void InjectDependencies(Injector& inject) override { inject(_settings); }
    void Initialize(const std::string& country, const std::string& continent) override;
    void Resume() override;
    bool SendEvent(const IEvent& analyticsEvent) override;

private:
    AnalyticsSettings* _settings{};
};

/// Sends nothing; it only logs whether the player's region needs consent.
class EditorAnalyticsProvider : public AnalyticsProviderBase {
public:
    void Initialize(const std::string& country, const std::string& continent) override;
    bool SendEvent(const IEvent& analyticsEvent) override;
    bool SendEventToAttribution(const IEvent& analyticsEvent) override;
};

class IAttributionPlayerTagCollector {
public:
    virtual ~IAttributionPlayerTagCollector() = default;
    virtual std::string GetPlayerTag1() = 0;
    virtual std::string GetPlayerTag2() = 0;
    virtual std::string GetPlayerTag3() = 0;
    virtual std::string GetPlayerTag4() = 0;
};

class IAttributionProgressCollector {
public:
    virtual ~IAttributionProgressCollector() = default;
    virtual std::string GetCurrentGoal() = 0;
};

class IAttributionStatisticsCollector {
public:
    virtual ~IAttributionStatisticsCollector() = default;
    virtual float GetFirstVersion() = 0;
    virtual int GetTotalPurchases() = 0;
    virtual int GetTotalSessions() = 0;
    virtual int GetBoughtGems() = 0;
    virtual int GetEarnedGems() = 0;
    virtual int GetSpentGems() = 0;
    virtual int GetAdsViewed() = 0;
    virtual float GetTotalUsd() = 0;
};

struct AttributionSettings : Asset {
    void Fields(FieldList& field) override;

    std::string AppKey;
    std::string AndroidId;
    std::string AppleId;
};

/// Logs the service's conversion callbacks. The attribution that the game uses comes from the game server.
class AttributionCallbackObject : public Component, public IConversionListener {
public:
    void OnConversionDataSuccess(const std::string& data) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& data) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;
};

class AttributionAnalyticsProvider : public AnalyticsProviderBase {
public:
    void InjectDependencies(Injector& inject) override;

    // Each of these three acts once in a run.
    void Initialize(const std::string& country, const std::string& continent) override;
    void InitializeForIos() { InitializeWith(_attributionSettings->AppleId); }
    void StartAnalytics();

    void SetUserId(const std::string& userId) override;
    void SetCurrencyCode(const std::string& currencyCode) override;
    bool SendEvent(const IEvent& analyticsEvent) override;
    void Pause() {}
    void EnableDebugMode();
    std::string GetAttributionId() const;

    // The provider does not own its collectors; one that is gone counts as missing.
    void SetPlayerTagCollector(Ref<IAttributionPlayerTagCollector> collector) { _playerTagCollector = collector; }
    void SetProgressCollector(Ref<IAttributionProgressCollector> collector) { _progressCollector = collector; }
    void SetStatisticsCollector(Ref<IAttributionStatisticsCollector> collector) { _statisticsCollector = collector; }
    void SetAdditionalData();

private:
    void InitializeWith(const std::string& appId);
    bool SpendsPremium(const ResourceEvent& event) const;

    AttributionSettings* _attributionSettings{};
    Ref<AttributionCallbackObject> _callbackObject;
    AnalyticsSettings* _settings{};
    IGameStaticModel* _staticModel{};
    Ref<IAttributionPlayerTagCollector> _playerTagCollector;
    Ref<IAttributionProgressCollector> _progressCollector;
    /// When one is bound, it stands in while no other is set.
    Ref<IAttributionProgressCollector> _defaultProgressCollector;
    Ref<IAttributionStatisticsCollector> _statisticsCollector;
    bool _initialized = false, _started = false;
};

}  // namespace Norvane::Core
