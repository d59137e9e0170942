// Scene objects, their components and their transforms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/di/container.h"
#include "platform/routines/routine.h"

namespace Norvane::Engine {

class Collider;
class Scene;
class SceneObject;
class Transform;

/// Whether a search also looks at objects that are inactive in the hierarchy.
enum class Inactive { Skip, Include };

/// The operations of a component that content may call by name: from an animation event or an `AuthoredEvent`.
class MethodList {
public:
    /// `method("Hit", [this] { ... })`
    void operator()(std::string_view name, Action call);
    /// `method.With<std::string>("PlayParticlesOnChild", [this](std::string child) { ... })`
    template <class T>
    void With(std::string_view name, std::function<void(T)> call) {
        _methods.emplace_back(name, [call](const Json& argument) {
            T value{};
            FromJson(value, argument);
            call(std::move(value));
        });
    }
    const std::function<void(const Json&)>* Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, std::function<void(const Json&)>>> _methods;
};

/// A piece of behaviour or data on a scene object. The order of its life: fields read, `WhenLoaded`, injected, and,
/// once its object is active, `WhenCreated`, `WhenEnabled`, `WhenStarted`. Release things in `WhenDestroyed`: by the
/// time the destructor runs, the injected services may be gone.
class Component : public Injectable, public Record {
public:
    Component() = default;
    Component(const Component&) = delete;

    SceneObject& GetObject() const { return *_object; }
    Transform& GetTransform() const;
    const std::string& ObjectName() const;

    /// In content: "enabled".
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }

    /// The first component of this class or interface on the same object; `GetObject()` has the other searches.
    template <class T>
    T* GetComponent() const;

    /// The routine ends when the object is deactivated or destroyed; on an inactive object it is refused with an error.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Methods(MethodList& method) {}

    /// The fields of the whole scene or copy have been filled. Also runs on inactive objects and on templates.
    /// Throw to refuse the content.
    virtual void WhenLoaded() {}
    virtual void WhenCreated() {}
    virtual void WhenEnabled() {}
    /// Before the first update.
    virtual void WhenStarted() {}
    virtual void WhenDisabled() {}
    /// Only after `WhenCreated`.
    virtual void WhenDestroyed() {}
    virtual void WhenFocusChanged(bool focused) {}
    virtual void WhenPauseChanged(bool paused) {}
    virtual void WhenQuitting() {}
    /// A trigger and another collider, one of them on this object, began or ceased to overlap.
    virtual void WhenTriggerEntered(Collider& other) {}
    virtual void WhenTriggerExited(Collider& other) {}

private:
    friend class SceneObject;
    friend class SceneLoader;
    friend class Scenes;
    friend class FrameCallbacks;
    enum Callback { kFixedUpdate, kUpdate, kLateUpdate, kCallbackCount };

    // Override these to be called while active and enabled. A component that does not is taken off that list.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();

    void Create();
    void Refresh();
    void Finish();

    SceneObject* _object = nullptr;
    std::unique_ptr<Record> (*_create)() = nullptr;
    std::vector<RoutineHandle> _routines;
    int _routineStops = 0;
    int _slots[kCallbackCount] = {-1, -1, -1};
    bool _unused[kCallbackCount] = {};
    bool _enabled = true, _created = false, _live = false, _started = false, _finished = false;
};

/// Where an object is, and its place in the hierarchy.
class Transform : public Component {
public:
    void Fields(FieldList& field) override;

    const Vec3& LocalPosition() const { return _position; }
    const Quat& LocalRotation() const { return _rotation; }
    const Vec3& LocalScale() const { return _scale; }
    virtual void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    // In the world.
    Vec3 Position() const { return _parent ? Vec3(WorldMatrix()[3]) : _position; }
    Quat Rotation() const;
    Vec3 Scale() const;
    void SetPosition(Vec3 position) {
        if (_parent) position = _parent->InverseTransformPoint(position);
        SetLocalPosition(position);
    }
    void SetRotation(Quat rotation);
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    void LookAt(Vec3 target, Vec3 up = kUp) { SetRotation(LookRotation(target - Position(), up)); }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    const Mat4& WorldMatrix() const {
        if (_stale) UpdateWorld();
        return _world;
    }
    /// Changes whenever the world matrix may have, so that a cache can tell when to refresh. A root's changes with each
    /// of its own moves; one below is told of a move above only while it stands fresh, so asked, its matrix is worked
    /// out.
    std::uint32_t Version() const {
        if (_parent && _stale) UpdateWorld();
        return _version;
    }
    /// Changes whenever an object below it, or it, comes or goes, is switched on or off or moves among its siblings, or
    /// gains or loses a component; not as things move.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }

    Transform* Parent() const { return _parent; }
    /// Null makes it a root of its scene. The object joins its new parent's scene, as the last child.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    /// Copy the list before a walk that adds or moves children.
    const std::vector<Transform*>& Children() const { return _children; }
    /// A child by name, or a descendant by a path such as "Arm/Hand".
    Transform* Find(std::string_view path) const;
    /// True for `ancestor` itself too.
    bool IsUnder(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

protected:
    virtual void WhenParentChanged() {}
    /// A child was added, removed, moved among its siblings, activated or deactivated.
    virtual void WhenChildrenChanged() {}

private:
    friend class SceneObject;
    friend class SceneLoader;
    friend class Scenes;
    /// Whatever lies below a stale transform is stale too, as a world matrix is worked out from its parent's: those
    /// below have been told already. A rig's bones, posed one by one each frame, are then told once.
    void Invalidate() {
        ++_version;
        if (!std::exchange(_stale, true)) InvalidateChildren();
    }
    void InvalidateChildren();
    void UpdateWorld() const;
    std::vector<Transform*>& Siblings() const;
    /// Tells it, and those above it, that what lies below has changed.
    void ChildrenChanged();
    void MarkHierarchyChanged();

    // What a move and a read of a root's place touch, side by side, ahead of the rest.
    Transform* _parent = nullptr;
    std::uint32_t _version = 0;
    mutable bool _stale = true;
    Vec3 _position{0};
    Vec3 _scale{1};
    Quat _rotation{1, 0, 0, 0};
    std::vector<Transform*> _children;
    std::uint64_t _hierarchyVersion = 0;
    mutable Mat4 _world{1};
};

/// A named node of a scene, with a transform and ordered components. Its scene owns it; others hold a `Ref`.
class SceneObject : public Tracked {
public:
    /// An empty, active object, under `parent` or as a root of the active scene.
    template <std::derived_from<Transform> TransformType = Transform>
    static SceneObject& Create(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, &TypeRegistry::Create<TransformType>);
    }
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Root/Child/This"
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// Empty for the default layer.
    const std::string& Layer() const { return _layer; }
    void SetLayer(std::string layer) { _layer = std::move(layer); }
    /// Unique within the runtime.
    int InstanceId() const { return _instanceId; }
    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    /// The components here and below hear of it before this returns.
    void SetActive(bool active);

    /// Adds a component, without injecting it. `prepare` sets it up before it is created and enabled.
    template <std::derived_from<Component> T>
    T& AddComponent(const std::function<void(T&)>& prepare = nullptr) {
        T& component = static_cast<T&>(Attach(&TypeRegistry::Create<T>));
        if (prepare) prepare(component);
        component.WhenLoaded();
        static_cast<Component&>(component).Refresh();
        return component;
    }
    /// The transform first. Copy what you need before a walk that may add components.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Searches by class or interface. They go depth first, in hierarchy order, and begin with this object itself.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// Throws `NullReferenceError`, naming this object, when there is none.
    template <class T>
    T& RequireComponent() const {
        T* found = GetComponent<T>();
        if (!found) ThrowMissingComponent(typeid(T));
        return *found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> all;
        Collect(all);
        return all;
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        T* found = nullptr;
        Visit(inactive, [&](SceneObject& object) { return !(found = object.GetComponent<T>()); });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        Visit(inactive, [&](SceneObject& object) { return object.Collect(all), true; });
        return all;
    }
    template <class T>
    T* GetComponentInParents() const {
        for (const Transform* at = _transform; at; at = at->Parent()) {
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// Walks this object and its descendants until `visit` answers false. Skipping passes over the descendants that
    /// are switched off, so the answer does not depend on whether this object is active.
    bool Visit(Inactive inactive, const std::function<bool(SceneObject&)>& visit) const;

    /// Calls the operation of that name (see `MethodList`) on every component that has it; false when none has.
    bool CallMethod(std::string_view name, const Json& argument = {});

private:
    friend class Transform;
    friend class SceneLoader;
    friend class Scenes;
    SceneObject() = default;
    static SceneObject& Create(std::string name, Transform* parent, std::unique_ptr<Record> (*createTransform)());
    Component& Attach(std::unique_ptr<Record> (*create)());
    void RefreshActivity();
    void CollectActivityChanges(std::vector<Component*>& affected);
    static void NotifyActivityChanges(const std::vector<Component*>& affected);
    [[noreturn]] void ThrowMissingComponent(const std::type_info& type) const;
    template <class T>
    void Collect(std::vector<T*>& all) const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get())) all.push_back(found);
        }
    }

    std::string _name, _tag, _layer;
    int _instanceId = 0;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true, _activeInHierarchy = false;
    bool _dormant = true;  // still being built, or already being destroyed
};

inline Transform& Component::GetTransform() const {
    return _object->GetTransform();
}
inline const std::string& Component::ObjectName() const {
    return _object->Name();
}
template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

/// Copies a template or a live object, named "<name>(Clone)", under `parent` or as a root of the active scene. It keeps
/// its local pose. With a container, the copy is injected before its components are created.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr, Container* container = nullptr);
/// Copies the component's whole object, and gives the component's counterpart.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, Transform* parent = nullptr, Container* container = nullptr) {
    const auto siblings = original.GetObject().template GetComponents<T>();
    const auto index = std::ranges::find(siblings, &original) - siblings.begin();
    return *Instantiate(original.GetObject(), parent, container).template GetComponents<T>()[index];
}

/// Injects every component at and below `root`, inactive ones too.
void InjectTree(Container& container, SceneObject& root);

/// At the end of the frame. Destroying twice, or destroying an empty reference, does nothing.
void Destroy(const Ref<SceneObject>& object);
void DestroyComponent(const Ref<Component>& component);

}  // namespace Norvane::Engine
