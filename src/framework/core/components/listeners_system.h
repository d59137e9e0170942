#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

/// Lets an events emitter reach every registered scene component that implements a listener interface.
class IListenersSystem {
public:
    virtual ~IListenersSystem() = default;
    virtual void Initialize() = 0;
    /// Registers a component once. Throws outside `Initialize` and `Dispose`.
    virtual void Subscribe(Component& component) = 0;
    virtual void Unsubscribe(Component& component) = 0;
    virtual void Dispose() = 0;

    /// In subscription order. A component that subscribes meanwhile waits for the next time; one that leaves is
    /// skipped.
    template <class Listener>
    void PropagateListener(const std::function<void(Listener&)>& action) {
        if (!action) return;
        ForEachComponent([&](Component& component) {
            if (auto* listener = dynamic_cast<Listener*>(&component)) action(*listener);
        });
    }

protected:
    virtual void ForEachComponent(const std::function<void(Component&)>& visit) = 0;
};

class ListenersSystem : public IListenersSystem {
public:
    void Initialize() override { _components.emplace(); }
    void Subscribe(Component& component) override;
    void Unsubscribe(Component& component) override;
    void Dispose() override { _components.reset(); }

private:
    void ForEachComponent(const std::function<void(Component&)>& visit) override;
    bool Holds(const Ref<Component>& component) const;

    std::optional<std::vector<Ref<Component>>> _components;
};

struct ListenersDomainInstaller {
    static void Install(Container& container);
};
struct ListenersModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
