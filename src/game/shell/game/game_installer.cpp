/*
 * Wires up the game scene's dependency container. The scene's own objects are bound first, then a
 * fixed table of module installers is run from top to bottom, and the save and statistics modules
 * in that table are themselves built from layers defined here. Those two modules bring in the
 * game's own services: one fixes the order in which systems are saved and loaded, the other turns
 * statistic changes into attempts to start a tutorial.
 */
#include "game/shell/game/game_installer.h"

#include "app/purchases/purchases.h"
#include "framework/core/camera/camera_service.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/save/save_services.h"
#include "framework/core/statistics/statistics.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "framework/world/queues/queues.h"
#include "framework/world/slots/slots.h"
#include "game/progression/ads/video.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/currencies.h"
#include "game/progression/economy/experience.h"
#include "game/progression/economy/managers.h"
#include "game/progression/economy/purchases.h"
#include "game/progression/economy/vips.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/pointers.h"
#include "game/progression/guidance/review.h"
#include "game/progression/guidance/targetables.h"
#include "game/progression/guidance/tutorials.h"
#include "game/progression/orders/goals.h"
#include "game/progression/orders/orders.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/formulas.h"
#include "game/shell/production/pickups.h"
#include "game/shell/production/price_areas.h"
#include "game/shell/production/products.h"
#include "game/shell/production/zones.h"
#include "platform/camera/camera.h"
#include "services/save/save_service.h"

namespace Norvane::Kestro {
namespace {

/// Adds `service` only when it is bound.
void TryAddSystem(std::vector<Zandor::ISystemPersistenceService*>& order, Zandor::ISystemPersistenceService* service) {
    if (service) order.push_back(service);
}

/// Those that are bound, in the order named.
template <class... Service>
std::vector<Zandor::ISystemPersistenceService*> PersistenceServices(Injector& inject) {
    // The tuple value-initialises its pointers, so a service that Optional does not fill stays
    // null and is dropped below. The pointers are fetched by type, so naming the same service
    // twice in one list does not compile.
    std::tuple<Service*...> services;
    (inject.Optional(std::get<Service*>(services)), ...);
    // The fold over the comma operator runs from left to right, so the result follows the template
    // arguments. An unbound service leaves no gap: for A, B, C with B unbound the list is A, C.
    std::vector<Zandor::ISystemPersistenceService*> order;
    (TryAddSystem(order, std::get<Service*>(services)), ...);
    return order;
}

}  // namespace

// Both lists are built once, at injection, and the getters hand out copies of them. They name the
// same fifteen services in different orders, so a new persistent service has to be added to both,
// ahead of the cities. One that is missing from the load list would be written but not read back.
void KestroSystemsPersistenceOrderService::InjectDependencies(Injector& inject) {
    using namespace Zandor;
    _saveOrder =
        PersistenceServices<IManagersSystemPersistenceService, ICurrenciesPersistenceService, IZonesPersistenceService,
                            IPriceAreaPersistenceService, IBonusesPersistenceService, IStatisticsPersistenceService,
                            IFarmingToolPersistenceService, IExperiencePersistenceService, IEmployeesPersistenceService,
                            IVideoSystemPersistenceService, IDepositPersistentService, ITutorialsPersistenceService,
                            IGoalsSystemPersistenceService, IFarmingSpotPersistenceService, ICitiesPersistenceService>(
            inject);
    // Loading has its own order. Tutorials are restored first here but saved twelfth, and the
    // video system is third here but tenth when saving.
    _loadOrder =
        PersistenceServices<ITutorialsPersistenceService, IManagersSystemPersistenceService,
                            IVideoSystemPersistenceService, IZonesPersistenceService, IBonusesPersistenceService,
                            ICurrenciesPersistenceService, IPriceAreaPersistenceService, IStatisticsPersistenceService,
                            IFarmingToolPersistenceService, IDepositPersistentService, IEmployeesPersistenceService,
                            IExperiencePersistenceService, IGoalsSystemPersistenceService,
                            IFarmingSpotPersistenceService, ICitiesPersistenceService>(inject);
}

void StatisticsEventsListener::InjectDependencies(Injector& inject) {
    inject(_tutorialsSystem);
}

// Changes of int, float and double statistics all end here, with the name and value dropped. The
// tutorials system is therefore asked again on each reported change, whichever statistic it was.
void StatisticsEventsListener::TryTutorials() {
    _tutorialsSystem->TryStartAnyTutorial();
}

void SaveServicesInstaller::Install(Container& container) {
    // The framework's variant without an order is used because the next line binds the game's own
    // order service to that interface.
    Zandor::SaveServicesInstaller::WithoutOrder::Install(container);
    container.Single<KestroSystemsPersistenceOrderService, Zandor::ISystemsPersistenceOrderService>();
}

void SaveModuleInstaller::Install(Container& container) {
    // Unqualified names mean the game's layers here, so SaveServicesInstaller is the struct above
    // and not the framework's class of the same name, which it calls. The use case layer binds
    // nothing.
    InstallLayers<SaveDomainInstaller, SaveServicesInstaller, SaveUseCasesInstaller,
                  Zandor::ZandorSaveSettingsInstaller, Core::SaveCoreInstaller<Zandor::ZandorPersistentData>>(
        container);
}

void StatisticsServicesInstaller::Install(Container& container) {
    container.Single<StatisticsEventsListener, Core::IStatisticsEventsListener>();
}

void StatisticsModuleInstaller::Install(Container& container) {
    // The game's domain and use case layers are aliases that bind nothing, so what the game adds
    // to the framework's statistics is the events listener.
    InstallLayers<Zandor::StatisticsDomainInstaller, Zandor::StatisticsUseCasesInstaller, StatisticsDomainInstaller,
                  StatisticsServicesInstaller, StatisticsUseCasesInstaller>(container);
}

std::span<const KestroGameInstaller::ModuleInstall> KestroGameInstaller::ModuleInstallers() {
    // Each entry converts to the variant alternative that matches its signature, so an installer
    // that also takes the main camera behaviour needs no special mark. Where the framework and the
    // game both have a module for the same subject, such as characters, deposits, cameras or
    // purchases, the framework's stands first. GameModuleInstaller binds nothing and only keeps
    // its place in the list.
    static constexpr ModuleInstall kInstallers[] = {
        Zandor::CharactersModuleInstaller::Install,
        CharactersModuleInstaller::Install,
        Zandor::SensorModuleInstaller::Install,
        CurrenciesModuleInstaller::Install,
        ProductsModuleInstaller::Install,
        ZonesModuleInstaller::Install,
        Zandor::FlyingProductsModuleInstaller::Install,
        PriceAreasModuleInstaller::Install,
        SaveModuleInstaller::Install,
        Zandor::ComponentsSystemModuleInstaller::Install,
        Zandor::GameStateSystemModuleInstaller::Install,
        Zandor::QueuesModuleInstaller::Install,
        Zandor::PathfindingModuleInstaller::Install,
        Zandor::DepositModuleInstaller::Install,
        DepositsModuleInstaller::Install,
        Zandor::SlotsModuleInstaller::Install,
        Zandor::CameraModuleInstaller::Install,
        CameraModuleInstaller::Install,
        Zandor::ConsequencesModuleInstaller::Install,
        Core::PurchasesModuleInstaller::Install,
        PurchasesModuleInstaller::Install,
        BonusesModuleInstaller::Install,
        VipsModuleInstaller::Install,
        Zandor::FixedWorkerSpotModuleInstaller::Install,
        FarmingSpotsModuleInstaller::Install,
        StatisticsModuleInstaller::Install,
        Zandor::RequirementsModuleInstaller::Install,
        GameModuleInstaller::Install,
        FormulasModuleInstaller::Install,
        FarmingToolsModuleInstaller::Install,
        ExperienceModuleInstaller::Install,
        AlertsModuleInstaller::Install,
        PickupProductModuleInstaller::Install,
        Zandor::EmployeesModuleInstaller::Install,
        CitiesModuleInstaller::Install,
        Zandor::ListenersModuleInstaller::Install,
        VideoModuleInstaller::Install,
        PointersModuleInstaller::Install,
        TargetableModuleInstaller::Install,
        TutorialsModuleInstaller::Install,
        ManagersModuleInstaller::Install,
        GoalsModuleInstaller::Install,
        OrdersModuleInstaller::Install,
        ReviewModuleInstaller::Install,
    };
    // The span refers to an array with static storage, so it stays valid after the return.
    return kInstallers;
}

void KestroGameInstaller::Fields(FieldList& field) {
    // These names are plain strings, so renaming a member does not change the name its field is
    // listed under.
    field("_mainCameraBehaviour", _mainCameraBehaviour);
    field("_worldCamera", _worldCamera);
    field("_poolTransform", _poolTransform);
    field("_characterParentTransform", _characterParentTransform);
    field("_kestroGameSystem", _kestroGameSystem);
}

// The scene references are dereferenced here and must be assigned before the container is built.
void KestroGameInstaller::InstallBindings(Container& container) {
    // The two transforms have the same type, and only their identifiers keep them apart for
    // whoever asks for one.
    container.Instance<Transform>(*_poolTransform, "PoolParent");
    container.Instance<Transform>(*_characterParentTransform, "CharactersParent");
    container.Instance<Camera>(*_worldCamera, "World");
    // The game system is a component that already stands in the scene, so the existing object is
    // bound and none is created.
    container.Instance<KestroGameSystem, IGameSystem>(*_kestroGameSystem);

    for (const ModuleInstall& install : ModuleInstallers()) {
        // get_if gives null when the entry holds the plain signature. With only two alternatives,
        // the else branch can then take alternative 0 without a further test.
        if (const auto* withCamera = std::get_if<1>(&install)) {
            (*withCamera)(container, _mainCameraBehaviour->RequireComponent<Zandor::IMainCameraBehaviour>());
        } else {
            std::get<0>(install)(container);
        }
    }
}

}  // namespace Norvane::Kestro
