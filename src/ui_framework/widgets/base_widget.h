#pragma once

#include "platform/engine.h"

namespace Norvane::UI {

/// How a widget holds its model: numbers and enums by value, anything else shared.
template <class MODEL>
using ModelOf = std::conditional_t<std::is_arithmetic_v<MODEL> || std::is_enum_v<MODEL>, MODEL, std::shared_ptr<MODEL>>;

/// What a pool hands out and takes back: the object that it activates, parks, injects and destroys. For a widget, its
/// own object.
class IPoolElement {
public:
    virtual ~IPoolElement() = default;
    virtual SceneObject& GetObject() const = 0;
};

/// The operations of a widget that a widget pool calls. Every `BaseWidget<MODEL>` has them.
template <class MODEL, class LISTENER = void>
class IPooledWidget;

template <class MODEL>
class IPooledWidget<MODEL, void> : public virtual IPoolElement {
public:
    virtual const ModelOf<MODEL>& Model() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void SubscribeToEvents() = 0;
    virtual void UnSubscribeToEvents() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void SetData(ModelOf<MODEL> model) = 0;
    virtual void Refresh() = 0;
};

/// A pooled widget that also takes the pool's listener. Every `BaseWidget<MODEL, LISTENER>` has it.
template <class MODEL, class LISTENER>
class IPooledWidget : public virtual IPooledWidget<MODEL>, public virtual IPoolElement {
public:
    virtual void SetListener(Ref<LISTENER> listener) = 0;
};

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

/// The life cycle's operations are those of `BaseWidget<>`; a widget changes what they do through the hooks alone.
template <class MODEL>
class BaseWidget<MODEL, void> : public BaseWidget<>, public virtual IPooledWidget<MODEL> {
public:
    SceneObject& GetObject() const override { return Component::GetObject(); }
    void Initialize() override { BaseWidget<>::Initialize(); }
    void Dispose() override { BaseWidget<>::Dispose(); }
    void SubscribeToEvents() override { BaseWidget<>::SubscribeToEvents(); }
    void UnSubscribeToEvents() override { BaseWidget<>::UnSubscribeToEvents(); }
    void Tick(float deltaTime) override { BaseWidget<>::Tick(deltaTime); }

    const ModelOf<MODEL>& Model() const override { return _model; }
    /// Does not redraw.
    void SetData(ModelOf<MODEL> model) override {
        _model = model;
        SetDataInternal(model);
    }
    /// Redraws, once there is a model.
    void Refresh() override {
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
class BaseWidget : public BaseWidget<MODEL>, public virtual IPooledWidget<MODEL, LISTENER> {
public:
    void SetListener(Ref<LISTENER> listener) override {
        _listener = listener;
        SetListenerInternal(listener);
    }

protected:
    virtual void SetListenerInternal(const Ref<LISTENER>& listener) {}

    Ref<LISTENER> _listener;
};

}  // namespace Norvane::UI
