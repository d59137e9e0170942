#pragma once

#include "server_client/calls/call_base.h"

namespace Norvane::Core {

class IJsonSystem;
class ISecuritySigner;

/// Posted once for every try.
struct CallStartedEvent : IMessageBusEvent {
    explicit CallStartedEvent(std::shared_ptr<CallBase> call) : Call(std::move(call)) {}
    std::shared_ptr<CallBase> Call;
};

/// The reply was a success, or a failure with a no-error code.
struct CallSuccessEvent : IMessageBusEvent {
    CallSuccessEvent(std::shared_ptr<CallBase> call, std::string reply);
    std::shared_ptr<CallBase> Call;
    std::string Reply;
};

struct CallServerErrorEvent : IMessageBusEvent {
    CallServerErrorEvent(std::shared_ptr<CallBase> call, int errorCode, std::string reply);
    std::shared_ptr<CallBase> Call;
    std::string ErrorId;
    int ErrorCode;
    std::string Reply;
};

/// Reading the reply, or one of the call's callbacks, threw.
struct CallClientErrorEvent : IMessageBusEvent {
    struct Failure {
        std::string Message;
        /// Of the place where it was caught.
        std::string StackTrace;
    };

    CallClientErrorEvent(std::shared_ptr<CallBase> call, Failure exception, std::string reply);
    Failure Exception;
    std::shared_ptr<CallBase> Call;
    std::string Reply;
};

/// A web page came in place of the reply.
struct CallProxyErrorEvent : IMessageBusEvent {
    explicit CallProxyErrorEvent(std::shared_ptr<CallBase> call);
    std::shared_ptr<CallBase> Call;
    std::string ErrorId = "PROXY_ERROR";
    int ErrorCode;
    std::string Reply = "Your ISP or proxy is blocking the connection to the game servers.";
};

/// True for the codes that fail a call without being an error of the server.
bool IsNoErrorCode(int errorCode);

class IWebCallScheduler {
public:
    virtual ~IWebCallScheduler() = default;
    virtual void AddRequest(std::shared_ptr<CallBase> callToEnqueue) = 0;
    /// Takes the call out of the queue; null when there is none.
    virtual std::shared_ptr<CallBase> GetNextCallToProcess() = 0;
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
};

/// Urgent calls before normal ones, each in the order of arrival.
class WebCallDefaultScheduler : public IWebCallScheduler {
public:
    void AddRequest(std::shared_ptr<CallBase> callToEnqueue) override;
    std::shared_ptr<CallBase> GetNextCallToProcess() override;
    void Clear() override;
    bool IsEmpty() const override;

private:
    std::map<ePriority, std::deque<std::shared_ptr<CallBase>>> _queue;
};

class IWebCallEngine {
public:
    virtual ~IWebCallEngine() = default;
    virtual void AddNewCall(std::shared_ptr<CallBase> newCall) = 0;
    /// Starts the send loop anew; requests in flight go on.
    virtual void InitEngine() = 0;
    /// Drops every call, queued or in flight, without callbacks or events.
    virtual void Stop() = 0;
    /// Whether a call is queued or in flight: a program that quits runs frames while this holds.
    virtual bool HasPendingCalls() const = 0;
};

/// Signs and posts the calls one at a time, tries each up to three times while the network fails, reads the reply into
/// the call and announces the outcome on the bus.
class WebCallJsonEngine : public Component, public IWebCallEngine {
public:
    void InjectDependencies(Injector& inject) override;
    void WhenStarted() override { InitEngine(); }

    void AddNewCall(std::shared_ptr<CallBase> newCall) override;
    void InitEngine() override;
    void Stop() override;
    bool HasPendingCalls() const override;

private:
    void DoProcessCall(std::shared_ptr<CallBase> call);
    RoutineHandle StartRequest(std::shared_ptr<CallBase> call);
    Routine SendLoop();
    Routine Request(std::shared_ptr<CallBase> call);
    void HandleNetworkFailure(const std::shared_ptr<CallBase>& call, const std::string& reply);
    void HandleReply(const std::shared_ptr<CallBase>& call, const std::string& reply);
    void NotifyUnreadable(const std::shared_ptr<CallBase>& call, const JsonError& error, const std::string& reply);
    void NotifyClientError(const std::shared_ptr<CallBase>& call, const std::exception& error,
                           const std::string& reply);

    IWebCallScheduler* _scheduler{};
    ISecuritySigner* _signer{};
    CoreServerSettings* _serverSettings{};
    IJsonSystem* _json{};
    IMessageBusGlobalSubscriber* _messageBus{};
    RoutineHandle _sendLoop;
    std::vector<RoutineHandle> _requests;
};

}  // namespace Norvane::Core
