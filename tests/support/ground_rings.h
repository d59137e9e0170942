// Where a ring drawn flat on the ground reads as drawn, as the tests measure it from the box of its models.
#pragma once

#include <cmath>

#include "game/contracts/screen_space.h"
#include "platform/camera/camera.h"
#include "platform/core/ref.h"

namespace Norvane::Testing {

/// The ring, where it is drawn now: it lies flat, drawn as an ellipse within the box of its models, and what reads as
/// the ring is its middle, with the picture there, the rectangle inside that ellipse.
inline Rect RingInsideNow(const Transform& ring) {
    const Rect box = Require(Kestro::DrawnModels(ring, Require(Camera::Main())));
    const Vec2 half = box.Size() / (2 * std::sqrt(2.0f));
    return {box.Center() - half, box.Center() + half};
}

}  // namespace Norvane::Testing
