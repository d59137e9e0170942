/*
 * Holds the project's icon and colour tables for resources and offers, and finds entries in them
 * by their string key. The three lookups share one linear search that hands back a pointer into
 * the table, or null. ResourceIcon is the static way in: it fetches the settings itself and ends
 * in a sprite or a logged miss.
 */
#include "game/ui/game/ui_settings.h"

namespace Norvane::Kestro {
namespace {

template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, std::string Entry::* key, std::string_view wanted) {
    // The pointer leads into the vector itself, so it must not be kept across a change to the
    // table. With two entries of the same key, the later one is not reached.
    const auto found = std::ranges::find(entries, wanted, key);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

void ResourceUISettings::Fields(FieldList& field) {
    field("resourceId", resourceId);
    field("defaultIcon", defaultIcon);
}

void OfferMenuVisuals::Fields(FieldList& field) {
    field("offerId", offerId);
    field("backgroundColor", backgroundColor);
    field("backgroundGradientColor", backgroundGradientColor);
    field("outlineColor", outlineColor);
    field("patternColor", patternColor);
    field("raysColor", raysColor);
    field("rewardInfoColor", rewardInfoColor);
    field("titleTab", titleTab);
}

void OfferRewardVisuals::Fields(FieldList& field) {
    field("rewardType", rewardType);
    field("rewardIcon", rewardIcon);
}

void UIOfferSettings::Fields(FieldList& field) {
    field("_offerMenuVisuals", _offerMenuVisuals);
    field("_offerRewardsVisuals", _offerRewardsVisuals);
}

const OfferMenuVisuals* UIOfferSettings::GetMenuVisuals(std::string_view offerId) const {
    return FindEntry(_offerMenuVisuals, &OfferMenuVisuals::offerId, offerId);
}

const OfferRewardVisuals* UIOfferSettings::GetRewardVisuals(std::string_view type) const {
    return FindEntry(_offerRewardsVisuals, &OfferRewardVisuals::rewardType, type);
}

void UISettings::Fields(FieldList& field) {
    field("resourcesSettings", resourcesSettings);
    field("offerSettings", offerSettings);
}

// Leaves both tables empty, so every lookup gives null until entries are filled in.
void UISettings::SetupFirstTime() {
    resourcesSettings.clear();
    offerSettings = {};
}

const ResourceUISettings* UISettings::GetResourceSettings(std::string_view resourceId) const {
    return FindEntry(resourcesSettings, &ResourceUISettings::resourceId, resourceId);
}

std::shared_ptr<Sprite> UISettings::ResourceIcon(std::string_view resourceId) {
    const auto settings = GetSettings();
    // Missing settings and a missing entry both fall through to the log line. An entry whose
    // defaultIcon is unset returns null without logging, as the entry itself was found.
    if (const auto* entry = settings ? settings->GetResourceSettings(resourceId) : nullptr) return entry->defaultIcon;
    Log::Error("#UI# There is no icon for the resource {}", resourceId);
    return nullptr;
}

}  // namespace Norvane::Kestro
