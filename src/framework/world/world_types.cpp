/*
 * Gathers the registrations of the world modules into one call, handing the same registry to each
 * in turn.
 */
#include "framework/world/world_types.h"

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

namespace Norvane::Zandor {

// A new module with types of its own needs its header included above and its call added here. Each
// module keeps its own list, as `RegisterSlotsTypes` does for its settings and components, so a
// type added to a module listed here needs no change in this function.
void RegisterFrameworkWorldTypes(TypeRegistry& types) {
    RegisterProductsTypes(types);
    RegisterFlyingProductsTypes(types);
    RegisterDepositsTypes(types);
    RegisterSensorsTypes(types);
    RegisterPickupsTypes(types);
    RegisterSlotsTypes(types);
    RegisterQueuesTypes(types);
    RegisterCharactersTypes(types);
    RegisterPathfindingTypes(types);
    RegisterFarmingSpotsTypes(types);
    RegisterAlertsTypes(types);
    RegisterParticleAnimationsTypes(types);
}

}  // namespace Norvane::Zandor
