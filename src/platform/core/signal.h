#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace Norvane::Engine {

/// A callback without arguments. Test it before calling where it may be empty.
using Action = std::function<void()>;

template <class Signature>
class Delegate;

/// A callback that can be compared: two are equal when they name the same operation of the same object, or when one
/// is a copy of the other. It tests false once a `Tracked` object that it names is gone.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(T* object, Method method)
        : _call(std::make_shared<Function>(
              [object, method](Args... args) { return (object->*method)(std::forward<Args>(args)...); })),
          _object(object),
          _lifetime(LifetimeOf(object)) {
        static_assert(sizeof method <= sizeof _method);
        std::memcpy(_method.data(), &method, sizeof method);
    }
    template <class Callable>
        requires(!std::same_as<std::remove_cvref_t<Callable>, Delegate> && std::invocable<Callable&, Args...>)
    Delegate(Callable callable) : _call(std::make_shared<Function>(std::move(callable))) {}

    Result operator()(Args... args) const {
        if (!*this) ThrowNullReference(typeid(Delegate));
        const auto call = _call;
        return (*call)(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _call && *_call && !_lifetime.Ended(); }
    bool operator==(const Delegate& other) const {
        if (!_object) return _call == other._call;
        return _object == other._object && _method == other._method && _lifetime == other._lifetime;
    }

private:
    using Function = std::function<Result(Args...)>;
    std::shared_ptr<Function> _call;
    const void* _object = nullptr;
    std::array<char, 2 * sizeof(void*)> _method{};
    Lifetime _lifetime;
};

/// A subscription, which ends when this is destroyed or assigned to. It may outlive its signal.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(Action disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (const Action disconnect = std::exchange(_disconnect, nullptr)) disconnect();
    }
    explicit operator bool() const { return static_cast<bool>(_disconnect); }

private:
    Action _disconnect;
};

/// Subscriptions that end together.
class Connections {
public:
    void operator+=(Connection connection) { _connections.push_back(std::move(connection)); }
    void Clear() { _connections.clear(); }

private:
    std::vector<Connection> _connections;
};

/// Calls its handlers in subscription order. A handler added during a call waits for the next one; a handler removed
/// during a call is skipped. A handler may destroy the signal. Exceptions go to whoever raised it.
template <class... Args>
class Signal {
public:
    using Handler = Delegate<void(Args...)>;

    Signal() = default;
    Signal(Signal&&) = default;
    Signal& operator=(Signal&&) = default;

    Connection Connect(Handler handler) {
        return Connection([slot = std::weak_ptr(Append(std::move(handler)))] {
            if (const auto handler = slot.lock()) *handler = {};
        });
    }
    /// Subscribes until `Remove`, `Clear` or the end of the handler's object: `Add({this, &Door::Open})`.
    void Add(Handler handler) { Append(std::move(handler)); }
    /// Removes the last handler equal to this one.
    void Remove(const Handler& handler) {
        if (!_slots) return;
        for (auto slot = _slots->rbegin(); slot != _slots->rend(); ++slot) {
            if (**slot == handler) {
                **slot = {};
                return;
            }
        }
    }
    void Clear() {
        if (const auto slots = std::exchange(_slots, nullptr)) {
            for (const auto& slot : *slots) *slot = {};
        }
    }
    bool Empty() const {
        return !_slots || std::ranges::none_of(*_slots, [](const auto& slot) { return static_cast<bool>(*slot); });
    }

    void operator()(Args... args) const {
        const auto slots = _slots;
        if (!slots) return;
        for (const auto& slot : *slots) {
            if (*slot) (*slot)(args...);
        }
    }

private:
    using Slots = std::vector<std::shared_ptr<Handler>>;

    // The list is replaced rather than changed, so a call in progress keeps its snapshot for free.
    std::shared_ptr<Handler> Append(Handler handler) {
        auto slots = std::make_shared<Slots>();
        if (_slots) std::ranges::copy_if(*_slots, std::back_inserter(*slots), [](auto& slot) { return !!*slot; });
        slots->push_back(std::make_shared<Handler>(std::move(handler)));
        _slots = slots;
        return slots->back();
    }

    std::shared_ptr<const Slots> _slots;
};

}  // namespace Norvane::Engine
