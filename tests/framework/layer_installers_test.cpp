/*
 * Checks that the installers of the framework's modules put the expected types into a dependency
 * injection container, layer by layer and in a fixed order. Modules() is the single table of
 * expectations: the first three tests each pass a fresh copy of it to a shared checking routine,
 * so a new module is covered by adding a row. The last two tests skip the table and run one module
 * installer directly, asking the container with Has what ended up bound. They cover what a row
 * can't express: settings bound outside the layers, a variant installer, and a type that must stay
 * unbound. No test hands a container on to another, so the tests can run in any order.
 */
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
#include "support/layer_probes.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;

// NOLINTNEXTLINE(readability-function-size): one table, a row a module, in the order of installation
std::vector<Module> Modules() {
    using Core::CurrencyModel, Core::CurrencySaveModel;
    // A row holds the module's name, its layers in the order they must be installed, and the
    // installer that runs them together. Zones, for example, expects two types from Domain, two
    // from Services and none from UseCases. An empty list still matters: the layer is installed,
    // with nothing named as its own. A module without some layer leaves it out, as Alerts does
    // with Services. The last field is nullptr in four of the 27 rows (Camera, TimedJobs, Alerts
    // and ParticleAnimations), which gives the module-wide tests no installer to call for them.
    // Where a layer's Install takes more than the container, a lambda passes empty arguments to
    // fit the common signature. The second string in Bound tells apart bindings of one type:
    // ICharacterController appears as "employee" under Employees and as "default" under
    // Characters.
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

// Some module installers read their settings assets, which the runtime serves.
class LayerInstallersTest : public EngineTest {};

// Works from the layer lists alone, so the rows with a nullptr module installer are covered here
// too. A type that moves from one layer to another has to move in the table as well:
// IZonesEventsEmitter, listed under Services, would be out of place if the Domain installer of
// Zones bound it. Taking each layer by itself shows which layer a binding comes from, which a
// container filled by the whole module can't tell.
TEST_F(LayerInstallersTest, EachLayerAloneBindsItsOwnTypesAndNoOther) {
    ExpectEachLayerAloneBindsItsOwnTypesAndNoOther(Modules());
}

// Complements the test above: the layers may each be right while the module installer forgets to
// call one of them. For Vips, the types listed under both Domain and Services have to be present
// after the single call to VipsModuleInstaller::Install. A layer with an empty list, such as
// UseCases of Vips, names no type whose absence could show here.
TEST_F(LayerInstallersTest, ModuleInstallerBindsEveryLayer) {
    ExpectModuleInstallerBindsEveryLayer(Modules());
}

// Order matters because a layer that fails leaves the earlier ones installed and the later ones
// not, as the Save test below shows with a real container. The order expected is the one in which
// a row lists its layers, so the layers within a row must not be rearranged for looks.
TEST_F(LayerInstallersTest, ModuleInstallerInstallsDomainThenServicesThenUseCases) {
    // The lower bound keeps the test from passing on an empty run: if the routine found nothing to
    // check, it would report no mismatch either. The result has to be 21 or more. The table has 23
    // rows with a module installer, so setting several of these to nullptr calls for another look
    // at this number.
    EXPECT_GT(ExpectModuleInstallerInstallsItsLayersInOrder(Modules()), 20);
}

// Save needs a test of its own because its module installer also binds Core::SaveSettings, which
// belongs to no layer in the table. The first part stops the installation halfway to show when
// that binding is made; the second compares the full installer with its WithoutOrder variant.
TEST_F(LayerInstallersTest, SaveModuleBindsSettingsAndCoreAfterItsLayers) {
    Container stoppedInServices;
    // Claims ILoadService before the module does. The Services layer of Save binds that same type,
    // so it runs into the existing entry and throws, while Domain, which doesn't bind it, gets
    // through. The alias points to its own type because only its presence counts; nothing here
    // resolves it. If ILoadService moved to another layer, the installation would stop elsewhere
    // and the checks below would lose their meaning.
    stoppedInServices.Alias<ILoadService, ILoadService>();
    // Only InjectionError or a type derived from it satisfies this; an installation that ran to
    // its end, or failed with some other exception, would not.
    EXPECT_THROW(SaveModuleInstaller::Install(stoppedInServices), InjectionError);
    // Shows that Domain ran before the failure, and that what it bound stays in the container: the
    // exception doesn't undo the earlier layers.
    EXPECT_TRUE(stoppedInServices.Has<ISaveSystem>());
    // Shows that the settings are bound later than the point of failure. Were they bound ahead of
    // the layers, they would be present here just as ISaveSystem is.
    EXPECT_FALSE(stoppedInServices.Has<Core::SaveSettings>());

    // Both functions must keep the same signature, since the braced list deduces one element type
    // for the two function pointers.
    for (const auto install : {SaveModuleInstaller::Install, SaveModuleInstaller::WithoutOrder::Install}) {
        // A new container for each pass, because a second installation into the same one would
        // meet types already bound, which is what makes the installer throw above.
        Container container;
        install(container);
        // Counterpart of the check on the stopped container: an installation that completes does
        // bind the settings, so their absence there comes from the early stop.
        EXPECT_TRUE(container.Has<Core::SaveSettings>());
        // This type comes from the Services layer, so finding it after both installers shows that
        // the variant still provides the services of Save other than the order.
        EXPECT_TRUE(container.Has<IComponentPersistenceService>());
    }
    // The containers of the loop are gone by now, and the check below holds for the variant alone,
    // so it gets its own.
    Container withoutOrder;
    SaveModuleInstaller::WithoutOrder::Install(withoutOrder);
    // The table lists this type under the Services layer of Save, so the plain installer is
    // expected to bind it. Its absence is the difference between the two installers: code that
    // uses the variant and resolves the order service has to bind one itself.
    EXPECT_FALSE(withoutOrder.Has<ISystemsPersistenceOrderService>());
}

// The FlyingProducts row has Services and UseCases but no Domain, and IFlyingProductsSystem is
// named in no row. The table therefore says nothing about this type, and its absence has to be
// asserted here.
TEST_F(LayerInstallersTest, FlyingProductsModuleLeavesTheSystemToTheScene) {
    Container container;
    FlyingProductsModuleInstaller::Install(container);
    // Has only asks whether a binding exists, so the check needs no scene. If the module bound the
    // system as well, a scene binding its own would find the type already taken.
    EXPECT_FALSE(container.Has<IFlyingProductsSystem>());
}

}  // namespace
}  // namespace Norvane::Testing
