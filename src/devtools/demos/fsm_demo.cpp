/*
 * Shows nested state machines that turn and recolour a cube. The controller starts the root
 * machine, ticks it in its update and passes clicks to it as events. The actions run inside the
 * machines: the two animations turn the cube at their updates, while the others do their work on
 * entry and finish at once. GoToChild and ReturnToParent hand control down to a child machine and
 * back by enabling and disabling it.
 */
#include "devtools/demos/demos_types.h"
#include "devtools/samples/sample_input.h"
#include "kernel/fsm/fsm.h"
#include "platform/render/model_renderer.h"
#include "platform/state_machine/state_machine.h"

namespace Norvane::Samples {

/// Ticks a hierarchy of machines, and turns the releases of the mouse buttons into its events.
class FSMDemoController : public Component {
public:
    void Fields(FieldList& field) override { field("_fsmObject", _fsmObject); }
    void Methods(MethodList& method) override {
        method("Dispose", [this] { Dispose(); });
    }
    void WhenStarted() override {
        _fsmUnit = _fsmObject->RequireComponent<Core::Fsm>();
        _fsmUnit->Initialize();
        _fsmUnit->Enable();
        _fsmUnit->SetGlobalFloat("Speed", 5);
    }
    void Dispose() { _fsmUnit->Dispose(); }

private:
    void Update() override {
        const Input& input = GetModule<Input>();
        // The tick comes before the events, so a click released in this frame is sent after the
        // updates of the same tick.
        _fsmUnit->Tick(GetClock().DeltaTime());
        if (IsPointerIn(TouchPhase::Ended)) _fsmUnit->SendEvent("LeftClick");
        if (input.WasMouseReleased(MouseButton::Middle)) _fsmUnit->SendEvent("MiddleClick");
        if (input.WasMouseReleased(MouseButton::Right)) _fsmUnit->SendEvent("RightClick");
    }

    Ref<SceneObject> _fsmObject;
    Ref<Core::IFsm> _fsmUnit;
};

/// `{ "value": 2 }`, or `{ "variable": "Speed" }` for a variable of the action's machine.
template <class T>
struct ActionParameter {
    void Fields(FieldList& field) {
        field("value", value);
        field("variable", variable);
    }
    // The variable is looked up at each call, so a change to it counts from the next use. A name
    // that the machine lacks ends in Require and does not fall back on the value.
    const T& In(StateMachine& machine) const {
        return variable.empty() ? value : Require(machine.FindVariable<T>(variable));
    }

    T value{};
    std::string variable;
};

class CubeAction : public StateAction {
public:
    void Fields(FieldList& field) override { field("cube", _cube); }

protected:
    SceneObject& Cube() const { return *_cube.In(Machine()); }

private:
    ActionParameter<Ref<SceneObject>> _cube;
};

/// Its speed is in degrees a frame, however long the frame.
class TurnCubeAction : public CubeAction {
public:
    void Fields(FieldList& field) override {
        CubeAction::Fields(field);
        field("speed", _speed);
    }

protected:
    void TurnAbout(Vec3 ownAxis) const {
        Transform& cube = Cube().GetTransform();
        // Multiplying on the right turns about the cube's own axis. Normalising keeps rounding
        // errors from piling up over many frames. A speed of 5 needs 72 frames for a full turn,
        // which is 1.2 seconds at 60 frames a second.
        cube.SetLocalRotation(glm::normalize(cube.LocalRotation() * AngleAxis(_speed.In(Machine()), ownAxis)));
    }

private:
    ActionParameter<float> _speed;
};

// Never calls Finish, so the cube goes on turning for as long as the action is updated.
class AnimateHorizontal : public TurnCubeAction {
    void OnUpdate() override { TurnAbout(kUp); }
};

class AnimateVertical : public TurnCubeAction {
    void OnUpdate() override { TurnAbout(kRight); }
};

class Reset : public CubeAction {
    void OnEnter() override {
        Cube().GetTransform().SetLocalRotation(FromEuler(Vec3(0)));
        Finish();
    }
};

class SetRandomMaterialColor : public CubeAction {
    void OnEnter() override {
        Cube().RequireComponent<ModelRenderer>().SetColor(RandomColor());
        Finish();
    }
};

/// From then on, the hierarchy's ticks and events go to the child.
class GoToChild : public StateAction {
public:
    void Fields(FieldList& field) override { field("childObject", _childObject); }
    void OnEnter() override {
        _childObject.In(Machine())->RequireComponent<Core::Fsm>().Enable();
        Finish();
    }

private:
    ActionParameter<Ref<SceneObject>> _childObject;
};

class ReturnToParent : public StateAction {
public:
    void Fields(FieldList& field) override {
        field("fsmObject", _fsmObject);
        field("eventToParent", _eventToParent);
    }
    void OnEnter() override {
        auto& child = _fsmObject.In(Machine())->RequireComponent<Core::Fsm>();
        // The child is disabled before its parent hears the event, so that it has already given up
        // control when the parent reacts. The event's name is read from the machine that runs this
        // action, and a machine without a parent ends in Require.
        child.Disable();
        Require(child.Parent()).SendEvent(_eventToParent.In(Machine()));
        Finish();
    }

private:
    ActionParameter<Ref<SceneObject>> _fsmObject;
    ActionParameter<std::string> _eventToParent;
};

void RegisterFsmDemoTypes(TypeRegistry& types) {
    types.Add<FSMDemoController, AnimateHorizontal, AnimateVertical, Reset, SetRandomMaterialColor, GoToChild,
              ReturnToParent>();
}

}  // namespace Norvane::Samples
