/*
 * Fills the shop's cards from their models. The cards extend the base's steps for fields, set-up,
 * subscription, refresh and disposal, and a refresh copies the model's present answers into
 * labels, icons and markers. Some cards also decide here whether their own object is active, which
 * the shop's sections read afterwards to decide whether they have anything to show.
 */
#include "game/ui/game/shop/purchase_widgets.h"

#include "framework/core/requirements/requirements.h"
#include "game/shell/farming/farming_tools.h"
#include "game/ui/game/display_services.h"
#include "kernel/utils/number_format.h"
#include "platform/text/format.h"

namespace Norvane::Kestro {

std::string KestroInGamePurchaseWidgetModel::Price() const {
    // The cost of the pack, not its yield, which is `amount_result`.
    return FormatNumber(_record->amount, "N0");
}

void KestroInAppPurchaseWidget::Fields(FieldList& field) {
    PurchaseWidgetBase::Fields(field);
    field("_iconImage", _iconImage);
}

void KestroInAppPurchaseWidget::RefreshInternal() {
    PurchaseWidgetBase::RefreshInternal();
    if (_iconImage) _iconImage->SetSprite(_model->Icon());
}

void KestroOfferPurchaseWidget::Fields(FieldList& field) {
    KestroInAppPurchaseWidget::Fields(field);
    // The discount controls register their fields in the card's own list, so content sets them on
    // the card.
    _discount.Fields(field);
    field("_backgroundPattern", _backgroundPattern);
    field("_offerNameLabel", _offerNameLabel);
    field("_rewardInfoWidgetsPool", _rewardInfoWidgetsPool);
    field("_alertIndicator", _alertIndicator);
    field("_hideRequirements", _hideRequirements);
}

bool KestroOfferPurchaseWidget::IsVisible() const {
    // Without a group of requirements the card always shows. With one, the requirements are
    // checked first, and the card shows until all of them are met.
    if (!_hideRequirements) return true;
    _hideRequirements->CheckAllRequirements(true);
    return !_hideRequirements->AllRequirementsAreSatisfied();
}

void KestroOfferPurchaseWidget::InitializeInternal() {
    KestroInAppPurchaseWidget::InitializeInternal();
    if (_discount.button) _discount.button->Initialize();
    _rewardInfoWidgetsPool->Initialize();
    _alertIndicator->Initialize();
    // The indicator gets the card itself rather than an id, so it can ask for `OfferId` later,
    // once a model is set.
    _alertIndicator->SetOffer(*this);
    if (_backgroundPattern) _backgroundPattern->Initialize();
    // A group that has not gathered its requirements yet would count as met.
    if (_hideRequirements) _hideRequirements->InitializeComponent();
}

void KestroOfferPurchaseWidget::DisposeInternal() {
    // The card's own parts go before the base's, the reverse of the order in `InitializeInternal`.
    _rewardInfoWidgetsPool->Dispose();
    if (_discount.button) _discount.button->Dispose();
    KestroInAppPurchaseWidget::DisposeInternal();
}

void KestroOfferPurchaseWidget::SubscribeToEventsInternal() {
    KestroInAppPurchaseWidget::SubscribeToEventsInternal();
    // The discount controls can have a button of their own, whose clicks must be reported as well
    // as those of the main one.
    if (_discount.button) ReportClicksOf(*_discount.button);
}

void KestroOfferPurchaseWidget::RefreshInternal() {
    KestroInAppPurchaseWidget::RefreshInternal();
    // Decided anew at each refresh. A hidden card is still filled in below, so its contents are
    // current either way.
    GetObject().SetActive(IsVisible());
    _offerNameLabel->SetText(_model->Title());
    _rewardInfoWidgetsPool->ShowRewards(_model->RewardsInfoModels());
    _alertIndicator->Refresh();
    _alertIndicator->Viewed();
}

void KestroOfferPurchaseWidget::RefreshPrice() {
    KestroInAppPurchaseWidget::RefreshPrice();
    // Runs after the base's price step and gets the main purchase button too, since the discount
    // display involves both.
    _discount.Show(*_model, *_purchaseButton);
}

void KestroOfferPurchaseWidget::TickInternal(float deltaTime) {
    if (_backgroundPattern) _backgroundPattern->Tick(deltaTime);
}

void GemsPurchaseWidget::Fields(FieldList& field) {
    KestroInAppPurchaseWidget::Fields(field);
    field("_amountLabel", _amountLabel);
    field("_mostPopularMarker", _mostPopularMarker);
    field("_bestOfferMarker", _bestOfferMarker);
    field("_tabHeaderImages", _tabHeaderImages);
    // Each header style is set through two flat fields, a sprite and a colour, which are gathered
    // in one `Header`.
    field("_normalTabSprite", _normal.tabSprite);
    field("_mostPopularTabSprite", _mostPopular.tabSprite);
    field("_bestOfferTabSprite", _bestOffer.tabSprite);
    field("_headerLabels", _headerLabels);
    field("_normalColor", _normal.color);
    field("_mostPopularColor", _mostPopular.color);
    field("_bestOfferColor", _bestOffer.color);
}

void GemsPurchaseWidget::RefreshInternal() {
    KestroInAppPurchaseWidget::RefreshInternal();
    const RewardInfoModels rewards = _model->RewardsInfoModels();
    // Only the first reward is counted; a product without rewards shows an empty label instead of
    // reading past the list.
    _amountLabel->SetText(rewards.empty() ? "" : Core::DoubleExtensions::ToDotSeparated(rewards[0]->Amount, "N0"));
    _mostPopularMarker->SetActive(_model->IsMostPopular());
    _bestOfferMarker->SetActive(_model->IsBestOffer());
    // Best offer wins over most popular. A product flagged as both shows both markers, but takes
    // its header colour and sprite from `_bestOffer`.
    const Header& header = _model->IsBestOffer() ? _bestOffer : _model->IsMostPopular() ? _mostPopular : _normal;
    for (const auto& label : _headerLabels) label->SetColor(header.color);
    for (const auto& image : _tabHeaderImages) image->SetSprite(header.tabSprite);
}

void GoldenToolInAppWidget::Fields(FieldList& field) {
    KestroInAppPurchaseWidget::Fields(field);
    field("_titleLabel", _titleLabel);
    field("_purchasedTab", _purchasedTab);
    field("_availableContent", _availableContent);
    field("_lockedContent", _lockedContent);
    field("_lockedTitleLabel", _lockedTitleLabel);
    field("_lockedToolIcon", _lockedToolIcon);
}

void GoldenToolInAppWidget::InjectDependencies(Injector& inject) {
    inject(_toolsService, _toolsSystem);
}

void GoldenToolInAppWidget::RefreshInternal() {
    const std::string& tool = _model->GoldenTool();
    const bool exists = _toolsSystem->Find(tool) != nullptr;
    // Set in both cases, so a card hidden earlier comes back if its tool is found at a later
    // refresh.
    GetObject().SetActive(exists);
    // Leaves before the base's refresh, so nothing below asks the tools service about an unknown
    // tool.
    if (!exists) return Log::Warning("#UI# The shop leaves out {}: there is no tool {}", _model->Id(), tool);

    KestroInAppPurchaseWidget::RefreshInternal();
    const std::string name = _toolsService->GetGoldenToolName(tool);
    _titleLabel->SetText(name);
    _lockedTitleLabel->SetText(name);
    _lockedToolIcon->SetSprite(_model->Icon());
    // Two separate choices follow. Owning the golden tool swaps the purchase button for the
    // purchased tab; being able to purchase it swaps the available content for the locked one.
    // Neither result is derived from the other.
    const bool isGolden = _toolsService->HasGoldenTool(tool);
    _purchaseButton->GetObject().SetActive(!isGolden);
    _purchasedTab->SetActive(isGolden);
    const bool isAvailable = _toolsService->CanPurchaseGoldenTool(tool);
    _availableContent->SetActive(isAvailable);
    _lockedContent->SetActive(!isAvailable);
}

void MoneyPurchaseWidget::Fields(FieldList& field) {
    KestroInGamePurchaseWidget::Fields(field);
    field("_amountLabel", _amountLabel);
    field("_iconImage", _iconImage);
}

void MoneyPurchaseWidget::RefreshInternal() {
    KestroInGamePurchaseWidget::RefreshInternal();
    _amountLabel->SetText(Core::DoubleExtensions::ToDotSeparated(_model->ResourceAmount(), "N0"));
    _iconImage->SetSprite(_model->Icon());
    // The card works only with a `BuyButton`; `GetBuyButton` gives null for another kind, and
    // `Require` does not let that pass.
    UI::BuyButton& button = Require(GetBuyButton());
    button.SetData(_model->Cost());
    // When resources are short, the button raises its ordinary click, so both cases reach the same
    // subscribers. The action is kept by the very button it refers to, so the reference does not
    // outlast it.
    button.SetNoResourcesAction([&button] { button.onClick(); });
}

}  // namespace Norvane::Kestro
