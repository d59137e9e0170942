// The storage half of the save core: the local file with its encoders, and the decision to also save remotely.
#pragma once

#include "platform/engine.h"
#include "services/save/save_remote.h"

namespace Norvane::Core {

enum class eSaveEncodeType { PLAIN = 0, AESEncryption = 1 };

class ISaveDataEncoder {
public:
    virtual ~ISaveDataEncoder() = default;
    virtual std::string EncodeData(std::string_view text) const = 0;
    /// Throws for bytes that this encoder did not write.
    virtual std::string DecodeData(std::string_view bytes) const = 0;
};

class PlainDataEncoder : public ISaveDataEncoder {
public:
    std::string EncodeData(std::string_view text) const override { return std::string(text); }
    std::string DecodeData(std::string_view bytes) const override { return std::string(bytes); }
};

/// AES-256-CBC without a header. Key and IV come from the password and the salt alone.
class AESDataEncoder : public ISaveDataEncoder {
public:
    AESDataEncoder(std::string_view password, std::string_view salt);
    std::string EncodeData(std::string_view text) const override;
    std::string DecodeData(std::string_view bytes) const override;

private:
    std::string _key, _iv;
};

/// "S3" is the storage bucket; "Remote" is the game server.
class ISaveEventListener {
public:
    virtual ~ISaveEventListener() = default;
    virtual void OnLocalSaveSuccess() = 0;
    virtual void OnLocalLoadSuccess(const std::string& dataLoaded) = 0;
    virtual void OnLocalSaveError(const std::string& error) = 0;
    virtual void OnLocalLoadError(const std::string& error) = 0;
    virtual void OnRemoteSaveSuccess() = 0;
    virtual void OnRemoteLoadSuccess(const std::string& dataLoaded) = 0;
    virtual void OnRemoteSaveError(const std::string& error) = 0;
    virtual void OnRemoteLoadError(const RemoteLoadError& error) = 0;
    virtual void OnS3LoadSuccess(const std::string& dataLoaded) = 0;
    virtual void OnS3LoadError(const std::string& error) = 0;
};

class ISaveTimeReader {
public:
    virtual ~ISaveTimeReader() = default;
    virtual int GetCurrentTimestamp() const = 0;
};

class SaveTimeReaderCore : public ISaveTimeReader, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    int GetCurrentTimestamp() const override;

private:
    ServerTimeController* _serverTime{};
};

class ISaveController {
public:
    virtual ~ISaveController() = default;
    virtual void Save(const std::string& content, const std::filesystem::path& filePath, const std::string& dataName,
                      bool forceRemoteSave) = 0;
    /// The local file alone, whatever the remote copy's delay.
    virtual void SaveLocal(const std::string& content, const std::filesystem::path& filePath) = 0;
    virtual void LoadLocal(const std::filesystem::path& filePath) = 0;
    virtual void LoadRemote(const std::string& dataName) = 0;
    virtual void LoadS3(const std::string& dataName) = 0;
};

/// A transfer that is under way when this is dropped still reports to the listener.
class SaveController : public ISaveController {
public:
    static constexpr std::string_view PLAYER_PREF_SAVE_KEY = "LAST_SERVER_SAVE_TIME";

    SaveController(std::unique_ptr<ISaveDataEncoder> encoder, Ref<ISaveEventListener> listener,
                   Ref<ISaveRemoteService> remoteService, Ref<ISaveTimeReader> timeReader, int minServerDelay);

    void Save(const std::string& content, const std::filesystem::path& filePath, const std::string& dataName,
              bool forceRemoteSave) override;
    void SaveLocal(const std::string& content, const std::filesystem::path& filePath) override {
        SaveLocally(content, filePath);
    }
    void LoadLocal(const std::filesystem::path& filePath) override;
    void LoadRemote(const std::string& dataName) override;
    void LoadS3(const std::string& dataName) override;

    /// The server time at which the last remote save was confirmed.
    static int LastServerSaveTime();
    static void SetLastServerSaveTime(int time);

private:
    void SaveLocally(const std::string& content, const std::filesystem::path& filePath);
    void SaveRemotely(const std::string& content, const std::string& dataName);

    std::unique_ptr<ISaveDataEncoder> _encoder;
    Ref<ISaveEventListener> _listener;
    Ref<ISaveRemoteService> _remoteService;
    Ref<ISaveTimeReader> _timeReader;
    int _minServerDelay;
};

class SaveCoreAdapter : public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_remoteService, _timeReader, _listener); }

    std::shared_ptr<SaveController> GetSaveController(eSaveEncodeType localSaveEncode, int minServerDelay,
                                                      std::string_view encodePassword) const;
    static std::unique_ptr<ISaveDataEncoder> GetEncoder(eSaveEncodeType encodeType, std::string_view encodePassword);

private:
    ISaveRemoteService* _remoteService{};
    ISaveTimeReader* _timeReader{};
    ISaveEventListener* _listener{};
};

/// The bindings of the save core that do not depend on the kind of model.
void InstallSaveStorage(Container& container);

}  // namespace Norvane::Core
