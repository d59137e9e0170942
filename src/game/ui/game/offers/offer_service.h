// The texts, prices and reward lines of a store product.
#pragma once

#include "game/ui/game/shop/store_front.h"
#include "platform/canvas/label.h"
#include "ui_framework/buttons/buttons.h"
#include "ui_framework/widgets/widget_pool.h"

namespace Norvane::Kestro {

struct IOfferRewardInfoWidgetModel {
    virtual ~IOfferRewardInfoWidgetModel() = default;
    virtual std::shared_ptr<Sprite> Icon() const = 0;
    virtual std::string Description() const = 0;

    /// A currency, or a manager's id.
    std::string RewardType;
    double Amount = 0;
    Color InfoColor;
};

struct OfferRewardInfoWidgetModel : IOfferRewardInfoWidgetModel {
    OfferRewardInfoWidgetModel(std::string rewardType, double amount, Color infoColor);
    /// Null when the settings have none for the type.
    std::shared_ptr<Sprite> Icon() const override;
    std::string Description() const override;
};
using RewardInfoModels = std::vector<std::shared_ptr<IOfferRewardInfoWidgetModel>>;

/// By in-app id; an unknown one throws. Without the store's product, prices are the record's pseudo-price.
class IOfferService {
public:
    virtual ~IOfferService() = default;
    virtual std::string GetName(const std::string& id) const = 0;
    virtual float GetPriceValue(const std::string& id) const = 0;
    virtual std::string GetPrice(const std::string& id) const = 0;
    virtual std::string GetPriceBefore(const std::string& id) const = 0;
    virtual std::string GetDiscountOff(const std::string& id) const = 0;
    virtual bool HasDiscount(const std::string& id) const = 0;
    /// The managers first, and then the currencies.
    virtual RewardInfoModels GetRewardInfoModels(const std::string& id) const = 0;
};

class OfferService : public IOfferService, public Injectable {
public:
    static constexpr std::string_view OFFER_NAME_FORMAT = "{0}_NAME";

    void InjectDependencies(Injector& inject) override { inject(_store); }

    std::string GetName(const std::string& id) const override;
    float GetPriceValue(const std::string& id) const override;
    std::string GetPrice(const std::string& id) const override;
    std::string GetPriceBefore(const std::string& id) const override;
    std::string GetDiscountOff(const std::string& id) const override;
    bool HasDiscount(const std::string& id) const override { return RecordOf(id).discount > 0; }
    RewardInfoModels GetRewardInfoModels(const std::string& id) const override;

private:
    const KestroInAppStaticModel& RecordOf(const std::string& id) const { return Require(_store->FindInApp(id)); }
    std::shared_ptr<Core::NativeInApp> ProductOf(const std::string& id) const;

    StoreFront* _store{};
};

class OfferRewardInfoWidget : public UI::BaseWidget<IOfferRewardInfoWidgetModel> {
public:
    void Fields(FieldList& field) override;

protected:
    void RefreshInternal() override;

private:
    Ref<Image> _iconImage;
    Ref<Label> _label;
};

class OfferRewardInfoWidgetsPool : public UI::WidgetPool<OfferRewardInfoWidget, IOfferRewardInfoWidgetModel> {
public:
    /// In place of the lines that it shows now.
    void ShowRewards(RewardInfoModels models);
};

/// The parts of a card or a menu that tell of a discount; any may be absent. Its button stands in for the plain one.
struct DiscountControls {
    void Fields(FieldList& field);

    /// For an offer's card or menu model.
    template <class Offer>
    void Show(const Offer& offer, UI::BaseButton& plainButton) const {
        const bool hasDiscount = offer.HasDiscount();
        plainButton.GetObject().SetActive(!hasDiscount);
        if (button) button->GetObject().SetActive(hasDiscount);
        if (tag) tag->SetActive(hasDiscount);
        if (priceLabel) priceLabel->SetText(offer.Price());
        if (priceBeforeLabel) priceBeforeLabel->SetText(offer.PriceBefore());
        if (offLabel) offLabel->SetText(offer.DiscountOff());
    }

    Ref<UI::BaseButton> button;
    Ref<SceneObject> tag;
    Ref<Label> priceLabel, priceBeforeLabel, offLabel;
};

}  // namespace Norvane::Kestro
