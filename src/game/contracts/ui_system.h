#pragma once

#include <any>

#include "game/contracts/menus.h"

namespace Norvane::Kestro {

/// The strip with the level, money and gems. It shows each value less what is still flying to it.
class IKestroHeader {
public:
    virtual ~IKestroHeader() = default;
    virtual bool IsVisible() const = 0;
    virtual void RefreshCurrency(std::string_view currencyType) = 0;
    virtual void RefreshLevel() = 0;
    virtual void RefreshWorldName() = 0;
    virtual void RefreshLevelProgressBar() = 0;
    virtual void ChangeSortingOrder(int value) = 0;
    virtual void ReserSortingOrder() = 0;
    // Where reward particles land; null when the header has no such place.
    virtual SceneObject* XpTarget() const = 0;
    virtual SceneObject* MoneyTarget() const = 0;
    virtual SceneObject* GemsTarget() const = 0;
};

/// The game's menu stack, with the rules of its header, main menu and joystick.
class IKestroUISystem : public virtual UI::IUISystem<IKestroMenuController> {
public:
    virtual IKestroHeader& Header() const = 0;
    /// Null until the system is initialised, and after it was disposed.
    virtual IMainMenuController* MainMenu() const = 0;
    /// The main menu is in the stack.
    virtual bool IsMainMenuVisible() const = 0;
    /// Whether a menu other than the main menu shows, or is on its way in or out.
    virtual bool IsMenuOpenOverTheWorld() const = 0;
    virtual Tween ShowHeader() = 0;
    virtual Tween HideHeader() = 0;
    /// Does nothing while any menu is open. The joystick comes on when the show ends.
    virtual Tween ShowMainMenu() = 0;
    virtual Tween HideMainMenu() = 0;
    virtual void SetJoystickInputEnabled(bool enabled) = 0;
    virtual bool IsJoystickFollowEnable() const = 0;
    virtual void SetJoystickFollow(bool enabled) = 0;
    /// Empties the stack without animations or notices, letting a menu that is showing finish first.
    /// Await it, or start it with `StartDetached`.
    virtual Routine HideAllInstantly() = 0;
};

/// Popups that wait until the player is idle on the main menu. Only a new id makes the queue try again.
class IMenuQueueService {
public:
    virtual ~IMenuQueueService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// `actions` run once the popup has shown. An offer's first `data` item is its id, as a `std::string`.
    virtual void AddToQueue(const std::string& id, UI::IMenuController* menuController, std::vector<Action> actions,
                            std::vector<std::any> data) = 0;
    virtual void TryShowPopup() = 0;
};

class IExperienceParticlesUseCases {
public:
    virtual ~IExperienceParticlesUseCases() = default;
    /// Flies experience that was already granted from that price area to the header, levelling up as it lands.
    virtual void AddExperienceProgress(const std::string& originId, double amount) = 0;
};

}  // namespace Norvane::Kestro
