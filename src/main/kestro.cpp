#include <random>

#include "main/command_line.h"
#include "platform/audio/audio.h"

int main(int argc, char** argv) {
    using namespace Norvane;
    ApplicationOptions options;
    options.runtime.seed = std::random_device()();
    CLI::App commandLine("Kestro: chop, carry, sell, and build a house in every city.", "kestro");
    AddGameFlags(commandLine, options);

    return RunProgram(commandLine, argc, argv, [&] {
        CatchQuitSignals();
        Application application(options);
        Window window(application.GetRuntime(), GameWindow(true));
        GetModule<AudioMixer>().OpenDevice();
        application.Start();
        window.RunUntilQuit(WasQuitSignalled);
        QuitGracefully(application.GetRuntime());
        return 0;
    });
}
