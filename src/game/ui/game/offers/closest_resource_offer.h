// The popup that offers the cheapest pack to cover a shortfall: money for gems, or gems from the store.
#pragma once

#include "game/ui/game/buy_button_by_id.h"
#include "game/ui/game/card_menus.h"
#include "game/ui/game/offers/offer_popup.h"
#include "game/ui/game/shop/cost_models.h"
#include "game/ui/game/shop/store_front.h"
#include "ui_framework/widgets/state_widgets.h"

namespace Norvane::Kestro {

// Names the two looks of the card, and with them the store list that the pack comes from.
NAMED_ENUM(eMissingResourceState, MONEY = 0, GEMS = 1);

// What the card draws and reports. State decides which getters may be called: InAppId and
// RealCashCost go with GEMS, InGameId and ResourceCost with MONEY, and OfferProfits with both.
class IMissingResourcesOfferCardWidgetModel {
public:
    using eState = eMissingResourceState;
    virtual ~IMissingResourcesOfferCardWidgetModel() = default;
    virtual eState State() const = 0;
    virtual std::string InAppId() const = 0;
    virtual std::string InGameId() const = 0;
    virtual std::shared_ptr<UI::IResourceModel> OfferProfits() const = 0;
    virtual std::shared_ptr<UI::IBuyButtonModel> ResourceCost() const = 0;
    // A text ready for the label, not a number to compute with.
    virtual std::string RealCashCost() const = 0;
};

/// Chooses its pack when it is injected; the largest, when none covers the shortfall.
class MissingResourcesOfferCardWidgetModel : public IMissingResourcesOfferCardWidgetModel, public Injectable {
public:
    // Just stores the request. The pack is chosen in WhenInjected, because the store and the
    // currencies are not there yet.
    MissingResourcesOfferCardWidgetModel(std::string missingResourceId, double totalAmountNeeded)
        : _missingResourceId(std::move(missingResourceId)), _totalAmountNeeded(totalAmountNeeded) {}
    void InjectDependencies(Injector& inject) override;
    // Runs the search once. The choice is then fixed for the life of the model, so a changed
    // balance needs a new model.
    void WhenInjected() override;

    eState State() const override;
    /// False when no pack yields the resource; the members below then throw.
    bool HasOffer() const { return _closestInApp || _closestInGame; }
    // Names the resource that was asked for, with the yield of the chosen pack, which may exceed
    // the shortfall or fall below it.
    std::shared_ptr<UI::IResourceModel> OfferProfits() const override;
    // For gems.
    std::string InAppId() const override { return Require(_closestInApp).id; }
    // Throws if the pack came from the in-game list, as _closestInApp is null then.
    std::string RealCashCost() const override { return _store->GetStorePrice(Require(_closestInApp)); }
    // For anything else.
    std::string InGameId() const override { return Require(_closestInGame).id; }
    std::shared_ptr<UI::IBuyButtonModel> ResourceCost() const override;

private:
    // This pointer and the two below are filled by injection and are null until then; the model
    // does not own what they point to.
    Container* _container{};
    StoreFront* _store{};
    Zandor::CurrenciesUseCases* _currencies{};
    std::string _missingResourceId;
    // What the player needs altogether; the amount already owned is subtracted in WhenInjected.
    double _totalAmountNeeded;
    // Set for gems, while _closestInGame is set for other resources. Both are null when nothing
    // was found.
    InAppRecord _closestInApp;
    InGameRecord _closestInGame;
};

// The card's three outcomes: a store purchase, an in-game purchase, or a click that the player
// cannot pay for. The menu's own listener inherits these, so the controller handles them directly.
class IMissingResourcesOfferCardWidgetEventsListener {
public:
    virtual ~IMissingResourcesOfferCardWidgetEventsListener() = default;
    virtual void OnBuyInAppOfferButtonClicked(const std::string& inAppId) = 0;
    virtual void OnBuyInGameOfferButtonClicked(const std::string& inGameId) = 0;
    virtual void OnBuyOfferWithoutResourcesButtonClicked(const UI::IResourceModel& cost) = 0;
};

// Holds what both looks share: the profits, the moving outline and the wiring of the buy button. A
// derived state supplies the button and what a click on it means, and extends Fields and
// RefreshInternal by calling the base version first.
class MissingResourcesOfferCardBaseState
    : public UI::StateWidget<eMissingResourceState, IMissingResourcesOfferCardWidgetModel,
                             IMissingResourcesOfferCardWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;

protected:
    // Called during initialization, subscription and disposal, so it has to return the same button
    // throughout.
    virtual UI::BaseButton& GetBuyButton() const = 0;
    virtual void OnBuyClicked() = 0;

    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void RefreshInternal() override;
    // The outline moves by time, so it needs this tick on top of the refreshes.
    void TickInternal(float deltaTime) override { _outlinePattern->Tick(deltaTime); }

private:
    Ref<UI::ResourceWidget> _offerProfitsWidget;
    Ref<UI::ParallaxEffect> _outlinePattern;
};

// Sells gems for real money. A plain button is enough, because the price is a text from the store
// and there is no in-game balance to check.
class MissingResourcesOfferCardGemsState : public MissingResourcesOfferCardBaseState {
public:
    void Fields(FieldList& field) override;
    eMissingResourceState State() const override { return eMissingResourceState::GEMS; }

protected:
    UI::BaseButton& GetBuyButton() const override { return *_buyButton; }
    // Valid in this state because the model chose from the in-app list; Require stops a click
    // without a model.
    void OnBuyClicked() override { _listener->OnBuyInAppOfferButtonClicked(Require(_model).InAppId()); }
    void RefreshInternal() override;

private:
    Ref<UI::BaseButton> _buyButton;
    Ref<Label> _priceLabel;
};

// Sells a resource for another in-game resource. Its button knows the cost, so it can tell a click
// that can be paid for from one that cannot.
class MissingResourcesOfferCardMoneyState : public MissingResourcesOfferCardBaseState {
public:
    void Fields(FieldList& field) override;
    eMissingResourceState State() const override { return eMissingResourceState::MONEY; }

protected:
    UI::BaseButton& GetBuyButton() const override { return *_buyButton; }
    void OnBuyClicked() override { _listener->OnBuyInGameOfferButtonClicked(Require(_model).InGameId()); }
    // Adds the no-resources action to the click that the base class connects.
    void SubscribeToEventsInternal() override;
    void RefreshInternal() override;

private:
    // Typed more narrowly than the gems button, since SetNoResourcesAction and SetData are needed
    // here.
    Ref<BuyButtonById> _buyButton;
};

// Adds nothing to the template; it gives the instantiation for this enum a name of its own.
class MissingResourcesOfferCardWidgetStateAnimationData : public UI::StateAnimationData<eMissingResourceState> {};

// Switches between the gems and the money look. The state is taken from the model, so replacing
// the model is what turns one into the other.
class MissingResourcesOfferCardWidget
    : public UI::WidgetWithStatesAnimated<eMissingResourceState, MissingResourcesOfferCardBaseState,
                                          IMissingResourcesOfferCardWidgetModel,
                                          IMissingResourcesOfferCardWidgetEventsListener> {
protected:
    // Dereferences the model unchecked, so a model must be set when the state is asked for.
    eMissingResourceState GetCurrentState() override { return _model->State(); }
};

// Carries the request next to the card that answers it. GetMenuModel fills it in and hands it out
// only with a card that has a pack.
struct ClosestResourceOfferMenuModel : UI::IMenuModel {
    std::string MissingResourceId;
    // The whole amount that was asked for, as in the card model.
    double TotalAmountNeeded = 0;
    std::shared_ptr<IMissingResourcesOfferCardWidgetModel> MissingResourcesOfferCard;
};
using IClosestResourceOfferMenuModel = ClosestResourceOfferMenuModel;

// Stands between the controller and the store front: it finds the offer for a request and starts
// the purchase of either kind.
class IClosestResourceOfferMenuService {
public:
    virtual ~IClosestResourceOfferMenuService() = default;
    /// Null, with a line in the log, when no pack yields the resource.
    virtual std::shared_ptr<IClosestResourceOfferMenuModel> GetMenuModel(const std::string& missingResourceId,
                                                                         double totalAmountNeeded) = 0;
    /// Whether any pack yields the resource at all; it logs nothing.
    virtual bool HasOfferFor(const std::string& missingResourceId) const = 0;
    // Takes an id from the in-game list; BuyInAppOffer takes one from the in-app list, and the two
    // are not interchangeable.
    virtual void BuyInGameOffer(const std::string& inGameId) = 0;
    virtual void BuyInAppOffer(const std::string& inAppId) = 0;
};

// Keeps no offer between calls: each GetMenuModel creates a new card and so searches the store
// again.
class ClosestResourceOfferMenuService : public IClosestResourceOfferMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _store); }
    std::shared_ptr<IClosestResourceOfferMenuModel> GetMenuModel(const std::string& missingResourceId,
                                                                 double totalAmountNeeded) override;
    bool HasOfferFor(const std::string& missingResourceId) const override;
    void BuyInGameOffer(const std::string& inGameId) override { _store->PurchaseInGame(inGameId); }
    void BuyInAppOffer(const std::string& inAppId) override { _store->PurchaseInApp(inAppId); }

private:
    Container* _container{};
    StoreFront* _store{};
};

// Joins the popup's events with the card's, so one listener can be passed to the menu and to the
// card inside it.
class IClosestResourceOfferMenuViewEventsListener : public virtual IKestroMenuViewEventsListener,
                                                    public IMissingResourcesOfferCardWidgetEventsListener {};

class ClosestResourceOfferMenuView
    : public CardMenuView<IClosestResourceOfferMenuModel, IClosestResourceOfferMenuViewEventsListener,
                          MissingResourcesOfferCardWidget> {
protected:
    void SetModelInternal(const std::shared_ptr<IClosestResourceOfferMenuModel>& model) override {
        // Hands over null as well, so that a card from an earlier model does not stay behind.
        _card->SetData(model ? model->MissingResourcesOfferCard : nullptr);
    }
};

// Remembers the request, not the offer. SetData must have returned true before a show; CreateModel
// then searches for the pack, and the click handlers pass the id from the card to the service.
class ClosestResourceOfferMenuController
    : public OfferPopupController<ClosestResourceOfferMenuView, IClosestResourceOfferMenuModel,
                                  IClosestResourceOfferMenuViewEventsListener, IClosestResourceOfferMenuService> {
public:
    /// The amount is the whole price, not the shortfall. False when there is nothing to offer: do not show it then.
    [[nodiscard]] bool SetData(const std::string& missingResourceId, double totalAmountNeeded);

    void OnBuyInAppOfferButtonClicked(const std::string& inAppId) override { _menuService->BuyInAppOffer(inAppId); }
    void OnBuyInGameOfferButtonClicked(const std::string& inGameId) override { _menuService->BuyInGameOffer(inGameId); }
    /// Turns the card into an offer of what its own pack costs.
    void OnBuyOfferWithoutResourcesButtonClicked(const UI::IResourceModel& cost) override;
    // Closes on success of an in-app purchase whatever its id; the in-game handler below does the
    // same.
    void OnPurchaseInAppSuccess(const std::string&) override { Close(); }
    void OnPurchaseInGameSuccess(const std::string&) override { Close(); }

protected:
    /// Searched again at every show, against what the player owns then.
    std::shared_ptr<IClosestResourceOfferMenuModel> CreateModel() override {
        // May still be null, as the store is asked again here and not in SetData.
        return _menuService->GetMenuModel(_missingResourceId, _totalAmountNeeded);
    }

private:
    // Written together with the amount in SetData, and left untouched when that call returns
    // false.
    std::string _missingResourceId;
    double _totalAmountNeeded = 0;
};

}  // namespace Norvane::Kestro
