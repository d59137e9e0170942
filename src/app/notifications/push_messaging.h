#pragma once

#include "kernel/boot/task.h"
#include "platform/engine.h"

namespace Norvane::Core {

class CallFactory;
struct GameSettings;

/// From the first login on, sends the device's push token to the game server: once for each version of the app, even
/// if the token changes meanwhile.
class PushTokenUploader {
public:
    static constexpr std::string_view kLastTokenKey = "last_token";
    static constexpr std::string_view kLastTokenVersionKey = "last_token_version";

    void Inject(Injector& inject);
    void ListenForLogin();
    void StopListeningForLogin() { _logins.Clear(); }
    void Unsubscribe();

private:
    void Subscribe();
    void OnToken(const std::string& token);

    GameSettings* _gameSettings{};
    CallFactory* _callFactory{};
    IMessageBusGlobalSubscriber* _bus{};
    Connections _logins;
    Connection _tokens, _messages;
};

/// Starts the mobile services and push messaging. Its object then survives scene loads.
class PushMessagingController : public Component {
public:
    void InjectDependencies(Injector& inject) override { _uploader.Inject(inject); }
    void WhenDestroyed() override { _uploader.Unsubscribe(); }

    /// `next` runs when the services' dependency check has finished, whatever its outcome.
    void Initialize(Action next);
    void Dispose() { _uploader.StopListeningForLogin(); }

private:
    PushTokenUploader _uploader;
};

class TaskInitializePushMessaging : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<PushMessagingController> _controller;
};

class PushMessagingInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("controller", _controller); }
    void InstallBindings(Container& container) override { container.Instance<PushMessagingController>(*_controller); }

private:
    Ref<PushMessagingController> _controller;
};

}  // namespace Norvane::Core
