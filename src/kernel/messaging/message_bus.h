#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// Marks the records that travel on the bus: `struct DoorOpened : IMessageBusEvent { int id; };`.
struct IMessageBusEvent {};

template <class T>
using BusHandler = Delegate<void(const T&)>;

/// A handler of any event type, as a bus keeps it.
class AnyBusHandler {
public:
    template <std::derived_from<IMessageBusEvent> T>
    explicit AnyBusHandler(BusHandler<T> handler) : _typed(std::make_shared<Typed<T>>(std::move(handler))) {}

    TypeId EventType() const { return _typed->EventType(); }
    void operator()(const IMessageBusEvent& data) const { _typed->Call(data); }
    bool operator==(const AnyBusHandler& other) const { return _typed->Equals(*other._typed); }

private:
    struct Base {
        virtual ~Base() = default;
        virtual TypeId EventType() const = 0;
        virtual void Call(const IMessageBusEvent& data) const = 0;
        virtual bool Equals(const Base& other) const = 0;
    };
    template <class T>
    struct Typed : Base {
        explicit Typed(BusHandler<T> given) : handler(std::move(given)) {}
        TypeId EventType() const override { return TypeOf<T>(); }
        void Call(const IMessageBusEvent& data) const override { handler(static_cast<const T&>(data)); }
        bool Equals(const Base& other) const override {
            return other.EventType() == TypeOf<T>() && static_cast<const Typed&>(other).handler == handler;
        }
        BusHandler<T> handler;
    };

    std::shared_ptr<const Base> _typed;
};

/// Calls the handlers of exactly the posted type, at once and in subscription order. A handler that throws, or whose
/// object is gone, is silently unsubscribed. Changes made during a post count from the next post on.
class IMessageBus {
public:
    virtual ~IMessageBus() = default;

    /// `Subscribe<DoorOpened>({this, &Bell::Ring})`
    template <class T>
    void Subscribe(BusHandler<T> handlerToAdd) {
        Add(AnyBusHandler(std::move(handlerToAdd)));
    }
    /// Removes the last equal handler.
    template <class T>
    void UnSubscribe(BusHandler<T> handlerToRemove) {
        Remove(AnyBusHandler(std::move(handlerToRemove)));
    }
    /// Subscribes for as long as the connection lasts.
    template <class T>
    Connection Connect(BusHandler<T> handler) {
        return Hold(AnyBusHandler(std::move(handler)));
    }
    template <std::derived_from<IMessageBusEvent> T>
    void Notify(const T& data) {
        Post(TypeOf<T>(), data);
    }

    // What the typed operations above come down to.
    virtual void Add(AnyBusHandler handler) = 0;
    virtual void Remove(const AnyBusHandler& handler) = 0;
    virtual void Post(TypeId type, const IMessageBusEvent& data) = 0;
    virtual void Dispose() = 0;

private:
    Connection Hold(AnyBusHandler handler);
};

/// Posts on a global bus first and then on the plain one. Global subscribers hear only what is posted through this.
class IMessageBusGlobalSubscriber : public IMessageBus {
public:
    template <class T>
    void SubscribeToGlobalBus(BusHandler<T> handlerToAdd) {
        GlobalBus().Subscribe<T>(std::move(handlerToAdd));
    }
    template <class T>
    void UnSubscribeFromGlobalBus(BusHandler<T> handlerToRemove) {
        GlobalBus().UnSubscribe<T>(std::move(handlerToRemove));
    }
    template <class T>
    Connection ConnectToGlobalBus(BusHandler<T> handler) {
        return GlobalBus().Connect<T>(std::move(handler));
    }

private:
    virtual IMessageBus& GlobalBus() = 0;
};

/// Once disposed, it ignores every operation.
class MessageBus : public IMessageBus, public IContainerDisposable, public Tracked {
public:
    void Add(AnyBusHandler handler) override;
    void Remove(const AnyBusHandler& handler) override;
    void Post(TypeId type, const IMessageBusEvent& data) override;
    void Dispose() override;

    template <class T>
    bool Contains() const {
        return _handlers.contains(TypeOf<T>());
    }
    /// Of the event types that have a handler.
    int Count() const { return static_cast<int>(_handlers.size()); }
    void Clear() { _handlers.clear(); }

private:
    std::unordered_map<TypeId, std::vector<AnyBusHandler>> _handlers;
    bool _initialized = true;
};

class MessageBusController : public IMessageBusGlobalSubscriber, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_localBus); }

    void Add(AnyBusHandler handler) override { _localBus->Add(std::move(handler)); }
    void Remove(const AnyBusHandler& handler) override;
    void Post(TypeId type, const IMessageBusEvent& data) override;
    void Dispose() override;
    void ClearLocalBus() { _localBus->Dispose(); }

private:
    IMessageBus& GlobalBus() override { return _globalBus; }

    MessageBus _globalBus;
    Ref<IMessageBus> _localBus;
};

class DIMessageBusInstaller : public Component, public IInstaller {
public:
    static void Install(Container& container);
    void InstallBindings(Container& container) override { Install(container); }
};

}  // namespace Norvane::Core
