// Where the canvases of the world are drawn on screen, and how to keep what they show inside it.
#pragma once

#include "platform/camera/camera.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"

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

/// Where the words of the label are drawn, were it to fill `rect`: the middle of it, as large as they are.
inline Rect WordsArea(const Label& label, const RectTransform& rect, const Camera& camera) {
    const Rect local = rect.LocalRect();
    const Vec2 half = 0.5f * glm::min(label.PreferredSize(), local.Size());
    const Vec2 low(camera.WorldToScreenPoint(rect.TransformPoint(Vec3(local.Center() - half, 0))));
    const Vec2 high(camera.WorldToScreenPoint(rect.TransformPoint(Vec3(local.Center() + half, 0))));
    return {glm::min(low, high), glm::max(low, high)};
}

/// Where the models under the transform are drawn, in pixels from the bottom left; none when none is.
inline std::optional<Rect> DrawnModels(const Transform& transform, const Camera& camera) {
    std::optional<Rect> drawn;
    for (const auto* renderer : transform.GetObject().GetComponentsInChildren<ModelRenderer>()) {
        const Model* model = renderer->GetModel();
        if (!model || model->GetBounds().IsEmpty()) continue;
        const Bounds box = model->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local = glm::mix(box.min, box.max, Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1));
            const Vec2 point(camera.WorldToScreenPoint(renderer->GetTransform().TransformPoint(local)));
            drawn = drawn ? Rect{glm::min(drawn->min, point), glm::max(drawn->max, point)} : Rect{point, point};
        }
    }
    return drawn;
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
