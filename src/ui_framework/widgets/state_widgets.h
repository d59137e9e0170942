/*
 * Shows one of several child faces according to the model's state, and can animate the change. A
 * refresh asks GetCurrentState and passes the answer to SetState, which leaves the old face,
 * activates and refreshes the new one, and reports the change to OnStateChangedInternal. The
 * animated variant turns that report into an animator state or trigger, looked up in the
 * StateAnimationData table. Initialize has to come first, since it collects the faces that data,
 * listener and ticks are then passed to.
 */
#pragma once

#include "platform/animation/animator.h"
#include "platform/text/format.h"
#include "ui_framework/widgets/base_widget.h"

namespace Norvane::UI {

/// One face of a `WidgetWithStates`, on a child object of its own.
template <NamedEnum STATE_ENUM, class MODEL, class LISTENER = void>
class StateWidget : public BaseWidget<MODEL, LISTENER> {
public:
    virtual STATE_ENUM State() const = 0;
    /// After it was activated, before it is refreshed.
    virtual void OnStateEnter() {}
    // Runs while this face is still active. Disabling or disposing the owner drops the current
    // state without this call.
    virtual void OnStateExit() {}
};

namespace detail {

/// The state widgets of a widget with states; with a listener, they get the listener that it gets.
template <class STATE_WIDGET, class MODEL, class LISTENER>
class StateWidgetsOwner : public BaseWidget<MODEL, LISTENER> {
protected:
    /// After `Initialize`, which finds the state widgets.
    void SetListenerInternal(const Ref<LISTENER>& listener) override {
        for (const auto& face : _stateWidgets) face->SetListener(listener);
    }

    std::vector<Ref<STATE_WIDGET>> _stateWidgets;
};

// Without a listener type there is nothing to hand on, so only the list is kept.
template <class STATE_WIDGET, class MODEL>
class StateWidgetsOwner<STATE_WIDGET, MODEL, void> : public BaseWidget<MODEL> {
protected:
    std::vector<Ref<STATE_WIDGET>> _stateWidgets;
};

}  // namespace detail

/// Shows, of the state widgets below it, the one for the state that its model is in.
template <NamedEnum STATE_ENUM, class STATE_WIDGET, class MODEL, class LISTENER = void>
class WidgetWithStates : public detail::StateWidgetsOwner<STATE_WIDGET, MODEL, LISTENER> {
public:
    // Forgetting the state makes the next refresh enter it afresh, with OnStateEnter and no
    // previous face, even if the state is the same.
    void WhenDisabled() override { _currentState = nullptr; }

    STATE_WIDGET* CurrentState() const { return _currentState.Get(); }
    // Needs a current state, which is null until SetState succeeds and again after disabling or
    // disposing.
    void RefreshCurrentState() { _currentState->Refresh(); }

    void SetState(STATE_ENUM newState) {
        if (!_wasInitialized) return Log::Error("WidgetWithStates {} has not been initialized", this->ObjectName());
        // The first face with the state is taken, in the order the children were found. If there
        // is none, the current face stays.
        const auto found = std::ranges::find(_stateWidgets, newState, [](const auto& face) { return face->State(); });
        if (found == _stateWidgets.end())
            return Log::Error("State with name {} could not be found", EnumName(newState));
        // Staying in a state refreshes its face without exit, enter or a change report.
        if (*found == _currentState) return RefreshCurrentState();

        STATE_WIDGET* previous = CurrentState();
        STATE_WIDGET& next = **found;
        if (previous) previous->OnStateExit();
        _currentState = &next;
        // Switches off the whole list, not just `previous`: on a first entry there is none, and
        // content may have left several faces active.
        for (const auto& face : _stateWidgets) face->GetObject().SetActive(false);
        next.GetObject().SetActive(true);
        next.OnStateEnter();
        // Refreshed before the report, so a change animation starts with the new content in place.
        next.Refresh();
        OnStateChangedInternal(previous, next);
    }

protected:
    using detail::StateWidgetsOwner<STATE_WIDGET, MODEL, LISTENER>::_stateWidgets;

    virtual STATE_ENUM GetCurrentState() = 0;
    /// There is no previous state after initialising, disposing or disabling.
    virtual void OnStateChangedInternal(STATE_WIDGET* previousState, STATE_WIDGET& currentState) {}

    void InitializeInternal() override {
        _currentState = nullptr;
        // Inactive ones included, because SetState leaves the faces not shown switched off, and
        // they would be missed when initialising again.
        const auto faces = this->GetObject().template GetComponentsInChildren<STATE_WIDGET>(Inactive::Include);
        _stateWidgets.assign(faces.begin(), faces.end());
        _wasInitialized = true;
        for (const auto& face : _stateWidgets) face->Initialize();
    }
    void DisposeInternal() override {
        _currentState = nullptr;
        for (const auto& face : _stateWidgets) face->Dispose();
    }
    void TickInternal(float deltaTime) override {
        if (_currentState) _currentState->Tick(deltaTime);
    }
    void SetDataInternal(const ModelOf<MODEL>& model) override {
        // Hidden faces get the model too, so that SetState can refresh one as soon as it is shown.
        for (const auto& face : _stateWidgets) face->SetData(model);
    }
    void RefreshInternal() override { SetState(GetCurrentState()); }

private:
    Ref<STATE_WIDGET> _currentState;
    bool _wasInitialized = false;
};

/// "NO_ADS" gives "NoAds".
std::string ToPascalCase(std::string_view enumerator);

/// Which animator state shows each state, and which trigger plays each change. A name that content leaves out is
/// the suggested one.
template <NamedEnum STATE_ENUM>
class StateAnimationData : public Component {
public:
    struct StateData {
        void Fields(FieldList& field) {
            field("state", state);
            field("animatorState", animatorState);
        }
        STATE_ENUM state{};
        std::string animatorState;
    };
    struct StateTransitionData {
        void Fields(FieldList& field) {
            field("prevState", prevState);
            field("newState", newState);
            field("animatorTrigger", animatorTrigger);
        }
        STATE_ENUM prevState{}, newState{};
        std::string animatorTrigger;
    };

    void Fields(FieldList& field) override {
        field("animator", animator);
        field("ignoreTransitions", ignoreTransitions);
        field("statesData", statesData);
        field("transitionsData", transitionsData);
    }
    void WhenLoaded() override {
        if (!animator) animator = GetComponent<Animator>();
        // Fills the gaps and leaves names written in content alone.
        SuggestNames(false);
    }

    void Play(STATE_ENUM state) {
        const auto entry = std::ranges::find(statesData, state, &StateData::state);
        if (entry == statesData.end()) return Log::Error("{} has no animation for {}", ObjectName(), EnumName(state));
        animator->Play(entry->animatorState);
    }
    /// A text that names no state names an animator state.
    void Play(const std::string& stateId) {
        // The text may be a number or an enumerator's name: for eVideoWidgetBaseStates, "1" and
        // "NO_ADS" both play that state's row.
        if (const auto state = Parse(stateId)) return Play(*state);
        animator->Play(stateId);
    }
    void PlayTransition(STATE_ENUM prevState, STATE_ENUM newState) {
        if (ignoreTransitions) return Play(newState);
        for (const StateTransitionData& entry : transitionsData) {
            // Rows are one-way: ADS to LOADING does not cover LOADING to ADS.
            if (entry.prevState == prevState && entry.newState == newState) {
                return animator->SetTrigger(entry.animatorTrigger);
            }
        }
        // A pair missing from the table is logged and then shown by the new state's own animation,
        // so the animator still moves on.
        Log::Error("State Transition from: {} to: {} could not be found", EnumName(prevState), EnumName(newState));
        Play(newState);
    }
    void PlayTransition(const std::string& prevStateId, const std::string& newStateId) {
        // Unlike in Play, text that names no state counts as the enumerator of value 0, which is
        // ADS for eVideoWidgetBaseStates.
        PlayTransition(Parse(prevStateId).value_or(STATE_ENUM{}), Parse(newStateId).value_or(STATE_ENUM{}));
    }

    // Replaces names written by hand as well.
    void SuggestStatesAndTriggersNames() { SuggestNames(true); }
    static std::string GetPascalCaseState(STATE_ENUM state) { return ToPascalCase(EnumName(state)); }

    Ref<Animator> animator;
    bool ignoreTransitions = false;
    std::vector<StateData> statesData;
    std::vector<StateTransitionData> transitionsData;

private:
    static std::optional<STATE_ENUM> Parse(const std::string& text) {
        if (const auto number = TryParseInt(text)) return static_cast<STATE_ENUM>(*number);
        return ParseEnum<STATE_ENUM>(text);
    }
    void SuggestNames(bool overwrite) {
        for (StateData& entry : statesData) {
            if (overwrite || entry.animatorState.empty()) entry.animatorState = GetPascalCaseState(entry.state);
        }
        for (StateTransitionData& entry : transitionsData) {
            if (!overwrite && !entry.animatorTrigger.empty()) continue;
            // From ADS to LOADING gives "ToLoadingFromAds", the new state first.
            entry.animatorTrigger =
                "To" + GetPascalCaseState(entry.newState) + "From" + GetPascalCaseState(entry.prevState);
        }
    }
};

template <NamedEnum STATE_ENUM, class STATE_WIDGET, class MODEL, class LISTENER = void>
class WidgetWithStatesAnimated : public WidgetWithStates<STATE_ENUM, STATE_WIDGET, MODEL, LISTENER> {
public:
    void Fields(FieldList& field) override { field("_stateAnimationData", _stateAnimationData); }

protected:
    void OnStateChangedInternal(STATE_WIDGET* previousState, STATE_WIDGET& currentState) override {
        if (!_stateAnimationData) return;
        // After a fresh entry there is no state to change from, so the new one is played outright
        // instead of through a trigger.
        if (!previousState) return _stateAnimationData->Play(currentState.State());
        _stateAnimationData->PlayTransition(previousState->State(), currentState.State());
    }

    Ref<StateAnimationData<STATE_ENUM>> _stateAnimationData;
};

// Parse accepts the numbers as text, and a table row with no state set means value 0, so
// renumbering changes what such content refers to.
NAMED_ENUM(eVideoWidgetBaseStates, ADS = 0, NO_ADS = 1, LOADING = 2);

class IVideoWidgetModel {
public:
    virtual ~IVideoWidgetModel() = default;
    virtual bool HasNoAds() const = 0;
    virtual bool IsVideoAvailable() const = 0;
};

class IVideoWidgetEventsListener {
public:
    virtual ~IVideoWidgetEventsListener() = default;
    virtual void OnWatchVideoButtonClicked() = 0;
};

/// The bases of a rewarded-video button. It is animated when content gives it a table.
template <NamedEnum STATE_ENUM, class STATE_WIDGET, class MODEL, class LISTENER>
using VideoWidgetBase = WidgetWithStatesAnimated<STATE_ENUM, STATE_WIDGET, MODEL, LISTENER>;
template <NamedEnum STATE_ENUM, class MODEL, class LISTENER>
using VideoWidgetBaseState = StateWidget<STATE_ENUM, MODEL, LISTENER>;

}  // namespace Norvane::UI
