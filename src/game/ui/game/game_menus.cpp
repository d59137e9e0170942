/*
 * Wires the game's menus together in two separate steps. The installer puts the menu services into
 * the container under the interfaces that controllers ask for, and the second function adds the
 * controllers, views and widgets to the type registry, after those of the genre layer. A menu such
 * as the recipe book appears in both: its service in the first, its controller, view, pool and
 * card in the second.
 */
#include "game/ui/game/game_menus.h"

#include "game/ui/game/formulas/formula_menu.h"
#include "game/ui/game/offers/buy_money_confirmation.h"
#include "game/ui/game/offers/closest_resource_offer.h"
#include "game/ui/game/offers/golden_tool_offer.h"
#include "game/ui/game/offers/offer_menu.h"
#include "game/ui/game/settings/settings_menu.h"
#include "game/ui/game/shop/shop_menu.h"
#include "game/ui/game/upgrades/upgrades_menu.h"
#include "game/ui/game/vip/vip_menu.h"
#include "game/ui/genre/genre_menus.h"
#include "game/ui/genre/video_multiplier.h"

namespace Norvane::Kestro {

void KestroMenuServicesInstaller::Install(Container& container) {
    // Registered with no interface beside it, unlike the services below.
    container.Single<StoreFront>();
    container.Single<OfferService, IOfferService>();
    // One service under two interfaces, so code of the genre layer and code of this game can each
    // ask for it by the interface they know. The shop's service at the end is registered in the
    // same way.
    container.Single<KestroSettingsMenuService, Zandor::IZandorSettingsMenuService, IKestroSettingsMenuService>();
    container.Single<Zandor::ZandorVideoMultiplierMenuService, Zandor::IZandorVideoMultiplierMenuService>();
    // There are two VIP services, this one from the genre layer and `VipMenuService` below. Their
    // interfaces differ, so both can be registered side by side.
    container.Single<Zandor::ZandorVipMenuService, Zandor::IZandorVipMenuService>();
    container.Single<UpgradesMenuService, IUpgradesMenuService>();
    container.Single<VipMenuService, IVipMenuService>();
    container.Single<ClosestResourceOfferMenuService, IClosestResourceOfferMenuService>();
    container.Single<GoldenToolOfferMenuService, IGoldenToolOfferMenuService>();
    container.Single<BuyMoneyConfirmationMenuService, IBuyMoneyConfirmationMenuService>();
    container.Single<OfferMenuService, IOfferMenuService>();
    // `FormulaMenuController` asks for this interface, and gets its menu model and the camera
    // flight through it.
    container.Single<FormulaMenuService, IFormulaMenuService>();
    container.Single<KestroShopMenuService, Zandor::IShopMenuService, IKestroShopMenuService>();
}

void RegisterGameMenusTypes(TypeRegistry& types) {
    // The genre layer's menu types go in before the game's own.
    Zandor::RegisterGenreMenusTypes(types);
    types.Add<KestroShopMenuController, KestroShopMenuView, KestroShopSectionWidget, ShopSectionVisibilityCondition,
              KestroInAppPurchaseWidget, KestroOfferPurchaseWidget, GemsPurchaseWidget, GoldenToolInAppWidget,
              KestroInGamePurchaseWidget, MoneyPurchaseWidget, StepsAsideForTheStore>();
    types.Add<OfferMenuController, OfferMenuView, OfferRewardInfoWidget, OfferRewardInfoWidgetsPool>();
    types.Add<GoldenToolOfferMenuController, GoldenToolOfferMenuView>();
    types.Add<BuyMoneyConfirmationMenuController, BuyMoneyConfirmationMenuView>();
    types.Add<ClosestResourceOfferMenuController, ClosestResourceOfferMenuView, MissingResourcesOfferCardWidget,
              MissingResourcesOfferCardMoneyState, MissingResourcesOfferCardGemsState,
              MissingResourcesOfferCardWidgetStateAnimationData>();
    // The card's locked, unlocked and max states are types of their own, so they are listed beside
    // the widget. The VIP and missing resources cards below and above follow the same pattern.
    types.Add<UpgradesMenuController, UpgradesMenuView, UpgradeWidgetPool, UpgradeWidget, UpgradeLockedState,
              UpgradeUnlockedState, UpgradeMaxState, UpgradeWidgetStateAnimationData>();
    // The formula models are not listed: the container creates those by type when the menu asks
    // for them.
    types.Add<FormulaMenuController, FormulaMenuView, FormulaWidgetPool, FormulaWidget>();
    types.Add<KestroSettingsMenuController, KestroSettingsMenuView>();
    types.Add<VipMenuController, VipMenuView, VipCardWidget, VipCardMoneyState, VipCardGoldenToolState,
              VipCardExoskeletonState, VipCardProductsState, VipCardLevelUpBonusState>();
}

}  // namespace Norvane::Kestro
