#pragma once

#include "kernel/boot/kernel.h"
#include "kernel/diagnostics/assertion_system.h"
#include "kernel/json/json_system.h"
#include "kernel/kernel_types.h"
#include "server_client/engine/web_call_engine.h"
#include "server_client/login/login_task.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"
#include "server_client/server_client_types.h"
#include "support/local_server.h"
#include "support/recording_analytics.h"

namespace Norvane::Testing {

/// An app container with the bus, JSON, recorded analytics, the shipped settings and the server client, for a test that
/// brings its own server. Scenes that the test loads get containers beneath it.
class ServerClientTest : public EngineTest {
protected:
    /// Runs at every start, before the server client is installed: register types and bind app-wide services here.
    /// When it binds an `IGameStaticModel`, it must also bind the dynamic model and the profile.
    virtual void Prepare(Container& app) {}

    /// Once for each runtime.
    void StartClient(const std::string& baseUrl) {
        using namespace Core;
        RegisterKernelTypes(GetTypes());
        RegisterServerClientTypes(GetTypes());
        UseServerAt(baseUrl);

        Container& app = runtime->AppContainer();
        DIMessageBusInstaller::Install(app);
        DIJsonInstaller::Install(app);
        DiAssertionSystemInstaller::Install(app);
        analytics = &RecordingAnalytics::Install(app);
        app.Instance<GameSettings>(GetContent().FindAsset<GameSettings>("settings/GameSettings"));
        app.Instance<KernelSettings>(GetContent().FindAsset<KernelSettings>("settings/KernelSettings"));
        GetContent().FindAsset<DebugSettings>("settings/DebugSettings")->InstallBindings(app);
        Prepare(app);

        constexpr std::string_view kScene = R"({{"container": "app", "objects": [
            {{"template": "app/server_client", "name": "ServerClient", "with": {{"coreModels": {}}}}},
            {{"name": "Login", "components": {{"TaskLoginOrRegister": {{}}}}}}]}})";
        GetContent().Put(Scenes::FileOf("server_client"), fmt::format(kScene, !app.Has<IGameStaticModel>()));
        GetScenes().Load("server_client", LoadMode::Additive);
    }

    /// Runs the login task until it has completed or failed.
    std::optional<Core::LoginErrorEvent> TryLogIn() {
        std::optional<Core::LoginErrorEvent> error;
        const Connection listening =
            App<Core::IMessageBus>().Connect<Core::LoginErrorEvent>([&error](const auto& event) { error = event; });
        auto& task = Get<Core::TaskLoginOrRegister>("Login");
        task.SetCompleted(false);
        task.DoStart();
        EXPECT_TRUE(RunUntil([&] { return error || task.IsCompleted(); })) << "the login never ended";
        return error;
    }

    /// Runs frames until no server call is queued or in flight.
    void FinishCalls() {
        EXPECT_TRUE(RunUntil([this] { return !App<Core::IWebCallEngine>().HasPendingCalls(); }));
    }

    /// `App<Core::UserModel>().id_user`
    template <class T>
    T& App() {
        return runtime->AppContainer().Resolve<T>();
    }
    template <class T>
    std::shared_ptr<T> NewCall() {
        return App<Core::CallFactory>().Create<T>();
    }

    RecordingAnalytics* analytics{};
};

/// The same, logged in to the real local server when the test begins. To change what the login brings, edit `server`
/// in the fixture's constructor or in `Prepare`.
class LoggedInTest : public ServerClientTest {
protected:
    void SetUp() override { LogIn(); }

    /// As the next start of the program: same data folder, same server, same player.
    void RestartAndLogIn(const std::function<void(RuntimeOptions&)>& adjust = nullptr) {
        Restart(adjust);
        LogIn();
    }

    TestServer server{runtime};

private:
    void LogIn() {
        StartClient(server.BaseUrl());
        const auto error = TryLogIn();
        ASSERT_FALSE(error) << "the login failed with code " << error->errorCode;
    }
};

}  // namespace Norvane::Testing
