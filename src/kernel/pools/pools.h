/*
 * Offers three pools that hand out scene objects and take them back for reuse. `ObjectPool` and
 * `Pool` are components that `Initialize` fills, while `InternalPool` fills itself in its
 * constructor and is used through `IPool`. In all three a list pairs an object with a used flag:
 * handing out sets the flag and switches the object on, giving back clears it and switches the
 * object off. When the search yields no usable entry, a copy of the template is made and added to
 * the list.
 */
#pragma once

#include "kernel/boot/contexts.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// Keeps copies of a template, switched off and parked until they are needed. Content names the template "template".
class ObjectPool : public Component, public IContainerInitializable, public IContainerDisposable {
public:
    struct PoolElement {
        void Fields(FieldList& field);

        Ref<SceneObject> sceneObject;
        bool isUsed = false;
    };

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_container); }

    /// Only the first call does anything.
    void Initialize() override;
    void Dispose() override;

    // Register an object once: a second call adds a second entry, and `Free` clears only the first
    // it finds. `Unregister` and `Dispose` destroy registered objects, whoever made them.
    bool Register(SceneObject& obj);
    /// Destroys the object.
    bool Unregister(const Ref<SceneObject>& obj);
    /// Switched on; the caller places it.
    SceneObject& Provide();
    SceneObject& Expand();
    void Expand(int amount);
    /// False for an object that is not this pool's.
    bool Free(const Ref<SceneObject>& obj);
    void FreeAll();

    const std::vector<PoolElement>& PooledElements() const { return _pooledElements; }

private:
    void Park(SceneObject& obj) const;

    Vec3 _pooledPosition{0};
    int _initialElements = 0;
    // When false, `Free` switches the object off where it stands and leaves its parent alone.
    bool _reparentOnFree = true;
    Ref<Transform> _pooledParent;
    Ref<SceneObject> _template;
    std::vector<PoolElement> _pooledElements;
    Container* _container{};
    // Stays set after `Dispose`, so a later `Initialize` does not fill the pool again.
    bool _isInitialized = false;
};

// An entry of `Pool` and `InternalPool`. It refers to the component, and the pools reach the scene
// object through `GetObject`.
template <class T>
struct PooledComponent {
    void Fields(FieldList& field) {
        field("sceneObject", sceneObject);
        field("isUsed", isUsed);
    }

    Ref<T> sceneObject;
    bool isUsed = false;
};

/// An `ObjectPool` for objects that are reached through one of their components.
template <std::derived_from<Component> T>
class Pool : public Component, public IContainerInitializable {
public:
    using PoolElement = PooledComponent<T>;

    void Fields(FieldList& field) override {
        field("sceneContext", _sceneContext);
        field("pooledPosition", _pooledPosition);
        field("initialElements", _initialElements);
        field("pooledParent", _pooledParent);
        field("template", _template);
        field("pooledElements", _pooledElements);
    }
    void InjectDependencies(Injector& inject) override { inject(_container); }

    void Initialize() override {
        // A scene context, where one is set, replaces the injected container. This must come
        // before `Expand`, which passes `_container` on to the copies.
        if (_sceneContext) _container = &_sceneContext->GetContainer();
        for (PoolElement& element : _pooledElements) {
            element.isUsed = false;
            if (element.sceneObject) Park(*element.sceneObject);
        }
        // Entries without an object count too: with 5 initial elements and 2 listed entries, 3
        // copies are added.
        Expand(_initialElements - static_cast<int>(_pooledElements.size()));
    }
    bool Register(T& obj) {
        Park(obj);
        obj.GetObject().SetActive(false);
        _pooledElements.push_back({obj});
        return true;
    }
    bool Unregister(T& obj) {
        const auto element = ElementOf(obj);
        if (element == _pooledElements.end()) return false;
        // The entry leaves the list first, so the pool no longer offers the object while it is
        // being destroyed.
        _pooledElements.erase(element);
        Destroy(obj.GetObject());
        return true;
    }
    T& Provide() {
        const auto free = std::ranges::find_if(_pooledElements, [](auto& e) { return !e.isUsed && e.sceneObject; });
        T& obj = free == _pooledElements.end() ? Expand() : *free->sceneObject;
        // Looked up again because `Expand` may have moved the list's storage, which would leave
        // `free` invalid.
        ElementOf(obj)->isUsed = true;
        obj.GetObject().SetActive(true);
        return obj;
    }
    T& Expand() {
        // Made without a parent; `Register` then parks it under `_pooledParent`.
        T& obj = Engine::Instantiate(*_template, nullptr, _container);
        Register(obj);
        return obj;
    }
    void Expand(int amount) {
        for (int i = 0; i < amount; ++i) Expand();
    }
    bool Free(T& obj) {
        const auto element = ElementOf(obj);
        if (element == _pooledElements.end()) return false;
        element->isUsed = false;
        obj.GetObject().SetActive(false);
        Park(obj);
        return true;
    }
    void FreeAll() {
        for (const PoolElement& element : std::vector(_pooledElements)) {
            if (element.sceneObject) Free(*element.sceneObject);
        }
    }

private:
    // Gives the end iterator for an object that is not in the list. Callers must test for it,
    // unless they have just taken the object from the list, as `Provide` has.
    auto ElementOf(T& obj) { return std::ranges::find(_pooledElements, Ref<T>(obj), &PoolElement::sceneObject); }
    void Park(T& obj) const {
        obj.GetTransform().SetParent(_pooledParent.Get());
        obj.GetTransform().SetPosition(_pooledPosition);
    }

    Ref<SceneContext> _sceneContext;
    Vec3 _pooledPosition{0};
    int _initialElements = 0;
    Ref<Transform> _pooledParent;
    Ref<T> _template;
    std::vector<PoolElement> _pooledElements;
    Container* _container{};
};

template <class T>
class IPool {
public:
    virtual ~IPool() = default;
    virtual T& Spawn() = 0;
    virtual void Despawn(const Ref<T>& element) = 0;
};

/// A pool that code creates. It adopts every `T` that already stands at or below `parent`.
template <std::derived_from<Component> T>
class InternalPool : public IPool<T> {
public:
    // Adopted objects count towards `initialSize`: with 3 found and a size of 5, two copies are
    // made; with 6 found, none. The container is held by reference and must outlive the pool.
    InternalPool(Ref<T> original, Ref<Transform> parent, int initialSize, Container& container)
        : _template(std::move(original)), _parent(std::move(parent)), _container(container) {
        if (_parent) {
            for (T* obj : _parent->GetObject().GetComponentsInChildren<T>(Inactive::Include)) {
                // Objects found under the parent are injected here, before they can be handed out;
                // copies are given the container in `Expand`.
                InjectTree(_container, obj->GetObject());
                Register(*obj);
            }
        }
        while (Size() < initialSize) Expand();
    }

    int Size() const { return static_cast<int>(_pooledObjects.size()); }

    T& Spawn() override {
        const auto free = std::ranges::find(_pooledObjects, false, &PooledObject::isUsed);
        PooledObject& entry = free != _pooledObjects.end() && free->sceneObject ? *free : Expand();
        entry.isUsed = true;
        T& obj = *entry.sceneObject;
        obj.GetObject().SetActive(true);
        return obj;
    }
    /// Does not move the object.
    void Despawn(const Ref<T>& element) override {
        const auto entry = std::ranges::find(_pooledObjects, element, &PooledObject::sceneObject);
        // A null reference or an object of another pool is ignored without any report to the
        // caller.
        if (!element || entry == _pooledObjects.end()) return;
        entry->isUsed = false;
        SceneObject& object = element->GetObject();
        object.GetTransform().SetParent(_parent.Get());
        object.SetActive(false);
    }
    void Dispose() {
        // The list is emptied first, so the pool no longer holds the entries while their objects
        // are switched off and destroyed.
        for (const PooledObject& entry : std::exchange(_pooledObjects, {})) {
            if (!entry.sceneObject) continue;
            entry.sceneObject->GetObject().SetActive(false);
            Destroy(entry.sceneObject->GetObject());
        }
    }

private:
    using PooledObject = PooledComponent<T>;

    PooledObject& Register(T& obj) {
        obj.GetObject().SetActive(false);
        // The returned reference points into the vector and holds only until another entry is
        // added, since growth can move the entries.
        return _pooledObjects.emplace_back(PooledObject{obj});
    }
    PooledObject& Expand() { return Register(Engine::Instantiate(*_template, _parent.Get(), &_container)); }

    Ref<T> _template;
    Ref<Transform> _parent;
    std::vector<PooledObject> _pooledObjects;
    Container& _container;
};

}  // namespace Norvane::Core
