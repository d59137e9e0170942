/*
 * Runs analytics and attribution start-up as separate boot tasks, and supplies the player and
 * progress figures that attribution asks for. Two tasks wait for a geo-IP lookup and complete
 * whether it succeeds or fails; the others complete within DoStart. The install task only launches
 * a polling routine, which goes on after the task is complete and stops once the user model holds
 * a campaign or its time budget runs out.
 */
#include "app/analytics/analytics_startup.h"

#include "platform/io/preferences.h"
#include "server_client/calls/account_calls.h"
#include "server_client/login/geo_ip.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {
namespace {

constexpr int kSecondsBetweenAttributionCalls = 30;
constexpr const char* kUnknownPlace = "N/A";

// The local calendar day, zero-padded so that month 3 and day 7 give 03 and 07. It is stored and
// compared as text, so the format must stay stable between runs.
std::string TodayText() {
    const std::chrono::year_month_day day(std::chrono::floor<std::chrono::days>(GetClock().LocalNow()));
    return fmt::format("{}-{:02}-{:02}", int(day.year()), unsigned(day.month()), unsigned(day.day()));
}

}  // namespace

void AttributionPlayerTagCollector::InjectDependencies(Injector& inject) {
    inject(_userModel);
}

std::string AttributionPlayerTagCollector::GetPlayerTag1() {
    return _userModel->PlayerTag1();
}

void AttributionStatisticsCollector::InjectDependencies(Injector& inject) {
    inject(_dynamicModel);
}

int AttributionStatisticsCollector::IntOf(std::string_view id) const {
    const auto statistic = _dynamicModel->GetStatistic(id);
    return statistic ? statistic->GetIntValue() : 0;
}

float AttributionStatisticsCollector::FloatOf(std::string_view id) const {
    const auto statistic = _dynamicModel->GetStatistic(id);
    return statistic ? statistic->GetFloatValue() : 0;
}

void InstallAttributionSystem::InjectDependencies(Injector& inject) {
    inject(_userModel, _dynamicModel, _callFactory, _attribution);
}

void InstallAttributionSystem::Initialize() {
    // A second call replaces the running routine, so two never poll side by side.
    Stop();
    _retry = StartRoutine(Retry());
}

Routine InstallAttributionSystem::Retry() {
    // The budget is in seconds and defaults to 0, which means no attempt at all. A budget of 100
    // gives four rounds, entered with 100, 70, 40 and 10 left.
    std::int64_t budget = _dynamicModel->GetVariableLong("try_to_attribute", 0);
    for (; budget > 0 && _userModel->Campaign.value_or("").empty(); budget -= kSecondsBetweenAttributionCalls) {
        // A round without an id sends nothing but still waits and uses up its 30 seconds.
        if (const std::string id = _attribution->GetAttributionId(); !id.empty()) {
            const auto call = _callFactory->Create<CallResolveAttribution>();
            call->SetAttributionId(id);
            call->SetResolveTestAB(1);
            call->Call();
        }
        co_await Seconds(kSecondsBetweenAttributionCalls);
    }
}

void TaskInitAnalytics::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_analytics, _geoIp);
}

void TaskInitAnalytics::DoStart() {
    dontRunAgain = true;
    const auto located = [this](const GeoIpResult& place) {
        InitializeIn(place.geoplugin_countryCode, place.geoplugin_continentCode);
    };
    // A failed lookup still initialises analytics, with the placeholder for both country and
    // continent.
    _geoIp->Localize(Guarded(this, located), Guarded(this, [this] { InitializeIn(kUnknownPlace, kUnknownPlace); }));
}

void TaskInitAnalytics::InitializeIn(const std::string& country, const std::string& continent) {
    _analytics->Initialize(country, continent);
    Complete();
}

void TaskInitAnalytics::WhenPauseChanged(bool paused) {
    if (!paused) _analytics->Resume();
}

void TaskInitializeAttribution::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_attribution, _geoIp);
}

void TaskInitializeAttribution::DoStart() {
    // Takes any arguments, so one handler serves both outcomes; the place found is not used, only
    // the end of the lookup matters.
    const auto initialize = Guarded(this, [this](const auto&...) {
        _attribution->Initialize(kUnknownPlace, kUnknownPlace);
        Complete();
    });
    _geoIp->Localize(initialize, initialize);
}

void TaskStartAttribution::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_attribution);
}

void TaskStartAttribution::DoStart() {
    _attribution->StartAnalytics();
    Complete();
}

void TaskTrackAppLaunch::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_analytics, _staticModel, _attribution, _gameEvents, _fixedGoal);
}

void TaskTrackAppLaunch::DoStart() {
    _attribution->SetProgressCollector(_fixedGoal);
    _analytics->SetUserId(_staticModel->LocalUserId());
    // Any difference counts as a new day, including a clock set back. The day is stored after both
    // events are sent, so a run cut short before that sends them again.
    if (const std::string today = TodayText(); today != GetPreferences().GetString(kFirstSessionKey)) {
        _gameEvents->SendEvent(DesignEvent(sizeof(void*) == 8 ? "64Bits" : "32Bits", {}, {"CPU"}));
        _attribution->SendEvent(DesignEvent("SESSION"));
        GetPreferences().SetString(kFirstSessionKey, today);
    }
    Complete();
}

void TaskInstallAttribution::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_system, _dynamicModel);
}

void TaskInstallAttribution::DoStart() {
    // A statistic that the model lacks counts as no sessions.
    const auto sessions = _dynamicModel->GetStatistic("NUM_SESSIONS");
    if (!sessions || sessions->GetIntValue() == 0) _system->Initialize();
    Complete();
}

}  // namespace Norvane::Core
