#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// The application's name, version, store addresses and switches.
struct GameSettings : Asset {
    void Fields(FieldList& field) override;

    std::string APP_NAME = "Game template";
    float APP_VERSION = 0.1f;
    std::string URL_APPSTORE;
    std::string URL_GOOGLE_PLAY;
    std::string GOOGLE_SENDER_ID;
    bool DISABLE_LOGS = false;
    bool TUTORIAL_DISABLED = false;
    bool DISABLE_REBUILD_WAREHOUSES_IN_QUESTS = false;
    int CLANS_CACHE_EXPIRATION_TIME = 60;
    Color NOTIFICATION_ICON_BACKGROUND_COLOR{0, 0, 0, 1};
};

/// Debug switches of the web-call engine.
struct WebCallJsonEngineSettings {
    void Fields(FieldList& field);

    float SendDelay = 0;
    float ReceiveDelay = 0;
    bool ForceCallReply = false;
    std::string ForcedCallReplyContent = "NO_CONTENT";
};

struct AssertionSystemSettings {
    void Fields(FieldList& field);

    bool ShowPopupOnError = true;
    bool SendAnalyticOnError = true;
};

/// An installer stored as an asset; a scene runs it through `AssetInstallers`.
class DebugSettings : public Asset, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    WebCallJsonEngineSettings _webCallEngineSettings;
    AssertionSystemSettings _assertionSystem;
};

}  // namespace Norvane::Core
