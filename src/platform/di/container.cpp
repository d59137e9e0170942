/*
 * Resolves a type and id to a binding, in this container or the nearest parent that has one, and
 * makes the object when the binding holds none. A single is stored before it is injected, and
 * injecting it resolves further requests in the same way. Objects that were injected wait in a
 * list at the root container until the outermost injection ends, and only then get their notice.
 * The owner calls Start before Initialize, then Tick for each frame, and Dispose before
 * destruction.
 */
#include "platform/di/container.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "platform/core/log.h"

namespace Norvane::Engine {
namespace {

std::string Describe(TypeId type, std::string_view id) {
    return id.empty() ? FullTypeName(*type) : fmt::format("{} \"{}\"", FullTypeName(*type), id);
}

}  // namespace

// One way to obtain an object, shared by the keys of the types it is bound under. A transient's
// instance stays null, which is why each request makes a new one.
struct Container::Binding {
    Container* container;
    TypeId type;  // null for aliases
    std::string id;
    bool single;
    Roles roles;
    Maker make;  // empty for instances
    std::shared_ptr<void> instance;
    Lifetime lifetime;
    bool eager = false, constructing = false, initialized = false, disposed = false;

    // An object bound by reference has a pointer that owns nothing and never turns null, so only
    // the lifetime tells that it is gone.
    bool IsLive() const { return instance && !lifetime.Ended(); }
};

void Container::BindingOptions::Eager() {
    _binding.eager = true;
}

// The parent is held by plain pointer and must outlive this container.
Container::Container(Container* parent) : _parent(parent), _root(parent ? parent->_root : this) {}

Container::~Container() {
    // Once the bindings let go, the list of owned objects holds the container's last references,
    // and its order decides the destruction, newest first. Objects shared elsewhere live on.
    for (const auto& binding : _bindings) binding->instance.reset();
    while (!_owned.empty()) {
        const auto last = std::move(_owned.back());
        // The entry leaves the list before its object is destroyed, so a destructor never meets a
        // half removed entry.
        _owned.pop_back();
    }
}

Container::Binding& Container::AddBinding(TypeId type, std::string_view id, bool single, Roles roles, Maker make) {
    // Binding the same class again returns the earlier binding and drops the new maker. A match in
    // a parent does not count, so a scene may bind its own. Aliases come without a type and get a
    // new binding.
    if (const Key* key = type ? FindKey(type, id) : nullptr) {
        Binding& same = *key->binding;
        if (same.container == this && same.type == type && same.single == single && same.make) return same;
    }
    const bool driven = roles.initializable || roles.tickable || roles.disposable;
    // The last value is the eager flag, set only for singles with a role that the container
    // drives. Each binding has its own allocation, since keys and the ticking list point to it
    // while this vector grows.
    _bindings.push_back(std::make_unique<Binding>(
        Binding{this, type, std::string(id), single, roles, std::move(make), nullptr, {}, single && driven}));
    return *_bindings.back();
}

Container::Binding& Container::AddInstance(TypeId type, std::string_view id, std::shared_ptr<void> object,
                                           Lifetime lifetime, Roles roles) {
    // Only live bindings can match: a new object may stand at the address of one that is gone.
    for (const auto& binding : _bindings) {
        if (binding->type == type && binding->id == id && binding->IsLive() && binding->instance == object) {
            return *binding;
        }
    }
    _owned.push_back(object);
    _bindings.push_back(std::make_unique<Binding>(
        Binding{this, type, std::string(id), true, roles, nullptr, std::move(object), std::move(lifetime)}));
    return *_bindings.back();
}

void Container::AddKey(TypeId type, std::string_view id, Binding& binding, void* (*cast)(void*)) {
    std::vector<Key>& keys = _keys[type];
    // Keys of dead objects go first, so their type and id can be bound again without Unbind.
    std::erase_if(keys, [](const Key& key) { return key.binding->lifetime.Ended(); });
    const auto taken = std::ranges::find(keys, id, &Key::id);
    if (taken == keys.end()) return keys.push_back({std::string(id), &binding, cast});
    // A repeated alias arrives as a new binding and cannot be recognised by address; the earlier
    // key stays.
    const bool sameAlias = !taken->binding->type && !binding.type;
    if (taken->binding != &binding && !sameAlias) throw InjectionError(Describe(type, id) + " is bound twice");
}

// Only the key goes. The binding stays in the list, so its object is still initialized, ticked and
// disposed.
bool Container::RemoveKey(TypeId type, std::string_view id) {
    return std::erase_if(_keys[type], [id](const Key& key) { return key.id == id; }) > 0;
}

const Container::Key* Container::FindKey(TypeId type, std::string_view id) const {
    if (const auto keys = _keys.find(type); keys != _keys.end()) {
        for (const Key& key : keys->second) {
            // A key whose object is gone is passed over, and the search goes on in the parent.
            if (key.id == id && !key.binding->lifetime.Ended()) return &key;
        }
    }
    return _parent ? _parent->FindKey(type, id) : nullptr;
}

std::vector<std::string> Container::IdsOf(TypeId type) const {
    // With a and b in the parent and b and c here, the result is a, b, c; resolving b from here
    // then gives this container's own.
    std::vector<std::string> ids = _parent ? _parent->IdsOf(type) : std::vector<std::string>();
    if (const auto keys = _keys.find(type); keys != _keys.end()) {
        for (const Key& key : keys->second) {
            if (!key.binding->lifetime.Ended() && std::ranges::find(ids, key.id) == ids.end()) ids.push_back(key.id);
        }
    }
    return ids;
}

// Runs the work as part of the injection in progress, or as a new one. If the work throws, the
// notices it queued are dropped and those queued earlier stay.
template <class Work>
void Container::AsOneInjection(Work&& work) {
    Container& root = *_root;
    const std::size_t earlier = root._awaitingNotice.size();
    ++root._injectionDepth;
    try {
        work();
    } catch (...) {
        --root._injectionDepth;
        root._awaitingNotice.resize(earlier);
        throw;
    }
    if (--root._injectionDepth > 0) return;
    // Notices that were already waiting belong to an injection further up the call stack.
    const std::vector<Ref<Injectable>> batch(root._awaitingNotice.begin() + earlier, root._awaitingNotice.end());
    // The list is cut back before the notices run, because WhenInjected may start an injection of
    // its own.
    root._awaitingNotice.resize(earlier);
    for (const Ref<Injectable>& object : batch) {
        // The flag keeps a repeated injection from giving a second notice.
        if (object && !std::exchange(object->_wasInjected, true)) object->WhenInjected();
    }
}

std::shared_ptr<void> Container::Provide(const Request& request) {
    const Key* key = FindKey(request.type, request.id);
    if (!key) {
        if (request.optional) return nullptr;
        const std::string asker = request.asker ? ", which " + FullTypeName(*request.asker) + " asks for" : "";
        throw InjectionError(fmt::format("Nothing is bound to {}{}", Describe(request.type, request.id), asker));
    }
    Binding& binding = *key->binding;
    // Copied now, because making the object may bind more and move the key in its vector.
    const auto cast = key->cast;
    std::shared_ptr<void> object = binding.instance;
    // A single sees only the bindings of its own container; a transient sees those of whoever asks.
    if (!object) AsOneInjection([&] { object = (binding.single ? *binding.container : *this).Produce(binding); });
    // A plain pointer or reference keeps nothing alive, so the container holds such a transient
    // until its own end.
    if (!binding.single && binding.type && request.keepAlive) _owned.push_back(object);
    // Shares the object's ownership but points at its part of the requested type, whose address
    // may differ under multiple inheritance. Callers cast the result straight to that type.
    return {object, cast(object.get())};
}

std::shared_ptr<void> Container::Produce(Binding& binding) {
    const auto name = [&] { return binding.type ? ShortTypeName(*binding.type) : "an alias"; };
    // The flag is up only while the maker runs, so a maker that asks for its own single ends here,
    // while a cycle through injected members is allowed.
    if (binding.constructing && binding.single)
        throw InjectionError(name() + " needs itself in order to be constructed");
    std::shared_ptr<void> object;
    binding.constructing = true;
    try {
        object = binding.make(*this);
        binding.constructing = false;
        if (!object) throw InjectionError("The factory of " + name() + " made nothing");
        if (binding.single) {
            // Stored before injection so that a cycle ends: A is stored, its injection makes B,
            // and B then finds the stored A.
            binding.instance = object;
            _owned.push_back(object);
        }
        Injectable* injectable = binding.roles.injectable ? binding.roles.injectable(object.get()) : nullptr;
        if (injectable) InjectNow(*injectable);
    } catch (...) {
        binding.constructing = false;
        // Without this, the next request would get an object that was only partly injected.
        binding.instance.reset();
        throw;
    }
    return object;
}

void Container::InjectNow(Injectable& object) {
    Injector injector(*this, &typeid(object));
    object.InjectDependencies(injector);
    // Queued after its collaborators were filled in, so a service made for this object gets its
    // notice first.
    _root->_awaitingNotice.emplace_back(object);
}

void Container::Inject(Injectable& object) {
    AsOneInjection([&] { InjectNow(object); });
}

void Container::Inject(const std::vector<Injectable*>& objects) {
    AsOneInjection([&] {
        for (Injectable* object : objects) InjectNow(*object);
    });
}

void Container::Start(const std::vector<Injectable*>& components) {
    AsOneInjection([&] {
        // Making a single may add bindings, so the loop goes by index and reaches the new ones
        // too.
        for (std::size_t i = 0; i < _bindings.size(); ++i) {
            if (_bindings[i]->eager && !_bindings[i]->instance) Produce(*_bindings[i]);
        }
        // This nested call leaves its notices to the outer injection, so eager singles also wait
        // until the components are filled.
        Inject(components);
    });
}

void Container::Initialize() {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        // The flag is set only on live bindings: a single made later is picked up by the next
        // call, and nothing is initialized twice.
        if (!binding.IsLive() || std::exchange(binding.initialized, true)) continue;
        if (binding.roles.tickable) _ticking.push_back(&binding);
        if (binding.roles.initializable) {
            CallAndLog([&] { binding.roles.initializable(binding.instance.get())->Initialize(); });
        }
    }
}

void Container::Tick() {
    // The size is read anew each time, since a tick that leads to Dispose empties this list.
    for (std::size_t i = 0; i < _ticking.size(); ++i) {
        const Binding& binding = *_ticking[i];
        if (binding.IsLive()) CallAndLog([&] { binding.roles.tickable(binding.instance.get())->Tick(); });
    }
}

void Container::Dispose() {
    _ticking.clear();
    // Three bindings are visited as 2, 1, 0. Objects are only told here; they are released in the
    // destructor.
    for (std::size_t i = _bindings.size(); i-- > 0;) {
        Binding& binding = *_bindings[i];
        if (!binding.roles.disposable || !binding.IsLive() || std::exchange(binding.disposed, true)) continue;
        CallAndLog([&] { binding.roles.disposable(binding.instance.get())->Dispose(); });
    }
}

}  // namespace Norvane::Engine
