#pragma once

#include <cstdlib>

#include "main/application.h"
#include "server_client/security/core_server_settings.h"

namespace Norvane::Fuzz {

/// The game on a data folder of its own, logged in. It lives for as long as the fuzzer runs.
class FuzzGame {
public:
    static FuzzGame& Get() {
        static FuzzGame* const game = new FuzzGame;
        return *game;
    }

    template <class T>
    T& App() {
        return _application.GetRuntime().AppContainer().Resolve<T>();
    }

private:
    FuzzGame() : _application(Options()) {
        _application.Start();
        for (int frame = 0; frame < 600 && App<Core::CoreServerSettings>().Session().empty(); ++frame) {
            _application.GetRuntime().Frame();
        }
        if (App<Core::CoreServerSettings>().Session().empty()) throw std::runtime_error("the game did not log in");
        // The fuzzers work beneath the game, which would only get in their way from here on.
        GetScenes().Unload(GetScenes().Active());
        _application.GetRuntime().GetLogger().written.Clear();
    }

    /// Beside the program, and emptied at every start.
    static ApplicationOptions Options() {
        ApplicationOptions options;
        options.runtime.dataFolder = std::filesystem::read_symlink("/proc/self/exe") += ".data";
        options.runtime.simulatedStart = FromUnixSeconds(1'800'000'000);
        std::filesystem::remove_all(options.runtime.dataFolder);
        return options;
    }

    Application _application;
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Norvane::Fuzz
