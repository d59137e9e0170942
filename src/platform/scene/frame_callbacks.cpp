/*
 * Calls the enabled components from one list per callback, where each component keeps its own
 * index in `_slots`. A component that hasn't started waits in `_newcomers` until the next run
 * starts it. Removal only empties the slot, so lists can change while they run; `Run` closes the
 * gaps afterwards.
 */
#include "platform/scene/frame_callbacks.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

void FrameCallbacks::Add(Component& component) {
    if (!component._started) {
        _newcomers.emplace_back(component);
        return;
    }
    for (int callback = 0; callback < Component::kCallbackCount; ++callback) {
        // Skipping a filled slot keeps a second `Add` from listing the component twice.
        if (component._unused[callback] || component._slots[callback] >= 0) continue;
        component._slots[callback] = static_cast<int>(_lists[callback].components.size());
        _lists[callback].components.push_back(&component);
    }
}

void FrameCallbacks::Remove(Component& component) {
    for (int callback = 0; callback < Component::kCallbackCount; ++callback) Unlist(component, callback);
}

void FrameCallbacks::Drop(Component& component, Component::Callback callback) {
    // The mark stays, so a later `Add` passes this callback over.
    component._unused[callback] = true;
    Unlist(component, callback);
}

void FrameCallbacks::Unlist(Component& component, int callback) {
    const int slot = std::exchange(component._slots[callback], -1);
    if (slot < 0) return;
    _lists[callback].components[slot] = nullptr;
    _lists[callback].hasGaps = true;
}

void FrameCallbacks::StartNewcomers() {
    // The size is read again each time, as `WhenStarted` may enable further components, which then
    // start in this same pass.
    for (std::size_t i = 0; i < _newcomers.size(); ++i) {
        Component* component = _newcomers[i].Get();
        // Marked as started before `Add`, which would otherwise queue it again.
        if (!component || !component->_live || std::exchange(component->_started, true)) continue;
        Add(*component);
        Notify(*component, [&] { component->WhenStarted(); });
    }
    _newcomers.clear();
}

template <void (Component::*Call)()>
void FrameCallbacks::Run(Component::Callback callback) {
    StartNewcomers();
    List& list = _lists[callback];
    // The count is fixed beforehand: components listed during the run are first called in the next
    // one.
    for (std::size_t i = 0, count = list.components.size(); i < count; ++i) {
        if (Component* component = list.components[i]) Notify(*component, [&] { (component->*Call)(); });
    }
    if (!std::exchange(list.hasGaps, false)) return;
    std::erase(list.components, nullptr);
    // Erasing shifts the later components, so [A, null, C] becomes [A, C] and C's slot goes from 2
    // to 1.
    for (int slot = 0; Component * component : list.components) component->_slots[callback] = slot++;
}

void FrameCallbacks::RunFixedUpdates() {
    Run<&Component::FixedUpdate>(Component::kFixedUpdate);
}

void FrameCallbacks::RunUpdates() {
    Run<&Component::Update>(Component::kUpdate);
}

void FrameCallbacks::RunLateUpdates() {
    Run<&Component::LateUpdate>(Component::kLateUpdate);
}

}  // namespace Norvane::Engine
