/*
 * Takes components through their life and spreads activity down the object tree. A change of
 * activity first sets the flags of the whole subtree and gathers the components affected, then
 * tells them through Create and Refresh. Refresh compares the wanted state with _live, so calling
 * it again without a real change does nothing. Destroying only queues here, and operations named
 * by content are looked up in a freshly filled MethodList.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/authored_event.h"
#include "platform/scene/frame_callbacks.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

void MethodList::operator()(std::string_view name, Action call) {
    _methods.emplace_back(name, [call = std::move(call)](const Json&) { call(); });
}

// The first entry wins if a name was listed twice. The pointer leads into the list, so it lasts
// only until that list grows or goes.
const std::function<void(const Json&)>* MethodList::Find(std::string_view name) const {
    for (const auto& [listed, call] : _methods) {
        if (listed == name) return &call;
    }
    return nullptr;
}

void Component::SetEnabled(bool enabled) {
    // Before creation only the flag is stored; the Refresh that follows activation reads it.
    if (std::exchange(_enabled, enabled) != enabled && _created) Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->IsActiveInHierarchy()) {
        Log::Error("{} cannot start a routine while {} is inactive", ShortTypeName(typeid(*this)), _object->Path());
        return {};
    }
    std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    // It has no handle until its first wait, so a stop before that is made up for here.
    const int stops = _routineStops;
    const RoutineHandle handle = StartDetached(std::move(routine));
    if (stops != _routineStops) handle.Stop();
    if (handle.IsRunning()) _routines.push_back(handle);
    return handle;
}

void Component::StopAllRoutines() {
    // Counted even when the list is empty, as StartRoutine compares the count to notice a stop
    // that came while its routine was starting.
    ++_routineStops;
    for (const RoutineHandle& handle : std::exchange(_routines, {})) handle.Stop();
}

// Reached when a class does not override it; an override that called it would take itself off the
// list.
void Component::FixedUpdate() {
    GetScenes()._callbacks->Drop(*this, kFixedUpdate);
}

void Component::Update() {
    GetScenes()._callbacks->Drop(*this, kUpdate);
}

void Component::LateUpdate() {
    GetScenes()._callbacks->Drop(*this, kLateUpdate);
}

void Component::Create() {
    // The exchange stands last, so _created is set only if the other tests pass. It is set before
    // WhenCreated runs, so a Refresh from within that hook does not create twice.
    if (_object->IsActiveInHierarchy() && !_finished && !std::exchange(_created, true)) {
        Notify(*this, [this] { WhenCreated(); });
    }
}

void Component::Refresh() {
    Create();
    const bool live = _object->IsActiveInHierarchy() && _enabled && !_finished;
    if (std::exchange(_live, live) == live) return;
    if (live) {
        // Joined before the hook: if WhenEnabled disables the component, the nested Refresh takes
        // it off again and nothing afterwards puts it back.
        GetScenes()._callbacks->Add(*this);
        Notify(*this, [this] { WhenEnabled(); });
    } else {
        GetScenes()._callbacks->Remove(*this);
        Notify(*this, [this] { WhenDisabled(); });
    }
}

void Component::Finish() {
    if (std::exchange(_finished, true)) return;
    // With _finished set this can only end in not live, so a live component gets WhenDisabled
    // before WhenDestroyed.
    Refresh();
    if (_created) Notify(*this, [this] { WhenDestroyed(); });
    StopAllRoutines();
}

SceneObject& SceneObject::Create(std::string name, Transform* parent, std::unique_ptr<Record> (*createTransform)()) {
    Scenes& scenes = GetScenes();
    SceneObject& object = scenes.NewObject(std::move(name), scenes.Active(), parent, createTransform);
    object._transform->WhenLoaded();
    scenes.Wake({&object});
    return object;
}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    const Transform* parent = _transform->Parent();
    return parent ? parent->GetObject().Path() + "/" + _name : _name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) == active) return;
    // The parent hears of it while _activeInHierarchy still holds the old value.
    if (_transform->_parent) _transform->_parent->ChildrenChanged();
    RefreshActivity();
}

Component& SceneObject::Attach(std::unique_ptr<Record> (*create)()) {
    auto* component = static_cast<Component*>(create().release());
    _components.emplace_back(component);
    component->_object = this;
    component->_create = create;
    if (_transform) _transform->MarkHierarchyChanged();
    return *component;
}

void SceneObject::CollectActivityChanges(std::vector<Component*>& affected) {
    const Transform* parent = _transform->_parent;
    // A root counts as standing under something active, except in a scene that holds templates,
    // where nothing becomes active.
    const bool above = parent ? parent->GetObject()._activeInHierarchy : !_scene->_holdsTemplates;
    const bool active = above && _activeSelf && !_dormant;
    // An unchanged flag ends the walk, as the flags below depend on it. With A on, B under it off
    // and C under B, switching A off stops at B, which was inactive already.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    for (const auto& component : _components) affected.push_back(component.get());
    for (Transform* child : _transform->_children) child->GetObject().CollectActivityChanges(affected);
}

void SceneObject::RefreshActivity() {
    std::vector<Component*> affected;
    CollectActivityChanges(affected);
    NotifyActivityChanges(affected);
}

// Every flag is right before anyone is told, and everyone is created before anyone is enabled.
void SceneObject::NotifyActivityChanges(const std::vector<Component*>& affected) {
    for (Component* component : affected) {
        // Only deactivation stops routines here; those of a component that is merely disabled run
        // on.
        if (!component->_object->_activeInHierarchy) component->StopAllRoutines();
    }
    for (Component* component : affected) component->Create();
    for (Component* component : affected) component->Refresh();
}

bool SceneObject::Visit(Inactive inactive, const std::function<bool(SceneObject&)>& visit) const {
    if (!visit(const_cast<SceneObject&>(*this))) return false;
    for (std::size_t i = 0; i < _transform->_children.size(); ++i) {
        const SceneObject& child = _transform->_children[i]->GetObject();
        if ((inactive == Inactive::Include || child._activeSelf) && !child.Visit(inactive, visit)) return false;
    }
    return true;
}

bool SceneObject::CallMethod(std::string_view name, const Json& argument) {
    // Handled by the object itself, so a component's own operation of this name is not reached.
    if (name == "SetActive") {
        SetActive(argument.AsBool());
        return true;
    }
    bool found = false;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        MethodList methods;
        _components[i]->Methods(methods);
        if (const auto* call = methods.Find(name)) {
            found = true;
            (*call)(argument);
        }
    }
    return found;
}

void SceneObject::ThrowMissingComponent(const std::type_info& type) const {
    throw NullReferenceError(Path() + " has no " + ShortTypeName(type));
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent, Container* container) {
    return GetScenes().Copy(original, parent, container);
}

void InjectTree(Container& container, SceneObject& root) {
    const std::vector<Component*> components = root.GetComponentsInChildren<Component>(Inactive::Include);
    container.Inject(std::vector<Injectable*>(components.begin(), components.end()));
}

void Destroy(const Ref<SceneObject>& object) {
    if (object) GetScenes()._doomedObjects.push_back(object);
}

void DestroyComponent(const Ref<Component>& component) {
    // The transform is refused, as its object keeps using it through _transform.
    if (component && component.Get() != &component->GetTransform()) GetScenes()._doomedComponents.push_back(component);
}

void AuthoredEvent::Call::Fields(FieldList& field) {
    field("target", target);
    field("call", call);
    field("with", with);
}

void AuthoredEvent::operator()() const {
    // Walks a copy, so that a call may change the list. Targets are tested one by one, since an
    // earlier call may have emptied a later reference.
    for (const Call& authored : std::vector(calls)) {
        if (authored.target) authored.target->CallMethod(authored.call, authored.with);
    }
    Signal<>::operator()();
}

void Codec<AuthoredEvent>::Read(AuthoredEvent& event, const Json& json, FieldReader& reader) {
    reader.Read(event.calls, json);
    for (const AuthoredEvent::Call& authored : event.calls) {
        if (!authored.target) reader.Fail(fmt::format("the call of \"{}\" has no target", authored.call));
        MethodList methods;
        for (const auto& component : authored.target->Components()) component->Methods(methods);
        // Refuses an unknown name while content is read; at run time CallMethod would just answer
        // false, which operator() ignores. SetActive is let through because no component needs to
        // list it.
        if (authored.call != "SetActive" && !methods.Find(authored.call)) {
            reader.Fail(fmt::format("nothing on {} has an operation \"{}\"", authored.target->Name(), authored.call));
        }
    }
}

}  // namespace Norvane::Engine
