// What the parts of one frame share, such as where each label over the world has been placed so far: kept by the
// runtime, so that nothing else holds state from one frame to the next.
#pragma once

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

/// The one value of type `T` for the frames of the current runtime, and the frame it was last renewed in.
template <class T>
struct FrameSlot {
    T value{};
    std::int64_t frame = -1;
};

/// The value of type `T` of this frame, shared by everything that asks for it while the frame runs. At the first ask of
/// each frame `renew` is called with what the frame before left, to clear it or to keep what it still needs. The value
/// lives as an engine module, so it ends with the runtime.
template <class T, class Renew>
T& ThisFrame(Renew&& renew) {
    Runtime& runtime = Runtime::Current();
    FrameSlot<T>& slot = runtime.Module<FrameSlot<T>>();
    const std::int64_t frame = runtime.GetClock().FrameCount();
    if (slot.frame != frame) {
        slot.frame = frame;
        renew(slot.value);
    }
    return slot.value;
}

/// The value of this frame, made empty at its first ask: `ThisFrame<std::vector<Rect>>()`.
template <class T>
T& ThisFrame() {
    return ThisFrame<T>([](T& value) { value = T{}; });
}

}  // namespace Norvane::Engine
