/*
 * Checks what the UI installers of the game and of the genre bind, layer by layer and through each
 * module's own installer. Modules describes both modules as data: for each layer a name, an
 * install call and the types expected from it, then the call that installs the whole module.
 * Shared helpers go through that description, so a new binding needs a new entry in it. The
 * installers take components as arguments, which is why a scene with an object to carry them is
 * loaded first.
 */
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
#include "support/layer_probes.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

// Registers the types before the scene is loaded, then loads a single bare object. It is there
// only to carry the UI systems and menu repositories that the installers are given.
class UIInstallersTest : public EngineTest {
protected:
    UIInstallersTest() {
        RegisterAllTypes(GetTypes());
        Load(R"([{"name": "UI"}])");
    }

    // Every call adds four more components to the UI object, so a test should call this once and
    // keep the result. The lambdas run after the method has returned, yet may capture by
    // reference: the four captured names are themselves references to components that the scene
    // object owns.
    std::vector<Module> Modules() {
        auto& gameSystem = Object("UI").AddComponent<KestroUISystem>();
        auto& gameMenus = Object("UI").AddComponent<KestroMenuControllerRepository>();
        auto& genreSystem = Object("UI").AddComponent<Zandor::ZandorUISystem>();
        auto& genreMenus = Object("UI").AddComponent<Zandor::ZandorMenuControllerRepository>();
        // The layers stand in the order in which the module installs them, which one test relies
        // on. Each list has to be complete, because a type bound but not listed counts as an
        // error; the empty list of the genre's use cases says that this layer binds nothing. The
        // same interface may belong to different layers: IZandorUIEventListener comes from the
        // game's services but from the genre's domain.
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
                 // The module's installer takes both components because it passes through both
                 // layers that need one: the system for the domain, the repository for the
                 // services.
                 Zandor::ZandorUIModuleInstaller::Install(container, genreSystem, genreMenus);
             }},
        };
    }
};

// Installs layers singly because a type bound in the wrong layer would go unnoticed once the whole
// module is installed.
TEST_F(UIInstallersTest, EachLayerAloneBindsItsOwnTypesAndNoOther) {
    ExpectEachLayerAloneBindsItsOwnTypesAndNoOther(Modules());
}

TEST_F(UIInstallersTest, ModuleInstallerInstallsDomainThenServicesThenUseCases) {
    // Both helpers work on this one description and so on the same four components.
    const std::vector<Module> modules = Modules();
    ExpectModuleInstallerBindsEveryLayer(modules);
    // The result must be above zero, so a run of the helper that returns nothing to count fails
    // too.
    EXPECT_GT(ExpectModuleInstallerInstallsItsLayersInOrder(modules), 0);
}

TEST_F(UIInstallersTest, TheGameBindsNeitherTheGenresUISystemNorItsHeader) {
    Container container;
    // The first entry is the game's module. The temporary vector lives until the end of this
    // statement, so the install call may be run straight from it.
    Modules().front().install(container);
    // The game binds many of the genre's menu interfaces itself, so these two are easily added
    // along with them. Here they are checked against the container that the whole module has
    // filled.
    EXPECT_FALSE(container.Has<Zandor::IZandorUISystem>());
    EXPECT_FALSE(container.Has<Zandor::IHeaderService>());
}

}  // namespace
}  // namespace Norvane::Testing
