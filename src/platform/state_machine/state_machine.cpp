/*
 * Runs a data-defined machine whose transitions wait until the callback that asked for them has
 * returned. An event or SwitchTo only records a pending state; Run then takes it, before and after
 * the work it is given, leaving the old state and entering the new one. Updates, outside events,
 * switches and disabling all go through Run, which is not nested: while it is running, an update
 * is skipped and the others leave a mark for it to pick up. Loading must come first, since it
 * gives the actions their machine.
 */
#include "platform/state_machine/state_machine.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

SceneObject& StateAction::Owner() const {
    return _machine->GetObject();
}

void StateAction::Finish() {
    // An action counts once, and only while active; the order of the tests keeps a late call from
    // marking an action whose state has been left.
    if (_active && !std::exchange(_finished, true) && _machine) _machine->CheckFinished();
}

void StateAction::SendEvent(std::string_view event) {
    if (_machine) _machine->Queue(event);
}

RoutineHandle StateAction::StartRoutine(Routine routine) {
    const RoutineHandle handle = _machine->StartRoutine(std::move(routine));
    std::erase_if(_routines, [](const RoutineHandle& old) { return !old.IsRunning(); });
    _routines.push_back(handle);
    return handle;
}

void MachineState::Fields(FieldList& field) {
    field("actions", actions);
    field("on", on);
}

void Codec<MachineVariable>::Read(MachineVariable& variable, const Json& json, FieldReader& reader) {
    auto& value = variable.value;
    // Tested before the general number, so that 3 becomes an int and 2.5 a float.
    if (json.IsInteger()) return reader.Read(value.emplace<int>(), json);
    if (json.IsNumber()) return reader.Read(value.emplace<float>(), json);
    if (json.IsString()) return reader.Read(value.emplace<std::string>(), json);
    if (json.IsBool()) return reader.Read(value.emplace<bool>(), json);
    if (json.IsArray()) return reader.Read(value.emplace<Vec3>(), json);
    if (json.Find("rotation")) return reader.Read(value.emplace<Quat>(), json["rotation"]);
    if (json.Find("object") || json == Json(Json::Object())) {
        return reader.Read(value.emplace<Ref<SceneObject>>(), json["object"]);
    }
    reader.Fail("expected a number, a text, a bool, a vector, {\"rotation\": ...} or {\"object\": ...}");
}

Json Codec<MachineVariable>::Write(MachineVariable& variable, FieldWriter& writer) {
    return std::visit([&](const auto& value) { return writer.Write(value); }, variable.value);
}

void Codec<MachineVariable>::Copy(MachineVariable& to, MachineVariable& from, FieldCopier& copier) {
    std::visit([&]<class T>(T& value) { copier.Copy(to.value.emplace<T>(), value); }, from.value);
}

void StateMachine::Fields(FieldList& field) {
    field("manualUpdate", _manualUpdate);
    field("variables", _variables);
    field("states", _states);
    field("on", _globalTransitions);
}

void StateMachine::WhenLoaded() {
    const auto check = [this](const OrderedMap<std::string, std::string>& transitions) {
        for (const auto& [event, state] : transitions) {
            if (_states.Contains(state)) continue;
            throw ContentError(fmt::format("the event \"{}\" leads to \"{}\", which is no state", event, state));
        }
    };
    check(_globalTransitions);
    for (auto& [name, state] : _states) {
        check(state.on);
        // Later loops call the actions without a null check.
        std::erase(state.actions, nullptr);
        for (const auto& action : state.actions) action->_machine = this;
    }
}

void StateMachine::WhenInjected() {
    const std::vector<StateAction*> actions = Actions();
    _container->Inject(std::vector<Injectable*>(actions.begin(), actions.end()));
}

void StateMachine::WhenDisabled() {
    _stopping = true;
    // Inside a callback the mark is enough, as the current Run leaves the state at its end.
    if (!_running) Run(nullptr);
}

std::vector<StateAction*> StateMachine::Actions() const {
    std::vector<StateAction*> all;
    for (const auto& [name, state] : _states) {
        for (const auto& action : state.actions) all.push_back(action.get());
    }
    return all;
}

void StateMachine::Update() {
    if (!_manualUpdate) Advance();
}

void StateMachine::Advance() {
    if (_running) return;
    Run([this] {
        // A state entered in this run gets its first OnUpdate in a later one.
        if (!_enteredThisRun.empty()) return;
        for (const auto& action : _active->actions) {
            if (!action->_finished && !IsInterrupted()) CallAndLog([&] { action->OnUpdate(); });
        }
    });
}

void StateMachine::SendEvent(std::string_view event) {
    if (_running) return Queue(event);
    // Run enters the first state before the event is looked up, so an event can move a machine
    // that was in none.
    Run([&] { Queue(event); });
}

void StateMachine::SwitchTo(const std::string& state) {
    if (!_states.Contains(state)) throw std::out_of_range(fmt::format("{} has no state {}", ObjectName(), state));
    _pending = state;
    if (!_running) Run([] {});
}

void StateMachine::Queue(std::string_view event) {
    if (!_active || IsInterrupted()) return;
    const std::string* state = _active->on.Find(event);
    // The state's own transition hides a global one for the same event.
    if (!state) state = _globalTransitions.Find(event);
    if (state) _pending = *state;
}

// Every callback of an action runs inside this, so that transitions and stops can wait until it has returned.
void StateMachine::Run(const Action& work) {
    _running = true;
    _enteredThisRun.clear();
    if (work && IsActiveAndEnabled() && !_states.empty()) {
        if (!_active && !_pending) _pending = _states.begin()->first;
        TakeTransitions();
        if (!IsInterrupted()) work();
        TakeTransitions();
    }
    if (_stopping) {
        Leave();
        // Forgetting the pending state makes a re-enabled machine start from its first state.
        _pending.reset();
        _stopping = false;
    }
    _running = false;
}

void StateMachine::TakeTransitions() {
    while (_pending && !_stopping) {
        // With A leading to B and back, one run enters A, then B, and keeps A pending for the next
        // run.
        if (std::ranges::count(_enteredThisRun, &_states.At(*_pending)) > 0) return;
        Leave();
        // OnExit may have disabled the machine. The pending name is cleared before Enter, which
        // would otherwise see itself as interrupted.
        if (!_stopping) Enter(*std::exchange(_pending, std::nullopt));
    }
}

void StateMachine::Enter(const std::string& name) {
    _active = &_states.At(name);
    _activeName = name;
    _enteredThisRun.push_back(_active);
    // Resets all before entering any: an action finishing in OnEnter would otherwise meet its
    // neighbours' marks from the last visit and send FINISHED too early.
    for (const auto& action : _active->actions) action->_finished = false;
    for (const auto& action : _active->actions) {
        if (IsInterrupted()) return;
        // Actions after an interruption do not get this mark, so Leave skips their OnExit.
        action->_active = true;
        CallAndLog([&] { action->OnEnter(); });
    }
    if (_active->actions.empty()) CheckFinished();
}

void StateMachine::Leave() {
    if (!_active) return;
    for (const auto& action : _active->actions) {
        if (!std::exchange(action->_active, false)) continue;
        CallAndLog([&] { action->OnExit(); });
        // Stopped after OnExit, so that routines started there end too.
        for (const RoutineHandle& routine : std::exchange(action->_routines, {})) routine.Stop();
    }
    _active = nullptr;
    _activeName.clear();
}

void StateMachine::CheckFinished() {
    if (std::ranges::all_of(_active->actions, &StateAction::IsFinished)) Queue(kFinished);
}

void WaitAction::Fields(FieldList& field) {
    field("seconds", _seconds);
    field("event", _event);
}

void WaitAction::OnUpdate() {
    _waited += GetClock().DeltaTime();
    if (_waited < _seconds) return;
    // Sent before Finish, since the first event with a transition wins over FINISHED.
    SendEvent(_event);
    Finish();
}

}  // namespace Norvane::Engine
