#pragma once

#include "platform/core/math.h"

namespace Norvane::Engine {

/// A solid that rises no more than this above a walker's feet is a floor to it.
inline constexpr float kStepHeight = 0.15f;

/// A collider in the world: a sphere, or an upright box that is turned only about Y.
struct Shape {
    Vec3 center{0};
    /// Half the box's size; a sphere has its radius in all three.
    Vec3 half{0};
    /// The box's X axis on the ground, as (x, z).
    Vec2 axis{1, 0};
    bool isBox = false;

    float Bottom() const { return center.y - half.y; }
    float Top() const { return center.y + half.y; }
    /// Half the size, along X and Z, of what it covers seen from above.
    Vec2 Reach() const {
        if (!isBox) return {half.x, half.x};
        const float along = std::abs(axis.x), across = std::abs(axis.y);
        return {along * half.x + across * half.z, across * half.x + along * half.z};
    }
    bool Overlaps(const Shape& other) const {
        if (isBox || other.isBox) return MeetsBox(other);
        const float reach = half.x + other.half.x;
        return SquaredLength(center - other.center) <= reach * reach;
    }
    /// Seen from above, the shortest move that takes a circle out of it; zero when they do not overlap.
    Vec2 PushOut(Vec2 circleCenter, float radius) const;

private:
    /// Overlaps, when one of the two is a box.
    bool MeetsBox(const Shape& other) const;
};

/// A sphere's radius in the world, under the scale of its object.
inline float ScaledRadius(float radius, Vec3 scale) {
    scale = glm::abs(scale);
    return std::abs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
}

/// (x, z)
inline Vec2 OnGround(Vec3 point) {
    return {point.x, point.z};
}

}  // namespace Norvane::Engine
