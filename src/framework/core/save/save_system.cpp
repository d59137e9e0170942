/*
 * Holds the current model and decides when it may be saved. Initialize makes an empty model,
 * Preload replaces it with the one read, and LoadSystems hands its records to the systems; saves
 * asked for during a load or a hold are gathered and made as one afterwards. The save service
 * reports back through the OnSaveData methods, which pass the result to the waiting callback.
 * Records that cannot be read are kept as raw Json and written out again.
 */
#include "framework/core/save/save_system.h"

namespace Norvane::Zandor {
namespace {

/// Clears the callback before calling it, since it may start the next save or load.
void Answer(PersistenceCallback& pending, bool succeeded) {
    if (const PersistenceCallback callback = std::exchange(pending, nullptr)) callback(succeeded);
}

/// Reads each record of the map by itself, so that one that does not fit costs no other: that one is kept in
/// `unreadable` as it was read, and `onUnreadable` is told.
template <class Record, class OnUnreadable>
void ReadEach(const Json& json, FieldReader& reader, OrderedMap<std::string, std::shared_ptr<Record>>& records,
              OrderedMap<std::string, Json>& unreadable, OnUnreadable onUnreadable) {
    // Without members there is nothing to read one by one, so the value goes through the ordinary
    // read of a whole map.
    if (!json.IsObject()) return reader.Read(records, json);
    for (const auto& [id, value] : json.Members()) {
        std::shared_ptr<Record> record;
        try {
            reader.Read(record, value);
        } catch (const std::exception& error) {
            unreadable.Set(id, value);
            onUnreadable(id, error);
            continue;
        }
        records.Set(id, std::move(record));
    }
}

/// The records, and after them those that did not read and that no record has replaced, as they were read.
template <class Record>
Json WriteWithUnreadable(FieldWriter& writer, const OrderedMap<std::string, std::shared_ptr<Record>>& records,
                         const OrderedMap<std::string, Json>& unreadable) {
    Json json = writer.Write(records);
    for (const auto& [id, value] : unreadable) {
        if (!records.Contains(id)) json.Set(id, value);
    }
    return json;
}

}  // namespace

void ZandorPersistentData::Fields(FieldList& field) {
    field.Custom(
        "systems",
        [this](const Json& json, FieldReader& reader) {
            ReadEach(json, reader, systems, unreadableSystems,
                     [this](const std::string& id, const std::exception& error) {
                         Log::Warning("#Save# The record {} does not read: {}", id, error.what());
                         // The mark makes IsWhole false and keeps later saves from asking this
                         // system for a record, so the raw Json has no rival when the model is
                         // written.
                         MarkUnloadable(id);
                     });
        },
        [this](FieldWriter& writer) { return WriteWithUnreadable(writer, systems, unreadableSystems); });
    // A component record of a kind that this build lacks costs only itself; the load reports it.
    field.Custom(
        "components",
        [this](const Json& json, FieldReader& reader) {
            ReadEach(json, reader, components, unreadableComponents, [](const std::string&, const std::exception&) {});
        },
        [this](FieldWriter& writer) { return WriteWithUnreadable(writer, components, unreadableComponents); });
    GamePersistentModelBase::Fields(field);
}

void ZandorPersistentData::MarkUnloadable(const std::string& systemID) {
    // Keeps each id in the list once, though both reading and the later check or load may report
    // it.
    if (IsLoadable(systemID)) unloadableSystems.push_back(systemID);
}

void SaveSystem::InjectDependencies(Injector& inject) {
    inject(_saveService, _componentsPersistenceService, _loadService);
}

void SaveSystem::Initialize() {
    _saveService->Initialize();
    _componentsPersistenceService->Initialize();
    _current = std::make_shared<ZandorPersistentData>();
    ForgetHeldSaves();
    _progressMade = false;
    _secondsSinceSave = 0;
}

// A save still held from a game that never finished loading belongs to that game, not to the next.
void SaveSystem::ForgetHeldSaves() {
    _loading = _loaded = _holdingSaves = false;
    _heldSaveForcesRemote.reset();
    // The list is emptied before the callbacks run, so one that asks for a new save does not
    // change the list being walked.
    for (const PersistenceCallback& callback : std::exchange(_heldSaveCallbacks, {})) callback(false);
}

void SaveSystem::Save(bool forceSaveInRemote, PersistenceCallback onSaveFinished) {
    if (_loading || _holdingSaves) {
        Log::Info("#Save# Saving once the game has loaded");
        // One request for the remote is enough: asking for false, true and false gives a single
        // save that forces it.
        _heldSaveForcesRemote = _heldSaveForcesRemote.value_or(false) || forceSaveInRemote;
        if (onSaveFinished) _heldSaveCallbacks.push_back(std::move(onSaveFinished));
        return;
    }
    // Set before the service is called, because the answer can arrive before that call returns.
    _onSave = std::move(onSaveFinished);
    _secondsSinceSave = 0;
    forceSaveInRemote ? _saveService->ForceSaveInRemote(this) : _saveService->Save(this);
}

void SaveSystem::Tick(float deltaTime) {
    // Until the game has loaded and its time away is simulated, a save would put empty systems over the saved ones.
    if (!_loaded || _loading || _holdingSaves || !_current) return;
    _secondsSinceSave += deltaTime;
    // The exchange stands first so that the flag is cleared even when the time is up too, and one
    // save serves both. With ticks of 0.5 seconds and no progress reported, the 120th tick saves.
    if (std::exchange(_progressMade, false) || _secondsSinceSave >= kSecondsBetweenSaves) {
        _secondsSinceSave = 0;
        _saveService->SaveLocallyIfChanged(this);
    }
}

void SaveSystem::Preload(PersistenceCallback onLoadFinished) {
    _onLoad = std::move(onLoadFinished);
    // A successful preload leaves this set, so saves stay held through the gap until LoadSystems
    // has finished.
    _loading = true;
    _loaded = false;
    _saveService->Load(this);
}

void SaveSystem::LoadSystems(PersistenceCallback onLoadFinished) {
    _loading = true;
    _loadService->LoadSystems(_current, [this, onLoadFinished = std::move(onLoadFinished)](bool succeeded) {
        // The flags change before the callback, which therefore sees the game as loaded. Held
        // saves are made after it, so a HoldSaves called inside it still keeps them back. A failed
        // system does not stop the game from counting as loaded.
        _loading = false;
        _loaded = true;
        if (onLoadFinished) onLoadFinished(succeeded);
        EndLoad();
    });
}

void SaveSystem::ReleaseSaves() {
    _holdingSaves = false;
    // If a load is still running, EndLoad makes the held save instead. Whichever of the two comes
    // last does it.
    if (!_loading) MakeHeldSave();
}

void SaveSystem::EndLoad() {
    _loading = false;
    _loaded = true;
    if (!_holdingSaves) MakeHeldSave();
}

void SaveSystem::MakeHeldSave() {
    // An empty value means that no save was asked for, while false means one that does not force
    // the remote. It is taken out first, so the same request is not made twice.
    const std::optional<bool> forceRemote = std::exchange(_heldSaveForcesRemote, std::nullopt);
    if (!forceRemote || !_current) return;
    // Save keeps a single callback, so this one passes the result on to everybody who waited.
    Save(*forceRemote, [callbacks = std::exchange(_heldSaveCallbacks, {})](bool succeeded) {
        for (const PersistenceCallback& callback : callbacks) callback(succeeded);
    });
}

std::shared_ptr<ComponentPersistentData> SaveSystem::LoadComponent(const std::string& componentPersistenceID) {
    return _current ? _current->components.Get(componentPersistenceID) : nullptr;
}

void SaveSystem::DeleteComponentPersistence(const std::string& componentPersistenceID) {
    if (!_current) return;
    // Removed in a statement of its own, since inside the condition it would be skipped whenever a
    // readable record was found. Left behind, the raw record would be written back by the next
    // save.
    const bool unreadable = _current->unreadableComponents.Remove(componentPersistenceID);
    if (_current->components.Remove(componentPersistenceID) || unreadable) {
        _componentsPersistenceService->Unregister(componentPersistenceID);
    }
}

void SaveSystem::DeleteSystemPersistence(const std::string& systemPersistenceID) {
    if (_current) _current->systems.Remove(systemPersistenceID);
}

void SaveSystem::Dispose() {
    // Comes first so that those still waiting hear false while the services and the model are
    // still there.
    ForgetHeldSaves();
    _saveService->Dispose();
    _componentsPersistenceService->Dispose();
    _current.reset();
}

void SaveSystem::OnSaveDataLoadFinished(std::shared_ptr<Core::GamePersistentModelBase> saveModel) {
    _current = std::dynamic_pointer_cast<ZandorPersistentData>(saveModel);
    if (_current) LogUnreadable(*_current);
    Answer(_onLoad, true);
}

void SaveSystem::LogUnreadable(const ZandorPersistentData& model) {
    for (const std::string& id : model.unloadableSystems) {
        Log::Error("#Save# No copy of the save has a record {} that loads; it is kept as it was read", id);
    }
    for (const auto& [id, record] : model.unreadableComponents) {
        // The kind is looked up with care because the record may be any Json; one that is no
        // object, or has no text as its type, is logged as unknown.
        const Json* kind = record.IsObject() ? record.Find("$type") : nullptr;
        Log::Warning("#Save# The component record {} of kind {} does not read; it is kept as it was read", id,
                     kind && kind->IsString() ? kind->AsString() : "unknown");
    }
}

void SaveSystem::OnSaveDataLoadFailed() {
    // A save asked for in this callback is still held, and EndLoad then makes it. The game counts
    // as loaded from there on, since there are no records to wait for.
    Answer(_onLoad, false);
    EndLoad();
}

void SaveSystem::OnSaveDataSaveFinished() {
    // Merged before the answer, so the callback finds the saved records in the current model.
    UpdateCurrentData();
    Answer(_onSave, true);
}

void SaveSystem::OnSaveDataSaveFailed() {
    Answer(_onSave, false);
}

void SaveSystem::UpdateCurrentData() {
    const auto saved = _saveService->GetLastSerializedModel<ZandorPersistentData>();
    if (!saved || !_current) return;
    // Merging instead of replacing the model keeps its loaded timestamp and the records that this
    // save did not have. A component initialised again later then gets its latest saved record
    // from LoadComponent.
    for (const auto& [id, record] : saved->systems) _current->systems.Set(id, record);
    for (const auto& [id, record] : saved->components) _current->components.Set(id, record);
}

}  // namespace Norvane::Zandor
