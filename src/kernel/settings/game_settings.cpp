/*
 * Ties the members of the settings types to the names they are stored under, and hands the debug
 * settings to a container. `DebugSettings` nests two groups, each listing its own fields, and
 * binds both for the classes that ask for them.
 */
#include "kernel/settings/game_settings.h"

namespace Norvane::Core {

void GameSettings::Fields(FieldList& field) {
    field("APP_NAME", APP_NAME);
    field("APP_VERSION", APP_VERSION);
    field("URL_APPSTORE", URL_APPSTORE);
    field("URL_GOOGLE_PLAY", URL_GOOGLE_PLAY);
    field("GOOGLE_SENDER_ID", GOOGLE_SENDER_ID);
    field("DISABLE_LOGS", DISABLE_LOGS);
    field("TUTORIAL_DISABLED", TUTORIAL_DISABLED);
    field("DISABLE_REBUILD_WAREHOUSES_IN_QUESTS", DISABLE_REBUILD_WAREHOUSES_IN_QUESTS);
    field("CLANS_CACHE_EXPIRATION_TIME", CLANS_CACHE_EXPIRATION_TIME);
    field("NOTIFICATION_ICON_BACKGROUND_COLOR", NOTIFICATION_ICON_BACKGROUND_COLOR);
}

void WebCallJsonEngineSettings::Fields(FieldList& field) {
    field("SendDelay", SendDelay);
    field("ReceiveDelay", ReceiveDelay);
    field("ForceCallReply", ForceCallReply);
    field("ForcedCallReplyContent", ForcedCallReplyContent);
}

void AssertionSystemSettings::Fields(FieldList& field) {
    field("ShowPopupOnError", ShowPopupOnError);
    field("SendAnalyticOnError", SendAnalyticOnError);
}

void DebugSettings::Fields(FieldList& field) {
    // The stored name is independent of the member's: the member can be renamed freely, the text
    // only together with the content.
    field("WebCallEngineSettings", _webCallEngineSettings);
    field("AssertionSystem", _assertionSystem);
}

void DebugSettings::InstallBindings(Container& container) {
    // The container receives a copy, so later changes to this asset's members do not reach what
    // was bound.
    container.Instance<WebCallJsonEngineSettings>(std::make_shared<WebCallJsonEngineSettings>(_webCallEngineSettings));
    container.Instance<AssertionSystemSettings>(std::make_shared<AssertionSystemSettings>(_assertionSystem));
}

}  // namespace Norvane::Core
