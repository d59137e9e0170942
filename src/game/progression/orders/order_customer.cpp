/*
 * Walks a customer in, passes carried products to its order, and walks it out when the order ends.
 * `RotatingOrdersUseCases` creates the customer, whose arrival starts the order. While a character
 * stays at the sensor, the emitter launches products one by one; each landing adds to the order
 * and tells the customer, which claims the order when it is complete. The value cache counts units
 * still in the air, so that launches do not outrun what the order asks.
 */
#include "game/progression/orders/order_customer.h"

#include "framework/core/components/components_system.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/flying_products/flying_products.h"
#include "game/contracts/ui_system.h"
#include "game/contracts/world_widgets.h"
#include "game/progression/guidance/targetables.h"
#include "platform/animation/animator.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

void OrderCustomerBehaviour::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_sensorVisual", _sensorVisual);
    field("_productsWidget", _productsWidget);
}

void OrderCustomerBehaviour::InjectDependencies(Injector& inject) {
    inject(_uiSystem);
}

void OrderCustomerBehaviour::Initialize(OrderPointer order) {
    _hasAlreadyBeenDisposed = false;
    _order = std::move(order);
    _navigator = GetObject().RequireComponent<Zandor::ICharacterNavigator>();
    _navigator->Initialize(*this);
    _productsWidget->Initialize();
    _productsWidget->SetData(Require(_order).Model().Id());
    _showVisualElementsOnStart = true;
    // Hidden for the walk in; `OnArrived` shows them once the order has started.
    SetVisualElementsActive(false);
}

void OrderCustomerBehaviour::Dispose() {
    // `exchange` returns the old flag, so only the first call destroys the object, and a second
    // call before the next `Initialize` does nothing.
    if (!std::exchange(_hasAlreadyBeenDisposed, true)) Destroy(GetObject());
}

void OrderCustomerBehaviour::OnStart() {
    _animator->SetFloat("Speed", _navigator->CurrentSpeed());
    // An order that has already started as a walk begins means that the customer is leaving.
    if (_order->Model().HasStarted()) SetVisualElementsActive(false);
}

void OrderCustomerBehaviour::OnArrived() {
    _animator->SetFloat("Speed", 0);
    // Both walks end here. At the end of the first the order has not started, so it is started
    // below; at the end of the walk back it has, and the customer is removed. One whose order has
    // run out is removed too.
    if (_order->Model().HasStarted() || _order->Model().HasExpiredTime()) return Dispose();
    _order->Start();
    if (_showVisualElementsOnStart) ShowVisualElements();
}

void OrderCustomerBehaviour::OnProductAdded() {
    if (_order->Model().IsCompleted()) _order->Claim(GetTransform());
    _productsWidget->Refresh();
    if (IMainMenuController* mainMenu = _uiSystem->MainMenu()) mainMenu->RefreshOrderWidget();
}

void OrderCustomerBehaviour::SetVisualElementsActive(bool active) {
    _productsWidget->WidgetObject().SetActive(active);
    _sensorVisual->SetActive(active);
}

void OrderCustomerSensorEventsEmitter::Fields(FieldList& field) {
    field("_orderCustomerBehaviour", _orderCustomerBehaviour);
    field("_produtsTarget", _produtsTarget);
    field("_mustCharacterBeIdle", _mustCharacterBeIdle);
}

void OrderCustomerSensorEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_depositSystem, _flyingProducts, _valueCacheSystem);
}

void OrderCustomerSensorEventsEmitter::OnTagEntered(Zandor::ISensorDetectable& detectable) {
    const auto character = Zandor::CharacterOf(detectable);
    if (!character) return;
    // These three are kept for `OnTagStayInside`, which does not look at its own argument. A
    // character who enters later replaces the one before.
    _character = character;
    _characterDepositController = _depositSystem->Find(character->Deposit()->Id());
    _order = _orderCustomerBehaviour->Order();
}

void OrderCustomerSensorEventsEmitter::OnTagStayInside(Zandor::ISensorDetectable&) {
    if (!_order || !_characterDepositController) return;
    const IOrderModel& order = _order->Model();
    if (!order.HasStarted() || order.HasExpiredTime() || order.IsCompleted()) return;
    if (_mustCharacterBeIdle && _character->Navigator()->IsMoving()) return;
    for (const Zandor::DepositedProduct& unit : _characterDepositController->DepositedProducts()) {
        // At most one unit leaves per call; the return also ends the loop over a list that
        // `Deliver` may have changed.
        if (IsStillNeeded(unit.id)) return Deliver(unit.id);
    }
}

bool OrderCustomerSensorEventsEmitter::IsStillNeeded(const std::string& product) const {
    if (!_order->CanAddProduct(product)) return false;
    const IOrderModel& order = _order->Model();
    const int inFlight = SaturatingCast(_valueCacheSystem->GetValue(InFlightKey(product)));
    // Units in the air count as delivered. If the order asks 5, with 3 completed and 1 in flight,
    // 4 < 5 lets another go; with 2 in flight, 5 < 5 does not.
    return inFlight + order.ProductsCompleted().Get(product) < order.StaticModel().OrderProducts.Get(product);
}

// Takes the name by value, because the caller passes the id of a unit in the deposit, and that
// unit is about to be taken out.
void OrderCustomerSensorEventsEmitter::Deliver(std::string product) {
    if (!_character->Deposit()->SubstractProduct(product, 1)) return;
    const Vec3 from = _character->Deposit()->GetFirstProductGlobalPosition(product);
    const std::string key = InFlightKey(product);
    // Counted only after the unit was really taken, and before the launch, so that the next check
    // already sees it.
    _valueCacheSystem->AddValue(key, 1);
    // Captures what the landing needs instead of `this`, since the customer may be gone by then.
    // The order is the one the unit was launched for, even if `_order` has changed since.
    const auto onLanded = [product, key, order = _order, cache = _valueCacheSystem,
                           customer = _orderCustomerBehaviour](Zandor::FlyingProduct&) {
        // Added before the release, so the sum in `IsStillNeeded` does not dip in between: 3
        // completed and 2 in flight go to 4 and 2, then to 4 and 1. The customer comes last, as it
        // asks whether the order is now complete.
        order->AddProduct(product, 1);
        cache->ReleaseValue(key, 1);
        if (customer) customer->OnProductAdded();
    };
    _flyingProducts->DoLaunch(product, from, _produtsTarget, 0, Vec3(0), onLanded);
}

void RotatingOrdersUseCases::InjectDependencies(Injector& inject) {
    inject(_componentsSystem, _targetableSystem, _rotatingOrdersService);
}

void RotatingOrdersUseCases::CreateCustomer(const OrderPointer& order) {
    const Transform& start = Place(kCustomerStartTargetable);
    const Transform& end = Place(kCustomerEndTargetable);
    const auto& looks = Require(OrdersSettings::GetSettings()).RotatingOrderCustomerVisuals;
    const SceneObject& look = *looks.at(GetRandom().Range(0, static_cast<int>(looks.size())));

    _customer = _componentsSystem->InstantiateTemplate(look).RequireComponent<IOrderCustomerBehaviour>();
    // `Initialize` fetches and prepares the navigator, so it precedes the placing and the walk.
    _customer->Initialize(order);
    _customer->Navigator().PlaceAt(start.Position(), start.Rotation());
    _customer->Navigator().MoveTo(end.Position(), end.Rotation());
}

void RotatingOrdersUseCases::OnOrderEnds(IOrderController&) {
    if (_customer) {
        const Transform& start = Place(kCustomerStartTargetable);
        // Only sends the customer back; its `OnArrived` there removes it. The service is told at
        // once, without waiting for the walk, and also when there is no customer.
        _customer->Navigator().MoveTo(start.Position(), start.Rotation());
    }
    _rotatingOrdersService->OnRotatingOrderEnd();
}

// A customer who is still walking out has been replaced by the next, but must not follow the player to another city.
void RotatingOrdersUseCases::Dispose() {
    for (auto* customer : GetScenes().FindComponents<IOrderCustomerBehaviour>()) customer->Dispose();
}

const Transform& RotatingOrdersUseCases::Place(std::string_view key) const {
    return Require(_targetableSystem->GetTarget(key)).GetTransform();
}

}  // namespace Norvane::Kestro
