#pragma once

// The character who brings a rotating order: walks in, takes the products from the player's stack, and walks out.

#include "framework/world/characters/character_parts.h"
#include "framework/world/sensors/sensors.h"
#include "game/progression/orders/orders.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Animator;
}
namespace Norvane::UI {
class IValueCacheSystem;
}
namespace Norvane::Zandor {
class IComponentsSystem;
class IDepositController;
class IDepositsSystem;
class IFlyingProductsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IKestroUISystem;
class IOrderCustomerProductsWidget;
class ITargetableSystem;

class OrdersSettings : public Core::ProjectWideSettings<OrdersSettings> {
public:
    void Fields(FieldList& field) override { field("RotatingOrderCustomerVisuals", RotatingOrderCustomerVisuals); }

    /// The templates to choose from; at least one.
    std::vector<Ref<SceneObject>> RotatingOrderCustomerVisuals;
};

class IOrderCustomerBehaviour {
public:
    virtual ~IOrderCustomerBehaviour() = default;
    virtual Zandor::ICharacterNavigator& Navigator() const = 0;
    virtual void Initialize(OrderPointer order) = 0;
    virtual void Dispose() = 0;
};

/// Its first arrival starts the order, and its second is its end.
class OrderCustomerBehaviour : public Component,
                               public IOrderCustomerBehaviour,
                               public Zandor::ICharacterNavigatorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    Zandor::ICharacterNavigator& Navigator() const override { return *_navigator; }
    void Initialize(OrderPointer order) override;
    void Dispose() override;

    void OnStart() override;
    void OnMoving(float, Vec3) override {}
    void OnArrived() override;

    const OrderPointer& Order() const { return _order; }
    bool ShowVisualElementsOnStart() const { return _showVisualElementsOnStart; }
    void SetShowVisualElementsOnStart(bool show) { _showVisualElementsOnStart = show; }
    /// What it asks for, and where to stand.
    void ShowVisualElements() { SetVisualElementsActive(true); }
    /// Pays when the order is complete.
    void OnProductAdded();

private:
    void SetVisualElementsActive(bool active);

    Ref<Animator> _animator;
    Ref<SceneObject> _sensorVisual;
    Ref<IOrderCustomerProductsWidget> _productsWidget;
    IKestroUISystem* _uiSystem{};
    Ref<Zandor::ICharacterNavigator> _navigator;
    OrderPointer _order;
    bool _hasAlreadyBeenDisposed = false, _showVisualElementsOnStart = false;
};

/// Takes one unit at each notice, and never more than the order still needs with those in flight.
class OrderCustomerSensorEventsEmitter : public Component, public Zandor::ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    void OnTagStayInside(Zandor::ISensorDetectable& detectable) override;

private:
    std::string InFlightKey(const std::string& product) const { return _order->Model().Id() + product; }
    bool IsStillNeeded(const std::string& product) const;
    void Deliver(std::string product);

    Ref<OrderCustomerBehaviour> _orderCustomerBehaviour;
    Ref<Transform> _produtsTarget;
    bool _mustCharacterBeIdle = true;
    Zandor::IDepositsSystem* _depositSystem{};
    Zandor::IFlyingProductsSystem* _flyingProducts{};
    UI::IValueCacheSystem* _valueCacheSystem{};
    OrderPointer _order;
    std::shared_ptr<Zandor::ICharacterController> _character;
    std::shared_ptr<Zandor::IDepositController> _characterDepositController;
};

class RotatingOrdersUseCases : public Injectable {
public:
    static constexpr std::string_view kCustomerStartTargetable = "ORDER_CUSTOMER_START";
    static constexpr std::string_view kCustomerEndTargetable = "ORDER_CUSTOMER_END";

    void InjectDependencies(Injector& inject) override;

    /// Throws `NullReferenceError` in a city without the two targetables.
    void CreateCustomer(const OrderPointer& order);
    /// Sends the customer home; the wait for the next order starts now.
    void OnOrderEnds(IOrderController& order);
    void Dispose();

private:
    const Transform& Place(std::string_view key) const;

    Zandor::IComponentsSystem* _componentsSystem{};
    ITargetableSystem* _targetableSystem{};
    IRotatingOrdersService* _rotatingOrdersService{};
    Ref<IOrderCustomerBehaviour> _customer;
};

}  // namespace Norvane::Kestro
