/*
 * Fans analytics events out to the providers and binds them, with their settings and collectors,
 * in the container. An event goes to game events and mobile first; design events mostly end there,
 * and other kinds go on to social and attribution. `Initialize` has to come before the events,
 * because the mobile provider refuses them until then. Attribution is left out of that call, and
 * the editor provider is initialized but receives no events from `SendEvent`.
 */
#include "app/analytics/analytics_controller.h"

#include "app/analytics/analytics_startup.h"
#include "app/analytics/consent.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {

void AnalyticsController::InjectDependencies(Injector& inject) {
    inject(_gameEvents, _mobile, _social, _attribution, _editor, _settings, _staticModel);
}

void AnalyticsController::Initialize(const std::string& country, const std::string& continent) {
    _gameEvents->Initialize(country, continent);
    _social->Initialize(country, continent);
    _mobile->Initialize(country, continent);
    _editor->Initialize(country, continent);
    // No local user id means that no account exists on this device yet. The event goes straight to
    // attribution because `SendEvent` lets no design event but AWAKE through to it.
    if (_staticModel->LocalUserId().empty()) _attribution->SendEvent(DesignEvent("INIT"));
}

void AnalyticsController::SetUserId(const std::string& userId) {
    _attribution->SetUserId(userId);
    // The mobile provider uses the id to tag crash reports.
    _mobile->SetUserId(userId);
}

bool AnalyticsController::SendEvent(const IEvent& analyticsEvent) {
    // Switched off counts as handled, so callers do not take it for a failure.
    if (!_settings->AreAnalyticsEnabled()) return true;
    _gameEvents->SendEvent(analyticsEvent);
    const bool mobileTookIt = _mobile->SendEvent(analyticsEvent);
    if (const auto* design = dynamic_cast<const DesignEvent*>(&analyticsEvent)) {
        if (design->Name == "AWAKE") _attribution->SendEvent(analyticsEvent);
        // Social is skipped because it does not take design events, so the mobile answer alone is
        // the result.
        return mobileTookIt;
    }
    // Both answers are stored before they are combined: calling the providers inside the `&&`
    // would skip social whenever mobile had refused. Game events and attribution do not affect the
    // result.
    const bool socialTookIt = _social->SendEvent(analyticsEvent);
    _attribution->SendEvent(analyticsEvent);
    return mobileTookIt && socialTookIt;
}

// Reaches attribution alone, past the other providers. The switch for analytics still applies,
// since that provider checks it too.
bool AnalyticsController::SendEventToAttribution(const IEvent& analyticsEvent) {
    _attribution->SendEvent(analyticsEvent);
    return true;
}

void DIAnalyticsControllerInstaller::Fields(FieldList& field) {
    field("analyticsSettings", _analyticsSettings);
    field("attributionSettings", _attributionSettings);
    field("callbackObject", _callbackObject);
    field("fixedGoalByDefault", _fixedGoalByDefault);
}

void DIAnalyticsControllerInstaller::InstallBindings(Container& container) {
    container.Single<GameEventsAnalyticsProvider>();
    container.Single<SocialAnalyticsProvider>();
    container.Single<AttributionAnalyticsProvider>();
    container.Instance<AttributionSettings>(_attributionSettings);
    // The reference is followed here, so the callback object must be assigned in the scene.
    container.Instance<AttributionCallbackObject>(*_callbackObject);
    container.Single<AttributionStatisticsCollector, IAttributionStatisticsCollector>();
    container.Single<AttributionPlayerTagCollector, IAttributionPlayerTagCollector>();
    container.Single<FixedGoalCollector>();
    // The attribution provider asks for this interface as an optional dependency, so leaving the
    // alias out does not break its injection.
    if (_fixedGoalByDefault) container.Alias<IAttributionProgressCollector, FixedGoalCollector>();
    container.Single<MobileAnalyticsProvider>();
    container.Single<EditorAnalyticsProvider>();
    // One controller serves both interfaces, so events and attribution queries go through the same
    // object.
    container.Single<AnalyticsController, IAnalyticsProvider, IAnalyticsAttributionInfo>();

    // Inactive objects count too, so the component works without being enabled. A release build
    // does not search at all.
    const SettingsHack* hack =
        Runtime::Current().IsDebugBuild() ? GetScenes().FindComponent<SettingsHack>(Inactive::Include) : nullptr;
    // A component found without settings of its own falls back to the installer's.
    container.Instance<AnalyticsSettings>(hack && hack->analyticsSettings ? hack->analyticsSettings
                                                                          : _analyticsSettings);
}

void TestAnalyticsController::Methods(MethodList& method) {
    method("SendErrorEvent", [this] { SendErrorEvent(); });
    method("SendResourceEvent", [this] { SendResourceEvent(); });
    method("SendBusinessEvent", [this] { SendBusinessEvent(); });
    method("SendDesignEvent", [this] { SendDesignEvent(); });
}

void TestAnalyticsController::SendErrorEvent() {
    _analytics->SendEvent(ErrorEvent("INF_EVENT", ESeverity::Info, "This is an error example"));
}

void TestAnalyticsController::SendResourceEvent() {
    _analytics->SendEvent(ResourceEvent(ResourceEvent::EType::Substraction, "Weapons", "Sword of Fire", 100, "gold"));
}

void TestAnalyticsController::SendBusinessEvent() {
    _analytics->SendEvent(BusinessEvent("GEMS", "GEMS_PACK_100", 100, "100", "gems", "RECEPIT_WHATEVER", "", ""));
}

void TestAnalyticsController::SendDesignEvent() {
    _analytics->SendEvent(
        DesignEvent("DESIGN", {{"CATEGORY_A", "1"}, {"CATEGORY_B", "2"}}, {"CATEGORY_A", "CATEGORY_B"}, 10));
}

// Also covers the types of the start-up and consent headers, so a single call registers the whole
// analytics folder.
void RegisterAnalyticsTypes(TypeRegistry& types) {
    types.Add<AnalyticsSettings, AttributionSettings, AttributionCallbackObject, SettingsHack,
              DIAnalyticsControllerInstaller, TestAnalyticsController>();
    types.Add<TaskInitAnalytics, TaskInitializeAttribution, TaskStartAttribution, TaskTrackAppLaunch,
              TaskInstallAttribution, InstallAttributionSystem, InstallAttributionInstaller>();
    types.Add<TaskConsentForm, ConsentRegionLookup, TaskIDFATracking, IdfaConfirmationMenu, IdfaInstaller>();
}

}  // namespace Norvane::Core
