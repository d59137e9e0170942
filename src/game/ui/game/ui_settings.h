#pragma once

#include "kernel/settings/project_wide_settings.h"
#include "platform/canvas/sprite.h"

namespace Norvane::Kestro {

struct ResourceUISettings {
    void Fields(FieldList& field);

    std::string resourceId;
    std::shared_ptr<Sprite> defaultIcon;
};

struct OfferMenuVisuals {
    void Fields(FieldList& field);

    std::string offerId;
    Color backgroundColor, backgroundGradientColor, outlineColor, patternColor, raysColor, rewardInfoColor;
    std::shared_ptr<Sprite> titleTab;
};

struct OfferRewardVisuals {
    void Fields(FieldList& field);

    std::string rewardType;
    std::shared_ptr<Sprite> rewardIcon;
};

/// Each lookup gives the first entry that matches, or null.
class UIOfferSettings {
public:
    void Fields(FieldList& field);
    const OfferMenuVisuals* GetMenuVisuals(std::string_view offerId) const;
    const OfferRewardVisuals* GetRewardVisuals(std::string_view type) const;

private:
    std::vector<OfferMenuVisuals> _offerMenuVisuals;
    std::vector<OfferRewardVisuals> _offerRewardsVisuals;
};

class UISettings : public Core::ProjectWideSettings<UISettings> {
public:
    void Fields(FieldList& field) override;
    void SetupFirstTime() override;
    /// The first entry that matches, or null.
    const ResourceUISettings* GetResourceSettings(std::string_view resourceId) const;
    /// Null, with a line in the log, for a resource without an entry.
    static std::shared_ptr<Sprite> ResourceIcon(std::string_view resourceId);

    std::vector<ResourceUISettings> resourcesSettings;
    UIOfferSettings offerSettings;
};

}  // namespace Norvane::Kestro
