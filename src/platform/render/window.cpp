/*
 * Opens an SDL window with an OpenGL ES context, passes its events to the runtime and shows the
 * frames that the renderer draws. RunUntilQuit repeats one round: PumpEvents hands events to
 * Impl::Handle, the runtime advances, and Draw renders and presents. IsThere is asked around the
 * events and before a swap, and turns a lost window or display into a quit request. FitView stores
 * the sizes and the corner by which ToView maps pointer positions. An invisible window uses the
 * offscreen driver, has no watch and ignores its events.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <fstream>
#include <optional>
#include <thread>

#include "platform/core/standard_error.h"
#include "platform/input/input.h"
#include "platform/render/desktop.h"
#include "platform/render/renderer.h"
#include "platform/render/window_x11.h"

namespace Norvane::Engine {
namespace {

// A window wider than this, in heights, shows the game in its middle.
constexpr float kWidestView = 0.625f;
constexpr int kWindowIconSize = 128;

// The text is SDL's latest error, so no other failing SDL call may come between the failure and
// this.
[[noreturn]] void FailWithSdlError(std::string_view problem) {
    throw GraphicsError(fmt::format("{}: {}", problem, SDL_GetError()));
}

// Holds SDL's video subsystem for as long as the window and the context need it.
class Video {
public:
    /// Leaves the subsystem as it is, for a display that cannot be spoken to any more.
    void Abandon() { _quit = false; }

    explicit Video(bool visible) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without this a finger would arrive twice, as a touch and as the mouse events that SDL
        // makes from it.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // The click that gives the window focus also counts as a click in the game.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // Through GLX, drawing to a window or a display that has just gone away can crash the software GL driver,
        // which is handed a size that was never read; through EGL it draws to nothing.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // The override priority wins over a driver named in the environment.
        if (!visible) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The display libraries that SDL tries say on standard error why they cannot serve; the log keeps that.
        std::optional<StandardErrorToLog> quiet;
        if (visible) quiet.emplace("Display");
        const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        // Hints belong to the whole process, so the forced driver is taken back before the result
        // is looked at; a later visible window is then free to choose its own.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (result != 0) FailWithSdlError("There is no display to draw on");
        // With no display SDL falls back on drawing off screen, which would leave the game running unseen.
        if (visible && !SDL_getenv("SDL_VIDEODRIVER") && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
            // A constructor that throws gets no destructor call, so the subsystem is closed by
            // hand.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw GraphicsError("There is no display to open a window on");
        }
    }
    Video(const Video&) = delete;
    ~Video() {
        if (_quit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    // Cleared by Abandon, after which the destructor does nothing.
    bool _quit = true;
};

SDL_Window* OpenWindow(const WindowOptions& options, Vec2 size) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // Frames are held in the renderer's own target and shown from there, so the window asks for no
    // depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Shrinks the window to fit the first display and never enlarges it. For 720 x 1280 on a
    // usable height of 768, 48 are kept for the frame, the factor is 720 / 1280 = 0.5625, and the
    // window opens at 405 x 720. If the bounds cannot be read, the size stays as asked.
    if (SDL_Rect display; options.visible && SDL_GetDisplayUsableBounds(0, &display) == 0) {
        constexpr int kRoomForFrame = 48;
        const Vec2 fit = Vec2(display.w, display.h - kRoomForFrame) / size;
        size *= std::min({fit.x, fit.y, 1.0f});
    }
    const Uint32 flags = options.visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          RoundToInt(size.x), RoundToInt(size.y), SDL_WINDOW_OPENGL | flags);
    if (!window) FailWithSdlError("Cannot open a window with OpenGL ES 3.0");
    return window;
}

SDL_GLContext OpenContext(SDL_Window* window) {
    // Creating the context also makes it current on this thread, which the renderer relies on when
    // it is built later.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) FailWithSdlError("Cannot get an OpenGL ES 3.0 context");
    return context;
}

/// Letters go by their place on the keyboard, so that WASD is the same four keys in every layout.
std::optional<Key> KeyOf(SDL_Scancode code) {
    // Counts on both enumerations running in the same order without gaps: C is two after A in
    // each.
    const auto after = [&](Key first, SDL_Scancode firstCode) {
        return static_cast<Key>(static_cast<int>(first) + code - firstCode);
    };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return after(Key::A, SDL_SCANCODE_A);
    // Zero is in the table below because SDL places it after 9, not before 1.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return after(Key::Digit1, SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return after(Key::F1, SDL_SCANCODE_F1);
    // Left and right modifiers, both Return keys, and Escape and the Back key each share one key.
    constexpr std::pair<SDL_Scancode, Key> kOthers[] = {
        {SDL_SCANCODE_0, Key::Digit0},          {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},       {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},         {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},    {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_KP_ENTER, Key::Return},   {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_TAB, Key::Tab},           {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_DELETE, Key::Delete},     {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},           {SDL_SCANCODE_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, Key::PageDown}, {SDL_SCANCODE_LSHIFT, Key::Shift},
        {SDL_SCANCODE_RSHIFT, Key::Shift},      {SDL_SCANCODE_LCTRL, Key::Control},
        {SDL_SCANCODE_RCTRL, Key::Control},     {SDL_SCANCODE_LALT, Key::Alt},
        {SDL_SCANCODE_RALT, Key::Alt},          {SDL_SCANCODE_GRAVE, Key::BackQuote},
        {SDL_SCANCODE_MINUS, Key::Minus},       {SDL_SCANCODE_EQUALS, Key::Plus},
    };
    const auto* found = std::ranges::find(kOthers, code, &std::pair<SDL_Scancode, Key>::first);
    // Keys that are not known here give nothing, and Handle then drops the event.
    return found == std::end(kOthers) ? std::nullopt : std::optional(found->second);
}

}  // namespace

// Owns all that belongs to one window. The order of the members is the order of their lifetimes:
// they are built from the top and destroyed from the bottom, so the renderer goes first, then the
// context, the window, the watch and at last the video subsystem. Moving a member changes this.
class Window::Impl {
public:
    Impl(Runtime& runtime, const WindowOptions& options);
    Impl(const Impl&) = delete;
    ~Impl();

    void Handle(const SDL_Event& event);
    void FitView();
    void Present();
    /// Whether the window can still be drawn and asked for events. Once it cannot, the runtime's quit is requested.
    bool IsThere();
    bool IsDriverAbandoned() const { return _watch && _watch->IsDriverAbandoned(); }

    Runtime& runtime;
    const bool visible;

private:
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void ServeDesktop();
    void SetIcon(const std::string& model);
    /// From a share of the window, top down, to pixels of the view.
    Vec2 ToView(Vec2 share) const { return Vec2(share.x, 1 - share.y) * Vec2(_pixels) - Vec2(_viewCorner); }
    // Adds half a point to aim at the middle of the one under the pointer. Points and pixels
    // differ on dense displays: with 400 points over 800 pixels, x = 10 becomes 10.5 / 400 of the
    // width, which is pixel 21, less the view's corner.
    Vec2 ToView(int x, int y) const { return ToView((Vec2(x, y) + 0.5f) / Vec2(_points)); }

    Video _video;
    std::unique_ptr<X11WindowWatch> _watch;  // beyond the window, to hear the errors of its destruction
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _window;
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> _context;
    // The window's size in SDL's units and in real pixels, and where the view begins within it.
    // The sizes start at 1 so that ToView can divide before FitView has run.
    glm::ivec2 _points{1}, _pixels{1}, _viewCorner{0};
    // Stays set once the window or display is lost, so the warning and the quit request are made a
    // single time.
    bool _gone = false;
    Connections _connections;

public:
    Renderer renderer;  // after the context, which it needs
};

Window::Impl::Impl(Runtime& runtime, const WindowOptions& options)
    : runtime(runtime),
      visible(options.visible),
      _video(visible),
      _window(OpenWindow(options, runtime.ScreenSize()), SDL_DestroyWindow),
      _context(OpenContext(_window.get()), SDL_GL_DeleteContext) {
    // An invisible window has no watch, and other code here takes the missing watch as the sign of
    // that.
    if (!visible) return;
    _watch = std::make_unique<X11WindowWatch>(_window.get());
    SDL_GL_SetSwapInterval(1);
    SDL_SetWindowMinimumSize(_window.get(), 135, 240);
    // The window may not have got the size it asked for, so the real one is read now rather than
    // at the first resize.
    FitView();
    ServeDesktop();
    if (!options.icon.empty()) CallAndLog([&] { SetIcon(options.icon); });
}

Window::Impl::~Impl() {
    // This body runs before the members are destroyed, so the deleters replaced below are the ones
    // that they will use.
    if (!_watch || !_watch->IsDisplayLost()) return;
    // Closing anything would speak to the display that is gone: they are left to the end of the process.
    _context.get_deleter() = [](SDL_GLContext) {};
    _window.get_deleter() = [](SDL_Window*) {};
    _video.Abandon();
}

bool Window::Impl::IsThere() {
    // Without a watch nothing can be lost. After a loss the answer stays false and nothing is
    // reported again.
    if (!_watch || _gone) return !_gone;
    const bool lost = _watch->IsDisplayLost();
    // The window is asked about only while the display still answers.
    if (!lost && !_watch->IsWindowGone()) return true;
    _gone = true;
    Log::Warning(lost ? "The display is gone; quitting" : "The window was destroyed from outside; quitting");
    runtime.RequestQuit();
    return false;
}

void Window::Impl::SetIcon(const std::string& model) {
    Bitmap icon = renderer.DrawIcon(*GetModule<Models>().Load(model), kWindowIconSize);
    // The surface borrows the bitmap's pixels, so `icon` has to outlive it. A row is four bytes
    // per pixel with no padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(_window.get(), surface);
    // SDL has taken its own copy for the window by now, so the surface can go at once.
    SDL_FreeSurface(surface);
}

// Connects the desktop's requests to SDL: copying text, opening addresses and showing alerts. A
// request that fails is logged and the game goes on.
void Window::Impl::ServeDesktop() {
    Desktop& desktop = runtime.Module<Desktop>();
    _connections += desktop.copied.Connect([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
    });
    _connections += desktop.urlOpened.Connect([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    });
    _connections += desktop.alertShown.Connect(
        [this](const std::string& title, const std::string& message, const std::string& label) {
            const SDL_MessageBoxButtonData button{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, label.c_str()};
            const SDL_MessageBoxData box{
                SDL_MESSAGEBOX_INFORMATION, _window.get(), title.c_str(), message.c_str(), 1, &button, nullptr};
            // SDL wants somewhere to write the button's number; with a single button there is
            // nothing to learn from it.
            int pressed = 0;
            // The box holds up this thread until it is closed. If it cannot be shown, its text
            // goes to the log so that it is not lost.
            if (SDL_ShowMessageBox(&box, &pressed) != 0) Log::Warning("{}: {}", title, message);
        });
}

void Window::Impl::FitView() {
    SDL_GetWindowSize(_window.get(), &_points.x, &_points.y);
    SDL_GL_GetDrawableSize(_window.get(), &_pixels.x, &_pixels.y);
    // With no area to show, the view and the runtime's screen size stay as they were.
    if (_points.x <= 0 || _points.y <= 0 || _pixels.x <= 0 || _pixels.y <= 0) return;
    // The view has the window's full height and at most 0.625 of it in width. At 1920 x 1080 it is
    // 675 wide and starts at (1920 - 675) / 2 = 622; a window 500 wide and 1080 high is filled
    // from edge to edge.
    const int width = std::min(_pixels.x, RoundToInt(static_cast<float>(_pixels.y) * kWidestView));
    _viewCorner = {(_pixels.x - width) / 2, 0};
    runtime.SetScreenSize(Vec2(width, _pixels.y));
}

void Window::Impl::Present() {
    renderer.Frame().Present(_viewCorner);
    // The display may have gone away while the frame was drawn.
    if (!IsThere()) return;
    if (!_watch) return SDL_GL_SwapWindow(_window.get());
    // The swap goes through the watch because the driver may never return from it once the display
    // is gone. The watch can then give it up, and ~Window must leave the driver's things alone.
    _watch->CallDriver(SDL_GL_SwapWindow, _window.get());
    if (_watch->IsDriverAbandoned()) Log::Warning("Showing a frame did not end after the display went away; left it");
}

void Window::Impl::Handle(const SDL_Event& event) {
    Input& input = runtime.Module<Input>();
    const auto touch = [&](TouchPhase phase) {
        // SDL's finger ids have 64 bits; the mask keeps the low 31, which always make an int of
        // zero or more. Finger positions are already shares of the window, so they need no
        // division by its size.
        input.FeedTouch(static_cast<int>(event.tfinger.fingerId & INT_MAX), phase,
                        ToView({event.tfinger.x, event.tfinger.y}));
    };
    // The watch sees each event first, including the kinds that are ignored below.
    if (_watch) _watch->Handle(event);
    switch (event.type) {
        case SDL_QUIT: return runtime.RequestQuit();
        case SDL_WINDOWEVENT: return HandleWindowEvent(event.window);
        case SDL_MOUSEMOTION: return input.FeedMouseMove(ToView(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Left, middle and right are numbered 1 to 3. Other buttons would index past the end
            // of the array below.
            if (event.button.button > SDL_BUTTON_RIGHT || event.button.button < SDL_BUTTON_LEFT) return;
            // Moves the pointer first, so that the button acts where it was pressed and not at the
            // last reported motion.
            input.FeedMouseMove(ToView(event.button.x, event.button.y));
            return input.FeedMouseButton(std::array{MouseButton::Left, MouseButton::Middle,
                                                    MouseButton::Right}[event.button.button - SDL_BUTTON_LEFT],
                                         event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_MOUSEWHEEL: return input.FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN: return touch(TouchPhase::Began);
        case SDL_FINGERMOTION: return touch(TouchPhase::Moved);
        case SDL_FINGERUP: return touch(TouchPhase::Ended);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats as more key-down events, and these are passed on as well.
            if (const auto key = KeyOf(event.key.keysym.scancode)) input.FeedKey(*key, event.type == SDL_KEYDOWN);
            return;
        // Typed text comes apart from the keys, because it follows the keyboard layout while KeyOf
        // does not.
        case SDL_TEXTINPUT: return input.FeedText(event.text.text);
        default: return;
    }
}

void Window::Impl::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this for every change of size, whether the user or the program made it.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return FitView();
        case SDL_WINDOWEVENT_FOCUS_GAINED: return runtime.SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return runtime.SetFocused(false);
        case SDL_WINDOWEVENT_LEAVE: return runtime.Module<Input>().FeedMouseLeave();
        // While paused, RunUntilQuit stops advancing and drawing. Being restored, maximized or
        // shown ends the pause.
        case SDL_WINDOWEVENT_MINIMIZED: return runtime.SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: return runtime.SetPaused(false);
        case SDL_WINDOWEVENT_CLOSE: return runtime.RequestQuit();
        default: return;
    }
}

Window::Window(Runtime& runtime, WindowOptions options) : _impl(std::make_unique<Impl>(runtime, options)) {}

Window::~Window() {
    // What the driver holds is left to the end of the process, rather than released through it.
    if (!_impl->IsDriverAbandoned()) return;
    // Giving up the pointer means that ~Impl never runs, so the renderer, the context and the
    // window are all left undestroyed.
    [[maybe_unused]] const Impl* left = _impl.release();
}

Renderer& Window::GetRenderer() {
    return _impl->renderer;
}

bool Window::IsDriverAbandoned() const {
    return _impl->IsDriverAbandoned();
}

void Window::PumpEvents() {
    // Once the window is gone SDL is no longer asked for events, as that could speak to a lost
    // display.
    if (!_impl->IsThere()) return;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // An invisible window still empties the queue, but acts on nothing in it.
        if (_impl->visible) CallAndLog([&] { _impl->Handle(event); });
    }
    // Called for its effect: a loss noticed during the events requests the quit before the main
    // loop next checks for it.
    _impl->IsThere();
}

DrawStats Window::Draw() {
    const DrawStats stats = _impl->renderer.DrawFrame();
    if (!_impl->visible) {
        // There is no swap to wait on here, so this waits until the drawing is really done.
        glFinish();
    } else if (_impl->IsThere()) {
        _impl->Present();
    }
    return stats;
}

Bitmap Window::Capture() {
    // Draws afresh without showing it, then reads the renderer's target rather than the window.
    _impl->renderer.DrawFrame();
    return _impl->renderer.Frame().Read();
}

void Window::SaveScreenshot(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    // Flushing brings out write errors that would otherwise stay hidden in the buffer until the
    // file closes. The same test catches a file that could not be opened.
    if (!(out << EncodePng(Capture())).flush()) throw GraphicsError(fmt::format("Cannot write {}", file.string()));
}

void Window::RunUntilQuit(const std::function<bool()>& stop) {
    using Steady = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    Runtime& runtime = _impl->runtime;
    auto lastFrame = Steady::now();
    // Events are handled before the first frame and after each round, also after a paused one.
    // `stop` may be empty.
    for (PumpEvents(); !runtime.QuitRequested() && !(stop && stop()); PumpEvents()) {
        if (runtime.IsPaused()) {
            // Sleeps until an event comes or a tenth of a second has passed. The null pointer
            // leaves the event in the queue for PumpEvents.
            SDL_WaitEventTimeout(nullptr, 100);
            // Moves the clock along, so that the first frame after a pause does not count the
            // whole pause as its time.
            lastFrame = Steady::now();
            continue;
        }
        const auto start = Steady::now();
        // The time from the start of the last frame to the start of this one, sleep included. The
        // exchange stores the new start in the same step.
        runtime.Frame(Seconds(start - std::exchange(lastFrame, start)).count());
        CallAndLog([&] { Draw(); });
        // A little short of the period, so that where there is vsync, it sets the pace.
        const int rate = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : 60;
        // Counted from the frame's start, so its own work is part of the period. At 60 a second
        // this wakes after 16.17 ms instead of 16.67; a frame that took longer does not sleep at
        // all.
        std::this_thread::sleep_until(start + Seconds(0.97 / rate));
    }
}

}  // namespace Norvane::Engine
