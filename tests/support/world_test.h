/*
 * Runs the framework's systems on a small scene and gives tests direct access to them. The
 * component binds the modules into the container, keeps that container to resolve systems from,
 * and ticks them while it is playing. The fixture puts the settings in place, loads a scene whose
 * object "Systems" carries the component, and takes it through a fixed order: initialize the
 * systems, load the save if there is one, then play. The flag of a successful save outlives the
 * restart, and it is what makes the next scene load that save.
 */
#pragma once

#include "framework/core/consequences/consequences.h"
#include "framework/core/currencies/currency_services.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/price_areas/price_area_settings.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/save/save_services.h"
#include "framework/core/statistics/statistics.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/core/zones/zone_services.h"
#include "framework/framework_types.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "framework/world/pickups/pickups.h"
#include "framework/world/queues/queues.h"
#include "framework/world/slots/slots.h"
#include "support/logged_in.h"

namespace Norvane::Testing {

/// Installs the framework's modules, and drives their systems in the game's order.
class WorldLoop : public Component, public IInstaller, public Zandor::ISystemsPersistenceOrderService {
public:
    void InstallBindings(Container& container) override {
        using namespace Zandor;
        // The() resolves through this pointer, so no system can be asked for before the bindings
        // are installed.
        _container = &container;
        // The object that carries this component needs a child named "Pools", which is bound here
        // under the id "PoolParent".
        container.Instance<Transform>(*GetTransform().Find("Pools"), "PoolParent");
        container.Single<ProductPoolService, IProductPoolService>();
        InstallLayers<GameStateSystemModuleInstaller, ComponentsSystemModuleInstaller, RequirementsModuleInstaller,
                      ConsequencesModuleInstaller, StatisticsModuleInstaller, CurrenciesModuleInstaller,
                      ZonesModuleInstaller, PriceAreaModuleInstaller, FixedWorkerSpotModuleInstaller,
                      ProductsModuleInstaller, FlyingProductsModuleInstaller, DepositModuleInstaller,
                      SensorModuleInstaller, PickupProductModuleInstaller, SlotsModuleInstaller, QueuesModuleInstaller,
                      CharactersModuleInstaller, PathfindingModuleInstaller, FarmingSpotsModuleInstaller,
                      SaveModuleInstaller::WithoutOrder>(container);
        container.Instance<WorldLoop, ISystemsPersistenceOrderService>(*this);
    }

    // Loading uses this same list, so moving an entry changes both directions: currencies and
    // statistics come back before zones and price areas, and farming spots come last.
    std::vector<Zandor::ISystemPersistenceService*> GetSaveOrder() override {
        using namespace Zandor;
        return {&The<ICurrenciesPersistenceService>(), &The<IStatisticsPersistenceService>(),
                &The<IZonesPersistenceService>(),      &The<IPriceAreaPersistenceService>(),
                &The<IDepositPersistentService>(),     &The<IFarmingSpotPersistenceService>()};
    }
    std::vector<Zandor::ISystemPersistenceService*> GetLoadOrder() override { return GetSaveOrder(); }

    // Rebuilding of paths and the runtime state are switched on only after the loop, when all the
    // listed systems are initialized. The scene's components are left for Play(), which gives
    // PlayScene() room to load a save in between.
    void InitializeSystems() {
        ForEachSystem([](auto& system) { system.Initialize(); });
        The<Zandor::IPathfindingSystem>().SetRebuildingAllowed(true);
        The<Zandor::IGameStateSystem>().SetGameState(Zandor::EGameState::RUNTIME);
    }
    void Play() {
        The<Zandor::IComponentsSystem>().InitializeAllCurrentScenesComponents();
        _playing = true;
    }
    void DisposeSystems() {
        // Cleared first, so that a frame during or after the disposal ticks no disposed system.
        // Disposal then goes through the systems in the same order as initialization, not in
        // reverse.
        _playing = false;
        ForEachSystem([](auto& system) { system.Dispose(); });
    }

    template <class T>
    T& The() {
        return _container->Resolve<T>();
    }

private:
    // The fold over the comma visits from left to right, so the order of the template arguments is
    // the order of the calls.
    template <class... Systems>
    void Each(const auto& visit) {
        (visit(The<Systems>()), ...);
    }
    void ForEachSystem(const auto& visit) {
        using namespace Zandor;
        Each<IRequirementsSystem, ZandorStatisticsSystem, ICurrenciesSystem, ISensorsSystem, IFlyingProductsSystem,
             ITimedJobsSystem, IDepositsSystem, ICharactersSystem, IPathfindingSystem, IFarmingSpotsSystem,
             IPickupProductSystem, IProductPoolService, ISlotsSystem, IQueuesSystem, IZonesSystem, IPriceAreaSystem,
             IFixedWorkerSpotSystem, ISaveSystem, IComponentPersistenceService>(visit);
    }
    // These are fewer systems than ForEachSystem() visits: one added there is initialized and
    // disposed, but gets no time unless it is listed here as well. Before Play() and after
    // DisposeSystems() none of them is ticked.
    void Update() override {
        using namespace Zandor;
        if (!_playing) return;
        Each<ISensorsSystem, ICharactersSystem, IFlyingProductsSystem, ITimedJobsSystem, IDepositsSystem,
             IPathfindingSystem, IFarmingSpotsSystem, IPickupProductSystem>(
            [](auto& system) { system.Tick(GetClock().DeltaTime()); });
    }
    void FixedUpdate() override {
        if (_playing) The<Zandor::ICharactersSystem>().FixedTick(GetClock().DeltaTime());
    }

    Container* _container{};
    bool _playing = false;
};

/// A small world made of the templates in test_world/: the products "WOOD", "STONE" and "MONEY", the characters
/// "PLAYER", "PORTER", "WALKER" and "CUSTOMER", trees of three breaks of 10, and a purse of 100.
class WorldTest : public LoggedInTest {
protected:
    // The types are registered before a scene is loaded, because scenes name their components by
    // them. Of the three products only "WOOD" and "MONEY" have a pickup, and "MONEY" is tied to
    // the currency "money", which starts at 100.
    void Prepare(Container&) override {
        Zandor::RegisterFrameworkTypes(GetTypes());
        GetTypes().Add<WorldLoop>();
        PutSettings("ProductSettings", R"({"Products": [
            {"Id": "WOOD", "Template3D": {"template": "test_world/product", "with": {"id": "WOOD"}}},
            {"Id": "STONE", "Template3D": {"template": "test_world/product", "with": {"id": "STONE"}}},
            {"Id": "MONEY", "Template3D": {"template": "test_world/product", "with": {"id": "MONEY"}},
             "_hasCurrencyAssociated": true, "_currencyAssociated": "money"}]})");
        PutSettings("PickupProductSettings", R"({"Pickups": [{"Type": "WOOD", "Template": "@test_world/pickup"},
                                                             {"Type": "MONEY", "Template": "@test_world/pickup"}]})");
        PutSettings("CharactersSettings", R"({"Characters": [
            {"Type": "PLAYER", "Template": "@test_world/player"}, {"Type": "PORTER", "Template": "@test_world/porter"},
            {"Type": "WALKER", "Template": "@test_world/walker"}, {"Type": "CUSTOMER", "Template": "@test_world/customer"},
            {"Type": "GHOST", "Template": "@test_world/porter", "ControllerType": "unbound"}]})");
        PutSettings("FarmingSpotsSettings", R"({"spots": [
            {"type": "TREE", "productId": "WOOD", "breakingPoints": 3, "healthPoints": 10, "activationCooldown": 60}]})");
        PutSettings("SlotsSettings", R"({"ValidSlotTypes": ["SEAT"]})");
        PutSettings("ZandorCurrencySettings", R"({"Currencies": [{"Type": "money", "InitialAmount": 100}]})");
    }

    /// Loads the scene and the saved game, if there is one, and begins to play.
    void PlayScene(std::string_view name) {
        // The order matters. Loop() finds the component by the name "Systems", so the scene has to
        // be loaded and has to contain that object. The save goes into systems that are already
        // initialized, and before Play() initializes the components, so that these start from the
        // loaded state.
        GetScenes().Load(name);
        Loop().InitializeSystems();
        if (_saved) {
            EXPECT_TRUE(Answer([](auto done) { The<Zandor::ISaveSystem>().Preload(done); }));
            EXPECT_TRUE(Answer([](auto done) { The<Zandor::ISaveSystem>().LoadSystems(done); }));
        }
        Loop().Play();
    }
    /// The same for the systems and these objects, written without the list's brackets.
    void PlayObjects(std::string_view objects = {}) {
        // Doubled braces are literal ones to fmt; only the single pair near the end is replaced by
        // the objects, which follow the systems in the same list.
        GetContent().Put(
            Scenes::FileOf("objects"),
            fmt::format(R"({{"objects": [{{"template": "test_world/systems", "name": "Systems"}}, {}]}})", objects));
        PlayScene("objects");
    }
    void SaveAndRestart() {
        // A failed save leaves the flag false, so the next PlayScene() would start afresh rather
        // than try to load.
        _saved = Answer([](auto done) { The<Zandor::ISaveSystem>().Save(false, done); });
        EXPECT_TRUE(_saved);
        FinishCalls();
        RestartAndLogIn();
    }

    static WorldLoop& Loop() { return Get<WorldLoop>("Systems"); }
    template <class T>
    static T& The() {
        return Loop().The<T>();
    }
    /// Its id is its kind, unless one is given.
    static std::shared_ptr<Zandor::ICharacterController> Spawn(std::string_view kind, Vec3 at = Vec3(0),
                                                               std::string_view id = {}) {
        // Two characters of one kind need ids of their own, or both would go by the same one, such
        // as "PORTER".
        auto character = The<Zandor::ICharactersSystem>().Create(kind, id.empty() ? kind : id);
        character->Navigator()->PlaceAt(at, FromEuler(Vec3(0)));
        return character;
    }
    static Vec3 PositionOf(const Zandor::ICharacterController& character) {
        return character.GetPosition(Zandor::ICharacterPositions::CENTER);
    }
    static double Money() { return The<Zandor::CurrenciesUseCases>().GetCurrencyAmount("money"); }

private:
    static void PutSettings(std::string_view name, std::string text) {
        GetContent().Put(fmt::format("settings/{}.jsonc", name), std::move(text));
    }
    // Turns a call that answers through a callback into a plain result by running frames until the
    // answer is there. The callback shares ownership of the answer, so one that comes after the
    // wait has given up still writes to live memory. No answer in time counts as false, and the &&
    // keeps the empty optional from being read then.
    bool Answer(const std::function<void(Zandor::PersistenceCallback)>& ask) {
        const auto answer = std::make_shared<std::optional<bool>>();
        ask([answer](bool success) { *answer = success; });
        return RunUntil([&] { return answer->has_value(); }) && **answer;
    }

    bool _saved = false;
};

// Compares by distance rather than by coordinate, and 0.02 itself is already too far: 0.015 off
// along two axes is about 0.021, which fails. The position is written to the listener so that a
// failure shows where the thing stood.
MATCHER_P(IsNear, point, "") {
    *result_listener << fmt::format("is at ({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, point) < 0.02f;
}

}  // namespace Norvane::Testing
