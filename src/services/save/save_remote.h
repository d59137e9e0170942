// Moves the save's text to the server, and back from the storage bucket or the server.
#pragma once

#include "platform/engine.h"
#include "server_client/calls/call_base.h"

namespace Norvane::Core {

/// The form in which a save travels: raw DEFLATE, in Base64.
struct ZipWrapper {
    static std::string CompressString(std::string_view text);
    /// A text that is not in that form comes back unchanged.
    static std::string DecompressToString(std::string_view text);
};

class CallSaveData : public SessionCall {
public:
    using Factory = CallCreator<CallSaveData>;
    CallSaveData() : SessionCall("/Save/SaveData") {}
    void SetDataTime(int time) { AddParameter("data_time", std::to_string(time)); }
    void SetDataName(std::string name) { AddParameter("data_name", std::move(name)); }
    void SetBody(std::string body) { AddParameter("body", std::move(body)); }
};

class CallLoadData : public SessionCall {
public:
    using Factory = CallCreator<CallLoadData>;
    CallLoadData() : SessionCall("/Save/LoadData") {}
    void Fields(FieldList& field) override;
    void SetDataName(std::string name) { AddParameter("data_name", std::move(name)); }

    std::string body;
};

struct RemoteLoadError {
    std::string message;
    /// The server said so itself. Otherwise its copy may only be out of reach.
    bool serverHasNoCopy = false;
};

class ISaveRemoteService {
public:
    using TextCallback = std::function<void(const std::string&)>;

    virtual ~ISaveRemoteService() = default;
    virtual void Save(const std::string& dataName, const std::string& contentToSave, Action onSaveSuccessFull,
                      TextCallback onSaveError) = 0;
    virtual void LoadServerCall(const std::string& dataName, TextCallback onLoadSuccessFull,
                                std::function<void(const RemoteLoadError&)> onLoadError) = 0;
    virtual void LoadWebRequest(const std::string& dataName, TextCallback onLoadSuccess, TextCallback onLoadError) = 0;
};

class SaveRemoteServiceCore : public ISaveRemoteService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void Save(const std::string& dataName, const std::string& contentToSave, Action onSaveSuccessFull,
              TextCallback onSaveError) override;
    void LoadServerCall(const std::string& dataName, TextCallback onLoadSuccessFull,
                        std::function<void(const RemoteLoadError&)> onLoadError) override;
    void LoadWebRequest(const std::string& dataName, TextCallback onLoadSuccess, TextCallback onLoadError) override;

private:
    /// Nothing when the user id is too short to be sharded.
    std::optional<std::string> BucketAddress(std::string_view dataName) const;
    Routine Download(std::string address, TextCallback onSuccess, TextCallback onError);

    CallFactory* _callFactory{};
    ServerTimeController* _serverTime{};
    CoreServerSettings* _serverSettings{};
    UserModel* _user{};
};

}  // namespace Norvane::Core
