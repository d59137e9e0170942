#include "platform/render/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Norvane::Engine {

struct X11WindowWatch::State {
    Display* display = nullptr;
    ::Window window = 0;
    bool windowGone = false;
    std::atomic<bool> displayLost = false;
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIO = nullptr;

    // Shared by the thread that hears the hang-up and the one that makes the driver calls.
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false, inCall = false, abandoned = false;
    std::uint64_t calls = 0;
    pthread_t caller{};
    /// Also read by the signal that abandons a call, on the caller's thread; see `Phase`.
    std::atomic<int> phase = 0;
    sigjmp_buf escape{};
    int connection = -1;
    std::array<int, 2> wake{-1, -1};
    std::thread hangUp;

    void WatchHangUp();
};

namespace {

/// Of a driver call: none under way, under way, to be abandoned, abandoned.
enum Phase : int { kIdle, kCalling, kEscaping, kEscaped };
/// Sent to the thread of a driver call that is to be abandoned; nothing else in the game uses it.
constexpr int kEscapeSignal = SIGUSR2;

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

/// Leaves the driver call for the point where it began, unless it has returned in the meantime.
void OnEscapeSignal(int) {
    X11WindowWatch::State* state = watched;
    int escaping = kEscaping;
    if (state && state->phase.compare_exchange_strong(escaping, kEscaped)) siglongjmp(state->escape, 1);
}

/// Once, and for good: a signal sent just before the watch ends must still find a handler.
void CatchEscapeSignal() {
    static const bool caught = [] {
        struct sigaction action{};
        action.sa_handler = OnEscapeSignal;
        sigemptyset(&action.sa_mask);
        return sigaction(kEscapeSignal, &action, nullptr) == 0;
    }();
    (void)caught;
}

}  // namespace

// Xlib learns that the server is gone only when it next reads from it, and the GL driver, which shares the
// connection, may come upon that first, in the middle of showing a frame. The software driver then reads the
// server's largest request as zero and sends the frame in slices of no height: for half a minute, or for ever. So the
// loss is heard here from the socket itself, at once, and no frame is begun after it. A frame begun just before it
// is abandoned once it has had `kStrandedAfter`: a signal takes its thread back out of the driver, which is not
// called again, so that the game can save and end. Nothing else can bound a loop inside the driver.
void X11WindowWatch::State::WatchHangUp() {
    std::array<pollfd, 2> ends{
        {{.fd = connection, .events = POLLRDHUP, .revents = 0}, {.fd = wake[0], .events = POLLIN, .revents = 0}}};
    while (poll(ends.data(), ends.size(), -1) < 0) {
        if (errno != EINTR) return;
    }
    if (ends[1].revents != 0 || (ends[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0) return;
    displayLost = true;
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (!inCall) {
            changed.wait(lock);
            continue;
        }
        const std::uint64_t call = calls;
        if (changed.wait_for(lock, kStrandedAfter, [&] { return stopping || !inCall || calls != call; })) continue;
        int calling = kCalling;
        if (phase.compare_exchange_strong(calling, kEscaping)) pthread_kill(caller, kEscapeSignal);
        return;
    }
}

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
    _state->connection = ConnectionNumber(_state->display);
    CatchEscapeSignal();
    if (pipe2(_state->wake.data(), O_CLOEXEC) == 0)
        _state->hangUp = std::thread([state = _state.get()] { state->WatchHangUp(); });
}

X11WindowWatch::~X11WindowWatch() {
    if (!_state) return;
    if (_state->hangUp.joinable()) {
        {
            const std::lock_guard lock(_state->mutex);
            _state->stopping = true;
        }
        _state->changed.notify_all();
        [[maybe_unused]] const ssize_t written = write(_state->wake[1], "", 1);
        _state->hangUp.join();
        close(_state->wake[0]);
        close(_state->wake[1]);
    }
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

void X11WindowWatch::CallDriver(void (*call)(SDL_Window*), SDL_Window* window) {
    if (!_state || !_state->hangUp.joinable()) return call(window);
    State& state = *_state;
    if (state.abandoned) return;
    {
        const std::lock_guard lock(state.mutex);
        state.inCall = true;
        ++state.calls;
        state.caller = pthread_self();
        state.phase = kCalling;
    }
    // Nothing between here and the driver has a destructor to skip, should the signal bring the thread back.
    bool escaped = false;
    if (sigsetjmp(state.escape, 1) == 0) {
        call(window);
    } else {
        escaped = true;
    }
    // Before the lock, which the signal must not find taken. Returned just as it was to be abandoned: the signal,
    // still to come, finds nothing to do.
    state.phase = kIdle;
    const std::lock_guard lock(state.mutex);
    state.abandoned = escaped;
    state.inCall = false;
    state.changed.notify_all();
}

bool X11WindowWatch::IsDriverAbandoned() const {
    return _state && _state->abandoned;
}

}  // namespace Norvane::Engine
