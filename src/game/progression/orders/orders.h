/*
 * Declares the data, the interfaces and the classes behind timed delivery orders. Records built
 * from the static tables describe an order; OrderModel adds its progress, and OrderController
 * changes that progress and reports its steps to the emitter. OrdersSystem owns the list of
 * running orders, while RotatingOrdersService holds at most one of them as the city's current
 * order. Some of the classes point at each other, so they get their pointers through
 * InjectDependencies after construction and cannot work before that. An order's calls run
 * Initialize, Start, AddProduct, then Claim.
 */
#pragma once

// An order asks for products within a time limit, and pays when all have been delivered. None of this is saved.

#include "platform/engine.h"

namespace Norvane::Core {
class IStatisticsSystem;
}

namespace Norvane::Kestro {

class ICitiesSystem;
class IKestrolUIEventsListener;
class ITutorialsSystem;
class KestroGameStaticModel;
class KestroPickupProductsUseCases;
class RotatingOrdersUseCases;

struct OrderStaticModel {
    std::string Id;
    int City = 0;
    /// In seconds.
    int Duration = 0;
    // Product to the amount wanted of it, built from two parallel columns of the table.
    OrderedMap<std::string, int> OrderProducts;
    OrderedMap<std::string, int> Rewards;
    /// Statistics that must be exactly 1.
    std::vector<std::string> Requirements;
};

struct RotatingOrderSettingsStaticModel {
    std::string Id;
    int City = 0;
    /// Seconds between two orders; the maximum itself is never drawn.
    int OrdersRateMin = 0, OrdersRateMax = 0;
    // Needed for the service to become active; losing one later does not stop it.
    std::vector<std::string> Requirements;
};

// These are plain data, so the records serve as their own interfaces.
using IOrderStaticModel = OrderStaticModel;
using IRotatingOrderSettingsStaticModel = RotatingOrderSettingsStaticModel;

// A read-only view: other classes see an order's progress but change it through the controller.
class IOrderModel {
public:
    virtual ~IOrderModel() = default;
    virtual const std::string& Id() const = 0;
    virtual const IOrderStaticModel& StaticModel() const = 0;
    virtual float TimeElapsed() const = 0;
    /// What has been delivered.
    virtual const OrderedMap<std::string, int>& ProductsCompleted() const = 0;
    // Can be true of an order that has not started, if its duration is 0 or less.
    virtual bool HasExpiredTime() const = 0;
    virtual float TimeLeft() const = 0;
    virtual bool IsClaimed() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool HasStarted() const = 0;
};

// The fields are public for the controller that owns the model; everyone else gets it as a const
// IOrderModel.
struct OrderModel : IOrderModel {
    explicit OrderModel(IOrderStaticModel staticModel) : staticModel(std::move(staticModel)) {}

    const std::string& Id() const override { return staticModel.Id; }
    const IOrderStaticModel& StaticModel() const override { return staticModel; }
    float TimeElapsed() const override { return timeElapsed; }
    const OrderedMap<std::string, int>& ProductsCompleted() const override { return productsCompleted; }
    bool HasExpiredTime() const override { return TimeLeft() <= 0; }
    // Drops below 0 when the last tick overshoots: 60 seconds with 60.5 elapsed leave -0.5, which
    // HasExpiredTime takes as over.
    float TimeLeft() const override { return static_cast<float>(staticModel.Duration) - timeElapsed; }
    bool IsClaimed() const override { return isClaimed; }
    bool IsCompleted() const override;
    bool HasStarted() const override { return hasStarted; }

    IOrderStaticModel staticModel;
    float timeElapsed = 0;
    OrderedMap<std::string, int> productsCompleted;
    bool hasStarted = false, isClaimed = false;
};

class IOrderController {
public:
    virtual ~IOrderController() = default;
    virtual const IOrderModel& Model() const = 0;
    // Adds whatever it is given, while CanAddProduct only tells whether there is room for one more
    // unit: with 3 wanted and 2 delivered, adding 5 gives 7.
    virtual void AddProduct(std::string_view product, int amount) = 0;
    virtual bool CanAddProduct(std::string_view product) const = 0;
    /// Drops the rewards there.
    virtual void Claim(Transform& claimPosition) = 0;
    virtual void Initialize() = 0;
    /// Its time runs from now.
    virtual void Start() = 0;
};

using OrderPointer = std::shared_ptr<IOrderController>;

class IOrdersSystem {
public:
    virtual ~IOrdersSystem() = default;
    virtual std::vector<OrderPointer> ActiveOrders() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    // Null if no active order has the id.
    virtual OrderPointer Find(std::string_view orderId) const = 0;
    /// Throws `std::invalid_argument` for an id that the table lacks.
    virtual OrderPointer CreateOrder(std::string_view orderStaticId) = 0;
};

/// Brings the city's orders one at a time, at random intervals.
class IRotatingOrdersService {
public:
    virtual ~IRotatingOrdersService() = default;
    /// Null between two orders.
    virtual OrderPointer CurrentCityOrder() const = 0;
    /// For each city that has loaded. A service that is active stays so.
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    // Clears the current order and draws the next wait; as long as an order is current, no new one
    // comes.
    virtual void OnRotatingOrderEnd() = 0;
};

class IOrdersRepository {
public:
    virtual ~IOrdersRepository() = default;
    virtual std::optional<IOrderStaticModel> FindOrderStaticModel(std::string_view orderId) const = 0;
    /// The ids of those whose requirements hold.
    virtual std::vector<std::string> GetPossibleOrdersForCurrentCity() const = 0;
    virtual std::optional<IRotatingOrderSettingsStaticModel> GetRotatingOrderSettingsStaticModel() const = 0;
    virtual bool AllRequirementFulfilled(const std::vector<std::string>& requirements) const = 0;
};

class IOrdersRewardsService {
public:
    virtual ~IOrdersRewardsService() = default;
    virtual void ClaimRewards(const OrderedMap<std::string, int>& rewards, Transform& claimPosition) = 0;
};

// The link from orders to the rest of the game: controllers report here and know nothing of
// customers or menus.
class IOrdersEventsEmitter {
public:
    virtual ~IOrdersEventsEmitter() = default;
    virtual void OnOrderCreated(IOrderController& order) = 0;
    virtual void OnOrderStarted(IOrderController& order) = 0;
    /// Its time ran out.
    virtual void OnOrderFinished(IOrderController& order) = 0;
    virtual void OnOrderCompleted(IOrderController& order) = 0;
    virtual void OnSystemDispose() = 0;
    virtual void OnRotatingOrderCreated(const OrderPointer& order) = 0;
};

// Owns the progress of one order. It does not end itself: OrdersSystem watches the clock and calls
// End.
class OrderController : public IOrderController, public Injectable {
public:
    explicit OrderController(OrderModel model) : _model(std::move(model)) {}
    void InjectDependencies(Injector& inject) override { inject(_emitter, _rewardsService); }

    const IOrderModel& Model() const override { return _model; }
    void AddProduct(std::string_view product, int amount) override { _model.productsCompleted[product] += amount; }
    bool CanAddProduct(std::string_view product) const override;
    void Claim(Transform& claimPosition) override;
    void Initialize() override;
    void Start() override;

    // Only sends the event. The system removes the order after its loop, since its time is up.
    void End() { _emitter->OnOrderFinished(*this); }
    void Tick(float deltaTime);
    void Dispose() {}

private:
    OrderModel _model;
    IOrdersEventsEmitter* _emitter{};
    IOrdersRewardsService* _rewardsService{};
};

class OrdersSystem : public IOrdersSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _repository, _emitter); }

    // A new list each time, so the caller may hold it while orders come and go.
    std::vector<OrderPointer> ActiveOrders() const override { return {_activeOrders.begin(), _activeOrders.end()}; }
    // Drops leftover orders without sending any event.
    void Initialize() override { _activeOrders.clear(); }
    void Dispose() override;
    void Tick(float deltaTime) override;
    OrderPointer Find(std::string_view orderId) const override;
    OrderPointer CreateOrder(std::string_view orderStaticId) override;

private:
    Container* _container{};
    IOrdersRepository* _repository{};
    IOrdersEventsEmitter* _emitter{};
    // Held by the concrete type because Tick, End and Dispose are not on IOrderController.
    std::vector<std::shared_ptr<OrderController>> _activeOrders;
};

// Has three states: inactive until the requirements hold, waiting while the countdown runs, and
// holding a current order, during which the countdown rests.
class RotatingOrdersService : public IRotatingOrdersService, public Injectable {
public:
    /// The wait of a city without settings.
    static constexpr float kNever = 2147483648.0f;

    void InjectDependencies(Injector& inject) override { inject(_repository, _ordersSystem, _emitter); }

    OrderPointer CurrentCityOrder() const override { return _currentCityOrder; }
    void Initialize() override;
    void Dispose() override { _currentCityOrder = nullptr; }
    void Tick(float deltaTime) override;
    void OnRotatingOrderEnd() override;

    bool MeetsRequirements() const;
    bool IsActive() const { return _isActive; }
    void ActiveService();

private:
    void DrawNextWait();
    void CreateOrder();

    IOrdersRepository* _repository{};
    IOrdersSystem* _ordersSystem{};
    IOrdersEventsEmitter* _emitter{};
    // In seconds. Can end slightly below 0, which counts the same as 0.
    float _timeLeftForNextOrder = 0;
    // Empty in a city that has no settings row.
    std::optional<IRotatingOrderSettingsStaticModel> _settings;
    OrderPointer _currentCityOrder;
    // Goes from false to true once and is not set back.
    bool _isActive = false;
};

class OrdersRepository : public IOrdersRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    std::optional<IOrderStaticModel> FindOrderStaticModel(std::string_view orderId) const override;
    std::vector<std::string> GetPossibleOrdersForCurrentCity() const override;
    std::optional<IRotatingOrderSettingsStaticModel> GetRotatingOrderSettingsStaticModel() const override;
    bool AllRequirementFulfilled(const std::vector<std::string>& requirements) const override;

private:
    KestroGameStaticModel* _staticModel{};
    ICitiesSystem* _citiesSystem{};
    Core::IStatisticsSystem* _statisticsSystem{};
};

class OrdersRewardsService : public IOrdersRewardsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void ClaimRewards(const OrderedMap<std::string, int>& rewards, Transform& claimPosition) override;

private:
    KestroPickupProductsUseCases* _pickups{};
};

/// Only the current rotating order has a customer, and reaches the menus.
class OrdersEventsEmitter : public IOrdersEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    // Too early to announce: a rotating order is not current yet at this point, and
    // OnRotatingOrderCreated does it instead.
    void OnOrderCreated(IOrderController&) override {}
    void OnOrderStarted(IOrderController& order) override;
    void OnOrderFinished(IOrderController& order) override;
    void OnOrderCompleted(IOrderController& order) override;
    void OnSystemDispose() override;
    void OnRotatingOrderCreated(const OrderPointer& order) override;

private:
    // Compares addresses, not ids, so a debug order made from the same row is not mistaken for the
    // city's. With no current order the pointer is null and matches nothing.
    bool IsCurrent(const IOrderController& order) const { return _rotatingOrders->CurrentCityOrder().get() == &order; }

    IRotatingOrdersService* _rotatingOrders{};
    RotatingOrdersUseCases* _useCases{};
    ITutorialsSystem* _tutorialsSystem{};
    IKestrolUIEventsListener* _uiEventsListener{};
};

/// For debug controls.
class OrdersShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("_orderId", _orderId); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_ordersSystem, _repository, _rotatingOrders); }

    bool HasOrder() const { return _order != nullptr; }
    void CreateOrder();
    /// Delivers everything, without claiming.
    void CompleteOrder();
    // One huge step uses up the wait, so the order appears on the service's next tick; if the wait
    // is over already, it appears at once. Has no effect while an order is current.
    void CreateRotatingOrder() { _rotatingOrders->Tick(RotatingOrdersService::kNever); }
    std::vector<std::string> GetOrders() const { return _repository->GetPossibleOrdersForCurrentCity(); }

private:
    std::string _orderId;
    IOrdersSystem* _ordersSystem{};
    IOrdersRepository* _repository{};
    IRotatingOrdersService* _rotatingOrders{};
    // Shared with the system, so it stays valid after the system has dropped the order.
    OrderPointer _order;
};

struct OrdersDomainInstaller {
    static void Install(Container& container);
};
struct OrdersServicesInstaller {
    static void Install(Container& container);
};
struct OrdersUseCasesInstaller {
    static void Install(Container& container);
};
// The entry point for the container: installs the three layers above.
struct OrdersModuleInstaller {
    static void Install(Container& container);
};

// For the components; the services are bound by the installers.
void RegisterOrdersTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
