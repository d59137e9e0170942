/*
 * Routes ticks, events and variables through a tree of state machines, and loads further branches
 * from templates. GatherReferences finds the machine beside each wrapper and its relatives, and
 * Initialize must have done so before a variable is touched or the wrapper enabled. Tick and
 * SendEvent then pass down to the first enabled descendant, so the shared state that decides who
 * acts is _childFsms plus each machine's own enabled flag. AsyncLoadedFsm asks SubFSMLoader for a
 * sub-machine and appends it to that same list, after which it is treated like one from the scene.
 */
#include "kernel/fsm/fsm.h"

#include "platform/text/strings.h"

namespace Norvane::Core {

namespace {

// Takes null as "no such variable" and does nothing, so a failed lookup in one machine does not
// stop SetHereAndBelow from reaching the rest.
template <class T>
void Assign(T* variable, const T& value) {
    if (variable) *variable = value;
}

template <class T>
T ValueOf(const T* variable) {
    return variable ? *variable : T{};
}

}  // namespace

// The list is cleared first, so gathering again rebuilds it without duplicates.
void FsmBase::GatherReferences() {
    _fsm = GetObject().RequireComponent<StateMachine>();
    _childFsms.clear();
    GetObject().Visit(Inactive::Include, [this](SceneObject& object) {
        // This machine must not be listed under itself: once enabled, it would find itself in
        // charge, and Tick would recurse without end.
        FsmBase* machine = &object == &GetObject() ? nullptr : SameKindOn(object);
        if (machine) _childFsms.emplace_back(machine);
        return true;
    });
    _parentFsm = nullptr;
    // Climbs past objects that have no machine of this kind and stops at the nearest one that has.
    for (const Transform* at = GetTransform().Parent(); at && !_parentFsm; at = at->Parent()) {
        _parentFsm = SameKindOn(at->GetObject());
    }
}

// Callers loop over this copy, so a child that appends to _childFsms meanwhile cannot invalidate
// their iteration.
std::vector<FsmBase*> FsmBase::Descendants() const {
    std::vector<FsmBase*> alive;
    for (const Ref<FsmBase>& child : _childFsms) {
        if (child) alive.push_back(child.Get());
    }
    return alive;
}

FsmBase* FsmBase::FirstEnabledDescendant() const {
    // List order decides when several are enabled: the earliest wins, and sub-machines added later
    // by EnableSubFsm stand at the end.
    const auto found = std::ranges::find_if(_childFsms, [](const auto& child) { return child && child->IsEnabled(); });
    return found == _childFsms.end() ? nullptr : found->Get();
}

std::string FsmBase::FsmEnabled() const {
    const FsmBase* enabled = FirstEnabledDescendant();
    return enabled ? enabled->Name() : "Main";
}

void FsmBase::Initialize() {
    // AsyncLoadedFsm arrives here with its references already gathered; a plain machine gathers
    // them on its first call only.
    if (!_fsm) GatherReferences();
    _fsm->SetManualUpdate(_isManualUpdate);
    if (_fsmContainer) {
        for (StateAction* action : _fsm->Actions()) _fsmContainer->Inject(*action);
    }
    for (FsmBase* child : Descendants()) child->Initialize();
    // Comes after the children, to switch off whatever their hooks enabled, and before this
    // machine's own hook, so what that one enables stays on unless a machine above disables it in
    // turn.
    Disable();
    InitializeInternal();
}

void FsmBase::Dispose() {
    // The hook runs first, while the hierarchy is still enabled as it was.
    DisposeInternal();
    Disable();
    for (FsmBase* child : Descendants()) child->Dispose();
}

void FsmBase::Tick(float deltaTime) {
    if (!IsEnabled()) return;
    // Each level hands on to the next. A disabled machine returns above, so its enabled
    // descendants get no tick through it. The time step is only passed along; the state machine
    // advances without it.
    if (FsmBase* inCharge = FirstEnabledDescendant()) return inCharge->Tick(deltaTime);
    _fsm->Advance();
}

void FsmBase::Disable() {
    for (FsmBase* child : Descendants()) {
        // An earlier child may have disabled this one already, since its own descendants can be in
        // this list too.
        if (child->IsEnabled()) child->Disable();
    }
    // The reference is still null when Dispose is called on a machine that was never initialized.
    if (_fsm) _fsm->SetEnabled(false);
}

// Unlike Tick, this does not ask whether the machine itself is enabled.
void FsmBase::SendEvent(std::string_view eventName) {
    if (FsmBase* inCharge = FirstEnabledDescendant()) return inCharge->SendEvent(eventName);
    _fsm->SendEvent(eventName);
}

template <class T>
T* FsmBase::FindOrLog(std::string_view name) const {
    T* variable = _fsm->FindVariable<T>(name);
    if (!variable) Log::Error("Fsm {} has no variable named {}", ObjectName(), name);
    return variable;
}

// Each machine that lacks the variable logs its own error and the rest are still set: with three
// machines and one that has it, two errors appear.
template <class T>
void FsmBase::SetHereAndBelow(std::string_view name, const T& value) {
    Assign(FindOrLog<T>(name), value);
    for (const FsmBase* child : Descendants()) Assign(child->FindOrLog<T>(name), value);
}

void FsmBase::SetGlobalFloat(std::string_view parameterName, float value) {
    SetHereAndBelow(parameterName, value);
}

void FsmBase::SetGlobalInt(std::string_view parameterName, int value) {
    SetHereAndBelow(parameterName, value);
}

void FsmBase::SetGlobalString(std::string_view parameterName, const std::string& value) {
    SetHereAndBelow(parameterName, value);
}

void FsmBase::SetGlobalBool(std::string_view parameterName, bool value) {
    SetHereAndBelow(parameterName, value);
}

void FsmBase::SetFloat(std::string_view parameterName, float value) {
    Assign(FindOrLog<float>(parameterName), value);
}

void FsmBase::SetInt(std::string_view parameterName, int value) {
    Assign(FindOrLog<int>(parameterName), value);
}

void FsmBase::SetString(std::string_view parameterName, const std::string& value) {
    Assign(FindOrLog<std::string>(parameterName), value);
}

void FsmBase::SetBool(std::string_view parameterName, bool value) {
    Assign(FindOrLog<bool>(parameterName), value);
}

float FsmBase::GetFloat(std::string_view parameterName) const {
    return ValueOf(FindOrLog<float>(parameterName));
}

int FsmBase::GetInt(std::string_view parameterName) const {
    return ValueOf(FindOrLog<int>(parameterName));
}

std::string FsmBase::GetString(std::string_view parameterName) const {
    return ValueOf(FindOrLog<std::string>(parameterName));
}

bool FsmBase::GetBool(std::string_view parameterName) const {
    return ValueOf(FindOrLog<bool>(parameterName));
}

void FsmBase::SetVector3(std::string_view parameterName, Vec3 value) {
    Assign(_fsm->FindVariable<Vec3>(parameterName), value);
}

void FsmBase::SetQuaternion(std::string_view parameterName, Quat value) {
    Assign(_fsm->FindVariable<Quat>(parameterName), value);
}

void FsmBase::SetSceneObject(std::string_view parameterName, const Ref<SceneObject>& value) {
    Assign(_fsm->FindVariable<Ref<SceneObject>>(parameterName), value);
}

SubFSMLoader::SubFSMLoader(std::string folderPath, std::string prefix, Transform& containerInScene,
                           Container* diContainer)
    : _folderPath(std::move(folderPath)),
      _prefix(std::move(prefix)),
      _containerInScene(containerInScene),
      _diContainer(diContainer) {
    for (const Transform* child : containerInScene.Children()) {
        if (!Contains(child->ObjectName(), _prefix)) continue;
        // With the prefix "Sub_", a child named "Sub_Intro" is kept under "Intro", the name that
        // Load expects. An empty prefix matches every child and leaves its name whole.
        const std::string name = _prefix.empty() ? child->ObjectName() : ReplaceAll(child->ObjectName(), _prefix, "");
        // When two children reduce to the same name, the first one stays.
        if (!_instancesInScene.Contains(name)) _instancesInScene.Add(name, child->GetComponent<AsyncLoadedFsm>());
    }
}

AsyncLoadedFsm* SubFSMLoader::Load(const std::string& name) {
    if (const auto* known = _instancesInScene.Find(name)) return known->Get();
    const std::string path = GenerateFullTemplatePath(name);
    const SceneObject* original = GetContent().FindTemplate(path);
    if (!original) {
        Log::Error("No sub-machine template was found at {}", path);
        return nullptr;
    }
    // The copy is placed under the container before it is initialized, because it looks for its
    // parent machine by climbing the transforms. Only new copies are initialized here; adopted
    // children get that from the hierarchy's own Initialize.
    auto& machine = Instantiate(*original, &*_containerInScene, _diContainer).RequireComponent<AsyncLoadedFsm>();
    machine.Initialize();
    _instancesInScene.Set(name, machine);
    return &machine;
}

// A name not yet known waits one frame, and then Load does all the work in one go. The name is
// taken by value because it must outlive the caller's argument across that wait.
Async<AsyncLoadedFsm*> SubFSMLoader::LoadAsync(std::string name) {
    if (!_instancesInScene.Contains(name)) co_await NextFrame();
    co_return Load(name);
}

bool SubFSMLoader::Exists(std::string_view suffix) const {
    return GetContent().FindTemplate(GenerateFullTemplatePath(suffix)) != nullptr;
}

std::string SubFSMLoader::GenerateFullTemplatePath(std::string_view suffix) const {
    // Both "Fsm" and "Fsm/" with the prefix "Sub_" and the suffix "Intro" give "Fsm/Sub_Intro".
    return fmt::format("{}{}{}{}", _folderPath, _folderPath.ends_with('/') ? "" : "/", _prefix, suffix);
}

SceneObject& SubFSMLoader::Instantiate(const SceneObject& original, Transform* container, Container* diContainer) {
    SceneObject& instance = SceneObjectUtils::InstantiateWithInjection(original, container, diContainer);
    instance.SetName(original.Name());
    return instance;
}

void AsyncLoadedFsm::Fields(FieldList& field) {
    FsmBase::Fields(field);
    field("folderPath", _folderPath);
    field("prefix", _prefix);
}

void AsyncLoadedFsm::Initialize() {
    GatherReferences();
    // Has to exist before the base Initialize, whose hook may already call EnableSubFsm, which
    // requires the loader.
    _fsmLoader = std::make_unique<SubFSMLoader>(_folderPath, _prefix, GetTransform(), _fsmContainer);
    FsmBase::Initialize();
}

void AsyncLoadedFsm::EnableSubFsm(const std::string& subFsmName) {
    FsmBase* sub = Require(_fsmLoader).Load(subFsmName);
    if (!sub) return;
    // A machine found in the scene, or enabled before, is listed already; a second entry would
    // make every loop over the descendants visit it twice.
    if (std::ranges::find(_childFsms, Ref(sub)) == _childFsms.end()) _childFsms.emplace_back(sub);
    // The controller is handed over before the machine is enabled, so it is there from the first
    // state on.
    sub->SetReferences(GetController());
    sub->GetObject().SetActive(true);
    sub->Enable();
}

SceneObject& SceneObjectUtils::Instantiate(const SceneObject& original, Transform* container) {
    return InstantiateWithInjection(original, container, nullptr);
}

SceneObject& SceneObjectUtils::InstantiateWithInjection(const SceneObject& original, Transform* container,
                                                        Container* diContainer) {
    SceneObject& instance = Engine::Instantiate(original, container, diContainer);
    // Drops the template's own offset and rotation; its scale is left alone.
    instance.GetTransform().SetLocalPosition(Vec3(0));
    instance.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    return instance;
}

}  // namespace Norvane::Core
