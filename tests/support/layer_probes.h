// What the tests of the installers by layer share: a module is a list of layers, each with the types it must bind.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/di/container.h"

namespace Norvane::Testing {

/// One type that a layer binds, with a way to take its place first.
struct Probe {
    std::string name;
    std::function<bool(const Container&)> bound;
    std::function<void(Container&)> occupy;
};

template <class T>
Probe Bound(std::string name, std::string id = {}) {
    return {std::move(name), [id](const Container& container) { return container.Has<T>(id); },
            [id](Container& container) { container.Alias<T, T>(id); }};
}

/// A layer that the module installer installs; `install` is empty where the module binds it in its own body.
struct Layer {
    std::string name;
    std::function<void(Container&)> install;
    std::vector<Probe> probes;
};

struct Module {
    std::string name;
    std::vector<Layer> layers;                // in the order that the module installer installs them
    std::function<void(Container&)> install;  // none for a module whose installer stands in the scene
};

inline Layer Domain(std::function<void(Container&)> install, std::vector<Probe> probes = {}) {
    return {"domain", std::move(install), std::move(probes)};
}
inline Layer Services(std::function<void(Container&)> install, std::vector<Probe> probes = {}) {
    return {"services", std::move(install), std::move(probes)};
}
inline Layer UseCases(std::function<void(Container&)> install, std::vector<Probe> probes = {}) {
    return {"use cases", std::move(install), std::move(probes)};
}

/// The probes of `layers` that `container` holds (`bound`), or lacks.
inline std::vector<std::string> Probed(const Container& container, const std::vector<Layer>& layers, bool bound) {
    std::vector<std::string> names;
    for (const Layer& layer : layers) {
        for (const Probe& probe : layer.probes) {
            if (probe.bound(container) == bound) names.push_back(layer.name + ": " + probe.name);
        }
    }
    return names;
}

/// Each layer installed alone into an empty container binds its own probes and none of the other layers'.
inline void ExpectEachLayerAloneBindsItsOwnTypesAndNoOther(const std::vector<Module>& modules) {
    for (const Module& module : modules) {
        for (std::size_t index = 0; index < module.layers.size(); ++index) {
            const Layer& layer = module.layers[index];
            if (!layer.install) continue;
            SCOPED_TRACE(module.name + " " + layer.name);
            Container container;
            layer.install(container);
            EXPECT_THAT(Probed(container, {layer}, false), testing::IsEmpty()) << "left unbound";
            std::vector<Layer> others = module.layers;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(index));
            EXPECT_THAT(Probed(container, others, true), testing::IsEmpty()) << "bound by the wrong layer";
        }
    }
}

/// The module installer binds every layer's probes.
inline void ExpectModuleInstallerBindsEveryLayer(const std::vector<Module>& modules) {
    for (const Module& module : modules) {
        if (!module.install) continue;
        SCOPED_TRACE(module.name);
        Container container;
        module.install(container);
        EXPECT_THAT(Probed(container, module.layers, false), testing::IsEmpty());
    }
}

/// A type that is taken already stops the module installer where it binds that type: whatever it had bound by then
/// came before, and what it has not bound comes after. Gives how many layers it stopped at.
inline int ExpectModuleInstallerInstallsItsLayersInOrder(const std::vector<Module>& modules) {
    int stopped = 0;
    for (const Module& module : modules) {
        if (!module.install) continue;
        for (std::size_t index = 0; index < module.layers.size(); ++index) {
            const Layer& layer = module.layers[index];
            if (layer.probes.empty()) continue;
            SCOPED_TRACE(module.name + " stopped at " + layer.name);
            Container container;
            layer.probes.front().occupy(container);
            EXPECT_THROW(module.install(container), InjectionError);
            const auto begin = module.layers.begin();
            const auto at = begin + static_cast<std::ptrdiff_t>(index);
            EXPECT_THAT(Probed(container, {begin, at}, false), testing::IsEmpty()) << "not installed before";
            EXPECT_THAT(Probed(container, {at + 1, module.layers.end()}, true), testing::IsEmpty())
                << "installed before";
            ++stopped;
        }
    }
    return stopped;
}

}  // namespace Norvane::Testing
