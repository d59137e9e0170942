#pragma once

#include "platform/engine.h"
#include "platform/input/input.h"

namespace Norvane::Samples {

/// Whether a finger, or the left mouse button, entered that phase in this frame.
inline bool IsPointerIn(TouchPhase phase) {
    return std::ranges::count(GetModule<Input>().Touches(), phase, &Touch::phase) > 0;
}

inline bool WasReleasedWithShift(Key key) {
    const Input& input = GetModule<Input>();
    return input.IsKeyHeld(Key::Shift) && input.WasKeyReleased(key);
}

}  // namespace Norvane::Samples
