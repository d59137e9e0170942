// A badge that shows while a logo sticks out of its viewport, and a panel that plays the device's haptic pulses.
#include "devtools/ui_sample/test_menus.h"
#include "devtools/ui_sample/test_ui_system.h"
#include "platform/audio/haptics.h"
#include "ui_framework/utils/rect_utils.h"
#include "ui_framework/widgets/alert_indicator.h"

namespace Norvane::Samples {

// The numbers go unchanged to the device through `Play`, and the names become the dropdown's
// options. They follow Android's haptic constants, with 2 left out, so a renumbered entry would
// ask for a different pulse.
NAMED_ENUM(HapticFeedbackConstants, LONG_PRESS = 0, VIRTUAL_KEY = 1, KEYBOARD_TAP = 3, CLOCK_TICK = 4,
           CALENDAR_DATE = 5, CONTEXT_CLICK = 6, KEYBOARD_RELEASE = 7, VIRTUAL_KEY_RELEASE = 8, TEXT_HANDLE_MOVE = 9,
           ENTRY_BUMP = 10, DRAG_CROSSING = 11, GESTURE_START = 12, GESTURE_END = 13, EDGE_SQUEEZE = 14,
           EDGE_RELEASE = 15, CONFIRM = 16, REJECT = 17);

namespace {

// Holds no view. It looks the menu up through the UI system each time it is asked, so it keeps no
// pointer to a menu that might have gone.
class RectOutsideAlertCondition : public UI::IAlertIndicatorCondition, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }
    /// False when the scene has no such menu.
    bool ShouldIndicatorBeVisible() override;
    // The condition only answers yes or no, so there is no count to give.
    int GetAlertAmount() override { return 0; }

private:
    Ref<ITestUISystem> _uiSystem;
};

// Gives the template instance a name of its own, by which the registry and the view's field refer
// to it.
class RectOutsideAlertWidget : public UI::AlertIndicatorWidget<RectOutsideAlertCondition> {};

/// The menu shows no model.
class ITestMiscellaneousUtilsMenuModel : public UI::IMenuModel {};
class ITestMiscellaneousUtilsMenuViewEventsListener : public ITestMenuViewEventsListener {};

// Lets a tester push the logo out of the viewport and bring it back with a chosen margin, while
// the badge reports on the result.
class TestMiscellaneousUtilsMenuView
    : public TestMenuView<ITestMiscellaneousUtilsMenuModel, ITestMiscellaneousUtilsMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override {
        // The base adds the close button's field, and without this call the view would have no
        // close button.
        TestMenuView::Fields(field);
        field("_viewport", _viewport);
        field("_logoRect", _logoRect);
        field("_ensureInsideHorizontalButton", _ensureInsideHorizontalButton);
        field("_offsetFromBorderInput", _offsetFromBorderInput);
        field("_rectOutsideAlertIndicator", _rectOutsideAlertIndicator);
        field("_offsetFromBorder", _offsetFromBorder);
    }
    void Methods(MethodList& method) override {
        method("RefreshAlertIndicator", [this] { _rectOutsideAlertIndicator->Refresh(); });
    }
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }

    // True as soon as part of the logo passes a side of the viewport, because the check asks for
    // it to be fully inside. The call needs `info`, but nothing here reads it.
    bool IsRectOutside() const {
        UI::UIRectUtils::InsideViewportHorizontalInfo info;
        return !UI::UIRectUtils::IsInsideViewportHorizontally(
            *_logoRect, *_viewport, info, UI::UIRectUtils::CheckMode::FullyInside, _uiSystem->UICamera());
    }

private:
    // The base initialises and disposes what is listed here. The alert indicator is not in the
    // list, so the two overrides below handle it by hand, and a widget must go through just one of
    // these routes.
    WidgetList Widgets() const override { return {&*_ensureInsideHorizontalButton}; }
    void InitializeInternal() override {
        TestMenuView::InitializeInternal();
        _rectOutsideAlertIndicator->Initialize();
    }
    void DisposeInternal() override {
        TestMenuView::DisposeInternal();
        _rectOutsideAlertIndicator->Dispose();
    }
    void SubscribeToEventsInternal() override {
        TestMenuView::SubscribeToEventsInternal();
        Hear(_ensureInsideHorizontalButton->onClick, [this] { OnEnsureInsideHorizontalButtonClicked(); });
        // `Hear` takes only signals without arguments. This one carries the text, so it is
        // connected directly, into the same `_subscriptions`.
        this->_subscriptions += _offsetFromBorderInput->onValueChanged.Connect(
            [this](const std::string& value) { OnOffsetFromBorderInputValueChanged(value); });
    }
    // Reads the margin at the moment of the click, so typing a new one moves nothing until the
    // button is pressed again.
    void OnEnsureInsideHorizontalButtonClicked() {
        UI::UIRectUtils::EnsureInsideViewportPositionHorizontally(*_logoRect, *_viewport, _uiSystem->UICamera(),
                                                                  static_cast<float>(_offsetFromBorder));
    }
    /// A text that is no number in the current culture leaves the margin as it is.
    void OnOffsetFromBorderInputValueChanged(const std::string& value) {
        // With a margin of 20, typing "35" makes it 35, and typing "abc" afterwards keeps 35.
        _offsetFromBorder = TryParseDouble(value).value_or(_offsetFromBorder);
    }
    // The logo can move by a drag or by the button, and neither tells the indicator, so it is
    // refreshed on each tick.
    void TickInternal(float) override { _rectOutsideAlertIndicator->Refresh(); }

    Ref<ITestUISystem> _uiSystem;
    Ref<RectTransform> _viewport, _logoRect;
    Ref<UI::BaseButton> _ensureInsideHorizontalButton;
    Ref<InputField> _offsetFromBorderInput;
    Ref<RectOutsideAlertWidget> _rectOutsideAlertIndicator;
    double _offsetFromBorder = 0;
};

// Adds nothing to its base. The distinct type is what `FindController` and the registry ask for.
class TestMiscellaneousUtilsMenuController
    : public TestMenuController<TestMiscellaneousUtilsMenuView, ITestMiscellaneousUtilsMenuModel,
                                ITestMiscellaneousUtilsMenuViewEventsListener> {};

// Defined down here because it needs the complete controller and view types, which themselves come
// after the condition.
bool RectOutsideAlertCondition::ShouldIndicatorBeVisible() {
    const auto* menu =
        _uiSystem->FindController<TestMiscellaneousUtilsMenuController>(TestUIMenuConstants::MISCELLANEOUS_UTILS);
    // A missing menu ends the test before the view is touched, and the badge stays hidden.
    return menu && menu->CastedView().IsRectOutside();
}

/// Lets a finger push its object sideways.
class HorizontalDragHandle : public Component, public IDragHandler {
public:
    void OnDrag(PointerEventData& event) override {
        RectTransform& rect = RectOf(*this);
        // The pointer's movement is divided by the parent's scale so that the object keeps pace
        // with the finger: a delta of 30 under a parent scaled by 2 moves it 15 units. The
        // vertical part is dropped. The object needs a parent whose x scale is not 0.
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(event.delta.x / rect.Parent()->Scale().x, 0));
    }
};

/// Goes straight to the device, whatever the vibration setting and however soon after the last pulse.
class HapticsFeedbackTestController : public Component {
public:
    void Fields(FieldList& field) override { field("dropdown", _dropdown); }
    void Methods(MethodList& method) override {
        using enum HapticFeedbackConstants;
        method("LightFeedback", [] { Play(CONTEXT_CLICK); });
        method("MediumFeedback", [] { Play(VIRTUAL_KEY); });
        method("HeavyFeedback", [] { Play(LONG_PRESS); });
        // Only iOS has these two impacts.
        method("SoftFeedback", [] {});
        method("RigidFeedback", [] {});
        // Converts the option by its name, not its position: `KEYBOARD_TAP` is declared third, at
        // index 2, but its number is 3. The name has to parse, which holds for the options that
        // `WhenStarted` fills in.
        method("PlaySelected",
               [this] { Play(ParseEnum<HapticFeedbackConstants>(_dropdown->SelectedOption()).value()); });
    }
    // Builds the options from the enum itself, so a new constant appears in the dropdown without a
    // change here.
    void WhenStarted() override {
        std::vector<std::string> names;
        for (const EnumEntry& entry : EnumEntries<HapticFeedbackConstants>()) names.emplace_back(entry.name);
        _dropdown->SetOptions(std::move(names));
    }

private:
    static void Play(HapticFeedbackConstants constant) { GetModule<Haptics>().Perform(static_cast<int>(constant)); }

    Ref<Dropdown> _dropdown;
};

}  // namespace

// The types sit in an unnamed namespace, so other files can reach them only through this
// registration. The condition is left out because it is no scene component.
void RegisterMiscellaneousUtilsTypes(TypeRegistry& types) {
    types.Add<TestMiscellaneousUtilsMenuController, TestMiscellaneousUtilsMenuView, RectOutsideAlertWidget,
              HorizontalDragHandle, HapticsFeedbackTestController>();
}

}  // namespace Norvane::Samples
