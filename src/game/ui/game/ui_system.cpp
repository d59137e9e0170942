/*
 * Coordinates the header, the main menu, the joystick and the popups above them. Showing the main
 * menu ends by enabling joystick input, and hiding it begins by disabling that input. Menu
 * transitions arrive through the OnMenu callbacks, which pass them to the events listener and
 * restore the header and main menu once nothing is left on top. The shortcuts at the end call the
 * same system from scene controls.
 */
#include "game/ui/game/ui_system.h"

#include "platform/io/preferences.h"

namespace Norvane::Kestro {

void KestroUISystem::Fields(FieldList& field) {
    ZandorBaseUISystem::Fields(field);
    field("_headerWidget", _headerWidget);
    field("_canvasScaler", _canvasScaler);
    field("_joystick", _joystick);
}

void KestroUISystem::InjectDependencies(Injector& inject) {
    ZandorBaseUISystem::InjectDependencies(inject);
    inject(_headerService, _eventsListener);
}

Tween KestroUISystem::ShowHeader() {
    // The model goes in before the refresh, so the header appears with current data.
    _headerWidget->SetData(_headerService->GetHeaderModel());
    _headerWidget->Refresh();
    return _headerWidget->Show();
}

Tween KestroUISystem::ShowMainMenu() {
    // With a menu already on top nothing is shown, and the empty sequence still gives the caller a
    // tween to chain on.
    if (TopMostMenu()) return Tween::Sequence();
    return ZandorBaseUISystem::ShowMenu(MenuConstants::MAIN_MENU).AppendCallback(Guarded(this, [this] {
        SetJoystickInputEnabled(true);
    }));
}

Tween KestroUISystem::HideMainMenu() {
    // Prepended, so the joystick is off before the menu starts to leave.
    return ZandorBaseUISystem::HideMenu(MenuConstants::MAIN_MENU).PrependCallback(Guarded(this, [this] {
        SetJoystickInputEnabled(false);
    }));
}

bool KestroUISystem::IsMenuOpenOverTheWorld() const {
    for (const auto& [id, menu] : MenusDictionary()) {
        // A menu in transition counts as open too, which covers one that is still on its way in or
        // out.
        if (id != MenuConstants::MAIN_MENU && menu && (menu->View().IsVisible() || menu->View().IsTransitioning()))
            return true;
    }
    return false;
}

bool KestroUISystem::IsJoystickFollowEnable() const {
    // A player without a saved choice reads as 0, so following is off by default.
    return GetModule<Preferences>().GetInt(JOYSTICK_FOLLOWS_ENABLED_PLAYER_PREFS_INDEX, 0) == 1;
}

void KestroUISystem::SetJoystickFollow(bool enabled) {
    GetModule<Preferences>().SetInt(JOYSTICK_FOLLOWS_ENABLED_PLAYER_PREFS_INDEX, enabled ? 1 : 0);
    _joystick->SetJoystickFollow(enabled);
}

Routine KestroUISystem::HideAllInstantly() {
    // The loop can sleep for frames, so self is tested again before each look at the stack.
    for (const Ref self(this); self && !_menusStack.empty();) {
        const Ref<IKestroMenuController> menu = _menusStack.back();
        // Popping comes before the wait, so a menu pushed meanwhile is found at the back on the
        // next turn instead of being popped in place of this one.
        _menusStack.pop_back();
        while (menu && menu->View().IsTransitioning()) co_await NextFrame();
        if (menu && menu->View().IsVisible()) menu->HideMenuInstantly();
    }
}

void KestroUISystem::InitializeInternal() {
    _canvasScaler->Initialize();
    _headerWidget->Initialize();
    // A fade would swallow a show that follows within its time.
    _headerWidget->HideInstantly();
    // Looks like a no-op, but it carries the saved choice over to the joystick.
    SetJoystickFollow(IsJoystickFollowEnable());
}

void KestroUISystem::OnMenuShowFinished(IKestroMenuController& menu) {
    ZandorBaseUISystem::OnMenuShowFinished(menu);
    _eventsListener->OnMenuShowFinished(menu);
}

void KestroUISystem::OnMenuHideStarted(IKestroMenuController& menu) {
    ZandorBaseUISystem::OnMenuHideStarted(menu);
    _eventsListener->OnMenuHideStarted(menu);
}

void KestroUISystem::OnMenuHideFinished(IKestroMenuController& menu) {
    // The main menu's own hide must not lead to ShowMainMenu below, or it would come straight
    // back.
    if (TopMostMenu() || dynamic_cast<IMainMenuController*>(&menu)) return _eventsListener->OnMenuHideFinished(menu);
    ShowHeader();
    ShowMainMenu();
}

void KestroUIShortcuts::Methods(MethodList& method) {
    method("HideAllMenus", [this] { HideAllMenus(); });
    method.With<std::string>("OpenConverterMenu", [this](const std::string& id) { OpenConverterMenu(id); });
    method("OpenFormulaMenu", [this] { OpenFormulaMenu(); });
}

void KestroUIShortcuts::OpenConverterMenu(const std::string& converterId) {
    auto& menu = Require(_uiSystem->FindController<IUpgradesMenuController>(MenuConstants::UPGRADES));
    // The converter is set first, so CanShow is asked about this converter and not about the data
    // of an earlier opening.
    menu.SetData(converterId, MenuConstants::UPGRADES_TYPE_CONVERTER);
    if (menu.CanShow()) _uiSystem->ShowMenu(MenuConstants::UPGRADES);
}

}  // namespace Norvane::Kestro
