#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"

namespace Norvane::Engine {

class Container;
class Injector;

/// A missing or conflicting binding.
class InjectionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Base of whatever receives collaborators: components, systems, services, controllers.
class Injectable : public Tracked {
public:
    /// Names the collaborators, and does nothing else: in a cycle they are not injected yet themselves.
    /// An override calls its base's first.
    virtual void InjectDependencies(Injector& inject) {}
    /// Runs once, when this object and everything injected along with it have their collaborators.
    virtual void WhenInjected() {}

private:
    friend class Container;
    bool _wasInjected = false;
};

// A single or an instance that implements one of these three is driven by its container, and so is created eagerly.
class IContainerInitializable {
public:
    virtual ~IContainerInitializable() = default;
    /// After the scene's components were created and enabled, in binding order.
    virtual void Initialize() = 0;
};
class IContainerTickable {
public:
    virtual ~IContainerTickable() = default;
    /// Every frame, before the components' updates.
    virtual void Tick() = 0;
};
class IContainerDisposable {
public:
    virtual ~IContainerDisposable() = default;
    /// When the container's scene is unloaded, in reverse binding order.
    virtual void Dispose() = 0;
};

/// Makes and hands out the collaborators of one scope: the app, or a scene beneath it. It constructs first and injects
/// second, so services may need each other.
class Container {
public:
    struct Binding;

    class BindingOptions {
    public:
        explicit BindingOptions(Binding& binding) : _binding(binding) {}
        /// Creates the single when the container starts, rather than when it is first needed.
        void Eager();

    private:
        Binding& _binding;
    };

    explicit Container(Container* parent = nullptr);
    Container(const Container&) = delete;
    ~Container();

    // Each of these binds under every type listed. Binding one class twice under an id gives one binding;
    // binding another class under a type and id that are taken throws, so `Unbind` first.

    /// One instance, created when first needed.
    template <class T, class... Interfaces>
    BindingOptions Single(std::string_view id = {}) {
        return Bind<T, Interfaces...>(id, true, [](Container&) { return std::make_shared<T>(); });
    }
    /// A new instance for every request.
    template <class T, class... Interfaces>
    void Transient(std::string_view id = {}) {
        Bind<T, Interfaces...>(id, false, [](Container&) { return std::make_shared<T>(); });
    }
    /// As `Single` and `Transient`, for what `make(container)` returns, which is then injected.
    template <class T, class... Interfaces>
    BindingOptions SingleFrom(std::function<std::shared_ptr<T>(Container&)> make, std::string_view id = {}) {
        return Bind<T, Interfaces...>(id, true, std::move(make));
    }
    template <class T, class... Interfaces>
    void TransientFrom(std::function<std::shared_ptr<T>(Container&)> make, std::string_view id = {}) {
        Bind<T, Interfaces...>(id, false, std::move(make));
    }
    /// An object that exists already, and that the container does not inject. It shares a `shared_ptr`'s ownership.
    template <class T, class... Interfaces>
    void Instance(std::type_identity_t<std::shared_ptr<T>> object, std::string_view id = {}) {
        Binding& binding = AddInstance(TypeOf<T>(), id, object, LifetimeOf(&Require(object)), RolesOf<T>());
        Expose<T, T, Interfaces...>(binding, id);
    }
    template <class T, class... Interfaces>
    void Instance(std::type_identity_t<T>& object, std::string_view id = {}) {
        Instance<T, Interfaces...>(std::shared_ptr<T>(std::shared_ptr<void>(), &object), id);
    }
    /// Makes `Interface` resolve to whatever `T` resolves to.
    template <class Interface, class T>
    void Alias(std::string_view id = {}) {
        Binding& binding = AddBinding(nullptr, id, false, {}, [](Container& container) {
            return std::static_pointer_cast<void>(std::dynamic_pointer_cast<Interface>(container.ResolveShared<T>()));
        });
        Expose<Interface, Interface>(binding, id);
    }
    template <class T>
    bool Unbind(std::string_view id = {}) {
        return RemoveKey(TypeOf<T>(), id);
    }
    /// Here or in a parent.
    template <class T>
    bool Has(std::string_view id = {}) const {
        return FindKey(TypeOf<T>(), id) != nullptr;
    }

    /// Throws `InjectionError` when nothing is bound. A transient resolved so lives as long as the container.
    template <class T>
    T& Resolve(std::string_view id = {}) {
        return *static_cast<T*>(Provide({TypeOf<T>(), id, nullptr, false, true}).get());
    }
    template <class T>
    T* TryResolve(std::string_view id = {}) {
        return static_cast<T*>(Provide({TypeOf<T>(), id, nullptr, true, true}).get());
    }
    /// The way to get a transient.
    template <class T>
    std::shared_ptr<T> ResolveShared(std::string_view id = {}) {
        return std::static_pointer_cast<T>(Provide({TypeOf<T>(), id, nullptr, false, false}));
    }
    /// As `ResolveShared`, but null when nothing is bound. What making the object throws still goes through.
    template <class T>
    std::shared_ptr<T> TryResolveShared(std::string_view id = {}) {
        return std::static_pointer_cast<T>(Provide({TypeOf<T>(), id, nullptr, true, false}));
    }
    /// What is bound under `T` with any id, in binding order, the parents' first.
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> all;
        for (const std::string& id : IdsOf(TypeOf<T>())) all.push_back(&Resolve<T>(id));
        return all;
    }

    /// Constructs and injects an object that needs no binding.
    template <class T, class... Args>
    std::shared_ptr<T> Create(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        if constexpr (std::derived_from<T, Injectable>) Inject(*object);
        return object;
    }
    /// Injects an object made by hand; injecting again refreshes its collaborators.
    void Inject(Injectable& object);
    /// Injects all of them before any `WhenInjected` runs.
    void Inject(const std::vector<Injectable*>& objects);

    // The scene that owns the container calls these.
    /// Creates the eager singles and injects the components, as one injection.
    void Start(const std::vector<Injectable*>& components);
    void Initialize();
    void Tick();
    void Dispose();

private:
    friend class Injector;
    using Maker = std::function<std::shared_ptr<void>(Container&)>;
    struct Roles {
        Injectable* (*injectable)(void*) = nullptr;
        IContainerInitializable* (*initializable)(void*) = nullptr;
        IContainerTickable* (*tickable)(void*) = nullptr;
        IContainerDisposable* (*disposable)(void*) = nullptr;
    };
    struct Key {
        std::string id;
        Binding* binding;
        void* (*cast)(void*);
    };
    struct Request {
        TypeId type;
        std::string_view id;
        TypeId asker;
        bool optional;
        bool keepAlive;
    };

    template <class To, class T>
    static auto Caster() -> To* (*)(void*) {
        if constexpr (std::derived_from<T, To>) return [](void* object) -> To* { return static_cast<T*>(object); };
        return nullptr;
    }
    template <class T>
    static Roles RolesOf() {
        Roles roles{Caster<Injectable, T>(), Caster<IContainerInitializable, T>(), Caster<IContainerTickable, T>(),
                    Caster<IContainerDisposable, T>()};
        if constexpr (!std::derived_from<T, Injectable> && std::is_polymorphic_v<T>) {
            roles.injectable = [](void* object) { return dynamic_cast<Injectable*>(static_cast<T*>(object)); };
        }
        return roles;
    }
    template <class T, class... Interfaces>
    BindingOptions Bind(std::string_view id, bool single, Maker make) {
        static_assert(
            std::derived_from<T, Injectable> || !requires(T& t, Injector& i) { t.InjectDependencies(i); },
            "a class with InjectDependencies derives from Injectable");
        Binding& binding = AddBinding(TypeOf<T>(), id, single, RolesOf<T>(), std::move(make));
        Expose<T, T, Interfaces...>(binding, id);
        return BindingOptions(binding);
    }
    template <class T, class... Types>
    void Expose(Binding& binding, std::string_view id) {
        (AddKey(TypeOf<Types>(), id, binding,
                [](void* object) -> void* { return static_cast<Types*>(static_cast<T*>(object)); }),
         ...);
    }

    Binding& AddBinding(TypeId type, std::string_view id, bool single, Roles roles, Maker make);
    Binding& AddInstance(TypeId type, std::string_view id, std::shared_ptr<void> object, Lifetime lifetime,
                         Roles roles);
    void AddKey(TypeId type, std::string_view id, Binding& binding, void* (*cast)(void*));
    bool RemoveKey(TypeId type, std::string_view id);
    const Key* FindKey(TypeId type, std::string_view id) const;
    std::vector<std::string> IdsOf(TypeId type) const;
    std::shared_ptr<void> Provide(const Request& request);
    std::shared_ptr<void> Produce(Binding& binding);
    void InjectNow(Injectable& object);
    template <class Work>
    void AsOneInjection(Work&& work);

    Container* _parent;
    Container* _root;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<TypeId, std::vector<Key>> _keys;
    std::vector<std::shared_ptr<void>> _owned;  // in order of creation
    std::vector<Binding*> _ticking;
    // Only the root's are used: an injection may reach from a scene's container into the app's.
    int _injectionDepth = 0;
    std::deque<Ref<Injectable>> _awaitingNotice;
};

/// Fills an object's members from the container. A member is a `T*` (singles), a `std::shared_ptr<T>` (transients
/// and shared models), a `Ref<T>` (scene objects and components) or the `Container*` itself.
class Injector {
public:
    Injector(Container& container, TypeId asker) : _container(container), _asker(asker) {}

    template <class... Members>
    void operator()(Members&... members) {
        (Fill(members, {}, false), ...);
    }
    /// Leaves a member null when nothing is bound.
    template <class... Members>
    void Optional(Members&... members) {
        (Fill(members, {}, true), ...);
    }
    template <class Member>
    void ById(std::string_view id, Member& member) {
        Fill(member, id, false);
    }
    template <class Member>
    void OptionalById(std::string_view id, Member& member) {
        Fill(member, id, true);
    }

private:
    void Fill(Container*& member, std::string_view, bool) { member = &_container; }
    template <class T>
    void Fill(T*& member, std::string_view id, bool optional) {
        member = static_cast<T*>(_container.Provide({TypeOf<T>(), id, _asker, optional, true}).get());
    }
    template <class T>
    void Fill(Ref<T>& member, std::string_view id, bool optional) {
        member = static_cast<T*>(_container.Provide({TypeOf<T>(), id, _asker, optional, true}).get());
    }
    template <class T>
    void Fill(std::shared_ptr<T>& member, std::string_view id, bool optional) {
        member = std::static_pointer_cast<T>(_container.Provide({TypeOf<T>(), id, _asker, optional, false}));
    }

    Container& _container;
    TypeId _asker;
};

/// Binds a module's services. A scene runs those of its components that implement this, in hierarchy order, before
/// anything is injected. An installer that is no component is a struct with a static `Install(Container&)`.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace Norvane::Engine
