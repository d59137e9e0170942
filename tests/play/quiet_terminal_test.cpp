#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/engine_test.h"
#include "support/virtual_display.h"

namespace Norvane::Testing {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The last lines of a text, to show where a game that did not end well had got to.
std::string Tail(const std::string& text, int lines = 20) {
    std::size_t start = text.size();
    for (int line = 0; line <= lines && start != 0 && start != std::string::npos; ++line)
        start = text.rfind('\n', start - 1);
    return start == 0 || start == std::string::npos ? text : text.substr(start + 1);
}

/// The game as a player starts it, in a window of its own, with its two outputs in files.
class QuietTerminalTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / fmt::format("kestro-quiet-{}", getpid());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "data");
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    /// Starts the game on a fresh data folder, waits until the first load has fallen back to a new game, and quits it
    /// as closing the window would. Gives the wait status.
    int RunFirstStart() {
        const pid_t pid = Start({"SDL_VIDEODRIVER"}, {"SDL_VIDEODRIVER=offscreen"});
        WaitUntilPlaying();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    /// Until the first load has fallen back to a new game, and a few frames of play more.
    void WaitUntilPlaying() {
        constexpr auto kLongestBoot = std::chrono::seconds(90);
        const auto deadline = std::chrono::steady_clock::now() + kLongestBoot;
        while (ReadAll(Log()).find("Remote load failed") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    /// Waits for the game to end; one that is still running after a minute is killed. Gives the wait status.
    static int WaitForEnd(pid_t pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return status;
    }

    /// Starts the game where no display can be reached, with the given driver or SDL's own choice, and waits for it
    /// to end; one that is still running after a minute is killed. Gives the wait status.
    int RunWithoutDisplay(std::string_view driver) {
        std::vector<std::string> added;
        if (!driver.empty()) added.push_back(fmt::format("SDL_VIDEODRIVER={}", driver));
        return WaitForEnd(Start({"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}, added));
    }

    /// Starts `kestro` with the test's variables, less those named in `dropped` and with those in `added`, and its
    /// two outputs in files.
    pid_t Start(const std::vector<std::string_view>& dropped, const std::vector<std::string>& added) {
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kestro";
        std::vector<std::string> flags{program, "--data-dir", Data(), "--language", "en"};
        std::vector<char*> arguments;
        for (std::string& flag : flags) arguments.push_back(flag.data());
        arguments.push_back(nullptr);
        // The window's graphics driver keeps some memory to the end, which a sanitized build would report on the
        // terminal: that is not the game's to say.
        std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
        std::vector<std::string> variables = added;
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            const auto isDropped = [&](std::string_view name) { return text.starts_with(fmt::format("{}=", name)); };
            if (text.starts_with("ASAN_OPTIONS=")) {
                sanitizer = std::string(text) + ":detect_leaks=0";
            } else if (std::ranges::none_of(dropped, isDropped)) {
                variables.emplace_back(text);
            }
        }
        variables.push_back(sanitizer);
        std::vector<char*> environment;
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, Out().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, Err().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) throw std::runtime_error("cannot start " + program.string());
        return pid;
    }

    std::filesystem::path Data() const { return _folder / "data"; }
    std::filesystem::path Log() const { return Data() / "kestro.log"; }
    std::filesystem::path Out() const { return _folder / "stdout.txt"; }
    std::filesystem::path Err() const { return _folder / "stderr.txt"; }

private:
    std::filesystem::path _folder;
};

TEST_F(QuietTerminalTest, FirstStartSaysOnlyWhereTheLogIsAndTheLogKeepsEveryLine) {
    const int status = RunFirstStart();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;

    EXPECT_EQ(ReadAll(Out()), fmt::format("Kestro is running; its log is {}\n", Log().string()));
    EXPECT_EQ(ReadAll(Err()), "");

    const std::string log = ReadAll(Log());
    EXPECT_NE(log.find("Local load failed"), std::string::npos) << log;
    EXPECT_NE(log.find("Remote load failed with error NO_REMOTE_SAVE"), std::string::npos) << log;
}

// The libraries that look for a display say why they find none on standard error; that goes to the log.
TEST_F(QuietTerminalTest, WithNoDisplayOneLineSaysSoAndNamesTheLogThatTellsWhatHappened) {
    for (const std::string_view driver : {"", "x11"}) {
        SCOPED_TRACE(fmt::format("SDL_VIDEODRIVER={}", driver));
        const int status = RunWithoutDisplay(driver);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;

        EXPECT_EQ(ReadAll(Out()), "");
        const std::string said = ReadAll(Err());
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_TRUE(said.starts_with("kestro: There is no display")) << said;
        EXPECT_TRUE(said.ends_with(fmt::format("; its log is {}\n", Log().string()))) << said;
        EXPECT_THAT(ReadAll(Log()), testing::HasSubstr("Cannot open the game's window: There is no display"));
    }
}

// Xlib's own handlers would print the server's error and end the game unsaved, with exit code 1.
TEST_F(QuietTerminalTest, AWindowDestroyedFromOutsideOrALostDisplaySavesAndEndsTheGameCleanly) {
    for (const bool displayLost : {false, true}) {
        SCOPED_TRACE(displayLost ? "the display is lost" : "the window is destroyed from outside");
        std::filesystem::remove_all(Data());
        std::filesystem::create_directories(Data());
        std::optional<VirtualDisplay> display(std::in_place, "800x1200");
        const pid_t pid = Start({}, {});
        WaitUntilPlaying();
        const std::filesystem::path save = Data() / "Save" / "LocalSave.json";
        std::error_code none;
        const auto savedBefore = std::filesystem::last_write_time(save, none);

        if (displayLost) {
            display.reset();
        } else {
            EXPECT_EQ(std::system("xdotool search --sync --name '^Kestro$' windowclose"), 0);
        }
        const int status = WaitForEnd(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; the log ends with\n"
            << Tail(ReadAll(Log()));
        EXPECT_EQ(ReadAll(Out()), fmt::format("Kestro is running; its log is {}\n", Log().string()));
        EXPECT_EQ(ReadAll(Err()), "");
        EXPECT_TRUE(std::filesystem::exists(save));
        if (!none && std::filesystem::exists(save))
            EXPECT_GT(std::filesystem::last_write_time(save), savedBefore) << "saved as it ended";
        const std::string log = ReadAll(Log());
        const std::string_view said =
            displayLost ? "The display is gone; quitting" : "The window was destroyed from outside; quitting";
        const std::size_t first = log.find(said);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(said, first + 1), std::string::npos) << "said once";
    }
}

}  // namespace
}  // namespace Norvane::Testing
