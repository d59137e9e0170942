#pragma once

#include <chrono>
#include <thread>

#include "local_server/local_server.h"
#include "support/engine_test.h"
#include "support/test_port.h"

namespace Norvane::Testing {

/// The real local server, on the data folder, content and clock of an `EngineTest`: `TestServer server{runtime};`.
/// It goes on serving across a `Restart`, and stops and starts again at the same address: on a `TestPort`, which
/// nothing else takes meanwhile. The client has no shipped copy of the bundle until `ShipBundle`.
class TestServer {
public:
    using ServerData = Core::Server::ServerData;

    explicit TestServer(const std::unique_ptr<Runtime>& runtime) : _runtime(runtime) { Start(); }

    const std::string& BaseUrl() const { return _baseUrl; }

    /// Connections are refused until `Start`.
    void Stop() { _server.reset(); }
    /// Serves again at the same address, with the accounts that it had, and the content as it is now.
    void Start() {
        Stop();
        // The port is ours alone; a server that has just stopped may still take a moment to let it go.
        for (int attempt = 1;; ++attempt) {
            try {
                _server.emplace(
                    Core::Server::LocalServerOptions{.dataFolder = _runtime->DataFolder(),
                                                     .port = _port.Number(),
                                                     .now = [this] { return _runtime->GetClock().UtcNow(); }},
                    ServerData::FromContent(_runtime->GetContent()));
                break;
            } catch (const std::runtime_error&) {
                if (attempt == kStartAttempts) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        _baseUrl = _server->BaseUrl();
    }

    void EditData(const std::function<void(ServerData&)>& edit) { _server->EditData(edit); }
    void ShipBundle() {
        EditData([this](ServerData& data) { data.bundle.ShipIn(_runtime->GetContent()); });
    }
    void SetVariable(std::string_view name, std::string_view type, std::string_view value) {
        EditData([&](ServerData& data) { data.SetVariable(name, type, value); });
    }
    /// "FR", "EU"
    void SetCountry(std::string_view country, std::string_view continent) {
        EditData([&](ServerData& data) {
            data.geolocation.Set("geoplugin_countryCode", country);
            data.geolocation.Set("geoplugin_continentCode", continent);
        });
    }

private:
    static constexpr int kStartAttempts = 100;

    const std::unique_ptr<Runtime>& _runtime;
    TestPort _port;
    std::optional<Core::Server::LocalServer> _server;
    std::string _baseUrl;
};

}  // namespace Norvane::Testing
