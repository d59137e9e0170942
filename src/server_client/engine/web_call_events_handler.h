#pragma once

#include "server_client/engine/web_call_engine.h"

namespace Norvane::Core {

class IAssertionSystem;

class IWebCallEngineEventsHandler : public IContainerInitializable, public IContainerDisposable {};

/// Reports the start and the outcome of every server call to analytics, with the secrets masked.
class WebCallJsonEngineEventsHandler : public IWebCallEngineEventsHandler, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void Initialize() override;
    void Dispose() override;

    void OnCallStarted(const CallStartedEvent& callEvent);
    void OnCallSuccess(const CallSuccessEvent& callEvent);
    void OnCallClientError(const CallClientErrorEvent& errorEvent);
    void OnCallServerError(const CallServerErrorEvent& errorEvent);
    void OnProxyErrorEvent(const CallProxyErrorEvent& errorEvent);

private:
    // What the bus calls: each passes its event on to the reaction above (a proxy error goes to its reaction
    // directly). The bus delivers an event only to the handlers of its own type, so no other value reaches them.
    void OnCallStatedEvent(const CallStartedEvent& callEvent) { OnCallStarted(callEvent); }
    void OnCallSuccessEvent(const CallSuccessEvent& callEvent) { OnCallSuccess(callEvent); }
    void OnServerErrorEvent(const CallServerErrorEvent& errorEvent) { OnCallServerError(errorEvent); }
    void OnClientErrorEvent(const CallClientErrorEvent& errorEvent) { OnCallClientError(errorEvent); }

    void SendReceived(std::string name, std::string_view reply, std::vector<std::string> categories);

    IMessageBusGlobalSubscriber* _messageBus{};
    IAnalyticsProvider* _analyticsProvider{};
    IJsonSystem* _jsonSystem{};
    IAssertionSystem* _assertion{};
    Connections _subscriptions;
};

}  // namespace Norvane::Core
