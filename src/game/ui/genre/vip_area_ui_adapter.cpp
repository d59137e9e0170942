/*
 * Finds the VIP menu once at initialisation, and hands it the VIP's id before showing it, since
 * its model is built from that id.
 */
#include "game/ui/genre/vip_area_ui_adapter.h"

namespace Norvane::Zandor {

void VipAreaUIAdapter::InitializeComponent() {
    _menu = _uiSystem->FindController<IZandorVipMenuController>(ZandorMenus::VIP);
}

void VipAreaUIAdapter::ShowMenu(std::string_view vipId) {
    if (!_menu) return Log::Error("#VipArea# Vip menu not found!");
    _menu->SetData(std::string(vipId));
    _uiSystem->ShowMenu(ZandorMenus::VIP);
}

}  // namespace Norvane::Zandor
