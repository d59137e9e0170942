// Products that lie on the ground for a while, waiting to be collected.
#pragma once

#include "framework/core/shared/pool_behaviour.h"
#include "framework/world/controller_registry.h"
#include "framework/world/sensors/sensors.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

// Held here through shared_ptr alone, for which a declaration is enough.
class CurrencyOnItsWay;
class IFlyingProductsSystem;
// Declared ahead because a pickup and its visual name each other: SetVisual takes this type, and
// InitializePickup takes a pickup.
class IPickupProductControllerResolver;

class PickupPoolNotFound : public std::runtime_error {
public:
    explicit PickupPoolNotFound(std::string_view productId);
};

// A row of the settings. Type is the key of the pool, matched against the productId that callers
// pass, and the pool's instances are made from Template.
struct Pickup2Template {
    static constexpr std::string_view kDefault = "default";
    void Fields(FieldList& field);

    /// The product's id.
    std::string Type;
    Ref<Transform> Template;
};

class PickupProductSettings : public Core::ProjectWideSettings<PickupProductSettings> {
public:
    void Fields(FieldList& field) override;
    // Assigning an empty value brings back the defaults below, with no rows and a LifeTime of 10.
    void SetupFirstTime() override { *this = {}; }

    std::vector<Pickup2Template> Pickups;
    // In the same unit as the deltaTime passed to Tick.
    float LifeTime = 10;
    float LongLifeTime = 120;
};

// The state of one pickup, apart from its looks. Initialize gives it its ids and lifetime,
// SetVisual links what shows it, and then it is ticked until Destroy or Dispose. Destroy goes
// through the system's queue, while Dispose is the system's own way of ending it.
class IPickupProductController {
public:
    virtual ~IPickupProductController() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& ProductID() const = 0;
    /// Neither taken nor expired.
    virtual bool IsAvailable() const = 0;
    virtual int Amount() const = 0;
    virtual void Initialize(std::string_view id, std::string_view productId, int amount, float lifeTime) = 0;
    virtual void SetVisual(IPickupProductControllerResolver& visual) = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// Unavailable at once, and gone at the end of the system's next tick.
    virtual void Destroy() = 0;
    /// The share of a currency that it brings the wallet, counted by the saves until it lands: whoever collects it
    /// takes it on before destroying it. Null for goods.
    virtual const std::shared_ptr<CurrencyOnItsWay>& OnItsWay() const = 0;
    // A separate step because creating a pickup takes no share; a launch calls it right after
    // creation on landing.
    virtual void SetOnItsWay(std::shared_ptr<CurrencyOnItsWay> onItsWay) = 0;
};

using PickupPointer = std::shared_ptr<IPickupProductController>;

/// What shows a pickup in the scene.
class IPickupProductControllerResolver : public IBehaviourPooleable {
public:
    // Picks the pool when the pickup is despawned, so it must still answer at that point.
    virtual std::string ProductId() const = 0;
    virtual void InitializePickup(PickupPointer pickup, std::string_view id, std::string_view productId, int amount,
                                  float lifeTime) = 0;
    // Driven by the pickup's own Tick, so the visual stops moving once its pickup is marked for
    // removal.
    virtual void Tick(float deltaTime) = 0;
    virtual void SetPosition(Vec3 position) = 0;
    virtual void SetRotation(Quat rotation) = 0;
};

// What AsPickupDetectable looks for, to get from a detected object to its pickup.
class IPickupProductSensorDetectable : public ISensorDetectable {
public:
    // The result shares ownership, so the pickup lasts as long as the caller holds it, even after
    // it has left the system. IsAvailable tells whether it can still be taken.
    virtual PickupPointer GetPickupProductController() const = 0;
};

/// Every `id` here is the product's.
class IPickupProductEventsEmitter {
public:
    virtual ~IPickupProductEventsEmitter() = default;
    virtual void OnPickupProductSelected(std::string_view id) = 0;
    // Sent when a lifetime runs out, not when Destroy is called directly.
    virtual void OnPickupProductDismissed(std::string_view id) = 0;
    virtual void OnPickupProductArrived(std::string_view id, std::string_view targetTag) = 0;
};

// Accepts each event and does nothing, so a controller can send without checking for a listener.
class PickupProductEventsEmitter : public IPickupProductEventsEmitter {
public:
    void OnPickupProductSelected(std::string_view id) override {}
    void OnPickupProductDismissed(std::string_view id) override {}
    void OnPickupProductArrived(std::string_view id, std::string_view targetTag) override {}
};

/// Creating throws `PickupPoolNotFound` for a product without a row in the settings.
class IPickupProductSystemRepository {
public:
    virtual ~IPickupProductSystemRepository() = default;
    // Here `id` names this one pickup and must be unique among the live ones, while `productId`
    // chooses the pool.
    virtual PickupPointer CreatePickup(std::string_view id, std::string_view productId, int amount, Vec3 spawnPoint,
                                       Quat spawnRotation) = 0;
    virtual PickupPointer CreatePickup(std::string_view id, std::string_view productId, int amount, float lifetime,
                                       Vec3 spawnPoint, Quat spawnRotation) = 0;
    // Returns the visual to its pool; the controller is left to the system's registry.
    virtual void DespawnPickup(std::string_view id) = 0;
};

// Handles the visuals and leaves the counting of time to the controllers and the system. Its two
// maps have different keys, so an id from one means nothing in the other.
class PickupProductSystemRepository : public IPickupProductSystemRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    PickupPointer CreatePickup(std::string_view id, std::string_view productId, int amount, Vec3 spawnPoint,
                               Quat spawnRotation) override;
    PickupPointer CreatePickup(std::string_view id, std::string_view productId, int amount, float lifetime,
                               Vec3 spawnPoint, Quat spawnRotation) override;
    void DespawnPickup(std::string_view id) override;

private:
    void CreatePoolsOnce();

    IComponentsSystem* _componentsSystem{};
    Container* _container{};
    Ref<Transform> _poolParent;
    std::shared_ptr<PickupProductSettings> _pickupSettings;
    // Keyed by product id, and not emptied by this class once filled.
    OrderedMap<std::string, std::shared_ptr<PoolBehaviour<IPickupProductControllerResolver>>> _internalPools;
    // Keyed by pickup id, from creation until DespawnPickup.
    OrderedMap<std::string, Ref<IPickupProductControllerResolver>> _pickupInstantiated;
};

/// The forms without a lifetime take that of the settings.
class IPickupProductSystem {
public:
    virtual ~IPickupProductSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual PickupPointer Create(std::string_view productId, Vec3 spawnPoint, Quat spawnRotation) = 0;
    virtual PickupPointer CreateWithAmount(std::string_view productId, int amount, Vec3 spawnPoint,
                                           Quat spawnRotation) = 0;
    virtual PickupPointer Create(std::string_view productId, int amount, float lifetime, Vec3 spawnPoint,
                                 Quat spawnRotation) = 0;
    // Takes the id of a single pickup, as its Id() gives it, and not a product id. An id that
    // isn't registered is ignored.
    virtual void Destroy(std::string_view pickupProductId) = 0;
};

// Gives each new pickup an id, registers it and ticks it until removal. The registry changes in
// the creating methods, at the end of Tick and in Dispose. Destroy only adds to the queue, which
// is why a controller may call it from its own Tick.
class PickupProductSystem : public IPickupProductSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_repository); }

    void Initialize() override {}
    void Dispose() override;
    void Tick(float deltaTime) override;
    PickupPointer Create(std::string_view productId, Vec3 spawnPoint, Quat spawnRotation) override;
    PickupPointer CreateWithAmount(std::string_view productId, int amount, Vec3 spawnPoint,
                                   Quat spawnRotation) override;
    PickupPointer Create(std::string_view productId, int amount, float lifetime, Vec3 spawnPoint,
                         Quat spawnRotation) override;
    void Destroy(std::string_view pickupProductId) override;

private:
    // Pickups that wait for removal are still registered, so their ids aren't free yet.
    std::string NewId() const;
    // Each creating form returns through here; a pickup left out would not be ticked and so would
    // not expire.
    PickupPointer Register(PickupPointer pickup);

    IPickupProductSystemRepository* _repository{};
    ControllerRegistry<std::string, IPickupProductController> _controllers;
    // Ids that the next removal step of Tick will despawn.
    std::vector<std::string> _controllersToRemove;
};

// Counts down its lifetime and reports when it has run out. It doesn't remove itself but asks the
// system to. A new one is made for each pickup, whereas the visuals are reused.
class PickupProductController : public IPickupProductController, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_system, _pickupProductEventsEmitter); }

    const std::string& Id() const override { return _id; }
    const std::string& ProductID() const override { return _productId; }
    bool IsAvailable() const override { return !_markedToDestroy; }
    int Amount() const override { return _amount; }
    void Initialize(std::string_view id, std::string_view productId, int amount, float lifeTime) override;
    void SetVisual(IPickupProductControllerResolver& visual) override { _visual = visual; }
    void Dispose() override;
    void Tick(float deltaTime) override;
    /// Lets go of its share, which is lost unless whoever collected it holds it.
    void Destroy() override;
    const std::shared_ptr<CurrencyOnItsWay>& OnItsWay() const override { return _onItsWay; }
    void SetOnItsWay(std::shared_ptr<CurrencyOnItsWay> onItsWay) override { _onItsWay = std::move(onItsWay); }

private:
    IPickupProductSystem* _system{};
    IPickupProductEventsEmitter* _pickupProductEventsEmitter{};
    std::string _id, _productId;
    int _amount = 0;
    // The time left, not the time given: Tick subtracts from it, and zero or less ends the pickup.
    float _lifeTime = 0;
    // Set by Destroy and Dispose, and cleared again only by Initialize. While it is set, Tick does
    // nothing.
    bool _markedToDestroy = false;
    // A Ref and not a shared_ptr, as the visual already holds a shared_ptr to this pickup.
    Ref<IPickupProductControllerResolver> _visual;
    std::shared_ptr<CurrencyOnItsWay> _onItsWay;
};

/// Sits on each pickup template, beside its collider.
class PickupProductBehaviourPooleable final : public Component,
                                              public IPickupProductControllerResolver,
                                              public IPickupProductSensorDetectable {
public:
    void Fields(FieldList& field) override;

    // Needs a pickup, so it can be asked only after InitializePickup.
    std::string ProductId() const override { return Require(_pickup).ProductID(); }
    void InitializePickup(PickupPointer pickup, std::string_view id, std::string_view productId, int amount,
                          float lifeTime) override;
    void Tick(float deltaTime) override;
    void SetPosition(Vec3 position) override { GetTransform().SetPosition(position); }
    void SetRotation(Quat rotation) override;

    SceneObject& GetSceneObject() const override { return GetObject(); }
    void OnCreated() override {}
    void OnTaken() override {}
    // Undoes the turning done by Tick, so that it doesn't carry over to the next use.
    void OnReturned() override { GetTransform().SetRotation(FromEuler(Vec3(0))); }
    void OnDestroyed() override { GetObject().SetActive(false); }

    std::string GetTag() const override { return "PICKUP_PRODUCT"; }
    PickupPointer GetPickupProductController() const override { return _pickup; }

private:
    // While this is off, _rotationSpeed has no effect.
    bool _shouldRotate = false;
    // Euler angles per unit of deltaTime: at (0, 90, 0), a tick of 0.5 turns the object by (0, 45,
    // 0).
    Vec3 _rotationSpeed{0};
    // A factor for each Euler angle of a rotation given through SetRotation: 1 keeps the angle and
    // 0 drops it. With the default, no given rotation shows. The turning in Tick isn't masked.
    Vec3 _rotationMask{0};
    // Stays set after the visual goes back to its pool, until the next InitializePickup replaces
    // it.
    PickupPointer _pickup;
};

/// The pickup that a detectable stands for; null for any other. The pickups' own behaviour is told by its type
/// alone, without a search of the bases.
IPickupProductSensorDetectable* AsPickupDetectable(ISensorDetectable& detectable);

/// Flies a product from `origin` to a random point within `radius` of it, where it becomes a pickup.
class PickupProductUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void LaunchPickUp(std::string_view id, const Transform& origin, float radius);
    void LaunchPickUpWithAmount(std::string_view id, int amount, const Transform& origin, float radius);
    /// `onItsWay`, the share of a currency that it brings, may be null.
    void LaunchPickUp(std::string_view id, int amount, float lifetime, const Transform& origin, float radius,
                      std::shared_ptr<CurrencyOnItsWay> onItsWay = nullptr);

private:
    // The public forms all end here; an empty lifetime stands for that of the settings.
    void Launch(std::string_view id, int amount, std::optional<float> lifetime, const Transform& origin, float radius,
                std::shared_ptr<CurrencyOnItsWay> onItsWay = nullptr);

    IFlyingProductsSystem* _flyingProductsSystem{};
    IPickupProductSystem* _pickupProductSystem{};
};

// Spawns a pickup by hand, through a method listed for the engine: one unit of _typeToSpawn at
// _spawnPosition, with the lifetime of the settings.
class PickupProductShortcuts : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_pickupProductSystem); }
    void SpawnPickupProduct();

private:
    Vec3 _spawnPosition{0};
    std::string _typeToSpawn;
    IPickupProductSystem* _pickupProductSystem{};
};

struct PickupProductDomainInstaller {
    static void Install(Container& container);
};
struct PickupProductServicesInstaller {
    static void Install(Container& container);
};
struct PickupProductUseCasesInstaller {
    static void Install(Container& container);
};
// Installs the three layers above in one call.
struct PickupProductModuleInstaller {
    static void Install(Container& container);
};

// Covers the settings and the two components; the classes that the container builds aren't in the
// list.
void RegisterPickupsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
