// A server call is one object for one request. It carries the command and the parameters there, and the reply is read
// into the members that its `Fields` lists, and through them into the shared models.
//
//     class CallRename : public PlayerStateCall {
//     public:
//         using Factory = CallCreator<CallRename>;
//         CallRename() : PlayerStateCall("User/Rename") {}
//         void SetName(std::string name) { AddParameter("name", std::move(name)); }
//     };
//
//     BindCallFactories<CallRename>(container);
//
//     const auto call = _callFactory->Create<CallRename>();
//     call->SetName("Ada");
//     call->Call(Guarded(this, [this](CallBase& done) { Renamed(done.As<CallRename>()); }), nullptr);
#pragma once

#include "kernel/messaging/message_bus.h"
#include "platform/engine.h"
#include "server_client/security/core_server_settings.h"

namespace Norvane::Core {

class CallBase;
class IAnalyticsProvider;
class IGameDynamicModel;
class IWebCallEngine;
struct KernelSettings;
class ServerTimeController;
class UserModel;

using CallCallback = std::function<void(CallBase&)>;

enum class ePriority { PRIORITY_NORMAL = 0, PRIORITY_URGENT = 1, PRIORITY_NOW = 2 };

/// An optional observer of every call.
class IServerCallEventsListener {
public:
    virtual ~IServerCallEventsListener() = default;
    virtual void OnServerCallStart(CallBase& call) = 0;
    virtual void OnServerCallFinished(CallBase& call, bool hasSucceed) = 0;
};

struct OnCallBaseOk : IMessageBusEvent {
    explicit OnCallBaseOk(std::shared_ptr<CallBase> call) : CallObject(std::move(call)) {}
    std::shared_ptr<CallBase> CallObject;
};

/// The server refused a call because the session is open on another device.
struct OnCallAnotherDeviceError : IMessageBusEvent {
    explicit OnCallAnotherDeviceError(std::shared_ptr<CallBase> call) : CallObject(std::move(call)) {}
    std::shared_ptr<CallBase> CallObject;
};

/// A call that sends no session.
class CallBase : public Injectable, public Record, public std::enable_shared_from_this<CallBase> {
public:
    enum eResult { RESULT_FATAL_ERROR = 0, RESULT_OK = 1, RESULT_CALL_ERROR = 2 };

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    /// Adds the common parameters and queues the request; the engine keeps the call alive. Either callback may be
    /// empty. They may run after their owner is gone, so guard them.
    virtual void Call(CallCallback actionOnOk = nullptr, CallCallback actionOnFail = nullptr);
    /// For the engine, once the reply has been read or the failure has been set.
    void ProcessResult();

    /// The call that a callback was given, by its own class.
    template <std::derived_from<CallBase> T>
    T& As() {
        return dynamic_cast<T&>(*this);
    }
    const std::string& Command() const { return _command; }
    ePriority Priority() const { return _priority; }
    int LeftTries() const { return _leftTries; }
    void SetLeftTries(int tries) { _leftTries = tries; }

    int result = RESULT_FATAL_ERROR;
    int errorCode = -1;
    OrderedMap<std::string, Json> callParameters;

protected:
    explicit CallBase(std::string command, ePriority priority = ePriority::PRIORITY_NORMAL);

    /// A replaced parameter keeps its place. `ToJson` makes the value of a list or a record.
    void AddParameter(std::string_view parameter, Json value);
    /// Throws when the parameter is there already.
    void AddParameterOnce(std::string_view parameter, Json value);

    // An override does its own work first, and then calls these.
    virtual void OnTerminatedOk();
    virtual void OnTerminatedFail();

    IMessageBusGlobalSubscriber* _messageBus{};
    CoreServerSettings* _serverSettings{};

private:
    void ReportFailure(bool takenOver);

    int _leftTries = 0;
    std::string _command;
    ePriority _priority;
    CallCallback _actionOnOk, _actionOnFail;
    Ref<IWebCallEngine> _callEngine;
    GameSettings* _gameSettings{};
    IAnalyticsProvider* _analyticsProvider{};
    ServerTimeController* _serverTimeController{};
    KernelSettings* _kernelSettings{};
    Ref<IServerCallEventsListener> _serverEventsListener;
};

/// A call that sends the session that was valid when it was made.
class SessionCall : public CallBase {
public:
    void WhenInjected() override;

protected:
    using CallBase::CallBase;
};

/// A call that sends the session that is valid when it is started.
class CallSessionBinded : public CallBase {
public:
    void Call(CallCallback actionOnOk = nullptr, CallCallback actionOnFail = nullptr) override;

protected:
    using CallBase::CallBase;
};

/// A `SessionCall` whose reply fills the player's profile and server-side state.
class PlayerStateCall : public SessionCall {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    UserModel* player{};
    IGameDynamicModel* dynamicData{};

protected:
    using SessionCall::SessionCall;
};

class ICallCreator {
public:
    virtual ~ICallCreator() = default;
    virtual std::shared_ptr<CallBase> CreateCall() = 0;
};

/// Makes calls by their class, through the creators that the installers have bound.
class CallFactory : public Injectable {
public:
    void Add(const std::type_info& callType, ICallCreator& creator, bool ignoreOverwrite);
    /// Forgets the creator, unless another has taken its place.
    void Remove(const std::type_info& callType, const ICallCreator& creator);

    /// Null, with a logged error, when no factory of that class was bound.
    template <std::derived_from<CallBase> K>
    std::shared_ptr<K> Create() {
        const std::shared_ptr<CallBase> call = Create(typeid(K));
        return call ? std::shared_ptr<K>(call, &call->As<K>()) : nullptr;
    }

private:
    std::shared_ptr<CallBase> Create(const std::type_info& callType);

    std::unordered_map<TypeId, Ref<ICallCreator>> _factories;
};

/// Stays registered in the `CallFactory` for as long as its container lives, so a scene may bind calls of its own.
class CallCreatorBase : public ICallCreator, public IContainerDisposable, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;
    void Dispose() override;

protected:
    CallCreatorBase(const std::type_info& callType, bool overwrites) : _callType(callType), _overwrites(overwrites) {}

    Container* _container{};

private:
    const std::type_info& _callType;
    bool _overwrites;
    Ref<CallFactory> _callFactory;
};

template <class T>
class CallCreator : public CallCreatorBase {
public:
    CallCreator() : CallCreatorBase(typeid(T), false) {}
    std::shared_ptr<T> Create() { return _container->Create<T>(); }
    std::shared_ptr<CallBase> CreateCall() override { return Create(); }
};

/// Replaces a call class by a subclass, which must be bound as a transient.
template <class OriginalCall, std::derived_from<OriginalCall> NewCall>
class CallFactoryOverwrite : public CallCreatorBase {
public:
    CallFactoryOverwrite() : CallCreatorBase(typeid(OriginalCall), true) {}
    std::shared_ptr<CallBase> CreateCall() override { return _container->ResolveShared<NewCall>(); }
};

/// Binds each call's `Factory`, which registers itself in the `CallFactory` when the container starts.
template <class... Calls>
void BindCallFactories(Container& container) {
    (container.Single<CallCreator<Calls>>().Eager(), ...);
}

/// A diagnostic call: the server answers the voice as its message.
class CallEcho : public CallBase {
public:
    using Factory = CallCreator<CallEcho>;
    CallEcho() : CallBase("echo") {}
    void Fields(FieldList& field) override;
    void SetVoice(std::string voice) { AddParameter("voice", std::move(voice)); }

    std::string message;
};

}  // namespace Norvane::Core
