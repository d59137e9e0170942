/*
 * Finds a pack that makes up what the player lacks of a resource and drives the card that sells
 * it. The service creates the card model, which picks its pack once, at injection; the card then
 * draws its gems or its money state from that model. If the player cannot pay for a money pack,
 * the click goes to the controller, which swaps in a model for the pack's own cost, so one popup
 * can lead from money on to gems.
 */
#include "game/ui/game/offers/closest_resource_offer.h"

#include "framework/core/currencies/currencies.h"
#include "game/progression/economy/currencies.h"

namespace Norvane::Kestro {
namespace {

// The common form of both record kinds, so that one ChoosePack serves gems and money alike.
struct Terms {
    std::string resource;
    int yield, price;
};

Terms TermsOf(const InAppRecord& pack) {
    // Judges the pack by its first resource alone. The pseudoprice serves to rank packs here; the
    // label takes its text from RealCashCost.
    return {pack->GetResourceType(0), pack->GetResourceAmount(0), pack->pseudoprice};
}

Terms TermsOf(const InGameRecord& pack) {
    // The yield comes from amount_result and the price from amount; swapping them would rank packs
    // by the wrong figure.
    return {pack->result_resource, pack->amount_result, pack->amount};
}

/// The first of the cheapest that cover the shortfall, or else the largest.
template <class Pack>
Pack ChoosePack(const std::vector<Pack>& packs, std::string_view resource, double shortfall) {
    // With yields 100, 500 and 1000 at prices 1, 5 and 9, a shortfall of 300 picks the 500 pack,
    // the cheaper of the two that cover it. A shortfall of 2000 is covered by none, so the 1000
    // pack is returned. Both stay null if no pack yields the resource.
    Pack cheapest, largest;
    for (const Pack& pack : packs) {
        const Terms terms = TermsOf(pack);
        if (terms.resource != resource) continue;
        if (!largest || terms.yield > TermsOf(largest).yield) largest = pack;
        // The strict comparison keeps the earlier pack when prices are equal, so the order of the
        // store list decides ties.
        if (terms.yield >= shortfall && (!cheapest || terms.price < TermsOf(cheapest).price)) cheapest = pack;
    }
    return cheapest ? cheapest : largest;
}

template <class Pack>
bool AnyPackYields(const std::vector<Pack>& packs, std::string_view resource) {
    return std::ranges::any_of(packs, [&](const Pack& pack) { return TermsOf(pack).resource == resource; });
}

}  // namespace

void MissingResourcesOfferCardWidgetModel::InjectDependencies(Injector& inject) {
    inject(_container, _store, _currencies);
}

void MissingResourcesOfferCardWidgetModel::WhenInjected() {
    // Needing 500 and owning 200 gives 300. If the player owns enough, this is zero or negative
    // and the cheapest pack with a yield of at least that is taken.
    const double shortfall = _totalAmountNeeded - _currencies->GetCurrencyAmount(_missingResourceId);
    const bool isGems = State() == eState::GEMS;
    if (isGems) {
        // One branch runs, so at most one of the two packs is set; HasOffer and OfferProfits rely
        // on that.
        _closestInApp = ChoosePack(_store->InApps(), _missingResourceId, shortfall);
    } else {
        _closestInGame = ChoosePack(_store->InGames(), _missingResourceId, shortfall);
    }
    // HasOffer has to be tested first, because OfferProfits throws when no pack was found. A pack
    // that is too small is logged but still offered.
    if (HasOffer() && OfferProfits()->Amount() >= shortfall) return;
    Log::Error("Could not find appropiated {} offer for {} amount of {}", isGems ? "InApp" : "InGame",
               isGems ? _totalAmountNeeded : shortfall, _missingResourceId);
}

eMissingResourceState MissingResourcesOfferCardWidgetModel::State() const {
    // Everything that is not gems counts as money here, whatever the resource id.
    return _missingResourceId == CurrencyConstants::kGems ? eState::GEMS : eState::MONEY;
}

std::shared_ptr<UI::IResourceModel> MissingResourcesOfferCardWidgetModel::OfferProfits() const {
    // The in-app pack is looked at first; Require then covers the case where neither is set.
    const int yield = _closestInApp ? TermsOf(_closestInApp).yield : Require(_closestInGame).amount_result;
    return std::make_shared<PlainResourceModel>(_missingResourceId, yield);
}

std::shared_ptr<UI::IBuyButtonModel> MissingResourcesOfferCardWidgetModel::ResourceCost() const {
    const KestroInGameStaticModel& pack = Require(_closestInGame);
    return BuyButtonModel::Of(*_container, pack.resource, pack.amount);
}

void MissingResourcesOfferCardBaseState::Fields(FieldList& field) {
    field("_offerProfitsWidget", _offerProfitsWidget);
    field("_outlinePattern", _outlinePattern);
}

void MissingResourcesOfferCardBaseState::InitializeInternal() {
    _offerProfitsWidget->Initialize();
    _outlinePattern->Initialize();
    // The button belongs to the derived state, so it is reached through GetBuyButton and its field
    // must be bound by then.
    GetBuyButton().Initialize();
}

void MissingResourcesOfferCardBaseState::DisposeInternal() {
    _offerProfitsWidget->Dispose();
    GetBuyButton().Dispose();
}

void MissingResourcesOfferCardBaseState::SubscribeToEventsInternal() {
    // The connection is held in _subscriptions, and OnBuyClicked resolves to the derived state's
    // handler.
    _subscriptions += GetBuyButton().onClick.Connect([this] { OnBuyClicked(); });
}

void MissingResourcesOfferCardBaseState::RefreshInternal() {
    _offerProfitsWidget->SetData(_model->OfferProfits());
    _offerProfitsWidget->Refresh();
}

void MissingResourcesOfferCardGemsState::Fields(FieldList& field) {
    MissingResourcesOfferCardBaseState::Fields(field);
    field("_buyButton", _buyButton);
    field("_priceLabel", _priceLabel);
}

void MissingResourcesOfferCardGemsState::RefreshInternal() {
    // The base part fills in the profits, which both states share.
    MissingResourcesOfferCardBaseState::RefreshInternal();
    _priceLabel->SetText(_model->RealCashCost());
}

void MissingResourcesOfferCardMoneyState::Fields(FieldList& field) {
    MissingResourcesOfferCardBaseState::Fields(field);
    field("_buyButton", _buyButton);
}

void MissingResourcesOfferCardMoneyState::SubscribeToEventsInternal() {
    MissingResourcesOfferCardBaseState::SubscribeToEventsInternal();
    _buyButton->SetNoResourcesAction(Guarded(this, [this] {
        // Asks the model for the cost at click time, so the listener gets the cost of the pack now
        // on the card.
        _listener->OnBuyOfferWithoutResourcesButtonClicked(*Require(_model).ResourceCost()->ResourcesCost().front());
        // Blocks further clicks while the offer is being replaced; RefreshInternal makes the
        // button usable again.
        _buyButton->SetInteractable(false);
    }));
}

void MissingResourcesOfferCardMoneyState::RefreshInternal() {
    MissingResourcesOfferCardBaseState::RefreshInternal();
    // Undoes the disabling in the no-resources action, which would otherwise outlast the change of
    // model.
    _buyButton->SetInteractable(true);
    _buyButton->SetData(_model->ResourceCost());
}

std::shared_ptr<IClosestResourceOfferMenuModel> ClosestResourceOfferMenuService::GetMenuModel(
    const std::string& missingResourceId, double totalAmountNeeded) {
    const auto card = _container->Create<MissingResourcesOfferCardWidgetModel>(missingResourceId, totalAmountNeeded);
    // Checked before the card is handed out, since its getters throw without a pack.
    if (!card->HasOffer()) return nullptr;
    const auto model = std::make_shared<ClosestResourceOfferMenuModel>();
    model->MissingResourceId = missingResourceId;
    model->TotalAmountNeeded = totalAmountNeeded;
    model->MissingResourcesOfferCard = card;
    return model;
}

bool ClosestResourceOfferMenuService::HasOfferFor(const std::string& missingResourceId) const {
    // Looks in the same list that the card model will search, so a true answer here means the card
    // finds a pack, if only one that is too small.
    return missingResourceId == CurrencyConstants::kGems ? AnyPackYields(_store->InApps(), missingResourceId)
                                                         : AnyPackYields(_store->InGames(), missingResourceId);
}

bool ClosestResourceOfferMenuController::SetData(const std::string& missingResourceId, double totalAmountNeeded) {
    // Tested before the fields are written, so a refused call leaves the previous offer in place.
    if (!_menuService->HasOfferFor(missingResourceId)) {
        Log::Error("Could not find appropiated {} offer for {} amount of {}",
                   missingResourceId == CurrencyConstants::kGems ? "InApp" : "InGame", totalAmountNeeded,
                   missingResourceId);
        return false;
    }
    _missingResourceId = missingResourceId;
    _totalAmountNeeded = totalAmountNeeded;
    return true;
}

void ClosestResourceOfferMenuController::OnBuyOfferWithoutResourcesButtonClicked(const UI::IResourceModel& cost) {
    // If a money pack costs 40 gems and the player owns 10, this asks for 40 gems and the new
    // model works out the shortfall of 30 itself. With no pack for that resource, the card stays
    // as it was.
    if (!SetData(cost.Id(), cost.Amount())) return;
    // The popup stays open: the new model replaces the old one in the same view, and Refresh then
    // redraws it.
    _view->SetModel(CreateModel());
    _view->Refresh();
}

}  // namespace Norvane::Kestro
