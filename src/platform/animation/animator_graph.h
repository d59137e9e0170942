// The data that an `Animator` plays; docs/simulation.md describes how it is written.
#pragma once

#include "platform/scene/content.h"
#include "platform/tween/ease.h"

namespace Norvane::Engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    /// Of its clip, in seconds.
    float length = 0;
    /// In clip lengths since the state began; it goes on counting past 1.
    float normalizedTime = 0;
    bool loops = false;

    bool IsName(std::string_view other) const { return name == other; }
};

/// A script on a state. Register it with `types.Add<T>()`; every animator runs a copy of its own.
class AnimatorStateScript : public Record {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    /// Every frame of the state but its first.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
    /// When another state takes over; not when the animator is disabled.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

/// The keys of one value of one object.
struct AnimationTrack {
    enum class Blend { Replace, Add, Multiply };
    struct Key {
        float time = 0;
        Vec4 value{0};
        /// Of the way from the previous key to this one.
        Ease ease = Ease::Linear;
    };

    Vec4 Sample(float time) const;

    std::string path;
    /// Empty for the object's own "position", "rotation", "scale" and "active".
    std::string component;
    std::string property;
    /// The one axis that it drives, or -1 for all.
    int axis = -1;
    /// How it combines with the value that the object had before it was animated.
    Blend blend = Blend::Replace;
    std::vector<Key> keys;
};

struct AnimationEvent {
    void Fields(FieldList& field);

    float at = 0;
    std::string call;
    Json with;
};

class AnimationClip : public Asset {
public:
    void Fields(FieldList& field) override;
    /// As written, or else up to the last key or event.
    float Length() const;

    std::optional<float> length;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

struct AnimatorTransition {
    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater, AtMost, AtLeast };
        int parameter = 0;
        Test test = Test::NotEqual;
        float value = 0;
    };

    void Fields(FieldList& field);

    std::string to;
    std::string when;
    /// The normalised time before which it is not taken.
    std::optional<float> after;
    std::optional<float> fade;

    // Filled by `AnimatorGraph::Compile`.
    int target = 0;
    std::vector<Condition> conditions;
};

struct AnimatorState {
    void Fields(FieldList& field);

    std::shared_ptr<AnimationClip> clip = std::make_shared<AnimationClip>();
    /// A shared clip, or the name of the state whose clip it borrows, in place of its own.
    std::shared_ptr<AnimationClip> sharedClip;
    std::string like;
    float speed = 1;
    std::string speedBy;
    std::string next;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<AnimatorStateScript>> scripts;

    // Filled by `AnimatorGraph::Compile`.
    std::string name;
    float length = 0;
    int speedParameter = -1;
    /// The time from which the pose no longer changes.
    float stillFrom = 0;
    /// For each track, its place in `AnimatorGraph::channels`.
    std::vector<int> channels;
};

class AnimatorGraph : public Asset {
public:
    struct Parameter {
        std::string name;
        float initial = 0;
        bool isTrigger = false;
    };

    void Fields(FieldList& field) override;
    /// Resolves the names, once. Throws `ContentError`.
    void Compile();
    // These give -1 when there is none.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    std::vector<Parameter> parameters;
    /// The first is where it starts.
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> fromAny;
    float fade = 0;
    /// One track for each value that any state animates.
    std::vector<const AnimationTrack*> channels;

private:
    void CompileState(AnimatorState& state);
    void CompileTransition(AnimatorTransition& transition) const;

    bool _compiled = false;
};

}  // namespace Norvane::Engine
