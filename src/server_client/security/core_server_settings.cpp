/*
 * Holds the server addresses, chooses one by the kind of build, and deciphers the signing secret
 * on first use. Construction points every address at a local base; values loaded through the
 * fields or a later `SetBaseURL` take its place.
 */
#include "server_client/security/core_server_settings.h"

#include "kernel/security/string_cipher.h"
#include "kernel/settings/game_settings.h"
#include "kernel/settings/secrets.h"

namespace Norvane::Core {

CoreServerSettings::CoreServerSettings() {
    SetBaseURL("http://127.0.0.1:8080/");
}

// The session and the deciphered secret are not listed, so they stay out of the asset's data.
void CoreServerSettings::Fields(FieldList& field) {
    field("serverList", _serverList);
    field("_selectedServer", _selectedServer);
    field("_productionServer", _productionServer);
    field("_S3BucketURL", _S3BucketURL);
    field("_geoIpURL", _geoIpURL);
    field("_entryPoint", _entryPoint);
    field("_forceLoadFromLogin", _forceLoadFromLogin);
    field("_gameSettings", _gameSettings);
    field("_abtest_user_test_phase", _abtest_user_test_phase);
    field("_abtest_forcetestname", _abtest_forcetestname);
    field("_isCoreDebug", _isCoreDebug);
    field("_forceUserId", _forceUserId);
    field("_forceRegister", _forceRegister);
    field("_avoidSocialLinking", _avoidSocialLinking);
    field("_userId", _userId);
}

std::string CoreServerSettings::ServerURL() const {
    const eSelectedServer server = Runtime::Current().IsDebugBuild() ? _selectedServer : _productionServer;
    // With the entry point "index", the result is the server's base followed by "index.php/".
    return _serverList.At(server) + _entryPoint + ".php/";
}

void CoreServerSettings::SetBaseURL(std::string baseUrl) {
    // Paths are joined by plain concatenation, so without the final slash "bucket/" would run into
    // the end of the base.
    if (!baseUrl.ends_with('/')) baseUrl += '/';
    for (const eSelectedServer server : EnumValues<eSelectedServer>()) _serverList.Set(server, baseUrl);
    _S3BucketURL = baseUrl + "bucket/";
    _geoIpURL = baseUrl + "json.gp";
}

const std::string& CoreServerSettings::ServerHash() {
    if (_hashAlreadyDecrypted) return _decryptedServerHash;
    const Secrets& secrets = GetSecrets();
    if (!secrets.serverHash.empty()) {
        _decryptedServerHash = StringCipher::Decrypt(secrets.serverHash, SecurityInternalSettings::Key());
        // Set only after deciphering has succeeded. If that throws, or there is no secret yet, the
        // next call tries again.
        _hashAlreadyDecrypted = true;
    }
    return _decryptedServerHash;
}

bool CoreServerSettings::AvoidSocialLinking() const {
    return _avoidSocialLinking && Runtime::Current().IsDebugBuild();
}

void UseServerAt(std::string baseUrl) {
    Require(GetContent().FindAsset<CoreServerSettings>("Settings/CoreServerSettings")).SetBaseURL(std::move(baseUrl));
}

}  // namespace Norvane::Core
