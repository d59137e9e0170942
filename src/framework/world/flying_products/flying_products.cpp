/*
 * Moves product visuals along an arc to a target and reuses them afterwards. A launch takes an
 * idle flight from the queue, or instantiates one from the template, and puts it among the current
 * ones; the system's Tick then moves each of these, calls back on arrival and returns the flight
 * to the queue. A flight computes its place from the clock and its start time, not from the tick's
 * delta, so a skipped tick costs smoothness but no time.
 */
#include "framework/world/flying_products/flying_products.h"

#include "platform/canvas/graphic.h"
#include "platform/tween/ease.h"

namespace Norvane::Zandor {

std::shared_ptr<Sprite> FlyingProductsRepository::GetProductSprite(std::string_view id) {
    return _productsSystem->GetProduct(id).GetSprite();
}

void FlyingProduct::Fields(FieldList& field) {
    field("_spriteRenderer", _spriteRenderer);
    field("_duration", _duration);
    field("_parableForce", _parableForce);
    field("_animateRotation", _animateRotation);
    field("_rotation", _rotation);
}

void FlyingProduct::InjectDependencies(Injector& inject) {
    inject(_cameraProvider, _repository);
    // Optional, because a template with a sprite renderer never asks the pool for an instance.
    inject.Optional(_productPoolService);
}

void FlyingProduct::Initialize(std::string_view productId, Vec3 from, Ref<Transform> target, float delay, Vec3 offset,
                               FlyingProductCallback onArrived) {
    Transform& transform = GetTransform();
    GetObject().SetActive(false);
    transform.SetPosition(from);
    if (!_spriteRenderer && _productPoolService) {
        _instance3d = _productPoolService->SpawnProduct(productId);
        Transform& instance = _instance3d->GetSceneObject().GetTransform();
        instance.SetParent(&transform, false);
        instance.SetLocalPosition(Vec3(0));
        instance.SetLocalRotation(FromEuler(Vec3(0)));
        // The flight turns, not the instance under it, and does so before _originalRotation is
        // read below, so an animated rotation starts from this pose.
        if (const Transform* camera = _cameraProvider->CameraTransform()) transform.LookAt(camera->Position());
        transform.SetRotation(transform.Rotation() * AngleAxis(180, kUp));
    } else {
        _spriteRenderer->SetSprite(_repository->GetProductSprite(productId));
    }

    _from = from;
    _target = std::move(target);
    _offset = offset;
    _arriveCallback = std::move(onArrived);
    _originalRotation = transform.Rotation();
    _targetRotation = FromEuler(ToEuler(_originalRotation) + _rotation);
    // The delay is put into the start time: launched at 10 with a delay of 0.5, a flight has an
    // elapsed time of -0.3 at 10.2 and stays hidden.
    _startTime = GetClock().Time() + delay;
}

void FlyingProduct::Tick(float) {
    const float elapsed = static_cast<float>(GetClock().Time() - _startTime);
    if (elapsed < 0) return;
    if (!GetObject().IsActiveSelf()) GetObject().SetActive(true);

    // Capped, so the last tick puts the product exactly on its end point before HasArrived lets
    // the callback run.
    const float time = std::min(elapsed, _duration);
    // A duration of 0 counts as finished, which also avoids dividing by it.
    const float eased = _duration > 0 ? Evaluate(Ease::InOutQuad, time / _duration) : 1;
    // Rises over the first second and falls over the last. A flight of 3 seconds is at full height
    // from 1 to 2; one of 0.8 peaks at 0.4 of the force.
    const float bump = _parableForce * Clamp01(std::min(time, _duration - time));
    // Without a target the offset is the destination itself: the DoLaunch overload for a fixed
    // point passes it that way.
    const Vec3 end = _target ? _target->Position() + _offset : _offset;
    GetTransform().SetPosition(Lerp(_from, end, eased) + kUp * bump);
    if (_animateRotation) GetTransform().SetRotation(Lerp(_originalRotation, _targetRotation, eased));
}

void FlyingProduct::Dispose() {
    _target = nullptr;
    _arriveCallback = nullptr;
    GetObject().SetActive(false);
    // Taken out of the member first, so a second Dispose does not despawn the same instance again.
    if (const auto instance = std::exchange(_instance3d, nullptr)) _productPoolService->DespawnProduct(*instance);
}

void FlyingProductsSystem::DoLaunch(std::string_view productId, Vec3 from, Ref<Transform> target, float delay,
                                    Vec3 offset, FlyingProductCallback onArrived) {
    while (!_availableProducts.empty() && !_availableProducts.front()) _availableProducts.pop_front();
    if (_availableProducts.empty()) {
        _availableProducts.emplace_back(Instantiate(*_flyingProductTemplate, nullptr, _container));
    }
    // It stays idle if the product is unknown.
    const Ref<FlyingProduct> flight = _availableProducts.front();
    flight->Initialize(productId, from, std::move(target), delay, offset, std::move(onArrived));
    _availableProducts.pop_front();
    _currentProducts.push_back(flight);
}

void FlyingProductsSystem::Tick(float deltaTime) {
    // A callback may launch flights, which wait for the next tick, or dispose the system.
    const std::size_t count = _currentProducts.size();
    // Both bounds are needed: count leaves out flights launched by a callback, and the size is
    // read again because Dispose empties the list.
    for (std::size_t i = 0; i < count && i < _currentProducts.size(); ++i) {
        FlyingProduct* flight = _currentProducts[i].Get();
        if (!flight) continue;
        flight->Tick(deltaTime);
        if (!flight->HasArrived()) continue;

        // The slot is emptied before the callback, so a Dispose called from there does not meet
        // this flight. It is queued again only afterwards, so a launch from the callback cannot
        // take it over.
        const Ref<FlyingProduct> arrived = std::exchange(_currentProducts[i], nullptr);
        if (flight->OnArrived()) CallAndLog([&] { flight->OnArrived()(*flight); });
        if (!arrived) continue;
        arrived->Dispose();
        _availableProducts.push_back(arrived);
    }
    // Emptied slots go only now, since removing them inside the loop would shift the indices.
    std::erase(_currentProducts, nullptr);
}

void FlyingProductsSystem::Dispose() {
    for (const auto& flight : std::exchange(_currentProducts, {})) {
        if (flight) flight->Dispose();
    }
    _availableProducts.clear();
}

void FlyingProductsDomainInstaller::InstallBindings(Container& container) {
    // Copies the template into the lambda, so building the system does not depend on this
    // component.
    const auto make = [flight = _template](Container&) { return std::make_shared<FlyingProductsSystem>(flight); };
    container.SingleFrom<FlyingProductsSystem, IFlyingProductsSystem>(make).Eager();
}

void FlyingProductsServicesInstaller::Install(Container& container) {
    container.Single<FlyingProductsRepository, IFlyingProductsRepository>();
    container.Single<FlyingProductsCameraProvider, IFlyingProductsCameraProvider>();
}

void FlyingProductsModuleInstaller::Install(Container& container) {
    InstallLayers<FlyingProductsServicesInstaller, FlyingProductsUseCasesInstaller>(container);
}

void RegisterFlyingProductsTypes(TypeRegistry& types) {
    types.Add<FlyingProduct, FlyingProductsDomainInstaller, FlyingProductsSettings>();
}

}  // namespace Norvane::Zandor
