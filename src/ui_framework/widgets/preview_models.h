/*
 * Plain records that answer the widgets' model interfaces straight from public fields, which
 * content fills by the keys in Fields. Nothing is worked out from one field to another, so a
 * preview can show combinations such as a large amount that is still not enough.
 */
#pragma once

#include "platform/text/format.h"
#include "ui_framework/buttons/buy_buttons.h"
#include "ui_framework/widgets/progress_bars.h"
#include "ui_framework/widgets/state_widgets.h"

namespace Norvane::UI {

// Models that content fills in, for looking at a widget without the game behind it.

struct TestResourceModel : Record, IResourceModel {
    void Fields(FieldList& field) override {
        field("Id", id);
        field("Icon", icon);
        field("Amount", amount);
        field("HasEnough", hasEnough);
    }
    std::string Id() const override { return id; }
    std::shared_ptr<Sprite> Icon() const override { return icon; }
    double Amount() const override { return amount; }
    bool HasEnough() const override { return hasEnough; }

    std::string id;
    std::shared_ptr<Sprite> icon;
    double amount = 0;
    bool hasEnough = false;
};

struct TestBuyButtonModel : Record, IBuyButtonModel {
    void Fields(FieldList& field) override { field("resourcesCost", resourcesCost); }
    // Builds a new list at each call, because a vector of derived pointers does not convert as a
    // whole; the entries still share the same resource objects.
    std::vector<std::shared_ptr<IResourceModel>> ResourcesCost() const override {
        return {resourcesCost.begin(), resourcesCost.end()};
    }

    std::vector<std::shared_ptr<TestResourceModel>> resourcesCost;
};

// Virtual, so that the label model below has one IProgressBarModel shared with
// IProgressBarLabelModel; otherwise that interface's own CurrentAmount and MaxAmount would stay
// unimplemented.
struct TestProgressBarWidgetModel : Record, virtual IProgressBarModel {
    void Fields(FieldList& field) override {
        field("CurrentAmount", currentAmount);
        field("MaxAmount", maxAmount);
    }
    double CurrentAmount() const override { return currentAmount; }
    double MaxAmount() const override { return maxAmount; }

    // With both at 0 the bar is empty until content sets a maximum.
    double currentAmount = 0, maxAmount = 0;
};

struct TestProgressBarLabelWidgetModel : TestProgressBarWidgetModel, IProgressBarLabelModel {
    std::string NumberToTextMethod(double amount) const override { return FormatNumber(amount, "N0"); }
};

struct TestVideoWidgetModel : Record, IVideoWidgetModel {
    void Fields(FieldList& field) override {
        field("HasNoAds", hasNoAds);
        field("IsVideoAvailable", isVideoAvailable);
    }
    bool HasNoAds() const override { return hasNoAds; }
    bool IsVideoAvailable() const override { return isVideoAvailable; }

    bool hasNoAds = false, isVideoAvailable = false;
};

}  // namespace Norvane::UI
