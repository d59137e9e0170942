/*
 * Binds the flags to the application's options, runs the program body and records quit signals.
 * `AddGameFlags` only registers references into `options`, so that object has to outlive the
 * parse. The values arrive when `RunProgram` parses, just before it calls the body, and a standard
 * exception from either ends there as an exit code.
 */
#include "main/command_line.h"

#include <csignal>
#include "platform/sdk/device.h"
#include "platform/text/format.h"

namespace Norvane {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

// Without an 'x', `cross` becomes the text's size, so "800" leaves an empty text for the height.
// With a bare `npos`, `cross + 1` would wrap to 0 and read 800 a second time.
Vec2 ParseSize(std::string_view text) {
    constexpr int kSmallest = 160, kLargest = 8192;
    const std::size_t cross = std::min(text.find('x'), text.size());
    const int width = TryParseInt(text.substr(0, cross)).value_or(0);
    const int height = TryParseInt(text.substr(std::min(cross + 1, text.size()))).value_or(0);
    if (std::min(width, height) < kSmallest || std::max(width, height) > kLargest) {
        throw CLI::ValidationError("--size", fmt::format("expected WxH, each from {} to {}", kSmallest, kLargest));
    }
    return {width, height};
}

// Called in the middle of parsing; the throw skips the program body, and `RunProgram` turns it
// into exit code 0.
[[noreturn]] void ListScenes() {
    for (const std::string& name : SampleScenes()) fmt::print("{}\n", name);
    throw CLI::Success();
}

}  // namespace

void AddGameFlags(CLI::App& commandLine, ApplicationOptions& options) {
    RuntimeOptions& runtime = options.runtime;
    // Set before parsing, so it stays when the flag is absent; the check on the flag sees only a
    // value that was given.
    runtime.language = SystemLanguageCode();
    commandLine.add_option("--data-dir", runtime.dataFolder, "Where the save lives; by default $XDG_DATA_HOME/kestro");
    commandLine.add_option("--server", options.serverUrl, "The game server's URL; by default one runs inside the game");
    commandLine.add_option("--scene", options.sampleScene, "Start a sample scene instead of the game");
    commandLine.add_flag_callback("--list-scenes", ListScenes, "List the sample scenes");
    commandLine.add_option_function<std::string>(
        "--size", [&runtime](const std::string& text) { runtime.screenSize = ParseSize(text); },
        "The window's size, as WxH");
    commandLine.add_option("--language", runtime.language, "The device language; by default the system's")
        ->check(CLI::IsMember({"en", "es"}));
    commandLine.add_flag("--debug", runtime.debugBuild, "Behave as a debug build");
    commandLine.add_option("--content", options.extraContent, "A folder to lay over content/")
        ->check(CLI::ExistingDirectory)
        ->allow_extra_args(false);
}

int RunProgram(CLI::App& commandLine, int argc, char** argv, const std::function<int()>& program) {
    try {
        commandLine.parse(argc, argv);
        return program();
    } catch (const CLI::Success& request) {
        return commandLine.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", commandLine.get_name(), error.what());
        return 1;
    }
}

WindowOptions GameWindow(bool visible) {
    return {.title = "Kestro", .icon = "icon", .visible = visible};
}

void CatchQuitSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { quitSignalled = 1; });
    // Writing to a closed socket or pipe then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

bool WasQuitSignalled() {
    return quitSignalled != 0;
}

}  // namespace Norvane
