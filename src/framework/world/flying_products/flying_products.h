// The short flights that show a unit of product changing hands. What a landing means is up to its callback.
#pragma once

#include "framework/world/products/products.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class SpriteRenderer;
}

namespace Norvane::Zandor {

class FlyingProduct;
using FlyingProductCallback = std::function<void(FlyingProduct&)>;

class IFlyingProductsCameraProvider {
public:
    virtual ~IFlyingProductsCameraProvider() = default;
    /// What a 3D product faces at its launch; may be null.
    virtual Transform* CameraTransform() const = 0;
};

class FlyingProductsCameraProvider : public IFlyingProductsCameraProvider {
public:
    Transform* CameraTransform() const override { return _cameraTransform.Get(); }
    void SetCameraTransfrom(Ref<Transform> cameraTransform) { _cameraTransform = std::move(cameraTransform); }

private:
    Ref<Transform> _cameraTransform;
};

class IFlyingProductsRepository {
public:
    virtual ~IFlyingProductsRepository() = default;
    virtual std::shared_ptr<Sprite> GetProductSprite(std::string_view id) = 0;
};

class FlyingProductsRepository : public IFlyingProductsRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_productsSystem); }
    std::shared_ptr<Sprite> GetProductSprite(std::string_view id) override;

private:
    IProductsSystem* _productsSystem{};
};

class FlyingProductsSettings : public Core::ProjectWideSettings<FlyingProductsSettings> {
public:
    void SetupFirstTime() override {}
};

/// One flight, timed by the game clock. It shows the product's sprite when its template has a sprite renderer, and a
/// pooled 3D instance otherwise.
class FlyingProduct : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void Initialize(std::string_view productId, Vec3 from, Ref<Transform> target, float delay, Vec3 offset,
                    FlyingProductCallback onArrived);
    void Tick(float deltaTime);
    bool HasArrived() const { return GetClock().Time() - _startTime > _duration; }
    const FlyingProductCallback& OnArrived() const { return _arriveCallback; }
    void Dispose();

private:
    Ref<SpriteRenderer> _spriteRenderer;
    float _duration = 0;
    float _parableForce = 0;
    bool _animateRotation = false;
    Vec3 _rotation{0};

    IFlyingProductsCameraProvider* _cameraProvider{};
    IFlyingProductsRepository* _repository{};
    IProductPoolService* _productPoolService{};

    Vec3 _from{0}, _offset{0};
    Quat _originalRotation{1, 0, 0, 0}, _targetRotation{1, 0, 0, 0};
    Ref<Transform> _target;
    FlyingProductCallback _arriveCallback;
    double _startTime = 0;
    Ref<IProductPooleable> _instance3d;
};

class IFlyingProductsSystem {
public:
    virtual ~IFlyingProductsSystem() = default;
    virtual void Initialize() = 0;
    /// Flies to the target's position, read every frame, plus `offset`. The callback may be empty.
    virtual void DoLaunch(std::string_view productId, Vec3 from, Ref<Transform> target, float delay, Vec3 offset,
                          FlyingProductCallback onArrived) = 0;
    void DoLaunch(std::string_view productId, Vec3 from, Vec3 target, float delay, FlyingProductCallback onArrived) {
        DoLaunch(productId, from, nullptr, delay, target, std::move(onArrived));
    }
    virtual void Tick(float deltaTime) = 0;
    /// Ends the flights in progress without their callbacks.
    virtual void Dispose() = 0;
};

class FlyingProductsSystem : public IFlyingProductsSystem, public Injectable {
public:
    explicit FlyingProductsSystem(Ref<FlyingProduct> flightTemplate) : _flyingProductTemplate(flightTemplate) {}
    void InjectDependencies(Injector& inject) override { inject(_container); }

    void Initialize() override {}
    using IFlyingProductsSystem::DoLaunch;
    void DoLaunch(std::string_view productId, Vec3 from, Ref<Transform> target, float delay, Vec3 offset,
                  FlyingProductCallback onArrived) override;
    void Tick(float deltaTime) override;
    void Dispose() override;

private:
    Container* _container{};
    Ref<FlyingProduct> _flyingProductTemplate;
    std::vector<Ref<FlyingProduct>> _currentProducts;
    std::deque<Ref<FlyingProduct>> _availableProducts;
};

/// Stands in the scene by itself, since it carries the template of a flight.
class FlyingProductsDomainInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("_template", _template); }
    void InstallBindings(Container& container) override;

private:
    Ref<FlyingProduct> _template;
};

struct FlyingProductsServicesInstaller {
    static void Install(Container& container);
};
using FlyingProductsUseCasesInstaller = BindsNothing;
/// The services and use cases: the system comes from the domain installer in the scene.
struct FlyingProductsModuleInstaller {
    static void Install(Container& container);
};

void RegisterFlyingProductsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
