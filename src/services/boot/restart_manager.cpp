/*
 * Watches for three reasons to start a graph of tasks: a sync error on the global bus, a long
 * pause and a long time without input. Update compares the clock with the last touch, while
 * WhenPauseChanged compares server times taken at the start and end of a pause. Two flags switch
 * these checks, and Restart changes both before it starts its graph. A separate routine sends the
 * daily event for as long as it runs.
 */
#include "services/boot/restart_manager.h"

#include "kernel/analytics/analytics.h"
#include "platform/input/input.h"
#include "platform/io/preferences.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/login/login_events.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

namespace {

/// The mouse and the walking keys stand in for a finger.
bool IsPlayerTouching() {
    const Input& input = GetModule<Input>();
    return !input.Touches().empty() || input.IsMouseHeld() || input.WasMouseReleased() || input.WasAnyKeyPressed() ||
           input.Axis("Horizontal") != 0 || input.Axis("Vertical") != 0;
}

}  // namespace

void RestartManager::Fields(FieldList& field) {
    field("restartTasks", _restartTasks);
    field("inactivityTasks", _inactivityTasks);
}

void RestartManager::InjectDependencies(Injector& inject) {
    inject(_messageBus, _analyticsProvider);
    // These may stay null: Update does nothing without the user or the settings, and
    // WhenPauseChanged does nothing without the server time.
    inject.Optional(_kernelSettings, _serverTime, _user);
}

void RestartManager::WhenInjected() {
    _syncErrors = _messageBus->ConnectToGlobalBus<SyncErrorEvent>({this, &RestartManager::OnSyncError});
}

void RestartManager::OnSyncError(const SyncErrorEvent&) {
    Log::Error("Sync Error event received");
    Restart();
}

void RestartManager::Restart() {
    _isMinimizedCheckDisabled = false;
    // Keeps the inactivity graph from starting during a restart; the check stays off until it is
    // switched on again.
    _isInactivityCheckDisabled = true;
    _restartTasks->StartTasks();
}

void RestartManager::EnableRestart() {
    // Goes through the setter because the old touch time could make the check fire at once.
    SetInactivityCheckDisabled(false);
    _isMinimizedCheckDisabled = false;
}

void RestartManager::DisableRestart() {
    _isMinimizedCheckDisabled = _isInactivityCheckDisabled = true;
}

void RestartManager::SetInactivityCheckDisabled(bool disabled) {
    _isInactivityCheckDisabled = disabled;
    if (!disabled) _lastTouchTime = GetClock().Time();
}

void RestartManager::Update() {
    if (!_user || !_kernelSettings || _isInactivityCheckDisabled) return;
    if (IsPlayerTouching()) {
        // While a tutorial runs, the timer is not moved forward; the graph is just not started.
        _lastTouchTime = GetClock().Time();
    } else if (!_user->isTutorialRunning &&
               GetClock().Time() - _lastTouchTime >= _kernelSettings->maxInactivityDuration) {
        // Switched off first, so that the next frame does not start the graph again.
        _isInactivityCheckDisabled = true;
        _inactivityTasks->StartTasks();
    }
}

void RestartManager::WhenPauseChanged(bool paused) {
    if (!_serverTime) return;
    const DateTime now = _serverTime->GetServerTime();
    if (paused) {
        _pauseTime = now;
    } else if (!_isMinimizedCheckDisabled && _pauseTime &&
               now - *_pauseTime >= std::chrono::duration<double>(Require(_kernelSettings).maxMinimizedDuration)) {
        Restart();
    } else {
        // Time spent in the background does not count as inactivity.
        _lastTouchTime = GetClock().Time();
    }
}

Routine RestartManager::ReportAwakeDaily() {
    constexpr double kSecondsBetweenChecks = 90;
    while (true) {
        co_await Seconds(kSecondsBetweenChecks);
        const std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(GetClock().LocalNow()));
        const std::string today = fmt::format("{}-{:02}-{:02}", static_cast<int>(date.year()),
                                              static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        // The day is kept in the preferences, so a new launch on the same local day sends nothing.
        // A session that passes midnight sends again at its next check.
        if (today == GetPreferences().GetString(LAST_AWAKE_KEY_DAY)) continue;
        _analyticsProvider->SendEvent(DesignEvent("AWAKE"));
        GetPreferences().SetString(LAST_AWAKE_KEY_DAY, today);
    }
}

}  // namespace Norvane::Core
