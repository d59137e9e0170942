// A real window on a virtual display, driven by a real pointer.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "platform/canvas/controls.h"
#include "platform/render/window.h"
#include "support/engine_test.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

/// Sets an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name) {
        if (const char* before = std::getenv(name)) _before = before;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { _before ? setenv(_name, _before->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _before;
};

/// An X server of its own, on a free display.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
        const std::string writeEnd = std::to_string(ends[1]);
        _server = fork();
        if (_server < 0) throw std::runtime_error("cannot start Xvfb");
        if (_server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "800x1200x24", "-nolisten", "tcp",
                   "-noreset", nullptr);
            _exit(127);
        }
        close(ends[1]);
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) _number += digit;
        close(ends[0]);
    }
    ~VirtualDisplay() {
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }
    /// Empty when the server did not start.
    const std::string& Number() const { return _number; }

private:
    pid_t _server;
    std::string _number;
};

class WindowInputTest : public EngineTest {
protected:
    /// Runs xdotool, and then frames until its effect shows.
    bool Act(Window& window, const std::string& commands, const std::function<bool()>& done) {
        if (std::system(("xdotool " + commands).c_str()) != 0) return false;
        for (int attempt = 0; attempt < 2000; ++attempt) {
            window.PumpEvents();
            Frames();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::string MoveTo(Vec2 point) const {
        return fmt::format("search --name InputTest mousemove --window %1 {} {}", RoundToInt(point.x),
                           RoundToInt(runtime->ScreenSize().y - point.y));
    }
};

TEST_F(WindowInputTest, TheMouseDragsAListAndPressesAButton) {
    const VirtualDisplay display;
    ASSERT_FALSE(display.Number().empty()) << "Xvfb did not start";
    const ScopedVariable name("DISPLAY", ":" + display.Number()), driver("SDL_VIDEODRIVER", "x11");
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
    ASSERT_TRUE(Act(window, MoveTo(start + Vec2(0, 20)), [&] { return list.IsDragging(); }));
    ASSERT_TRUE(Act(window, MoveTo(start + Vec2(0, 320)) + " mouseup 1", [&] { return !list.IsDragging(); }));
    Run(3);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0, 0.01f);

    EXPECT_TRUE(Act(window, MoveTo(ScreenPointOf("Buy5")) + " click 1", [&] { return clicks == 1; }));
    EXPECT_TRUE(Act(window, "click 4", [&] { return list.VerticalNormalizedPosition() > 0.1f; }));
}

}  // namespace
}  // namespace Norvane::Testing
