#pragma once

#include "platform/animation/animator_graph.h"

namespace Norvane::Engine {

/// The value of a scene object or of a component that a track names, seen as up to four numbers.
struct AnimatedValue {
    enum class Kind { Numbers, Angles, Switch };

    /// Empty when the track's object is missing and optional. Throws `ContentError` for anything else that is missing.
    static std::optional<AnimatedValue> Find(Transform& root, const AnimationTrack& track);

    /// Call `get` and `set` only while this is there.
    Ref<Component> owner;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    Kind kind = Kind::Numbers;
};

}  // namespace Norvane::Engine
