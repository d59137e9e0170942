#pragma once

#include "drive/game_view.h"
#include "platform/input/input.h"

namespace Norvane::Drive {

/// A command could not be carried out.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A player's hands: the stick, a finger and the keys. Everything it does runs frames, and goes in as raw input.
/// Screen points are the engine's: pixels from the bottom left.
class Player {
public:
    /// `interrupted` is asked every frame; when it answers true, whatever is under way throws `CommandError`.
    explicit Player(Runtime& runtime, std::function<bool()> interrupted = nullptr)
        : _runtime(runtime), _interrupted(std::move(interrupted)) {}

    /// Simulated seconds since the start.
    double Now() const { return _runtime.GetClock().RealTime(); }
    void Frame();
    void Wait(double seconds);
    /// False when that many seconds pass first.
    bool WaitUntil(const std::function<bool()>& condition, double seconds);

    void HoldStick(Vec2 deflection);
    void Press(Key key);
    void Tap(Vec2 point);
    /// False when no visible object has that name.
    bool Tap(std::string_view objectName);
    void Drag(Vec2 from, Vec2 to);
    /// With no button held; none takes it out of the window.
    void MoveMouse(std::optional<Vec2> point);
    void Background(double seconds);

    /// Until a city is being played, answering a consent form on the way.
    bool GetReady(double seconds);
    /// Steers along the walking grid until within `reach` of the place, or as near as one can get, and stops there.
    /// False when it gives up: after that many seconds, or when `abandon` answers true.
    bool WalkTo(Vec3 place, double seconds, float reach = 0.3f, const std::function<bool()>& abandon = nullptr);
    /// Random touches, drags, keys, stick and changes of focus.
    void Monkey(double seconds);

    /// Raised after every frame.
    Signal<> framePassed;

private:
    void TouchFrame(TouchPhase phase, Vec2 point);
    void SteerTowards(Vec3 direction, float strength);

    Runtime& _runtime;
    std::function<bool()> _interrupted;
    Vec2 _stick{0};
};

}  // namespace Norvane::Drive
