/*
 * Turns an in-app id into the name, prices, discount text and reward lines that an offer shows,
 * and draws those lines. Prices start from the static record and prefer the store's product,
 * falling back to the record's pseudo-price when the store has none. Nothing is cached, so each
 * call looks the id up again. The reward models carry only type, amount and colour; their icon and
 * text are looked up when a widget refreshes.
 */
#include "game/ui/game/offers/offer_service.h"

#include "app/purchases/native_store.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/number_utils.h"
#include "game/progression/economy/currencies.h"
#include "game/ui/game/ui_settings.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace Norvane::Kestro {

// The fields belong to the interface struct, so they are assigned in the body; an initialiser list
// cannot name inherited members.
OfferRewardInfoWidgetModel::OfferRewardInfoWidgetModel(std::string rewardType, double amount, Color infoColor) {
    RewardType = std::move(rewardType);
    Amount = amount;
    InfoColor = infoColor;
}

std::shared_ptr<Sprite> OfferRewardInfoWidgetModel::Icon() const {
    const OfferRewardVisuals* visuals = Require(UISettings::GetSettings()).offerSettings.GetRewardVisuals(RewardType);
    return visuals ? visuals->rewardIcon : nullptr;
}

std::string OfferRewardInfoWidgetModel::Description() const {
    const std::string key = FormatText(LanguageConstants::KEY_OFFER_REWARD_FORMAT, ToUpper(RewardType));
    // Passes the amount both as a count and as a percentage gain over one: 1.5 gives (1.5 - 1) *
    // 100 = 50. Both go in for every type, and the localized text decides what it uses.
    return FormatText(Localize(key, LanguageConstants::SHEET_SHOP), NumberUtils::ToReadableValueNoDecimals(Amount),
                      NumberUtils::ToReadableValueDelta((Amount - 1) * 100) + "%");
}

// An unknown id throws in RecordOf before the store is asked; a known one without a product is
// logged and gives null, which callers must handle.
std::shared_ptr<Core::NativeInApp> OfferService::ProductOf(const std::string& id) const {
    auto product = _store->FindProduct(RecordOf(id));
    if (!product) Log::Error("Native in app not found [{}]", id);
    return product;
}

std::string OfferService::GetName(const std::string& id) const {
    return Localize(FormatText(OFFER_NAME_FORMAT, ToUpper(id)), LanguageConstants::SHEET_SHOP);
}

float OfferService::GetPriceValue(const std::string& id) const {
    const auto product = ProductOf(id);
    return product ? product->priceValue : static_cast<float>(RecordOf(id).pseudoprice);
}

std::string OfferService::GetPrice(const std::string& id) const {
    const auto product = ProductOf(id);
    return product ? product->Price() : NumberUtils::ToReadableValue(RecordOf(id).pseudoprice);
}

std::string OfferService::GetPriceBefore(const std::string& id) const {
    // Works back from the reduced price: 7.50 at 25 off is 7.50 / 0.75 = 10. With no discount it
    // divides by 1; the discount must stay below 100, where the divisor reaches zero.
    const float value = GetPriceValue(id) / (static_cast<float>(100 - RecordOf(id).discount) / 100);
    // Asks the store directly, because GetPriceValue has already logged a missing product through
    // ProductOf.
    const auto product = _store->FindProduct(RecordOf(id));
    return product ? CurrencyConversor::ToString(product->currencyCode, value) : NumberUtils::ToReadableValue(value);
}

std::string OfferService::GetDiscountOff(const std::string& id) const {
    return FormatText(Localize(LanguageConstants::KEY_OFFER_DISCOUNT_OFF_FORMAT, LanguageConstants::SHEET_UI),
                      RecordOf(id).discount);
}

RewardInfoModels OfferService::GetRewardInfoModels(const std::string& id) const {
    constexpr int kSlots = 3;
    const KestroInAppStaticModel& record = RecordOf(id);
    const OfferMenuVisuals* visuals = Require(UISettings::GetSettings()).offerSettings.GetMenuVisuals(id);
    const Color color = visuals ? visuals->rewardInfoColor : Color{1, 1, 1, 1};

    RewardInfoModels lines;
    for (const std::string& manager : record.managers) {
        // A manager has no amount, so its line carries 0.
        lines.push_back(std::make_shared<OfferRewardInfoWidgetModel>(manager, 0.0, color));
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string resource = record.GetResourceType(slot);
        // Slots that hold no currency are skipped, not ended at: currencies in slots 0 and 2 still
        // give two lines, in slot order.
        if (!CurrencyConstants::IsCurrency(resource)) continue;
        lines.push_back(std::make_shared<OfferRewardInfoWidgetModel>(resource, record.GetResourceAmount(slot), color));
    }
    return lines;
}

void OfferRewardInfoWidget::Fields(FieldList& field) {
    field("_iconImage", _iconImage);
    field("_label", _label);
}

void OfferRewardInfoWidget::RefreshInternal() {
    _label->SetText(_model->Description());
    _label->SetColor(_model->InfoColor);
    const auto icon = _model->Icon();
    _iconImage->SetSprite(icon);
    // Set both ways, so that a widget refreshed with another model gets its image back.
    _iconImage->SetEnabled(icon != nullptr);
}

void OfferRewardInfoWidgetsPool::ShowRewards(RewardInfoModels models) {
    // The old lines go first, or the new ones would join them; the refresh comes last, once the
    // widgets exist.
    DespawnWidgets();
    SpawnWidgets(std::move(models));
    RefreshWidgets();
}

// This struct is no widget, so the card or menu that owns it has to call this from its own Fields.
void DiscountControls::Fields(FieldList& field) {
    field("_purchaseWithDiscountButton", button);
    field("_discountTag", tag);
    field("_priceWithDiscountLabel", priceLabel);
    field("_priceBeforeLabel", priceBeforeLabel);
    field("_discountOffLabel", offLabel);
}

}  // namespace Norvane::Kestro
