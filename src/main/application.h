// The libraries put together: what the game, its scripted player, the benchmarks and the whole-game tests share.
#pragma once

#include "local_server/local_server.h"
#include "platform/io/files.h"

namespace Norvane {

inline constexpr std::string_view kBootScene = "Kestro - Boot";

/// Those of every library.
void RegisterAllTypes(TypeRegistry& types);

/// The names that `--scene` takes.
std::vector<std::string> SampleScenes();

/// Lays content/samples/<name>/ over the content, when there is one: the data and settings that a sample has in place
/// of the game's.
void UseSampleContent(std::string_view name);

/// Sends the quit notice, and runs frames for up to 2 s while server calls are unanswered.
void QuitGracefully(Runtime& runtime);

struct ApplicationOptions {
    /// An empty data folder stands for the user's.
    RuntimeOptions runtime;
    /// Empty runs the local server inside the process.
    std::string serverUrl;
    /// Empty is the game itself.
    std::string sampleScene;
    /// Folders laid over the shipped content.
    std::vector<std::string> extraContent;
    LogLevel consoleLevel = LogLevel::Warning;

    /// A sample has a folder of its own within the player's, so that it cannot touch the save.
    std::filesystem::path DataFolder() const;
};

/// One run of the game on a data folder, which it locks. Throws, with a line for the user, when it cannot begin.
class Application {
public:
    explicit Application(ApplicationOptions options);

    Runtime& GetRuntime() { return _runtime; }
    /// Loads the first scene. A window, if there is to be one, comes first: it settles the screen's size.
    void Start();

private:
    ApplicationOptions _options;
    FolderLock _lock;
    Runtime _runtime;
    std::optional<Core::Server::LocalServer> _server;
};

}  // namespace Norvane
