/*
 * Adds the id as title and the icon to the base card, whose button and price are registered and
 * refreshed first.
 */
#include "game/ui/genre/shop/purchase_widgets.h"

namespace Norvane::Zandor {

void PurchaseWidget::Fields(FieldList& field) {
    PurchaseWidgetBase::Fields(field);
    field("_titleLabel", _titleLabel);
    field("_iconImage", _iconImage);
}

void PurchaseWidget::RefreshInternal() {
    PurchaseWidgetBase::RefreshInternal();
    _titleLabel->SetText(_model->Id());
    _iconImage->SetSprite(_model->Icon());
}

}  // namespace Norvane::Zandor
