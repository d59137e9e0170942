/*
 * Runs the badges found below one object together, and keeps an offer's badge lit until a
 * preference saved on viewing puts it out.
 */
#include "game/ui/game/alert_indicators.h"

#include "platform/io/preferences.h"
#include "platform/text/format.h"

namespace Norvane::Kestro {

void AlertIndicatorsControllerWidget::Initialize() {
    // Badges that are inactive now are collected too, so that a later Refresh reaches them.
    const auto badges = GetObject().GetComponentsInChildren<UI::IAlertIndicatorWidget>(Inactive::Include);
    _alertIndicators.assign(badges.begin(), badges.end());
    for (const auto& badge : _alertIndicators) badge->Initialize();
}

void AlertIndicatorsControllerWidget::Refresh() {
    for (const auto& badge : _alertIndicators) badge->Refresh();
}

std::string OfferAlertCondition::Key() const {
    return FormatText(KEY_FORMAT, _offer->OfferId());
}

bool OfferAlertCondition::ShouldIndicatorBeVisible() {
    // The null test must come first, since Key reads the offer's id.
    return _offer && _offer->IsVisible() && !GetModule<Preferences>().HasKey(Key());
}

void OfferAlertCondition::Viewed() {
    GetModule<Preferences>().SetInt(Key(), 1);
}

}  // namespace Norvane::Kestro
