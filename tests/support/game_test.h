#pragma once

#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/game/game_system.h"
#include "main/application.h"
#include "server_client/security/core_server_settings.h"
#include "support/local_server.h"
#include "support/touch.h"

namespace Norvane::Testing {

/// The whole game, in this process, against the real local server. A test changes what it likes (content, preferences,
/// the stand-ins' switches) and then calls `Boot`.
class GameTest : public EngineTest {
protected:
    /// Runs before every boot, to lay content over the shipped: `UseContent("test_city")`, `GetContent().Put(...)`.
    virtual void PrepareContent() {}
    /// Runs before every boot, once the server stands: `server->SetVariable(...)`.
    virtual void PrepareServer() {}

    /// Lays tests/overlays/<name>/ over content/; its files hide those of the same path.
    static void UseContent(std::string_view name) { GetContent().AddRoot(TestsFolder() / "overlays" / name); }

    /// All that comes before the first scene.
    void PrepareBoot() {
        RegisterAllTypes(GetTypes());
        PrepareContent();
        server ? server->Start() : static_cast<void>(server.emplace(runtime));
        PrepareServer();
        server->ShipBundle();
        Core::UseServerAt(server->BaseUrl());
    }
    /// Loads the first scene; no frame has run yet.
    void Boot(std::string_view scene = kBootScene) {
        PrepareBoot();
        GetScenes().Load(scene);
    }

    /// Runs until the city of that level is being played, past the travel, and then through its greeting and the first
    /// tutorial's shots.
    void AwaitCity(int level) {
        const auto isThere = [level] {
            auto* game = GetScenes().FindComponent<Kestro::IGameSystem>();
            return game && game->IsPlaying() && Resolve<Kestro::ICitiesSystem>().CurrentCityLevel() == level &&
                   !GetScenes().Find(Kestro::CitiesUseCases::kTravelSceneName);
        };
        ASSERT_TRUE(RunUntil(isThere, 30));
        Run(15);
    }

    /// Quits as closing the window does, stays away for a while, and boots again on the same data folder.
    void QuitAndBoot(double secondsAway = 1) {
        QuitGracefully(*runtime);
        GetClock().Skip(secondsAway);
        Reboot();
    }
    /// Starts again on the same data folder, as after a quit or a kill.
    void Reboot() {
        Restart([debug = runtime->IsDebugBuild()](RuntimeOptions& options) { options.debugBuild = debug; });
        Boot();
    }

    /// From the active scene's container, or the app's.
    template <class T>
    static T& Resolve() {
        return GetScenes().Active().GetContainer().Resolve<T>();
    }

    std::optional<TestServer> server;
};

}  // namespace Norvane::Testing
