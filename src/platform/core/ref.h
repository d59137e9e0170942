#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/core/type_id.h"

namespace Norvane::Engine {

/// Thrown when an empty or dead reference is followed.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowNullReference(const std::type_info& type);

/// Follows a pointer that the caller relies on, throwing `NullReferenceError` instead of crashing when it is null.
template <class Pointer>
auto& Require(const Pointer& pointer) {
    if (!pointer) ThrowNullReference(typeid(std::remove_reference_t<decltype(*pointer)>));
    return *pointer;
}

/// Tells whether a `Tracked` object is still there. An empty one watches nothing and never ends. Main thread only.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime& other) : _state(other._state) {
        if (_state) ++_state->watchers;
    }
    Lifetime(Lifetime&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~Lifetime() {
        if (_state && --_state->watchers == 0) delete _state;
    }

    bool Ended() const { return _state && _state->ended; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Tracked;
    struct State {
        int watchers = 1;
        bool ended = false;
    };
    State* _state = nullptr;
};

/// Base of whatever a `Ref`, a `Delegate` or a routine must notice the end of. A copy has a lifetime of its own.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() {
        if (_lifetime._state) _lifetime._state->ended = true;
    }

    const Lifetime& GetLifetime() const {
        if (!_lifetime._state) _lifetime._state = new Lifetime::State;
        return _lifetime;
    }

protected:
    /// Makes the references to this object dead before its memory is released.
    void EndLifetime() { GetLifetime()._state->ended = true; }

private:
    mutable Lifetime _lifetime;
};

/// The lifetime of an object, also through an interface; an empty one when the object is not `Tracked`.
template <class T>
Lifetime LifetimeOf(const T* object) {
    const Tracked* tracked = nullptr;
    if constexpr (std::derived_from<T, Tracked>) {
        tracked = object;
    } else if constexpr (std::is_polymorphic_v<T>) {
        tracked = dynamic_cast<const Tracked*>(object);
    }
    return tracked ? tracked->GetLifetime() : Lifetime();
}

/// A weak handle to a scene object, a component or any other `Tracked` object, by its class or by an interface.
/// It tests false once the thing is gone, and throws when followed then. To an object that is not `Tracked` it is
/// a plain pointer that throws when null.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _lifetime(LifetimeOf(object)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& object) : Ref(static_cast<T*>(&object)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _object(other.Get()), _lifetime(other.GetLifetime()) {}

    /// Null when empty or dead.
    T* Get() const { return _lifetime.Ended() ? nullptr : _object; }
    T& operator*() const {
        T* object = Get();
        if (!object) ThrowNullReference(typeid(T*));
        return *object;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return Get() != nullptr; }

    /// All empty and dead references are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    const Lifetime& GetLifetime() const { return _lifetime; }

private:
    T* _object = nullptr;
    Lifetime _lifetime;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Wraps a callback so that it does nothing once `owner` is gone: `Guarded(this, [this] { ... })`.
template <class Callback>
auto Guarded(const Tracked* owner, Callback callback) {
    return [lifetime = owner->GetLifetime(), callback = std::move(callback)](auto&&... arguments) mutable {
        if (!lifetime.Ended()) callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

}  // namespace Norvane::Engine
