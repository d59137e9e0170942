#pragma once

#include "platform/animation/animator_graph.h"

namespace Norvane::Engine {

/// Plays a graph of states on its object and the objects below. `Play` and the parameters take effect at the next
/// animator update, so scripts and events never run inside the caller. Disabling it resets the state and the
/// parameters; what is asked of it while it is disabled waits until it is enabled. One that `follows` another takes the
/// values of that one's parameters of the same names at each update, so that two graphs can move the parts of one
/// figure, each its own, on what is told to the first.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    void Fields(FieldList& field) override;
    void WhenLoaded() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Switches to the state, unless it is in it already. An unknown state or parameter is a logged warning.
    void Play(std::string_view state);
    /// Switches to that point of the state, also when it is in it already.
    void Play(std::string_view state, float normalizedTime);
    bool HasState(std::string_view state) const;
    /// The state it is in, or has been told to play.
    AnimatorStateInfo CurrentState() const;
    /// The length in seconds of that state's clip; 0 when there is no such state.
    float ClipLength(std::string_view state) const;

    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    /// It stays set until a transition uses it.
    void SetTrigger(std::string_view name) { SetFloat(name, 1); }
    void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
    float GetFloat(std::string_view name) const;
    /// Also tells whether a trigger is set.
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

private:
    friend class AnimatorRunner;
    class Playback;

    std::shared_ptr<AnimatorGraph> _graph;
    float _speed = 1;
    Ref<Animator> _follows;
    std::unique_ptr<Playback> _playback;
    int _runnerSlot = -1;
};

}  // namespace Norvane::Engine
