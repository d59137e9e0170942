#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// The value cut to a whole number and held within the range of an int; 0 for what is not a number.
/// A double holds any sum of ints exactly, so the rules add in doubles wherever a sum could overflow.
inline int SaturatedInt(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

inline int SaturatedSum(int a, int b) {
    return SaturatedInt(static_cast<double>(a) + b);
}

}  // namespace Norvane::Core
