/*
 * Passes the VIP id to the menu's controller first, then shows the menu, so it opens with that
 * data.
 */
#include "game/ui/genre/main_menu.h"

#include "game/ui/genre/vip_area_ui_adapter.h"

namespace Norvane::Zandor {

void ZandorMainMenuService::OpenVipMenu(const std::string& vipId) {
    Require(_uiSystem->FindController<IZandorVipMenuController>(ZandorMenus::VIP)).SetData(vipId);
    _uiSystem->ShowMenu(ZandorMenus::VIP);
}

}  // namespace Norvane::Zandor
