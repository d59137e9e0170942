// Kept apart from window.cpp: the X headers define macros, such as `None` and `Status`, that clash with ours.
#pragma once

#include <chrono>
#include <memory>

struct SDL_Window;
union SDL_Event;

namespace Norvane::Engine {

/// Keeps what the X server says of a window that is gone from ending the process, and tells that it is gone. Xlib's
/// own handlers print the error and exit, so a window destroyed from outside, or a display that goes away, would end
/// the game unsaved. Watches nothing unless SDL shows the window through X11; one window at a time.
class X11WindowWatch {
public:
    /// How long a driver call may still run once the display has gone away before it is abandoned.
    static constexpr std::chrono::seconds kStrandedAfter{3};

    explicit X11WindowWatch(SDL_Window* window);
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;
    /// Waits for the server's answers to what was sent, so that the errors of destroying a window that was already
    /// gone come here rather than to Xlib's handlers, which SDL puts back when it closes the display.
    ~X11WindowWatch();

    /// Looks at a raw X event that SDL passes on.
    void Handle(const SDL_Event& event);
    /// Someone else destroyed the window. The display is still there.
    bool IsWindowGone() const;
    /// The connection to the display is broken: nothing more may be asked of it, not even to close the window. Known
    /// as soon as the server hangs up, before Xlib comes upon it.
    bool IsDisplayLost() const;

    /// Runs `call`, which speaks to the display through the GL driver. Should the display go away and `call` still
    /// not have returned `kStrandedAfter` later, the call is abandoned and this returns. The driver must then not be
    /// called again, here or elsewhere, not even to release what it holds; here, later calls return at once.
    void CallDriver(void (*call)(SDL_Window*), SDL_Window* window);
    /// A driver call was abandoned.
    bool IsDriverAbandoned() const;

    struct State;

private:
    std::unique_ptr<State> _state;
};

}  // namespace Norvane::Engine
