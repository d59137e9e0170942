/*
 * Keeps released copies of a template for reuse. Taking one pops the idle list, passing over
 * destroyed entries, and makes a copy when nothing is left. Releasing one puts it on the list or,
 * when that is full, destroys it. The pool keeps no record of the instances in use.
 */
#include "framework/core/shared/pool_behaviour.h"

namespace Norvane::Zandor {
namespace {

constexpr double kDestroyDelay = 0.5;

// Takes the Ref by value because the routine runs detached and resumes after its caller has
// returned.
Routine DestroyWithDelay(Ref<SceneObject> instance) {
    co_await Seconds(kDestroyDelay);
    Destroy(instance);
}

}  // namespace

PoolBehaviourBase::PoolBehaviourBase(Ref<Transform> original, Ref<Transform> parent, Container& container,
                                     IComponentsSystem& componentsSystem)
    : _template(std::move(original)),
      _parent(std::move(parent)),
      _container(container),
      _componentsSystem(componentsSystem) {}

void PoolBehaviourBase::Dispose() {
    // The list is emptied before the first callback, so an instance released meanwhile lands in a
    // fresh list and leaves this loop undisturbed.
    for (const Ref<SceneObject>& instance : std::exchange(_idle, {})) {
        if (instance) OnDestroyPoolObject(*instance);
    }
}

SceneObject& PoolBehaviourBase::TakeObject(const std::type_info& wanted, bool (*has)(const SceneObject&)) {
    SceneObject* instance = nullptr;
    // `pop_back` also runs after the pass that finds a live instance, so the one handed out leaves
    // the list.
    for (; !instance && !_idle.empty(); _idle.pop_back()) instance = _idle.back().Get();
    if (!instance) instance = &CreateItem(wanted, has);
    OnTakeFromPool(*instance);
    return *instance;
}

void PoolBehaviourBase::ReleaseObject(SceneObject& instance) {
    // A second release would otherwise list the instance twice, and two callers could then take
    // the same one.
    if (std::ranges::find(_idle, &instance, &Ref<SceneObject>::Get) != _idle.end()) return;
    OnReturnedToPool(instance);
    // With 300 already idle, the next instance hears OnReturned and then OnDestroyed.
    if (_idle.size() < kMaxIdle) {
        _idle.emplace_back(instance);
    } else {
        OnDestroyPoolObject(instance);
    }
}

void PoolBehaviourBase::OnTakeFromPool(SceneObject& instance) {
    instance.SetActive(true);
    instance.RequireComponent<IBehaviourPooleable>().OnTaken();
}

void PoolBehaviourBase::OnReturnedToPool(SceneObject& instance) {
    instance.RequireComponent<IBehaviourPooleable>().OnReturned();
    instance.SetActive(false);
}

void PoolBehaviourBase::OnDestroyPoolObject(SceneObject& instance) {
    instance.RequireComponent<IBehaviourPooleable>().OnDestroyed();
    instance.SetActive(false);
    StartDetached(DestroyWithDelay(instance));
}

SceneObject& PoolBehaviourBase::CreateItem(const std::type_info& wanted, bool (*has)(const SceneObject&)) {
    const SceneObject& original = _template->GetObject();
    // Both checks look at the template before it is copied, so a failed one leaves no half-made
    // instance behind.
    if (!original.GetComponent<IBehaviourPooleable>()) {
        throw std::runtime_error(fmt::format(
            "ObjectPool fatal error: Trying to get IBehaviourPooleable from {}, but the interface is missing",
            original.Name()));
    }
    if (!has(original)) {
        throw std::runtime_error(
            fmt::format("ObjectPool fatal error: Trying to get component {} from {}, but the component is missing",
                        FullTypeName(wanted), original.Name()));
    }
    SceneObject& instance = Instantiate(original, nullptr, &_container);
    if (_parent) instance.GetTransform().SetParent(_parent.Get());
    _componentsSystem.InitializeObjectComponents(instance);
    instance.RequireComponent<IBehaviourPooleable>().OnCreated();
    return instance;
}

}  // namespace Norvane::Zandor
