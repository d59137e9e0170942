#pragma once

#include "framework/core/components/components_system.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// The component that every pooled template carries.
class IBehaviourPooleable {
public:
    virtual ~IBehaviourPooleable() = default;
    virtual SceneObject& GetSceneObject() const = 0;
    virtual void OnCreated() = 0;
    virtual void OnTaken() = 0;
    virtual void OnReturned() = 0;
    virtual void OnDestroyed() = 0;
};

/// Copies of one template, each created, injected and initialised once and then only switched on and off.
class PoolBehaviourBase {
public:
    static constexpr std::size_t kMaxIdle = 300;

    PoolBehaviourBase(const PoolBehaviourBase&) = delete;
    /// Destroys the idle instances; those in use are left alone.
    void Dispose();
    std::size_t IdleCount() const { return _idle.size(); }

protected:
    PoolBehaviourBase(Ref<Transform> original, Ref<Transform> parent, Container& container,
                      IComponentsSystem& componentsSystem);
    ~PoolBehaviourBase() = default;

    /// `has` tells whether an object carries a component of the type `wanted`.
    SceneObject& TakeObject(const std::type_info& wanted, bool (*has)(const SceneObject&));
    void ReleaseObject(SceneObject& instance);

private:
    SceneObject& CreateItem(const std::type_info& wanted, bool (*has)(const SceneObject&));
    static void OnTakeFromPool(SceneObject& instance);
    static void OnReturnedToPool(SceneObject& instance);
    /// Tells the instance, switches it off and destroys it a little later.
    static void OnDestroyPoolObject(SceneObject& instance);

    Ref<Transform> _template;
    Ref<Transform> _parent;
    Container& _container;
    IComponentsSystem& _componentsSystem;
    std::vector<Ref<SceneObject>> _idle;
};

template <class T>
class PoolBehaviour : public PoolBehaviourBase {
public:
    PoolBehaviour(Ref<Transform> original, Ref<Transform> parent, Container& container,
                  IComponentsSystem& componentsSystem)
        : PoolBehaviourBase(std::move(original), std::move(parent), container, componentsSystem) {}

    /// The instance returned last, or a new one. Idle instances that were destroyed meanwhile are passed over.
    T& Take() {
        const auto has = [](const SceneObject& object) { return object.GetComponent<T>() != nullptr; };
        return TakeObject(typeid(T), has).template RequireComponent<T>();
    }
    /// Also accepts an instance that the pool did not make. Releasing an idle one does nothing.
    void Release(T& element) { ReleaseObject(element.GetSceneObject()); }
};

}  // namespace Norvane::Zandor
