#pragma once

#include <filesystem>
#include <memory>

#include "platform/io/png.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

class Renderer;

/// No window or no GL context could be had, or a picture could not be saved.
class GraphicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title;
    /// The name of a model; none when empty.
    std::string icon;
    /// An off-screen window needs no display and takes no input.
    bool visible = true;
};

struct DrawStats {
    /// Of the models in view, each counted once.
    int triangles = 0;
    /// Of all passes, canvases included.
    int drawCalls = 0;
};

/// Shows a runtime, which must outlive it. It opens at the runtime's screen size, shrunk to fit the display, and from
/// then on keeps that size up to date. Throws `GraphicsError`.
class Window {
public:
    Window(Runtime& runtime, WindowOptions options);
    Window(const Window&) = delete;
    ~Window();

    /// Hands input, focus, pause and size changes to the runtime. Closing the window requests its quit, and so does
    /// its destruction from outside or the loss of its display, after which it is neither drawn nor asked for events.
    void PumpEvents();
    /// Draws the runtime's present state, and shows it when the window is visible.
    DrawStats Draw();
    /// Draws, and gives the picture.
    Bitmap Capture();
    /// Draws, and writes a PNG file.
    void SaveScreenshot(const std::filesystem::path& file);

    /// Showing a frame on a display that went away during it did not end, and was left: the GL driver must not be
    /// called again, not even by the exit handlers, so the process is best ended with `std::_Exit` once saved.
    bool IsDriverAbandoned() const;

    /// For tools that draw pictures of their own.
    Renderer& GetRenderer();

    /// Pumps events, runs frames and draws at the target frame rate until the runtime's quit is requested or `stop`
    /// answers true. It sleeps while minimised. The quit notice is left to the caller.
    void RunUntilQuit(const std::function<bool()>& stop = nullptr);

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Norvane::Engine
