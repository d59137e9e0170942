#pragma once

#include "game/contracts/menus.h"
#include "ui_framework/menus/ui_system.h"

namespace Norvane::Zandor {

/// Hears the close button of each menu for as long as that menu is shown.
template <class MENU_CONTROLLER>
class ZandorBaseUISystem : public UI::UISystem<MENU_CONTROLLER>, public IZandorMenuControllerEventsListener {
public:
    void OnCloseButtonClicked(IZandorMenuController& menu) override {
        if (&menu != this->TopMostMenu()) {
            return Log::Error("#UI# Received close button event from a menu that's not at the top. Ignoring it.");
        }
        Log::Info("#UI# Received close button event from the top most menu. Hiding it.");
        this->HideTopMostMenu();
    }

protected:
    void OnMenuShowFinished(MENU_CONTROLLER& menu) override { menu.SetListener(*this); }
    void OnMenuHideStarted(MENU_CONTROLLER& menu) override { menu.RemoveListener(*this); }
};

}  // namespace Norvane::Zandor
