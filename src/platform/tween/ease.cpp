/*
 * Turns linear progress into eased progress. `Evaluate` settles both ends first, so rounding
 * cannot spoil them, then applies the curve's formula. The out and in-out curves call `Evaluate`
 * again with their in curve, mirrored or halved.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Norvane::Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1. At t = 2 / 2.75 the second gives 0.5 * 0.5 + 0.75 = 1, where the
// third begins.
float Bounce(float t) {
    const auto arc = [t](float middle, float floor) {
        const float x = t * 2.75f - middle;
        return x * x + floor;
    };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0) return 0;
    if (t >= 1) return ease == Ease::ThereAndBack ? 0 : 1;

    const auto out = [&](Ease in) { return 1 - Evaluate(in, 1 - t, overshoot); };
    const auto inOut = [&](Ease in, float amount = 0) {
        // InOutQuad at 0.75 takes InQuad at 0.5, which is 0.25, and gives 1 - 0.125 = 0.875.
        return t < 0.5f ? Evaluate(in, 2 * t, amount) / 2 : 1 - Evaluate(in, 2 - 2 * t, amount) / 2;
    };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return out(Ease::InSine);
        case Ease::InOutSine: return inOut(Ease::InSine);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return out(Ease::InQuad);
        case Ease::InOutQuad: return inOut(Ease::InQuad);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return out(Ease::InCubic);
        case Ease::InOutCubic: return inOut(Ease::InCubic);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return out(Ease::InCirc);
        // Negative at first: about -0.088 at 0.5 with the default overshoot.
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: return out(Ease::InBack);
        case Ease::InOutBack: return inOut(Ease::InBack, overshoot * 1.525f);
        // Swings past the end: about 1.35 at t = 0.15.
        case Ease::OutElastic: return 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / 0.3f);
        case Ease::OutBounce: return Bounce(t);
        case Ease::ThereAndBack: return 1 - std::abs(2 * t - 1);
        case Ease::Step: return 0;
    }
    return t;
}

}  // namespace Norvane::Engine
