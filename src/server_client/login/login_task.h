#pragma once

#include "kernel/boot/task.h"
#include "platform/engine.h"
#include "server_client/login/login_events.h"

namespace Norvane::Core {

class CoreServerSettings;
class ICallGeoIp;
class ICallUserController;
class IGameDynamicModel;
class IGameStaticModel;
class IGenericDownloader;
class IWebCallEngine;

/// Logs in, or registers a device without a user id, and then loads the pictures of the game variables.
/// After a failure it posts `LoginErrorEvent` and stays open until its graph is started again.
class TaskLoginOrRegister : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    void AfterGeoIp();
    void DoRegister();
    void DoLogin();
    void LoggedIn();
    Routine OnPost();

    IGameStaticModel* _gameData{};
    ICallUserController* _callUserController{};
    IMessageBusGlobalSubscriber* _messageBus{};
    IGameDynamicModel* _dynamicModel{};
    Container* _diContainer{};
    CoreServerSettings* _serverSettings{};
    Ref<ICallGeoIp> _callGeoIp;
};

/// Drops every server call without its callbacks, as a restart needs before it logs in again.
class TaskStopWebCallEngine : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<IWebCallEngine> _webEngine;
    Ref<IGenericDownloader> _downloader;
};

}  // namespace Norvane::Core
