/*
 * Manages a stack of menus above a main menu that is kept apart from it. Showing or hiding a menu
 * changes the stack and locks input during the call itself, while activation, animation, focus and
 * unlocking follow as steps of the returned sequence. Close buttons and the back button act on the
 * top menu. Initialising lays out the bars for the device's notch and leaves the main menu hidden;
 * each tick then drives the main menu, the top menu and the derived system, in that order.
 */
#include "services/legacy_ui/ui_system.h"

#include "services/legacy_ui/customizers.h"
#include "services/legacy_ui/safe_area.h"
#include "services/legacy_ui/system_menus.h"
#include "services/legacy_ui/tabs.h"
#include "services/legacy_ui/widgets.h"

namespace Norvane::Core::UI {

namespace {

std::string NameAndType(const Menu& menu) {
    // Applied to a reference to a polymorphic class, typeid gives the menu's actual type, so the
    // log names the derived class.
    return fmt::format("{} ({})", menu.ObjectName(), ShortTypeName(typeid(menu)));
}

// A refused command still returns a sequence, so callers can chain it like an accepted one. It
// logs its line when it runs.
Tween Remark(std::string line) {
    return Tween::Sequence().AppendCallback([line] { Log::Info(line); });
}

Tween RefuseToHide(const Menu& menu, std::string_view reason) {
    // The text is made now, so the callback doesn't need the menu to exist later.
    const std::string line = fmt::format("#UI# Menu {} {}", NameAndType(menu), reason);
    return Tween::Sequence().AppendCallback([line] { Log::Error(line); });
}

}  // namespace

void UISystem::Fields(FieldList& field) {
    field("_menusInitialSortOrder", _menusInitialSortOrder);
    field("_uiContainer", _uiContainer);
    field("_menusContainer", _menusContainer);
    field("_topBarRect", _topBarRect);
    field("_mainMenu", _mainMenu);
}

void UISystem::Initialize() {
    _menusStack.clear();
    AdjustForNotch();
    InitializeInternal();
    _mainMenu->Initialize();
    _mainMenu->HideInstantly();
}

void UISystem::Dispose() {
    // Runs before the stack is cleared, so a derived system can still reach the open menus.
    DisposeInternal();
    _menusStack.clear();
}

void UISystem::AdjustForNotch() {
    const bool notched = HasNotch();
    Log::Info(notched ? "#UI# Adjusting UI for notch device." : "#UI# Adjusting ui for non-notch device.");
    const Vec2 headerOffset(0, notched ? 0 : 80), menusOffset(0, notched ? 0 : 40);
    Log::Info("#UI# Applying header offset {}", Describe(headerOffset));
    _topBarRect->SetAnchoredPosition(headerOffset);
    Log::Info("#UI# Applying menus offset {}", Describe(menusOffset));
    _menusContainer->SetAnchoredPosition(menusOffset);
    // Without a notch the container grows by 80 and moves up by 40. With a centred pivot its lower
    // edge therefore stays put: 1920 high at 0 spans -960 to 960, and 2000 high at 40 spans -960
    // to 1040.
    _menusContainer->SetSize(1, headerOffset.y + _uiContainer->SizeDelta().y);
}

bool UISystem::HasLargeSafeAreaAtTop() {
    const Screen& screen = GetModule<Screen>();
    Log::Info("#UI# Detected full rect as {}. Safe area is {}", Describe(Rect{Vec2(0), screen.Size()}),
              Describe(screen.SafeArea()));
    // True when the insets at top and bottom together exceed a twentieth of the height. On 1920
    // pixels, 96 is not enough and 97 is.
    return CalculateSafeResolutionVerticalDelta() * 20 > screen.Size().y;
}

bool UISystem::IsScreenIphoneXResolution() {
    const Vec2 size = GetModule<Screen>().Size();
    // Matches tall portrait screens: 1125 by 2436 gives about 0.4618 and passes, 1440 by 2960
    // gives about 0.486 and doesn't.
    return size.x / size.y <= 0.4621f;
}

float UISystem::CalculateSafeResolutionVerticalDelta() {
    return GetModule<Screen>().Size().y - GetModule<Screen>().SafeArea().Size().y;
}

float UISystem::CalculateSafeResolutionHorizontalDelta() {
    return GetModule<Screen>().Size().x - GetModule<Screen>().SafeArea().Size().x;
}

void UISystem::Tick(float deltaTime) {
    // While the input filter is on, back counts only if the filter currently lets the back button
    // be clicked.
    if (GetModule<Input>().WasBackPressed() && TopMostMenu() &&
        (!_inputModule->IsFilterEnabled() || _inputModule->clickableObject == InputConstants::kBackButtonName)) {
        TopMostMenu()->OnAndroidBackButtonClicked();
    }
    _mainMenu->Tick(deltaTime);
    // Looked up again, because the back button may just have taken the former top menu off the
    // stack.
    if (Menu* top = TopMostMenu()) top->Tick(deltaTime);
    TickInternal(deltaTime);
}

bool UISystem::IsStacked(const Menu& menu) const {
    return std::ranges::any_of(_menusStack, [&](const Ref<Menu>& stacked) { return stacked.Get() == &menu; });
}

Tween UISystem::ShowMenu(Menu& menu) {
    if (IsStacked(menu) || menu.IsVisible()) {
        return Remark("#UI# Menu is already somewhere in the menus stack. It can't be shown again.");
    }
    // A menu that is being hidden left the stack when the hide was ordered, so the stack check
    // alone would not stop it from being shown again halfway.
    if (menu.IsTransitioning()) {
        return Remark("#UI# Menu is transitioning. The show commands will be ignored to not break the animations.");
    }

    // Must be read before the new menu is pushed, or it would be the new menu itself. Above a menu
    // with order 12 the new one gets 13.
    Menu* below = TopMostMenu();
    const int order = below ? below->SortingOrder() + 1 : _menusInitialSortOrder;
    if (below) below->LoseFocus();
    _menusStack.emplace_back(menu);
    Log::Info("#UI# Added menu {} into the menus stack.", NameAndType(menu));
    // Paired with the Unlock in the last callback, so the sequence has to run to its end. The
    // refusals above return before locking and leave the balance alone.
    _inputModule->Lock();

    const auto begin = [this, shown = Ref(&menu), order] {
        shown->GetObject().SetActive(true);
        shown->ChangeSortOrder(UIConstants::kUiSortOrderLayer, order);
        OnMenuShowStarted(*shown);
    };
    // The close button is connected after the animation, so it can't ask for a hide while the menu
    // is still coming in.
    const auto end = [this, shown = Ref(&menu)] {
        shown->onCloseButtonClicked.Add({this, &UISystem::OnMenuCloseButtonClicked});
        shown->GainFocus();
        _inputModule->Unlock();
        OnMenuShowFinished(*shown);
    };
    // menu.Show() is called here, while the sequence is put together; the first callback runs
    // later.
    return Tween::Sequence()
        .AppendCallback(Guarded(this, begin))
        .Append(menu.Show())
        .AppendCallback(Guarded(this, end));
}

Tween UISystem::HideMenu(Menu& menu) {
    if (!IsStacked(menu)) return RefuseToHide(menu, "is not on the menus stack. Ignoring the hide command.");
    if (menu.IsTransitioning()) {
        return RefuseToHide(menu, "is transitioning. Ignoring hide command to avoid breaking the animations.");
    }
    // The removal below takes the last entry of the stack, which has to be this menu.
    if (&menu != TopMostMenu()) {
        return RefuseToHide(
            menu,
            "is not the top most menu. Ignoring hide command. You should close menus in order from top to bottom.");
    }

    _inputModule->Lock();
    _menusStack.pop_back();
    Log::Info("#UI# Removed menu {} from the menus stack", NameAndType(menu));

    // Disconnects the close button before the animation, so a second click doesn't order another
    // hide.
    const auto begin = [this, hidden = Ref(&menu)] {
        hidden->onCloseButtonClicked.Remove({this, &UISystem::OnMenuCloseButtonClicked});
        hidden->LoseFocus();
        OnMenuHideStarted(*hidden);
    };
    // Captured after the pop, so this is the menu that gets uncovered, or an empty Ref if none is
    // left. It regains focus last, once the hidden menu is inactive and input is unlocked.
    const auto end = [this, hidden = Ref(&menu), below = Ref(TopMostMenu())] {
        OnMenuHideFinished(*hidden);
        hidden->GetObject().SetActive(false);
        _inputModule->Unlock();
        if (below) below->GainFocus();
    };
    return Tween::Sequence()
        .AppendCallback(Guarded(this, begin))
        .Append(menu.Hide())
        .AppendCallback(Guarded(this, end));
}

void UISystem::HideTopMostMenu() {
    if (Menu* top = TopMostMenu()) HideMenu(*top);
}

void UISystem::OnMenuCloseButtonClicked(Menu& menu) {
    // Checked here too, so that a click from a covered menu doesn't close the one above it.
    if (&menu != TopMostMenu()) {
        return Log::Error("#UI# Received close button event from a menu that's not at the top. Ignoring it.");
    }
    Log::Info("#UI# Received close button event from the top most menu. Hiding it.");
    HideTopMostMenu();
}

void UISystem::ShowMainMenu(Action onFinished) {
    // The main menu doesn't go through the stack or the input lock. If it is already visible the
    // callback runs at once, otherwise after the animation and the gain of focus.
    if (!_mainMenu->IsVisible()) {
        _mainMenu->Show().OnComplete(Guarded(this, [this, onFinished] {
            _mainMenu->GainFocus();
            if (onFinished) onFinished();
        }));
    } else if (onFinished) {
        onFinished();
    }
}

void UISystem::HideMainMenu(Action onFinished) {
    // Focus goes at once, while onFinished waits for the end of the animation.
    _mainMenu->LoseFocus();
    _mainMenu->Hide().OnComplete(std::move(onFinished));
}

void DIUIInstaller::InstallBindings(Container& container) {
    // The system is bound only if one is set; the customizers are bound either way.
    if (_uiSystem) container.Instance<UISystem>(*_uiSystem);
    BindCustomizers(container);
}

void TaskInitializeUi::Fields(FieldList& field) {
    Task::Fields(field);
    field("_uiSystem", _uiSystem);
}

void TaskInitializeUi::DoStart() {
    // Initialising finishes within this call, so the task can complete straight away.
    _uiSystem->Initialize();
    Complete();
}

void RegisterLegacyUiTypes(TypeRegistry& types) {
    types.Add<DIUIInstaller, TaskInitializeUi, TextLocalize, iPadCanvasScaler, SafeAreaFitter, SimulatedDeviceData>();
    types.Add<LoadingScreen, LoginErrorPopup, NewVersionPopup>();
    // The UI framework has classes of some of these names.
    types.AddAs<UISystem>("Core.UISystem");
    types.AddAs<ButtonBase>("Core.ButtonBase");
    types.AddAs<ButtonRepeatable>("Core.ButtonRepeatable");
    types.AddAs<ButtonToggle>("Core.ButtonToggle");
    types.AddAs<TabButton>("Core.TabButton");
    types.AddAs<TabButtonsGroup>("Core.TabButtonsGroup");
}

}  // namespace Norvane::Core::UI
