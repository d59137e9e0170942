#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace Norvane::Engine {

/// A date and time of day, counted from 1970-01-01 00:00:00; `std::chrono` has the calendar for it.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

inline DateTime FromUnixSeconds(std::int64_t seconds) {
    return DateTime(std::chrono::seconds(seconds));
}
/// The fraction is dropped, toward zero.
inline std::int64_t ToUnixSeconds(DateTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

/// Every clock of the game. A simulated one moves only with the frames, so that a run repeats exactly.
class Clock {
public:
    static constexpr float kFixedStep = 1.0f / 60;
    /// Game time advances by at most this much in one frame, however long the frame took.
    static constexpr float kLongestFrame = 0.1f;

    /// Simulated from that date when one is given, else the machine's.
    explicit Clock(std::optional<DateTime> simulatedStart);

    /// Game time at the start of this frame: scaled, in seconds since the runtime began.
    double Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    double UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    std::int64_t FrameCount() const { return _frameCount; }
    /// How far this frame lies between the last fixed step and the next, in [0, 1].
    float FixedStepFraction() const { return static_cast<float>(_fixedBacklog / kFixedStep); }

    /// Seconds since the runtime began, time in the background included.
    double RealTime() const;
    /// Never runs backwards during a run. Any thread may read it.
    DateTime UtcNow() const;
    std::chrono::seconds LocalOffset() const;
    DateTime LocalNow() const { return UtcNow() + LocalOffset(); }

    bool IsSimulated() const { return _simulatedStart.has_value(); }
    /// Lets real time pass on a simulated clock without a frame, as it does in the background.
    void Skip(double seconds);
    void SetLocalOffset(std::chrono::seconds offset) { _localOffset = offset; }

private:
    friend class Runtime;
    void BeginFrame(double seconds);
    /// True while a fixed step is due; `DeltaTime` is the fixed step until this answers false.
    bool TakeFixedStep();

    std::optional<DateTime> _simulatedStart;
    std::optional<std::chrono::seconds> _localOffset;
    std::chrono::steady_clock::time_point _steadyStart = std::chrono::steady_clock::now();
    std::atomic<double> _simulatedSeconds = 0;
    mutable std::atomic<double> _utcAtStart = 0;
    double _time = 0, _unscaledTime = 0, _fixedBacklog = 0;
    float _deltaTime = 0, _frameDeltaTime = 0, _unscaledDeltaTime = 0, _timeScale = 1;
    std::int64_t _frameCount = 0;
};

/// The current runtime's clock: `GetClock().DeltaTime()`.
Clock& GetClock();

}  // namespace Norvane::Engine
