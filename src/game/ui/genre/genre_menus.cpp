#include "game/ui/genre/genre_menus.h"

#include "game/ui/genre/settings_menu.h"
#include "game/ui/genre/shop/shop_menu.h"
#include "game/ui/genre/video_multiplier.h"
#include "game/ui/genre/vip_menu.h"

namespace Norvane::Zandor {

void ZandorMenuServicesInstaller::Install(Container& container) {
    container.Single<ShopMenuService, IShopMenuService>();
    container.Single<ZandorSettingsMenuService, IZandorSettingsMenuService>();
    container.Single<ZandorVideoMultiplierMenuService, IZandorVideoMultiplierMenuService>();
    container.Single<ZandorVipMenuService, IZandorVipMenuService>();
}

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
