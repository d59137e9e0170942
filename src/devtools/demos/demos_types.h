// Demos of the kernel's state-machine wrapper and of its batched walking.
#pragma once

#include "platform/engine.h"

namespace Norvane::Samples {

void RegisterFsmDemoTypes(TypeRegistry& types);
void RegisterWalkDemoTypes(TypeRegistry& types);

/// Opaque; red is drawn first, and blue last.
inline Color RandomColor() {
    Random& random = GetRandom();
    return Color{random.Value(), random.Value(), random.Value(), 1};
}

}  // namespace Norvane::Samples
