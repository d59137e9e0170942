#pragma once

#include "kernel/boot/task.h"
#include "kernel/input/filtered_input_module.h"
#include "services/legacy_ui/menu.h"

namespace Norvane::Core::UI {

/// A main menu, and above it a stack of menus of which only the top one has the focus and can be hidden. Input is
/// locked while a stacked menu animates. Its owner ticks it.
class UISystem : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_inputModule); }

    void Initialize();
    /// Forgets the menus, without hiding or disposing them.
    void Dispose();
    void Tick(float deltaTime);

    // The stack changes at the call; the rest happens as the sequence runs. A refusal is a sequence that only logs.
    Tween ShowMenu(Menu& menu);
    Tween HideMenu(Menu& menu);
    void HideTopMostMenu();
    void ShowMainMenu(Action onFinished = nullptr);
    void HideMainMenu(Action onFinished = nullptr);
    void OnMenuCloseButtonClicked(Menu& menu);
    /// Null when the stack is empty.
    Menu* TopMostMenu() const { return _menusStack.empty() ? UIConstants::kNoMenu : _menusStack.back().Get(); }

    static bool HasNotch() { return IsEditorIphoneXResolution() || HasLargeSafeAreaAtTop(); }
    static bool HasLargeSafeAreaAtTop();
    static bool IsIphoneXResolution() { return IsEditorIphoneXResolution(); }
    /// The game never runs inside an editor.
    static bool IsEditorIphoneXResolution() { return false; }
    static bool IsScreenIphoneXResolution();
    static float CalculateSafeResolutionVerticalDelta();
    static float CalculateSafeResolutionHorizontalDelta();

protected:
    virtual void AdjustForNotch();
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}
    virtual void TickInternal(float deltaTime) {}
    virtual void OnMenuShowStarted(Menu& menu) {}
    virtual void OnMenuShowFinished(Menu& menu) {}
    virtual void OnMenuHideStarted(Menu& menu) {}
    virtual void OnMenuHideFinished(Menu& menu) {}

    Ref<FilteredInputModule> _inputModule;

private:
    bool IsStacked(const Menu& menu) const;

    int _menusInitialSortOrder = 100;
    Ref<RectTransform> _uiContainer, _menusContainer, _topBarRect;
    Ref<Menu> _mainMenu;
    std::vector<Ref<Menu>> _menusStack;
};

/// Binds the customizers, and its "uiSystem" when it has one.
class DIUIInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("uiSystem", _uiSystem); }
    void InstallBindings(Container& container) override;

private:
    Ref<UISystem> _uiSystem;
};

class TaskInitializeUi : public Task {
public:
    void Fields(FieldList& field) override;
    void DoStart() override;

private:
    Ref<UISystem> _uiSystem;
};

void RegisterLegacyUiTypes(TypeRegistry& types);

}  // namespace Norvane::Core::UI
