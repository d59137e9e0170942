/*
 * Fills the container of each sample scene with the modules that its game system has injected.
 * Small scenes name their modules as template arguments of ModulesInstaller and need no code of
 * their own. The three larger installers first bind objects of the scene, then run module
 * installers through InstallInOrder, with the camera apart because it needs a component from the
 * scene. Their Ref fields are dereferenced unchecked, so the scene has to set them before
 * InstallBindings runs.
 */
#include "devtools/samples/installers.h"

#include "app/purchases/purchases.h"
#include "framework/core/bonuses/bonus_services.h"
#include "framework/core/camera/camera_service.h"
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
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "framework/world/pickups/pickups.h"
#include "framework/world/queues/queues.h"
#include "framework/world/slots/slots.h"

namespace Norvane::Samples {

using namespace Zandor;

namespace {

// Install is called on the type, so no installer object is made. The comma fold keeps the order of
// the template arguments.
template <class... Installers>
void InstallInOrder(Container& container) {
    (Installers::Install(container), ...);
}

// The object has to carry an IMainCameraBehaviour. This extra argument is why the camera cannot
// stand in an InstallInOrder list, which passes the container alone.
void InstallCamera(Container& container, const SceneObject& behaviourObject) {
    CameraModuleInstaller::Install(container, behaviourObject.RequireComponent<IMainCameraBehaviour>());
}

// The part that CustomTestInstaller and CleanersTestInstaller have in common.
// EmployeesTestSceneInstaller keeps a list of its own, without zones, queues or path finding, so a
// module added here does not reach it.
void InstallWorldModules(Container& container) {
    InstallInOrder<CharactersModuleInstaller, SensorModuleInstaller, CurrenciesModuleInstaller, ProductsModuleInstaller,
                   ZonesModuleInstaller, FlyingProductsModuleInstaller, PriceAreaModuleInstaller, SaveModuleInstaller,
                   ComponentsSystemModuleInstaller, GameStateSystemModuleInstaller, QueuesModuleInstaller,
                   PathfindingModuleInstaller, DepositModuleInstaller, SlotsModuleInstaller>(container);
}

// The classes below derive from this with empty bodies instead of being aliases: two aliases with
// the same modules would be one type, while each class can be registered as its own.
template <class... Installers>
class ModulesInstaller : public Component, public IInstaller {
    void InstallBindings(Container& container) override { InstallInOrder<Installers...>(container); }
};

}  // namespace

class CurrenciesTestInstaller : public ModulesInstaller<CurrenciesModuleInstaller> {};
class SaveTestInstaller : public ModulesInstaller<CurrenciesModuleInstaller, SaveModuleInstaller> {};
class ComponentsSystemTestSceneInstaller
    : public ModulesInstaller<GameStateSystemDomainInstaller, ComponentsSystemDomainInstaller> {};
class DepositsTestSceneInstaller
    : public ModulesInstaller<FlyingProductsModuleInstaller, DepositModuleInstaller, ProductsModuleInstaller> {};
class FlyingProductsTestSceneInstaller
    : public ModulesInstaller<FlyingProductsModuleInstaller, ProductsModuleInstaller> {};
class ZandorQueuesTestSceneInstaller : public ModulesInstaller<QueuesDomainInstaller> {};

/// For a scene whose currencies change, since every change is announced to the requirements.
class SampleRequirementsInstaller : public ModulesInstaller<RequirementsModuleInstaller> {};

/// For a scene with price areas, which report their completion as a statistic. These statistics are not saved.
class SampleStatisticsInstaller : public Component, public IInstaller {
    void InstallBindings(Container& container) override {
        StatisticsModuleInstaller::Install(container);
        // Has to follow the install, which would otherwise put the binding back.
        // CustomTestInstaller installs the same module and leaves this service bound.
        container.Unbind<IStatisticsPersistenceService>();
    }
};

void CustomTestInstaller::Fields(FieldList& field) {
    field("_mainCameraBehaviour", _mainCameraBehaviour);
    field("_worldCamera", _worldCamera);
    field("_poolTransform", _poolTransform);
}

void CustomTestInstaller::InstallBindings(Container& container) {
    // The scene's objects are bound before the modules, so they are already there for an installer
    // that looks for them. The names keep these bindings apart from others of the same type.
    container.Instance<Camera>(*_worldCamera, "World");
    container.Instance<Transform>(*_poolTransform, "PoolParent");
    InstallWorldModules(container);
    InstallCamera(container, *_mainCameraBehaviour);
    InstallInOrder<ConsequencesModuleInstaller, Core::PurchasesModuleInstaller, BonusesModuleInstaller,
                   VipsModuleInstaller, FixedWorkerSpotModuleInstaller, FarmingSpotsModuleInstaller,
                   PickupProductModuleInstaller, StatisticsModuleInstaller, RequirementsModuleInstaller>(container);
}

void CleanersTestInstaller::InstallBindings(Container& container) {
    container.Instance<Camera>(*_worldCamera, "World");
    InstallWorldModules(container);
    // Takes the object of the world camera itself, where the other two installers have a separate
    // _mainCameraBehaviour field.
    InstallCamera(container, _worldCamera->GetObject());
    InstallInOrder<ConsequencesModuleInstaller, BonusesModuleInstaller>(container);
}

void EmployeesTestSceneInstaller::Fields(FieldList& field) {
    field("_mainCameraBehaviour", _mainCameraBehaviour);
    field("_worldCamera", _worldCamera);
}

void EmployeesTestSceneInstaller::InstallBindings(Container& container) {
    container.Instance<Camera>(*_worldCamera, "World");
    InstallCamera(container, *_mainCameraBehaviour);
    // EmployeesModuleInstaller appears in this list alone, so EmployeesTestGameSystem depends on
    // this installer for its _employeesSystem.
    InstallInOrder<CurrenciesModuleInstaller, ComponentsSystemModuleInstaller, GameStateSystemModuleInstaller,
                   CharactersModuleInstaller, EmployeesModuleInstaller, PriceAreaModuleInstaller, SensorModuleInstaller,
                   SaveModuleInstaller, FlyingProductsModuleInstaller, ProductsModuleInstaller, SlotsModuleInstaller,
                   RequirementsModuleInstaller, ConsequencesModuleInstaller, DepositModuleInstaller,
                   FarmingSpotsModuleInstaller>(container);
}

// ModulesInstaller is not listed, only the classes made from it. An installer missing here is
// unknown to the registry.
void RegisterSampleInstallerTypes(TypeRegistry& types) {
    types.Add<CustomTestInstaller, CleanersTestInstaller, EmployeesTestSceneInstaller, CurrenciesTestInstaller,
              SaveTestInstaller, ComponentsSystemTestSceneInstaller, DepositsTestSceneInstaller,
              FlyingProductsTestSceneInstaller, ZandorQueuesTestSceneInstaller, SampleRequirementsInstaller,
              SampleStatisticsInstaller>();
}

}  // namespace Norvane::Samples
