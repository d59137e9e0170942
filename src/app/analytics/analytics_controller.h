#pragma once

#include "app/analytics/analytics_providers.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// Hands each event to the providers that take its kind, with no queue and no retry.
class AnalyticsController : public IAnalyticsProvider, public IAnalyticsAttributionInfo, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Of all but attribution, which has start-up tasks of its own.
    void Initialize(const std::string& country, const std::string& continent) override;
    void SetUserId(const std::string& userId) override;
    void SetCurrencyCode(const std::string& currencyCode) override { _attribution->SetCurrencyCode(currencyCode); }
    void Resume() override { _social->Resume(); }
    bool SendEvent(const IEvent& analyticsEvent) override;
    bool SendEventToAttribution(const IEvent& analyticsEvent) override;
    std::string GetAttributionId() override { return _attribution->GetAttributionId(); }

private:
    GameEventsAnalyticsProvider* _gameEvents{};
    MobileAnalyticsProvider* _mobile{};
    SocialAnalyticsProvider* _social{};
    AttributionAnalyticsProvider* _attribution{};
    EditorAnalyticsProvider* _editor{};
    AnalyticsSettings* _settings{};
    IGameStaticModel* _staticModel{};
};

/// In a debug build, its settings replace those of the analytics installer.
class SettingsHack : public Component {
public:
    void Fields(FieldList& field) override { field("analyticsSettings", analyticsSettings); }

    std::shared_ptr<AnalyticsSettings> analyticsSettings;
};

class DIAnalyticsControllerInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    std::shared_ptr<AnalyticsSettings> _analyticsSettings;
    std::shared_ptr<AttributionSettings> _attributionSettings;
    Ref<AttributionCallbackObject> _callbackObject;
    /// Attribution then reports the fixed goal, instead of an error, whenever it has no progress collector.
    bool _fixedGoalByDefault = false;
};

/// For trying the fan-out by hand, from buttons.
class TestAnalyticsController : public Component {
public:
    void InjectDependencies(Injector& inject) override { inject(_analytics); }
    void Methods(MethodList& method) override;
    void WhenStarted() override { _analytics->Initialize("ES", "EU"); }

    void SendErrorEvent();
    void SendResourceEvent();
    void SendBusinessEvent();
    void SendDesignEvent();

private:
    IAnalyticsProvider* _analytics{};
};

void RegisterAnalyticsTypes(TypeRegistry& types);

}  // namespace Norvane::Core
