// The badges that draw the player to a button.
#pragma once

#include "game/contracts/number_utils.h"
#include "platform/canvas/label.h"
#include "ui_framework/widgets/alert_indicator.h"

namespace Norvane::Kestro {

class IKestroAlertIndicator {
public:
    virtual ~IKestroAlertIndicator() = default;
    /// Whether its condition holds now, whatever it shows.
    virtual bool IsVisible() const = 0;
};

/// Keeps its first condition, however often it is initialised.
template <class CONDITION>
class KestroAlertIndicator : public UI::AlertIndicatorWidget<CONDITION>, public IKestroAlertIndicator {
public:
    void Fields(FieldList& field) override { field("_countLabel", _countLabel); }

    void Initialize() override {
        if (_isInitialized) return;
        UI::AlertIndicatorWidget<CONDITION>::Initialize();
        _isInitialized = true;
    }
    void Refresh() override {
        UI::AlertIndicatorWidget<CONDITION>::Refresh();
        if (_countLabel) _countLabel->SetText(NumberUtils::ToReadableValue(this->Condition().GetAlertAmount()));
    }
    bool IsVisible() const override { return this->Condition().ShouldIndicatorBeVisible(); }

private:
    Ref<Label> _countLabel;
    bool _isInitialized = false;
};

/// Finds the badges below it, and refreshes them together.
class AlertIndicatorsControllerWidget : public Component {
public:
    void Initialize();
    void Refresh();
    const std::vector<Ref<UI::IAlertIndicatorWidget>>& AlertIndicators() const { return _alertIndicators; }

private:
    std::vector<Ref<UI::IAlertIndicatorWidget>> _alertIndicators;
};

/// An offer's card in the shop, as its badge sees it.
class IOfferCard {
public:
    virtual ~IOfferCard() = default;
    virtual bool IsVisible() const = 0;
    /// Empty while the card has no model.
    virtual std::string OfferId() const = 0;
};

/// Holds for a visible offer that was never viewed.
class OfferAlertCondition : public UI::IAlertIndicatorCondition {
public:
    static constexpr const char* KEY_FORMAT = "ALERT_OFFER_{0}";

    void SetOffer(IOfferCard& offerWidget) { _offer = &offerWidget; }
    bool ShouldIndicatorBeVisible() override;
    int GetAlertAmount() override { return 0; }
    void Viewed();

private:
    std::string Key() const;

    Ref<IOfferCard> _offer;
};

class OfferAlertIndicator : public KestroAlertIndicator<OfferAlertCondition> {
public:
    void SetOffer(IOfferCard& offerWidget) { Condition().SetOffer(offerWidget); }
    void Viewed() { Condition().Viewed(); }
};

}  // namespace Norvane::Kestro
