/*
 * Paints a buy button from the price of its model: a widget for each resource, a background picked
 * by the first resource's id, and a label colour that tells whether there is enough. Refresh runs
 * the three steps in turn, and OnResourcesSet leads to it. The steps share no result, as the price
 * is asked of the model anew wherever it is needed.
 */
#include "game/ui/game/buy_button_by_id.h"

namespace Norvane::Kestro {

void BuyButtonById::BackgroundSetting::Fields(FieldList& field) {
    field("id", id);
    field("enoughBackgroundSprite", enoughBackgroundSprite);
    field("notEnoughBackgroundSprite", notEnoughBackgroundSprite);
    field("enoughBackgroundColor", enoughBackgroundColor);
    field("notEnoughBackgroundColor", notEnoughBackgroundColor);
    field("enoughBackgroundMaterial", enoughBackgroundMaterial);
    field("notEnoughBackgroundMaterial", notEnoughBackgroundMaterial);
}

void BuyButtonById::Fields(FieldList& field) {
    BaseBuyButton::Fields(field);
    field("_resourceWidgets", _resourceWidgets);
    field("_infoLabel", _infoLabel);
    field("_changeBackground", _changeBackground);
    field("_backgroundSettings", _backgroundSettings);
    field("_changeInfo", _changeInfo);
    field("_enoughInfoLabelColor", _enoughInfoLabelColor);
    field("_notEnoughInfoLabelColor", _notEnoughInfoLabelColor);
}

void BuyButtonById::Refresh() {
    RefreshResources();
    RefreshBackground();
    RefreshInfoLabel();
}

std::vector<std::shared_ptr<UI::IResourceModel>> BuyButtonById::Price() const {
    // Without a model the price is empty, so the resource widgets are switched off and the
    // background stays as it was.
    if (!_model) return {};
    return _model->ResourcesCost();
}

void BuyButtonById::RefreshResources() {
    auto price = Price();
    // Fits the price to the widgets: missing entries become null, and resources beyond the last
    // widget are dropped. With three widgets and one resource, the second and third widgets are
    // switched off.
    price.resize(_resourceWidgets.size());
    for (std::size_t line = 0; line < price.size(); ++line) {
        UI::ResourceWidget& widget = *_resourceWidgets[line];
        widget.GetObject().SetActive(price[line] != nullptr);
        if (!price[line]) continue;
        widget.SetData(price[line]);
        widget.Refresh();
    }
}

void BuyButtonById::RefreshBackground() {
    const auto price = Price();
    // The two empty tests guard the front() calls below.
    if (!_changeBackground || price.empty() || _backgroundSettings.empty()) return;
    const auto own = std::ranges::find(_backgroundSettings, price.front()->Id(), &BackgroundSetting::id);
    const BackgroundSetting& look = own == _backgroundSettings.end() ? _backgroundSettings.front() : *own;
    const bool enough = HasEnoughResources();
    _background->SetSprite(enough ? look.enoughBackgroundSprite : look.notEnoughBackgroundSprite);
    _background->SetMaterial(enough ? look.enoughBackgroundMaterial : look.notEnoughBackgroundMaterial);
    SetColorBackground(enough ? look.enoughBackgroundColor : look.notEnoughBackgroundColor);
}

void BuyButtonById::RefreshInfoLabel() {
    if (!_changeInfo || !_infoLabel) return;
    _infoLabel->SetColor(HasEnoughResources() ? _enoughInfoLabelColor : _notEnoughInfoLabelColor);
}

}  // namespace Norvane::Kestro
