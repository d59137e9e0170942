/*
 * Runs timed delivery orders from creation to payment or expiry. RotatingOrdersService counts down
 * a random wait, picks one of the ids that OrdersRepository allows and has OrdersSystem build the
 * controller, then hands the order to OrdersEventsEmitter, which brings the customer, the tutorial
 * and the menu news. OrdersSystem ticks the orders and drops those that have expired or been
 * claimed. Both endings go back through the emitter, which passes on only the order that the
 * service holds as current, so that pointer has to be set before the order is announced.
 */
#include "game/progression/orders/orders.h"

#include "game/contracts/ui_events.h"
#include "game/progression/economy/reward_pickups.h"
#include "game/progression/guidance/tutorials.h"
#include "game/progression/orders/order_customer.h"
#include "game/shell/cities/cities.h"
#include "game/shell/game/static_tables.h"
#include "platform/di/layers.h"
#include "services/statistics/statistics.h"

namespace Norvane::Kestro {

// An amount above the wanted one counts as complete, and so does an order that asks for nothing.
bool OrderModel::IsCompleted() const {
    return std::ranges::all_of(staticModel.OrderProducts, [&](const auto& wanted) {
        return productsCompleted.Get(wanted.first) >= wanted.second;
    });
}

// A product that the order does not ask for is refused. With 3 wanted, it accepts while 2 are
// delivered and refuses at 3.
bool OrderController::CanAddProduct(std::string_view product) const {
    const int* wanted = _model.staticModel.OrderProducts.Find(product);
    return wanted && _model.productsCompleted.Get(product) < *wanted;
}

// Pays without looking at IsCompleted, so the caller has to check that first. The order stays in
// the system's list until the next tick removes it by its claimed flag.
void OrderController::Claim(Transform& claimPosition) {
    _model.isClaimed = true;
    _rewardsService->ClaimRewards(_model.staticModel.Rewards, claimPosition);
    _emitter->OnOrderCompleted(*this);
}

void OrderController::Initialize() {
    _model.hasStarted = false;
    _emitter->OnOrderCreated(*this);
}

void OrderController::Start() {
    _model.hasStarted = true;
    _model.timeElapsed = 0;
    _emitter->OnOrderStarted(*this);
}

void OrderController::Tick(float deltaTime) {
    // Before Start the clock stands still, so the customer's walk to its place costs no time.
    if (_model.hasStarted) _model.timeElapsed += deltaTime;
}

void OrdersSystem::Dispose() {
    for (const auto& order : _activeOrders) order->Dispose();
    _emitter->OnSystemDispose();
}

void OrdersSystem::Tick(float deltaTime) {
    // Loops over a copy because End calls out to other objects, which may create orders and so
    // change the list. The copied pointers also keep each order alive until the loop is done.
    for (const auto& order : std::vector(_activeOrders)) {
        order->Tick(deltaTime);
        if (order->Model().HasExpiredTime()) order->End();
    }
    // Removal waits until the loop is over and expired orders have sent their event. Claimed
    // orders go here too, as Claim itself does not touch the list.
    std::erase_if(_activeOrders,
                  [](const auto& order) { return order->Model().HasExpiredTime() || order->Model().IsClaimed(); });
}

// Ids come from the definition, so two active orders made from the same row share one; the older
// is returned. Null if there is none.
OrderPointer OrdersSystem::Find(std::string_view orderId) const {
    const auto found = std::ranges::find(_activeOrders, orderId, [](const auto& order) { return order->Model().Id(); });
    return found == _activeOrders.end() ? nullptr : *found;
}

OrderPointer OrdersSystem::CreateOrder(std::string_view orderStaticId) {
    const auto definition = _repository->FindOrderStaticModel(orderStaticId);
    if (!definition) throw std::invalid_argument(fmt::format("There is no order with id {}", orderStaticId));
    const auto order = _container->Create<OrderController>(OrderModel(*definition));
    order->Initialize();
    return _activeOrders.emplace_back(order);
}

void RotatingOrdersService::Initialize() {
    _settings = _repository->GetRotatingOrderSettingsStaticModel();
    if (MeetsRequirements()) ActiveService();
}

void RotatingOrdersService::Tick(float deltaTime) {
    if (!_isActive && MeetsRequirements()) ActiveService();
    if (!_isActive || _currentCityOrder) return;
    // The order comes one tick after the wait has run out: a wait of 1 second with ticks of 0.5
    // reaches 0 on the second tick and creates on the third.
    if (_timeLeftForNextOrder > 0) {
        _timeLeftForNextOrder -= deltaTime;
    } else {
        CreateOrder();
    }
}

void RotatingOrdersService::OnRotatingOrderEnd() {
    _currentCityOrder = nullptr;
    DrawNextWait();
}

// A city without settings passes here, but DrawNextWait then gives it a wait that does not end.
bool RotatingOrdersService::MeetsRequirements() const {
    return !_settings || _repository->AllRequirementFulfilled(_settings->Requirements);
}

void RotatingOrdersService::ActiveService() {
    _isActive = true;
    DrawNextWait();
}

// Settings of 30 and 60 give a whole number of seconds from 30 to 59. Without settings the wait is
// kNever: floats just below it lie 128 apart, so taking off a frame's 0.016 rounds back to the
// same value and the countdown does not move.
void RotatingOrdersService::DrawNextWait() {
    _timeLeftForNextOrder =
        _settings ? static_cast<float>(GetRandom().Range(_settings->OrdersRateMin, _settings->OrdersRateMax)) : kNever;
}

void RotatingOrdersService::CreateOrder() {
    const std::vector<std::string> candidates = _repository->GetPossibleOrdersForCurrentCity();
    if (candidates.empty()) return DrawNextWait();
    const auto order =
        _ordersSystem->CreateOrder(candidates[GetRandom().Range(0, static_cast<int>(candidates.size()))]);
    // Set before the event, since the emitter drops the start and the end of an order that is not
    // current.
    _currentCityOrder = order;
    _emitter->OnRotatingOrderCreated(order);
}

void OrdersRepository::InjectDependencies(Injector& inject) {
    inject(_staticModel, _citiesSystem, _statisticsSystem);
}

std::optional<IOrderStaticModel> OrdersRepository::FindOrderStaticModel(std::string_view orderId) const {
    const auto row = _staticModel->orders.Get(orderId);
    if (!row) return std::nullopt;
    return OrderStaticModel{.Id = row->id,
                            .City = row->city,
                            .Duration = row->duration,
                            .OrderProducts = PairUp(row->order_products, row->order_products_amounts),
                            .Rewards = PairUp(row->rewards, row->rewards_amounts),
                            .Requirements = row->requirements};
}

std::vector<std::string> OrdersRepository::GetPossibleOrdersForCurrentCity() const {
    const int city = _citiesSystem->CurrentCityLevel();
    std::vector<std::string> ids;
    for (const auto& [key, row] : _staticModel->orders) {
        if (row->city == city && AllRequirementFulfilled(row->requirements)) ids.push_back(row->id);
    }
    return ids;
}

std::optional<IRotatingOrderSettingsStaticModel> OrdersRepository::GetRotatingOrderSettingsStaticModel() const {
    const int city = _citiesSystem->CurrentCityLevel();
    for (const auto& [key, row] : _staticModel->rotatingOrdersSettings) {
        if (row->city == city) return {{row->id, city, row->orders_rate_min, row->orders_rate_max, row->requirements}};
    }
    return std::nullopt;
}

// An empty list counts as fulfilled. A statistic that has counted on to 2 no longer does.
bool OrdersRepository::AllRequirementFulfilled(const std::vector<std::string>& requirements) const {
    return std::ranges::all_of(requirements, [&](const auto& name) { return _statisticsSystem->GetInt(name) == 1; });
}

void OrdersRewardsService::InjectDependencies(Injector& inject) {
    inject(_pickups);
}

void OrdersRewardsService::ClaimRewards(const OrderedMap<std::string, int>& rewards, Transform& claimPosition) {
    for (const auto& [product, amount] : rewards) LaunchReward(*_pickups, product, amount, claimPosition);
}

void OrdersEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_rotatingOrders, _useCases, _tutorialsSystem, _uiEventsListener);
}

void OrdersEventsEmitter::OnOrderStarted(IOrderController& order) {
    if (IsCurrent(order)) _uiEventsListener->OnRotatingOrderStarted(order.Model().Id());
}

void OrdersEventsEmitter::OnOrderFinished(IOrderController& order) {
    if (!IsCurrent(order)) return;
    _useCases->OnOrderEnds(order);
    _uiEventsListener->OnRotatingOrderFinished(order.Model().Id());
}

void OrdersEventsEmitter::OnOrderCompleted(IOrderController& order) {
    if (!IsCurrent(order)) return;
    _useCases->OnOrderEnds(order);
    _uiEventsListener->OnRotatingOrderCompleted(order.Model().Id());
}

void OrdersEventsEmitter::OnSystemDispose() {
    _useCases->Dispose();
}

void OrdersEventsEmitter::OnRotatingOrderCreated(const OrderPointer& order) {
    // If this throws, neither the tutorial nor the menus hear of the order.
    _useCases->CreateCustomer(order);
    _tutorialsSystem->TryStartTutorial(EnumName(eTutorial::ROTATING_ORDER));
    _uiEventsListener->OnRotatingOrderCreated(order->Model().Id());
}

void OrdersShortcuts::Methods(MethodList& method) {
    method("CreateOrder", [this] { CreateOrder(); });
    method("CompleteOrder", [this] { CompleteOrder(); });
    method("CreateRotatingOrder", [this] { CreateRotatingOrder(); });
}

void OrdersShortcuts::CreateOrder() {
    if (!_orderId.empty()) _order = _ordersSystem->CreateOrder(_orderId);
}

void OrdersShortcuts::CompleteOrder() {
    // Letting go of the pointer first makes a second call do nothing.
    const OrderPointer order = std::exchange(_order, nullptr);
    if (!order) return;
    for (const auto& [product, amount] : order->Model().StaticModel().OrderProducts) order->AddProduct(product, amount);
}

void OrdersDomainInstaller::Install(Container& container) {
    container.Single<OrdersSystem, IOrdersSystem>();
    container.Single<RotatingOrdersService, IRotatingOrdersService>();
}

void OrdersServicesInstaller::Install(Container& container) {
    container.Single<OrdersEventsEmitter, IOrdersEventsEmitter>();
    container.Single<OrdersRepository, IOrdersRepository>();
    container.Single<OrdersRewardsService, IOrdersRewardsService>();
}

void OrdersUseCasesInstaller::Install(Container& container) {
    container.Single<RotatingOrdersUseCases>();
}

void OrdersModuleInstaller::Install(Container& container) {
    InstallLayers<OrdersDomainInstaller, OrdersServicesInstaller, OrdersUseCasesInstaller>(container);
}

// Only the components are listed; the services are reached through the container instead.
void RegisterOrdersTypes(TypeRegistry& types) {
    types.Add<OrderCustomerBehaviour, OrderCustomerSensorEventsEmitter, OrdersShortcuts>();
}

}  // namespace Norvane::Kestro
