/*
 * Shows a store offer with its title, price, rewards and a look of its own. The service builds the
 * model from an in-app record, and Refresh copies it into the widgets. The colours and the tab
 * sprite come from the settings by offer id; an offer without an entry gets those the view was
 * authored with, which InitializeInternal saves before a refresh can overwrite them.
 */
#include "game/ui/game/offers/offer_menu.h"

namespace Norvane::Kestro {

const OfferMenuVisuals* OfferMenuModel::VisualSettings() const {
    // The pointer leads into the settings and is not owned by the caller. Null is a normal answer,
    // which RefreshVisuals handles.
    const OfferMenuVisuals* visuals = Require(UISettings::GetSettings()).offerSettings.GetMenuVisuals(Id());
    if (!visuals) Log::Warning("#UI# The offer {} has no visuals", Id());
    return visuals;
}

std::shared_ptr<IOfferMenuModel> OfferMenuService::GetMenuModel(const std::string& offerId) {
    const InAppRecord record = _store->FindInApp(offerId);
    return record ? _container->Create<OfferMenuModel>(record) : nullptr;
}

void OfferMenuView::Fields(FieldList& field) {
    OfferPopupView::Fields(field);
    // The discount part is a plain member, so it binds its own fields into the same list.
    _discount.Fields(field);
    field("_titleLabel", _titleLabel);
    field("_priceLabel", _priceLabel);
    field("_rewardInfoWidgetsPool", _rewardInfoWidgetsPool);
    field("_offerImage", _offerImage);
    field("_backgroundImage", _backgroundImage);
    field("_backgroundGradientImage", _backgroundGradientImage);
    field("_outlineImage", _outlineImage);
    field("_titleTabImage", _titleTabImage);
    field("_raysImage", _raysImage);
}

void OfferMenuView::InitializeInternal() {
    OfferPopupView::InitializeInternal();
    _rewardInfoWidgetsPool->Initialize();
    _discount.button->Initialize();
    // Saved at the first initialization alone. When the view is initialized again, the images may
    // already bear an offer's colours, and saving those would lose the authored ones.
    if (_authoredVisuals) return;
    OfferMenuVisuals& authored = _authoredVisuals.emplace();
    authored.backgroundColor = _backgroundImage->GetColor();
    authored.backgroundGradientColor = _backgroundGradientImage->GetColor();
    authored.outlineColor = _outlineImage->GetColor();
    authored.patternColor = _outlinePattern->GetImage().GetColor();
    authored.raysColor = _raysImage->GetColor();
    authored.titleTab = _titleTabImage->GetSprite();
}

void OfferMenuView::DisposeInternal() {
    // Undoes InitializeInternal in reverse order, with the base class last.
    _discount.button->Dispose();
    _rewardInfoWidgetsPool->Dispose();
    OfferPopupView::DisposeInternal();
}

void OfferMenuView::SubscribeToEventsInternal() {
    OfferPopupView::SubscribeToEventsInternal();
    // The discount has a button of its own next to the purchase button, and both lead to the same
    // handler.
    _subscriptions += _discount.button->onClick.Connect([this] { OnPurchaseClicked(); });
}

void OfferMenuView::Refresh() {
    if (!_model) return;
    _titleLabel->SetText(_model->Title());
    RefreshVisuals();
    _priceLabel->SetText(_model->Price());
    // Gets the purchase button too, as the discount has its own button for the same purchase.
    _discount.Show(*_model, *_purchaseButton);
    _rewardInfoWidgetsPool->ShowRewards(_model->RewardsInfoModels());
}

void OfferMenuView::RefreshVisuals() {
    const OfferMenuVisuals* own = _model->VisualSettings();
    // value() throws if the view was never initialized. Visuals are taken whole from one source,
    // so an entry in the settings is not topped up with authored colours.
    const OfferMenuVisuals& visuals = own ? *own : _authoredVisuals.value();
    // The illustration comes from the model and is set with either source of visuals.
    _offerImage->SetSprite(_model->OfferIllustrationIcon());
    _backgroundImage->SetColor(visuals.backgroundColor);
    _backgroundGradientImage->SetColor(visuals.backgroundGradientColor);
    _outlineImage->SetColor(visuals.outlineColor);
    _outlinePattern->ChangeColor(visuals.patternColor);
    _titleTabImage->SetSprite(visuals.titleTab);
    _raysImage->SetColor(visuals.raysColor);
}

}  // namespace Norvane::Kestro
