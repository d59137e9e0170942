// Gathers the records of all systems and components into one model for the save core, and hands a loaded one back.
#pragma once

#include "framework/core/save/persistence.h"
#include "platform/engine.h"
#include "services/save/save_service.h"

namespace Norvane::Zandor {

/// Records are shared between models, and never changed once they are in one.
class ZandorPersistentData : public Core::GamePersistentModelBase {
public:
    ZandorPersistentData() = default;
    /// Takes the records, and not the timestamp.
    // NOLINTNEXTLINE(bugprone-copy-constructor-init): the copy keeps a timestamp of its own
    ZandorPersistentData(const ZandorPersistentData& other)
        : systems(other.systems),
          components(other.components),
          unreadableSystems(other.unreadableSystems),
          unloadableSystems(other.unloadableSystems),
          unreadableComponents(other.unreadableComponents) {}
    void Fields(FieldList& field) override;
    bool IsWhole() const override { return unloadableSystems.empty(); }
    bool IsLoadable(const std::string& systemID) const { return std::ranges::count(unloadableSystems, systemID) == 0; }
    void MarkUnloadable(const std::string& systemID);

    OrderedMap<std::string, std::shared_ptr<SystemPersistentData>> systems;
    ComponentRecords components;
    /// The records that did not read, written back as they were.
    OrderedMap<std::string, Json> unreadableSystems;
    /// The ids of the records that did not load. No system is given them, and every save keeps them as they were read.
    std::vector<std::string> unloadableSystems;
    /// The component records that did not read, written back as they were until a component saves one of that id.
    /// Unlike a system's, such a record leaves the model whole: it is most likely of a kind that a newer build made.
    OrderedMap<std::string, Json> unreadableComponents;
};

/// One save and one preload can wait for an answer at a time: a newer callback replaces the older.
class ISaveSystem {
public:
    static constexpr float kSecondsBetweenSaves = 60;

    virtual ~ISaveSystem() = default;
    /// What was loaded, with every finished save merged in; its timestamp stays the loaded one.
    /// Null outside `Initialize` and `Dispose`.
    virtual std::shared_ptr<ZandorPersistentData> CurrentPersistentData() const = 0;
    virtual void Initialize() = 0;
    /// Answers for the local file, before it returns. While a load is under way the save is held, and made once the
    /// load has ended, so that it never puts systems that have not loaded yet in place of the saved ones.
    virtual void Save(bool forceSaveInRemote, PersistenceCallback onSaveFinished) = 0;
    /// Holds every save as during a load until `ReleaseSaves`, for a game that has more to do once its systems have
    /// loaded before what they hold may be saved (the time away). `Initialize` and `Dispose` end the hold.
    virtual void HoldSaves() = 0;
    /// Makes the saves held since `HoldSaves`, as one, unless a load is still under way: then it ends first.
    virtual void ReleaseSaves() = 0;
    /// False from `Initialize` until the saved game is in the systems, or is known to be absent.
    virtual bool IsLoaded() const = 0;
    /// Progress was made that a kill must not lose: it is saved at the next tick, once however often it was asked.
    virtual void SaveProgress() = 0;
    /// Counts the time of play, ticked only while the game is played. Makes the save that `SaveProgress` asked for,
    /// and one `kSecondsBetweenSaves` after the last save: on a desktop nothing pauses the game before a kill, so a
    /// kill loses at most that much play. These write the local file alone, and only what has changed; the remote
    /// copy goes with the game's own saves.
    virtual void Tick(float deltaTime) = 0;
    /// Reads the model; false when there is no save.
    virtual void Preload(PersistenceCallback onLoadFinished) = 0;
    /// See `ILoadService`.
    virtual void LoadSystems(PersistenceCallback onLoadFinished) = 0;
    virtual std::shared_ptr<ComponentPersistentData> LoadComponent(const std::string& componentPersistenceID) = 0;
    /// Also unregisters the component, if it had a record.
    virtual void DeleteComponentPersistence(const std::string& componentPersistenceID) = 0;
    virtual void DeleteSystemPersistence(const std::string& systemPersistenceID) = 0;
    virtual void Dispose() = 0;
};

class ILoadService {
public:
    virtual ~ILoadService() = default;
    /// Loads the systems that have a record, each after the one before has answered. A system that throws or answers
    /// false is logged, the others are loaded all the same, and the answer is false.
    virtual void LoadSystems(std::shared_ptr<ZandorPersistentData> data, PersistenceCallback onLoadFinished) = 0;
};

class ISystemsPersistenceOrderService {
public:
    virtual ~ISystemsPersistenceOrderService() = default;
    virtual std::vector<ISystemPersistenceService*> GetSaveOrder() = 0;
    virtual std::vector<ISystemPersistenceService*> GetLoadOrder() = 0;
};

class SaveSystem : public ISaveSystem, public Core::ISaveDataEventListener, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    std::shared_ptr<ZandorPersistentData> CurrentPersistentData() const override { return _current; }
    void Initialize() override;
    void Save(bool forceSaveInRemote, PersistenceCallback onSaveFinished) override;
    void HoldSaves() override { _holdingSaves = true; }
    void ReleaseSaves() override;
    bool IsLoaded() const override { return _loaded; }
    void SaveProgress() override { _progressMade = true; }
    void Tick(float deltaTime) override;
    void Preload(PersistenceCallback onLoadFinished) override;
    void LoadSystems(PersistenceCallback onLoadFinished) override;
    std::shared_ptr<ComponentPersistentData> LoadComponent(const std::string& componentPersistenceID) override;
    void DeleteComponentPersistence(const std::string& componentPersistenceID) override;
    void DeleteSystemPersistence(const std::string& systemPersistenceID) override;
    void Dispose() override;

    void OnSaveDataLoadFinished(std::shared_ptr<Core::GamePersistentModelBase> saveModel) override;
    void OnSaveDataLoadFailed() override;
    void OnSaveDataSaveFinished() override;
    void OnSaveDataSaveFailed() override;

private:
    void UpdateCurrentData();
    static void LogUnreadable(const ZandorPersistentData& model);
    void EndLoad();
    void ForgetHeldSaves();
    void MakeHeldSave();

    Core::ISaveService* _saveService{};
    IComponentPersistenceService* _componentsPersistenceService{};
    ILoadService* _loadService{};
    std::shared_ptr<ZandorPersistentData> _current;
    PersistenceCallback _onSave, _onLoad;
    bool _loading = false, _loaded = false, _holdingSaves = false;
    bool _progressMade = false;
    float _secondsSinceSave = 0;
    /// The saves asked for while loading or holding, made as one.
    std::optional<bool> _heldSaveForcesRemote;
    std::vector<PersistenceCallback> _heldSaveCallbacks;
};

}  // namespace Norvane::Zandor
