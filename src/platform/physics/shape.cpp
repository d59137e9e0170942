/*
 * Tests whether two shapes overlap when one is a box, and finds the push that takes a circle out
 * of a shape on the ground. Offsets are first turned into a box's own axes, where its sides are
 * plain limits on x and z. Heights count only for overlap; PushOut ignores them.
 */
#include "platform/physics/shape.h"

namespace Norvane::Engine {
namespace {

Vec2 Across(Vec2 axis) {
    return {-axis.y, axis.x};
}

/// A direction on the ground, along the box's own axes.
Vec2 InBox(const Shape& box, Vec2 direction) {
    return {glm::dot(direction, box.axis), glm::dot(direction, Across(box.axis))};
}

bool SphereMeetsBox(const Shape& sphere, const Shape& box) {
    const Vec3 apart = sphere.center - box.center;
    const Vec2 flat = InBox(box, OnGround(apart));
    const Vec3 outside = glm::max(glm::abs(Vec3(flat.x, apart.y, flat.y)) - box.half, 0.0f);
    return SquaredLength(outside) <= sphere.half.x * sphere.half.x;
}

/// Whether one of the first box's sides has all of the second beyond it.
bool SideSeparates(const Shape& box, const Shape& other) {
    Shape seen = other;
    // Turned into the first box's axes, so that Reach measures the second along the first's sides.
    seen.axis = InBox(box, other.axis);
    const Vec2 apart = glm::abs(InBox(box, OnGround(other.center - box.center)));
    return glm::any(glm::greaterThan(apart, OnGround(box.half) + seen.Reach()));
}

}  // namespace

bool Shape::MeetsBox(const Shape& other) const {
    if (!isBox) return SphereMeetsBox(*this, other);
    if (!other.isBox) return SphereMeetsBox(other, *this);
    // A side of either box may be the only one that parts them, so both are asked; mere touching
    // counts as overlap.
    return Bottom() <= other.Top() && other.Bottom() <= Top() && !SideSeparates(*this, other) &&
           !SideSeparates(other, *this);
}

Vec2 Shape::PushOut(Vec2 circleCenter, float radius) const {
    const Vec2 apart = circleCenter - OnGround(center);
    if (!isBox) {
        const float distance = glm::length(apart), depth = half.x + radius - distance;
        if (depth <= 0) return Vec2(0);
        // At the very middle, dividing by zero would give NaN, so X is taken.
        return (distance > 0 ? apart / distance : Vec2(1, 0)) * depth;
    }
    const Vec2 local = InBox(*this, apart), limit = OnGround(half);
    const Vec2 outside = local - glm::clamp(local, -limit, limit);
    Vec2 push(0);
    if (const float distance = glm::length(outside); distance > 0) {
        push = outside / distance * std::max(radius - distance, 0.0f);
    } else {
        const Vec2 depth = limit - glm::abs(local);
        const int side = depth.x < depth.y ? 0 : 1;
        // With half sizes 2 and 1, a middle at (1.5, 0.2) lies 0.5 and 0.8 deep; radius 0.3 gives
        // a push of 0.8 along x.
        push[side] = std::copysign(depth[side] + radius, local[side]);
    }
    return axis * push.x + Across(axis) * push.y;
}

}  // namespace Norvane::Engine
