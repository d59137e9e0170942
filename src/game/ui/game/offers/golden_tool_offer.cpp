/*
 * Sells the golden version of a tool as an in-app product. A tool id leads to the tool, its type
 * to a product id, and that to a store record, from which the service builds the model or starts
 * the purchase. The view then copies the model's texts and icon into its widgets.
 */
#include "game/ui/game/offers/golden_tool_offer.h"

#include "game/shell/farming/farming_tools.h"
#include "platform/text/strings.h"

namespace Norvane::Kestro {

void GoldenToolOfferMenuService::InjectDependencies(Injector& inject) {
    inject(_container, _toolsSystem, _store);
}

InAppRecord GoldenToolOfferMenuService::FindGoldenInApp(const std::string& toolId) const {
    if (const auto tool = _toolsSystem->Find(toolId)) {
        // The product id is built from the type, not the tool id: a type of "Axe" gives
        // "golden_axe". The store's ids have to be lower case to match.
        return _store->FindInApp(GOLDEN_PREFIX + ToLower(tool->Model().StaticModel().ToolType()));
    }
    Log::Error("#UI# There is no tool {} to make golden", toolId);
    return nullptr;
}

std::shared_ptr<IGoldenToolOfferMenuModel> GoldenToolOfferMenuService::GetMenuModel(const std::string& toolId) {
    const InAppRecord inApp = FindGoldenInApp(toolId);
    return inApp ? _container->Create<GoldenToolOfferMenuModel>(toolId, inApp) : nullptr;
}

void GoldenToolOfferMenuService::PurchaseGoldenTool(const std::string& toolId) {
    // Looks the product up afresh, so an id without a product buys nothing.
    if (const InAppRecord inApp = FindGoldenInApp(toolId)) _store->PurchaseInApp(inApp->id);
}

void GoldenToolOfferMenuView::Fields(FieldList& field) {
    OfferPopupView::Fields(field);
    field("_offerImage", _offerImage);
    field("_titleLabel", _titleLabel);
    field("_infoLabel", _infoLabel);
    field("_priceLabel", _priceLabel);
}

void GoldenToolOfferMenuView::Refresh() {
    // A refresh can come before a model is set, and the texts are left alone then.
    if (!_model) return;
    _titleLabel->SetText(_model->Title());
    _offerImage->SetSprite(_model->ToolIcon());
    _infoLabel->SetText(_model->Info());
    _priceLabel->SetText(_model->Price());
}

}  // namespace Norvane::Kestro
