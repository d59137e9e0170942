/*
 * Declares the game's UI system on top of the genre's menu stack, and a component that exposes a
 * few of its operations to scene controls. The system owns the header's life cycle: it
 * initializes, ticks and disposes the header along with itself. Menu events enter through the
 * protected OnMenu overrides and go on to the injected listener, so injection has to come before
 * the first menu moves.
 */
#pragma once

#include "game/contracts/ui_events.h"
#include "game/contracts/ui_system.h"
#include "game/ui/game/display_components.h"
#include "game/ui/game/header.h"
#include "game/ui/genre/base_ui_system.h"

namespace Norvane::Kestro {

/// Brings the header and the main menu back whenever a popup leaves the stack empty.
class KestroUISystem : public Zandor::ZandorBaseUISystem<IKestroMenuController>, public IKestroUISystem {
public:
    // The key under which the player's choice is saved. Changing the text would orphan saved
    // choices, and they would read as off.
    static constexpr const char* JOYSTICK_FOLLOWS_ENABLED_PLAYER_PREFS_INDEX = "JOYSTICK_FOLLOWS";

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    IKestroHeader& Header() const override { return *_headerWidget; }
    IMainMenuController* MainMenu() const override { return FindController<IMainMenuController>(); }
    // The null test comes first because the controller may not be found. Being in the stack is
    // what counts here, not the state of the view.
    bool IsMainMenuVisible() const override { return MainMenu() && IsInStack(*MainMenu()); }
    bool IsMenuOpenOverTheWorld() const override;
    Tween ShowHeader() override;
    Tween HideHeader() override { return _headerWidget->Hide(); }
    Tween ShowMainMenu() override;
    Tween HideMainMenu() override;
    // Switches input for the moment and saves nothing, unlike SetJoystickFollow, which stores a
    // lasting preference.
    void SetJoystickInputEnabled(bool enabled) override { _joystick->SetEnableJoystick(enabled); }
    bool IsJoystickFollowEnable() const override;
    void SetJoystickFollow(bool enabled) override;
    Routine HideAllInstantly() override;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override { _headerWidget->Dispose(); }
    void TickInternal(float deltaTime) override { _headerWidget->Tick(deltaTime); }
    void OnMenuShowStarted(IKestroMenuController& menu) override { _eventsListener->OnMenuShowStarted(menu); }
    void OnMenuShowFinished(IKestroMenuController& menu) override;
    void OnMenuHideStarted(IKestroMenuController& menu) override;
    void OnMenuHideFinished(IKestroMenuController& menu) override;

private:
    // These three are bound in Fields and used without a null test from InitializeInternal on, so
    // the scene has to supply them all.
    Ref<KestroHeaderWidget> _headerWidget;
    Ref<KestroIPadCanvasScaler> _canvasScaler;
    Ref<UI::JoystickPositionBehaviour> _joystick;
    IKestroHeaderService* _headerService{};
    IKestrolUIEventsListener* _eventsListener{};
};

/// Operations for controls that a scene wires up.
class KestroUIShortcuts : public Component {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }
    void Methods(MethodList& method) override;

    // The hiding is a routine that may wait for running transitions, so menus can still be open
    // when this returns.
    void HideAllMenus() { StartDetached(_uiSystem->HideAllInstantly()); }
    void OpenConverterMenu(const std::string& converterId);
    void OpenFormulaMenu() { _uiSystem->ShowMenu(MenuConstants::FORMULA); }

private:
    Ref<IKestroUISystem> _uiSystem;
};

}  // namespace Norvane::Kestro
