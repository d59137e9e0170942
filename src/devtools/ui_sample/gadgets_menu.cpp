// Progress bars, an info popup, and a paginator that pages through an animated state widget.
#include "devtools/ui_sample/test_menus.h"
#include "devtools/ui_sample/test_ui_system.h"
#include "kernel/utils/time_format.h"
#include "ui_framework/widgets/info_popup.h"
#include "ui_framework/widgets/paginator.h"
#include "ui_framework/widgets/preview_models.h"

namespace Norvane::Samples {

// The values double as page indices of the paginator, so they have to run from 0 without gaps.
NAMED_ENUM(eAnimalState, CAT = 0, DOG = 1, MONKEY = 2);

namespace {

// Has to equal the number of enumerators in `eAnimalState`. A higher count would offer a page
// whose index names no animal.
constexpr int kAnimalCount = 3;

struct TestProgressBarAmountModel : UI::TestProgressBarLabelWidgetModel {
    std::string NumberToTextMethod(double amount) const override {
        return TestNumberUtils::ToReadableValueNoDecimals(amount);
    }
};

// Differs from the amount model in its text alone: the same kind of number is written as a time.
struct TestProgressBarTimeModel : UI::TestProgressBarLabelWidgetModel {
    std::string NumberToTextMethod(double amount) const override {
        return Core::FloatExtensions::ToShortReadableTime(static_cast<float>(amount), 2);
    }
};

struct TestInfoPopupWidgetModel {
    void Fields(FieldList& field) { field("Text", Text); }
    std::string Text;
};

class TestInfoPopupWidget : public UI::InfoPopupWidget<TestInfoPopupWidgetModel> {
public:
    void Fields(FieldList& field) override {
        InfoPopupWidget::Fields(field);
        field("_textLabel", _textLabel);
    }

private:
    // Reads the model directly, so `SetData` has to come before the first `Refresh`.
    void RefreshInternal() override { _textLabel->SetText(_model->Text); }

    Ref<Label> _textLabel;
};

// Adds two arrow buttons to the paginator. They only ask for the previous or next page; what
// happens at either end is left to the base class.
class TestPaginatorWidget : public UI::PaginatorWidget {
public:
    void Fields(FieldList& field) override {
        PaginatorWidget::Fields(field);
        field("_leftArrowButton", _leftArrowButton);
        field("_rightArrowButton", _rightArrowButton);
    }

private:
    void SubscribeToEventsInternal() override {
        PaginatorWidget::SubscribeToEventsInternal();
        _subscriptions += _leftArrowButton->onClick.Connect([this] { OnLeftArrowButtonClicked(); });
        _subscriptions += _rightArrowButton->onClick.Connect([this] { OnRightArrowButtonClicked(); });
    }
    void OnLeftArrowButtonClicked() { SelectPrevPage(); }
    void OnRightArrowButtonClicked() { SelectNextPage(); }

    Ref<UI::BaseButton> _leftArrowButton, _rightArrowButton;
};

using TestAnimalBaseState = UI::StateWidget<eAnimalState, eAnimalState>;

// The state classes differ only in the enumerator they report. Another animal needs a class like
// these, an enumerator, a higher `kAnimalCount` and an entry in `RegisterGadgetsMenuTypes`.
class TestAnimalCatState : public TestAnimalBaseState {
    eAnimalState State() const override { return eAnimalState::CAT; }
};
class TestAnimalDogState : public TestAnimalBaseState {
    eAnimalState State() const override { return eAnimalState::DOG; }
};
class TestAnimalMonkeyState : public TestAnimalBaseState {
    eAnimalState State() const override { return eAnimalState::MONKEY; }
};

// Adds nothing to the template; it gives the registry a concrete type to register.
class TestAnimalStateAnimationData : public UI::StateAnimationData<eAnimalState> {};

// The model is the state itself, so handing the widget an enumerator and refreshing it is all that
// a change of animal takes.
class TestAnimalWidget : public UI::WidgetWithStatesAnimated<eAnimalState, TestAnimalBaseState, eAnimalState> {
    eAnimalState GetCurrentState() override { return _model; }
};

/// The menu shows no model.
class ITestGadgetsMenuModel : public UI::IMenuModel {};

class ITestGadgetsMenuViewEventsListener : public ITestMenuViewEventsListener {
public:
    // Lets the view fetch the paginator's listener from its own listener. The pointer is not
    // owning: the controller keeps the object.
    virtual UI::IPageIndicatorEventsListener* AnimalPageIndicator() const = 0;
};

// Two models feed three bars, and the paginator feeds the animal widget. A page change leaves the
// view through the paginator's listener and comes back through `RefreshAnimalWidget`.
class TestGadgetsMenuView : public TestMenuView<ITestGadgetsMenuModel, ITestGadgetsMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override {
        TestMenuView::Fields(field);
        field("_testProgressBarAmountModel", _testProgressBarAmountModel);
        field("_testProgressBarTimeModel", _testProgressBarTimeModel);
        field("_progressBarWidget", _progressBarWidget);
        field("_progressBarAmountLabelWidget", _progressBarAmountLabelWidget);
        field("_progressBarTimeLabelWidget", _progressBarTimeLabelWidget);
        field("_progressInput", _progressInput);
        field("_addProgressButton", _addProgressButton);
        field("_substractProgressButton", _substractProgressButton);
        field("_progressBarFillDuration", _progressBarFillDuration);
        field("_infoPopupModel", _infoPopupModel);
        field("_infoPopupWidget", _infoPopupWidget);
        field("_showInfoPopupButton", _showInfoPopupButton);
        field("_showHideInfoPopupButton", _showHideInfoPopupButton);
        field("_animalWidget", _animalWidget);
        field("_animalPaginatorWidget", _animalPaginatorWidget);
    }

    // This also selects the dog page again, so a full refresh drops the page that the user had
    // chosen. `AddProgress` therefore updates the bars alone.
    void Refresh() override {
        RefreshProgressBar();
        RefreshPageIndicators();
    }
    void RefreshProgressBar() {
        ForEachBar([](auto& bar) { bar.Refresh(); });
    }
    void RefreshPageIndicators() {
        // The pages are set up before one is selected. With three of them the indices are 0 to 2,
        // and the dog is the middle one.
        _animalPaginatorWidget->ShowPageIndicators(kAnimalCount);
        _animalPaginatorWidget->Select(static_cast<int>(eAnimalState::DOG));
    }
    // Called by `AnimalPaginatorListener` when the page changes, so the selection stays the one
    // source of the animal shown.
    void RefreshAnimalWidget(eAnimalState animalState) {
        _animalWidget->SetData(animalState);
        _animalWidget->Refresh();
    }

private:
    WidgetList Widgets() const override {
        return {&*_progressBarWidget,    &*_progressBarAmountLabelWidget, &*_progressBarTimeLabelWidget,
                &*_addProgressButton,    &*_substractProgressButton,      &*_infoPopupWidget,
                &*_showInfoPopupButton,  &*_showHideInfoPopupButton,      &*_animalWidget,
                &*_animalPaginatorWidget};
    }
    void InitializeInternal() override {
        TestMenuView::InitializeInternal();
        _progressInput->SetText("5");
        _progressToAdd = 5;
        // Starts the popup out hidden without a transition, which the toggle button would
        // otherwise have to take into account.
        _infoPopupWidget->HideInstantly();
    }
    void SubscribeToEventsInternal() override {
        TestMenuView::SubscribeToEventsInternal();
        // The amount is read when the click arrives, not when the handler is connected, so the
        // latest input counts.
        Hear(_addProgressButton->onClick, [this] { AddProgress(_progressToAdd); });
        Hear(_substractProgressButton->onClick, [this] { AddProgress(-_progressToAdd); });
        Follow(*_progressInput, _progressToAdd);
        // This button shows the popup for as long as it is held: the press opens it and the
        // release hides it. The other button toggles it with whole clicks.
        Hear(_showInfoPopupButton->onClickStarted, [this] { OnShowInfoPopupButtonClickStarted(); });
        Hear(_showInfoPopupButton->onClickReleasedImmediately, [this] { OnShowInfoPopupButtonClickReleased(); });
        Hear(_showHideInfoPopupButton->onClick, [this] { OnShowHideInfoPopupButtonClickStarted(); });
        // The paginator is subscribed by hand here, and `UnSubscribeToEventsInternal` is the
        // counterpart that has to stay paired with it.
        _animalPaginatorWidget->SubscribeToEvents();
    }
    void UnSubscribeToEventsInternal() override { _animalPaginatorWidget->UnSubscribeToEvents(); }
    void SetListenerInternal(const Ref<ITestGadgetsMenuViewEventsListener>& listener) override {
        _animalPaginatorWidget->SetListener(listener->AnimalPageIndicator());
    }
    // A selection does not outlive the showing of the menu; `RefreshPageIndicators` makes a new
    // one.
    void PostHide() override { _animalPaginatorWidget->ResetSelectedPage(); }

    /// Hands each bar its model first.
    void ForEachBar(const auto& show) {
        // Generic because the bars are of different widget types. The plain bar and the amount bar
        // share one model and so show the same progress.
        const auto feed = [&](auto& bar, const auto& model) {
            bar.SetData(model);
            show(bar);
        };
        feed(*_progressBarWidget, _testProgressBarAmountModel);
        feed(*_progressBarAmountLabelWidget, _testProgressBarAmountModel);
        feed(*_progressBarTimeLabelWidget, _testProgressBarTimeModel);
    }
    void AddProgress(double progressToAdd) {
        // Both models move by the same step, so the bars stay in line. With 5 entered, the
        // subtract button passes -5 and a current amount of 20 becomes 15. The models change
        // first, and the bars then animate towards the new values.
        Require(_testProgressBarAmountModel).currentAmount += progressToAdd;
        Require(_testProgressBarTimeModel).currentAmount += progressToAdd;
        ForEachBar([this](auto& bar) { bar.RefreshAnimated(_progressBarFillDuration); });
    }
    void OnShowInfoPopupButtonClickStarted() {
        // The content is in place before the popup begins to appear, so no earlier text shows
        // during the transition.
        _infoPopupWidget->SetData(_infoPopupModel);
        _infoPopupWidget->Refresh();
        _infoPopupWidget->Show();
    }
    void OnShowInfoPopupButtonClickReleased() { _infoPopupWidget->Hide(); }
    /// Shows a popup that is hidden or hiding, and hides it otherwise.
    void OnShowHideInfoPopupButtonClickStarted() {
        TestInfoPopupWidget& popup = *_infoPopupWidget;
        // A popup at rest and hidden meets the first part. One that is hiding is still in
        // transition and fails it, which is why the second part is needed. One that is shown or
        // still appearing fails both and gets hidden.
        if (!(popup.IsVisible() || popup.IsTransitioning()) || popup.IsTransitioningToHidden()) {
            return OnShowInfoPopupButtonClickStarted();
        }
        popup.Hide();
    }

    std::shared_ptr<TestProgressBarAmountModel> _testProgressBarAmountModel;
    std::shared_ptr<TestProgressBarTimeModel> _testProgressBarTimeModel;
    Ref<UI::ProgressBarWidget> _progressBarWidget;
    Ref<UI::ProgressBarLabelWidget> _progressBarAmountLabelWidget, _progressBarTimeLabelWidget;
    Ref<InputField> _progressInput;
    Ref<UI::BaseButton> _addProgressButton, _substractProgressButton, _showInfoPopupButton, _showHideInfoPopupButton;
    // In seconds, and used by `AddProgress` alone; a plain refresh does not animate.
    float _progressBarFillDuration = 0.2f;
    std::shared_ptr<TestInfoPopupWidgetModel> _infoPopupModel;
    Ref<TestInfoPopupWidget> _infoPopupWidget;
    Ref<TestAnimalWidget> _animalWidget;
    Ref<TestPaginatorWidget> _animalPaginatorWidget;
    double _progressToAdd = 0;
};

// Turns a page change of the paginator into an animal for the view.
class AnimalPaginatorListener : public UI::IPageIndicatorEventsListener, public Tracked {
public:
    explicit AnimalPaginatorListener(TestGadgetsMenuView& view) : _view(view) {}
    void OnPageChanged(int newPageIndex, std::optional<int>) override {
        // The cast checks nothing. It holds because the paginator shows `kAnimalCount` pages and
        // the enumerators number from 0: page 2 is the monkey.
        _view->RefreshAnimalWidget(static_cast<eAnimalState>(newPageIndex));
    }

private:
    Ref<TestGadgetsMenuView> _view;
};

class TestGadgetsMenuController
    : public TestMenuController<TestGadgetsMenuView, ITestGadgetsMenuModel, ITestGadgetsMenuViewEventsListener> {
public:
    // Null until `InitializeInternal` has run, so the view should receive this controller as its
    // listener only after that.
    UI::IPageIndicatorEventsListener* AnimalPageIndicator() const override { return _animalPageIndicator.get(); }

private:
    void InitializeInternal() override {
        // Created here and not in a constructor, because it needs the view.
        _animalPageIndicator = std::make_unique<AnimalPaginatorListener>(CastedView());
    }

    std::unique_ptr<AnimalPaginatorListener> _animalPageIndicator;
};

}  // namespace

void RegisterGadgetsMenuTypes(TypeRegistry& types) {
    types
        .Add<TestGadgetsMenuController, TestGadgetsMenuView, TestInfoPopupWidget, TestPaginatorWidget, TestAnimalWidget,
             TestAnimalCatState, TestAnimalDogState, TestAnimalMonkeyState, TestAnimalStateAnimationData>();
}

}  // namespace Norvane::Samples
