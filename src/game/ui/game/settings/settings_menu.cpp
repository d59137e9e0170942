/*
 * Adds vibration and joystick switches to the framework's settings screen, and restores purchases
 * from the store's records. A change travels from the toggle through the view's listener, which
 * the controller implements, to the service; the view reads the values back through the model when
 * it refreshes.
 */
#include "game/ui/game/settings/settings_menu.h"

#include "game/progression/economy/managers.h"
#include "game/shell/farming/farming_tools.h"
#include "game/ui/game/shop/store_front.h"

namespace Norvane::Kestro {

void KestroSettingsMenuModel::InjectDependencies(Injector& inject) {
    ZandorSettingsMenuModel::InjectDependencies(inject);
    inject(_uiSystem);
}

void KestroSettingsMenuService::InjectDependencies(Injector& inject) {
    ZandorSettingsMenuService::InjectDependencies(inject);
    inject(_gameUI, _store, _managersSystem, _toolsUseCases);
}

std::shared_ptr<IKestroSettingsMenuModel> KestroSettingsMenuService::GetMenuModel() {
    // Created through the container because the model needs its `_uiSystem` injected before it can
    // answer for the joystick.
    return _container->Create<KestroSettingsMenuModel>();
}

void KestroSettingsMenuService::RestorePurchases() {
    for (const InAppRecord& inApp : _store->InApps()) {
        // Products that were not bought are passed over. A bought one can name several managers,
        // and a golden tool only if its field is not empty.
        if (!_store->HasPurchased(*inApp)) continue;
        for (const std::string& manager : inApp->managers) _managersSystem->HireManager(manager);
        if (!inApp->golden_tool.empty()) _toolsUseCases->UnlockGoldTool(inApp->golden_tool);
    }
}

void KestroSettingsMenuService::PrepareMessage(const std::string& titleKey, const std::string& descriptionKey) {
    // Only the texts are set here; this method does not show the menu.
    Require(_uiSystem->FindController<IKestroGenericMenuController>(MenuConstants::GENERIC))
        .SetLocalizationKeys(titleKey, descriptionKey, kAcceptKey, "", LanguageConstants::SHEET_UI);
}

void KestroSettingsMenuView::Fields(FieldList& field) {
    ZandorBaseSettingsMenuView::Fields(field);
    field("_vibrationToggle", _vibrationToggle);
    field("_joystickToggle", _joystickToggle);
}

void KestroSettingsMenuView::Refresh() {
    // `Require` checks the model once, and the next line relies on that check.
    _vibrationToggle->UpdateSwitch(Require(_model).IsVibrationEnable());
    _joystickToggle->UpdateSwitch(_model->IsJoystickFollowEnable());
    ZandorBaseSettingsMenuView::Refresh();
}

std::vector<UI::BaseButton*> KestroSettingsMenuView::Controls() const {
    auto controls = ZandorBaseSettingsMenuView::Controls();
    // The base's controls come first. The pointers do not own the toggles, which stay with the
    // view's references.
    controls.insert(controls.end(), {&*_vibrationToggle, &*_joystickToggle});
    return controls;
}

void KestroSettingsMenuView::SubscribeToEventsInternal() {
    ZandorBaseSettingsMenuView::SubscribeToEventsInternal();
    // The handlers capture the view and read `_listener` only when a toggle changes. Keeping them
    // in `_subscriptions` ties them to the view's other subscriptions.
    _subscriptions +=
        _vibrationToggle->OnValueChanged.Connect([this](bool isOn) { _listener->OnVibrationToggled(isOn); });
    _subscriptions +=
        _joystickToggle->OnValueChanged.Connect([this](bool isOn) { _listener->OnJoystickToggled(isOn); });
}

void KestroSettingsMenuController::InjectDependencies(Injector& inject) {
    ZandorBaseSettingsMenuController::InjectDependencies(inject);
    inject(_menuService);
}

}  // namespace Norvane::Kestro
