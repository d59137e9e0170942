#pragma once

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

/// Runs one of a component's callbacks; what it throws is logged with the component's place.
template <class Callback>
void Notify(Component& component, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        Log::CurrentException(component.GetObject().Path() + ": " + ShortTypeName(typeid(component)));
    }
}

/// The enabled components that want a call each frame, in the order in which they were enabled.
class FrameCallbacks {
public:
    void Add(Component& component);
    void Remove(Component& component);
    /// For a component that turned out not to override the callback.
    void Drop(Component& component, Component::Callback callback);

    // Each first starts the components enabled since the last call.
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();

private:
    struct List {
        std::vector<Component*> components;
        bool hasGaps = false;
    };

    template <void (Component::*Call)()>
    void Run(Component::Callback callback);
    void StartNewcomers();
    void Unlist(Component& component, int callback);

    List _lists[Component::kCallbackCount];
    std::vector<Ref<Component>> _newcomers;
};

}  // namespace Norvane::Engine
