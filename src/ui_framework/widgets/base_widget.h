#pragma once

#include "platform/engine.h"

namespace Norvane::UI {

/// How a widget holds its model: numbers and enums by value, anything else shared.
template <class MODEL>
using ModelOf = std::conditional_t<std::is_arithmetic_v<MODEL> || std::is_enum_v<MODEL>, MODEL, std::shared_ptr<MODEL>>;

/// A piece of a menu. It never drives itself: its owner forwards each step from its own matching hook.
/// `BaseWidget<>` has the life cycle alone, `BaseWidget<MODEL>` shows a model, and `BaseWidget<MODEL, LISTENER>` also
/// reports to a listener.
template <class MODEL = void, class LISTENER = void>
class BaseWidget;

template <>
class BaseWidget<void, void> : public Component {
public:
    /// Leaves it subscribed. It may run again, with or without a `Dispose` between.
    void Initialize();
    void Dispose();
    /// Never doubles a subscription.
    void SubscribeToEvents();
    void UnSubscribeToEvents();
    void Tick(float deltaTime);
    /// Seconds ticked since the last `Initialize`.
    float TimeElapsed() const { return _timeElapsed; }

protected:
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}
    virtual void SubscribeToEventsInternal() {}
    virtual void UnSubscribeToEventsInternal() {}
    virtual void TickInternal(float deltaTime) {}

    /// Put here what `SubscribeToEventsInternal` connects: it ends at every unsubscription.
    Connections _subscriptions;

private:
    float _timeElapsed = 0;
    bool _isSubscribedToEvents = false;
};

template <class MODEL>
class BaseWidget<MODEL, void> : public BaseWidget<> {
public:
    const ModelOf<MODEL>& Model() const { return _model; }
    /// Does not redraw.
    void SetData(ModelOf<MODEL> model) {
        _model = model;
        SetDataInternal(model);
    }
    /// Redraws, once there is a model.
    void Refresh() {
        if constexpr (!std::is_same_v<ModelOf<MODEL>, MODEL>) {
            if (!_model) return;
        }
        RefreshInternal();
    }

protected:
    virtual void SetDataInternal(const ModelOf<MODEL>& model) {}
    virtual void RefreshInternal() {}

    ModelOf<MODEL> _model{};
};

template <class MODEL, class LISTENER>
class BaseWidget : public BaseWidget<MODEL> {
public:
    void SetListener(Ref<LISTENER> listener) {
        _listener = listener;
        SetListenerInternal(listener);
    }

protected:
    virtual void SetListenerInternal(const Ref<LISTENER>& listener) {}

    Ref<LISTENER> _listener;
};

}  // namespace Norvane::UI
