// The frame of the UI sample: a menu stack of its own, the bases of its menus, and what stands in for a game's
// services.
#pragma once

#include "platform/canvas/controls.h"
#include "platform/text/format.h"
#include "ui_framework/buttons/buttons.h"
#include "ui_framework/menus/menu.h"
#include "ui_framework/menus/ui_system.h"

namespace Norvane::Samples {

struct TestUIMenuConstants {
    static constexpr const char* GADGETS = "GADGETS";
    static constexpr const char* BUY_BUTTONS = "BUY_BUTTONS";
    static constexpr const char* MISCELLANEOUS_UTILS = "MISCELLANEOUS_UTILS";
};

struct TestNumberUtils {
    static constexpr const char* FORMAT_NO_DECIMALS = "N0";

    /// Without decimals when it is whole to two places.
    static std::string ToReadableValue(double value);
    static std::string ToReadableValueNoDecimals(double value);
    /// Always with a sign.
    static std::string ToReadableValueDelta(double value);
};

class TestNumberFormatService : public UI::INumberFormatService {
public:
    std::string ToResourceValue(double amount, const std::string&) const override {
        return TestNumberUtils::ToReadableValue(amount);
    }
};

class TestSoundService : public UI::ISoundService {
public:
    void Play(const std::string&) override {}
    void PlayDefaultClick() override {}
};

class ITestMenuController;

class ITestMenuControllerEventListener {
public:
    virtual ~ITestMenuControllerEventListener() = default;
    virtual void OnCloseButtonClicked(ITestMenuController& controller) = 0;
};

class ITestMenuController : public virtual UI::IMenuController {
public:
    virtual void SetListener(ITestMenuControllerEventListener& listener) = 0;
    /// Leaves any other listener in place.
    virtual void RemoveListener(ITestMenuControllerEventListener& listener) = 0;
};

class ITestMenuViewEventsListener : public virtual UI::IMenuViewEventsListener {
public:
    virtual void OnCloseButtonClicked(UI::IMenuView& view) = 0;
};

/// The sample's menus have no models: `MODEL` only names the kind.
template <class VIEW, class MODEL = UI::IMenuModel, class VIEW_LISTENER = ITestMenuViewEventsListener>
class TestMenuController : public UI::MenuController<VIEW, MODEL, VIEW_LISTENER>,
                           public ITestMenuController,
                           public VIEW_LISTENER {
public:
    void SetListener(ITestMenuControllerEventListener& listener) override { _stack = &listener; }
    void RemoveListener(ITestMenuControllerEventListener& listener) override {
        if (_stack == &listener) _stack = nullptr;
    }
    void OnCloseButtonClicked(UI::IMenuView&) override {
        if (_stack) _stack->OnCloseButtonClicked(*this);
    }

protected:
    std::shared_ptr<MODEL> CreateModel() override { return nullptr; }

private:
    Ref<ITestMenuControllerEventListener> _stack;
};

/// Initialises and disposes its close button, if it has one, and the widgets that a menu lists.
template <class MODEL = UI::IMenuModel, class LISTENER = ITestMenuViewEventsListener>
class TestMenuView : public UI::MenuView<MODEL, LISTENER> {
public:
    void Fields(FieldList& field) override {
        UI::MenuViewBase::Fields(field);
        field("_closeButton", _closeButton);
    }

protected:
    using WidgetList = std::vector<UI::BaseWidget<>*>;
    virtual WidgetList Widgets() const = 0;

    void InitializeInternal() override {
        if (_closeButton) _closeButton->Initialize();
        for (auto* widget : Widgets()) widget->Initialize();
    }
    void DisposeInternal() override {
        if (_closeButton) _closeButton->Dispose();
        for (auto* widget : Widgets()) widget->Dispose();
    }
    void SubscribeToEventsInternal() override {
        if (_closeButton) Hear(_closeButton->onClick, [this] { this->_listener->OnCloseButtonClicked(*this); });
    }

    // These two last until the view loses the focus.
    void Hear(Signal<>& event, Action handler) { this->_subscriptions += event.Connect(std::move(handler)); }
    /// A text that is no number in the current culture leaves the value as it is.
    void Follow(InputField& input, double& value) {
        this->_subscriptions += input.onValueChanged.Connect(
            [&value](const std::string& text) { value = TryParseDouble(text).value_or(value); });
    }

private:
    Ref<UI::BaseButton> _closeButton;
};

class ITestUISystem : public virtual UI::IUISystem<ITestMenuController> {};

class TestUISystem : public UI::UISystem<ITestMenuController>,
                     public ITestUISystem,
                     public ITestMenuControllerEventListener {
public:
    void Fields(FieldList& field) override;
    void OnCloseButtonClicked(ITestMenuController&) override { HideTopMostMenu(); }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void OnMenuShowFinished(ITestMenuController& menu) override { menu.SetListener(*this); }
    void OnMenuHideStarted(ITestMenuController& menu) override { menu.RemoveListener(*this); }

private:
    void Wire(UI::BaseButton& button, const char* menuId);

    Ref<UI::BaseButton> _openGadgetsMenuButton, _openBuyButtonsMenuButton, _openMiscellaneousUtilsMenuButton;
    Connections _clicks;
};

void RegisterUISampleTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
