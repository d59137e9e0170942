// Money is bought with gold, and gold with money.
#include "devtools/ui_sample/test_menus.h"
#include "devtools/ui_sample/test_ui_system.h"
#include "ui_framework/widgets/preview_models.h"

namespace Norvane::Samples {
namespace {

/// The menu shows no model.
class ITestBuyButtonsMenuModel : public UI::IMenuModel {};
class ITestBuyButtonsMenuViewEventsListener : public ITestMenuViewEventsListener {};

// Keeps its whole state in its own fields: the amounts held and the prices are models filled from
// the scene. A click changes the amounts held, and `Refresh` then brings the widgets and the
// affordability of both purchases up to date.
class TestBuyButtonsMenuView : public TestMenuView<ITestBuyButtonsMenuModel, ITestBuyButtonsMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override {
        TestMenuView::Fields(field);
        field("_gainOnPurchaseInput", _gainOnPurchaseInput);
        // Each `Currency` is spread over flat field names, so a scene sets its parts one by one.
        field("_buyMoneyResourceButtonModel", _money.price);
        field("_moneyResourceModel", _money.held);
        field("_buyMoneyResourceButton", _money.button);
        field("_buyMoneyRepeatableButton", _buyMoneyRepeatableButton);
        field("_moneyResourceWidget", _money.widget);
        field("_buyGoldResourceButtonModel", _gold.price);
        field("_goldResourceModel", _gold.held);
        field("_buyGoldResourceButton", _gold.button);
        field("_goldResourceWidget", _gold.widget);
    }

    void Refresh() override { RefreshBuyButtons(); }
    void RefreshBuyButtons() {
        _money.Show(_gold);
        _gold.Show(_money);
        // Has to follow `_money.Show`, which updates `hasEnough` on the price that both money
        // buttons share.
        _buyMoneyRepeatableButton->SetData(_money.price);
        // The button is asked only after it has received the current price. Unlike the other two,
        // it also stops being interactable when the resources are short.
        _buyMoneyRepeatableButton->SetInteractable(_buyMoneyRepeatableButton->HasEnoughResources());
    }
    // A negative amount spends. Neither this nor `AddGold` updates the widgets, so the caller has
    // to refresh.
    void AddMoney(double amount) { _money.held->amount += amount; }
    void AddGold(double amount) { _gold.held->amount += amount; }

private:
    // What is held of one currency, what buying more of it costs, and the widgets that show both.
    struct Currency {
        /// The first line of its price is in the other currency.
        UI::TestResourceModel& Cost() const { return *Require(price).resourcesCost.at(0); }
        void Show(const Currency& other) const {
            widget->SetData(held);
            widget->Refresh();
            // `other` is the currency paid with. An exact match is enough: a price of 10 can be
            // met with 10 held, but not with 9. The flag is written before the button gets the
            // price, so that the button receives the new value.
            Cost().hasEnough = Cost().amount <= Require(other.held).amount;
            button->SetData(price);
        }

        std::shared_ptr<UI::TestResourceModel> held;
        std::shared_ptr<UI::TestBuyButtonModel> price;
        Ref<UI::ResourceWidget> widget;
        Ref<UI::BuyButton> button;
    };

    WidgetList Widgets() const override {
        return {&*_buyMoneyRepeatableButton, &*_money.button, &*_gold.button, &*_money.widget, &*_gold.widget};
    }
    void InitializeInternal() override {
        TestMenuView::InitializeInternal();
        _gainOnPurchaseInput->SetText("5");
        // Set by hand along with the text, so that the two agree without relying on a change
        // event.
        _gainOnPurchase = 5;
    }
    void SubscribeToEventsInternal() override {
        TestMenuView::SubscribeToEventsInternal();
        // Both money buttons make the same purchase. They differ in the action for missing
        // resources, so that the button that was pressed is the one to shake.
        Hear(_buyMoneyRepeatableButton->onClick, [this] { OnBuyMoneyButtonClicked(); });
        Hear(_money.button->onClick, [this] { OnBuyMoneyButtonClicked(); });
        Hear(_gold.button->onClick, [this] { OnBuyGoldButtonClicked(); });
        _buyMoneyRepeatableButton->SetNoResourcesAction(
            [this] { OnBuyMoneyRepeatableWithoutResourcesButtonClicked(); });
        _money.button->SetNoResourcesAction([this] { OnBuyMoneyWithoutResourcesButtonClicked(); });
        _gold.button->SetNoResourcesAction([this] { OnBuyGoldWithoutResourcesButtonClicked(); });
        this->_subscriptions += _gainOnPurchaseInput->onValueChanged.Connect(
            [this](const std::string& value) { OnGainOnPurchasedInputValueChanged(value); });
    }
    /// A text that is no number in the current culture leaves the gain as it is.
    void OnGainOnPurchasedInputValueChanged(const std::string& value) {
        _gainOnPurchase = TryParseDouble(value).value_or(_gainOnPurchase);
    }

    void OnBuyMoneyButtonClicked() {
        // With a gain of 5 and a price of 10 gold, 100 money and 30 gold become 105 money and 20
        // gold. Both balances change, so both purchases have to be checked again by `Refresh`.
        AddMoney(_gainOnPurchase);
        AddGold(-_money.Cost().amount);
        Refresh();
    }
    void OnBuyGoldButtonClicked() {
        AddGold(_gainOnPurchase);
        AddMoney(-_gold.Cost().amount);
        Refresh();
    }
    void OnBuyMoneyWithoutResourcesButtonClicked() { Shake(*_money.button); }
    void OnBuyMoneyRepeatableWithoutResourcesButtonClicked() { Shake(*_buyMoneyRepeatableButton); }
    void OnBuyGoldWithoutResourcesButtonClicked() { Shake(*_gold.button); }
    static void Shake(UI::BuyButton& button) {
        Transform& transform = button.GetTransform();
        // Finishes a shake that is still running, which puts the button back in its place.
        // Otherwise a quick second press would start from a displaced position and settle there.
        Tween::CompleteAll(&transform, TweenCallbacks::Skip);
        Tween::Shake(transform, 1, {.strength = Vec3(3), .harmonic = true});
    }

    Ref<InputField> _gainOnPurchaseInput;
    Currency _money, _gold;
    Ref<UI::BuyButton> _buyMoneyRepeatableButton;
    // Amount added by one purchase of either currency; the price is not affected by it.
    double _gainOnPurchase = 0;
};

class TestBuyButtonsMenuController : public TestMenuController<TestBuyButtonsMenuView, ITestBuyButtonsMenuModel,
                                                               ITestBuyButtonsMenuViewEventsListener> {};

}  // namespace

void RegisterBuyButtonsMenuTypes(TypeRegistry& types) {
    types.Add<TestBuyButtonsMenuController, TestBuyButtonsMenuView>();
}

}  // namespace Norvane::Samples
