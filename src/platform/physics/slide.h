// How a body, seen from above as a circle, slides over the ground along the solids in its way.
#pragma once

#include "platform/physics/shape.h"

namespace Norvane::Engine {

class Transform;

/// A solid that a circle touches or nears, seen from where it stands.
struct Contact {
    Vec2 normal;
    /// From the circle's middle.
    float distance;
    /// By a flat side of a box, or by one of its upright edges; a round solid is neither.
    bool side, edge;
};

/// What a body's slide works with, kept from step to step so that a step allocates nothing.
struct SlideScratch {
    /// The solids near the body, and those as far off as the ends that it may slip round.
    std::vector<Shape> near, around;
    std::vector<Contact> touched, sides;
    std::vector<Vec2> normals;
};

/// A body pushed into a flat side so nearly head-on that sliding along it would leave it less than `kSlipSpeed` of its
/// speed slips round an end of that side at that share of its speed, where the end lies within `kSlipReach` of its
/// girths of its middle, along the side, and nothing stands beyond the end: a post, a signpost's board, a bench's back
/// or a stall's corner is passed, not pushed against. It slips round the end that the push leans toward, or the nearer
/// where it is straight on, and that end of a side no longer than `kSlipNarrow` of its girths from anywhere along it;
/// or round the other where the push leans so little that sliding along would leave it under half that share, or where
/// it stands at that corner already. A longer side, pushed straight on away from its ends, still stops it, as does a
/// side that runs on into another solid.
inline constexpr float kSlipReach = 1.0f;
inline constexpr float kSlipNarrow = 2.6f;
inline constexpr float kSlipSpeed = 0.6f;

/// A body pushed at a slant into a flat side slides along it at its own speed once what the side leaves of the push is
/// `kFullSlide` of it, as from 8° off head-on, and not at all faster than the side leaves it within `kHeadOn` of it, as
/// within 2°: in between, at its speed in proportion. A thumb that means to push along a fence or a bank holds the
/// stick 5° to 15° off the wall, and a bank that runs a few degrees off the screen's level is pushed "straight down"
/// that far off head-on: slid along by what is left alone, or by a share that grows slowly with the slant, the walker
/// would creep along it at a fifth to a third of his speed and take himself for held. Pushed straight on, he stops.
inline constexpr float kHeadOn = 0.035f;
inline constexpr float kFullSlide = 0.14f;

/// The share of its speed at which a body slides along a side that leaves that share of its push.
constexpr float SlideShare(float left) {
    return std::clamp((left - kHeadOn) / (kFullSlide - kHeadOn), 0.0f, 1.0f);
}

/// Which way along a side a body pushed into it slips first, +1 or -1: the way that the push leans, or toward the
/// nearer end where it is straight on. `lean` is the push along the side, `standsAt` the body's middle from the side's.
inline float FirstSlipWay(float lean, float standsAt, float push) {
    return std::abs(lean) > 1e-3f * push ? std::copysign(1.0f, lean) : std::copysign(1.0f, standsAt);
}

/// How far along a side of that length an end may lie from a body of that radius for the body to slip round it, the
/// end that it slips round `first` or the other.
constexpr float SlipReach(float length, float radius, bool first) {
    return first && length <= kSlipNarrow * 2 * radius ? length : kSlipReach * 2 * radius;
}

/// How far beyond the end of a box's side, `way` (+1 or -1) along `along`, a round post that stands on that end carries
/// the side on, as a rail's end post does: a body slips round the end and the post as one, and goes round the post by
/// its outer side, not back along the box. 0 where no post stands there.
float PostOnTheEnd(const Shape& box, Vec2 along, float way, const std::vector<Shape>& near);

/// How far a body, seen from above as a circle, moves when it tries to move that far. A flat side takes away what
/// heads into it; a round solid, such as a tree, turns the whole move along its rim, so that the body slips past it
/// at its own speed instead of stopping on it; a box slips it round an end that is near. `shape` is the body's solid
/// collider; the solids below `body` move with it and stand in no way of it.
Vec2 Slide(const Transform& body, const Shape& shape, Vec2 move);

}  // namespace Norvane::Engine
