/*
 * Keeps a player's save in a local file and, once enough time has passed, on the game server too.
 * An adapter builds each controller with a plain or AES encoder; the controller writes the file,
 * then compares the server clock with a timestamp in preferences to decide on an upload. Outcomes
 * reach the caller through the event listener. Only the local file is encoded, and all controllers
 * share the one timestamp.
 */
#include "services/save/save_storage.h"

#include "kernel/settings/secrets.h"
#include "platform/io/crypto.h"
#include "platform/io/files.h"
#include "platform/io/preferences.h"
#include "server_client/clock/server_time_controller.h"

namespace Norvane::Core {
namespace {

/// A callback that passes its arguments to one of the listener's operations, unless the listener is gone.
template <class... Args>
auto Reporting(const Ref<ISaveEventListener>& listener, void (ISaveEventListener::*operation)(Args...)) {
    // The callback holds the listener reference and not the controller, so it can still run after
    // the controller is destroyed.
    return [listener, operation](Args... args) {
        if (listener) (listener.Get()->*operation)(args...);
    };
}

}  // namespace

AESDataEncoder::AESDataEncoder(std::string_view password, std::string_view salt) {
    constexpr int kIterations = 1000;
    constexpr std::size_t kKeySize = 32, kIvSize = 16;
    // One derivation yields 48 bytes: 0 to 31 become the key and 32 to 47 the IV. Changing the
    // hashes, the iteration count or the split means that files written earlier no longer decode.
    const std::string derived = Pbkdf2(HashKind::Sha1, Sha256(password), salt, kIterations, kKeySize + kIvSize);
    _key = derived.substr(0, kKeySize);
    _iv = derived.substr(kKeySize);
}

std::string AESDataEncoder::EncodeData(std::string_view text) const {
    return EncryptAes256Cbc(text, _key, _iv);
}

std::string AESDataEncoder::DecodeData(std::string_view bytes) const {
    return DecryptAes256Cbc(bytes, _key, _iv);
}

void SaveTimeReaderCore::InjectDependencies(Injector& inject) {
    inject(_serverTime);
}

int SaveTimeReaderCore::GetCurrentTimestamp() const {
    return _serverTime->GetServerTimestamp();
}

SaveController::SaveController(std::unique_ptr<ISaveDataEncoder> encoder, Ref<ISaveEventListener> listener,
                               Ref<ISaveRemoteService> remoteService, Ref<ISaveTimeReader> timeReader,
                               int minServerDelay)
    : _encoder(std::move(encoder)),
      _listener(std::move(listener)),
      _remoteService(std::move(remoteService)),
      _timeReader(std::move(timeReader)),
      _minServerDelay(minServerDelay) {}

int SaveController::LastServerSaveTime() {
    return GetPreferences().GetInt(PLAYER_PREF_SAVE_KEY);
}

void SaveController::SetLastServerSaveTime(int time) {
    GetPreferences().SetInt(PLAYER_PREF_SAVE_KEY, time);
}

void SaveController::Save(const std::string& content, const std::filesystem::path& filePath,
                          const std::string& dataName, bool forceRemoteSave) {
    // A failed local write is reported inside this call and does not stop the remote save below.
    SaveLocally(content, filePath);
    // Subtracting in 64 bits keeps extreme timestamps from overflowing. The delay must be
    // exceeded, not just reached: with a delay of 300 and a last save at 1000, time 1300 skips the
    // upload and 1301 sends it.
    const std::int64_t sinceRemoteSave = std::int64_t{_timeReader->GetCurrentTimestamp()} - LastServerSaveTime();
    if (sinceRemoteSave > _minServerDelay || forceRemoteSave) SaveRemotely(content, dataName);
}

void SaveController::SaveLocally(const std::string& content, const std::filesystem::path& filePath) {
    try {
        WriteFileAtomically(filePath, _encoder->EncodeData(content));
    } catch (const FileError& error) {
        return _listener->OnLocalSaveError(
            fmt::format("#Save# Exception thrown while trying to save. Exception Message: {}", error.what()));
    }
    _listener->OnLocalSaveSuccess();
}

void SaveController::SaveRemotely(const std::string& content, const std::string& dataName) {
    // Captures copies of the references instead of `this`, as the reply may outlive the
    // controller. The time is stored only on confirmation, so a failed upload does not restart the
    // delay, and before the listener is told, so a listener that reads it gets the new value.
    const auto confirmed = [listener = _listener, time = _timeReader] {
        if (time) SetLastServerSaveTime(time->GetCurrentTimestamp());
        if (listener) listener->OnRemoteSaveSuccess();
    };
    _remoteService->Save(dataName, content, confirmed, Reporting(_listener, &ISaveEventListener::OnRemoteSaveError));
}

void SaveController::LoadLocal(const std::filesystem::path& filePath) {
    std::string text;
    try {
        text = ReadFile(filePath);
        // If decoding throws, this assignment does not happen, so `text` still holds the raw bytes
        // read above and those go to the listener as a successful load.
        text = _encoder->DecodeData(text);
    } catch (const CryptoError&) {  // NOLINT(bugprone-empty-catch): bytes that do not decode are passed on as read
        // They may be a plain save, and the save core judges the text.
    } catch (const FileError& error) {
        return _listener->OnLocalLoadError(
            fmt::format("#Save# Exception thrown while trying to load. Exception Message: {}", error.what()));
    }
    _listener->OnLocalLoadSuccess(text);
}

void SaveController::LoadRemote(const std::string& dataName) {
    _remoteService->LoadServerCall(dataName, Reporting(_listener, &ISaveEventListener::OnRemoteLoadSuccess),
                                   Reporting(_listener, &ISaveEventListener::OnRemoteLoadError));
}

void SaveController::LoadS3(const std::string& dataName) {
    _remoteService->LoadWebRequest(dataName, Reporting(_listener, &ISaveEventListener::OnS3LoadSuccess),
                                   Reporting(_listener, &ISaveEventListener::OnS3LoadError));
}

std::shared_ptr<SaveController> SaveCoreAdapter::GetSaveController(eSaveEncodeType localSaveEncode, int minServerDelay,
                                                                   std::string_view encodePassword) const {
    return std::make_shared<SaveController>(GetEncoder(localSaveEncode, encodePassword), _listener, _remoteService,
                                            _timeReader, minServerDelay);
}

std::unique_ptr<ISaveDataEncoder> SaveCoreAdapter::GetEncoder(eSaveEncodeType encodeType,
                                                              std::string_view encodePassword) {
    // Any value other than AESEncryption gets the plain encoder, and the password is then ignored.
    if (encodeType != eSaveEncodeType::AESEncryption) return std::make_unique<PlainDataEncoder>();
    return std::make_unique<AESDataEncoder>(encodePassword, FromHex(GetSecrets().saveSalt).value());
}

void InstallSaveStorage(Container& container) {
    container.Single<SaveRemoteServiceCore, ISaveRemoteService>();
    container.Single<SaveTimeReaderCore, ISaveTimeReader>();
    container.Single<SaveCoreAdapter>();
    BindCallFactories<CallSaveData, CallLoadData>(container);
}

}  // namespace Norvane::Core
