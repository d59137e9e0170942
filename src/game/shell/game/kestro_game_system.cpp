/*
 * Runs the life cycle of the game scene by calling a large set of injected systems in fixed
 * orders. Initialize sets them up but holds ticking and saving until OnTimeAwaySimulated, after
 * which Tick and FixedTick drive them and a loss of focus saves. Dispose unloads the city before
 * it takes the systems down, and ResetCitySystems empties only those tied to a city. Each
 * operation names its own systems, so a new one must be added to the tuple and to each list that
 * should reach it.
 */
#include "game/shell/game/kestro_game_system.h"

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/camera/camera_service.h"
#include "framework/core/components/listeners_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/employees/employees.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/save/save_system.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/core/zones/zones.h"
#include "framework/world/alerts/alerts.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/particle_animations/particle_animations.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "framework/world/pickups/pickups.h"
#include "framework/world/products/products.h"
#include "framework/world/queues/queues.h"
#include "framework/world/slots/slots.h"
#include "game/contracts/ui_system.h"
#include "game/progression/ads/video.h"
#include "game/progression/economy/managers.h"
#include "game/progression/economy/vips.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/targetables.h"
#include "game/progression/guidance/tutorials.h"
#include "game/progression/orders/goals.h"
#include "game/progression/orders/orders.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_tools.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

using namespace Zandor;
using UI::IValueCacheSystem;

/// The collaborators, by their interface. Each operation calls the systems in the order in which they are named.
struct KestroGameSystem::Systems {
    // Looks the pointer up by its type, so an interface must stand exactly once in the tuple, and
    // asking for one that is not there does not compile.
    template <class System>
    System& Get() const {
        return Require(std::get<System*>(all));
    }
    // Runs from left to right without a guard: an exception stops the sequence and reaches the
    // caller, unlike in Tick.
    template <class... System>
    void Initialize() const {
        (Get<System>().Initialize(), ...);
    }
    /// A system that throws is logged, and the systems after it still tick.
    template <class... System>
    void Tick(float deltaTime) const {
        (TickOne(Get<System>(), deltaTime), ...);
    }
    // Only what the system's own Tick throws is caught. The collaborator is fetched before this
    // call, so a missing one is not hidden by the log.
    template <class System>
    static void TickOne(System& system, float deltaTime) {
        try {
            system.Tick(deltaTime);
        } catch (...) {
            // typeid on a reference to a polymorphic object gives its actual class, so the log
            // names the implementation and not the interface.
            Log::CurrentException(fmt::format("{} failed to tick", ShortTypeName(typeid(system))));
        }
    }
    template <class... System>
    void Dispose() const {
        (Get<System>().Dispose(), ...);
    }

    // The order of this tuple has no effect on the order of calls.
    std::tuple<ISensorsSystem*, ICharactersSystem*, IFlyingProductsSystem*, ICurrenciesSystem*, IKestroUISystem*,
               IGameStateSystem*, IZonesSystem*, IQueuesSystem*, ISaveSystem*, IDepositsSystem*, ICameraService*,
               ITimedJobsSystem*, IParticleAnimationsSystem*, IPriceAreaSystem*, ISlotsSystem*, IBonusesSystem*,
               IPathfindingSystem*, IFarmingSpotsSystem*, IPickupProductSystem*, IRequirementsSystem*,
               IValueCacheSystem*, IFarmingToolsSystem*, IAlertsSystem*, IProductPoolService*, IEmployeesSystem*,
               ICitiesSystem*, IComponentPersistenceService*, IListenersSystem*, IKestroVipsSystem*, IVideoSystem*,
               ICameraPointsSystem*, ITargetableSystem*, ITutorialsSystem*, IManagersSystem*, IKestroGoalsSystem*,
               IOrdersSystem*, IRotatingOrdersService*, IMenuQueueService*>
        all;
};

KestroGameSystem::KestroGameSystem() : _systems(std::make_unique<Systems>()) {}

// Defined here, where Systems is a complete type, because the unique_ptr needs that to delete it.
KestroGameSystem::~KestroGameSystem() = default;

void KestroGameSystem::InjectDependencies(Injector& inject) {
    // Expands the tuple into one injection call with all the pointers as arguments, so a new entry
    // is injected without any further code.
    std::apply(inject, _systems->all);
}

// Experience and rotating orders are initialised with each city, and component persistence by the save system.
void KestroGameSystem::Initialize() {
    _systems->Get<IGameStateSystem>().SetGameState(EGameState::INITIALIZATION);
    // Set again on each Initialize, and before any system is set up, so that play is already held
    // if the scene is entered a second time.
    _isTimeAwayPending = true;
    _systems
        ->Initialize<IVideoSystem, IListenersSystem, ICitiesSystem, ISensorsSystem, ICurrenciesSystem, IZonesSystem,
                     IFlyingProductsSystem, ICharactersSystem, IQueuesSystem, ISaveSystem, IDepositsSystem,
                     ITimedJobsSystem, IParticleAnimationsSystem, IPriceAreaSystem, ISlotsSystem, IBonusesSystem,
                     IPickupProductSystem, IRequirementsSystem, IValueCacheSystem, IFarmingToolsSystem, IAlertsSystem,
                     IProductPoolService, IEmployeesSystem, IFarmingSpotsSystem, IKestroVipsSystem, IKestroUISystem,
                     IManagersSystem, ITargetableSystem, ICameraPointsSystem, ICameraService, IPathfindingSystem>();
    // Saves can be held only once the save system is initialised. The hold lasts until
    // OnTimeAwaySimulated releases it, so the loaded save is not overwritten before the time away
    // has been counted.
    _systems->Get<ISaveSystem>().HoldSaves();
    _systems->Get<IPathfindingSystem>().SetRebuildingAllowed(true);
    // These four come after the main list, so they start with the other systems initialised, saves
    // held and path rebuilding allowed.
    _systems->Initialize<ITutorialsSystem, IKestroGoalsSystem, IOrdersSystem, IMenuQueueService>();
    _systems->Get<IGameStateSystem>().SetGameState(EGameState::RUNTIME);
    // Set last, so Dispose does its work only after an initialisation that ran to its end.
    _isInitialized = true;
}

void KestroGameSystem::OnTimeAwaySimulated() {
    // Lifts both holds that Initialize placed, the one on ticking and the one on saving.
    _isTimeAwayPending = false;
    _systems->Get<ISaveSystem>().ReleaseSaves();
}

void KestroGameSystem::Tick(float deltaTime) {
    if (!IsRunning()) return;
    // The save system ticks last, after the other systems have moved their state for this frame.
    _systems->Tick<ISensorsSystem, ICharactersSystem, IFlyingProductsSystem, ICameraService, ITimedJobsSystem,
                   IDepositsSystem, IKestroUISystem, IPathfindingSystem, IFarmingSpotsSystem, IPickupProductSystem,
                   IAlertsSystem, IKestroVipsSystem, IBonusesSystem, IVideoSystem, IFarmingToolsSystem,
                   ITutorialsSystem, IKestroGoalsSystem, IOrdersSystem, IRotatingOrdersService, ISaveSystem>(deltaTime);
}

void KestroGameSystem::FixedTick(float deltaTime) {
    // Characters are the only system driven at the fixed step; they also take part in the normal
    // tick.
    if (IsRunning()) _systems->Get<ICharactersSystem>().FixedTick(deltaTime);
}

Routine KestroGameSystem::Dispose() {
    // A call before Initialize, or a second one after the systems are gone, ends here without
    // touching them.
    if (!_isInitialized) co_return;
    // Awaited first, because the city is unloaded while the systems it relies on are still alive.
    co_await _systems->Get<ICitiesSystem>().Dispose();
    // This order is its own and not the reverse of Initialize: the product pool goes first and
    // pathfinding last.
    _systems->Dispose<IProductPoolService, ITutorialsSystem, IKestroUISystem, IListenersSystem, ISensorsSystem,
                      ICurrenciesSystem, IFlyingProductsSystem, IDepositsSystem, IZonesSystem, ICharactersSystem,
                      IQueuesSystem, ITimedJobsSystem, IParticleAnimationsSystem, IPriceAreaSystem, ISlotsSystem,
                      IBonusesSystem, IPickupProductSystem, IRequirementsSystem, IFarmingToolsSystem, IAlertsSystem,
                      IEmployeesSystem, IFarmingSpotsSystem, IKestroVipsSystem, IVideoSystem, ITargetableSystem,
                      IManagersSystem, IKestroGoalsSystem, IOrdersSystem, IRotatingOrdersService, IMenuQueueService,
                      IPathfindingSystem>();
    // Cleared only after the last system is disposed, which leaves the object ready for another
    // Initialize.
    _isInitialized = false;
}

void KestroGameSystem::ResetCitySystems() {
    // Dispose serves here to empty systems that stay in use, so the initialised flag is left alone
    // and nothing is initialised again. Component persistence is emptied here and not in the full
    // Dispose.
    _systems->Dispose<IComponentPersistenceService, IFarmingSpotsSystem, IDepositsSystem, IEmployeesSystem,
                      IKestroVipsSystem, IZonesSystem>();
}

void KestroGameSystem::OnLoseFocus() {
    // While the game is not running, for example before the time away is simulated, losing focus
    // writes nothing, so a half-prepared state does not replace the save.
    if (IsRunning()) _systems->Get<ISaveSystem>().Save(false, nullptr);
}

void KestroGameSystem::WhenFocusChanged(bool focused) {
    if (!focused) OnLoseFocus();
}

void KestroGameSystem::WhenPauseChanged(bool paused) {
    // Pausing and losing focus share one path. If both are reported for the same switch away, each
    // asks for a save.
    if (paused) OnLoseFocus();
}

}  // namespace Norvane::Kestro
