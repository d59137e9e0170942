/*
 * Enters the component classes of the legacy modules in one type registry: gacha and sales views,
 * tutorial types and the installers of the game systems. A new legacy component belongs in this
 * list, together with the include of its header.
 */
#include "legacy/legacy_types.h"

#include "legacy/achievements/achievements.h"
#include "legacy/buildings/building_system.h"
#include "legacy/buildings/buildings_events_dispatcher.h"
#include "legacy/chests/chest_system.h"
#include "legacy/clans/clan_system.h"
#include "legacy/combat_log/combat_log.h"
#include "legacy/friends/friends_system.h"
#include "legacy/gacha/gacha_views.h"
#include "legacy/inbox/inbox_system.h"
#include "legacy/items/item_system.h"
#include "legacy/quests/quests_system.h"
#include "legacy/sales/sales.h"
#include "legacy/sales/sales_menu.h"
#include "legacy/seasons/season_system.h"
#include "legacy/tutorial/tutorial_controller.h"
#include "legacy/warehouses/warehouses.h"

namespace Norvane::Core {

void RegisterLegacyTypes(TypeRegistry& types) {
    // Only the concrete prize views appear; their base GachaPrizeView has a pure virtual method
    // and cannot be created.
    types.Add<IconGachaView, CharacterGachaView, ExampleGachaMenu, SaleButton, ExampleSalesMenu>();
    // The tutorial keeps its own list, so its types are added there.
    Tutorial::RegisterTutorialTypes(types);
    types.Add<DIWarehousesInstaller, DIFactoriesInstaller, FunnelSystemInstaller>();
    types.Add<DICharacterInstaller, DIPlayerInstaller, DIChestInstaller, DIGachaInstaller>();
    types.Add<DIBuildingInstaller, DIBuildingServiceInstaller, DIBuildingsEventsDispatcher>();
    types.Add<DIItemInstaller, DIItemServiceInstaller, DIInventoryServiceInstaller>();
    types.Add<DIFriendSystemInstaller, DIQuestsSystemInstaller, DISeasonsInstaller, DIInboxSystemInstaller>();
    types.Add<DiClanSystemInstaller, DiCombatLogInstaller, Achievements::DiAchievementSystemInstallerExampe>();
}

}  // namespace Norvane::Core
