// Rectangles on the screen as the tests name and compare them, in pixels.
#pragma once

#include <fmt/format.h>

#include <string>

#include "platform/core/math.h"

namespace Norvane::Testing {

/// "[x0,y0 .. x1,y1]", in whole pixels.
inline std::string Describe(const Rect& rect) {
    return fmt::format("[{:.0f},{:.0f} .. {:.0f},{:.0f}]", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// Whether `inner` lies within `outer`, to the half pixel that rounding may take.
inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kRounding = 0.5f;
    return inner.min.x >= outer.min.x - kRounding && inner.min.y >= outer.min.y - kRounding &&
           inner.max.x <= outer.max.x + kRounding && inner.max.y <= outer.max.y + kRounding;
}

}  // namespace Norvane::Testing
