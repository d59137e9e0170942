/*
 * Advances game time one frame at a time and works out real time and the date. Starting a frame
 * adds its scaled length to a backlog, which is then paid out in equal fixed steps. Real time
 * comes from the steady clock or, when simulated, from the sum of the seconds skipped.
 */
#include "platform/core/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Norvane::Engine {

Clock::Clock(std::optional<DateTime> simulatedStart) : _simulatedStart(simulatedStart) {
    // A simulated run must not depend on the machine's time zone.
    if (simulatedStart) _localOffset = std::chrono::seconds(0);
}

double Clock::RealTime() const {
    if (IsSimulated()) return _simulatedSeconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _steadyStart).count();
}

DateTime Clock::UtcNow() const {
    const auto milliseconds = [](double seconds) { return std::chrono::milliseconds(std::llround(seconds * 1000)); };
    const double elapsed = RealTime();
    if (IsSimulated()) return *_simulatedStart + milliseconds(elapsed);

    // The machine's clock may push the date forward (after a suspend, say), but never pull it back.
    const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    double start = _utcAtStart;
    // A failed exchange reloads `start`, so the loop also ends when another thread has stored a
    // start at least as late.
    while (wall - elapsed > start && !_utcAtStart.compare_exchange_weak(start, wall - elapsed)) {
    }
    return DateTime(milliseconds(_utcAtStart + elapsed));
}

std::chrono::seconds Clock::LocalOffset() const {
    if (_localOffset) return *_localOffset;
    const std::time_t now = ToUnixSeconds(UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::Skip(double seconds) {
    _simulatedSeconds = _simulatedSeconds + seconds;
}

void Clock::BeginFrame(double seconds) {
    ++_frameCount;
    // Real time gets the whole length; only game time is capped below.
    Skip(seconds);
    _unscaledDeltaTime = std::min(static_cast<float>(seconds), kLongestFrame);
    _deltaTime = _frameDeltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    _fixedBacklog += _deltaTime;
}

// Call it until it answers false, which restores the frame's own delta. A backlog of 0.04 gives
// two steps and keeps about 0.0067 for later frames.
bool Clock::TakeFixedStep() {
    const bool due = _fixedBacklog >= kFixedStep;
    if (due) _fixedBacklog -= kFixedStep;
    _deltaTime = due ? kFixedStep : _frameDeltaTime;
    return due;
}

}  // namespace Norvane::Engine
