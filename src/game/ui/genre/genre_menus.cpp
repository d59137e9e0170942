/*
 * Adds the controllers, views and widgets of the shop, settings, VIP and video multiplier menus to
 * the type registry it is given.
 */
#include "game/ui/genre/genre_menus.h"

#include "game/ui/genre/settings_menu.h"
#include "game/ui/genre/shop/shop_menu.h"
#include "game/ui/genre/video_multiplier.h"
#include "game/ui/genre/vip_menu.h"

namespace Norvane::Zandor {

// Registers exactly the types named here, with one call for each menu. A new type that scene
// content refers to has to be added to its menu's list.
void RegisterGenreMenusTypes(TypeRegistry& types) {
    types.Add<ShopSettings, ZandorShopMenuController, ZandorShopMenuView, ShopSectionWidget, InAppPurchaseWidget,
              InGamePurchaseWidget, ShopNavigationWidget, ShopNavigationTabButtonsGroup, ShopNavigationTabButton,
              ElementVisibilityComponent, TestVisibilityCondition>();
    types.Add<ZandorSettingsMenuController, ZandorSettingsMenuView, GameCenterWidget>();
    types.Add<ZandorVipMenuController, ZandorVipMenuView, VIPWidget>();
    types.Add<ZandorVideoMultiplierMenuController, ZandorVideoMultiplierMenuView, VideoMultiplierWidget,
              VideoMultiplierActiveState, VideoMultiplierInactiveState>();
}

}  // namespace Norvane::Zandor
