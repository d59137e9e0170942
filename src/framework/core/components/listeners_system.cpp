/*
 * Keeps the list of subscribed components, which exists only between Initialize and Dispose, and
 * shows each one to a visitor.
 */
#include "framework/core/components/listeners_system.h"

#include "platform/di/layers.h"

namespace Norvane::Zandor {

void ListenersSystem::Subscribe(Component& component) {
    if (!_components) throw std::logic_error("The listeners system is not initialised");
    // Entries equal to null are dropped on each subscription, so they do not pile up in the list.
    std::erase(*_components, nullptr);
    if (!Holds(component)) _components->emplace_back(component);
}

void ListenersSystem::Unsubscribe(Component& component) {
    if (_components) std::erase(*_components, &component);
}

void ListenersSystem::ForEachComponent(const std::function<void(Component&)>& visit) {
    // Walks a copy, so a visitor may subscribe, unsubscribe or dispose without upsetting the loop;
    // Holds asks the live list.
    for (const Ref<Component>& component : _components.value_or(std::vector<Ref<Component>>())) {
        if (component && Holds(component)) visit(*component);
    }
}

bool ListenersSystem::Holds(const Ref<Component>& component) const {
    return _components && std::ranges::find(*_components, component) != _components->end();
}

void ListenersDomainInstaller::Install(Container& container) {
    container.Single<ListenersSystem, IListenersSystem>();
}

void ListenersModuleInstaller::Install(Container& container) {
    InstallLayers<ListenersDomainInstaller>(container);
}

}  // namespace Norvane::Zandor
