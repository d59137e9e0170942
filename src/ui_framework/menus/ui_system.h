/*
 * Runs a stack of menus whose bookkeeping is done at the call and whose visible work follows in
 * tween callbacks. Showing pushes and hiding pops at once, both under an input lock; the sequence
 * then plays the controller's own, hands over the focus and releases the lock. The sequences of
 * the stack share one target, by which Dispose finds those still playing. Initialize fills the
 * dictionary from the repository, so ids can be looked up only after it.
 */
#pragma once

#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "ui_framework/menus/menu_interfaces.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::UI {

/// Keeps the menus by id and the open ones as a stack. The stack changes at the call; the animations follow, with
/// input locked. Only the top menu has the focus and is ticked.
template <class MENU_CONTROLLER>
class UISystem : public Component, public virtual IUISystem<MENU_CONTROLLER> {
public:
    static constexpr const char* UI_SORTING_LAYER = "UI";

    void Fields(FieldList& field) override {
        field("_menusInitialSortOrder", _menusInitialSortOrder);
        field("_uiContainer", _uiContainer);
        field("_mainCanvas", _mainCanvas);
        field("_menusContainer", _menusContainer);
    }
    void InjectDependencies(Injector& inject) override { inject(_filterInputService, _menuControllerRepository); }

    Camera* UICamera() const override { return _mainCanvas->WorldCamera(); }
    RectTransform& UIContainer() const override { return *_uiContainer; }
    RectTransform& MenusContainer() const { return *_menusContainer; }
    const OrderedMap<std::string, Ref<MENU_CONTROLLER>>& MenusDictionary() const override { return _menusDictionary; }
    /// Null when the stack is empty.
    MENU_CONTROLLER* TopMostMenu() const { return _menusStack.empty() ? nullptr : _menusStack.back().Get(); }

    std::vector<MENU_CONTROLLER*> MenusInStack() const override {
        std::vector<MENU_CONTROLLER*> menus;
        // HideTo depends on this being a copy, since HideMenu pops `_menusStack` while the list is
        // being walked.
        for (const auto& menu : std::views::reverse(_menusStack)) menus.push_back(&*menu);
        return menus;
    }

    void Initialize() override {
        _menusStack.clear();
        _menusDictionary.Clear();
        for (MENU_CONTROLLER* menu : _menuControllerRepository->GetMenuControllers()) {
            // Must precede Initialize, where MenuViewBase takes its visibility from the active
            // state. A view left on would count as visible, and ShowMenu would refuse it.
            menu->SetViewActive(false);
            menu->Initialize();
            if (_menusDictionary.Contains(menu->Id())) {
                Log::Error("#UI# Tried to add menu with id already existing {}", menu->Id());
            } else {
                _menusDictionary.Add(menu->Id(), menu);
            }
            InitializeMenuInternal(*menu);
        }
        InitializeInternal();
    }

    void Dispose() override {
        // A show that went on playing would leave its menu visible outside the next stack.
        if (Tween::AnyOn(&_transitions)) _filterInputService->Unlock();
        Tween::KillAll(&_transitions);
        for (const Ref<MENU_CONTROLLER>& menu : _menusDictionary.Values()) {
            menu->Dispose();
            DisposeMenuInternal(*menu);
        }
        DisposeInternal();
        _menusDictionary.Clear();
        _menusStack.clear();
    }

    void Tick(float deltaTime) override {
        if (GetModule<Input>().WasBackPressed() && _filterInputService->IsBackButtonAllowed() && TopMostMenu() &&
            TopMostMenu()->AllowCloseByBackButton()) {
            // An accepted hide changes the top at once, so the menu beneath gets its tick in this
            // same frame, though it regains the focus only when the hide has played.
            HideTopMostMenu();
        }
        if (MENU_CONTROLLER* top = TopMostMenu()) top->Tick(deltaTime);
        TickInternal(deltaTime);
    }

    Tween ShowMenu(const std::string& menuIdentifier) override {
        const auto menu = _menusDictionary.Get(menuIdentifier);
        return menu ? ShowMenu(*menu) : Tween::Sequence();
    }
    Tween HideMenu(const std::string& menuIdentifier) override {
        const auto menu = _menusDictionary.Get(menuIdentifier);
        return menu ? HideMenu(*menu) : Tween::Sequence();
    }
    Tween HideTo(const std::string& menuIdentifier) override {
        const auto menu = _menusDictionary.Get(menuIdentifier);
        return menu ? HideTo(*menu) : Tween::Sequence();
    }
    void HideTopMostMenu() override {
        if (MENU_CONTROLLER* top = TopMostMenu()) HideMenu(*top);
    }

    Tween ShowMenu(MENU_CONTROLLER& menuController) override {
        const Ref<MENU_CONTROLLER> menu(&menuController);
        // The stack test also catches a menu whose show has yet to finish. The visibility test
        // catches one already popped whose hide is still playing, as MenuViewBase stays visible
        // until the animation ends.
        if (IsInStack(*menu) || menu->View().IsVisible()) {
            return Refuse(LogLevel::Info, *menu, "is already somewhere in the menus stack. It can't be shown again.");
        }
        if (menu->View().IsTransitioning()) {
            return Refuse(LogLevel::Info, *menu,
                          "is transitioning. The show commands will be ignored to not break the animations.");
        }
        int sortOrder = _menusInitialSortOrder;
        if (MENU_CONTROLLER* covered = TopMostMenu()) {
            // With the default start of 101 the second menu gets 103 and the third 105. Content
            // drawn one above its menu's canvas, at 102 or 104, thus stays below the next menu.
            sortOrder = covered->View().SortingOrder() + 2;
            covered->LoseFocus();
        }
        _menusStack.push_back(menu);
        Log::Info("#UI# Added menu {} into the menus stack.", menu->ToString());
        // Taken after the checks, so a refused call leaves nothing to release. The last callback
        // gives the lock back, or Dispose does when it kills the sequence first.
        _filterInputService->Lock();
        // The menu's own ShowMenu is called while this is being built, which marks its view as
        // transitioning at once: a HideMenu straight after is refused.
        return NewTransition()
            .AppendCallback(Guarded(this,
                                    [=, this] {
                                        menu->SetViewActive(true);
                                        menu->ChangeSortOrder(UI_SORTING_LAYER, sortOrder);
                                        OnMenuShowStarted(*menu);
                                    }))
            .Append(menu->ShowMenu())
            .AppendCallback(Guarded(this, [=, this] {
                // Events are connected before input returns, so the first press finds the controls
                // listening.
                menu->GainFocus();
                _filterInputService->Unlock();
                OnMenuShowFinished(*menu);
            }));
    }

    Tween HideMenu(MENU_CONTROLLER& menuController) override {
        const Ref<MENU_CONTROLLER> menu(&menuController);
        if (!IsInStack(*menu)) {
            return Refuse(LogLevel::Error, *menu, "is not on the menus stack. Ignoring the hide command.");
        }
        if (menu->View().IsTransitioning()) {
            return Refuse(LogLevel::Error, *menu,
                          "is transitioning. Ignoring hide command to avoid breaking the animations.");
        }
        if (menu != TopMostMenu()) {
            return Refuse(LogLevel::Error, *menu,
                          "is not the top most menu. Ignoring hide command. You should close menus in order from top "
                          "to bottom.");
        }
        _filterInputService->Lock();
        _menusStack.pop_back();
        Log::Info("#UI# Removed menu {} from the menus stack", menu->ToString());
        // Read after the pop, so this is the menu below, or null when the last one closes.
        const Ref<MENU_CONTROLLER> uncovered = TopMostMenu();
        return NewTransition()
            .AppendCallback(Guarded(this,
                                    [=, this] {
                                        menu->LoseFocus();
                                        OnMenuHideStarted(*menu);
                                    }))
            .Append(menu->HideMenu())
            .AppendCallback(Guarded(this,
                                    [=, this] {
                                        OnMenuHideFinished(*menu);
                                        menu->SetViewActive(false);
                                        _filterInputService->Unlock();
                                    }))
            .AppendCallback([uncovered] {
                // When HideTo closes several menus, one in between gains the focus here and loses
                // it again as its own hide begins.
                if (uncovered) uncovered->GainFocus();
            });
    }

    Tween HideTo(MENU_CONTROLLER& menuController) override {
        const Tween sequence = NewTransition();
        if (!IsInStack(menuController)) return sequence;
        // For a stack of A, B, C and target A, this loop takes C and B off the stack, and they
        // animate one after the other. If C is still animating, its hide is refused, and so is
        // B's, because C remains the top.
        for (MENU_CONTROLLER* menu : MenusInStack()) {
            if (menu == &menuController) break;
            sequence.Append(HideMenu(*menu));
        }
        return sequence;
    }

    /// A menu that is still animating stays open, with those below it.
    Tween HideAll(bool instantly) override {
        const Tween sequence = NewTransition();
        std::vector<Ref<MENU_CONTROLLER>> hidden;
        for (const Ref<MENU_CONTROLLER> menu : MenusInStack()) {
            if (menu->View().IsTransitioning()) break;
            hidden.push_back(menu);
            if (instantly) {
                sequence.AppendCallback([menu] { menu->HideMenuInstantly(); });
            } else {
                sequence.Append(menu->HideMenu());
            }
        }
        return sequence.AppendCallback(Guarded(this, [this, hidden] {
            // The menus stay listed until the hides have played. Erasing them singly, instead of
            // clearing the stack, keeps the menus that were skipped and those opened meanwhile.
            for (const auto& menu : hidden) std::erase(_menusStack, menu);
        }));
    }

    void EnableUI(bool disableCamera) override { SwitchUI(true, disableCamera); }
    void DisableUI(bool disableCamera) override { SwitchUI(false, disableCamera); }

protected:
    // Runs once the menus are initialized. DisposeInternal runs after they are disposed, but while
    // they can still be found by id.
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}
    virtual void TickInternal(float deltaTime) {}
    // When a show has started, the view is already active and sorted; when it has finished, the
    // menu has the focus and input is unlocked. When a hide has started, the focus is already
    // lost; when it has finished, the view is still active and the lock still held.
    virtual void OnMenuShowStarted(MENU_CONTROLLER& menu) {}
    virtual void OnMenuShowFinished(MENU_CONTROLLER& menu) {}
    virtual void OnMenuHideStarted(MENU_CONTROLLER& menu) {}
    virtual void OnMenuHideFinished(MENU_CONTROLLER& menu) {}
    virtual void InitializeMenuInternal(MENU_CONTROLLER& menu) {}
    virtual void DisposeMenuInternal(MENU_CONTROLLER& menu) {}

    IMenuController* FindMenu(const std::string& id) const override { return _menusDictionary.Get(id).Get(); }
    std::vector<IMenuController*> RegisteredMenus() const override {
        std::vector<IMenuController*> menus;
        for (const auto& [id, menu] : _menusDictionary) menus.push_back(menu.Get());
        return menus;
    }
    bool IsInStack(const MENU_CONTROLLER& menu) const {
        return std::ranges::any_of(_menusStack, [&](const auto& open) { return open.Get() == &menu; });
    }

    int _menusInitialSortOrder = 101;
    Ref<RectTransform> _uiContainer;
    Ref<Canvas> _mainCanvas;
    Ref<RectTransform> _menusContainer;
    // Null until injected. Initialize reads the repository, so injection has to come first.
    IFilterInputService* _filterInputService{};
    IMenuControllerRepository<MENU_CONTROLLER>* _menuControllerRepository{};
    /// The top is last.
    std::vector<Ref<MENU_CONTROLLER>> _menusStack;
    OrderedMap<std::string, Ref<MENU_CONTROLLER>> _menusDictionary;

private:
    // The address of `_transitions` is the mark, so the kill in Dispose reaches this system's
    // sequences alone. Refusals are built without it and are not counted there.
    Tween NewTransition() { return Tween::Sequence().WithTarget(&_transitions); }

    static Tween Refuse(LogLevel level, const MENU_CONTROLLER& menu, std::string_view why) {
        return Tween::Sequence().AppendCallback([level, line = fmt::format("#UI# Menu {} {}", menu.ToString(), why)] {
            Runtime::Current().GetLogger().Write(level, line);
        });
    }

    void SwitchUI(bool on, bool cameraToo) {
        // The stack is left alone, so the same menus are open when the container comes back.
        _uiContainer->GetObject().SetActive(on);
        if (cameraToo && UICamera()) UICamera()->SetEnabled(on);
    }

    Tracked _transitions;  // the target by which the stack's sequences are found
};

/// For a UI whose menus need no controller interface of their own.
class UIModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("UISystem", _uiSystem); }
    void InstallBindings(Container& container) override {
        // Dereferenced here, so `_uiSystem` has to be assigned before the bindings are installed.
        container.Instance<IUISystem<IMenuController>>(*_uiSystem);
        container.Single<ValueCacheSystem, IValueCacheSystem>();
    }

private:
    Ref<IUISystem<IMenuController>> _uiSystem;
};

}  // namespace Norvane::UI
