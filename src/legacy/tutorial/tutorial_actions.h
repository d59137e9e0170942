// The state actions of a tutorial's graph. Each finishes as it is entered.
#pragma once

#include "legacy/tutorial/tutorial_controller.h"

namespace Norvane::Core {
class ISoundService;
}

namespace Norvane::Core::Tutorial {

/// In content a constant, or `{"variable": "Name"}` for a variable of the machine.
template <class T>
struct ActionValue {
    /// Throws when the machine has no such variable.
    const T& Of(const StateAction& action) const {
        return variable.empty() ? constant : Require(action.Machine().FindVariable<T>(variable));
    }

    T constant{};
    std::string variable;
};

class TutorialAction : public StateAction {
protected:
    /// The one on the machine's object.
    TutorialController& GetController() const { return Owner().RequireComponent<TutorialController>(); }
};

/// Marks a state that the tutorial may start in. This class never asks for that: a game derives its own steps.
class ResumableTutorialStep : public TutorialAction {
public:
    void Fields(FieldList& field) override;
    void OnEnter() override { Finish(); }

    int TutorialStep() const { return _tutorialStep.Of(*this); }
    virtual bool ShouldResume() { return false; }
    virtual void SkipTutorialStep() {}

private:
    ActionValue<int> _tutorialStep{-1};
};

/// Lets only the named objects be touched. The machine then gets "OnTouchHandled" for a tap on "clickableObject", and
/// "OnTouchUnhandled" for one that was swallowed.
class FilterInput : public TutorialAction {
public:
    void Fields(FieldList& field) override;
    void OnEnter() override;

private:
    /// By default a name that no object bears.
    ActionValue<std::string> _clickableObject{"fdsagdfhgfdhdgasd"};
    std::vector<ActionValue<std::string>> _clickableWithoutCallbackObjects;
};

class UnfilterInput : public TutorialAction {
public:
    static void Unfilter(FilteredInputModule& inputModule);
    void OnEnter() override;
};

class PlaySound : public TutorialAction {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void OnEnter() override;

private:
    ActionValue<std::string> _soundName;
    ISoundService* _soundService{};
};

class SetTutorialProgress : public TutorialAction {
public:
    void Fields(FieldList& field) override;
    void OnEnter() override;

private:
    ActionValue<int> _progressLevel;
};

/// Reports every step up to its own that has not been reported yet.
class TrackTutorialStep : public TutorialAction {
public:
    void Fields(FieldList& field) override;
    void OnEnter() override;

private:
    ActionValue<int> _tutorialStep;
};

/// Stores nothing: a graph stores its completion with a `SetTutorialProgress` of 100000.
class FinishTutorial : public TutorialAction {
public:
    void OnEnter() override;
    virtual void DoFinishTutorial();
    void SetFinishCallback(OnTutorialFinished callback) { _finishCallback = std::move(callback); }

private:
    OnTutorialFinished _finishCallback;
};

}  // namespace Norvane::Core::Tutorial

template <class T>
struct Norvane::Engine::Codec<Norvane::Core::Tutorial::ActionValue<T>> {
    using Value = Core::Tutorial::ActionValue<T>;

    static void Read(Value& value, const Json& json, FieldReader& reader) {
        json.Find("variable") ? reader.Read(value.variable, json["variable"]) : reader.Read(value.constant, json);
    }
    static Json Write(Value& value, FieldWriter&) {
        return value.variable.empty() ? Json(value.constant) : Json(Json::Object{{"variable", value.variable}});
    }
    static void Copy(Value& to, Value& from, FieldCopier&) { to = from; }
};
