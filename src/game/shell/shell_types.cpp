/*
 * Gathers the shell's types into one registry: some are added here by name, the others by the
 * register functions of their own features. A type that neither way adds stays unknown to the
 * registry.
 */
#include "game/shell/shell_types.h"

#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/game_installer.h"
#include "game/shell/game/game_tasks.h"
#include "game/shell/game/static_tables.h"
#include "game/shell/game/timed_job_view.h"
#include "game/shell/production/conversors.h"
#include "game/shell/production/pickups.h"
#include "game/shell/production/price_areas.h"
#include "game/shell/production/products.h"
#include "game/shell/production/selling.h"

namespace Norvane::Kestro {

void RegisterShellTypes(TypeRegistry& types) {
    types.Add<GameDomainInstaller, KestroGameInstaller, KestroGameSystem, KestroTimedJobView, TimedJobsSettings>();
    // Zones, price areas and products have no register function of their own, so a new component
    // of theirs has to be added to this list.
    types.Add<KestroZoneBehaviour, KestroPriceAreaVisual, KestroPickupProductSettings, ProductsShortcuts>();
    RegisterGameTaskTypes(types);
    RegisterCitiesTypes(types);
    RegisterCharactersTypes(types);
    RegisterFarmingToolsTypes(types);
    RegisterFarmingSpotsTypes(types);
    RegisterDepositsTypes(types);
    RegisterConversorsTypes(types);
    RegisterSellingTypes(types);
}

}  // namespace Norvane::Kestro
