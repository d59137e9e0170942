// A real window on a virtual display, driven by a real pointer.
#include <cstdlib>
#include <thread>

#include "platform/canvas/controls.h"
#include "platform/render/window.h"
#include "support/engine_test.h"
#include "support/touch.h"
#include "support/virtual_display.h"

namespace Norvane::Testing {
namespace {

class WindowInputTest : public EngineTest {
protected:
    /// Runs xdotool, and then frames until its effect shows.
    bool Act(Window& window, const std::string& commands, const std::function<bool()>& done) {
        // A failed command gives up at once instead of waiting for an effect that cannot come.
        if (std::system(("xdotool " + commands).c_str()) != 0) return false;
        // Input reaches the window through the display server some time later, hence the polling:
        // 2000 tries with 5 ms between them, at least ten seconds before giving up.
        for (int attempt = 0; attempt < 2000; ++attempt) {
            window.PumpEvents();
            Frames();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::string MoveTo(Vec2 point) const {
        // The pointer tool counts y from the top and the engine from the bottom: on a screen 960
        // high, y 200 becomes 760.
        return fmt::format("search --name InputTest mousemove --window %1 {} {}", RoundToInt(point.x),
                           RoundToInt(runtime->ScreenSize().y - point.y));
    }
};

TEST_F(WindowInputTest, TheMouseDragsAListAndPressesAButton) {
    // Declared before the window, so it is destroyed after it.
    const VirtualDisplay display("800x1200");
    Window window(*runtime, {.title = "InputTest"});
    GetScenes().Load("style_kit");
    Frames();
    window.Draw();
    ScrollView& list = Get<ScrollView>("List");
    int clicks = 0;
    Get<Button>("Buy5").onClick.Add([&] { ++clicks; });
    ASSERT_FALSE(FindVisibleObject("Buy5"));

    const Input& input = GetModule<Input>();
    const Vec2 start = ScreenPointOf("Row2");
    ASSERT_TRUE(Act(window, MoveTo(start) + " mousedown 1", [&] { return input.IsMouseHeld(); }));
    // A short move has to start the drag before the long one carries the list; each step waits
    // until the game has seen it.
    ASSERT_TRUE(Act(window, MoveTo(start + Vec2(0, 20)), [&] { return list.IsDragging(); }));
    ASSERT_TRUE(Act(window, MoveTo(start + Vec2(0, 320)) + " mouseup 1", [&] { return !list.IsDragging(); }));
    // Time for the list to come to rest at its end, position 0, where Buy5 can be clicked.
    Run(3);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0, 0.01f);

    EXPECT_TRUE(Act(window, MoveTo(ScreenPointOf("Buy5")) + " click 1", [&] { return clicks == 1; }));
    // Button 4 is the wheel turned up, which moves the list away from its end.
    EXPECT_TRUE(Act(window, "click 4", [&] { return list.VerticalNormalizedPosition() > 0.1f; }));
    EXPECT_TRUE(Act(window, "mousemove 0 0", [&] { return !input.IsMouseInside(); }));
}

TEST_F(WindowInputTest, AWindowDestroyedFromOutsideAsksTheGameToQuit) {
    const VirtualDisplay display("800x1200");
    Window window(*runtime, {.title = "InputTest"});
    Frames();
    window.Draw();
    EXPECT_TRUE(Act(window, "search --sync --name InputTest windowclose", [&] {
        // Drawing goes on while the window disappears, so it must cope with that until the quit
        // request arrives.
        window.Draw();
        return runtime->QuitRequested();
    }));
}

}  // namespace
}  // namespace Norvane::Testing
