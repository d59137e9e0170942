// kestro-drive: the whole game on a simulated clock, played by a script.
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "drive/script.h"
#include "main/command_line.h"
#include "platform/text/format.h"

namespace Norvane::Drive {
namespace {

/// Simulated time runs ahead of the machine's, so the next run must not begin before this one's end.
constexpr std::string_view kClockFile = "drive_clock";

struct DriveOptions {
    ApplicationOptions application;
    std::optional<std::int64_t> now;
    bool render = false;
    std::string scriptFile;
};

DateTime StartTime(const DriveOptions& options) {
    if (options.now) return FromUnixSeconds(*options.now);
    const std::optional<std::string> lastEnd = TryReadFile(options.application.DataFolder() / kClockFile);
    const std::int64_t real = ToUnixSeconds(Clock(std::nullopt).UtcNow());
    return FromUnixSeconds(std::max(real, TryParseLong(lastEnd.value_or("")).value_or(0)));
}

/// False at the end of the script, or on a quit signal, which a blocked read would sleep through.
bool NextLine(std::istream& lines, std::string& line) {
    constexpr int kPollMilliseconds = 50;
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    while (!WasQuitSignalled()) {
        if (&lines != &std::cin || poll(&input, 1, kPollMilliseconds) > 0) return !std::getline(lines, line).fail();
    }
    return false;
}

bool RunScript(std::istream& lines, Script& script) {
    std::setvbuf(stdin, nullptr, _IONBF, 0);  // or lines would wait where poll cannot see them
    for (std::string line; !script.HasQuit() && NextLine(lines, line);) {
        const Json reply = script.Run(line);
        if (reply.IsNull()) continue;
        std::cout << reply.Dump() << std::endl;
        if (!reply["ok"].AsBool()) return false;
    }
    return true;
}

int Drive(DriveOptions& options) {
    CatchQuitSignals();
    options.application.runtime.simulatedStart = StartTime(options);
    Application application(options.application);
    Runtime& runtime = application.GetRuntime();
    std::optional<Window> window;
    std::function<void(const std::string&)> screenshot;
    if (options.render) {
        window.emplace(runtime, GameWindow(false));
        screenshot = [&window](const std::string& file) { window->SaveScreenshot(file); };
    }
    application.Start();

    Player player(runtime, WasQuitSignalled);
    Script script(player, screenshot);
    std::ifstream file(options.scriptFile);
    const bool succeeded = RunScript(file.is_open() ? file : std::cin, script);
    QuitGracefully(runtime);
    WriteFileAtomically(runtime.DataFolder() / kClockFile, std::to_string(ToUnixSeconds(GetClock().UtcNow()) + 1));
    return succeeded ? 0 : 1;
}

}  // namespace
}  // namespace Norvane::Drive

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): one that escapes is a bug, and ends the program
    using namespace Norvane;
    Drive::DriveOptions options;
    CLI::App commandLine("Plays Kestro by a script, one command a line, and answers each with a line of JSON.",
                         "kestro-drive");
    AddGameFlags(commandLine, options.application);
    commandLine.add_option("--seed", options.application.runtime.seed, "The seed of the game's random numbers");
    commandLine.add_option("--now", options.now, "When the clock starts, in Unix seconds")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{INT32_MAX}));
    commandLine.add_flag("--render", options.render, "Allow screenshots");
    commandLine.add_flag_callback(
        "--verbose", [&] { options.application.consoleLevel = LogLevel::Info; }, "Log everything to standard error");
    commandLine.add_option("script", options.scriptFile, "The script; by default standard input")
        ->check(CLI::ExistingFile);
    return RunProgram(commandLine, argc, argv, [&] { return Drive::Drive(options); });
}
