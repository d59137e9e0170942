#pragma once

#include "drive/game_view.h"
#include "platform/input/input.h"

namespace Norvane::UI {
class JoystickPositionBehaviour;
}  // namespace Norvane::UI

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
    /// From now on the stick is held as a thumb holds it: pressed on the screen and dragged, through the same touches
    /// as the on-screen stick, which then shows. Where no thumb can press, and while the stick is switched off, its
    /// control is held instead, as it always is with the thumb off. The seed chooses where the thumb lands.
    void UseThumb(bool thumb, std::uint64_t seed = 1);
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
    /// A finger of its own, so that taps go on while it holds the stick.
    struct Thumb {
        explicit Thumb(std::uint64_t seed) : random(seed) {}
        Random random;
        Ref<UI::JoystickPositionBehaviour> stick;
        /// Where it was pressed and is now, in screen points; how far from there it pushes the stick all the way.
        std::optional<Vec2> pressedAt;
        Vec2 at{0};
        float reach = 0;
        int framesDown = 0;
        /// Presses in a row that the stick did not take.
        int misses = 0;
        bool controlHeld = false;
    };

    void TouchFrame(TouchPhase phase, Vec2 point);
    /// Presses, drags or lifts the thumb so that it holds the stick as `_stick` says.
    void PlaceThumb();
    bool PressThumb(const UI::JoystickPositionBehaviour& stick);
    void LiftThumb();
    void SteerTowards(Vec3 direction, float strength);

    Runtime& _runtime;
    std::function<bool()> _interrupted;
    Vec2 _stick{0};
    std::optional<Thumb> _thumb;
};

}  // namespace Norvane::Drive
