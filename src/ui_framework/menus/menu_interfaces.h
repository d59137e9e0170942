#pragma once

#include "platform/canvas/rect_transform.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::UI {

class IMenuModel {
public:
    virtual ~IMenuModel() = default;
};

class IMenuViewEventsListener {
public:
    virtual ~IMenuViewEventsListener() = default;
};

class IMenuView {
public:
    virtual ~IMenuView() = default;
    virtual int SortingOrder() const = 0;
    virtual bool IsVisible() const = 0;
    /// A show or a hide is playing, or a show is about to.
    virtual bool IsTransitioning() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual Tween Show() = 0;
    virtual Tween Hide() = 0;
    virtual void HideInstantly() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void SetActive(bool value) = 0;
    virtual void ChangeSortOrder(const std::string& uiSortOrderLayer, int sortOrder) = 0;
};

/// One menu, as the stack sees it. Extend it with virtual inheritance.
class IMenuController {
public:
    virtual ~IMenuController() = default;
    virtual const std::string& Id() const = 0;
    virtual IMenuView& View() const = 0;
    virtual bool AllowCloseByBackButton() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual Tween ShowMenu() = 0;
    virtual void ShowMenuInstantly() = 0;
    virtual Tween HideMenu() = 0;
    virtual void HideMenuInstantly() = 0;
    virtual void GainFocus() = 0;
    virtual void LoseFocus() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void SetViewActive(bool active) = 0;
    virtual void ChangeSortOrder(const std::string& uiSortOrderLayer, int sortOrder) = 0;
    /// "Object (Class)", for the log.
    virtual std::string ToString() const = 0;
};

template <class MENU_CONTROLLER>
class IMenuControllerRepository {
public:
    virtual ~IMenuControllerRepository() = default;
    virtual std::vector<MENU_CONTROLLER*> GetMenuControllers() = 0;
};

/// The menu stack, as gameplay sees it. The sequences that it returns play by themselves.
/// Extend it with virtual inheritance.
class IUISystemBase {
public:
    virtual ~IUISystemBase() = default;
    /// Null for a UI that is drawn straight onto the screen.
    virtual Camera* UICamera() const = 0;
    virtual RectTransform& UIContainer() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// An unknown id gives an empty sequence.
    virtual Tween ShowMenu(const std::string& menuIdentifier) = 0;
    virtual Tween HideMenu(const std::string& menuIdentifier) = 0;

    /// Null when the id is unknown, or the menu is of another class.
    template <class T>
    T* FindController(const std::string& id) const {
        return dynamic_cast<T*>(FindMenu(id));
    }
    /// The first registered menu of that class.
    template <class T>
    T* FindController() const {
        for (IMenuController* menu : RegisteredMenus()) {
            if (T* found = dynamic_cast<T*>(menu)) return found;
        }
        return nullptr;
    }

protected:
    virtual IMenuController* FindMenu(const std::string& id) const = 0;
    virtual std::vector<IMenuController*> RegisteredMenus() const = 0;
};

template <class MENU_CONTROLLER>
class IUISystem : public virtual IUISystemBase {
public:
    using IUISystemBase::HideMenu;
    using IUISystemBase::ShowMenu;

    /// A snapshot, top first.
    virtual std::vector<MENU_CONTROLLER*> MenusInStack() const = 0;
    virtual const OrderedMap<std::string, Ref<MENU_CONTROLLER>>& MenusDictionary() const = 0;
    virtual void HideTopMostMenu() = 0;
    virtual Tween ShowMenu(MENU_CONTROLLER& menuController) = 0;
    /// Only the top menu can be hidden.
    virtual Tween HideMenu(MENU_CONTROLLER& menuController) = 0;
    /// Hides the menus above that one, top first.
    virtual Tween HideTo(MENU_CONTROLLER& menuController) = 0;
    virtual Tween HideTo(const std::string& menuIdentifier) = 0;
    virtual void EnableUI(bool disableCamera) = 0;
    virtual void DisableUI(bool disableCamera) = 0;
    /// Without the stack's hooks, the input lock or a change of focus.
    virtual Tween HideAll(bool instantly) = 0;
};

}  // namespace Norvane::UI
