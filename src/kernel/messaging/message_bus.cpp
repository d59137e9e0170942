/*
 * Keeps handlers in one chain per event type and runs that chain when an event of the type is
 * posted. The typed calls of the interface arrive here as Add, Remove and Post.
 * MessageBusController owns a global bus beside an injected local one, and its Post reaches both.
 */
#include "kernel/messaging/message_bus.h"

namespace Norvane::Core {

Connection IMessageBus::Hold(AnyBusHandler handler) {
    Add(handler);
    return Connection([bus = Ref<IMessageBus>(this), handler] {
        if (bus) bus->Remove(handler);
    });
}

void MessageBus::Add(AnyBusHandler handler) {
    if (!_initialized) return;
    auto& chain = _handlers[handler.EventType()];
    chain.push_back(std::move(handler));
}

void MessageBus::Remove(const AnyBusHandler& handler) {
    const auto found = _handlers.find(handler.EventType());
    if (found == _handlers.end()) return;
    auto& chain = found->second;
    const auto last = std::find(chain.rbegin(), chain.rend(), handler);
    // A reverse iterator's base() lies one past its element, hence the extra step: for A in the
    // chain A, B, A this erases index 2.
    if (last != chain.rend()) chain.erase(std::next(last).base());
    // Count and Contains look only at the map's keys, so an empty chain must not stay behind.
    if (chain.empty()) _handlers.erase(found);
}

void MessageBus::Post(TypeId type, const IMessageBusEvent& data) {
    const auto found = _handlers.find(type);
    if (found == _handlers.end()) return;
    const Lifetime lifetime = GetLifetime();  // a handler may unload the scene that owns this bus
    // Handlers may subscribe or unsubscribe during the loop, which would invalidate iterators into
    // the live chain. One removed midway is still called this time.
    const std::vector<AnyBusHandler> snapshot = found->second;
    for (const AnyBusHandler& handler : snapshot) {
        try {
            handler(data);
        } catch (...) {
            if (!lifetime.Ended()) Remove(handler);
        }
    }
}

void MessageBus::Dispose() {
    Clear();
    _initialized = false;
}

void MessageBusController::Remove(const AnyBusHandler& handler) {
    if (_localBus) _localBus->Remove(handler);
}

void MessageBusController::Post(TypeId type, const IMessageBusEvent& data) {
    // Copied first, because a global handler may destroy this controller, and the member could not
    // be read afterwards.
    const Ref<IMessageBus> localBus = _localBus;
    _globalBus.Post(type, data);
    if (localBus) localBus->Post(type, data);
}

void MessageBusController::Dispose() {
    _globalBus.Dispose();
    ClearLocalBus();
}

void DIMessageBusInstaller::Install(Container& container) {
    container.Single<MessageBus, IMessageBus>().Eager();
    container.Single<MessageBusController, IMessageBusGlobalSubscriber>().Eager();
}

}  // namespace Norvane::Core
