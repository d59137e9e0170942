// Money is bought with gold, and gold with money.
#include "devtools/ui_sample/test_menus.h"
#include "devtools/ui_sample/test_ui_system.h"
#include "ui_framework/widgets/preview_models.h"

namespace Norvane::Samples {
namespace {

class TestBuyButtonsMenuView : public TestMenuView<> {
public:
    void Fields(FieldList& field) override {
        TestMenuView::Fields(field);
        field("_gainOnPurchaseInput", _gainOnPurchaseInput);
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

    void Refresh() override {
        _money.Show(_gold);
        _gold.Show(_money);
        _buyMoneyRepeatableButton->SetData(_money.price);
        _buyMoneyRepeatableButton->SetInteractable(_buyMoneyRepeatableButton->HasEnoughResources());
    }

private:
    struct Currency {
        /// The first line of its price is in the other currency.
        UI::TestResourceModel& Cost() const { return *Require(price).resourcesCost.at(0); }
        void Show(const Currency& other) const {
            widget->SetData(held);
            widget->Refresh();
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
        _gainOnPurchase = 5;
    }
    void SubscribeToEventsInternal() override {
        TestMenuView::SubscribeToEventsInternal();
        Sell(*_buyMoneyRepeatableButton, _money, _gold);
        Sell(*_money.button, _money, _gold);
        Sell(*_gold.button, _gold, _money);
        Follow(*_gainOnPurchaseInput, _gainOnPurchase);
    }

    void Sell(UI::BuyButton& button, Currency& bought, Currency& paid) {
        Hear(button.onClick, [this, &bought, &paid] {
            bought.held->amount += _gainOnPurchase;
            paid.held->amount -= bought.Cost().amount;
            Refresh();
        });
        button.SetNoResourcesAction([&transform = button.GetTransform()] {
            Tween::CompleteAll(&transform, TweenCallbacks::Skip);
            Tween::Shake(transform, 1, {.strength = Vec3(3), .harmonic = true});
        });
    }

    Ref<InputField> _gainOnPurchaseInput;
    Currency _money, _gold;
    Ref<UI::BuyButton> _buyMoneyRepeatableButton;
    double _gainOnPurchase = 0;
};

class TestBuyButtonsMenuController : public TestMenuController<TestBuyButtonsMenuView> {};

}  // namespace

void RegisterBuyButtonsMenuTypes(TypeRegistry& types) {
    types.Add<TestBuyButtonsMenuController, TestBuyButtonsMenuView>();
}

}  // namespace Norvane::Samples
