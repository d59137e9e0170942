// State machines written as data: states hold actions, and named events lead from state to state.
#pragma once

#include <variant>

#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

class StateMachine;

/// One thing that a state does. Register it with `types.Add<T>()`. Its events are text fields; an empty one is unset.
class StateAction : public Injectable, public Record {
public:
    /// A state enters its actions in order, and stops short when one of them causes a transition.
    virtual void OnEnter() {}
    /// Once a machine update, until it has finished.
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    StateMachine& Machine() const { return *_machine; }
    /// The machine's object.
    SceneObject& Owner() const;
    /// Entered, and not left yet.
    bool IsActive() const { return _active; }
    bool IsFinished() const { return _finished; }

    /// When all of a state's actions have finished, the machine gets "FINISHED". Ignored once the state is left.
    void Finish();
    /// The transition never happens inside this call: it follows the machine's running callback, or, when there is
    /// none, opens its next update. The first event that has a transition wins.
    void SendEvent(std::string_view event);
    /// The routine is stopped when the state is left.
    RoutineHandle StartRoutine(Routine routine);

private:
    friend class StateMachine;
    Ref<StateMachine> _machine;
    std::vector<RoutineHandle> _routines;
    bool _active = false, _finished = false;
};

struct MachineState {
    void Fields(FieldList& field);

    std::vector<std::shared_ptr<StateAction>> actions;
    /// From event to state.
    OrderedMap<std::string, std::string> on;
};

struct MachineVariable {
    std::variant<float, int, std::string, bool, Vec3, Quat, Ref<SceneObject>> value;
};
template <>
struct Codec<MachineVariable> {
    static void Read(MachineVariable& variable, const Json& json, FieldReader& reader);
    static Json Write(MachineVariable& variable, FieldWriter& writer);
    static void Copy(MachineVariable& to, MachineVariable& from, FieldCopier& copier);
};

/// Enters its first state at the first update or event after it is enabled, and leaves its state when disabled.
/// A state is entered at most once an update, so a loop of conditions polls instead of hanging.
class StateMachine : public Component {
public:
    static constexpr std::string_view kFinished = "FINISHED";

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_container); }
    void WhenInjected() override;
    void WhenLoaded() override;
    void WhenDisabled() override;

    /// While set, as it is by default, only `Advance` updates it.
    bool IsManualUpdate() const { return _manualUpdate; }
    void SetManualUpdate(bool manual) { _manualUpdate = manual; }
    /// One update. Does nothing while it is disabled or inactive.
    void Advance();
    /// Takes the event's transition at once, or after the machine's running callback. Unknown events are ignored.
    void SendEvent(std::string_view event);

    /// Empty when it is in none.
    const std::string& ActiveStateName() const { return _activeName; }
    /// Goes to that state whatever the transitions say; one that is in none yet starts there. Throws for an unknown
    /// one.
    void SwitchTo(const std::string& state);
    const OrderedMap<std::string, MachineState>& States() const { return _states; }
    /// Of every state, in order.
    std::vector<StateAction*> Actions() const;
    /// Null when there is no variable of that name and type; `MachineVariable` lists the types.
    template <class T>
    T* FindVariable(std::string_view name) {
        MachineVariable* variable = _variables.Find(name);
        return variable ? std::get_if<T>(&variable->value) : nullptr;
    }

private:
    friend class StateAction;
    void Update() override;
    void Queue(std::string_view event);
    void Run(const Action& work);
    void TakeTransitions();
    void Enter(const std::string& name);
    void Leave();
    bool IsInterrupted() const { return _pending || _stopping; }
    void CheckFinished();

    OrderedMap<std::string, MachineVariable> _variables;
    OrderedMap<std::string, MachineState> _states;
    OrderedMap<std::string, std::string> _globalTransitions;
    bool _manualUpdate = true;
    Container* _container{};

    MachineState* _active = nullptr;
    std::string _activeName;
    std::optional<std::string> _pending;
    std::vector<const MachineState*> _enteredThisRun;
    bool _running = false, _stopping = false;
};

/// Finishes after `seconds` of game time, sending `event` first when there is one.
class WaitAction : public StateAction {
public:
    void Fields(FieldList& field) override;
    void OnEnter() override { _waited = 0; }
    void OnUpdate() override;

private:
    float _seconds = 1, _waited = 0;
    std::string _event;
};

}  // namespace Norvane::Engine
