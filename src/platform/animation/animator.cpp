#include "platform/animation/animator.h"

#include <limits>
#include <set>

#include "platform/animation/animated_value.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

// Frame times are floats, so sixty of them need not add up to a second.
constexpr double kSlack = 1e-5;
constexpr float kFastest = 1000;

bool Holds(const AnimatorTransition::Condition& condition, float value) {
    using Test = AnimatorTransition::Condition::Test;
    switch (condition.test) {
        case Test::Equal: return value == condition.value;
        case Test::NotEqual: return value != condition.value;
        case Test::Less: return value < condition.value;
        case Test::Greater: return value > condition.value;
        case Test::AtMost: return value <= condition.value;
        case Test::AtLeast: return value >= condition.value;
    }
    return false;
}

float Combine(AnimationTrack::Blend blend, float base, float key) {
    if (blend == AnimationTrack::Blend::Replace) return key;
    return blend == AnimationTrack::Blend::Add ? base + key : base * key;
}

/// A graph never changes, so copies of a template share even one that is written in place.
struct SharedGraph {
    std::shared_ptr<AnimatorGraph> graph;
};

}  // namespace

template <>
struct Codec<SharedGraph> {
    static void Read(SharedGraph& value, const Json& json, FieldReader& reader) { reader.Read(value.graph, json); }
    static Json Write(SharedGraph& value, FieldWriter& writer) { return writer.Write(value.graph); }
};

/// Where one animator is in its graph.
class Animator::Playback {
public:
    struct Request {
        int state;
        std::optional<float> normalizedTime;
    };

    Playback(Animator& animator, std::shared_ptr<AnimatorGraph> graph)
        : _animator(animator), _graph(std::move(graph)), _stateless(_graph->states.empty()) {
        Reset();
    }

    void Reset() {
        values.clear();
        for (const auto& parameter : _graph->parameters) values.push_back(parameter.initial);
        request.reset();
        _state = -1;
        ++_resets;
        _choiceKnown = false;
    }

    AnimatorStateInfo Current() const {
        if (_graph->states.empty()) return {};
        if (!Switches()) return _state < 0 ? Info(0, 0) : Info(_state, NormalizedTime());
        return Info(request->state, request->normalizedTime.value_or(0));
    }

    // Scripts, events and poses call out, and may disable the animator; each step is skipped once that has happened.
    void Update(float seconds) {
        if (_stateless) return;
        if (!_bound) Bind();
        if (const Animator* leader = _animator._follows.Get()) Follow(*leader);
        _resetsAtUpdate = _resets;
        const Request start = Switches() ? *request : Request{_state < 0 ? 0 : -1};
        request.reset();
        if (start.state >= 0) {
            // A jump to a given time is meant to be seen as it is.
            Enter(start.state, start.normalizedTime.value_or(0), start.normalizedTime ? 0 : _graph->fade);
        } else {
            Advance(seconds);
        }
        if (!WasReset() && !Switches()) TakeTransition();
        if (!WasReset() && !_settled) Pose();
    }

    /// Sets a parameter, and tells the choice of transition to look again.
    void Set(int parameter, float value) {
        if (values[parameter] == value) return;
        values[parameter] = value;
        _choiceKnown = false;
    }

    std::vector<float> values;
    std::optional<Request> request;
    /// The unknown parameters already warned of: some are set every frame.
    std::set<std::string> missing;

private:
    /// What each frame of the current state reads of it, kept here as it was entered: most animators stand settled,
    /// and a frame of theirs then reads nothing else of their graph.
    struct Entered {
        float speed = 1;
        int speedParameter = -1;
        bool hasEvents = false, hasScripts = false;
    };

    struct Channel {
        std::optional<AnimatedValue> value;
        Vec4 rest{0}, shown{0}, fadingFrom{0}, wanted{0};
        /// The axes that no track drives are left to the game.
        glm::bvec4 driven{false};
    };

    const AnimatorState& State() const { return _graph->states[_state]; }
    bool WasReset() const { return _resets != _resetsAtUpdate; }
    bool Switches() const { return request && (request->normalizedTime || request->state != _state); }
    float NormalizedTime() const { return State().length > 0 ? static_cast<float>(_time / State().length) : 1; }
    AnimatorStateInfo Info(int index, float normalizedTime) const {
        const AnimatorState& state = _graph->states[index];
        return {state.name, state.length, normalizedTime, state.clip->loop};
    }

    void Bind() {
        _bound = true;
        for (const AnimationTrack* track : _graph->channels) {
            Channel& channel = _channels.emplace_back();
            try {
                channel.value = AnimatedValue::Find(_animator.GetTransform(), *track);
                if (channel.value) channel.rest = channel.shown = channel.value->get();
            } catch (const std::exception& error) {
                Log::Error("{}: Animator: {}", _animator.GetObject().Path(), error.what());
            }
        }
        FieldCopier copier;
        for (AnimatorState& state : _graph->states) {
            for (std::size_t i = 0; i < state.channels.size(); ++i) {
                const int axis = state.clip->tracks[i].axis;
                for (int a = 0; a < 4; ++a) _channels[state.channels[i]].driven[a] |= axis < 0 || axis == a;
            }
            copier.Copy(_scripts.emplace_back(), state.scripts);
        }
    }

    /// Takes the values of the leader's parameters that have the names of its own.
    void Follow(const Animator& leader) {
        if (_leader != leader._graph) {
            _leader = leader._graph;
            _led.clear();
            for (const auto& parameter : _graph->parameters)
                _led.push_back(leader._graph->FindParameter(parameter.name));
        }
        for (std::size_t i = 0; i < _led.size(); ++i) {
            if (_led[i] >= 0) Set(static_cast<int>(i), leader._playback->values[_led[i]]);
        }
    }

    void Tell(void (AnimatorStateScript::*notice)(Animator&, const AnimatorStateInfo&)) {
        const auto& scripts = _scripts[_state];
        if (scripts.empty()) return;
        const AnimatorStateInfo info = Info(_state, NormalizedTime());
        for (const auto& script : scripts) {
            if (script && !WasReset()) CallAndLog([&] { (*script.*notice)(_animator, info); });
        }
    }

    void Enter(int state, float normalizedTime, float fade) {
        if (_state >= 0) Tell(&AnimatorStateScript::OnStateExit);
        if (WasReset()) return;
        _fade = _state >= 0 && _posedSinceReset == _resets ? fade : 0;
        _faded = 0;
        for (Channel& channel : _channels) channel.fadingFrom = channel.shown;
        _state = state;
        const AnimatorState& entered = State();
        _entered = {entered.speed, entered.speedParameter, !entered.clip->events.empty(), !_scripts[state].empty()};
        _choiceKnown = false;
        _time = normalizedTime > 0 ? normalizedTime * State().length : 0;
        _eventsUpTo = _time - kSlack;
        _settled = false;
        _justEntered = true;
        Tell(&AnimatorStateScript::OnStateEnter);
    }

    void Advance(float seconds) {
        const float rate =
            _animator._speed * _entered.speed * (_entered.speedParameter < 0 ? 1 : values[_entered.speedParameter]);
        if (rate > 0) _time += seconds * std::min(rate, kFastest);
        _faded += seconds;
        if (_entered.hasEvents) FireEvents(State());
        // Few states have scripts, and this runs for every animator in every frame.
        if (!WasReset() && _entered.hasScripts) Tell(&AnimatorStateScript::OnStateUpdate);
    }

    void FireEvents(const AnimatorState& state) {
        const double to = _time + kSlack, from = std::exchange(_eventsUpTo, to);
        const bool loops = state.clip->loop && state.length > 0;
        const double firstLap = loops ? std::max(0.0, std::floor(from / state.length)) : 0;
        const double lastLap = loops ? std::floor(to / state.length) : 0;
        for (double lap = firstLap; lap <= lastLap; ++lap) {
            for (const AnimationEvent& event : state.clip->events) {
                const double at = lap * state.length + event.at;
                if (at > from && at <= to && !WasReset()) CallAndLog([&] { Fire(event); });
            }
        }
    }

    void Fire(const AnimationEvent& event) {
        for (Transform* at = &_animator.GetTransform(); at; at = at->Parent()) {
            if (at->GetObject().CallMethod(event.call, event.with)) return;
        }
        Log::Warning("{}: nothing answers the animation event \"{}\"", _animator.GetObject().Path(), event.call);
    }

    bool Holds(const AnimatorTransition& transition) const {
        return std::ranges::all_of(transition.conditions,
                                   [&](auto& c) { return Engine::Holds(c, values[c.parameter]); });
    }

    bool UsesTrigger(const AnimatorTransition& transition) const {
        return std::ranges::any_of(transition.conditions,
                                   [&](auto& c) { return _graph->parameters[c.parameter].isTrigger; });
    }

    /// The first transition that is due, taken. Whether one is due changes only with the parameters, the state and the
    /// time, so once none is, the choice is made again only when a parameter or the state has changed, or the time has
    /// come for one whose conditions hold but that waits for its exit time.
    void TakeTransition() {
        if (_choiceKnown && _time + kSlack < _dueAt) return;
        _dueAt = std::numeric_limits<double>::infinity();
        // A lasting condition would restart its state every frame.
        const auto considered = [&](const AnimatorTransition& transition) {
            return transition.target != _state || UsesTrigger(transition);
        };
        for (const AnimatorTransition& transition : _graph->fromAny) {
            if (considered(transition) && IsDue(transition)) return Take(transition);
        }
        for (const AnimatorTransition& transition : State().transitions) {
            if (IsDue(transition)) return Take(transition);
        }
        _choiceKnown = true;
    }

    /// Whether the transition is due: its conditions hold, and its exit time, if it has one, has come. One that waits
    /// only for its exit time brings `_dueAt` forward to it.
    bool IsDue(const AnimatorTransition& transition) {
        if (!Holds(transition)) return false;
        if (!transition.after) return true;
        const double at = *transition.after * State().length;
        if (!(_time + kSlack < at)) return true;
        _dueAt = std::min(_dueAt, at);
        return false;
    }

    void Take(const AnimatorTransition& transition) {
        for (const auto& condition : transition.conditions) {
            if (_graph->parameters[condition.parameter].isTrigger) Set(condition.parameter, 0);
        }
        // A state that is left in its first frame still has its say.
        if (_justEntered) FireEvents(State());
        if (!WasReset()) Enter(transition.target, 0, transition.fade.value_or(_graph->fade));
    }

    void Pose() {
        const AnimatorState& state = State();
        const bool loops = state.clip->loop && state.length > 0;
        const auto time =
            static_cast<float>(loops ? std::fmod(_time, state.length) : std::min<double>(_time + kSlack, state.length));
        for (Channel& channel : _channels) channel.wanted = channel.rest;
        for (std::size_t i = 0; i < state.channels.size(); ++i) {
            const AnimationTrack& track = state.clip->tracks[i];
            const Vec4 key = track.Sample(_time > 0 ? time : 0);
            Vec4& wanted = _channels[state.channels[i]].wanted;
            for (int axis = 0; axis < 4; ++axis) {
                if (track.axis < 0 || track.axis == axis) wanted[axis] = Combine(track.blend, wanted[axis], key[axis]);
            }
        }
        const float weight = _faded < _fade ? _faded / _fade : 1;
        const bool force = std::exchange(_justEntered, false);
        _settled = weight == 1 && time >= state.stillFrom;
        _posedSinceReset = _resets;
        for (Channel& channel : _channels) {
            if (channel.value && channel.value->owner && !WasReset()) Show(channel, weight, force);
        }
    }

    static void Show(Channel& channel, float weight, bool force) {
        const AnimatedValue::Kind kind = channel.value->kind;
        Vec4 value = channel.wanted;
        if (weight < 1 && kind != AnimatedValue::Kind::Switch) {
            Vec4 way = value - channel.fadingFrom;
            for (int axis = 0; axis < 3 && kind == AnimatedValue::Kind::Angles; ++axis)
                way[axis] = DeltaAngle(0, way[axis]);
            value = channel.fadingFrom + way * weight;
        }
        if (value == channel.shown && !force) return;
        channel.shown = value;
        if (kind == AnimatedValue::Kind::Numbers && !glm::all(channel.driven)) {
            value = glm::mix(channel.value->get(), value, channel.driven);
        }
        channel.value->set(value);
    }

    Animator& _animator;
    std::shared_ptr<AnimatorGraph> _graph;
    const bool _stateless;
    std::vector<Channel> _channels;
    /// By state.
    std::vector<std::vector<std::shared_ptr<AnimatorStateScript>>> _scripts;
    int _state = -1;
    Entered _entered;
    double _time = 0, _eventsUpTo = 0;
    float _fade = 0, _faded = 0;
    unsigned _resets = 0, _resetsAtUpdate = 0, _posedSinceReset = 0;
    bool _bound = false, _justEntered = false;
    /// The graph of the animator followed, and for each parameter its parameter of that name, or -1.
    std::shared_ptr<AnimatorGraph> _leader;
    std::vector<int> _led;
    /// The pose will not change again in this state.
    bool _settled = false;
    /// No transition was due at the last look, and neither a parameter nor the state has changed since; then none is
    /// due before `_dueAt` either.
    bool _choiceKnown = false;
    double _dueAt = 0;
};

/// Updates the enabled animators, in the order in which they were enabled.
class AnimatorRunner {
public:
    explicit AnimatorRunner(Runtime& runtime)
        : _clock(runtime.GetClock()), _frame(runtime.EveryFrame(FramePhase::Animators, [this] { Update(); })) {}

    void Add(Animator& animator) {
        animator._runnerSlot = static_cast<int>(_animators.size());
        _animators.push_back(&animator);
    }

    void Remove(Animator& animator) {
        if (animator._runnerSlot >= 0) _animators[std::exchange(animator._runnerSlot, -1)] = nullptr;
    }

private:
    void Update() {
        if (std::erase(_animators, nullptr) > 0) {
            for (int slot = 0; Animator * animator : _animators) animator->_runnerSlot = slot++;
        }
        // Those that a pose or an event enables are posed in the same frame. The bound stops one that keeps
        // enabling itself.
        for (std::size_t i = 0, most = 2 * _animators.size() + 256; i < std::min(_animators.size(), most); ++i) {
            if (Animator* animator = _animators[i])
                CallAndLog([&] { animator->_playback->Update(_clock.DeltaTime()); });
        }
    }

    Clock& _clock;
    std::vector<Animator*> _animators;
    Connection _frame;
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Fields(FieldList& field) {
    field.Property<SharedGraph>(
        "graph", [this] { return SharedGraph{_graph}; }, [this](SharedGraph to) { _graph = std::move(to.graph); });
    field("speed", _speed);
    field("follows", _follows);
}

void Animator::WhenLoaded() {
    if (!_graph) _graph = std::make_shared<AnimatorGraph>();
    _graph->Compile();
    _playback = std::make_unique<Playback>(*this, _graph);
}

void Animator::WhenEnabled() {
    GetModule<AnimatorRunner>().Add(*this);
}

void Animator::WhenDisabled() {
    GetModule<AnimatorRunner>().Remove(*this);
    _playback->Reset();
}

void Animator::Play(std::string_view state) {
    const int index = _graph->FindState(state);
    if (index < 0) return Log::Warning("{}: the animator has no state \"{}\"", GetObject().Path(), state);
    _playback->request = Playback::Request{index};
}

void Animator::Play(std::string_view state, float normalizedTime) {
    Play(state);
    if (HasState(state)) _playback->request->normalizedTime = normalizedTime;
}

bool Animator::HasState(std::string_view state) const {
    return _graph->FindState(state) >= 0;
}

AnimatorStateInfo Animator::CurrentState() const {
    return _playback->Current();
}

float Animator::ClipLength(std::string_view state) const {
    const int index = _graph->FindState(state);
    return index < 0 ? 0 : _graph->states[index].length;
}

bool Animator::HasParameter(std::string_view name) const {
    return _graph->FindParameter(name) >= 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int index = _graph->FindParameter(name);
    if (index >= 0) {
        _playback->Set(index, value);
    } else if (_playback->missing.emplace(name).second) {
        Log::Warning("{}: the animator has no parameter \"{}\"", GetObject().Path(), name);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int index = _graph->FindParameter(name);
    return index < 0 ? 0 : _playback->values[index];
}

}  // namespace Norvane::Engine
