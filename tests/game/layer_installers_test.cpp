/*
 * Checks how the game's modules are wired into the dependency container. A table gives, for a
 * module installer, the layers it is expected to run, in order, and the types each of them is
 * expected to bind. Three tests hand that table to shared probes, which look at the layers singly,
 * at the module as a whole and at the order of its layers. The fourth test leaves the table aside
 * and reads the list that the scene's installer supplies, looking for repeats, a changed count and
 * modules out of order. The table is built afresh at each call, so no test sees another's copy.
 */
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
    // Changes only the label; the install function and the expected bindings stay as they were
    // given. The layer is taken by value, so a temporary from Domain or UseCases can be passed
    // straight in and no caller's layer is altered. The layer named "save settings", for example,
    // becomes "framework save settings". The prefix matters in rows such as Currencies, which have
    // a domain layer from each of the two namespaces, so that a reader can tell which one a name
    // refers to.
    layer.name = "framework " + layer.name;
    // A by-value parameter is treated as movable on return, so the list of bindings need not be
    // copied once more on its way into the table.
    return layer;
}

// The game's modules, each with the framework's layers that it installs, in the order of installation.
// NOLINTNEXTLINE(readability-function-size): one table, a row a module
std::vector<Module> Modules() {
    using namespace Zandor;
    // A row holds the module's name, its layers in installation order and its module installer.
    // The order differs between rows and has to follow the installer: Zones starts with the
    // framework's layers, Currencies ends with them, and Review puts services before domain.
    // FarmingSpots has a layer with a null install function, since its two types have no layer
    // installer to name, and ProgressGoals has no module installer. Both namespaces are open here,
    // so names found in both, such as CurrenciesDomainInstaller, must be qualified or they are
    // ambiguous. A type newly bound by a layer belongs in that layer's list.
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

// Looks at layers apart from their module, so a binding that moves from one layer to its neighbour
// is noticed even though the module as a whole still binds the same types. The expected types come
// from the Bound entries of the table; a layer written without such a list, such as the domain
// layer of Characters, claims no types at all. When a type moves between layers, its entry has to
// move with it.
TEST_F(GameLayerInstallersTest, EachLayerAloneBindsItsOwnTypesAndNoOther) {
    // The whole table goes in, including the FarmingSpots row whose last layer has a null install
    // function. That layer offers nothing to run alone; its entries are there to name types that
    // the module is expected to provide.
    ExpectEachLayerAloneBindsItsOwnTypesAndNoOther(Modules());
}

// Complements the check of single layers: those can all be right while the module installer leaves
// one of them out. Here the expected types are looked for after going through the module's own
// entry point, the third value in a row.
TEST_F(GameLayerInstallersTest, ModuleInstallerBindsEveryLayer) {
    // ProgressGoals has null in place of a module installer, so its row has no entry point to go
    // through, and its single layer is covered by the check of layers alone. Another module with
    // layers but no installer of its own can be listed in the same way.
    ExpectModuleInstallerBindsEveryLayer(Modules());
}

// The order of the layers within a row is part of what is expected here, not just their presence.
// Swapping two layers in a module installer therefore means swapping them in the table as well. In
// PriceAreas, for example, the framework's domain layer opens the row and its use cases close it,
// with the game's own three layers between them.
TEST_F(GameLayerInstallersTest, ModuleInstallerInstallsItsLayersInOrder) {
    // The probe returns a number, and the lower bound keeps the test from passing when the probe
    // found next to nothing to compare. The comparison is strict: 50 fails and 51 is the least
    // that passes. The bound is well below the number of layers in the table, which is over a
    // hundred, so a few rows can go without touching it.
    EXPECT_GT(ExpectModuleInstallerInstallsItsLayersInOrder(Modules()), 50);
}

// Works on the real list of the scene rather than on the table above, which has fewer rows and
// also carries the layers. The first half deals with the list as a set, by its size and by
// repeats; the second half deals with positions. Only the positions named at the end are fixed, so
// other modules may change places as long as those relations hold.
TEST_F(GameLayerInstallersTest, SceneInstallsEachModuleOnceInTheOrderThatMatters) {
    using Install = KestroGameInstaller::ModuleInstall;
    // One local copy serves the whole test. The loop and the lambda below subtract and compare
    // iterators, which is defined only within a single container, so the list must not be fetched
    // again for each lookup.
    const auto installers = KestroGameInstaller::ModuleInstallers();
    // Adding or removing a module changes this number, and it has to be updated along with the
    // list. It also catches an empty list, for which the loop below would have nothing to check.
    // As an EXPECT it lets the test go on, so the later checks can still tell which module is
    // missing or repeated. The suffix makes the literal unsigned, like the size it is compared
    // with.
    EXPECT_EQ(installers.size(), 44u);
    // Counts each entry from its own position to the end, not over the whole list, so the last
    // copy of a module is not reported. With copies at positions 3 and 7, the count is 2 at
    // position 3, which fails, and 1 at position 7, which passes. Three copies give 3, 2 and 1,
    // hence two failures. The cost grows with the square of the length, which is of no weight for
    // a few dozen entries.
    for (auto at = installers.begin(); at != installers.end(); ++at) {
        // The message counts from one, so a repeat found at index 3 is reported as number 4.
        // Subtraction and addition bind tighter than the stream operator, so the sum is worked out
        // before it is written.
        EXPECT_EQ(std::count(at, installers.end(), *at), 1)
            << "installed twice: number " << at - installers.begin() + 1;
    }
    // Where each stands, or past the end when it is missing.
    const auto place = [&](Install install) {
        // Stops at the first match, so for a repeated module this is the earlier position; the
        // loop above is what reports the repeat. Searching the named list rather than a temporary
        // also matters, because for a temporary the ranges version would not hand back a usable
        // iterator.
        const auto at = std::ranges::find(installers, install);
        // This has to be an EXPECT: a fatal assertion returns without a value, which does not
        // compile in a lambda that returns a position. The lookup therefore goes on after a
        // failure, with the end of the list as its result.
        EXPECT_NE(at, installers.end()) << "missing";
        // A position counted from zero, so 16 means that sixteen modules stand before it. A
        // missing module gets the size of the list, 44 when the count is right. On the right of a
        // less-than check that value is larger than any real position, so the check itself would
        // pass, and only the failure reported above shows that the module is missing. On the left
        // it makes the check fail too.
        return at - installers.begin();
    };
    // The framework's camera module takes the scene's camera rig once the first sixteen modules are in.
    EXPECT_EQ(place(Zandor::CameraModuleInstaller::Install), 16);
    // A game module comes after the framework's module that it extends.
    EXPECT_LT(place(Zandor::CameraModuleInstaller::Install), place(Kestro::CameraModuleInstaller::Install));
    // Only the relative order counts: other modules may stand between the two. The comparison is
    // strict, so it also fails when both are missing and both get the end position.
    EXPECT_LT(place(Zandor::CharactersModuleInstaller::Install), place(Kestro::CharactersModuleInstaller::Install));
    // The two names differ by a single letter: DepositModuleInstaller is the framework's and
    // DepositsModuleInstaller is the game's. Take care not to swap them when editing, as the check
    // would then demand the opposite order.
    EXPECT_LT(place(Zandor::DepositModuleInstaller::Install), place(DepositsModuleInstaller::Install));
}

}  // namespace
}  // namespace Norvane::Testing
