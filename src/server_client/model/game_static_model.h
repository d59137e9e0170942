/*
 * Holds the static game data behind an interface that callers use and a base class that a game
 * extends. The data sits in one table per kind, and `Fields` ties those tables to a JSON document.
 * A bundle's text comes in through `UseBundleInCache` or `SetAndSave`, which read it into a target
 * record that contains this model. `Lookup` then serves reads by id and reports a miss. Records
 * pass in and out as shared pointers, so callers and tables share the same objects. A subclass has
 * to choose its store record classes before the first record arrives.
 */
#pragma once

#include "platform/engine.h"
#include "rules/records/building_records.h"
#include "rules/records/progress_records.h"
#include "server_client/model/record_table.h"
#include "server_client/model/static_records.h"

namespace Norvane::Core {

// Declared by name only, because this header just keeps pointers to them; a source file that calls
// their methods needs their full headers.
class IAnalyticsProvider;
class IJsonSystem;
class ISecuritySigner;

/// All static game data by kind and id, filled from the "gameData" object of the static-data bundle.
class IGameStaticModel {
public:
    // Virtual, so that deleting a model through a pointer to the interface also runs the
    // destructor of the game's own class. The interface is not a `Record`: only `GameStaticModel`
    // adds that side.
    virtual ~IGameStaticModel() = default;

    /// Kept in the preferences; empty until the device has registered.
    virtual std::string LocalUserId() const = 0;
    virtual void SetLocalUserId(std::string_view id) = 0;

    // The ids of each table, in its order.
    virtual std::vector<std::string> Crcs() const = 0;
    // Each list is returned by value, so a caller can loop over it and change the table meanwhile
    // without breaking the loop. It also does not follow later changes.
    virtual std::vector<std::string> InApps() const = 0;
    virtual std::vector<std::string> InGames() const = 0;
    virtual std::vector<std::string> Resources() const = 0;
    virtual std::vector<std::string> Characters() const = 0;
    virtual std::vector<std::string> Levelings() const = 0;
    virtual std::vector<std::string> Items() const = 0;
    virtual std::vector<std::string> Buildings() const = 0;
    virtual std::vector<std::string> Inventories() const = 0;
    virtual std::vector<std::string> Configurations() const = 0;
    virtual std::vector<std::string> GachaSpins() const = 0;
    virtual std::vector<std::string> Bundles() const = 0;
    virtual std::vector<std::string> Arenas() const = 0;
    virtual std::vector<std::string> QuestGroups() const = 0;
    virtual std::vector<std::string> Quests() const = 0;
    virtual std::vector<std::string> Chests() const = 0;

    // A missing id gives null (an empty crc), and is logged and reported to analytics every time.
    virtual std::string GetCrc(std::string_view id) const = 0;
    // Where an id may well be absent, look for it in the list of ids first: asking here and
    // testing for null sends a report on each call. The pointer shares ownership, so a record that
    // a caller still holds stays alive after `Clear`, but it is then no longer the one in the
    // table.
    virtual std::shared_ptr<InAppStaticModel> GetInApp(std::string_view id) const = 0;
    virtual std::shared_ptr<InGameStaticModel> GetInGame(std::string_view id) const = 0;
    virtual std::shared_ptr<ResourceStaticModel> GetResource(std::string_view id) const = 0;
    virtual std::shared_ptr<CharacterStaticModel> GetCharacter(std::string_view id) const = 0;
    // Unlike the getters around it, this hands out the whole table by reference. The caller must
    // not keep the reference longer than the model lives. The table is const through it, but the
    // records it points to are not.
    virtual const RecordTable<LevelingStaticModel>& GetLeveling() const = 0;
    virtual std::shared_ptr<ItemStaticModel> GetItem(std::string_view id) const = 0;
    virtual std::shared_ptr<BuildingStaticModel> GetBuilding(std::string_view id) const = 0;
    virtual std::shared_ptr<InventoryStaticModel> GetInventory(std::string_view id) const = 0;
    // Takes no id, although configurations are kept in a table and `Configurations` lists ids like
    // the other kinds.
    virtual std::shared_ptr<ConfigurationStaticModel> GetConfiguration() const = 0;
    virtual std::shared_ptr<GachaSpinStaticModel> GetGachaSpin(std::string_view id) const = 0;
    virtual std::shared_ptr<BundleModel> GetBundleModel(std::string_view id) const = 0;
    virtual std::shared_ptr<ArenaStaticModel> GetArena(std::string_view id) const = 0;
    virtual std::shared_ptr<QuestGroupStaticModel> GetQuestGroup(std::string_view id) const = 0;
    virtual std::shared_ptr<QuestStaticModel> GetQuest(std::string_view id) const = 0;
    virtual std::shared_ptr<ChestStaticModel> GetChest(std::string_view id) const = 0;
    // A new vector with the same record pointers: adding or removing entries leaves the table
    // alone, while a change to a record is seen by everyone who holds it.
    virtual std::vector<std::shared_ptr<ResourceStaticModel>> GetResourcesArray() const = 0;
    /// The first premium resource; empty when there is none.
    virtual std::string GetPremiumResourceId() const = 0;

    // The setters take shared ownership of the record, so the caller must not go on editing it
    // unless the change is meant for the table too. There is no setter for the configuration or
    // for the bundles.
    virtual void SetCrc(std::string_view id, std::string crc) = 0;
    virtual void SetInApp(std::string_view id, std::shared_ptr<InAppStaticModel> record) = 0;
    virtual void SetInGame(std::string_view id, std::shared_ptr<InGameStaticModel> record) = 0;
    virtual void SetResource(std::string_view id, std::shared_ptr<ResourceStaticModel> record) = 0;
    virtual void SetCharacter(std::string_view id, std::shared_ptr<CharacterStaticModel> record) = 0;
    virtual void SetLeveling(std::string_view id, std::shared_ptr<LevelingStaticModel> record) = 0;
    virtual void SetItem(std::string_view id, std::shared_ptr<ItemStaticModel> record) = 0;
    virtual void SetBuilding(std::string_view id, std::shared_ptr<BuildingStaticModel> record) = 0;
    virtual void SetInventory(std::string_view id, std::shared_ptr<InventoryStaticModel> record) = 0;
    virtual void SetGachaSpin(std::string_view id, std::shared_ptr<GachaSpinStaticModel> record) = 0;
    virtual void SetArena(std::string_view id, std::shared_ptr<ArenaStaticModel> record) = 0;
    virtual void SetQuestGroup(std::string_view id, std::shared_ptr<QuestGroupStaticModel> record) = 0;
    virtual void SetQuest(std::string_view id, std::shared_ptr<QuestStaticModel> record) = 0;
    virtual void SetChest(std::string_view id, std::shared_ptr<ChestStaticModel> record) = 0;

    // Each table as JSON text.
    virtual std::string GetSerializedInAppData() const = 0;
    virtual std::string GetSerializedInGameData() const = 0;
    virtual std::string GetSerializedResourceData() const = 0;
    virtual std::string GetSerializedCharacterData() const = 0;
    virtual std::string GetSerializedLevelingData() const = 0;
    virtual std::string GetSerializedItemData() const = 0;
    virtual std::string GetSerializedBuildingData() const = 0;
    virtual std::string GetSerializedInventoryData() const = 0;
    virtual std::string GetSerializedConfigurationData() const = 0;
    virtual std::string GetSerializedGachaSpinData() const = 0;
    virtual std::string GetSerializedArenaData() const = 0;
    virtual std::string GetSerializedQuestGroupData() const = 0;
    virtual std::string GetSerializedQuestData() const = 0;
    virtual std::string GetSerializedChestData() const = 0;

    /// Empties the tables; the user id and the cached bundle stay.
    virtual void Clear() = 0;

    // These read a bundle document into `target`, the login call that holds this model, and answer whether it was
    // readable.
    /// From the copy shipped with the app, else from the cache in the preferences; `crc` is the MD5 it must have.
    virtual bool UseBundleInCache(Record& target, const std::string& bundleName, const std::string& crc) = 0;
    /// From a download, which then replaces the cache, whatever its MD5.
    virtual bool SetAndSave(Record& target, const std::string& bundleName, const std::string& crc,
                            const std::string& content) = 0;
};

/// A game extends it: it lists its own tables in `Fields`, and names its own store records with `UseStoreRecords`.
class GameStaticModel : public IGameStaticModel, public Record, public Injectable {
public:
    GameStaticModel();
    // The tables are private, so a subclass cannot list them itself: its override has to call this
    // one as well as list its own tables, or the tables below are left out.
    void Fields(FieldList& field) override;
    // A subclass that overrides this has to call it too, because it cannot reach the private
    // service pointers to set them itself.
    void InjectDependencies(Injector& inject) override;

    std::string LocalUserId() const override;
    void SetLocalUserId(std::string_view id) override;

    std::vector<std::string> Crcs() const override;
    std::vector<std::string> InApps() const override;
    std::vector<std::string> InGames() const override;
    std::vector<std::string> Resources() const override;
    std::vector<std::string> Characters() const override;
    std::vector<std::string> Levelings() const override;
    std::vector<std::string> Items() const override;
    std::vector<std::string> Buildings() const override;
    std::vector<std::string> Inventories() const override;
    std::vector<std::string> Configurations() const override;
    std::vector<std::string> GachaSpins() const override;
    std::vector<std::string> Bundles() const override;
    std::vector<std::string> Arenas() const override;
    std::vector<std::string> QuestGroups() const override;
    std::vector<std::string> Quests() const override;
    std::vector<std::string> Chests() const override;

    std::string GetCrc(std::string_view id) const override;
    std::shared_ptr<InAppStaticModel> GetInApp(std::string_view id) const override;
    std::shared_ptr<InGameStaticModel> GetInGame(std::string_view id) const override;
    std::shared_ptr<ResourceStaticModel> GetResource(std::string_view id) const override;
    std::shared_ptr<CharacterStaticModel> GetCharacter(std::string_view id) const override;
    const RecordTable<LevelingStaticModel>& GetLeveling() const override;
    std::shared_ptr<ItemStaticModel> GetItem(std::string_view id) const override;
    std::shared_ptr<BuildingStaticModel> GetBuilding(std::string_view id) const override;
    std::shared_ptr<InventoryStaticModel> GetInventory(std::string_view id) const override;
    std::shared_ptr<ConfigurationStaticModel> GetConfiguration() const override;
    std::shared_ptr<GachaSpinStaticModel> GetGachaSpin(std::string_view id) const override;
    std::shared_ptr<BundleModel> GetBundleModel(std::string_view id) const override;
    std::shared_ptr<ArenaStaticModel> GetArena(std::string_view id) const override;
    std::shared_ptr<QuestGroupStaticModel> GetQuestGroup(std::string_view id) const override;
    std::shared_ptr<QuestStaticModel> GetQuest(std::string_view id) const override;
    std::shared_ptr<ChestStaticModel> GetChest(std::string_view id) const override;
    std::vector<std::shared_ptr<ResourceStaticModel>> GetResourcesArray() const override;
    // Depends on the order of the resource table: with premium resources in the second and fifth
    // places, the id of the second is returned. Reordering the resources in the data can therefore
    // change the answer.
    std::string GetPremiumResourceId() const override;

    void SetCrc(std::string_view id, std::string crc) override;
    void SetInApp(std::string_view id, std::shared_ptr<InAppStaticModel> record) override;
    void SetInGame(std::string_view id, std::shared_ptr<InGameStaticModel> record) override;
    void SetResource(std::string_view id, std::shared_ptr<ResourceStaticModel> record) override;
    void SetCharacter(std::string_view id, std::shared_ptr<CharacterStaticModel> record) override;
    void SetLeveling(std::string_view id, std::shared_ptr<LevelingStaticModel> record) override;
    void SetItem(std::string_view id, std::shared_ptr<ItemStaticModel> record) override;
    void SetBuilding(std::string_view id, std::shared_ptr<BuildingStaticModel> record) override;
    void SetInventory(std::string_view id, std::shared_ptr<InventoryStaticModel> record) override;
    void SetGachaSpin(std::string_view id, std::shared_ptr<GachaSpinStaticModel> record) override;
    void SetArena(std::string_view id, std::shared_ptr<ArenaStaticModel> record) override;
    void SetQuestGroup(std::string_view id, std::shared_ptr<QuestGroupStaticModel> record) override;
    void SetQuest(std::string_view id, std::shared_ptr<QuestStaticModel> record) override;
    void SetChest(std::string_view id, std::shared_ptr<ChestStaticModel> record) override;

    // There is such a text for each kind except the crc list and the bundles.
    std::string GetSerializedInAppData() const override;
    std::string GetSerializedInGameData() const override;
    std::string GetSerializedResourceData() const override;
    std::string GetSerializedCharacterData() const override;
    std::string GetSerializedLevelingData() const override;
    std::string GetSerializedItemData() const override;
    std::string GetSerializedBuildingData() const override;
    std::string GetSerializedInventoryData() const override;
    std::string GetSerializedConfigurationData() const override;
    std::string GetSerializedGachaSpinData() const override;
    std::string GetSerializedArenaData() const override;
    std::string GetSerializedQuestGroupData() const override;
    std::string GetSerializedQuestData() const override;
    std::string GetSerializedChestData() const override;

    void Clear() override;
    // The `crc` here is MD5 text, whereas `BundleModel::CRC` reads its own crc as a decimal
    // number, so one cannot stand in for the other.
    bool UseBundleInCache(Record& target, const std::string& bundleName, const std::string& crc) override;
    bool SetAndSave(Record& target, const std::string& bundleName, const std::string& crc,
                    const std::string& content) override;

protected:
    /// For a subclass's constructor: the in-app and in-game tables then hold only records of these classes.
    template <std::derived_from<InAppStaticModel> TInApps, std::derived_from<InGameStaticModel> TInGames>
    void UseStoreRecords() {
        // Only the two kinds change; records already in the tables are not looked at again, which
        // is why this belongs in the constructor. The base constructor has finished by then, so
        // whatever kinds it chose are replaced. Both classes have to be given, even when a game
        // extends just one of them.
        _inAppKind = RecordKind<InAppStaticModel>::Of<TInApps>();
        _inGameKind = RecordKind<InGameStaticModel>::Of<TInGames>();
    }
    /// The entry, or an empty value and a report that names `kind`.
    template <class T>
    T Lookup(const OrderedMap<std::string, T>& table, std::string_view kind, std::string_view id) const {
        // The report does not end the call: `Get` still runs and supplies the empty value. `T` is
        // the table's value type, so for a `RecordTable` a miss gives a null pointer, and for
        // `_crcList` an empty string. A subclass can pass its own tables here, with a `kind` that
        // tells them apart in the reports.
        if (!table.Contains(id)) ReportMissing(kind, id);
        return table.Get(id);
    }

private:
    // Remembers a record class at run time as two plain functions. `T` is known only inside `Of`;
    // afterwards the model can make and check records of the game's class while its own code names
    // just `Base`.
    template <class Base>
    struct RecordKind {
        using Pointer = std::shared_ptr<Base>;

        // `T` needs a constructor without arguments, since `create` passes none.
        template <class T>
        static RecordKind Of() {
            // The lambdas capture nothing, which is what lets them turn into function pointers.
            // With a class Pack derived from `InAppStaticModel`, `create` makes a Pack and returns
            // it as an `InAppStaticModel` pointer, while `narrow` gives null for a plain
            // `InAppStaticModel`. It lets through a Pack and anything derived from Pack, and
            // shares ownership with the pointer it was given.
            return {[]() -> Pointer { return std::make_shared<T>(); },
                    [](const Pointer& record) -> Pointer { return std::dynamic_pointer_cast<T>(record); }};
        }

        // Both pointers start null, and calling through a null one is undefined, so a kind has to
        // come from `Of` before it is used.
        Pointer (*create)() = nullptr;
        /// Null for a record of another class.
        Pointer (*narrow)(const Pointer&) = nullptr;
    };

    // Const because `Lookup` is const. The analytics provider is held by pointer, so a const
    // method can still call its methods that are not const.
    void ReportMissing(std::string_view kind, std::string_view id) const;
    // Takes no checksum, so any comparison of the MD5 has to happen before this call.
    bool Set(Record& target, const std::string& content);

    // Holds the texts themselves and not pointers to records, so it is not a `RecordTable`.
    OrderedMap<std::string, std::string> _crcList;
    RecordTable<InAppStaticModel> _inApps;
    RecordTable<InGameStaticModel> _inGames;
    RecordTable<ResourceStaticModel> _resources;
    RecordTable<CharacterStaticModel> _characters;
    RecordTable<LevelingStaticModel> _leveling;
    RecordTable<ItemStaticModel> _items;
    RecordTable<BuildingStaticModel> _buildings;
    RecordTable<InventoryStaticModel> _inventories;
    RecordTable<ConfigurationStaticModel> _config;
    RecordTable<GachaSpinStaticModel> _spins;
    RecordTable<BundleModel> _bundles;
    RecordTable<ArenaStaticModel> _arenas;
    RecordTable<QuestGroupStaticModel> _questGroups;
    RecordTable<QuestStaticModel> _quests;
    RecordTable<ChestStaticModel> _chests;
    // The two store tables know only the base classes, so these say which class their records must
    // really have. The other tables need no such choice, as their record class is fixed by their
    // type.
    RecordKind<InAppStaticModel> _inAppKind;
    RecordKind<InGameStaticModel> _inGameKind;
    // Plain pointers that start null. This class declares no destructor and does not own these
    // services, so they have to outlive its use of them.
    IJsonSystem* _jsonSystem{};
    ISecuritySigner* _security{};
    IAnalyticsProvider* _analyticsProvider{};
};

}  // namespace Norvane::Core
