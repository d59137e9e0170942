#pragma once

#include "kernel/boot/kernel.h"

namespace Norvane::Core {

class IAnalyticsProvider;
class ServerTimeController;
class UserModel;
struct SyncErrorEvent;

/// Runs the restart graph after a sync error or a long stay in the background, and the inactivity graph once after a
/// while without a touch. It also reports "AWAKE" once a day.
class RestartManager : public Component {
public:
    static constexpr std::string_view LAST_AWAKE_KEY_DAY = "af_awake_event_sent";

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;
    void WhenStarted() override { StartRoutine(ReportAwakeDaily()); }
    void WhenPauseChanged(bool paused) override;

    void Restart();
    /// Switch both checks.
    void EnableRestart();
    void DisableRestart();

    bool IsMinimizedCheckDisabled() const { return _isMinimizedCheckDisabled; }
    void SetMinimizedCheckDisabled(bool disabled) { _isMinimizedCheckDisabled = disabled; }
    bool IsInactivityCheckDisabled() const { return _isInactivityCheckDisabled; }
    /// Switching the check on restarts its timer.
    void SetInactivityCheckDisabled(bool disabled);

protected:
    virtual void OnSyncError(const SyncErrorEvent& busEvent);

private:
    void Update() override;
    Routine ReportAwakeDaily();

    Ref<TaskManager> _restartTasks, _inactivityTasks;
    IMessageBusGlobalSubscriber* _messageBus{};
    KernelSettings* _kernelSettings{};
    ServerTimeController* _serverTime{};
    UserModel* _user{};
    IAnalyticsProvider* _analyticsProvider{};
    Connection _syncErrors;
    bool _isMinimizedCheckDisabled = false, _isInactivityCheckDisabled = true;
    std::optional<DateTime> _pauseTime;
    double _lastTouchTime = 0;
};

}  // namespace Norvane::Core
