// Where the canvases of the world are drawn on screen, and how to keep what they show inside it.
#pragma once

#include "platform/camera/camera.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Kestro {

/// Where the rectangle is drawn, in pixels from the bottom left; none while part of it lies behind the camera.
inline std::optional<Rect> DrawnArea(const RectTransform& rect, const Camera& camera) {
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec3 seen = camera.WorldToScreenPoint(corner);
        if (seen.z <= camera.NearPlane()) return std::nullopt;
        area = {glm::min(area.min, Vec2(seen)), glm::max(area.max, Vec2(seen))};
    }
    return area;
}

/// The least move, each way, that brings the area inside the room; to the room's middle, on a way where it is larger.
inline Vec2 ShiftInto(const Rect& area, const Rect& room) {
    Vec2 shift{0};
    for (int axis = 0; axis < 2; ++axis) {
        if (area.max[axis] - area.min[axis] > room.max[axis] - room.min[axis])
            shift[axis] = (room.min[axis] + room.max[axis] - area.min[axis] - area.max[axis]) / 2;
        else
            shift[axis] =
                std::max(room.min[axis] - area.min[axis], 0.0f) + std::min(room.max[axis] - area.max[axis], 0.0f);
    }
    return shift;
}

/// The world point drawn `shift` pixels away from where the point is drawn, at the same depth.
inline Vec3 MovedOnScreen(const Camera& camera, Vec3 world, Vec2 shift) {
    const Vec3 seen = camera.WorldToScreenPoint(world);
    return camera.ScreenToWorldPoint({Vec2(seen) + shift, seen.z});
}

}  // namespace Norvane::Kestro
