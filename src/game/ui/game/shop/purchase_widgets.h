// The cards of the game's shop.
#pragma once

#include "game/ui/game/alert_indicators.h"
#include "game/ui/game/offers/offer_service.h"
#include "game/ui/game/shop/cost_models.h"
#include "game/ui/genre/shop/purchase_widgets.h"
#include "ui_framework/utils/rect_utils.h"

namespace Norvane::Zandor {
class RequirementsBehaviour;
}

namespace Norvane::Kestro {

class IFarmingToolsService;
class IFarmingToolsSystem;

/// A store product, for its card and for its offer menu.
class KestroInAppPurchaseWidgetModel : public Zandor::IInAppPurchaseWidgetModel, public Injectable {
public:
    // The record must be a found one, since the getters read it without a check. The shop's
    // service looks it up and tests it before it creates the model.
    explicit KestroInAppPurchaseWidgetModel(InAppRecord record) : _record(std::move(record)) {}
    // The getters for the icon, price, texts and rewards use these two, so the model must be
    // injected before a card reads it.
    void InjectDependencies(Injector& inject) override { inject(_offerService, _store); }

    std::string Id() const override { return _record->id; }
    std::shared_ptr<Sprite> Icon() const override { return _store->GetIcon(_record->icon); }
    // Comes from the offer service by product id, not from the record as an in-game pack's price
    // does.
    std::string Price() const override { return _offerService->GetPrice(Id()); }
    std::string Title() const { return _offerService->GetName(Id()); }
    RewardInfoModels RewardsInfoModels() const { return _offerService->GetRewardInfoModels(Id()); }
    // A reference into the record that this model holds, so it must not be kept longer than the
    // model.
    const std::string& GoldenTool() const { return _record->golden_tool; }
    bool IsMostPopular() const { return _record->most_popular; }
    bool IsBestOffer() const { return _record->best_offer; }
    std::string PriceBefore() const { return _offerService->GetPriceBefore(Id()); }
    std::string DiscountOff() const { return _offerService->GetDiscountOff(Id()); }
    bool HasDiscount() const { return _offerService->HasDiscount(Id()); }

private:
    InAppRecord _record;
    IOfferService* _offerService{};
    StoreFront* _store{};
};
using IKestroInAppPurchaseWidgetModel = KestroInAppPurchaseWidgetModel;

// A pack that is paid for with a resource of the game. The record holds two pairs: `resource` and
// `amount` are the cost, `result_resource` and `amount_result` the yield. With an `amount` of 50
// and an `amount_result` of 1000, `Price` formats 50 and `ResourceAmount` returns 1000.
class KestroInGamePurchaseWidgetModel : public Zandor::IInGamePurchaseWidgetModel, public Injectable {
public:
    explicit KestroInGamePurchaseWidgetModel(InGameRecord record) : _record(std::move(record)) {}
    void InjectDependencies(Injector& inject) override { inject(_container, _store); }

    std::string Id() const override { return _record->id; }
    std::shared_ptr<Sprite> Icon() const override { return _store->GetIcon(_record->icon); }
    std::string Price() const override;
    /// What the purchase yields.
    const std::string& ResourceType() const { return _record->result_resource; }
    int ResourceAmount() const { return _record->amount_result; }
    // Builds a new button model at each call. Its single line asks the currencies whether the cost
    // can be paid, so the answer does not go stale.
    auto Cost() const { return BuyButtonModel::Of(*_container, _record->resource, _record->amount); }

private:
    InGameRecord _record;
    Container* _container{};
    StoreFront* _store{};
};
using IKestroInGamePurchaseWidgetModel = KestroInGamePurchaseWidgetModel;

// The common base of the offer, gem and golden tool cards. A shop section recognises its cards by
// this type when it passes on ticks.
class KestroInAppPurchaseWidget : public Zandor::PurchaseWidgetBase<IKestroInAppPurchaseWidgetModel> {
public:
    void Fields(FieldList& field) override;
    Zandor::ePurchaseType Type() const override { return Zandor::ePurchaseType::IN_APP; }

protected:
    void RefreshInternal() override;

private:
    /// Optional.
    Ref<Image> _iconImage;
};

/// Hides for good once its hide requirements are met.
class KestroOfferPurchaseWidget : public KestroInAppPurchaseWidget, public IOfferCard {
public:
    void Fields(FieldList& field) override;
    bool IsVisible() const override;
    // Empty until a model is set, because the alert indicator holds the card from its
    // initialization on.
    std::string OfferId() const override { return _model ? _model->Id() : ""; }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void RefreshInternal() override;
    // Kept apart from `RefreshInternal`, so a change of price can update the discount without
    // refreshing the rewards and the alert.
    void RefreshPrice() override;
    void TickInternal(float deltaTime) override;

private:
    // Optional, like the discount button and the hide requirements. The name label, the rewards
    // pool and the alert indicator are used without a check and must be set.
    Ref<UI::ParallaxEffect> _backgroundPattern;
    Ref<Label> _offerNameLabel;
    DiscountControls _discount;
    Ref<OfferRewardInfoWidgetsPool> _rewardInfoWidgetsPool;
    Ref<OfferAlertIndicator> _alertIndicator;
    Ref<Zandor::RequirementsBehaviour> _hideRequirements;
};

class GemsPurchaseWidget : public KestroInAppPurchaseWidget {
public:
    void Fields(FieldList& field) override;

protected:
    void RefreshInternal() override;

private:
    // What the header labels and tab images take on together; one of three is chosen at each
    // refresh.
    struct Header {
        std::shared_ptr<Sprite> tabSprite;
        Color color;
    };

    Ref<Label> _amountLabel;
    Ref<SceneObject> _mostPopularMarker, _bestOfferMarker;
    std::vector<Ref<Image>> _tabHeaderImages;
    std::vector<Ref<Label>> _headerLabels;
    Header _normal, _mostPopular, _bestOffer;
};

/// Stays hidden while nobody has its tool.
class GoldenToolInAppWidget : public KestroInAppPurchaseWidget {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

protected:
    void RefreshInternal() override;

private:
    // The service tells what the player has or may purchase, and the system whether a tool exists
    // at all. The refresh asks the system first.
    IFarmingToolsService* _toolsService{};
    IFarmingToolsSystem* _toolsSystem{};
    // Both get the same name, so it is right whichever of the two contents shows.
    Ref<Label> _titleLabel, _lockedTitleLabel;
    Ref<SceneObject> _purchasedTab, _availableContent, _lockedContent;
    Ref<Image> _lockedToolIcon;
};

class KestroInGamePurchaseWidget : public Zandor::PurchaseWidgetBase<IKestroInGamePurchaseWidgetModel> {
public:
    Zandor::ePurchaseType Type() const override { return Zandor::ePurchaseType::IN_GAME; }
};

/// Reports a press whether or not the player can pay: the confirmation deals with a shortfall.
class MoneyPurchaseWidget : public KestroInGamePurchaseWidget {
public:
    void Fields(FieldList& field) override;
    /// Null when its purchase button is of another kind.
    UI::BuyButton* GetBuyButton() const { return dynamic_cast<UI::BuyButton*>(_purchaseButton.Get()); }

protected:
    void RefreshInternal() override;

private:
    // Both must be set, unlike the icon of an in-app card, which may be missing.
    Ref<Label> _amountLabel;
    Ref<Image> _iconImage;
};

}  // namespace Norvane::Kestro
