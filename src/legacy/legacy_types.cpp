#include "legacy/legacy_types.h"

#include "legacy/buildings/building_system.h"
#include "legacy/buildings/buildings_events_dispatcher.h"
#include "legacy/chests/chest_system.h"
#include "legacy/items/item_system.h"
#include "legacy/sales/sales.h"
#include "legacy/warehouses/warehouses.h"

namespace Norvane::Core {

void RegisterLegacyTypes(TypeRegistry& types) {
    types.Add<DIWarehousesInstaller, DIFactoriesInstaller, FunnelSystemInstaller>();
    types.Add<DICharacterInstaller, DIPlayerInstaller, DIChestInstaller, DIGachaInstaller>();
    types.Add<DIBuildingInstaller, DIBuildingServiceInstaller, DIBuildingsEventsDispatcher>();
    types.Add<DIItemInstaller, DIItemServiceInstaller, DIInventoryServiceInstaller>();
}

}  // namespace Norvane::Core
