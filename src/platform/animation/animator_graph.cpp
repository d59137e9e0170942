/*
 * Turns the written form of an animator's graph into the structures that playback reads. This
 * takes two passes. The `Fields` methods read the content: tracks and keys are parsed at once,
 * while names of states and parameters stay text. `Compile` then turns those names into indexes,
 * which has to wait until the whole graph is read, since a transition may lead to a state written
 * further down. Until it has succeeded, targets, conditions, lengths and channels hold no usable
 * values. `AnimationTrack::Sample` gives the value of a track at a time.
 */
#include "platform/animation/animator_graph.h"

#include <fmt/core.h>

#include <charconv>

namespace Norvane::Engine {
namespace {

using Blend = AnimationTrack::Blend;
using Test = AnimatorTransition::Condition::Test;

/// "Arm/Hand:rotation.x", "Label:CanvasGroup.alpha", or "scale" for the animator's own object.
void ReadTrackName(AnimationTrack& track, std::string_view name, FieldReader& reader) {
    std::string_view value = name;
    if (const auto colon = name.rfind(':'); colon != name.npos) {
        track.path = name.substr(0, colon);
        value = name.substr(colon + 1);
    }
    // The axis has to come off before the split at the dot below: "rotation.x" becomes "rotation"
    // with axis 0 and so reaches the table of own values, and "Image.color.a" leaves "Image.color"
    // with axis 3. The letters r, g, b and a are found at 4 to 7, hence the remainder.
    if (value.size() > 2 && value[value.size() - 2] == '.') {
        if (const auto axis = std::string_view("xyzwrgba").find(value.back()); axis != value.npos) {
            track.axis = static_cast<int>(axis % 4);
            value.remove_suffix(2);
        }
    }
    if (const auto dot = value.find('.'); dot != value.npos) {
        track.component = value.substr(0, dot);
        track.property = value.substr(dot + 1);
        return;
    }

    struct Own {
        std::string_view name, property;
        Blend blend;
    };
    // "position" and "offset" drive the same property and differ in the blend alone, so that
    // `CompileState` gives them one channel; likewise the pairs for rotation and scale.
    static constexpr Own kOwn[] = {{"position", "position", Blend::Replace}, {"offset", "position", Blend::Add},
                                   {"rotation", "rotation", Blend::Replace}, {"turn", "rotation", Blend::Add},
                                   {"scale", "scale", Blend::Replace},       {"stretch", "scale", Blend::Multiply},
                                   {"active", "active", Blend::Replace}};
    const auto own = std::ranges::find(kOwn, value, &Own::name);
    if (own == std::end(kOwn)) reader.Fail(fmt::format("the track \"{}\" names nothing that can be animated", name));
    track.property = own->property;
    track.blend = own->blend;
}

AnimationTrack::Key ReadKey(const AnimationTrack& track, float time, const Json& json, Ease ease, FieldReader& reader) {
    // A bool takes `Step` whatever ease the key or the list names, since nothing lies between
    // false and true.
    if (json.IsBool()) return {time, Vec4(json.AsBool() ? 1 : 0), Ease::Step};
    if (json.IsString()) {
        Color color;
        reader.Read(color, json);
        return {time, {color.r, color.g, color.b, color.a}, ease};
    }
    std::vector<float> numbers(1);
    if (json.IsArray()) {
        reader.Read(numbers, json);
    } else {
        reader.Read(numbers[0], json);
    }
    if (numbers.empty() || numbers.size() > 4) reader.Fail("a key's value has one to four numbers");
    if (!json.IsArray()) {
        // A lone number for a whole rotation is the angle about y: 90 gives (0, 90, 0, 0).
        // Elsewhere it fills all four components, so that 2 for "scale" is (2, 2, 2, 2), and a
        // track with an axis finds its number whichever axis that is.
        const bool isHeading = track.component.empty() && track.property == "rotation" && track.axis < 0;
        return {time, isHeading ? Vec4(0, numbers[0], 0, 0) : Vec4(numbers[0]), ease};
    }
    // A short list leaves the other components neutral: [2, 3] becomes (2, 3, 1, 1) for a scale,
    // but (2, 3, 0, 0) for a position.
    Vec4 value(track.blend == Blend::Multiply || track.property == "scale" ? 1 : 0);
    std::ranges::copy(numbers, &value.x);
    return {time, value, ease};
}

/// One value, or a list of [time, value, ease] in which the name of an ease applies to the keys after it.
void ReadKeys(AnimationTrack& track, const Json& json, FieldReader& reader) {
    Ease usual = Ease::Linear;
    // A list with no list inside is a single value: [0, 1, 0] is one vector, not three keys. On
    // either way through, a track ends up with at least one key or reading fails; `Sample` and
    // `Length` rely on that.
    if (!json.IsArray() || std::ranges::none_of(json.Items(), &Json::IsArray)) {
        return track.keys.push_back(ReadKey(track, 0, json, usual, reader));
    }
    for (const Json& key : json.Items()) {
        if (key.IsString()) {
            reader.Read(usual, key);
            continue;
        }
        const std::size_t size = key.IsArray() ? key.Items().size() : 0;
        if (size != 2 && size != 3) reader.Fail("a key is [time, value] or [time, value, ease]");
        float time = 0;
        Ease ease = usual;
        reader.Read(time, key.Items()[0]);
        if (size == 3) reader.Read(ease, key.Items()[2]);
        // The first key may not lie before 0. Two keys at the same time are allowed and make a
        // jump.
        if (time < (track.keys.empty() ? 0 : track.keys.back().time)) reader.Fail("keys go in order of time");
        track.keys.push_back(ReadKey(track, time, key.Items()[1], ease, reader));
    }
}

const Json::Object& MembersOf(const Json& json, FieldReader& reader) {
    if (!json.IsObject()) reader.Fail("expected an object");
    return json.Members();
}

std::string_view Trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

/// "Hit", "!IsCarrying" or "Speed > 0.1"
AnimatorTransition::Condition ParseCondition(std::string_view text, const AnimatorGraph& graph) {
    // The signs of two characters come first, because the first that occurs in the text is taken:
    // with "<" ahead of "<=", "Speed <= 2" would leave "= 2" as its number and fail.
    static constexpr std::pair<std::string_view, Test> kSigns[] = {{"==", Test::Equal},  {"!=", Test::NotEqual},
                                                                   {"<=", Test::AtMost}, {">=", Test::AtLeast},
                                                                   {"<", Test::Less},    {">", Test::Greater}};
    // A bare name keeps the defaults, "not equal to 0", which suits bools and triggers as they are
    // stored as 0 and 1. A leading "!" turns the test into "equal to 0".
    AnimatorTransition::Condition condition;
    std::string_view name = text;
    const auto sign = std::ranges::find_if(kSigns, [&](const auto& s) { return text.find(s.first) != text.npos; });
    if (sign != std::end(kSigns)) {
        name = text.substr(0, text.find(sign->first));
        const std::string_view number = Trimmed(text.substr(name.size() + sign->first.size()));
        const auto [end, error] = std::from_chars(number.begin(), number.end(), condition.value);
        // The number must reach to the end of the text, so "Speed > 0.1f" is refused.
        if (error != std::errc() || end != number.end()) {
            throw ContentError(fmt::format("the condition \"{}\" does not end in a number", text));
        }
        condition.test = sign->second;
    } else if (name.starts_with('!')) {
        name.remove_prefix(1);
        condition.test = Test::Equal;
    }
    condition.parameter = graph.FindParameter(Trimmed(name));
    if (condition.parameter < 0) throw ContentError(fmt::format("there is no parameter \"{}\"", Trimmed(name)));
    return condition;
}

template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &T::name);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

// Needs at least one key. Before the first key and after the last their values hold. In between,
// `next` is the first key later than `time`, so the divisor is above 0 even where keys share a
// time, and of those the last one counts. With linear keys of 0 at 0 s and 10 at 2 s, 0.5 s is a
// quarter of the way and gives 2.5.
Vec4 AnimationTrack::Sample(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end()) return last.value;
    return Lerp(last.value, next->value, Evaluate(next->ease, (time - last.time) / (next->time - last.time)));
}

void AnimationEvent::Fields(FieldList& field) {
    field("at", at);
    field("call", call);
    field("with", with);
}

void AnimationClip::Fields(FieldList& field) {
    field("length", length);
    field("loop", loop);
    field("events", events);
    const auto readTracks = [this](const Json& json, FieldReader& reader) {
        tracks.clear();
        for (const auto& [name, keys] : MembersOf(json, reader)) {
            // The name goes first: `ReadKey` looks at the property, axis and blend that it sets.
            ReadTrackName(tracks.emplace_back(), name, reader);
            ReadKeys(tracks.back(), keys, reader);
        }
    };
    field.Custom("tracks", readTracks, nullptr);
}

// A written length wins even if it cuts off later keys. Without one, a last key at 1.5 and an
// event at 2 give 2; a negative length becomes 0.
float AnimationClip::Length() const {
    float last = 0;
    for (const AnimationTrack& track : tracks) last = std::max(last, track.keys.back().time);
    for (const AnimationEvent& event : events) last = std::max(last, event.at);
    return std::max(length.value_or(last), 0.0f);
}

void AnimatorTransition::Fields(FieldList& field) {
    field("to", to);
    field("when", when);
    field("after", after);
    field("fade", fade);
}

void AnimatorState::Fields(FieldList& field) {
    // The fields of the state's own clip are written directly among those of the state, with no
    // object around them.
    clip->Fields(field);
    field("clip", sharedClip);
    field("like", like);
    field("speed", speed);
    field("speedBy", speedBy);
    field("next", next);
    field("transitions", transitions);
    field("scripts", scripts);
}

void AnimatorGraph::Fields(FieldList& field) {
    const auto readParameters = [this](const Json& json, FieldReader& reader) {
        parameters.clear();
        for (const auto& [name, value] : MembersOf(json, reader)) {
            // Every parameter is kept as a float; a trigger starts at 0, that is, not set.
            Parameter& parameter = parameters.emplace_back(Parameter{name, 0, value == Json("trigger")});
            if (value.IsBool()) {
                parameter.initial = value.AsBool() ? 1 : 0;
            } else if (value.IsNumber()) {
                parameter.initial = static_cast<float>(value.AsNumber());
            } else if (!parameter.isTrigger) {
                reader.Fail(fmt::format("\"{}\" must be a number, a bool or \"trigger\"", name));
            }
        }
    };
    const auto readStates = [this](const Json& json, FieldReader& reader) {
        states.clear();
        for (const auto& [name, value] : MembersOf(json, reader)) {
            states.emplace_back().name = name;
            reader.Read(states.back(), value);
        }
    };
    field.Custom("parameters", readParameters, nullptr);
    field.Custom("states", readStates, nullptr);
    field("any", fromAny);
    field("fade", fade);
}

int AnimatorGraph::FindState(std::string_view name) const {
    return IndexByName(states, name);
}

int AnimatorGraph::FindParameter(std::string_view name) const {
    return IndexByName(parameters, name);
}

// The flag is set last, so a graph that failed is tried again at the next call. That adds nothing
// twice: `next` has been emptied by then, and conditions and channel lists are built afresh.
void AnimatorGraph::Compile() {
    if (_compiled) return;
    std::string_view where = "any";
    try {
        for (AnimatorTransition& transition : fromAny) CompileTransition(transition);
        for (AnimatorState& state : states) {
            where = state.name;
            CompileState(state);
        }
    } catch (const ContentError& error) {
        const std::string file = AssetName().empty() ? "graph" : AssetName();
        throw ContentError(fmt::format("{}: state \"{}\": {}", file, where, error.what()));
    }
    _compiled = true;
}

void AnimatorGraph::CompileState(AnimatorState& state) {
    if (state.sharedClip) state.clip = state.sharedClip;
    if (!state.like.empty()) {
        const int model = FindState(state.like);
        // Only an earlier state will do, because its clip is already settled, even when it was
        // itself borrowed. This also rules out a state like itself and circles. The name in `like`
        // wins over a shared clip.
        if (model < 0 || &states[model] >= &state) {
            throw ContentError(fmt::format("there is no earlier state \"{}\"", state.like));
        }
        state.clip = states[model].clip;
    }
    state.length = state.clip->Length();
    for (const AnimationEvent& event : state.clip->events) {
        // Reached by a negative time, or by a written length shorter than the event's time; an
        // event exactly at the end is accepted.
        if (event.at < 0 || event.at > state.length) {
            throw ContentError(fmt::format("the event \"{}\" lies outside the clip", event.call));
        }
    }
    if (!state.speedBy.empty() && (state.speedParameter = FindParameter(state.speedBy)) < 0) {
        throw ContentError(fmt::format("there is no parameter \"{}\"", state.speedBy));
    }
    // `next` becomes the last transition of the list. Having no condition and no `after`, it gets
    // an `after` of 1 from `CompileTransition`, and so waits for the clip to play through once.
    if (!state.next.empty()) state.transitions.push_back({.to = std::exchange(state.next, {})});
    for (AnimatorTransition& transition : state.transitions) CompileTransition(transition);

    state.channels.clear();
    for (const AnimationTrack& track : state.clip->tracks) {
        // Axis and blend are left out of the comparison: "Hand:rotation.x" and "Hand:rotation.y"
        // share a channel. The pointers lead into the clips' own track lists, which must not
        // change once the graph is compiled.
        const auto same = std::ranges::find_if(channels, [&](const AnimationTrack* other) {
            return other->path == track.path && other->component == track.component &&
                   other->property == track.property;
        });
        // For a new value `same` is the end, so this is the index that the next line fills: 2 when
        // there are two channels so far.
        state.channels.push_back(static_cast<int>(same - channels.begin()));
        if (same == channels.end()) channels.push_back(&track);
        // A track with one key is constant and does not delay the moment of stillness.
        if (track.keys.size() > 1) state.stillFrom = std::max(state.stillFrom, track.keys.back().time);
    }
    state.stillFrom = std::min(state.stillFrom, state.length);
    // A loop in which anything moves is never still; one made of single keys is still from 0.
    if (state.clip->loop && state.stillFrom > 0) state.stillFrom = std::numeric_limits<float>::infinity();
}

void AnimatorGraph::CompileTransition(AnimatorTransition& transition) const {
    transition.target = FindState(transition.to);
    if (transition.target < 0) throw ContentError(fmt::format("there is no state \"{}\"", transition.to));
    transition.conditions.clear();
    // "Hit && Speed > 0.1" gives two conditions; an empty text gives none.
    for (std::string_view rest = transition.when; !rest.empty();) {
        const std::size_t end = rest.find("&&");
        transition.conditions.push_back(ParseCondition(Trimmed(rest.substr(0, end)), *this));
        rest.remove_prefix(end == rest.npos ? rest.size() : end + 2);
    }
    // Without this, a transition with neither a condition nor a time would have nothing to wait
    // for. An `after` written as 0 is kept.
    if (transition.conditions.empty() && !transition.after) transition.after = 1;
}

}  // namespace Norvane::Engine
