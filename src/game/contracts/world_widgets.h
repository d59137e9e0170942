// The widgets that float over the world. Each hangs under the thing that it describes, whose behaviour drives it.
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {
class IDepositController;
}

namespace Norvane::Kestro {

/// Shows the deposit, price area or order with the id given.
class IWorldWidget {
public:
    virtual ~IWorldWidget() = default;
    virtual void Initialize() = 0;
    virtual void SetData(const std::string& id) = 0;
    virtual void Refresh() = 0;
    virtual SceneObject& WidgetObject() const = 0;
};

class IDepositProductsWidget : public virtual IWorldWidget {};
class IPriceAreaProductsWidget : public virtual IWorldWidget {};
class IOrderCustomerProductsWidget : public virtual IWorldWidget {};

class IDepositInputWidget {
public:
    virtual ~IDepositInputWidget() = default;
    virtual void ShowProducts() = 0;
    virtual void HideProducts() = 0;
};

class IProductAdWidgetEventsListener {
public:
    virtual ~IProductAdWidgetEventsListener() = default;
    virtual void OnVideoWatched(const std::string& productId) = 0;
};

/// Offers to fill a deposit for a rewarded video. Its host ticks it every frame.
class IProductAdWidget {
public:
    virtual ~IProductAdWidget() = default;
    virtual void Initialize() = 0;
    virtual void SetListener(Ref<IProductAdWidgetEventsListener> listener) = 0;
    virtual void SetDeposit(const std::shared_ptr<Zandor::IDepositController>& deposit) = 0;
    virtual void Refresh() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual SceneObject& WidgetObject() const = 0;
};

}  // namespace Norvane::Kestro
