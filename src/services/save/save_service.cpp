/*
 * Turns the game's model into text for the storage, and on loading walks from the local file to
 * the bucket to the server until a copy will do. The storage answers through the `On...` methods,
 * and each of them ends the load, passes it to the next source or holds it back. `Read` collects
 * the newest whole and the newest partial model on the way, for when no source settles the matter.
 * `_savesHeldBack` ties the two halves together: while it is set, no save is written. `Initialize`
 * must come first, as it creates the storage; after `Dispose` the listener hears nothing more.
 */
#include "services/save/save_service.h"

#include "kernel/settings/secrets.h"
#include "platform/io/files.h"
#include "rules/error_codes.h"
#include "server_client/login/login_events.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void SaveSettings::Fields(FieldList& field) {
    field("minSecondsBetweenRemoteSaves", minSecondsBetweenRemoteSaves);
    field("localSaveFilePath", localSaveFilePath);
    field("remoteSaveFilePath", remoteSaveFilePath);
}

std::string GameSaveSerializerBase::Serialize(const GamePersistentModelBase& saveModel) const {
    try {
        return _json->SerializeObject(saveModel);
    } catch (const std::exception&) {
        // The empty text returned here is what `SaveModel` takes for a failed save.
        Log::Error("Failed to serialize save model.");
        return {};
    }
}

bool GameSaveSerializerBase::Fill(GamePersistentModelBase& model, std::string_view text) const {
    try {
        _json->PopulateObject(text, model);
        // Thrown into the catch below, so a text without a time is refused like a broken one.
        // Copies are compared by timestamp alone.
        if (model.timestamp <= 0) throw JsonMappingError("it has no timestamp");
        return true;
    } catch (const std::exception& error) {
        Log::Warning("Failed to deserialize save model.\n{}", error.what());
        return false;
    }
}

const std::string& SaveServiceBase::EncodeKey() {
    return GetSecrets().savePassword;
}

void SaveServiceBase::InjectDependencies(Injector& inject) {
    inject(_settings, _adapter, _user, _messageBus);
}

void SaveServiceBase::Initialize() {
    _persistentModel = CreateEmptyModel();
    _partialModel.reset();
    // Forgetting this makes the next `SaveLocallyIfChanged` write. `_unwritten` and
    // `_savesHeldBack` are not reset: a save the disk has not taken, and a refusal to save, both
    // outlast a new start.
    _written.clear();
    _storage = _adapter->GetSaveController(eSaveEncodeType::AESEncryption, _settings->minSecondsBetweenRemoteSaves,
                                           EncodeKey());
    // Joined as strings, because the default setting begins with a slash, and the path operator
    // `/` would let such a part replace the data folder.
    _localFile = Runtime::Current().DataFolder().string() + _settings->localSaveFilePath;
    if (const int removed = RemoveUnfinishedWrites(_localFile))
        Log::Info("#Save# Removed {} unfinished writes of {}", removed, _localFile.string());
}

void SaveServiceBase::SaveModel(const Ref<ISaveDataEventListener>& listener, RemoteCopy remote, Model model) {
    _listener = listener;
    const auto storage = _storage;  // the listener may dispose this service
    std::string text;
    // A refusal leaves the text empty, so it ends in the same failure report as a model that
    // cannot be serialized.
    if (_savesHeldBack) {
        Log::Warning("#Save# Not saving over a save that could not be loaded.");
    } else {
        _lastModelSerialized = model ? std::move(model) : GenerateModel();
        text = Serialize(Require(_lastModelSerialized));
    }
    if (!text.empty()) {
        // Set before the storage is called, since `OnLocalSaveSuccess` takes the written text from
        // here.
        _unwritten = text;
        if (remote == RemoteCopy::None) {
            Require(storage).SaveLocal(text, _localFile);
        } else {
            Require(storage).Save(text, _localFile, _settings->remoteSaveFilePath, remote == RemoteCopy::Forced);
        }
    } else if (listener) {
        listener->OnSaveDataSaveFailed();
    }
}

void SaveServiceBase::SaveLocallyIfChanged(Ref<ISaveDataEventListener> listener) {
    // Silent while saves are held back, where `SaveModel` would report a failure.
    if (_savesHeldBack || !_storage) return;
    Model model = GenerateModel();
    if (!IsWritten(Require(model))) SaveModel(listener, RemoteCopy::None, std::move(model));
}

/// True when the model, stamped as the file's, would write what the file holds.
bool SaveServiceBase::IsWritten(GamePersistentModelBase& model) {
    if (_written.empty()) return false;
    // A new timestamp alone must not count as a change. If the file was written at 1000 and the
    // same game is stamped 1060, the model is serialized with 1000 and matches. Its own time is
    // then put back, as this model is the one saved if they differ.
    const int timestamp = std::exchange(model.timestamp, _writtenTimestamp);
    const bool same = Serialize(model) == _written;
    model.timestamp = timestamp;
    return same;
}

void SaveServiceBase::OnLocalSaveSuccess() {
    // Emptying `_unwritten` sends the next `Load` to the file again. After a failed write it
    // stays, and is loaded instead.
    _written = std::exchange(_unwritten, {});
    _writtenTimestamp = _lastModelSerialized ? _lastModelSerialized->timestamp : 0;
    Log::Info("#Save# Saved save data to local file {}", _localFile.string());
    if (Listener()) Listener()->OnSaveDataSaveFinished();
}

void SaveServiceBase::OnLocalSaveError(const std::string& error) {
    Log::Error("Failed to save game to local file {} with error {}", _localFile.string(), error);
    if (Listener()) Listener()->OnSaveDataSaveFailed();
}

void SaveServiceBase::OnRemoteSaveSuccess() {
    Log::Info("#Save# Saved save data to remote server.");
    if (Listener()) Listener()->OnSaveDataSaveFinished();
}

void SaveServiceBase::OnRemoteSaveError(const std::string&) {
    if (Listener()) Listener()->OnSaveDataSaveFailed();
}

void SaveServiceBase::Load(Ref<ISaveDataEventListener> listener) {
    _listener = std::move(listener);
    // A save the disk has not taken ends the load at once, with no look at the file or the remote
    // time. If it cannot be read, the file is tried.
    if (const Model model = _unwritten.empty() ? nullptr : Read(_unwritten)) return FinishLoad(model);
    const auto storage = _storage;
    Require(storage).LoadLocal(_localFile);
}

SaveServiceBase::Model SaveServiceBase::Read(std::string_view text) {
    const Model model = Deserialize(text);
    if (model && !model->IsWhole()) {
        // Only a strictly newer model replaces the one kept. With 500 known and 400 read, 500
        // stays, yet the caller still gets the model of 400.
        if (!_partialModel || model->timestamp > _partialModel->timestamp) _partialModel = model;
    } else if (model && (!_persistentModel || model->timestamp > _persistentModel->timestamp)) {
        _persistentModel = model;
    }
    return model;
}

void SaveServiceBase::OnLocalLoadSuccess(const std::string& dataLoaded) {
    const Model model = Read(dataLoaded);
    // A file that opens but holds no readable save is treated like one that failed to load, and so
    // is set aside.
    if (!model) return OnLocalLoadError({});
    if (!model->IsWhole()) {
        Log::Warning("#Save# Part of the local file does not load. Trying to load from remote.");
        return LoadFromBucket();
    }
    Log::Info("#Save# Loaded save data from local file {}", _localFile.string());
    // A file of 1000 against a remote save of 1200 goes on to the bucket; at equal times the file
    // is taken.
    if (_persistentModel->timestamp < _user->data_save_time) return LoadFromBucket();
    FinishLoad(model);
}

void SaveServiceBase::OnLocalLoadError(const std::string&) {
    Log::Warning("#Save# Local load failed. Trying to load from remote.");
    try {
        // Done before going on, because the next local save would overwrite the damaged file. If
        // it cannot be moved, the load stops and saves are refused for the same reason.
        if (const auto kept = SetFileAside(_localFile))
            Log::Warning("#Save# Kept the damaged file as {}", kept->string());
    } catch (const FileError& error) {
        Log::Error("#Save# Cannot set the damaged save aside: {}", error.what());
        return HoldBack();
    }
    LoadFromBucket();
}

/// Finishes the load itself when it answers false.
bool SaveServiceBase::IsRemoteCopyWanted(std::string_view source) {
    // Only whole models count here: beside an empty model of time 0, a partial file of 1300 does
    // not stop a remote save of 1200 from being fetched. A lead of 0 still fetches. The 64-bit
    // type keeps the subtraction from overflowing.
    const std::int64_t lead =
        std::int64_t{_user->data_save_time} - (_persistentModel ? _persistentModel->timestamp : 0);
    if (lead < 0) {
        Log::Info("#Save# Remote save is older than local save by {} seconds. Ignoring {} load operation.", lead,
                  source);
        FinishWithBestKnown();
        return false;
    }
    Log::Info("#Save# Remote save is newer than local save model by {} seconds. Loading {} save.", lead, source);
    _savesHeldBack = true;  // until that copy has come, a save would overwrite it
    return true;
}

void SaveServiceBase::LoadFromBucket() {
    // Zero means that there is no remote save; `LoadFromServer` makes the same test and ends the
    // load.
    if (_user->data_save_time == 0) return LoadFromServer();
    if (IsRemoteCopyWanted("S3")) _storage->LoadS3(_settings->remoteSaveFilePath);
}

void SaveServiceBase::OnS3LoadSuccess(const std::string& dataLoaded) {
    const Model model = Read(dataLoaded);
    // A partial copy is not lost: `Read` has kept it, in case the server has nothing whole either.
    if (!IsWhole(model)) return LoadFromServer();
    Log::Info("#Save# Loaded save data from remote S3.");
    FinishLoad(model);
}

void SaveServiceBase::LoadFromServer() {
    // A load still running when the service is disposed stops here.
    if (!_storage) return;
    // Reported as the server having no copy, so the load ends with the best known model and does
    // not hold saves back.
    if (_user->data_save_time == 0) return OnRemoteLoadError({"NO_REMOTE_SAVE", true});
    if (IsRemoteCopyWanted("remote")) _storage->LoadRemote(_settings->remoteSaveFilePath);
}

void SaveServiceBase::OnRemoteLoadSuccess(const std::string& dataLoaded) {
    const Model model = Read(dataLoaded);
    if (!IsWhole(model)) return FinishWithBestKnown();
    Log::Info("#Save# Loaded save data from remote server.");
    FinishLoad(model);
}

void SaveServiceBase::OnRemoteLoadError(const RemoteLoadError& error) {
    Log::Warning("Remote load failed with error {}", error.message);
    if (error.serverHasNoCopy) return FinishWithBestKnown();
    HoldBack();
}

void SaveServiceBase::FinishLoad(const Model& model) {
    // Cleared before the listener is told, so that a save it makes from the callback is not
    // refused.
    _savesHeldBack = false;
    if (Listener()) Listener()->OnSaveDataLoadFinished(model);
}

void SaveServiceBase::FinishWithBestKnown() {
    // The time test passes over the empty model from `Initialize`. A whole model wins even over a
    // newer partial one: 900 whole beats 1000 partial. The copy of the pointer keeps the model
    // alive should the listener cause the member to be replaced.
    if (_persistentModel && _persistentModel->timestamp > 0) return FinishLoad(Model(_persistentModel));
    if (_partialModel) return FinishLoad(Model(_partialModel));
    _savesHeldBack = false;
    if (Listener()) Listener()->OnSaveDataLoadFailed();
}

// Playing on from an older state would overwrite the better save.
void SaveServiceBase::HoldBack() {
    // Set before the event goes out, so a save made in answer to it is already refused.
    _savesHeldBack = true;
    _messageBus->Notify(LoginErrorEvent(ErrorCodes::ResultFatalError, ErrorCodes::ConnectionError));
}

}  // namespace Norvane::Core
