#pragma once

#include "kernel/settings/game_settings.h"
#include "platform/engine.h"

namespace Norvane::Core {

NAMED_ENUM(eSelectedServer, local = 0, development = 1, production = 2, localhost = 3, localhost2 = 4);

/// Where the servers are, the current session, and the secret that signs the requests.
class CoreServerSettings : public Asset {
public:
    CoreServerSettings();
    void Fields(FieldList& field) override;

    /// The address that a command is appended to. Debug builds use the selected server, others the production one.
    std::string ServerURL() const;
    const std::string& EntryPoint() const { return _entryPoint; }
    /// The storage bucket's address, ending in "/".
    const std::string& S3URL() const { return _S3BucketURL; }
    const std::string& GeoIpURL() const { return _geoIpURL; }
    /// See `UseServerAt`.
    void SetBaseURL(std::string baseUrl);

    /// Empty before the first login.
    const std::string& Session() const { return _session; }
    void SetSession(std::string session) { _session = std::move(session); }

    /// The signing secret in clear, deciphered from the data folder's secrets. Throws when they do not fit each other.
    const std::string& ServerHash();
    void ClearDecryptedData() { _hashAlreadyDecrypted = false; }

    bool IsCoreDebug() const { return _isCoreDebug; }
    /// Only a debug build can skip the platform sign-in.
    bool AvoidSocialLinking() const;
    const std::string& UserId() const { return _userId; }

    // Development switches that no build honours, whatever the asset says.
    bool ForceUserId() const { return false; }
    bool ForceRegister() const { return false; }
    bool ForceLoadFromLogin() const { return false; }
    bool ABTest_Participate_Test_Phase() const { return false; }
    std::string ABTest_ForceTestName() const { return {}; }

private:
    OrderedMap<eSelectedServer, std::string> _serverList;
    eSelectedServer _selectedServer = eSelectedServer::local;
    eSelectedServer _productionServer = eSelectedServer::production;
    std::string _S3BucketURL;
    std::string _geoIpURL;
    std::string _entryPoint = "index";
    bool _forceLoadFromLogin = false;
    std::shared_ptr<GameSettings> _gameSettings;
    bool _abtest_user_test_phase = false;
    std::string _abtest_forcetestname;
    bool _isCoreDebug = false;
    bool _forceUserId = false;
    bool _forceRegister = false;
    bool _avoidSocialLinking = false;
    std::string _userId = "FAKE-ID";
    std::string _session;
    std::string _decryptedServerHash;
    bool _hashAlreadyDecrypted = false;
};

/// Points every server address of the current runtime at one base, such as "http://127.0.0.1:8080/": the game server at
/// its root, the bucket at "bucket/" and geolocation at "json.gp". It may be called before any scene is loaded.
void UseServerAt(std::string baseUrl);

}  // namespace Norvane::Core
