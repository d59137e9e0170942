#pragma once

#include <mutex>

#include "local_server/commands.h"
#include "platform/io/files.h"
#include "platform/io/http_host.h"

namespace Norvane::Core::Server {

struct LocalServerOptions {
    /// The game's: the server reads its secrets.json, and keeps its own files in server/.
    std::filesystem::path dataFolder;
    /// 0 takes a free one.
    int port = 0;
    /// The machine's clock, as the server's threads shall read it.
    std::function<DateTime()> now;
};

/// The stand-in for the game server, the storage bucket and the geolocation service. It serves on the loopback
/// address from its construction to its end.
class LocalServer {
public:
    /// Throws `std::runtime_error`, with a line for the user, when the folder or the port cannot be used.
    LocalServer(LocalServerOptions options, ServerData data);
    /// Inside the game: on the runtime's data folder, content and clock. The runtime must outlive it.
    explicit LocalServer(Runtime& runtime);

    /// "http://127.0.0.1:PORT/", under which lie "index.php/<command>", "bucket/" and "json.gp".
    std::string BaseUrl() const { return _host.BaseUrl(); }
    int Port() const { return _host.Port(); }

    /// Changes what is served, between two requests.
    void EditData(const std::function<void(ServerData&)>& edit);

private:
    HttpHost::Reply Answer(const HttpHost::Request& request);
    Json AnswerCommand(std::string_view name, const HttpForm& form);
    Json Run(const Command& command, const Json& parameters);
    std::optional<std::string> FindInBucket(std::string_view path);

    std::function<DateTime()> _now;
    ServerData _data;
    std::string _signingSecret;
    FolderLock _folderLock;
    Store _store;
    const CommandTable _commands = AllCommands();
    std::mutex _mutex;
    /// Last, so that its threads end before what they use.
    HttpHost _host;
};

}  // namespace Norvane::Core::Server
