/*
 * Builds state machines from JSON and follows them through a diary into which their actions write
 * as they are entered, updated and left, so that one short text shows the whole order of events.
 * By default a machine moves only when Advance is called; one test turns this off and lets the
 * frames drive it. The diary belongs to the fixture and reaches the actions through the app's
 * container, so the runtime has to end before it.
 */
#include "platform/state_machine/state_machine.h"

#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

struct Diary {
    std::string text;
};

/// Writes "(a" when entered, "." after whatever it does then, "a" at each update and "a)" when left.
class DiaryAction : public StateAction {
public:
    void Fields(FieldList& field) override {
        field("name", _name);
        field("send", _send);
        field("stop", _stop);
    }
    void InjectDependencies(Injector& inject) override { inject(_diary); }
    void OnEnter() override {
        _diary->text += "(" + _name;
        // The event is sent from inside the callback, and the "." below shows that the callback
        // still ends before the state is left.
        SendEvent(_send);
        if (_stop) Machine().SetEnabled(false);
        _diary->text += ".";
    }
    void OnUpdate() override { _diary->text += _name; }
    void OnExit() override { _diary->text += _name + ")"; }

private:
    std::string _name, _send;
    bool _stop = false;
    Diary* _diary{};
};

class StateMachineTest : public EngineTest {
protected:
    StateMachineTest() {
        GetTypes().AddAs<DiaryAction>("Diary");
        runtime->AppContainer().Instance<Diary>(diary);
    }
    // Members go before the base class, so without this the runtime would outlive the diary, and
    // an action left as it ends would write into a text already gone.
    ~StateMachineTest() override { runtime.reset(); }

    StateMachine& Build(const std::string& fields) {
        Load(R"([{"name": "Brain", "children": [{"name": "Eye"}], "components": {"StateMachine": {)" + fields + "}}}]");
        return Get<StateMachine>("Brain");
    }
    std::string News() { return std::exchange(diary.text, {}); }

    Diary diary;
};

TEST_F(StateMachineTest, TransitionsFollowTheRunningCallbackAndCirclesPoll) {
    StateMachine& machine = Build(R"("states": {
        "A": {"actions": [{"$type": "Diary", "name": "a", "send": "Go"}, {"$type": "Diary", "name": "never"}], "on": {"Go": "B"}},
        "B": {"actions": [{"$type": "Diary", "name": "b", "send": "Back"}], "on": {"Back": "A"}}})");
    Frames(3);
    EXPECT_EQ(News(), "");
    machine.Advance();
    // Entering A sends "Go", so A is left before its second action is entered, and "never" does
    // not appear. B sends "Back" at once, but that would close a circle within one Advance, so it
    // waits for the next.
    EXPECT_EQ(News(), "(a.a)(b.");
    machine.Advance();
    EXPECT_EQ(News(), "b)(a.a)(b.");
}

TEST_F(StateMachineTest, EventsFromOutsideAndFromLateCallbacks) {
    StateMachine& machine = Build(R"("on": {"Go": "A", "Home": "A"}, "states": {
        "A": {"actions": [{"$type": "Diary", "name": "a"}], "on": {"Go": "B"}},
        "B": {"actions": [{"$type": "Diary", "name": "b"}], "on": {"FINISHED": "A"}}})");
    machine.Advance();
    machine.Advance();
    const RoutineHandle routine =
        machine.Actions()[0]->StartRoutine(RoutineFrom([]() -> Routine { co_await Seconds(9); }));
    machine.SendEvent("Unknown");
    machine.SendEvent("Go");
    // The first Advance only enters and the second updates once; the last "a" belongs to leaving.
    // The state's own "Go" to B goes before the machine's to A, and "Unknown" changes nothing.
    EXPECT_EQ(News(), "(a.aa)(b.");
    // A routine that an action started ends when its state is left.
    EXPECT_FALSE(routine.IsRunning());

    // This action belongs to A, already left, so its finishing does not set off the "FINISHED" of
    // B.
    machine.Actions()[0]->Finish();
    machine.Advance();
    machine.Actions()[1]->SendEvent("Home");
    // Only the update so far: an event that an action sends outside its callbacks waits for the
    // next Advance, unlike one sent to the machine itself.
    EXPECT_EQ(News(), "b");
    machine.Advance();
    EXPECT_EQ(News(), "b)(a.");
}

TEST_F(StateMachineTest, FinishesWhenAllActionsHaveAndRestartsAfterBeingDisabled) {
    StateMachine& machine = Build(R"("manualUpdate": false, "states": {
        "Wait": {"actions": [{"$type": "WaitAction", "seconds": 0.2}, {"$type": "WaitAction"}], "on": {"FINISHED": "Stop"}},
        "Stop": {"actions": [{"$type": "Diary", "name": "s", "stop": true}]}})");
    for (int round = 0; round < 2; ++round) {
        machine.SetEnabled(true);
        Run(0.9);
        // The wait of 0.2 s is long over, but "FINISHED" needs the other action too, which ends
        // between 0.9 and 1.1 s.
        EXPECT_EQ(machine.ActiveStateName(), "Wait");
        Run(0.2);
        // Disabling itself on entry still leaves the state properly, "s)" included. The second
        // round then starts from "Wait" with fresh waits.
        EXPECT_EQ(News(), "(s.s)");
        EXPECT_EQ(machine.ActiveStateName(), "");
    }
}

TEST_F(StateMachineTest, ACopyHasItsOwnActionsAndVariables) {
    StateMachine& machine = Build(R"("states": {"A": {"actions": [{"$type": "WaitAction"}]}},
        "variables": {"Count": 2, "Rate": 2.0, "Home": [1, 2, 3], "Look": {"object": "Eye"}})");
    StateMachine& copy = Instantiate(machine);
    *machine.FindVariable<int>("Count") = 5;
    EXPECT_THAT(copy.FindVariable<int>("Count"), testing::Pointee(2));
    // The way a number is written chooses its type, 2.0 a float and 2 an int. Asking for "Count"
    // as a float gives null rather than a converted value.
    EXPECT_THAT(copy.FindVariable<float>("Rate"), testing::Pointee(2));
    EXPECT_EQ(copy.FindVariable<float>("Count"), nullptr);
    EXPECT_EQ(*copy.FindVariable<Ref<SceneObject>>("Look"), &copy.GetTransform().Find("Eye")->GetObject());
    EXPECT_EQ(&copy.Actions()[0]->Machine(), &copy);
    EXPECT_EQ(&machine.Actions()[0]->Machine(), &machine);
}

TEST_F(StateMachineTest, RefusesATransitionToNoState) {
    // The missing state is found on loading, not when the event comes.
    EXPECT_THAT([&] { Build(R"("states": {"A": {"on": {"Go": "Nowhere"}}})"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("Nowhere")));
}

}  // namespace
}  // namespace Norvane::Testing
