#include "app/purchases/purchases.h"
#include "framework/core/bonuses/bonus_services.h"
#include "framework/core/camera/camera_service.h"
#include "framework/core/components/components_system.h"
#include "framework/core/components/listeners_system.h"
#include "framework/core/consequences/consequences.h"
#include "framework/core/currencies/currency_services.h"
#include "framework/core/employees/employees.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/price_areas/price_area_settings.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/save/save_services.h"
#include "framework/core/statistics/statistics.h"
#include "framework/core/vips/vip_services.h"
#include "framework/core/zones/zone_services.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposit_controller.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "framework/world/pickups/pickups.h"
#include "framework/world/products/products.h"
#include "framework/world/queues/queues.h"
#include "framework/world/sensors/sensors.h"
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
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/game_installer.h"
#include "game/shell/game/timed_job_view.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/formulas.h"
#include "game/shell/production/pickups.h"
#include "game/shell/production/price_areas.h"
#include "game/shell/production/products.h"
#include "game/shell/production/zones.h"
#include "server_client/goals/progress_goals.h"
#include "services/currency/currency.h"
#include "services/save/save_service.h"
#include "support/engine_test.h"
#include "support/layer_probes.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

/// A layer of the framework's module that the game's module extends.
Layer Framework(Layer layer) {
    layer.name = "framework " + layer.name;
    return layer;
}

// The game's modules, each with the framework's layers that it installs, in the order of installation.
std::vector<Module> Modules() {
    using namespace Zandor;
    return {
        {"Characters",
         {Domain(Kestro::CharactersDomainInstaller::Install),
          Services(Kestro::CharactersServicesInstaller::Install,
                   {Bound<ICharactersRepository>("ICharactersRepository"),
                    Bound<ICharacterController>("defaultKestro", "defaultKestro"),
                    Bound<ICharacterController>("employeeKestro", "employeeKestro")}),
          UseCases(Kestro::CharactersUseCasesInstaller::Install,
                   {Bound<EmployeePurchaseUseCases>("EmployeePurchaseUseCases")})},
         Kestro::CharactersModuleInstaller::Install},
        {"Currencies",
         {Domain(Kestro::CurrenciesDomainInstaller::Install),
          Services(Kestro::CurrenciesServicesInstaller::Install,
                   {Bound<ICurrencyRepository>("ICurrencyRepository"),
                    Bound<Core::ICurrencyEventListener>("ICurrencyEventListener"),
                    Bound<Core::ICurrencyStatistic>("ICurrencyStatistic"),
                    Bound<Core::IPremiumCurrencyEventsListener>("IPremiumCurrencyEventsListener")}),
          UseCases(Kestro::CurrenciesUseCasesInstaller::Install),
          Framework(Domain(Zandor::CurrenciesDomainInstaller::Install,
                           {Bound<ICurrenciesSystem>("ICurrenciesSystem"),
                            Bound<ICurrenciesPersistenceService>("ICurrenciesPersistenceService")})),
          Framework(UseCases(Zandor::CurrenciesUseCasesInstaller::Install,
                             {Bound<CurrenciesUseCases>("CurrenciesUseCases")}))},
         Kestro::CurrenciesModuleInstaller::Install},
        {"Zones",
         {Framework(Domain(Zandor::ZonesDomainInstaller::Install, {Bound<IZonesSystem>("IZonesSystem")})),
          Framework(UseCases(Zandor::ZonesUseCasesInstaller::Install)), Domain(Kestro::ZonesDomainInstaller::Install),
          Services(Kestro::ZonesServicesInstaller::Install,
                   {Bound<IZonesStaticModelsService>("IZonesStaticModelsService"),
                    Bound<IZonesEventsEmitter>("IZonesEventsEmitter")}),
          UseCases(Kestro::ZonesUseCasesInstaller::Install)},
         Kestro::ZonesModuleInstaller::Install},
        {"Products",
         {Framework(Domain(Zandor::ProductsDomainInstaller::Install, {Bound<IProductsSystem>("IProductsSystem")})),
          Framework(UseCases(Zandor::ProductsUseCasesInstaller::Install)),
          Domain(Kestro::ProductsDomainInstaller::Install),
          Services(Kestro::ProductsServicesInstaller::Install, {Bound<IProductsRepository>("IProductsRepository"),
                                                                Bound<IProductPoolService>("IProductPoolService")}),
          UseCases(Kestro::ProductsUseCasesInstaller::Install)},
         Kestro::ProductsModuleInstaller::Install},
        {"PriceAreas",
         {Framework(Domain(PriceAreaDomainInstaller::Install, {Bound<IPriceAreaSystem>("IPriceAreaSystem")})),
          Domain(PriceAreasDomainInstaller::Install),
          Services(PriceAreasServicesInstaller::Install, {Bound<IPriceAreaRepository>("IPriceAreaRepository")}),
          UseCases(PriceAreasUseCasesInstaller::Install), Framework(UseCases(PriceAreaUseCasesInstaller::Install))},
         PriceAreasModuleInstaller::Install},
        {"Save",
         {Domain(Kestro::SaveDomainInstaller::Install, {Bound<ISaveSystem>("ISaveSystem")}),
          Services(Kestro::SaveServicesInstaller::Install,
                   {Bound<ILoadService>("ILoadService"),
                    Bound<Core::IPersistentModelGeneratorService<ZandorPersistentData>>("model generator"),
                    Bound<IComponentPersistenceService>("IComponentPersistenceService"),
                    Bound<ISystemsPersistenceOrderService>("ISystemsPersistenceOrderService")}),
          UseCases(Kestro::SaveUseCasesInstaller::Install),
          Framework(
              {"save settings", ZandorSaveSettingsInstaller::Install, {Bound<Core::SaveSettings>("SaveSettings")}})},
         Kestro::SaveModuleInstaller::Install},
        {"Deposits",
         {Domain(DepositsDomainInstaller::Install, {Bound<IDepositController>("KESTRO", "KESTRO")}),
          Services(DepositsServicesInstaller::Install,
                   {Bound<IKestroDepositsEventsEmitter>("IKestroDepositsEventsEmitter")}),
          UseCases(DepositsUseCasesInstaller::Install, {Bound<DepositQueryUseCases>("DepositQueryUseCases")})},
         DepositsModuleInstaller::Install},
        {"Camera points",
         {Domain(Kestro::CameraDomainInstaller::Install, {Bound<ICameraPointsSystem>("ICameraPointsSystem")}),
          Services(Kestro::CameraServicesInstaller::Install),
          UseCases(Kestro::CameraUseCasesInstaller::Install, {Bound<CameraPointsUseCases>("CameraPointsUseCases")})},
         Kestro::CameraModuleInstaller::Install},
        {"Purchase module",
         {Domain(Core::PurchasesDomainInstaller::Install, {Bound<Core::IPurchasesSystem>("IPurchasesSystem")}),
          UseCases(Core::PurchasesUseCasesInstaller::Install)},
         Core::PurchasesModuleInstaller::Install},
        {"Purchase outcome",
         {Domain(Kestro::PurchasesDomainInstaller::Install),
          Services(Kestro::PurchasesServicesInstaller::Install,
                   {Bound<Core::IPurchasesEventsEmitter>("IPurchasesEventsEmitter")}),
          UseCases(Kestro::PurchasesUseCasesInstaller::Install)},
         Kestro::PurchasesModuleInstaller::Install},
        {"Bonuses",
         {Framework(Domain(Zandor::BonusesDomainInstaller::Install,
                           {Bound<IBonusesSystem>("IBonusesSystem"),
                            Bound<IBonusesPersistenceService>("IBonusesPersistenceService")})),
          Framework(UseCases(Zandor::BonusesUseCasesInstaller::Install, {Bound<BonusesUseCases>("BonusesUseCases")})),
          Domain(Kestro::BonusesDomainInstaller::Install),
          Services(Kestro::BonusesServicesInstaller::Install,
                   {Bound<IBonusStaticModelsService>("IBonusStaticModelsService"),
                    Bound<IBonusModelsFactory>("IBonusModelsFactory"),
                    Bound<IBonusControllersFactory>("IBonusControllersFactory"),
                    Bound<IBonusEventsEmitter>("IBonusEventsEmitter")}),
          UseCases(Kestro::BonusesUseCasesInstaller::Install,
                   {Bound<ConversorBonusesUseCases>("ConversorBonusesUseCases"),
                    Bound<KesttroBonusesUseCases>("KesttroBonusesUseCases")})},
         Kestro::BonusesModuleInstaller::Install},
        {"Vips",
         {Domain(Kestro::VipsDomainInstaller::Install,
                 {Bound<IVipAreaService>("IVipAreaService"), Bound<IKestroVipsSystem>("IKestroVipsSystem"),
                  Bound<IVipsSystem>("IVipsSystem")}),
          Services(
              Kestro::VipsServicesInstaller::Install,
              {Bound<IVipsDataProvider>("IVipsDataProvider"), Bound<IVipsTutorialsService>("IVipsTutorialsService"),
               Bound<IVipsFactory>("IVipsFactory"), Bound<IVipsEventsEmitter>("IVipsEventsEmitter"),
               Bound<IVipMoneyRewardService>("IVipMoneyRewardService")}),
          UseCases(Kestro::VipsUseCasesInstaller::Install),
          Framework(UseCases(Zandor::VipsUseCasesInstaller::Install))},
         Kestro::VipsModuleInstaller::Install},
        {"FarmingSpots",
         {Domain(Kestro::FarmingSpotsDomainInstaller::Install),
          Services(Kestro::FarmingSpotsServicesInstaller::Install,
                   {Bound<IFarmingSpotsRepository>("IFarmingSpotsRepository")}),
          UseCases(Kestro::FarmingSpotsUseCasesInstaller::Install),
          Framework(Domain(
              Zandor::FarmingSpotsDomainInstaller::Install,
              {Bound<FarmingSpotsSystem>("FarmingSpotsSystem"), Bound<IFarmingSpotsSystem>("IFarmingSpotsSystem")})),
          {"framework emitter and factory",
           nullptr,
           {Bound<IFarmingSpotsEventsEmitter>("IFarmingSpotsEventsEmitter"),
            Bound<IFarmingSpotsFactory>("IFarmingSpotsFactory")}}},
         Kestro::FarmingSpotsModuleInstaller::Install},
        {"Statistics",
         {Framework(Domain(Zandor::StatisticsDomainInstaller::Install,
                           {Bound<Core::IStatisticsSystem>("IStatisticsSystem"),
                            Bound<IStatisticsPersistenceService>("IStatisticsPersistenceService")})),
          Framework(UseCases(Zandor::StatisticsUseCasesInstaller::Install)),
          Domain(Kestro::StatisticsDomainInstaller::Install),
          Services(Kestro::StatisticsServicesInstaller::Install,
                   {Bound<Core::IStatisticsEventsListener>("IStatisticsEventsListener")}),
          UseCases(Kestro::StatisticsUseCasesInstaller::Install)},
         Kestro::StatisticsModuleInstaller::Install},
        {"Game",
         {Services(GameServicesInstaller::Install), UseCases(GameUseCasesInstaller::Install)},
         GameModuleInstaller::Install},
        {"FarmingTools",
         {Domain(FarmingToolsDomainInstaller::Install,
                 {Bound<IFarmingToolsSystem>("IFarmingToolsSystem"),
                  Bound<IFarmingToolPersistenceService>("IFarmingToolPersistenceService")}),
          Services(FarmingToolsServicesInstaller::Install,
                   {Bound<IFarmingToolRepository>("IFarmingToolRepository"),
                    Bound<IFarmingToolEventsEmitter>("IFarmingToolEventsEmitter")}),
          UseCases(FarmingToolsUseCasesInstaller::Install,
                   {Bound<FarmingToolsPurchaseUseCases>("FarmingToolsPurchaseUseCases"),
                    Bound<FarmingToolsQueriesUseCases>("FarmingToolsQueriesUseCases")})},
         FarmingToolsModuleInstaller::Install},
        {"Formulas",
         {Domain(FormulasDomainInstaller::Install, {Bound<IFormulasSystem>("IFormulasSystem")}),
          Services(FormulasServicesInstaller::Install, {Bound<IFormulasRepository>("IFormulasRepository")}),
          UseCases(FormulasUseCasesInstaller::Install, {Bound<FormulasSearchUseCases>("FormulasSearchUseCases")})},
         FormulasModuleInstaller::Install},
        {"Experience",
         {Domain(ExperienceDomainInstaller::Install, {Bound<IExperienceSystem>("IExperienceSystem")}),
          Services(ExperienceServicesInstaller::Install,
                   {Bound<IExperienceRepository>("IExperienceRepository"),
                    Bound<IExperienceEventsEmitter>("IExperienceEventsEmitter"),
                    Bound<IExperiencePersistenceService>("IExperiencePersistenceService"),
                    Bound<IExperienceLevelUpListenersService>("IExperienceLevelUpListenersService")}),
          UseCases(ExperienceUseCasesInstaller::Install,
                   {Bound<EnsureExperienceUseCases>("EnsureExperienceUseCases")})},
         ExperienceModuleInstaller::Install},
        {"Alerts",
         {Domain(Kestro::AlertsDomainInstaller::Install), Services(Kestro::AlertsServicesInstaller::Install),
          UseCases(Kestro::AlertsUseCasesInstaller::Install,
                   {Bound<AlertsUseCases>("AlertsUseCases"),
                    Bound<TutorialArrowAlertUseCases>("TutorialArrowAlertUseCases")})},
         Kestro::AlertsModuleInstaller::Install},
        {"PickupProduct",
         {Domain(Kestro::PickupProductDomainInstaller::Install, {Bound<IPickupProductSystem>("IPickupProductSystem")}),
          Services(Kestro::PickupProductServicesInstaller::Install,
                   {Bound<IPickupProductEventsEmitter>("IPickupProductEventsEmitter"),
                    Bound<IPickupProductSystemRepository>("IPickupProductSystemRepository")}),
          UseCases(Kestro::PickupProductUseCasesInstaller::Install,
                   {Bound<KestroPickupProductsUseCases>("KestroPickupProductsUseCases"),
                    Bound<PickupProductUseCases>("PickupProductUseCases")})},
         Kestro::PickupProductModuleInstaller::Install},
        {"Cities",
         {Domain(CitiesDomainInstaller::Install, {Bound<ICitiesSystem>("ICitiesSystem")}),
          Services(CitiesServicesInstaller::Install,
                   {Bound<ICitiesRepository>("ICitiesRepository"), Bound<ICitiesSceneService>("ICitiesSceneService"),
                    Bound<ICitiesEventsEmitter>("ICitiesEventsEmitter"),
                    Bound<ICitiesPersistenceService>("ICitiesPersistenceService")}),
          UseCases(CitiesUseCasesInstaller::Install, {Bound<CitiesUseCases>("CitiesUseCases")})},
         CitiesModuleInstaller::Install},
        {"Video",
         {Domain(VideoDomainInstaller::Install, {Bound<IVideoSystem>("IVideoSystem")}),
          Services(
              VideoServicesInstaller::Install,
              {Bound<IVideoInterstitialsService>("IVideoInterstitialsService"),
               Bound<IVideoSystemPersistenceService>("IVideoSystemPersistenceService"),
               Bound<IVideoNoAdsService>("IVideoNoAdsService"), Bound<IVideoEventsEmitter>("IVideoEventsEmitter")}),
          UseCases(VideoUseCasesInstaller::Install)},
         VideoModuleInstaller::Install},
        {"Pointers",
         {Domain(Kestro::PointersDomainInstaller::Install), Services(Kestro::PointersServicesInstaller::Install),
          UseCases(Kestro::PointersUseCasesInstaller::Install, {Bound<PointersUseCases>("PointersUseCases")})},
         Kestro::PointersModuleInstaller::Install},
        {"Shared pointers",
         {Domain(Pointers::PointersDomainInstaller::Install), Services(Pointers::PointersServicesInstaller::Install),
          UseCases(Pointers::PointersUseCasesInstaller::Install)},
         nullptr},
        {"Targetable",
         {Domain(TargetableDomainInstaller::Install, {Bound<ITargetableSystem>("ITargetableSystem")}),
          Services(TargetableServicesInstaller::Install), UseCases(TargetableUseCasesInstaller::Install)},
         TargetableModuleInstaller::Install},
        {"Tutorials",
         {Domain(TutorialsDomainInstaller::Install, {Bound<ITutorialsSystem>("ITutorialsSystem")}),
          Services(TutorialsServicesInstaller::Install,
                   {Bound<ITutorialsEventsEmitter>("ITutorialsEventsEmitter"),
                    Bound<ITutorialsPersistenceService>("ITutorialsPersistenceService")}),
          UseCases(TutorialsUseCasesInstaller::Install)},
         TutorialsModuleInstaller::Install},
        {"Managers",
         {Domain(ManagersDomainInstaller::Install, {Bound<IManagersSystem>("IManagersSystem")}),
          Services(ManagersServicesInstaller::Install,
                   {Bound<IManagersStaticModelsService>("IManagersStaticModelsService"),
                    Bound<IManagerApplicatorService>("IManagerApplicatorService"),
                    Bound<IManagersEventsEmitter>("IManagersEventsEmitter"),
                    Bound<IManagersSystemPersistenceService>("IManagersSystemPersistenceService")}),
          UseCases(ManagersUseCasesInstaller::Install)},
         ManagersModuleInstaller::Install},
        {"Goals",
         {Domain(GoalsDomainInstaller::Install,
                 {Bound<IKestroGoalsSystem>("IKestroGoalsSystem"),
                  Bound<IGoalsSystemPersistenceService>("IGoalsSystemPersistenceService")}),
          Services(GoalsServicesInstaller::Install), UseCases(GoalsUseCasesInstaller::Install)},
         GoalsModuleInstaller::Install},
        {"Orders",
         {Domain(OrdersDomainInstaller::Install,
                 {Bound<IOrdersSystem>("IOrdersSystem"), Bound<IRotatingOrdersService>("IRotatingOrdersService")}),
          Services(OrdersServicesInstaller::Install,
                   {Bound<IOrdersEventsEmitter>("IOrdersEventsEmitter"), Bound<IOrdersRepository>("IOrdersRepository"),
                    Bound<IOrdersRewardsService>("IOrdersRewardsService")}),
          UseCases(OrdersUseCasesInstaller::Install, {Bound<RotatingOrdersUseCases>("RotatingOrdersUseCases")})},
         OrdersModuleInstaller::Install},
        {"Review",
         {Services(ReviewServicesInstaller::Install, {Bound<IReviewFallback>("IReviewFallback")}),
          Domain(ReviewDomainInstaller::Install, {Bound<IReviewSystem>("IReviewSystem")})},
         ReviewModuleInstaller::Install},
        {"TimedJobs",
         {Domain(Kestro::TimedJobsDomainInstaller::Install), Services(Kestro::TimedJobsServicesInstaller::Install)},
         Kestro::TimedJobsModuleInstaller::Install},
        {"ProgressGoals",
         {Domain(Core::ProgressGoalsDomainInstaller::Install,
                 {Bound<Core::IProgressGoalsSystem>("IProgressGoalsSystem")})},
         nullptr},
    };
}

// Some module installers read their settings assets, which the runtime serves.
class GameLayerInstallersTest : public EngineTest {};

TEST_F(GameLayerInstallersTest, EachLayerAloneBindsItsOwnTypesAndNoOther) {
    ExpectEachLayerAloneBindsItsOwnTypesAndNoOther(Modules());
}

TEST_F(GameLayerInstallersTest, ModuleInstallerBindsEveryLayer) {
    ExpectModuleInstallerBindsEveryLayer(Modules());
}

TEST_F(GameLayerInstallersTest, ModuleInstallerInstallsItsLayersInOrder) {
    EXPECT_GT(ExpectModuleInstallerInstallsItsLayersInOrder(Modules()), 50);
}

TEST_F(GameLayerInstallersTest, SceneInstallsTheModulesInTheirOrder) {
    using Install = KestroGameInstaller::ModuleInstall;
    // The framework's camera module, which needs the scene's camera rig, comes between the 16th and the 17th.
    const std::vector<Install> expected{
        Zandor::CharactersModuleInstaller::Install,
        Kestro::CharactersModuleInstaller::Install,
        Zandor::SensorModuleInstaller::Install,
        Kestro::CurrenciesModuleInstaller::Install,
        Kestro::ProductsModuleInstaller::Install,
        Kestro::ZonesModuleInstaller::Install,
        Zandor::FlyingProductsModuleInstaller::Install,
        PriceAreasModuleInstaller::Install,
        Kestro::SaveModuleInstaller::Install,
        Zandor::ComponentsSystemModuleInstaller::Install,
        Zandor::GameStateSystemModuleInstaller::Install,
        Zandor::QueuesModuleInstaller::Install,
        Zandor::PathfindingModuleInstaller::Install,
        Zandor::DepositModuleInstaller::Install,
        DepositsModuleInstaller::Install,
        Zandor::SlotsModuleInstaller::Install,
        Kestro::CameraModuleInstaller::Install,
        Zandor::ConsequencesModuleInstaller::Install,
        Core::PurchasesModuleInstaller::Install,
        Kestro::PurchasesModuleInstaller::Install,
        Kestro::BonusesModuleInstaller::Install,
        Kestro::VipsModuleInstaller::Install,
        Zandor::FixedWorkerSpotModuleInstaller::Install,
        Kestro::FarmingSpotsModuleInstaller::Install,
        Kestro::StatisticsModuleInstaller::Install,
        Zandor::RequirementsModuleInstaller::Install,
        GameModuleInstaller::Install,
        FormulasModuleInstaller::Install,
        FarmingToolsModuleInstaller::Install,
        ExperienceModuleInstaller::Install,
        AlertsModuleInstaller::Install,
        Kestro::PickupProductModuleInstaller::Install,
        Zandor::EmployeesModuleInstaller::Install,
        CitiesModuleInstaller::Install,
        Zandor::ListenersModuleInstaller::Install,
        VideoModuleInstaller::Install,
        Kestro::PointersModuleInstaller::Install,
        Kestro::TargetableModuleInstaller::Install,
        TutorialsModuleInstaller::Install,
        ManagersModuleInstaller::Install,
        GoalsModuleInstaller::Install,
        OrdersModuleInstaller::Install,
        ReviewModuleInstaller::Install,
    };
    const auto installers = KestroGameInstaller::ModuleInstallers();
    EXPECT_EQ(installers.size() + 1, 44u);
    EXPECT_EQ(KestroGameInstaller::kCameraModulePlace, 16u);
    EXPECT_TRUE(std::ranges::equal(installers, expected));
    // The game shell's own module is the 28th of the 44, counting the framework's camera module.
    const auto game = std::ranges::find(installers, Install{GameModuleInstaller::Install});
    ASSERT_NE(game, installers.end());
    EXPECT_EQ(game - installers.begin() + 2, 28);
}

}  // namespace
}  // namespace Norvane::Testing
