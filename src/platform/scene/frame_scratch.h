// What the parts of one frame share, such as where each label over the world has been placed so far: kept by the
// runtime, so that nothing else holds state from one frame to the next.
//
// A slot is named by a key of its own, declared where it is used, never by the type of what it holds:
//     struct PlacedLabels : FrameScratch<std::vector<Rect>> {};
//     std::vector<Rect>& placed = ThisFrame<PlacedLabels>();
// so two callers share a slot only when they name the same key.
#pragma once

#include <concepts>

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

/// The base of a slot's key: `T` is what the slot holds.
template <class T>
struct FrameScratch {
    using Value = T;
};

/// A key of a slot of this frame: a type of its own that derives from `FrameScratch<T>`.
template <class Key>
concept FrameScratchKey = requires {
    typename Key::Value;
} && std::derived_from<Key, FrameScratch<typename Key::Value>> && !std::same_as<Key, FrameScratch<typename Key::Value>>;

/// The value of the slot `Key`, and the frame it was last renewed in.
template <FrameScratchKey Key>
struct FrameSlot {
    typename Key::Value value{};
    std::int64_t frame = -1;
};

/// The value of slot `Key` for this frame, shared by everything that asks for it while the frame runs. At the first
/// ask of each frame `renew` is called with what the frame before left, to clear it or to keep what it still needs.
/// The value lives as an engine module, so it ends with the runtime.
template <FrameScratchKey Key, class Renew>
typename Key::Value& ThisFrame(Renew&& renew) {
    Runtime& runtime = Runtime::Current();
    FrameSlot<Key>& slot = runtime.Module<FrameSlot<Key>>();
    const std::int64_t frame = runtime.GetClock().FrameCount();
    if (slot.frame != frame) {
        slot.frame = frame;
        renew(slot.value);
    }
    return slot.value;
}

/// The value of slot `Key` for this frame, made empty at its first ask.
template <FrameScratchKey Key>
typename Key::Value& ThisFrame() {
    using Value = typename Key::Value;
    return ThisFrame<Key>([](Value& value) { value = Value{}; });
}

}  // namespace Norvane::Engine
