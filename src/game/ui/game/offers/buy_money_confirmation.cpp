/*
 * Builds the confirmation popup from an in-game store record and draws it. The service turns an id
 * into a model, SetModelInternal passes the model's profits and cost to the widgets, and a click
 * that the player cannot pay for shakes the button and is reported to the listener.
 */
#include "game/ui/game/offers/buy_money_confirmation.h"

#include "game/progression/economy/currencies.h"

namespace Norvane::Kestro {

std::shared_ptr<UI::IResourceModel> BuyMoneyConfirmationMenuModel::Profits() const {
    return std::make_shared<PlainResourceModel>(std::string(CurrencyConstants::kMoney), _record->amount_result);
}

std::shared_ptr<IBuyMoneyConfirmationMenuModel> BuyMoneyConfirmationMenuService::GetMenuModel(
    const std::string& inGameId) {
    const InGameRecord record = _store->FindInGame(inGameId);
    return record ? _container->Create<BuyMoneyConfirmationMenuModel>(record) : nullptr;
}

void BuyMoneyConfirmationMenuView::Fields(FieldList& field) {
    OfferPopupView::Fields(field);
    field("_profitsWidget", _profitsWidget);
}

void BuyMoneyConfirmationMenuView::SetModelInternal(const std::shared_ptr<IBuyMoneyConfirmationMenuModel>& model) {
    // Without a model there is nothing to buy, so the button is hidden before the early return.
    _purchaseButton->GetObject().SetActive(model != nullptr);
    if (!model) return;
    _profitsWidget->SetData(model->Profits());
    _purchaseButton->SetData(model->Cost());
}

void BuyMoneyConfirmationMenuView::InitializeInternal() {
    OfferPopupView::InitializeInternal();
    _profitsWidget->Initialize();
    _purchaseButton->SetNoResourcesAction(Guarded(this, [this] { OnClickedWithoutResources(); }));
}

void BuyMoneyConfirmationMenuView::DisposeInternal() {
    _profitsWidget->Dispose();
    OfferPopupView::DisposeInternal();
}

void BuyMoneyConfirmationMenuView::OnClickedWithoutResources() {
    Transform& button = _purchaseButton->GetTransform();
    // Ends a shake still running from an earlier click, so that the new one does not start from a
    // displaced button.
    Tween::CompleteAll(&button);
    Tween::Shake(button, 1, {.strength = Vec3(3), .vibrato = 10, .randomness = 90, .fadeOut = true, .harmonic = true});
    // Reports the first entry of the cost; the list must not be empty here.
    _listener->OnBuyIngameWithoutResourcesButtonClicked(*Require(_model).Cost()->ResourcesCost().front());
}

}  // namespace Norvane::Kestro
