/*
 * Shows a pooled button for each sale and buys the sale on a click. Either outcome runs through
 * `Conclude`, which changes the button's look and sends `SaleCompletedEvent`; the menu answers by
 * adding buttons for sales that have none yet. Only a refresh that removes the previous buttons
 * returns them to the pool.
 */
#include "legacy/sales/sales_menu.h"

namespace Norvane::Core {

void SaleButton::Fields(FieldList& field) {
    field("background", _background);
    field("label", _label);
    field("normalSprite", _normalSprite);
    field("successSprite", _successSprite);
    field("errorSprite", _errorSprite);
}

void SaleButton::Methods(MethodList& method) {
    method("OnClick", [this] { OnClick(); });
}

void SaleButton::AssociateWith(std::string saleId) {
    _saleId = std::move(saleId);
    _label->SetText(_saleId);
    GetButton().SetInteractable(true);
}

void SaleButton::Clean() {
    GetButton().SetInteractable(true);
    _background->SetSprite(_normalSprite);
}

void SaleButton::OnClick() {
    if (_saleId.empty()) return;
    _salesSystem->Purchase(_saleId, Guarded(this, [this](CallPurchaseSale&) { Conclude(_successSprite); }),
                           Guarded(this, [this] { Conclude(_errorSprite); }));
}

void SaleButton::Conclude(const std::shared_ptr<Sprite>& sprite) {
    // Locks the button after a failure too; it takes clicks again only after `Clean` or
    // `AssociateWith`.
    GetButton().SetInteractable(false);
    _background->SetSprite(sprite);
    _messageBus->Notify(SaleCompletedEvent());
}

void ExampleSalesMenu::Fields(FieldList& field) {
    Menu::Fields(field);
    field("buttonsContainer", _buttonsContainer);
    field("buttonsPool", _buttonsPool);
}

void ExampleSalesMenu::InjectDependencies(Injector& inject) {
    Menu::InjectDependencies(inject);
    inject(_salesWarehouse, _messageBus);
}

void ExampleSalesMenu::SubscribeToEventsInternal() {
    _purchases = _messageBus->Connect<SaleButton::SaleCompletedEvent>({this, &ExampleSalesMenu::OnSalePurchased});
}

void ExampleSalesMenu::RefreshSalesButtons(bool removePrevious) {
    if (removePrevious) {
        // The exchange empties `_buttons` first, so the duplicate test below finds no old button
        // and every sale is given a new one.
        for (const Ref<SaleButton>& button : std::exchange(_buttons, {})) {
            // Pooled buttons are reused, so the result sprite and the lock must be undone before
            // the return.
            button->Clean();
            _buttonsPool->Free(button->GetObject());
        }
    }
    for (const std::shared_ptr<ISale>& sale : *_salesWarehouse) {
        // Keeps a button that already shows its result from getting a twin when a purchase
        // triggers the refresh.
        if (std::ranges::any_of(_buttons, [&](const auto& shown) { return shown->SaleId() == sale->Id(); })) continue;
        auto* button = _buttonsPool->Provide().GetComponent<SaleButton>();
        if (!button) continue;
        button->AssociateWith(sale->Id());
        button->GetTransform().SetParent(_buttonsContainer.Get(), false);
        button->GetTransform().SetLocalScale(Vec3(1));
        _buttons.emplace_back(button);
    }
}

}  // namespace Norvane::Core
