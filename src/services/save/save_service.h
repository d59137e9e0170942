// The save core: decides what to save when, and which copy to load. It knows nothing of a model but its timestamp.
#pragma once

#include "kernel/json/json_system.h"
#include "kernel/messaging/message_bus.h"
#include "platform/engine.h"
#include "services/save/save_storage.h"

namespace Norvane::Core {

class UserModel;

class GamePersistentModelBase : public Record {
public:
    void Fields(FieldList& field) override { field("timestamp", timestamp); }

    /// False when part of it did not load: the next copy is tried, and this one is taken only when none is whole.
    virtual bool IsWhole() const { return true; }

    /// Server seconds at which the model was made; 0 in an empty one.
    int timestamp = 0;
};

struct SaveSettings {
    void Fields(FieldList& field);

    int minSecondsBetweenRemoteSaves = 120;
    /// Appended to the data folder.
    std::string localSaveFilePath = "/Save/LocalSave.json";
    /// The data name of the remote copy.
    std::string remoteSaveFilePath = "Save";
};

class ISaveDataEventListener {
public:
    virtual ~ISaveDataEventListener() = default;
    virtual void OnSaveDataLoadFinished(std::shared_ptr<GamePersistentModelBase> saveModel) = 0;
    /// No readable save exists anywhere.
    virtual void OnSaveDataLoadFailed() = 0;
    /// A save that also goes to the server reports twice: the local write, and later the remote one.
    virtual void OnSaveDataSaveFinished() = 0;
    virtual void OnSaveDataSaveFailed() = 0;
};

/// Every outcome goes to the listener that was given last.
class ISaveService {
public:
    virtual ~ISaveService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Tries the local file, the bucket and the server, in that order. When the server holds a newer copy that cannot
    /// be reached, it posts `LoginErrorEvent` and reports nothing, and saves are refused until a load has succeeded.
    virtual void Load(Ref<ISaveDataEventListener> listener) = 0;
    virtual void Save(Ref<ISaveDataEventListener> listener) = 0;
    virtual void ForceSaveInRemote(Ref<ISaveDataEventListener> listener) = 0;
    /// Writes the local file alone, unless it holds the present game already, the time aside: then nothing is written
    /// and nothing reported. The remote copy is left to the next `Save`.
    virtual void SaveLocallyIfChanged(Ref<ISaveDataEventListener> listener) = 0;

    /// The newest model that was read.
    template <class T>
    std::shared_ptr<T> GetPersistentModel() const {
        return std::dynamic_pointer_cast<T>(PersistentModel());
    }
    template <class T>
    std::shared_ptr<T> GetLastSerializedModel() const {
        return std::dynamic_pointer_cast<T>(LastModelSerialized());
    }
    virtual std::shared_ptr<GamePersistentModelBase> PersistentModel() const = 0;
    virtual std::shared_ptr<GamePersistentModelBase> LastModelSerialized() const = 0;
};

template <class T>
class IPersistentModelGeneratorService {
public:
    virtual ~IPersistentModelGeneratorService() = default;
    /// The current state of the game, stamped with the server time.
    virtual std::shared_ptr<T> GeneratePersistentModel() = 0;
    virtual std::shared_ptr<T> CreateNewPersistentModel() = 0;
    /// Notes in a model just read what of it would not load.
    virtual void CheckPersistentModel(T&) {}
};

class GameSaveSerializerBase : public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_json); }
    /// Empty, with a logged error, when the model cannot be written.
    std::string Serialize(const GamePersistentModelBase& saveModel) const;

protected:
    bool Fill(GamePersistentModelBase& model, std::string_view text) const;

private:
    IJsonSystem* _json{};
};

template <class T>
class GameSaveSerializerService : public GameSaveSerializerBase {
public:
    /// Null, with a logged warning, unless the text fills a model without error and gives it a timestamp.
    std::shared_ptr<T> Deserialize(std::string_view text) const {
        auto model = std::make_shared<T>();
        return Fill(*model, text) ? model : nullptr;
    }
};

/// All of `SaveService` that does not depend on the kind of model.
class SaveServiceBase : public ISaveService, public ISaveEventListener, public Injectable {
public:
    /// The save password that keys the local file: a setting of the data folder's secrets, the same for every save.
    static const std::string& EncodeKey();

    void InjectDependencies(Injector& inject) override;

    void Initialize() override;
    void Dispose() override { _storage.reset(); }
    void Load(Ref<ISaveDataEventListener> listener) override;
    void Save(Ref<ISaveDataEventListener> listener) override { SaveModel(listener, RemoteCopy::IfDue); }
    void ForceSaveInRemote(Ref<ISaveDataEventListener> listener) override { SaveModel(listener, RemoteCopy::Forced); }
    void SaveLocallyIfChanged(Ref<ISaveDataEventListener> listener) override;
    std::shared_ptr<GamePersistentModelBase> PersistentModel() const override { return _persistentModel; }
    std::shared_ptr<GamePersistentModelBase> LastModelSerialized() const override { return _lastModelSerialized; }

    void OnLocalSaveSuccess() override;
    void OnLocalLoadSuccess(const std::string& dataLoaded) override;
    void OnLocalSaveError(const std::string& error) override;
    void OnLocalLoadError(const std::string& error) override;
    void OnRemoteSaveSuccess() override;
    void OnRemoteLoadSuccess(const std::string& dataLoaded) override;
    void OnRemoteSaveError(const std::string& error) override;
    void OnRemoteLoadError(const RemoteLoadError& error) override;
    void OnS3LoadSuccess(const std::string& dataLoaded) override;
    void OnS3LoadError(const std::string& error) override { LoadFromServer(); }

protected:
    using Model = std::shared_ptr<GamePersistentModelBase>;
    virtual Model CreateEmptyModel() = 0;
    virtual Model GenerateModel() = 0;
    virtual std::string Serialize(const GamePersistentModelBase& model) = 0;
    virtual Model Deserialize(std::string_view text) = 0;

private:
    enum class RemoteCopy { None, IfDue, Forced };
    /// Saves `model`, or a model of the present state when it is null.
    void SaveModel(const Ref<ISaveDataEventListener>& listener, RemoteCopy remote, Model model = nullptr);
    Model Read(std::string_view text);
    void LoadFromBucket();
    void LoadFromServer();
    bool IsWritten(GamePersistentModelBase& model);
    bool IsRemoteCopyWanted(std::string_view source);
    void FinishLoad(const Model& model);
    void FinishWithBestKnown();
    bool IsWhole(const Model& model) const { return model && model->IsWhole(); }
    void HoldBack();
    ISaveDataEventListener* Listener() const { return _storage ? _listener.Get() : nullptr; }

    SaveSettings* _settings{};
    SaveCoreAdapter* _adapter{};
    UserModel* _user{};
    IMessageBusGlobalSubscriber* _messageBus{};
    Model _persistentModel, _lastModelSerialized;
    /// The newest model read that is not whole, for when no copy is.
    Model _partialModel;
    std::filesystem::path _localFile;
    std::shared_ptr<ISaveController> _storage;
    Ref<ISaveDataEventListener> _listener;
    /// The latest save, for as long as the disk has not taken it. A journey loads it in place of the older file.
    std::string _unwritten;
    /// What the file took last, and the timestamp it was written with.
    std::string _written;
    int _writtenTimestamp = 0;
    bool _savesHeldBack = false;
};

template <std::derived_from<GamePersistentModelBase> T>
class SaveService : public SaveServiceBase {
public:
    void InjectDependencies(Injector& inject) override {
        SaveServiceBase::InjectDependencies(inject);
        inject(_generator, _serializer);
    }

private:
    Model CreateEmptyModel() override { return _generator->CreateNewPersistentModel(); }
    Model GenerateModel() override { return _generator->GeneratePersistentModel(); }
    std::string Serialize(const GamePersistentModelBase& model) override { return _serializer->Serialize(model); }
    Model Deserialize(std::string_view text) override {
        const std::shared_ptr<T> model = _serializer->Deserialize(text);
        if (model) _generator->CheckPersistentModel(*model);
        return model;
    }

    IPersistentModelGeneratorService<T>* _generator{};
    GameSaveSerializerService<T>* _serializer{};
};

/// The container must also have `SaveSettings` and an `IPersistentModelGeneratorService<T>`.
template <class T>
struct SaveCoreInstaller {
    static void Install(Container& container) {
        container.Single<SaveService<T>, ISaveService, ISaveEventListener>();
        container.Single<GameSaveSerializerService<T>>();
        InstallSaveStorage(container);
    }
};

}  // namespace Norvane::Core
