#pragma once

#include "platform/core/enum_names.h"

namespace Norvane::Engine {

/// `ThereAndBack` goes linearly to the end in the first half, and back in the second. `Step` waits, then jumps.
NAMED_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InCirc,
           OutCirc, InBack, OutBack, InOutBack, OutElastic, OutBounce, ThereAndBack, Step);

inline constexpr float kDefaultOvershoot = 1.70158f;

/// The progress at `t` in [0, 1]. Only the back eases use `overshoot`.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace Norvane::Engine
