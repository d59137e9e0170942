#include "game/ui/game/settings/settings_menu.h"

#include "game/progression/economy/managers.h"
#include "game/shell/farming/farming_tools.h"
#include "game/ui/game/display_services.h"
#include "game/ui/game/shop/store_front.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace Norvane::Kestro {

void KestroSettingsMenuModel::InjectDependencies(Injector& inject) {
    ZandorSettingsMenuModel::InjectDependencies(inject);
    inject(_uiSystem);
}

void KestroSettingsMenuService::InjectDependencies(Injector& inject) {
    ZandorSettingsMenuService::InjectDependencies(inject);
    inject(_gameUI, _store, _toolTexts, _managersSystem, _toolsUseCases);
}

std::shared_ptr<IKestroSettingsMenuModel> KestroSettingsMenuService::GetMenuModel() {
    return _container->Create<KestroSettingsMenuModel>();
}

void KestroSettingsMenuService::RestorePurchases() {
    // Before it starts, the store knows of no receipt, and "nothing to restore" would be untrue.
    if (!_store->IsStoreReady()) {
        Log::Warning("#SETTINGS# The store has not started: nothing can be restored yet.");
        return TellRestored(Localize("UI_SETTINGS_RESTORE_UNAVAILABLE_MESSAGE", LanguageConstants::SHEET_UI));
    }
    std::vector<std::string> restored;
    for (const InAppRecord& inApp : _store->InApps()) {
        if (!_store->HasPurchased(*inApp)) continue;
        for (const std::string& manager : inApp->managers) _managersSystem->HireManager(manager);
        if (!inApp->golden_tool.empty()) _toolsUseCases->UnlockGoldTool(inApp->golden_tool);
        if (!inApp->managers.empty() || !inApp->golden_tool.empty()) restored.push_back(RestoredName(*inApp));
    }
    if (restored.empty())
        return TellRestored(Localize("UI_SETTINGS_NOTHING_TO_RESTORE_MESSAGE", LanguageConstants::SHEET_UI));
    TellRestored(
        FormatText(Localize("UI_SETTINGS_RESTORED_MESSAGE", LanguageConstants::SHEET_UI), Join(restored, ", ")));
}

std::string KestroSettingsMenuService::RestoredName(const KestroInAppStaticModel& inApp) const {
    if (!inApp.golden_tool.empty()) return _toolTexts->GetGoldenToolName(inApp.golden_tool);
    return Localize(ToUpper(inApp.id) + "_NAME", LanguageConstants::SHEET_SHOP);
}

void KestroSettingsMenuService::TellRestored(const std::string& description) {
    const std::string sheet = LanguageConstants::SHEET_UI;
    Require(_uiSystem->FindController<IKestroGenericMenuController>(MenuConstants::GENERIC))
        .SetRawTexts(Localize("UI_SETTINGS_RESTORE", sheet), description, Localize(kAcceptKey, sheet), "");
    _uiSystem->ShowMenu(MenuConstants::GENERIC);
}

void KestroSettingsMenuService::PrepareMessage(const std::string& titleKey, const std::string& descriptionKey) {
    Require(_uiSystem->FindController<IKestroGenericMenuController>(MenuConstants::GENERIC))
        .SetLocalizationKeys(titleKey, descriptionKey, kAcceptKey, "", LanguageConstants::SHEET_UI);
}

void KestroSettingsMenuView::Fields(FieldList& field) {
    ZandorBaseSettingsMenuView::Fields(field);
    field("_vibrationToggle", _vibrationToggle);
    field("_joystickToggle", _joystickToggle);
}

void KestroSettingsMenuView::Refresh() {
    _vibrationToggle->UpdateSwitch(Require(_model).IsVibrationEnable());
    _joystickToggle->UpdateSwitch(_model->IsJoystickFollowEnable());
    ZandorBaseSettingsMenuView::Refresh();
}

std::vector<UI::BaseButton*> KestroSettingsMenuView::Controls() const {
    auto controls = ZandorBaseSettingsMenuView::Controls();
    controls.insert(controls.end(), {&*_vibrationToggle, &*_joystickToggle});
    return controls;
}

void KestroSettingsMenuView::SubscribeToEventsInternal() {
    ZandorBaseSettingsMenuView::SubscribeToEventsInternal();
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
