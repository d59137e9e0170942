/*
 * Loads scenes from their files, keeps track of their objects and takes them down again. A load
 * builds dormant objects first, and then lists the scene, runs its installers and container, and
 * wakes the roots. An unload goes through `Finish`, which sends the last notices and ends
 * lifetimes but leaves the memory to `DestroyPending`. That split lets code further up the stack
 * go on holding references until the frame ends. Objects that survive loads sit in `_kept`, and
 * templates in `_templates`, both served by the app container.
 */
#include "platform/scene/scene.h"

#include <fmt/core.h>

#include <ranges>

#include "platform/scene/expansion.h"
#include "platform/scene/frame_callbacks.h"
#include "platform/scene/scene_loader.h"

namespace Norvane::Engine {
namespace {

// `own` gives the scene a container under the app's. `app` uses the app container and keeps the
// objects across loads. `shared` and `none` take the active scene's container, but `none` skips
// the installers and injection.
NAMED_ENUM(ContainerKind, own, app, shared, none);

struct SceneFile {
    void Fields(FieldList& field) {
        field("container", container);
        field("app", app);
        field("objects", objects);
    }

    ContainerKind container = ContainerKind::own;
    // Another scene, whose objects are to live in the app container. It is built along with this
    // one unless `_loadedAppScenes` has it; empty for none.
    std::string app;
    std::vector<Json> objects;
};

/// Reads the scene of that name, and builds its objects, still dormant, into `scene`.
SceneFile BuildScene(std::string_view name, Scene& scene) {
    const std::string path = Scenes::FileOf(name);
    const Json expanded = ExpandScene(GetContent(), path);
    SceneFile file;
    SceneLoader loader(GetContent(), path);
    loader.Read([&](FieldReader& reader) { reader.Read(file, expanded); });
    // Objects are all built before fields are read, so that a field can link to an object further
    // down the file. If a step throws, the loader's destructor finishes what was built.
    for (const Json& object : file.objects) loader.Build(object, scene);
    loader.ReadFields();
    return file;
}

std::vector<SceneObject*> WithDescendants(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> all;
    for (const SceneObject* root : roots) {
        root->Visit(Inactive::Include, [&](SceneObject& object) {
            all.push_back(&object);
            return true;
        });
    }
    return all;
}

// Plain pointers in a snapshot: components attached later are not in it, and the pointers hold
// only until the components are freed.
std::vector<Component*> ComponentsOf(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> all;
    for (const SceneObject* object : objects) {
        for (const auto& component : object->Components()) all.push_back(component.get());
    }
    return all;
}

}  // namespace

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const Transform* root : _roots) roots.push_back(&root->GetObject());
    return roots;
}

Routine SceneOperation::operator co_await() const {
    // Captures the shared state rather than `this`, so that the wait does not depend on the
    // `SceneOperation` living on.
    return RoutineFrom([state = _state]() -> Routine {
        co_await Until([&] { return state->done; });
        if (state->error) std::rethrow_exception(state->error);
    });
}

Scenes::Scenes(Container& appContainer) : _appContainer(appContainer), _callbacks(std::make_unique<FrameCallbacks>()) {
    _kept._container = _templates._container = &appContainer;
    _templates._holdsTemplates = true;
}

// Defined here, where `FrameCallbacks` is a complete type, as the `unique_ptr` to it needs.
Scenes::~Scenes() = default;

// An underscore goes in where other characters were skipped or where a capital follows a small
// letter, but not next to a slash. "CityMap2/Old Town" gives scenes/city_map2/old_town.jsonc. A
// run of capitals is not split: "HUDView" gives scenes/hudview.jsonc.
std::string Scenes::FileOf(std::string_view name) {
    std::string file = "scenes/";
    bool afterLower = false, gap = false;
    for (const unsigned char c : name) {
        if (!std::isalnum(c) && c != '/') {
            gap = true;
            continue;
        }
        if ((gap || (afterLower && std::isupper(c))) && c != '/' && !file.ends_with('/')) file += '_';
        file += static_cast<char>(std::tolower(c));
        afterLower = std::islower(c);
        gap = false;
    }
    return file + ".jsonc";
}

bool Scenes::Exists(std::string_view name) const {
    return GetContent().Exists(FileOf(name));
}

// Both files are built before a loaded scene is touched, so bad content throws while the old
// scenes still stand. From the unloads on, there is no way back to them.
Scene& Scenes::Load(std::string_view name, LoadMode mode) {
    // Until it is listed among the loaded scenes, a new one waits with those that are freed at the end of the frame.
    Scene& scene = *_finishedScenes.emplace_back(std::make_unique<Scene>());
    Scene& appScene = *_finishedScenes.emplace_back(std::make_unique<Scene>());
    scene._name = name;
    const SceneFile file = BuildScene(name, scene);
    const bool needsApp = !file.app.empty() && std::ranges::count(_loadedAppScenes, file.app) == 0;
    try {
        if (needsApp) BuildScene(file.app, appScene);
    } catch (...) {
        // The loader of the first scene has succeeded and no longer cleans up after itself, so its
        // roots are finished by hand.
        Finish(scene.Roots());
        throw;
    }

    while (mode == LoadMode::Single && !_scenes.empty()) Unload(*_scenes.back());
    if (file.container == ContainerKind::own) scene._ownContainer = std::make_unique<Container>(&_appContainer);
    // Read after the unloads: once a single load has emptied `_scenes`, `Active()` falls back to
    // `_kept`, and a `shared` scene gets the app container. An additive one gets that of the
    // active scene.
    scene._container = file.container == ContainerKind::own   ? scene._ownContainer.get()
                       : file.container == ContainerKind::app ? &_appContainer
                                                              : Active()._container;
    // Looked up by address, as the unloads above append to the same vector.
    const auto waiting = std::ranges::find(_finishedScenes, &scene, &std::unique_ptr<Scene>::get);
    _scenes.push_back(std::move(*waiting));
    _finishedScenes.erase(waiting);
    if (!_active) _active = scene;

    // Copies, as `KeepAcrossLoads` takes the roots out of the lists being walked. It leaves
    // `appScene` an empty shell, which `DestroyPending` frees.
    const std::vector<SceneObject*> appRoots = appScene.Roots(), roots = scene.Roots();
    for (SceneObject* root : appRoots) KeepAcrossLoads(*root);
    if (needsApp) _loadedAppScenes.push_back(file.app);
    if (file.container == ContainerKind::app) {
        for (SceneObject* root : roots) KeepAcrossLoads(*root);
        _loadedAppScenes.emplace_back(name);
    }
    try {
        // The app's objects go first, so that what their installers bind is there when the scene's
        // own components are injected.
        if (needsApp || file.container != ContainerKind::app) Start(appRoots, _appContainer);
        if (file.container != ContainerKind::none) Start(roots, *scene._container);
    } catch (...) {
        Unload(scene);
        throw;
    }
    // `Start` has woken the roots already, except in a scene of kind `none`, which wakes here.
    Wake(roots);
    _appContainer.Initialize();
    scene._container->Initialize();
    loaded(scene);
    return scene;
}

void Scenes::Start(const std::vector<SceneObject*>& roots, Container& container) {
    const std::vector<Component*> components = ComponentsOf(WithDescendants(roots));
    // Installers all run before the container starts, so a component can depend on a binding from
    // an installer further down the tree.
    for (Component* component : components) {
        if (auto* installer = dynamic_cast<IInstaller*>(component)) installer->InstallBindings(container);
    }
    container.Start({components.begin(), components.end()});
    Wake(roots);
}

void Scenes::Wake(const std::vector<SceneObject*>& roots) {
    std::vector<Component*> affected;
    // Dormancy is lifted from the whole list before the first notice, so that a callback in one
    // root finds the others awake. A root that ended in the meantime is passed over; its memory is
    // still there.
    for (SceneObject* root : roots) {
        if (root->GetLifetime().Ended()) continue;
        root->_dormant = false;
        root->CollectActivityChanges(affected);
    }
    SceneObject::NotifyActivityChanges(affected);
}

SceneOperation Scenes::Enqueue(std::function<Scene*()> work) {
    SceneOperation operation;
    _queuedOperations.push_back([state = operation._state, work = std::move(work)] {
        // Nothing escapes, so one failed operation does not keep those queued behind it from
        // running. A failure also counts as done, with progress 1, and `scene` stays null.
        try {
            state->scene = work();
        } catch (...) {
            Log::CurrentException();
            state->error = std::current_exception();
        }
        state->done = true;
        state->progress = 1;
    });
    return operation;
}

SceneOperation Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    // The name is copied, as the caller's text may be gone by the next frame.
    return Enqueue([this, name = std::string(name), mode] { return &Load(name, mode); });
}

SceneOperation Scenes::UnloadAsync(std::string_view name) {
    return Enqueue([this, name = std::string(name)]() -> Scene* {
        // Looked up when the operation runs, so an unload queued behind the load of the same scene
        // finds it. An unknown name ends as done, without an error.
        if (Scene* scene = Find(name)) Unload(*scene);
        return nullptr;
    });
}

void Scenes::RunQueuedOperations() {
    // The list is swapped out first: an operation queued by a running one waits for the next
    // frame.
    for (const Action& operation : std::exchange(_queuedOperations, {})) operation();
}

void Scenes::Unload(Scene& scene) {
    // A scene that is not listed, such as one unloaded before, is left alone and sends no signal.
    if (std::ranges::count(_scenes, &scene, &std::unique_ptr<Scene>::get) == 0) return;
    CallAndLog([&] { unloading(scene); });
    const auto listed = std::ranges::find(_scenes, &scene, &std::unique_ptr<Scene>::get);
    _finishedScenes.push_back(std::move(*listed));
    _scenes.erase(listed);
    // The longest loaded scene takes over. With none left, `Active()` answers `_kept`.
    if (_active == &scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();

    // The loop that follows picks up roots that the last notices added to the scene. It passes no
    // container, as that is disposed of once.
    Finish(scene.Roots(), scene._ownContainer.get());
    while (!scene._roots.empty()) Finish(scene.Roots());
    // Scenes that borrowed this container go over to the app's, as theirs is freed with its owner
    // at the end of the frame.
    for (const auto& other : _scenes) {
        if (other->_container == scene._ownContainer.get()) other->_container = &_appContainer;
    }
}

void Scenes::UnloadAll() {
    // Queued loads are dropped first, so that none brings a scene back. Kept objects outlast the
    // scenes, and the app container is disposed of along with them.
    _queuedOperations.clear();
    while (!_scenes.empty()) Unload(*_scenes.back());
    Finish(_kept.Roots(), &_appContainer);
    while (!_kept._roots.empty()) Finish(_kept.Roots());
    Finish(_templates.Roots());
}

// Works in passes over all the roots: switch them off, dispose of the container, tell the
// components, and only then cut links and end lifetimes. The last notices thus still find the
// whole tree in place.
void Scenes::Finish(const std::vector<SceneObject*>& roots, Container* dispose) {
    for (SceneObject* root : roots) {
        root->_dormant = true;
        root->RefreshActivity();
    }
    if (dispose) dispose->Dispose();
    for (Component* component : ComponentsOf(WithDescendants(roots))) component->Finish();

    // Walked again, as the notices may have moved objects in or out.
    for (SceneObject* root : roots) {
        // A notice may have finished this root already, and its id must not be queued twice.
        if (root->GetLifetime().Ended()) continue;
        Transform& transform = root->GetTransform();
        // Unlinked while `_parent` is still set, as that decides whose list it is in. This also
        // empties `_roots`, without which the loops in `Unload` and `UnloadAll` would not end.
        std::erase(transform.Siblings(), &transform);
        if (Transform* parent = std::exchange(transform._parent, nullptr)) parent->ChildrenChanged();
        for (SceneObject* object : WithDescendants({root})) {
            for (const auto& component : object->_components) component->EndLifetime();
            object->EndLifetime();
            _finishedObjects.push_back(object->_instanceId);
        }
    }
}

void Scenes::DestroyPending() {
    // Repeats because finishing objects can doom more of them. Each list is swapped out before its
    // walk, so additions land in a fresh one.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        for (const Ref<Component>& component : std::exchange(_doomedComponents, {})) {
            // The reference is null when the component went with its object or was doomed twice.
            if (!component) continue;
            component->Finish();
            SceneObject& object = component->GetObject();
            auto& siblings = object._components;
            // Frees the component at once, unlike those of a finished object, which wait for the
            // object itself to be freed below.
            siblings.erase(std::ranges::find(siblings, component.Get(), &std::unique_ptr<Component>::get));
            object.GetTransform().MarkHierarchyChanged();
        }
        for (const Ref<SceneObject>& object : std::exchange(_doomedObjects, {})) {
            if (object) Finish({object.Get()});
        }
    }
    std::exchange(_finishedScenes, {});
    // `extract` takes the entry out of the map before the object is destroyed, so a destructor
    // that comes back to `_objects` finds the map in order.
    for (const int id : std::exchange(_finishedObjects, {})) _objects.extract(id);
}

// `transform` must create a `Transform` or a kind derived from it, as the result is cast without a
// check.
SceneObject& Scenes::NewObject(std::string name, Scene& scene, Transform* parent,
                               std::unique_ptr<Record> (*transform)()) {
    SceneObject& object = *_objects.emplace(++_lastInstanceId, new SceneObject).first->second;
    object._instanceId = _lastInstanceId;
    object._name = std::move(name);
    // A parent's scene wins over the argument, so that a tree does not span two scenes.
    object._scene = parent ? parent->GetObject()._scene : &scene;
    object._transform = &static_cast<Transform&>(object.Attach(transform));
    object._transform->_parent = parent;
    object._transform->Siblings().push_back(object._transform);
    if (parent) parent->ChildrenChanged();
    return object;
}

// First makes the objects and notes the counterpart of each, then copies the fields, so that a
// reference within the original can be turned into one within the copy, even to an object made
// later.
SceneObject& Scenes::Copy(const SceneObject& original, Transform* parent, Container* container) {
    FieldCopier copier;
    std::vector<std::pair<Component*, Component*>> pairs;
    SceneObject* root = nullptr;
    for (const SceneObject* from : WithDescendants({const_cast<SceneObject*>(&original)})) {
        // The walk reaches a parent before its children, so the counterpart is there by now.
        Transform* under = root ? static_cast<Transform*>(copier.counterparts.at(from->_transform->_parent)) : parent;
        SceneObject& to = NewObject(from->_name, Active(), under, from->_transform->_create);
        to._tag = from->_tag;
        to._layer = from->_layer;
        to._activeSelf = from->_activeSelf;
        // One dormant root holds back the whole tree until `Wake`.
        to._dormant = !root;
        if (!root) root = &to;
        copier.counterparts[from] = &to;
        for (const auto& component : from->_components) {
            // `NewObject` has attached the transform already; attaching again would give the
            // object two.
            Component& copy = component.get() == from->_transform ? *to._transform : to.Attach(component->_create);
            copy._enabled = component->_enabled;
            copier.counterparts[component.get()] = &copy;
            pairs.emplace_back(&copy, component.get());
        }
    }
    root->_name += "(Clone)";  // NOLINT(clang-analyzer-core.CallAndMessage): the walk begins with the original
    try {
        for (const auto [to, from] : pairs) copier.CopyFields(FieldList::Of(*to), FieldList::Of(*from));
        // A separate pass, so that `WhenLoaded` finds the fields of the whole copy filled in.
        for (const auto [to, from] : pairs) to->WhenLoaded();
        if (container) InjectTree(*container, *root);
    } catch (...) {
        Finish({root});
        throw;
    }
    Wake({root});
    return *root;
}

std::vector<Scene*> Scenes::Loaded() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) scenes.push_back(scene.get());
    return scenes;
}

Scene* Scenes::Find(std::string_view name) const {
    // Of several scenes with the same name, the one loaded first is found.
    const auto found = std::ranges::find(_scenes, name, &Scene::_name);
    return found == _scenes.end() ? nullptr : found->get();
}

Scene& Scenes::Active() const {
    return _active ? *_active : const_cast<Scene&>(_kept);
}

void Scenes::KeepAcrossLoads(SceneObject& object) {
    Transform& transform = object.GetTransform();
    // Made a root of its old scene first, so that the next line takes it out of that scene's list
    // of roots.
    transform.SetParent(nullptr);
    std::erase(transform.Siblings(), &transform);
    for (SceneObject* moved : WithDescendants({&object})) moved->_scene = &_kept;
    _kept._roots.push_back(&transform);
}

// Templates are not walked, so the searches built on this do not find them.
void Scenes::Visit(Inactive inactive, const std::function<bool(SceneObject&)>& visit) const {
    // A snapshot, as the walk may add or remove roots, gathered in one list rather than in one for each scene.
    std::size_t count = _kept._roots.size();
    for (const auto& scene : _scenes) count += scene->_roots.size();
    std::vector<SceneObject*> roots;
    roots.reserve(count);
    for (const Transform* root : _kept._roots) roots.push_back(&root->GetObject());
    for (const auto& scene : _scenes) {
        for (const Transform* root : scene->_roots) roots.push_back(&root->GetObject());
    }
    for (const SceneObject* root : roots) {
        if ((inactive == Inactive::Include || root->IsActiveSelf()) && !root->Visit(inactive, visit)) return;
    }
}

SceneObject* Scenes::FindObject(std::string_view name, Inactive inactive) const {
    SceneObject* found = nullptr;
    // The assignment is also the test: a match is not null, so the visitor answers false and the
    // walk stops there.
    Visit(inactive, [&](SceneObject& object) { return !(found = object.Name() == name ? &object : nullptr); });
    return found;
}

SceneObject* Scenes::FindObjectWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    Visit(Inactive::Skip, [&](SceneObject& object) { return !(found = object.Tag() == tag ? &object : nullptr); });
    return found;
}

void Scenes::TickContainers() {
    _appContainer.Tick();
    // Goes by index and asks for the size anew, as a tick may load or unload scenes. Only own
    // containers are ticked, so a shared one does not tick once for each borrower.
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
        if (Container* container = _scenes[i]->_ownContainer.get()) container->Tick();
    }
}

void Scenes::NotifyComponents(const std::function<void(Component&)>& notify) {
    for (Component* component : FindComponents<Component>()) {
        // Checked just before the call, as an earlier notice may have finished a component of the
        // snapshot.
        if (component->_created && !component->_finished) Notify(*component, [&] { notify(*component); });
    }
}

}  // namespace Norvane::Engine
