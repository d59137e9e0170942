// The boot tasks of analytics and attribution, none of which blocks start-up on a failure, and what they feed on.
#pragma once

#include "app/analytics/analytics_providers.h"
#include "kernel/boot/task.h"
#include "platform/engine.h"

namespace Norvane::Core {

class CallFactory;
class ICallGeoIp;
class IGameDynamicModel;
class UserModel;

class FixedGoalCollector : public IAttributionProgressCollector {
public:
    std::string GetCurrentGoal() override { return "CORE_GOAL"; }
};

class AttributionPlayerTagCollector : public IAttributionPlayerTagCollector, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::string GetPlayerTag1() override;
    std::string GetPlayerTag2() override { return {}; }
    std::string GetPlayerTag3() override { return {}; }
    std::string GetPlayerTag4() override { return {}; }

private:
    UserModel* _userModel{};
};

/// Reads the statistics that the game server keeps; one that it lacks is 0.
class AttributionStatisticsCollector : public IAttributionStatisticsCollector, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    float GetFirstVersion() override { return FloatOf("FIRST_CLIENT_VERSION"); }
    int GetTotalPurchases() override { return IntOf("TOTAL_PURCHASES"); }
    int GetTotalSessions() override { return IntOf("NUM_SESSIONS"); }
    int GetBoughtGems() override { return IntOf("BOUGHT_gems"); }
    int GetEarnedGems() override { return IntOf("EARNED_gems"); }
    int GetSpentGems() override { return IntOf("SPENT_gems"); }
    int GetAdsViewed() override { return IntOf("VIEWED_ADS"); }
    float GetTotalUsd() override { return FloatOf("TOTAL_USD"); }

private:
    int IntOf(std::string_view id) const;
    float FloatOf(std::string_view id) const;

    IGameDynamicModel* _dynamicModel{};
};

/// Asks the game server where the install came from, until it knows or the server's time for it is spent.
class InstallAttributionSystem : public Component {
public:
    void InjectDependencies(Injector& inject) override;
    void Initialize();
    void Stop() { _retry.Stop(); }
    void Dispose() { Stop(); }

private:
    Routine Retry();

    UserModel* _userModel{};
    IGameDynamicModel* _dynamicModel{};
    CallFactory* _callFactory{};
    AttributionAnalyticsProvider* _attribution{};
    RoutineHandle _retry;
};

class InstallAttributionInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("installAttributionSystem", _system); }
    void InstallBindings(Container& container) override { container.Instance<InstallAttributionSystem>(*_system); }

private:
    Ref<InstallAttributionSystem> _system;
};

class TaskInitAnalytics : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;
    void WhenPauseChanged(bool paused) override;

private:
    void InitializeIn(const std::string& country, const std::string& continent);

    IAnalyticsProvider* _analytics{};
    Ref<ICallGeoIp> _geoIp;
};

class TaskInitializeAttribution : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    AttributionAnalyticsProvider* _attribution{};
    Ref<ICallGeoIp> _geoIp;
};

class TaskStartAttribution : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    AttributionAnalyticsProvider* _attribution{};
};

/// Sets the user id, and sends the launch events once a local day.
class TaskTrackAppLaunch : public Task {
public:
    static constexpr std::string_view kFirstSessionKey = "af_first_session_send";

    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    IAnalyticsProvider* _analytics{};
    IGameStaticModel* _staticModel{};
    AttributionAnalyticsProvider* _attribution{};
    GameEventsAnalyticsProvider* _gameEvents{};
    FixedGoalCollector* _fixedGoal{};
};

/// Starts the attribution retry for a player who has no session counted yet.
class TaskInstallAttribution : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<InstallAttributionSystem> _system;
    IGameDynamicModel* _dynamicModel{};
};

}  // namespace Norvane::Core
