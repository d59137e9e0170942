#pragma once

#include "platform/core/signal.h"

namespace Norvane::Engine {

/// A value that tells its observers when it changes. A copy takes the value, not the observers.
template <class T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T value) : _value(std::move(value)) {}
    Observable(const Observable& other) : _value(other._value) {}
    Observable& operator=(const Observable& other) {
        SetValue(other._value);
        return *this;
    }

    const T& Value() const { return _value; }
    /// Silent when the value is equal to the current one.
    void SetValue(T value) {
        if (value == _value) return;
        _value = value;
        _changed(value);
    }

    /// Calls the observer now with the current value, and then at every change.
    Connection Subscribe(Delegate<void(const T&)> observer) {
        Connection connection = _changed.Connect(observer);
        observer(T(_value));
        return connection;
    }

private:
    T _value{};
    Signal<const T&> _changed;
};

}  // namespace Norvane::Engine
