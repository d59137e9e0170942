#include "platform/render/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace Norvane::Engine {

struct X11WindowWatch::State {
    Display* display = nullptr;
    ::Window window = 0;
    bool windowGone = false, displayLost = false;
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIO = nullptr;
};

namespace {

// Xlib's handlers are handed no context, so they find the one watched window here.
X11WindowWatch::State* watched = nullptr;

int OnError(Display* display, XErrorEvent* error) {
    X11WindowWatch::State* state = watched;
    if (!state || display != state->display) return 0;
    if (error->resourceid == state->window) state->windowGone = true;
    // Once the window is gone, what SDL and the GL driver still ask of it fails, and that is expected.
    if (state->windowGone) return 0;
    return state->previous ? state->previous(display, error) : 0;
}

int OnIOError(Display* display) {
    if (watched && display == watched->display) watched->displayLost = true;
    return 0;
}

/// In place of Xlib's, which ends the process: the display stays unusable, and every call on it returns at once.
void StayAfterIOError(Display*, void*) {}

}  // namespace

X11WindowWatch::X11WindowWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (watched || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    _state = std::make_unique<State>();
    _state->display = info.info.x11.display;
    _state->window = info.info.x11.window;
    watched = _state.get();
    _state->previous = XSetErrorHandler(OnError);
    _state->previousIO = XSetIOErrorHandler(OnIOError);
    XSetIOErrorExitHandler(_state->display, StayAfterIOError, nullptr);
    // SDL hands on the raw events only when asked, and the window's destruction comes only as one of them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11WindowWatch::~X11WindowWatch() {
    if (!_state) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    if (!_state->displayLost) {
        XSync(_state->display, False);
        XSetIOErrorExitHandler(_state->display, nullptr, nullptr);  // Xlib's own again
    }
    XSetErrorHandler(_state->previous);
    XSetIOErrorHandler(_state->previousIO);
    watched = nullptr;
}

void X11WindowWatch::Handle(const SDL_Event& event) {
    if (!_state || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& raw = event.syswm.msg->msg.x11.event;
    if (raw.type == DestroyNotify && raw.xdestroywindow.window == _state->window) _state->windowGone = true;
}

bool X11WindowWatch::IsWindowGone() const {
    return _state && _state->windowGone;
}

bool X11WindowWatch::IsDisplayLost() const {
    return _state && _state->displayLost;
}

}  // namespace Norvane::Engine
