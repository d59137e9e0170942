/*
 * Makes the price lines of the menus: a plain line keeps the answer it was given on whether it can
 * be paid, while an injected one asks the currencies.
 */
#include "game/ui/game/shop/cost_models.h"

#include "framework/core/currencies/currencies.h"
#include "game/ui/game/ui_settings.h"

namespace Norvane::Kestro {

// The icon is looked up by `_id`, not by the moved-from parameter, so `_id` must stay declared
// before `_icon`.
PlainResourceModel::PlainResourceModel(std::string id, double amount, bool hasEnough)
    : _id(std::move(id)), _icon(UISettings::ResourceIcon(_id)), _amount(amount), _hasEnough(hasEnough) {}

void ResourceModel::InjectDependencies(Injector& inject) {
    inject(_currencies);
}

bool ResourceModel::HasEnough() const {
    return Require(_currencies).CanAffordCurrency(Id(), Amount());
}

std::shared_ptr<UI::IBuyButtonModel> BuyButtonModel::Of(Container& container, std::string resourceId, double amount) {
    return std::make_shared<BuyButtonModel>(Lines{container.Create<ResourceModel>(std::move(resourceId), amount)});
}

}  // namespace Norvane::Kestro
