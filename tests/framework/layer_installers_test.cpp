#include "framework/core/bonuses/bonus_services.h"
#include "framework/core/camera/camera_service.h"
#include "framework/core/components/components_system.h"
#include "framework/core/components/listeners_system.h"
#include "framework/core/currencies/currency_services.h"
#include "framework/core/employees/employees.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/price_areas/price_area_settings.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/save/save_services.h"
#include "framework/core/statistics/statistics.h"
#include "framework/core/timed_jobs/timed_job_views.h"
#include "framework/core/vips/vip_services.h"
#include "framework/core/zones/zone_services.h"
#include "framework/world/alerts/alerts.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/particle_animations/particle_animations.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "framework/world/pickups/pickups.h"
#include "framework/world/products/products.h"
#include "framework/world/queues/queues.h"
#include "framework/world/sensors/sensors.h"
#include "framework/world/slots/slots.h"
#include "kernel/walk/unit_walk.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;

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

Layer Domain(std::function<void(Container&)> install, std::vector<Probe> probes) {
    return {"domain", std::move(install), std::move(probes)};
}
Layer Services(std::function<void(Container&)> install, std::vector<Probe> probes) {
    return {"services", std::move(install), std::move(probes)};
}
Layer UseCases(std::function<void(Container&)> install, std::vector<Probe> probes) {
    return {"use cases", std::move(install), std::move(probes)};
}

std::vector<Module> Modules() {
    using Core::CurrencyModel, Core::CurrencySaveModel;
    return {
        {"GameStateSystem",
         {Domain(GameStateSystemDomainInstaller::Install, {Bound<IGameStateSystem>("IGameStateSystem")})},
         GameStateSystemModuleInstaller::Install},
        {"ComponentsSystem",
         {Domain(ComponentsSystemDomainInstaller::Install, {Bound<IComponentsSystem>("IComponentsSystem")})},
         ComponentsSystemModuleInstaller::Install},
        {"Listeners",
         {Domain(ListenersDomainInstaller::Install, {Bound<IListenersSystem>("IListenersSystem")})},
         ListenersModuleInstaller::Install},
        {"Save",
         {Domain(SaveDomainInstaller::Install, {Bound<ISaveSystem>("ISaveSystem")}),
          Services(
              SaveServicesInstaller::Install,
              {Bound<Core::IPersistentModelGeneratorService<ZandorPersistentData>>("model generator"),
               Bound<ILoadService>("ILoadService"), Bound<IComponentPersistenceService>("IComponentPersistenceService"),
               Bound<ISystemsPersistenceOrderService>("ISystemsPersistenceOrderService")}),
          UseCases(SaveUseCasesInstaller::Install, {})},
         SaveModuleInstaller::Install},
        {"Requirements",
         {Domain(RequirementsDomainInstaller::Install, {Bound<IRequirementsSystem>("IRequirementsSystem")})},
         RequirementsModuleInstaller::Install},
        {"Camera", {Domain(CameraDomainInstaller::Install, {Bound<ICameraService>("ICameraService")})}, nullptr},
        {"Currencies",
         {Domain(CurrenciesDomainInstaller::Install,
                 {Bound<ICurrenciesSystem>("ICurrenciesSystem"),
                  Bound<ICurrenciesPersistenceService>("ICurrenciesPersistenceService")}),
          Services(CurrenciesServicesInstaller::Install,
                   {Bound<Core::ICurrencyEventListener>("ICurrencyEventListener"),
                    Bound<Core::ICurrencyModelConversor<CurrencyModel, CurrencySaveModel>>("ICurrencyModelConversor"),
                    Bound<Core::ICurrencyPersistenceService<CurrencySaveModel>>("ICurrencyPersistenceService"),
                    Bound<Core::ICurrencyStatistic>("ICurrencyStatistic"),
                    Bound<Core::IPremiumCurrencyEventsListener>("IPremiumCurrencyEventsListener"),
                    Bound<ICurrencyRepository>("ICurrencyRepository")}),
          UseCases(CurrenciesUseCasesInstaller::Install, {Bound<CurrenciesUseCases>("CurrenciesUseCases")})},
         CurrenciesModuleInstaller::Install},
        {"Bonuses",
         {Domain(BonusesDomainInstaller::Install, {Bound<IBonusesSystem>("IBonusesSystem"),
                                                   Bound<IBonusesPersistenceService>("IBonusesPersistenceService")}),
          Services(BonusesServicesInstaller::Install, {Bound<IBonusModelsFactory>("IBonusModelsFactory"),
                                                       Bound<IBonusControllersFactory>("IBonusControllersFactory"),
                                                       Bound<IBonusEventsEmitter>("IBonusEventsEmitter"),
                                                       Bound<IBonusStaticModelsService>("IBonusStaticModelsService")}),
          UseCases(BonusesUseCasesInstaller::Install, {Bound<BonusesUseCases>("BonusesUseCases")})},
         BonusesModuleInstaller::Install},
        {"Statistics",
         {Domain(StatisticsDomainInstaller::Install,
                 {Bound<ZandorStatisticsSystem>("ZandorStatisticsSystem"),
                  Bound<Core::IStatisticsSystem>("IStatisticsSystem"),
                  Bound<IStatisticsPersistenceService>("IStatisticsPersistenceService")}),
          Services(StatisticsServicesInstaller::Install,
                   {Bound<Core::IStatisticsEventsListener>("IStatisticsEventsListener")}),
          UseCases(StatisticsUseCasesInstaller::Install, {})},
         StatisticsModuleInstaller::Install},
        {"TimedJobs",
         {Domain([](Container& container) { TimedJobsDomainInstaller::Install(container, {}, {}); },
                 {Bound<ITimedJobViewsPool>("ITimedJobViewsPool"),
                  Bound<ITimedJobControllerFactory>("ITimedJobControllerFactory"),
                  Bound<ITimedJobModelFactory>("ITimedJobModelFactory"), Bound<ITimedJobsSystem>("ITimedJobsSystem")}),
          Services(TimedJobsServicesInstaller::Install, {}), UseCases(TimedJobsUseCasesInstaller::Install, {})},
         nullptr},
        {"Zones",
         {Domain(ZonesDomainInstaller::Install,
                 {Bound<IZonesSystem>("IZonesSystem"), Bound<IZonesPersistenceService>("IZonesPersistenceService")}),
          Services(ZonesServicesInstaller::Install, {Bound<IZonesStaticModelsService>("IZonesStaticModelsService"),
                                                     Bound<IZonesEventsEmitter>("IZonesEventsEmitter")}),
          UseCases(ZonesUseCasesInstaller::Install, {})},
         ZonesModuleInstaller::Install},
        {"PriceArea",
         {Domain(PriceAreaDomainInstaller::Install,
                 {Bound<IPriceAreaSystem>("IPriceAreaSystem"),
                  Bound<IPriceAreaPersistenceService>("IPriceAreaPersistenceService"),
                  Bound<IPriceAreaController>("IPriceAreaController")}),
          Services(PriceAreaServicesInstaller::Install, {Bound<IPriceAreaRepository>("IPriceAreaRepository")}),
          UseCases(PriceAreaUseCasesInstaller::Install, {})},
         PriceAreaModuleInstaller::Install},
        {"Vips",
         {Domain(VipsDomainInstaller::Install,
                 {Bound<IVipsSystem>("IVipsSystem"), Bound<IVipAreaService>("IVipAreaService")}),
          Services(
              VipsServicesInstaller::Install,
              {Bound<IVipsDataProvider>("IVipsDataProvider"), Bound<IVipsTutorialsService>("IVipsTutorialsService"),
               Bound<IVipsEventsEmitter>("IVipsEventsEmitter"), Bound<IVipsFactory>("IVipsFactory")}),
          UseCases(VipsUseCasesInstaller::Install, {})},
         VipsModuleInstaller::Install},
        {"Employees",
         {Domain(EmployeesDomainInstaller::Install,
                 {Bound<IEmployeesSystem>("IEmployeesSystem"),
                  Bound<IEmployeesPersistenceService>("IEmployeesPersistenceService")}),
          Services(EmployeesServicesInstaller::Install,
                   {Bound<IEmployeesFireService>("IEmployeesFireService"),
                    Bound<IEmployeesEventsEmitter>("IEmployeesEventsEmitter"),
                    Bound<ICharacterController>("employee controller", "employee")}),
          UseCases(EmployeesUseCasesInstaller::Install, {})},
         EmployeesModuleInstaller::Install},
        {"FixedWorkerSpot",
         {Domain(FixedWorkerSpotDomainInstaller::Install,
                 {Bound<IFixedWorkerSpotSystem>("IFixedWorkerSpotSystem"),
                  Bound<IFixedWorkerSpotPersistenceService>("IFixedWorkerSpotPersistenceService")}),
          Services(FixedWorkerSpotServicesInstaller::Install, {}),
          UseCases(FixedWorkerSpotUseCasesInstaller::Install, {})},
         FixedWorkerSpotModuleInstaller::Install},
        {"Products",
         {Domain(ProductsDomainInstaller::Install, {Bound<IProductsSystem>("IProductsSystem")}),
          Services(ProductsServicesInstaller::Install, {Bound<IProductsRepository>("IProductsRepository")}),
          UseCases(ProductsUseCasesInstaller::Install, {})},
         ProductsModuleInstaller::Install},
        {"Deposit",
         {Domain(DepositDomainInstaller::Install,
                 {Bound<DepositsSystem>("DepositsSystem"), Bound<IDepositsSystem>("IDepositsSystem"),
                  Bound<IDepositPersistentService>("IDepositPersistentService"),
                  Bound<IDepositController>("multiple product deposit", "MULTIPLE_PRODUCT"),
                  Bound<IDepositController>("variable on empty deposit", "VARIABLE_ON_EMPTY")}),
          Services(DepositServicesInstaller::Install, {Bound<IDepositsProductPool>("IDepositsProductPool")}),
          UseCases(DepositUseCasesInstaller::Install, {})},
         DepositModuleInstaller::Install},
        {"FlyingProducts",
         {Services(FlyingProductsServicesInstaller::Install,
                   {Bound<IFlyingProductsRepository>("IFlyingProductsRepository"),
                    Bound<IFlyingProductsCameraProvider>("IFlyingProductsCameraProvider")}),
          UseCases(FlyingProductsUseCasesInstaller::Install, {})},
         FlyingProductsModuleInstaller::Install},
        {"Sensor",
         {Domain(SensorDomainInstaller::Install, {Bound<ISensorsSystem>("ISensorsSystem")})},
         SensorModuleInstaller::Install},
        {"PickupProduct",
         {Domain(PickupProductDomainInstaller::Install, {Bound<IPickupProductSystem>("IPickupProductSystem")}),
          Services(PickupProductServicesInstaller::Install,
                   {Bound<IPickupProductEventsEmitter>("IPickupProductEventsEmitter"),
                    Bound<IPickupProductSystemRepository>("IPickupProductSystemRepository")}),
          UseCases(PickupProductUseCasesInstaller::Install, {Bound<PickupProductUseCases>("PickupProductUseCases")})},
         PickupProductModuleInstaller::Install},
        {"Slots",
         {Domain(SlotsDomainInstaller::Install, {Bound<ISlotsSystem>("ISlotsSystem")})},
         SlotsModuleInstaller::Install},
        {"Queues",
         {Domain(QueuesDomainInstaller::Install,
                 {Bound<IQueuesSystem>("IQueuesSystem"), Bound<QueuesFactory>("QueuesFactory")})},
         QueuesModuleInstaller::Install},
        {"Characters",
         {Domain(CharactersDomainInstaller::Install, {Bound<ICharactersSystem>("ICharactersSystem")}),
          Services(CharactersServicesInstaller::Install,
                   {Bound<ICharactersSystemRepository>("ICharactersSystemRepository"),
                    Bound<ICharacterController>("default controller", "default")}),
          UseCases(CharactersUseCasesInstaller::Install,
                   {Bound<CharacterTransactionsUseCases>("CharacterTransactionsUseCases"),
                    Bound<MovementUseCases>("MovementUseCases")})},
         CharactersModuleInstaller::Install},
        {"Pathfinding",
         {Domain(PathfindingDomainInstaller::Install, {Bound<IPathfindingSystem>("IPathfindingSystem")}),
          Services(PathfindingServicesInstaller::Install,
                   {Bound<Core::UnitWalkSystem>("UnitWalkSystem"),
                    Bound<IPathfindingUpdaterService>("IPathfindingUpdaterService"),
                    Bound<IPathfindingWalkingService>("IPathfindingWalkingService")}),
          UseCases(PathfindingUseCasesInstaller::Install, {})},
         PathfindingModuleInstaller::Install},
        {"FarmingSpots",
         {Domain(FarmingSpotsDomainInstaller::Install,
                 {Bound<FarmingSpotsSystem>("FarmingSpotsSystem"), Bound<IFarmingSpotsSystem>("IFarmingSpotsSystem"),
                  Bound<IFarmingSpotPersistenceService>("IFarmingSpotPersistenceService")}),
          Services(FarmingSpotsServicesInstaller::Install,
                   {Bound<IFarmingSpotsEventsEmitter>("IFarmingSpotsEventsEmitter"),
                    Bound<IFarmingSpotsRepository>("IFarmingSpotsRepository"),
                    Bound<IFarmingSpotsFactory>("IFarmingSpotsFactory")}),
          UseCases(FarmingSpotsUseCasesInstaller::Install, {})},
         FarmingSpotsModuleInstaller::Install},
        {"Alerts",
         {Domain(AlertsDomainInstaller::Install, {Bound<IAlertsSystem>("IAlertsSystem")}),
          UseCases(AlertsUseCasesInstaller::Install, {})},
         nullptr},
        {"ParticleAnimations",
         {Domain(ParticleAnimationsDomainInstaller::Install,
                 {Bound<IParticleAnimationsSystem>("IParticleAnimationsSystem")}),
          Services([](Container& container) { ParticleAnimationsServicesInstaller::Install(container, {}, {}); },
                   {Bound<IParticleAnimationsPool>("IParticleAnimationsPool"),
                    Bound<IParticleAnimationPointsService>("IParticleAnimationPointsService"),
                    Bound<IParticleAnimationEventsEmitter>("IParticleAnimationEventsEmitter")}),
          UseCases(ParticleAnimationsUseCasesInstaller::Install,
                   {Bound<ParticleAnimationsTargetsService>("ParticleAnimationsTargetsService"),
                    Bound<ParticleAnimationsUseCases>("ParticleAnimationsUseCases"),
                    Bound<ParticleAnimationsAmountsService>("ParticleAnimationsAmountsService")})},
         nullptr},
    };
}

/// The probes of `layers` that `container` holds (`bound`), or lacks.
std::vector<std::string> Probed(const Container& container, const std::vector<Layer>& layers, bool bound) {
    std::vector<std::string> names;
    for (const Layer& layer : layers) {
        for (const Probe& probe : layer.probes) {
            if (probe.bound(container) == bound) names.push_back(layer.name + ": " + probe.name);
        }
    }
    return names;
}

// Some module installers read their settings assets, which the runtime serves.
class LayerInstallersTest : public EngineTest {};

TEST_F(LayerInstallersTest, EachLayerAloneBindsItsOwnTypesAndNoOther) {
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

TEST_F(LayerInstallersTest, ModuleInstallerBindsEveryLayer) {
    for (const Module& module : Modules()) {
        if (!module.install) continue;
        SCOPED_TRACE(module.name);
        Container container;
        module.install(container);
        EXPECT_THAT(Probed(container, module.layers, false), testing::IsEmpty());
    }
}

// A type that is taken already stops the module installer where it binds that type: whatever it had bound by then
// came before, and what it has not bound comes after.
TEST_F(LayerInstallersTest, ModuleInstallerInstallsDomainThenServicesThenUseCases) {
    int stopped = 0;
    for (const Module& module : Modules()) {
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
    EXPECT_GT(stopped, 20);
}

TEST_F(LayerInstallersTest, SaveModuleBindsSettingsAndCoreAfterItsLayers) {
    Container stoppedInServices;
    stoppedInServices.Alias<ILoadService, ILoadService>();
    EXPECT_THROW(SaveModuleInstaller::Install(stoppedInServices), InjectionError);
    EXPECT_TRUE(stoppedInServices.Has<ISaveSystem>());
    EXPECT_FALSE(stoppedInServices.Has<Core::SaveSettings>());

    for (const auto install : {SaveModuleInstaller::Install, SaveModuleInstaller::InstallWithoutOrder}) {
        Container container;
        install(container);
        EXPECT_TRUE(container.Has<Core::SaveSettings>());
        EXPECT_TRUE(container.Has<IComponentPersistenceService>());
    }
    Container withoutOrder;
    SaveModuleInstaller::InstallWithoutOrder(withoutOrder);
    EXPECT_FALSE(withoutOrder.Has<ISystemsPersistenceOrderService>());
}

TEST_F(LayerInstallersTest, FlyingProductsModuleLeavesTheSystemToTheScene) {
    Container container;
    FlyingProductsModuleInstaller::Install(container);
    EXPECT_FALSE(container.Has<IFlyingProductsSystem>());
}

}  // namespace
}  // namespace Norvane::Testing
