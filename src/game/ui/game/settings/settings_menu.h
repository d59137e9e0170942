// The genre's options screen with vibration, the following joystick, and a restore that works.
#pragma once

#include "game/contracts/ui_system.h"
#include "game/ui/game/menu_bases.h"
#include "game/ui/genre/settings_menu.h"

namespace Norvane::Kestro {

class FarmingToolsPurchaseUseCases;
class IManagersSystem;
class StoreFront;

// The framework's interface is a virtual base, so a model that also reaches it through another
// class can share one copy of it.
class IKestroSettingsMenuModel : public virtual Zandor::IZandorSettingsMenuModel {
public:
    virtual bool IsVibrationEnable() const = 0;
    virtual bool IsJoystickFollowEnable() const = 0;
};

// Keeps no copy of either setting. Each question goes to the haptics or the UI system, so a
// refresh shows what is in force now, even if it was changed elsewhere.
class KestroSettingsMenuModel : public Zandor::ZandorSettingsMenuModel, public IKestroSettingsMenuModel {
public:
    void InjectDependencies(Injector& inject) override;
    bool IsVibrationEnable() const override { return UI::HapticsSystem::IsVibrationEnabled(); }
    bool IsJoystickFollowEnable() const override { return _uiSystem->IsJoystickFollowEnable(); }

private:
    Ref<IKestroUISystem> _uiSystem;
};

// The writing side of the two switches, and the source of the model that reads them back.
class IKestroSettingsMenuService : public virtual Zandor::IZandorSettingsMenuService {
public:
    virtual void SetVibration(bool isOn) = 0;
    virtual void SetJoystickFollow(bool isOn) = 0;
    virtual std::shared_ptr<IKestroSettingsMenuModel> GetMenuModel() = 0;
};

class KestroSettingsMenuService : public Zandor::ZandorSettingsMenuService, public IKestroSettingsMenuService {
public:
    void InjectDependencies(Injector& inject) override;

    /// Gives back the managers and golden tools of the products that have a receipt; never their currencies.
    void RestorePurchases() override;
    // Takes effect in the static haptics system, which is also where the model's
    // `IsVibrationEnable` looks.
    void SetVibration(bool isOn) override { UI::HapticsSystem::ToogleVibration(isOn); }
    void SetJoystickFollow(bool isOn) override { _gameUI->SetJoystickFollow(isOn); }
    std::shared_ptr<IKestroSettingsMenuModel> GetMenuModel() override;

protected:
    // Puts the given keys into the generic menu, together with the shared accept key and the UI
    // sheet.
    void PrepareMessage(const std::string& titleKey, const std::string& descriptionKey) override;

private:
    // The game's own interface to the UI, needed for the joystick setting. `PrepareMessage` uses
    // the inherited `_uiSystem` instead.
    Ref<IKestroUISystem> _gameUI;
    StoreFront* _store{};
    IManagersSystem* _managersSystem{};
    FarmingToolsPurchaseUseCases* _toolsUseCases{};
};

// The view's only route for reporting the two switches; it does not change the settings itself.
class IKestroSettingsMenuViewEventsListener : public virtual Zandor::IZandorSettingsMenuViewEventsListener {
public:
    virtual void OnVibrationToggled(bool value) = 0;
    virtual void OnJoystickToggled(bool value) = 0;
};

class KestroSettingsMenuView : public Zandor::ZandorBaseSettingsMenuView<
                                   IKestroSettingsMenuModel, IKestroSettingsMenuViewEventsListener,
                                   KestroMenuView<IKestroSettingsMenuModel, IKestroSettingsMenuViewEventsListener>> {
public:
    void Fields(FieldList& field) override;
    void Refresh() override;

protected:
    // Extends the base's list, so whatever the base does with its controls covers the two toggles
    // too.
    std::vector<UI::BaseButton*> Controls() const override;
    void SubscribeToEventsInternal() override;

private:
    // Both must be set in content: `Refresh`, `Controls` and the subscriptions use them without a
    // check.
    Ref<UI::ToggleButton> _vibrationToggle, _joystickToggle;
};

// Is itself the listener that its view reports to. It hands each change straight to the service
// and keeps no setting of its own.
class KestroSettingsMenuController
    : public Zandor::ZandorBaseSettingsMenuController<KestroSettingsMenuView, IKestroSettingsMenuModel,
                                                      IKestroSettingsMenuViewEventsListener>,
      public virtual IKestroMenuController,
      public IKestroSettingsMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override;
    void OnVibrationToggled(bool value) override { _menuService->SetVibration(value); }
    void OnJoystickToggled(bool value) override { _menuService->SetJoystickFollow(value); }

protected:
    // Needs `_menuService`, so injection must come before the model is created.
    std::shared_ptr<IKestroSettingsMenuModel> CreateModel() override { return _menuService->GetMenuModel(); }

private:
    IKestroSettingsMenuService* _menuService{};
};

}  // namespace Norvane::Kestro
