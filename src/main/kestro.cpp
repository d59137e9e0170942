#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "main/command_line.h"
#include "platform/audio/audio.h"

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): one that escapes is a bug, and ends the program
    using namespace Norvane;
    ApplicationOptions options;
    options.runtime.seed = std::random_device()();
    // A player needs to hear of errors only; warnings and the rest stay in the log file.
    options.consoleLevel = LogLevel::Error;
    CLI::App commandLine("Kestro: chop, carry, sell, and build a house in every city.", "kestro");
    AddGameFlags(commandLine, options);

    return RunProgram(commandLine, argc, argv, [&] {
        CatchQuitSignals();
        Application application(options);
        const std::string log = (application.GetRuntime().DataFolder() / "kestro.log").string();
        std::optional<Window> window;
        try {
            window.emplace(application.GetRuntime(), GameWindow(true));
        } catch (const GraphicsError& error) {
            // Errors would also be echoed to the terminal, which is to get one line.
            Log::Warning("Cannot open the game's window: {}", error.what());
            throw std::runtime_error(fmt::format("{}; its log is {}", error.what(), log));
        }
        fmt::print("Kestro is running; its log is {}\n", log);
        std::fflush(stdout);
        GetModule<AudioMixer>().OpenDevice();
        application.Start();
        window->RunUntilQuit(WasQuitSignalled);
        QuitGracefully(application.GetRuntime());
        if (window->IsDriverAbandoned()) {
            // Ending through the destructors and the exit handlers would call into the GL driver that was left.
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return 0;
    });
}
