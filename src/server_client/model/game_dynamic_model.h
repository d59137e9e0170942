/*
 * Declares the game state that the client reads by table and string id, first as an interface for
 * the rest of the game and then as the class that holds the tables. Callers list the ids, fetch a
 * record, and read or change it through a shared pointer. The concrete class adds what the
 * interface leaves out, namely the clans, the friends lists and the binding to JSON and to
 * injected services. Injection has to come before work that needs the JSON system.
 */
#pragma once

#include "platform/engine.h"
#include "rules/records/building_records.h"
#include "rules/records/clan_records.h"
#include "rules/records/progress_records.h"
#include "rules/records/reward_records.h"
#include "server_client/model/dynamic_records.h"
#include "server_client/model/game_variables.h"
#include "server_client/model/record_table.h"

namespace Norvane::Core {

// A forward declaration is enough here, since the model holds just a pointer; a source file that
// calls it has to include its header.
class IJsonSystem;

/// The part of the player's state that the server keeps. Every reply that carries "dynamicData" merges into it: a
/// record that is here already stays the same object. Only the two tables of sales are replaced as a whole.
class IGameDynamicModel {
public:
    // Lets a model be destroyed through a pointer to this interface, which would otherwise be
    // undefined behaviour.
    virtual ~IGameDynamicModel() = default;

    // The ids of each table, in its order. `Characters` leaves out the main one.
    virtual std::vector<std::string> Players() const = 0;
    // To visit the whole cast, walk these ids and then add `GetMainCharacter`. Once the main one
    // is loaded, the size of this list is therefore not the number of characters the player has.
    virtual std::vector<std::string> Characters() const = 0;
    // The lists are returned by value, so a loop over one may add or remove records without
    // disturbing the loop. An id in it may be gone from the table by the time it is used, so check
    // the record for null.
    virtual std::vector<std::string> Items() const = 0;
    virtual std::vector<std::string> Buildings() const = 0;
    virtual std::vector<std::string> Inventories() const = 0;
    virtual std::vector<std::string> Progress() const = 0;
    virtual std::vector<std::string> Quests() const = 0;
    virtual std::vector<std::string> QuestsGroups() const = 0;
    virtual std::vector<std::string> Statistics() const = 0;
    // Ids kept from before a reply may no longer be found once the reply has replaced the sales;
    // list them again afterwards.
    virtual std::vector<std::string> Sales() const = 0;
    virtual std::vector<std::string> IncrementalSales() const = 0;
    // Chests live in two separate tables with one record type. Use ids from this list with
    // `GetPlayerChest` and ids from the next with `GetFreeChest`; the compiler cannot catch a
    // mix-up.
    virtual std::vector<std::string> PlayerChests() const = 0;
    virtual std::vector<std::string> FreeChests() const = 0;

    // Null when the id is absent, except that `GetPlayer` throws then.
    virtual std::shared_ptr<PlayerDynamicModel> GetPlayer(std::string_view id) const = 0;
    // The method is const but the record is not: whoever holds the pointer can change it, even
    // when given a const model.
    virtual std::shared_ptr<CharacterDynamicModel> GetCharacter(std::string_view id) const = 0;
    virtual std::shared_ptr<ItemDynamicModel> GetItem(std::string_view id) const = 0;
    virtual std::shared_ptr<BuildingDynamicModel> GetBuilding(std::string_view id) const = 0;
    virtual std::shared_ptr<InventoryDynamicModel> GetInventory(std::string_view id) const = 0;
    // When just the level is wanted, `GetProgressLevel` spares the null check.
    virtual std::shared_ptr<ProgressDynamicModel> GetProgressByTemplateId(std::string_view id) const = 0;
    virtual std::shared_ptr<QuestDynamicModel> GetQuest(std::string_view id) const = 0;
    virtual std::shared_ptr<QuestGroupDynamicModel> GetQuestGroup(std::string_view id) const = 0;
    virtual std::shared_ptr<StatisticsDynamicModel> GetStatistic(std::string_view id) const = 0;
    // A sale held across a reply can go stale, because the old table is dropped along with its
    // records. Fetch it again by id, and expect null if the new table lacks it.
    virtual std::shared_ptr<SaleDynamicModel> GetSale(std::string_view id) const = 0;
    virtual std::shared_ptr<IncrementalSaleDynamicModel> GetIncrementalSale(std::string_view id) const = 0;
    virtual std::shared_ptr<ChestDynamicModel> GetPlayerChest(std::string_view id) const = 0;
    virtual std::shared_ptr<ChestDynamicModel> GetFreeChest(std::string_view id) const = 0;
    // Takes the id of a template, where `GetInventory` takes the id of an inventory. Both are
    // plain text, so swapping them compiles and simply finds the wrong thing or nothing.
    virtual std::shared_ptr<InventoryDynamicModel> GetInventoryByTemplateId(std::string_view templateId) const = 0;
    // There is no id to be wrong here: null means that no reply has brought an inbox yet. A new
    // inbox is a new object, so fetch it again after a reply instead of keeping the pointer.
    virtual std::shared_ptr<InBoxModel> GetInbox() const = 0;
    // Comes separately because `Characters` leaves this one out. `Clear` drops it, so look it up
    // again after clearing.
    virtual std::shared_ptr<CharacterDynamicModel> GetMainCharacter() const = 0;
    /// -1 without a record.
    virtual int GetProgressLevel(std::string_view templateId) const = 0;
    // Gives the records at once, which saves a lookup for each id. The vector belongs to the
    // caller but the buildings are shared: sorting it leaves the table as it was, while editing a
    // building edits shared state.
    virtual std::vector<std::shared_ptr<BuildingDynamicModel>> GetBuildingsArray() const = 0;

    // The id is passed apart from the record, and nothing in the signature ties it to an id inside
    // the record. The caller has to keep the two in step, or a lookup will return a record that
    // names another id.
    virtual void SetPlayer(std::string_view id, std::shared_ptr<PlayerDynamicModel> record) = 0;
    virtual void SetCharacter(std::string_view id, std::shared_ptr<CharacterDynamicModel> record) = 0;
    virtual void SetItem(std::string_view id, std::shared_ptr<ItemDynamicModel> record) = 0;
    virtual void SetBuilding(std::string_view id, std::shared_ptr<BuildingDynamicModel> record) = 0;
    virtual void SetInventory(std::string_view id, std::shared_ptr<InventoryDynamicModel> record) = 0;
    virtual void SetProgress(std::string_view id, std::shared_ptr<ProgressDynamicModel> record) = 0;
    virtual void SetQuest(std::string_view id, std::shared_ptr<QuestDynamicModel> record) = 0;
    virtual void SetQuestsGroup(std::string_view id, std::shared_ptr<QuestGroupDynamicModel> record) = 0;
    virtual void SetStatistic(std::string_view id, std::shared_ptr<StatisticsDynamicModel> record) = 0;
    // A sale set by hand lasts until the next reply that carries the sales, since that reply
    // replaces the table.
    virtual void SetSale(std::string_view id, std::shared_ptr<SaleDynamicModel> record) = 0;
    virtual void SetIncrementalSale(std::string_view id, std::shared_ptr<IncrementalSaleDynamicModel> record) = 0;
    virtual void SetPlayerChest(std::string_view id, std::shared_ptr<ChestDynamicModel> record) = 0;
    virtual void SetFreeChest(std::string_view id, std::shared_ptr<ChestDynamicModel> record) = 0;

    // After this, `GetPlayer` throws for the id, where the getters of the other tables give null.
    virtual void RemovePlayer(std::string_view id) = 0;
    virtual void RemoveCharacter(std::string_view id) = 0;
    // Removal ends the model's share of a record, not its life. Code that still holds the shared
    // pointer keeps a valid object, but changes to it no longer reach the model.
    virtual void RemoveItem(std::string_view id) = 0;
    virtual void RemoveBuilding(std::string_view id) = 0;
    virtual void RemoveInventory(std::string_view id) = 0;
    virtual void RemoveProgress(std::string_view id) = 0;
    virtual void RemoveQuest(std::string_view id) = 0;
    virtual void RemoveQuestsGroup(std::string_view id) = 0;
    virtual void RemoveStatistic(std::string_view id) = 0;
    virtual void RemoveSale(std::string_view id) = 0;
    virtual void RemoveIncrementalSale(std::string_view id) = 0;
    virtual void RemovePlayerChest(std::string_view id) = 0;
    virtual void RemoveFreeChest(std::string_view id) = 0;

    // Asking for a count avoids building a vector of ids just to take its size.
    virtual int GetPlayerCount() const = 0;
    virtual int GetCharacterCount() const = 0;
    virtual int GetItemCount() const = 0;
    virtual int GetBuildingCount() const = 0;
    virtual int GetInventoryCount() const = 0;
    virtual int GetProgressCount() const = 0;
    virtual int GetQuestsCount() const = 0;
    virtual int GetQuestsGroupsCount() const = 0;
    virtual int GetStatisticsCount() const = 0;
    virtual int GetSalesCount() const = 0;
    virtual int GetIncrementalSalesCount() const = 0;
    virtual int GetPlayerChestsCount() const = 0;
    virtual int GetFreeChestsCount() const = 0;

    // Each table as JSON text.
    virtual std::string GetSerializedPlayerData() const = 0;
    // The text is a snapshot: editing it does not change the model, and a later reply can make it
    // out of date. The variables and the inbox have no such getter in this interface.
    virtual std::string GetSerializedCharacterData() const = 0;
    virtual std::string GetSerializedItemsData() const = 0;
    virtual std::string GetSerializedBuildingsData() const = 0;
    virtual std::string GetSerializedInventoryData() const = 0;
    virtual std::string GetSerializedProgressData() const = 0;
    virtual std::string GetSerializedQuestsData() const = 0;
    virtual std::string GetSerializedQuestsGroupsData() const = 0;
    virtual std::string GetSerializedStatisticsData() const = 0;
    virtual std::string GetSerializedSalesData() const = 0;
    virtual std::string GetSerializedIncrementalSalesData() const = 0;
    virtual std::string GetSerializedPlayerChestData() const = 0;
    virtual std::string GetSerializedFreeChestData() const = 0;

    // A variable that is absent gives the default silently; one of another type, or unreadable, also logs an error.
    virtual std::int64_t GetVariableLong(std::string_view name, std::int64_t defaultValue) const = 0;
    virtual std::string GetVariableString(std::string_view name, std::string defaultValue) const = 0;
    virtual DateTime GetVariableDateTime(std::string_view name, DateTime defaultValue) const = 0;
    // With a default of 1.5, a missing variable gives 1.5 and no log entry, while one that holds a
    // sprite gives 1.5 and an error. The result alone cannot tell a default from a stored 1.5; a
    // caller who must know has to look in `GetGameVariables`.
    virtual double GetVariableDouble(std::string_view name, double defaultValue) const = 0;
    // A null default is possible, and an absent variable then gives null, so test the result
    // before drawing it.
    virtual std::shared_ptr<Sprite> GetVariableSprite(std::string_view name,
                                                      std::shared_ptr<Sprite> defaultValue) const = 0;
    // Hands out the table itself and not a copy, so a change made through the reference is a
    // change to the model. The method is not const: code with a const model has to use the typed
    // getters. The reference must not outlive the model.
    virtual RecordTable<GameVariableModel>& GetGameVariables() = 0;
    // No default applies here; the caller gets the records and reads their values itself. Unlike
    // `GetGameVariables`, it can be called on a const model.
    virtual std::vector<std::shared_ptr<GameVariableModel>> GetVariablesStartingWith(std::string_view prefix) const = 0;

    /// Empties the tables, the main character included; the inbox and the friends lists stay.
    virtual void Clear() = 0;
    /// Does nothing: the server has it all.
    virtual void Save() {}
};

// Keeps a `RecordTable` for each kind of record and serves them through two interfaces,
// `IGameDynamicModel` and `IClansContainer`. As a `Record` it can be filled from JSON, and as an
// `Injectable` it is handed its services. It does not override `Save`, so that call has no effect
// here either.
class GameDynamicModel : public IGameDynamicModel, public IClansContainer, public Record, public Injectable {
public:
    // A view of a literal, so it can be used without an instance and owns no memory.
    static constexpr std::string_view kMainPlayer = "MAIN_PLAYER";

    GameDynamicModel();
    // Binds JSON names to members, as `GameStaticModel::Fields` does. A new member that has to
    // travel in JSON needs its own entry here.
    void Fields(FieldList& field) override;
    // Has to run before a method that uses `_jsonSystem`, which is null until then.
    void InjectDependencies(Injector& inject) override;

    std::vector<std::string> Players() const override;
    std::vector<std::string> Characters() const override;
    std::vector<std::string> Items() const override;
    std::vector<std::string> Buildings() const override;
    std::vector<std::string> Inventories() const override;
    std::vector<std::string> Progress() const override;
    std::vector<std::string> Quests() const override;
    std::vector<std::string> QuestsGroups() const override;
    std::vector<std::string> Statistics() const override;
    std::vector<std::string> Sales() const override;
    std::vector<std::string> IncrementalSales() const override;
    std::vector<std::string> PlayerChests() const override;
    std::vector<std::string> FreeChests() const override;

    // A caller who is not sure of the id should look for it in `Players` first, because an unknown
    // one throws.
    std::shared_ptr<PlayerDynamicModel> GetPlayer(std::string_view id) const override;
    std::shared_ptr<CharacterDynamicModel> GetCharacter(std::string_view id) const override;
    std::shared_ptr<ItemDynamicModel> GetItem(std::string_view id) const override;
    std::shared_ptr<BuildingDynamicModel> GetBuilding(std::string_view id) const override;
    std::shared_ptr<InventoryDynamicModel> GetInventory(std::string_view id) const override;
    std::shared_ptr<ProgressDynamicModel> GetProgressByTemplateId(std::string_view id) const override;
    std::shared_ptr<QuestDynamicModel> GetQuest(std::string_view id) const override;
    std::shared_ptr<QuestGroupDynamicModel> GetQuestGroup(std::string_view id) const override;
    std::shared_ptr<StatisticsDynamicModel> GetStatistic(std::string_view id) const override;
    std::shared_ptr<SaleDynamicModel> GetSale(std::string_view id) const override;
    std::shared_ptr<IncrementalSaleDynamicModel> GetIncrementalSale(std::string_view id) const override;
    std::shared_ptr<ChestDynamicModel> GetPlayerChest(std::string_view id) const override;
    std::shared_ptr<ChestDynamicModel> GetFreeChest(std::string_view id) const override;
    std::shared_ptr<InventoryDynamicModel> GetInventoryByTemplateId(std::string_view templateId) const override;
    std::shared_ptr<InBoxModel> GetInbox() const override;
    std::shared_ptr<CharacterDynamicModel> GetMainCharacter() const override;
    // Check the result before using it as an index: -1 says that there is no record, which is not
    // the same answer as level 0.
    int GetProgressLevel(std::string_view templateId) const override;
    std::vector<std::shared_ptr<BuildingDynamicModel>> GetBuildingsArray() const override;

    void SetPlayer(std::string_view id, std::shared_ptr<PlayerDynamicModel> record) override;
    void SetCharacter(std::string_view id, std::shared_ptr<CharacterDynamicModel> record) override;
    void SetItem(std::string_view id, std::shared_ptr<ItemDynamicModel> record) override;
    void SetBuilding(std::string_view id, std::shared_ptr<BuildingDynamicModel> record) override;
    void SetInventory(std::string_view id, std::shared_ptr<InventoryDynamicModel> record) override;
    void SetProgress(std::string_view id, std::shared_ptr<ProgressDynamicModel> record) override;
    void SetQuest(std::string_view id, std::shared_ptr<QuestDynamicModel> record) override;
    void SetQuestsGroup(std::string_view id, std::shared_ptr<QuestGroupDynamicModel> record) override;
    void SetStatistic(std::string_view id, std::shared_ptr<StatisticsDynamicModel> record) override;
    void SetSale(std::string_view id, std::shared_ptr<SaleDynamicModel> record) override;
    void SetIncrementalSale(std::string_view id, std::shared_ptr<IncrementalSaleDynamicModel> record) override;
    void SetPlayerChest(std::string_view id, std::shared_ptr<ChestDynamicModel> record) override;
    void SetFreeChest(std::string_view id, std::shared_ptr<ChestDynamicModel> record) override;

    void RemovePlayer(std::string_view id) override;
    void RemoveCharacter(std::string_view id) override;
    void RemoveItem(std::string_view id) override;
    void RemoveBuilding(std::string_view id) override;
    void RemoveInventory(std::string_view id) override;
    void RemoveProgress(std::string_view id) override;
    void RemoveQuest(std::string_view id) override;
    void RemoveQuestsGroup(std::string_view id) override;
    void RemoveStatistic(std::string_view id) override;
    void RemoveSale(std::string_view id) override;
    void RemoveIncrementalSale(std::string_view id) override;
    void RemovePlayerChest(std::string_view id) override;
    void RemoveFreeChest(std::string_view id) override;

    int GetPlayerCount() const override;
    int GetCharacterCount() const override;
    int GetItemCount() const override;
    int GetBuildingCount() const override;
    int GetInventoryCount() const override;
    int GetProgressCount() const override;
    int GetQuestsCount() const override;
    int GetQuestsGroupsCount() const override;
    int GetStatisticsCount() const override;
    int GetSalesCount() const override;
    int GetIncrementalSalesCount() const override;
    int GetPlayerChestsCount() const override;
    int GetFreeChestsCount() const override;

    std::string GetSerializedPlayerData() const override;
    std::string GetSerializedCharacterData() const override;
    std::string GetSerializedItemsData() const override;
    std::string GetSerializedBuildingsData() const override;
    std::string GetSerializedInventoryData() const override;
    std::string GetSerializedProgressData() const override;
    std::string GetSerializedQuestsData() const override;
    std::string GetSerializedQuestsGroupsData() const override;
    std::string GetSerializedStatisticsData() const override;
    std::string GetSerializedSalesData() const override;
    std::string GetSerializedIncrementalSalesData() const override;
    std::string GetSerializedPlayerChestData() const override;
    std::string GetSerializedFreeChestData() const override;

    std::int64_t GetVariableLong(std::string_view name, std::int64_t defaultValue) const override;
    std::string GetVariableString(std::string_view name, std::string defaultValue) const override;
    DateTime GetVariableDateTime(std::string_view name, DateTime defaultValue) const override;
    double GetVariableDouble(std::string_view name, double defaultValue) const override;
    std::shared_ptr<Sprite> GetVariableSprite(std::string_view name,
                                              std::shared_ptr<Sprite> defaultValue) const override;
    RecordTable<GameVariableModel>& GetGameVariables() override;
    std::vector<std::shared_ptr<GameVariableModel>> GetVariablesStartingWith(std::string_view prefix) const override;

    // Code that also needs `inbox`, `friends` or `suggested_friends` gone has to reset those
    // public fields itself.
    void Clear() override;

    // These two come from `IClansContainer`, so code that has just an `IGameDynamicModel` cannot
    // reach the clans.
    std::vector<std::string> Clans() const override;
    std::shared_ptr<ClanDynamicModel> GetClan(std::string_view id) const override;

    // Starts as a copy of `kMainPlayer`, so it has a value before the first reply. The field can
    // change later while the constant cannot, so do not assume that they are equal.
    std::string main_player_id{kMainPlayer};
    // Null until a reply brings them; each later one replaces them.
    std::shared_ptr<InBoxModel> inbox;
    // The friends lists are not part of `IGameDynamicModel`; code that needs them has to hold this
    // class. Test them for null, and do not keep the pointers across replies.
    std::shared_ptr<FriendModel> friends;
    std::shared_ptr<SuggestedFriendsModel> suggested_friends;

private:
    // The tables share ownership of their records with callers, so a record can outlive its entry.
    // A new table needs its own methods in the interface and here, and a place in `Fields` and
    // `Clear`.
    RecordTable<PlayerDynamicModel> _players;
    RecordTable<CharacterDynamicModel> _characters;
    RecordTable<ItemDynamicModel> _items;
    RecordTable<BuildingDynamicModel> _buildings;
    RecordTable<InventoryDynamicModel> _inventories;
    RecordTable<ProgressDynamicModel> _progress;
    RecordTable<QuestDynamicModel> _quests;
    RecordTable<QuestGroupDynamicModel> _questGroups;
    RecordTable<StatisticsDynamicModel> _statistics;
    // Replies treat the sales unlike the other tables. If a sales table holds A and B and the
    // reply brings B and C, then B and C remain; in a merged table A would stay too.
    RecordTable<SaleDynamicModel> _sales;
    RecordTable<IncrementalSaleDynamicModel> _incrementalSales;
    // Two tables of one type: an id is unique within its table, but the same id may stand in both
    // for different chests.
    RecordTable<ChestDynamicModel> _playerChests;
    RecordTable<ChestDynamicModel> _freeChests;
    RecordTable<GameVariableModel> _gameVariables;
    RecordTable<ClanDynamicModel> _clans;
    // Not owned: whoever provides it has to keep it alive for as long as the model uses it.
    IJsonSystem* _jsonSystem{};
};

}  // namespace Norvane::Core
