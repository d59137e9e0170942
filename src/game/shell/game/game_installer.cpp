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

namespace Norvane::Kestro {
namespace {

/// Those that are bound, in the order named.
template <class... Service>
std::vector<Zandor::ISystemPersistenceService*> PersistenceServices(Injector& inject) {
    std::tuple<Service*...> services;
    (inject.Optional(std::get<Service*>(services)), ...);
    std::vector<Zandor::ISystemPersistenceService*> order{std::get<Service*>(services)...};
    std::erase(order, nullptr);
    return order;
}

template <class... Installer>
void InstallAll(Container& container) {
    (Installer::Install(container), ...);
}

}  // namespace

void KestroSystemsPersistenceOrderService::InjectDependencies(Injector& inject) {
    using namespace Zandor;
    _saveOrder =
        PersistenceServices<IManagersSystemPersistenceService, ICurrenciesPersistenceService, IZonesPersistenceService,
                            IPriceAreaPersistenceService, IBonusesPersistenceService, IStatisticsPersistenceService,
                            IFarmingToolPersistenceService, IExperiencePersistenceService, IEmployeesPersistenceService,
                            IVideoSystemPersistenceService, IDepositPersistentService, ITutorialsPersistenceService,
                            IGoalsSystemPersistenceService, IFarmingSpotPersistenceService, ICitiesPersistenceService>(
            inject);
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

void StatisticsEventsListener::TryTutorials() {
    _tutorialsSystem->TryStartAnyTutorial();
}

void SaveModuleInstaller::Install(Container& container) {
    container.Single<KestroSystemsPersistenceOrderService, Zandor::ISystemsPersistenceOrderService>();
    Zandor::SaveModuleInstaller::InstallWithoutOrder(container);
}

void StatisticsModuleInstaller::Install(Container& container) {
    Zandor::StatisticsDomainInstaller::Install(container);
    container.Single<StatisticsEventsListener, Core::IStatisticsEventsListener>();
}

void KestroGameInstaller::Fields(FieldList& field) {
    field("_mainCameraBehaviour", _mainCameraBehaviour);
    field("_worldCamera", _worldCamera);
    field("_poolTransform", _poolTransform);
    field("_characterParentTransform", _characterParentTransform);
    field("_kestroGameSystem", _kestroGameSystem);
}

void KestroGameInstaller::InstallBindings(Container& container) {
    container.Instance<Transform>(*_poolTransform, "PoolParent");
    container.Instance<Transform>(*_characterParentTransform, "CharactersParent");
    container.Instance<Camera>(*_worldCamera, "World");
    container.Instance<KestroGameSystem, IGameSystem>(*_kestroGameSystem);

    InstallAll<Zandor::CharactersModuleInstaller, CharactersModuleInstaller, Zandor::SensorModuleInstaller,
               CurrenciesModuleInstaller, ProductsModuleInstaller, ZonesModuleInstaller,
               Zandor::FlyingProductsModuleInstaller, PriceAreasModuleInstaller, SaveModuleInstaller,
               Zandor::ComponentsSystemModuleInstaller, Zandor::GameStateSystemModuleInstaller,
               Zandor::QueuesModuleInstaller, Zandor::PathfindingModuleInstaller, Zandor::DepositModuleInstaller,
               DepositsModuleInstaller, Zandor::SlotsModuleInstaller>(container);
    Zandor::CameraModuleInstaller::Install(container,
                                           _mainCameraBehaviour->RequireComponent<Zandor::IMainCameraBehaviour>());
    InstallAll<CameraModuleInstaller, Zandor::ConsequencesModuleInstaller, Core::PurchasesModuleInstaller,
               PurchasesModuleInstaller, BonusesModuleInstaller, VipsModuleInstaller,
               Zandor::FixedWorkerSpotModuleInstaller, FarmingSpotsModuleInstaller, StatisticsModuleInstaller,
               Zandor::RequirementsModuleInstaller, FormulasModuleInstaller, FarmingToolsModuleInstaller,
               ExperienceModuleInstaller, AlertsModuleInstaller, PickupProductModuleInstaller,
               Zandor::EmployeesModuleInstaller, CitiesModuleInstaller, Zandor::ListenersModuleInstaller,
               VideoModuleInstaller, PointersModuleInstaller, TargetableModuleInstaller, TutorialsModuleInstaller,
               ManagersModuleInstaller, GoalsModuleInstaller, OrdersModuleInstaller, ReviewModuleInstaller>(container);
}

}  // namespace Norvane::Kestro
