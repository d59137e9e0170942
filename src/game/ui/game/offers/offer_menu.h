// The popup that shows one offer in its own colours, and buys it.
#pragma once

#include "game/ui/game/offers/offer_popup.h"
#include "game/ui/game/shop/purchase_widgets.h"
#include "game/ui/game/ui_settings.h"

namespace Norvane::Kestro {

// The view reads an offer only through this interface, so prices and the discount reach it as
// finished text, and it does no price arithmetic of its own.
class IOfferMenuModel : public UI::IMenuModel {
public:
    virtual std::string Title() const = 0;
    virtual std::shared_ptr<Sprite> OfferIllustrationIcon() const = 0;
    virtual RewardInfoModels RewardsInfoModels() const = 0;
    virtual std::string Price() const = 0;
    virtual std::string PriceBefore() const = 0;
    virtual std::string DiscountOff() const = 0;
    virtual bool HasDiscount() const = 0;
    /// Null when the settings have none for the offer.
    virtual const OfferMenuVisuals* VisualSettings() const = 0;
};

// Joins the shop's widget model to the popup's interface. Apart from the visuals, each getter
// forwards to what the widget model already has, so the popup and the shop share one source for
// texts and prices.
class OfferMenuModel : public KestroInAppPurchaseWidgetModel, public IOfferMenuModel {
    using Card = KestroInAppPurchaseWidgetModel;

public:
    using Card::Card;
    // The Card:: qualifier is needed: a plain Title() would find this override again and recurse
    // without end. The same holds for the other getters that keep their name; Icon() is not
    // redeclared here and needs none.
    std::string Title() const override { return Card::Title(); }
    std::shared_ptr<Sprite> OfferIllustrationIcon() const override { return Icon(); }
    RewardInfoModels RewardsInfoModels() const override { return Card::RewardsInfoModels(); }
    std::string Price() const override { return Card::Price(); }
    std::string PriceBefore() const override { return Card::PriceBefore(); }
    std::string DiscountOff() const override { return Card::DiscountOff(); }
    bool HasDiscount() const override { return Card::HasDiscount(); }
    const OfferMenuVisuals* VisualSettings() const override;
};

class IOfferMenuService {
public:
    virtual ~IOfferMenuService() = default;
    /// Null, with a line in the log, for an unknown offer.
    virtual std::shared_ptr<IOfferMenuModel> GetMenuModel(const std::string& offerId) = 0;
    // Returns no result: the controller learns of success through OnPurchaseInAppSuccess.
    virtual void PurchaseOffer(const std::string& offerId) = 0;
};

class OfferMenuService : public IOfferMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _store); }
    std::shared_ptr<IOfferMenuModel> GetMenuModel(const std::string& offerId) override;
    void PurchaseOffer(const std::string& offerId) override { _store->PurchaseInApp(offerId); }

private:
    // Both are null until InjectDependencies has run, and PurchaseOffer uses the store without a
    // check, so injection must come first.
    Container* _container{};
    StoreFront* _store{};
};

class IOfferMenuViewEventsListener : public virtual IKestroMenuViewEventsListener {
public:
    virtual void OnPurchaseOfferButtonClicked() = 0;
};

/// An offer without visuals of its own is shown in the authored colours.
class OfferMenuView : public OfferPopupView<IOfferMenuModel, IOfferMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override;
    void Refresh() override;

protected:
    // The base view connects the purchase button to this hook, which passes the click on to the
    // controller as listener.
    void OnPurchaseClicked() override { _listener->OnPurchaseOfferButtonClicked(); }
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;

private:
    void RefreshVisuals();

    Ref<Label> _titleLabel, _priceLabel;
    Ref<OfferRewardInfoWidgetsPool> _rewardInfoWidgetsPool;
    DiscountControls _discount;
    Ref<Image> _offerImage, _backgroundImage, _backgroundGradientImage, _outlineImage, _titleTabImage, _raysImage;
    std::optional<OfferMenuVisuals> _authoredVisuals;
};

class OfferMenuController
    : public OfferPopupController<OfferMenuView, IOfferMenuModel, IOfferMenuViewEventsListener, IOfferMenuService>,
      public IOfferMenuController {
public:
    // Must come before the menu is created or a purchase is made, since CreateModel and the
    // purchase handler both read the stored id.
    void SetData(const std::string& offerId) override { _offerId = offerId; }
    // Judges the id it is given, not the stored one, so it can be asked before SetData. The model
    // it fetches is dropped at once.
    bool CanShow(const std::string& offerId) const override { return _menuService->GetMenuModel(offerId) != nullptr; }
    void OnPurchaseOfferButtonClicked() override { _menuService->PurchaseOffer(_offerId); }
    // The id is not compared, so any successful in-app purchase closes the popup; an in-game one
    // leaves it open through the base's empty handler.
    void OnPurchaseInAppSuccess(const std::string&) override { Close(); }

protected:
    std::shared_ptr<IOfferMenuModel> CreateModel() override { return _menuService->GetMenuModel(_offerId); }

private:
    std::string _offerId;
};

}  // namespace Norvane::Kestro
