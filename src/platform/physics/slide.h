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
    /// The solids near the body.
    std::vector<Shape> near;
    std::vector<Contact> touched, sides;
    std::vector<Vec2> normals;
};

/// How far a body, seen from above as a circle, moves when it tries to move that far. A flat side takes away what
/// heads into it; a round solid, such as a tree, turns the whole move along its rim, so that the body slips past it
/// at its own speed instead of stopping on it. `shape` is the body's solid collider; the solids below `body` move
/// with it and stand in no way of it.
Vec2 Slide(const Transform& body, const Shape& shape, Vec2 move);

}  // namespace Norvane::Engine
