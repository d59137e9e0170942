/*
 * Runs the framework's core modules in a small scene, with `CoreSurroundings` in place of the
 * menus, flights and pathfinding. `Prepare` puts the types, settings and templates in place;
 * `Start` then loads a scene whose installer binds the modules, initializes the systems, loads the
 * save and only then initializes the scene's components. `SaveAndRestart` goes through the same
 * steps again on what was saved. Tests reach the systems through the container of the scene that
 * `Start` loaded, so `Start` comes before `The`, `Amount` and `Save`.
 */
#pragma once

#include "framework/core/bonuses/bonus_services.h"
#include "framework/core/consequences/consequences.h"
#include "framework/core/currencies/currency_services.h"
#include "framework/core/employees/employees.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/price_areas/price_area_settings.h"
#include "framework/core/save/save_services.h"
#include "framework/core/statistics/statistics.h"
#include "framework/core/vips/vip_services.h"
#include "framework/core/zones/zone_services.h"
#include "framework/framework_types.h"
#include "framework/world/characters/character_behaviours.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "support/logged_in.h"

namespace Norvane::Testing {

/// Stands in for the menus, the flights and the walking grid, and notes what is asked of them.
struct CoreSurroundings : Zandor::IZandorUIEventListener, Zandor::IFlyingProductsSystem, Zandor::IPathfindingSystem {
    // Noted as the type and then the signed amount: spending 2.5 money gives "money -2.5".
    void CurrencySpent(std::string_view type, double amount) override { Note(type, fmt::format("-{}", amount)); }
    void CurrencyAdded(std::string_view type, double amount) override { Note(type, fmt::format("+{}", amount)); }
    void VipActivated(std::string_view id) override { Note(id, "activated"); }
    void VipDismissed(std::string_view id) override { Note(id, "dismissed"); }
    void VipTimedOut(std::string_view id) override { Note(id, "timed out"); }
    // Only the product is kept. The callback is dropped, so whatever a caller leaves to be done on
    // landing does not happen in these tests.
    void DoLaunch(std::string_view product, Vec3, Ref<Transform>, float, Vec3, Zandor::FlyingProductCallback) override {
        flights.emplace_back(product);
    }
    void Rebuild() override { ++rebuilds; }
    void Initialize() override {}
    void Dispose() override {}
    void Tick(float) override {}
    void SetRebuildingAllowed(bool) override {}

    void Note(std::string_view what, std::string_view event) {
        menuEvents.push_back(fmt::format("{} {}", what, event));
    }
    // Empties the list as it gives it, so each call answers only for the events since the one
    // before.
    std::vector<std::string> TakeMenuEvents() { return std::exchange(menuEvents, {}); }

    std::vector<std::string> menuEvents, flights;
    int rebuilds = 0;
};

/// A carried stack that is only numbers.
struct CountedStack : Zandor::CharacterDepositBehaviour {
    void InitializeDeposit(Zandor::ICharacterController&) override {}
    int GetProductAmount(std::string_view product) const override { return held.Get(product); }
    bool SubstractProduct(std::string_view product, int amount) override { return (held[product] -= amount) >= 0; }
    Vec3 GetFirstProductGlobalPosition(std::string_view) const override { return Vec3(0); }

    OrderedMap<std::string, int> held;
};

struct CoreTestInstaller : Component, IInstaller {
    void InstallBindings(Container& container) override {
        using namespace Zandor;
        // The braced list is deduced as one type, so a module can be added here only if its
        // `Install` has the same signature as the others.
        for (const auto install :
             {GameStateSystemModuleInstaller::Install, ComponentsSystemModuleInstaller::Install,
              SaveModuleInstaller::Install, RequirementsModuleInstaller::Install, ConsequencesModuleInstaller::Install,
              CurrenciesModuleInstaller::Install, BonusesModuleInstaller::Install, StatisticsModuleInstaller::Install,
              ZonesModuleInstaller::Install, PriceAreaModuleInstaller::Install, VipsModuleInstaller::Install,
              EmployeesModuleInstaller::Install, FixedWorkerSpotModuleInstaller::Install,
              ProductsModuleInstaller::Install, DepositModuleInstaller::Install, CharactersModuleInstaller::Install}) {
            install(container);
        }
        container.Single<CoreSurroundings, IZandorUIEventListener, IFlyingProductsSystem, IPathfindingSystem>();
        // Both repositories are read from the content that `Prepare` puts, so that content must be
        // there before the scene with this installer loads.
        GetContent().FindAsset<BonusesRepository>("settings/BonusesRepository")->InstallBindings(container);
        GetContent().FindAsset<ZonesRepository>("settings/ZonesRepository")->InstallBindings(container);
    }
};

/// The framework's core modules, saving for real, in a scene that starts the way a game does.
class FrameworkCoreTest : public LoggedInTest {
protected:
    void Prepare(Container&) override {
        Zandor::RegisterFrameworkTypes(GetTypes());
        GetTypes().Add<CoreTestInstaller, CountedStack>();
        const auto put = [](std::string_view path, std::string text) {
            GetContent().Put(fmt::format("{}.jsonc", path), std::move(text));
        };
        // Money is listed twice, with 100 and with 5, so the settings hold a repeated type. Gold
        // names no initial amount, and gems stand in the premium list.
        put("settings/ZandorCurrencySettings", R"({"Currencies": [{"Type": "money", "InitialAmount": 100},
            {"Type": "money", "InitialAmount": 5}, {"Type": "gold"}], "PremiumCurrencies": [{"Type": "gems"}]})");
        // Two bonuses share the type SPEED, one with three values and one with a single value, so
        // a test can have both act on the same type.
        put("settings/BonusesRepository", R"({"_bonuses": [{"_id": "boots", "_type": "SPEED", "_values": [2, 3, 5]},
            {"_id": "coffee", "_type": "SPEED", "_values": [10]}]})");
        put("settings/ZonesRepository", R"({"_zones": [{"id": "farm", "maxLevel": 2}]})");
        put("settings/PriceAreaSettings", "{}");
        // MONEY is the one product tied to a currency; WOOD and STONE are plain products.
        put("settings/ProductSettings", R"({"Products": [{"Id": "WOOD"}, {"Id": "STONE"},
            {"Id": "MONEY", "_hasCurrencyAssociated": true, "_currencyAssociated": "money"}]})");
        // Both characters are built from the same template, and so both carry a `CountedStack`;
        // only the worker names a controller type.
        put("settings/CharactersSettings", R"({"Characters": [{"Type": "PLAYER", "Template": "@core_character"},
            {"Type": "WORKER", "Template": "@core_character", "ControllerType": "employee"}]})");
        put("templates/core_character", R"({"components": {"CharacterControllerBehaviour": {"_centerPoint": "."},
            "CharacterNavigatorTween": {}, "CountedStack": {}}})");
        put("templates/core_zone", R"({"params": {"status": "UNBUILT"},
            "components": {"TemplateUniqueIdProvider": {"_uniqueId": "$name", "TemplateId": "farm"},
                "ZoneBehaviour": {"zoneType": {"Name": "FARM"}, "_initialValues": {"status": "$status"}}}})");
        // `$name` fills both the unique id and the ID of the price data, so the two cannot drift
        // apart. `price` is handed on as the area's requirements.
        put("templates/core_area", R"({"params": {"price": "$required"},
            "components": {"FixedUniqueIdProvider": {"_uniqueId": "$name"}, "PriceAreaBehaviour": {},
                "PriceAreaImmediateRepository": {"_data": {"ID": "$name", "_requirements": "$price"}},
                "RequirementsBehaviour": {}, "RequirementsToPriceAreaBehaviour": {}}})");
    }

    /// `objects` are the items of a scene's list. Gives what the loading of the systems answered.
    bool Start(std::string objects = {}) {
        using namespace Zandor;
        // Kept so that `SaveAndRestart` can build the same scene again when it is given no other.
        _objects = std::move(objects);
        // The installer comes first in the list. With no objects the text ends in a comma before
        // the bracket, so the scene reader has to accept a trailing comma. The load is additive,
        // to keep the scenes that are already there.
        _scene =
            Load(fmt::format(R"([{{"name": "Installer", "components": {{"CoreTestInstaller": {{}}}}}}, {}])", _objects),
                 LoadMode::Additive);
        // Initialized strictly in the order written, the save system first; moving a name in this
        // list changes the order of the start.
        InitializeAll<ISaveSystem, IRequirementsSystem, ICurrenciesSystem, IBonusesSystem, IZonesSystem,
                      IPriceAreaSystem, IVipsSystem, ICharactersSystem, IDepositsSystem, IEmployeesSystem,
                      IFixedWorkerSpotSystem>();
        The<IGameStateSystem>().SetGameState(EGameState::RUNTIME);

        // Empty until the load has answered, which tells "no answer yet" from "answered false".
        std::optional<bool> loaded;
        // The load of the systems is started from the callback of the preload, whatever the
        // preload itself answered; only the second answer counts.
        The<ISaveSystem>().Preload([&](bool) { The<ISaveSystem>().LoadSystems([&](bool ok) { loaded = ok; }); });
        EXPECT_TRUE(RunUntil([&] { return loaded.has_value(); }));
        // Comes after the wait, so the scene's components start once the systems have had their
        // chance to load what was saved.
        The<IComponentsSystem>().InitializeSceneComponents(*_scene);
        Frames(2);
        // A load that never answers fails the expectation above and gives false here.
        return loaded.value_or(false);
    }

    void Save() {
        // No frame runs between the call and the check, so the save must answer before `Save`
        // returns. `FinishCalls` comes after that, for what is still under way.
        bool saved = false;
        The<Zandor::ISaveSystem>().Save(false, [&](bool ok) { saved = ok; });
        EXPECT_TRUE(saved);
        FinishCalls();
    }
    /// Starts the program again, with the same scene unless another is given.
    bool SaveAndRestart(std::optional<std::string> objects = std::nullopt) {
        // The order matters: the save must be finished before the runtime goes, and `Start` needs
        // the new runtime, logged in.
        Save();
        RestartAndLogIn();
        return Start(objects.value_or(_objects));
    }

    // The container of the scene from the latest `Start`; references taken from it before a
    // restart must not be used after it.
    Container& SceneContainer() { return _scene->GetContainer(); }
    template <class T>
    T& The() {
        return SceneContainer().Resolve<T>();
    }
    double Amount(std::string_view currency) { return The<Zandor::CurrenciesUseCases>().GetCurrencyAmount(currency); }

private:
    template <class... Systems>
    void InitializeAll() {
        (The<Systems>().Initialize(), ...);
    }

    Ref<Scene> _scene;
    std::string _objects;
};

}  // namespace Norvane::Testing
