#include "framework/world/world_to_ui_service.h"
#include "game/contracts/ui_system.h"
#include "game/ui/game/events_listener.h"
#include "game/ui/game/header.h"
#include "game/ui/game/main_menu.h"
#include "game/ui/game/menu_bases.h"
#include "game/ui/game/menu_queue.h"
#include "game/ui/game/ui_system.h"
#include "game/ui/genre/header.h"
#include "game/ui/genre/main_menu.h"
#include "game/ui/genre/plain_menus.h"
#include "game/ui/genre/settings_menu.h"
#include "game/ui/genre/shop/shop_menu.h"
#include "game/ui/genre/ui_system.h"
#include "game/ui/ui_types.h"
#include "main/application.h"
#include "support/engine_test.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

/// One type that a layer binds, with a way to take its place first.
struct Probe {
    std::string name;
    std::function<bool(const Container&)> bound;
    std::function<void(Container&)> occupy;
};

template <class T>
Probe Bound(std::string name) {
    return {std::move(name), [](const Container& container) { return container.Has<T>(); },
            [](Container& container) { container.Alias<T, T>(); }};
}

struct Layer {
    std::string name;
    std::function<void(Container&)> install;
    std::vector<Probe> probes;
};

struct Module {
    std::string name;
    std::vector<Layer> layers;  // in the order that the module installer installs them
    std::function<void(Container&)> install;
};

/// The names of the probes of `layers` that `container` holds (`bound`), or lacks.
std::vector<std::string> Probed(const Container& container, const std::vector<Layer>& layers, bool bound) {
    std::vector<std::string> names;
    for (const Layer& layer : layers) {
        for (const Probe& probe : layer.probes) {
            if (probe.bound(container) == bound) names.push_back(layer.name + ": " + probe.name);
        }
    }
    return names;
}

class UIInstallersTest : public EngineTest {
protected:
    UIInstallersTest() {
        RegisterAllTypes(GetTypes());
        Load(R"([{"name": "UI"}])");
    }

    std::vector<Module> Modules() {
        auto& gameSystem = Object("UI").AddComponent<KestroUISystem>();
        auto& gameMenus = Object("UI").AddComponent<KestroMenuControllerRepository>();
        auto& genreSystem = Object("UI").AddComponent<Zandor::ZandorUISystem>();
        auto& genreMenus = Object("UI").AddComponent<Zandor::ZandorMenuControllerRepository>();
        return {
            {"game",
             {{"domain",
               [&](Container& container) { KestroUIDomainInstaller::Install(container, gameSystem); },
               {Bound<IKestroUISystem>("IKestroUISystem"), Bound<UI::IUISystemBase>("IUISystemBase"),
                Bound<Zandor::IWorldToUIService>("IWorldToUIService"),
                Bound<UI::IValueCacheSystem>("IValueCacheSystem"), Bound<IMenuQueueService>("IMenuQueueService")}},
              {"services",
               [&](Container& container) { KestroUIServicesInstaller::Install(container, gameMenus); },
               {Bound<IMenuQueueAvailableService>("IMenuQueueAvailableService"),
                Bound<UI::IMenuControllerRepository<IKestroMenuController>>("repository"),
                Bound<UI::IFilterInputService>("IFilterInputService"), Bound<UI::ISoundService>("ISoundService"),
                Bound<IKestroHeaderService>("IKestroHeaderService"),
                Bound<Zandor::IGenericMenuService>("IGenericMenuService"),
                Bound<Zandor::IShopMenuService>("IShopMenuService"),
                Bound<Zandor::IZandorSettingsMenuService>("IZandorSettingsMenuService"),
                Bound<Zandor::IZandorMainMenuService>("IZandorMainMenuService"),
                Bound<IKestrolUIEventsListener>("IKestrolUIEventsListener"),
                Bound<Zandor::IZandorUIEventListener>("IZandorUIEventListener")}},
              {"use cases",
               UIUseCasesInstaller::Install,
               {Bound<IExperienceParticlesUseCases>("IExperienceParticlesUseCases")}}},
             [&](Container& container) { KestroUIModuleInstaller::Install(container, gameSystem, gameMenus); }},
            {"genre",
             {{"domain",
               [&](Container& container) { Zandor::ZandorUIDomainInstaller::Install(container, genreSystem); },
               {Bound<Zandor::IZandorUISystem>("IZandorUISystem"), Bound<UI::IUISystemBase>("IUISystemBase"),
                Bound<Zandor::IZandorUIEventListener>("IZandorUIEventListener"),
                Bound<Zandor::IWorldToUIService>("IWorldToUIService")}},
              {"services",
               [&](Container& container) { Zandor::ZandorUIServicesInstaller::Install(container, genreMenus); },
               {Bound<Zandor::IHeaderService>("IHeaderService"), Bound<UI::IFilterInputService>("IFilterInputService"),
                Bound<UI::IMenuControllerRepository<Zandor::IZandorMenuController>>("repository"),
                Bound<UI::ISoundService>("ISoundService"),
                Bound<Zandor::IZandorMainMenuService>("IZandorMainMenuService"),
                Bound<Zandor::IShopMenuService>("IShopMenuService"),
                Bound<Zandor::IZandorSettingsMenuService>("IZandorSettingsMenuService"),
                Bound<Zandor::IGenericMenuService>("IGenericMenuService")}},
              {"use cases", Zandor::ZandorUIUseCasesInstaller::Install, {}}},
             [&](Container& container) {
                 Zandor::ZandorUIModuleInstaller::Install(container, genreSystem, genreMenus);
             }},
        };
    }
};

TEST_F(UIInstallersTest, EachLayerAloneBindsItsOwnTypesAndNoOther) {
    for (const Module& module : Modules()) {
        for (std::size_t index = 0; index < module.layers.size(); ++index) {
            const Layer& layer = module.layers[index];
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

// A type that is taken already stops the module installer where it binds that type: whatever it had bound by then
// came before, and what it has not bound comes after.
TEST_F(UIInstallersTest, ModuleInstallerInstallsDomainThenServicesThenUseCases) {
    for (const Module& module : Modules()) {
        {
            Container container;
            module.install(container);
            EXPECT_THAT(Probed(container, module.layers, false), testing::IsEmpty()) << module.name;
        }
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
        }
    }
}

TEST_F(UIInstallersTest, TheGameBindsNeitherTheGenresUISystemNorItsHeader) {
    Container container;
    Modules().front().install(container);
    EXPECT_FALSE(container.Has<Zandor::IZandorUISystem>());
    EXPECT_FALSE(container.Has<Zandor::IHeaderService>());
}

}  // namespace
}  // namespace Norvane::Testing
