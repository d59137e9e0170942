/*
 * Turns product ids into pooled objects on the ground and takes them away again. A launch picks a
 * landing point and sends a flying product there; its landing callback asks the system for a
 * pickup, and the repository pairs a visual from the product's pool with a new controller. The
 * system ticks the controllers, which tick their visuals. A pickup ends by queueing its id with
 * the system, which returns the visual and drops the controller once all of them have ticked.
 */
#include "framework/world/pickups/pickups.h"

#include "framework/world/flying_products/flying_products.h"
#include "platform/di/layers.h"

namespace Norvane::Zandor {
namespace {

// The square root spreads the points evenly over the disc; without it they would crowd around the
// centre. A value of 0.25 gives a distance of 0.5, and the circle of that radius holds just a
// quarter of the area.
Vec3 RandomPointInUnitDisc() {
    const float distance = std::sqrt(GetRandom().Value());
    return AngleAxis(GetRandom().Range(0.0f, 360.0f), kUp) * kForward * distance;
}

}  // namespace

PickupPoolNotFound::PickupPoolNotFound(std::string_view productId)
    : std::runtime_error(
          fmt::format("Trying to find a pool with product id {} but is not found. Check settings!!", productId)) {}

void Pickup2Template::Fields(FieldList& field) {
    field("Type", Type);
    field("Template", Template);
}

void PickupProductSettings::Fields(FieldList& field) {
    field("Pickups", Pickups);
    field("LifeTime", LifeTime);
    field("LongLifeTime", LongLifeTime);
}

void PickupProductSystemRepository::InjectDependencies(Injector& inject) {
    inject(_componentsSystem, _container);
    inject.ById("PoolParent", _poolParent);
}

// Called at the head of both CreatePickup forms, so the settings are read at first need. The
// loaded settings double as the done flag: later calls return at once, and rows added afterwards
// get no pool.
void PickupProductSystemRepository::CreatePoolsOnce() {
    if (_pickupSettings) return;
    _pickupSettings = PickupProductSettings::GetSettings();
    for (const Pickup2Template& row : Require(_pickupSettings).Pickups) {
        Transform& parent = SceneObject::Create("Pool_Pickup_" + row.Type, _poolParent.Get()).GetTransform();
        _internalPools.Add(row.Type, std::make_shared<PoolBehaviour<IPickupProductControllerResolver>>(
                                         row.Template, parent, *_container, *_componentsSystem));
    }
}

PickupPointer PickupProductSystemRepository::CreatePickup(std::string_view id, std::string_view productId, int amount,
                                                          Vec3 spawnPoint, Quat spawnRotation) {
    // Has to precede the next line, which reads the lifetime from the settings loaded here.
    CreatePoolsOnce();
    return CreatePickup(id, productId, amount, _pickupSettings->LifeTime, spawnPoint, spawnRotation);
}

PickupPointer PickupProductSystemRepository::CreatePickup(std::string_view id, std::string_view productId, int amount,
                                                          float lifetime, Vec3 spawnPoint, Quat spawnRotation) {
    CreatePoolsOnce();
    const auto pool = _internalPools.Get(productId);
    // Checked before anything is taken, so an unknown product throws without leaving a visual half
    // set up.
    if (!pool) throw PickupPoolNotFound(productId);

    IPickupProductControllerResolver& visual = pool->Take();
    visual.SetPosition(spawnPoint);
    visual.SetRotation(spawnRotation);
    _componentsSystem->InitializeObjectComponents(visual.GetSceneObject());

    const auto pickup = _container->Create<PickupProductController>();
    if (!_pickupInstantiated.Contains(id)) _pickupInstantiated.Add(id, visual);
    visual.InitializePickup(pickup, id, productId, amount, lifetime);
    return pickup;
}

// The way back runs from the id to the visual, to its product id, to the pool, so the visual must
// still hold its pickup here.
void PickupProductSystemRepository::DespawnPickup(std::string_view id) {
    if (const auto visual = _pickupInstantiated.Get(id)) {
        const auto pool = _internalPools.Get(visual->ProductId());
        if (!pool) return;
        pool->Release(*visual);
    }
    _pickupInstantiated.Remove(id);
}

// Ends all pickups at once, with no dismissal sent. Despawning touches the repository's maps and
// not the registry, so it can run inside the walk. The queue is emptied too, as its ids are gone.
void PickupProductSystem::Dispose() {
    _controllers.ForEach([this](IPickupProductController& pickup) {
        _repository->DespawnPickup(pickup.Id());
        pickup.Dispose();
    });
    _controllers.Clear();
    _controllersToRemove.clear();
}

// Removal waits until the walk is over, because a controller whose time runs out calls Destroy
// from inside it. An expired pickup is still gone within the same tick.
void PickupProductSystem::Tick(float deltaTime) {
    _controllers.ForEach([deltaTime](IPickupProductController& pickup) { pickup.Tick(deltaTime); });
    // With the queue swapped for an empty one, an id added during this loop waits for the next
    // tick and can't disturb the iteration.
    for (const std::string& id : std::exchange(_controllersToRemove, {})) {
        _repository->DespawnPickup(id);
        _controllers.Remove(id);
    }
}

PickupPointer PickupProductSystem::Create(std::string_view productId, Vec3 spawnPoint, Quat spawnRotation) {
    return CreateWithAmount(productId, 1, spawnPoint, spawnRotation);
}

PickupPointer PickupProductSystem::CreateWithAmount(std::string_view productId, int amount, Vec3 spawnPoint,
                                                    Quat spawnRotation) {
    return Register(_repository->CreatePickup(NewId(), productId, amount, spawnPoint, spawnRotation));
}

PickupPointer PickupProductSystem::Create(std::string_view productId, int amount, float lifetime, Vec3 spawnPoint,
                                          Quat spawnRotation) {
    return Register(_repository->CreatePickup(NewId(), productId, amount, lifetime, spawnPoint, spawnRotation));
}

void PickupProductSystem::Destroy(std::string_view pickupProductId) {
    if (_controllers.Contains(pickupProductId)) _controllersToRemove.emplace_back(pickupProductId);
}

std::string PickupProductSystem::NewId() const {
    return UnusedRandomId("PICKUP_PRODUCT_", _controllers);
}

PickupPointer PickupProductSystem::Register(PickupPointer pickup) {
    _controllers.Add(Require(pickup).Id(), pickup);
    return pickup;
}

void PickupProductController::Initialize(std::string_view id, std::string_view productId, int amount, float lifeTime) {
    _id = id;
    _productId = productId;
    _amount = amount;
    _lifeTime = lifeTime;
    _markedToDestroy = false;
}

// Unlike Destroy, this doesn't go back to the system, which calls it while clearing its registry.
// Anyone still holding the pickup sees it as unavailable.
void PickupProductController::Dispose() {
    _markedToDestroy = true;
    _visual = nullptr;
    _onItsWay = nullptr;
}

// A marked pickup stays registered until the system removes it, so the first check keeps it from
// being dismissed twice. With a lifetime of 10 and ticks of 0.5, the twentieth tick reaches 0 and
// dismisses it.
void PickupProductController::Tick(float deltaTime) {
    if (_markedToDestroy) return;
    _lifeTime -= deltaTime;
    if (_visual) _visual->Tick(deltaTime);
    if (_lifeTime > 0) return;
    _pickupProductEventsEmitter->OnPickupProductDismissed(_productId);
    Destroy();
}

void PickupProductController::Destroy() {
    _markedToDestroy = true;
    _onItsWay = nullptr;
    _system->Destroy(_id);
}

void PickupProductBehaviourPooleable::Fields(FieldList& field) {
    field("_shouldRotate", _shouldRotate);
    field("_rotationSpeed", _rotationSpeed);
    field("_rotationMask", _rotationMask);
}

// Links the two both ways. The parameter has been moved from after the first step, so the rest
// goes through _pickup.
void PickupProductBehaviourPooleable::InitializePickup(PickupPointer pickup, std::string_view id,
                                                       std::string_view productId, int amount, float lifeTime) {
    _pickup = std::move(pickup);
    Require(_pickup).Initialize(id, productId, amount, lifeTime);
    _pickup->SetVisual(*this);
}

// Multiplying on the right turns the object about its own axes. Normalising each time stops
// rounding errors from building up in the quaternion over many ticks.
void PickupProductBehaviourPooleable::Tick(float deltaTime) {
    if (!_shouldRotate) return;
    GetTransform().SetLocalRotation(
        glm::normalize(GetTransform().LocalRotation() * FromEuler(_rotationSpeed * deltaTime)));
}

// Each Euler angle is scaled by its own factor: a mask of (0, 1, 0) turns angles of (10, 40, 0)
// into (0, 40, 0).
void PickupProductBehaviourPooleable::SetRotation(Quat rotation) {
    GetTransform().SetRotation(FromEuler(ToEuler(rotation) * _rotationMask));
}

// Comparing exact types is enough for the first branch because the class is final. The
// dynamic_cast on a pointer gives null when the type doesn't fit.
IPickupProductSensorDetectable* AsPickupDetectable(ISensorDetectable& detectable) {
    if (typeid(detectable) == typeid(PickupProductBehaviourPooleable))
        return &static_cast<PickupProductBehaviourPooleable&>(detectable);
    return dynamic_cast<IPickupProductSensorDetectable*>(&detectable);
}

void PickupProductUseCases::InjectDependencies(Injector& inject) {
    inject(_flyingProductsSystem, _pickupProductSystem);
}

void PickupProductUseCases::LaunchPickUp(std::string_view id, const Transform& origin, float radius) {
    LaunchPickUpWithAmount(id, 1, origin, radius);
}

void PickupProductUseCases::LaunchPickUpWithAmount(std::string_view id, int amount, const Transform& origin,
                                                   float radius) {
    Launch(id, amount, std::nullopt, origin, radius);
}

void PickupProductUseCases::LaunchPickUp(std::string_view id, int amount, float lifetime, const Transform& origin,
                                         float radius, std::shared_ptr<CurrencyOnItsWay> onItsWay) {
    Launch(id, amount, lifetime, origin, radius, std::move(onItsWay));
}

void PickupProductUseCases::Launch(std::string_view id, int amount, std::optional<float> lifetime,
                                   const Transform& origin, float radius, std::shared_ptr<CurrencyOnItsWay> onItsWay) {
    // Fixed at launch and captured by value, so the flight and the pickup agree on the spot even
    // if origin moves meanwhile.
    const Vec3 landing = origin.Position() + RandomPointInUnitDisc() * radius;
    // The callback can outlive the caller's string, so it owns a copy of the id. It is mutable so
    // that the share can be moved out of it on landing.
    auto land = [this, product = std::string(id), amount, lifetime, landing,
                 onItsWay = std::move(onItsWay)](FlyingProduct& flight) mutable {
        const Quat rotation = flight.GetTransform().Rotation();
        // Testing the optional and not its value lets a lifetime of 0 count as given.
        const PickupPointer pickup = lifetime
                                         ? _pickupProductSystem->Create(product, amount, *lifetime, landing, rotation)
                                         : _pickupProductSystem->CreateWithAmount(product, amount, landing, rotation);
        // The pickup alone holds its share from here, so that the share goes with it.
        if (pickup) pickup->SetOnItsWay(std::move(onItsWay));
    };
    _flyingProductsSystem->DoLaunch(id, origin.Position(), landing, 0, Guarded(this, std::move(land)));
}

void PickupProductShortcuts::Fields(FieldList& field) {
    field("spawnPosition", _spawnPosition);
    field("typeToSpawn", _typeToSpawn);
}

void PickupProductShortcuts::Methods(MethodList& method) {
    method("SpawnPickupProduct", [this] { SpawnPickupProduct(); });
}

// Creates the pickup directly, with no flight before it.
void PickupProductShortcuts::SpawnPickupProduct() {
    _pickupProductSystem->Create(_typeToSpawn, _spawnPosition, FromEuler(Vec3(0)));
}

void PickupProductDomainInstaller::Install(Container& container) {
    container.Single<PickupProductSystem, IPickupProductSystem>();
}

void PickupProductUseCasesInstaller::Install(Container& container) {
    container.Single<PickupProductUseCases>();
}

void PickupProductServicesInstaller::Install(Container& container) {
    container.Single<PickupProductEventsEmitter, IPickupProductEventsEmitter>();
    container.Single<PickupProductSystemRepository, IPickupProductSystemRepository>();
}

void PickupProductModuleInstaller::Install(Container& container) {
    InstallLayers<PickupProductDomainInstaller, PickupProductServicesInstaller, PickupProductUseCasesInstaller>(
        container);
}

void RegisterPickupsTypes(TypeRegistry& types) {
    types.Add<PickupProductSettings, PickupProductBehaviourPooleable, PickupProductShortcuts>();
}

}  // namespace Norvane::Zandor
