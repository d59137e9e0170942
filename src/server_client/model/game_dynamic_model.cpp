/*
 * Holds the live copy of the player's server-side state, in one table of shared records per kind.
 * Replies enter through `Fields`, which follows two policies: most tables are merged record by
 * record, so that pointers held elsewhere stay current, while sales, inbox and friends are
 * replaced whole. The rest gives access by id to those tables: listing, lookup, setting, removal,
 * counting and serializing. Game variables add typed reads with a fallback value.
 */
#include "server_client/model/game_dynamic_model.h"

#include "kernel/json/json_system.h"

namespace Norvane::Core {
namespace {

/// What a received record sets in a live one: every number and flag, at its default where the reply omits it, and of
/// the rest only what the reply really carries.
Json ChangesIn(const Json& received, const Json& defaults) {
    Json changes = Json::Object();
    // Defaults go in first so that received values can override them. With defaults level 0,
    // quantity 0 and a received level 3, the changes are level 3 and quantity 0; a text the reply
    // omits is not listed and keeps its live value.
    for (const auto& [name, value] : defaults.Members()) {
        if (value.IsNumber() || value.IsBool()) changes.Set(name, value);
    }
    for (const auto& [name, value] : received.Members()) {
        // A null counts as omitted: a number falls back to the default set above, and a text or
        // list stays as it is in the live record.
        if (!value.IsNull()) changes.Set(name, value);
    }
    return changes;
}

// Reads the section into a table of its own, then carries it over id by id. Records that the reply
// doesn't name stay, so a reply can add and change but never remove; removal takes the `Remove`
// methods or `Clear`.
template <class T>
void Merged(FieldList& field, std::string_view name, RecordTable<T>& table) {
    const auto read = [&table](const Json& json, FieldReader& reader) {
        RecordTable<T> received;
        reader.Read(received, json);
        for (const auto& [id, record] : received) {
            // A null record is no request to delete; the live one is left alone.
            if (!record) continue;
            if (const auto live = table.Get(id)) {
                // Updates the object in place, so whoever holds its pointer sees the change. The
                // raw JSON is read again because the record in `received` can't tell an omitted
                // field from one sent with its default value.
                reader.Read(*live, ChangesIn(json[id], ToJson(T())));
            } else {
                // An unknown id has no live object to preserve, so the received record itself goes
                // into the table.
                table.Set(id, record);
            }
        }
    };
    // Writing has no such distinction: the whole table goes out.
    field.Custom(name, read, [&table](FieldWriter& writer) { return writer.Write(table); });
}

// Overwrites the member with what was received. An entry that the new value lacks is gone, and a
// pointer taken earlier refers to a record the model no longer holds.
template <class T>
void Replaced(FieldList& field, std::string_view name, T& member) {
    field.Property<T>(name, [&member] { return member; }, [&member](T received) { member = std::move(received); });
}

}  // namespace

GameDynamicModel::GameDynamicModel() {
    // Gives the model a character before any reply has come. `Characters` leaves this key out of
    // its list, but the record is otherwise an ordinary entry of the table.
    _characters.Set(kMainPlayer, std::make_shared<CharacterDynamicModel>());
}

void GameDynamicModel::Fields(FieldList& field) {
    // Listed ahead of `main_player`, whose reader finds its target by this id.
    field("main_player_id", main_player_id);
    field.Custom(
        "main_player",
        [this](const Json& json, FieldReader& reader) {
            // Reads straight into the live character, without the defaults that `ChangesIn` adds
            // for omitted numbers. A null section, or an id without a record, is skipped.
            if (const auto character = GetMainCharacter(); character && !json.IsNull()) reader.Read(*character, json);
        },
        [this](FieldWriter& writer) { return writer.Write(GetMainCharacter()); });
    Merged(field, "players", _players);
    Merged(field, "characters", _characters);
    Merged(field, "items", _items);
    Merged(field, "buildings", _buildings);
    Merged(field, "inventories", _inventories);
    Merged(field, "progress", _progress);
    Merged(field, "quests", _quests);
    Merged(field, "questGroups", _questGroups);
    Merged(field, "statistics", _statistics);
    // Sales follow the reply exactly: one that is no longer in the received table disappears,
    // which merging would not do.
    Replaced(field, "sales", _sales);
    Replaced(field, "incrementalSales", _incrementalSales);
    Merged(field, "playerChests", _playerChests);
    Merged(field, "freeChests", _freeChests);
    Merged(field, "gameVariables", _gameVariables);
    Merged(field, "clans", _clans);
    Replaced(field, "inbox", inbox);
    Replaced(field, "friends", friends);
    Replaced(field, "suggested_friends", suggested_friends);
}

void GameDynamicModel::InjectDependencies(Injector& inject) {
    // Needed by the `GetSerialized` methods, so injection must come before the first of them.
    // `TaskLoginOrRegister` sees to it when it starts.
    inject(_jsonSystem);
}

std::vector<std::string> GameDynamicModel::Players() const {
    // The ids come as a separate list, so a caller can remove records while walking it. The same
    // holds for the other listings.
    return _players.Keys();
}

std::vector<std::string> GameDynamicModel::Characters() const {
    std::vector<std::string> ids = _characters.Keys();
    // With the keys `kMainPlayer`, "a" and "b" the result is "a" and "b".
    std::erase(ids, kMainPlayer);
    return ids;
}

std::vector<std::string> GameDynamicModel::Items() const {
    return _items.Keys();
}

std::vector<std::string> GameDynamicModel::Buildings() const {
    return _buildings.Keys();
}

std::vector<std::string> GameDynamicModel::Inventories() const {
    return _inventories.Keys();
}

std::vector<std::string> GameDynamicModel::Progress() const {
    return _progress.Keys();
}

std::vector<std::string> GameDynamicModel::Quests() const {
    return _quests.Keys();
}

std::vector<std::string> GameDynamicModel::QuestsGroups() const {
    return _questGroups.Keys();
}

std::vector<std::string> GameDynamicModel::Statistics() const {
    return _statistics.Keys();
}

std::vector<std::string> GameDynamicModel::Sales() const {
    return _sales.Keys();
}

std::vector<std::string> GameDynamicModel::IncrementalSales() const {
    return _incrementalSales.Keys();
}

std::vector<std::string> GameDynamicModel::PlayerChests() const {
    return _playerChests.Keys();
}

std::vector<std::string> GameDynamicModel::FreeChests() const {
    return _freeChests.Keys();
}

std::shared_ptr<PlayerDynamicModel> GameDynamicModel::GetPlayer(std::string_view id) const {
    // Uses `At` where the other lookups by id use `Get`, so don't count on a null pointer for an
    // unknown id here.
    return _players.At(id);
}

std::shared_ptr<CharacterDynamicModel> GameDynamicModel::GetCharacter(std::string_view id) const {
    // Gives the live record, or null for an unknown id. Since merging updates records in place,
    // the pointer stays current across replies until the record is set anew or removed.
    return _characters.Get(id);
}

std::shared_ptr<ItemDynamicModel> GameDynamicModel::GetItem(std::string_view id) const {
    return _items.Get(id);
}

std::shared_ptr<BuildingDynamicModel> GameDynamicModel::GetBuilding(std::string_view id) const {
    return _buildings.Get(id);
}

std::shared_ptr<InventoryDynamicModel> GameDynamicModel::GetInventory(std::string_view id) const {
    return _inventories.Get(id);
}

std::shared_ptr<ProgressDynamicModel> GameDynamicModel::GetProgressByTemplateId(std::string_view id) const {
    // The id is the key of the table; no record is searched for a template, unlike in
    // `GetInventoryByTemplateId`.
    return _progress.Get(id);
}

std::shared_ptr<QuestDynamicModel> GameDynamicModel::GetQuest(std::string_view id) const {
    return _quests.Get(id);
}

std::shared_ptr<QuestGroupDynamicModel> GameDynamicModel::GetQuestGroup(std::string_view id) const {
    return _questGroups.Get(id);
}

std::shared_ptr<StatisticsDynamicModel> GameDynamicModel::GetStatistic(std::string_view id) const {
    return _statistics.Get(id);
}

std::shared_ptr<SaleDynamicModel> GameDynamicModel::GetSale(std::string_view id) const {
    // Fetch a sale again after a reply instead of keeping the pointer, because received sales are
    // new objects.
    return _sales.Get(id);
}

std::shared_ptr<IncrementalSaleDynamicModel> GameDynamicModel::GetIncrementalSale(std::string_view id) const {
    return _incrementalSales.Get(id);
}

std::shared_ptr<ChestDynamicModel> GameDynamicModel::GetPlayerChest(std::string_view id) const {
    return _playerChests.Get(id);
}

std::shared_ptr<ChestDynamicModel> GameDynamicModel::GetFreeChest(std::string_view id) const {
    return _freeChests.Get(id);
}

std::shared_ptr<InventoryDynamicModel> GameDynamicModel::GetInventoryByTemplateId(std::string_view templateId) const {
    // Inventories are keyed by their own id, so this is a linear search. If several share the
    // template, the first in table order is returned.
    for (const auto& [id, inventory] : _inventories) {
        if (inventory && inventory->templateId == templateId) return inventory;
    }
    return nullptr;
}

std::shared_ptr<InBoxModel> GameDynamicModel::GetInbox() const {
    // The pointer itself is swapped when a new inbox arrives, so one taken earlier goes stale.
    return inbox;
}

std::shared_ptr<CharacterDynamicModel> GameDynamicModel::GetMainCharacter() const {
    // Null when no record has the current `main_player_id`, for example after `Clear`; callers
    // must check.
    return GetCharacter(main_player_id);
}

int GameDynamicModel::GetProgressLevel(std::string_view templateId) const {
    const auto progress = GetProgressByTemplateId(templateId);
    // -1 marks a template without progress and so differs from a record whose level is 0.
    return progress ? progress->currentLevel : -1;
}

std::vector<std::shared_ptr<BuildingDynamicModel>> GameDynamicModel::GetBuildingsArray() const {
    // The list is the caller's own, but its entries are the live records: changing one changes the
    // model.
    return _buildings.Values();
}

void GameDynamicModel::SetPlayer(std::string_view id, std::shared_ptr<PlayerDynamicModel> record) {
    // Puts another object under the id, unlike a merged reply. Holders of the former record keep
    // an object that gets no more updates. The other setters work alike.
    _players.Set(id, std::move(record));
}

void GameDynamicModel::SetCharacter(std::string_view id, std::shared_ptr<CharacterDynamicModel> record) {
    // Under the key `main_player_id` this changes which object `GetMainCharacter` returns.
    _characters.Set(id, std::move(record));
}

void GameDynamicModel::SetItem(std::string_view id, std::shared_ptr<ItemDynamicModel> record) {
    _items.Set(id, std::move(record));
}

void GameDynamicModel::SetBuilding(std::string_view id, std::shared_ptr<BuildingDynamicModel> record) {
    _buildings.Set(id, std::move(record));
}

void GameDynamicModel::SetInventory(std::string_view id, std::shared_ptr<InventoryDynamicModel> record) {
    _inventories.Set(id, std::move(record));
}

void GameDynamicModel::SetProgress(std::string_view id, std::shared_ptr<ProgressDynamicModel> record) {
    _progress.Set(id, std::move(record));
}

void GameDynamicModel::SetQuest(std::string_view id, std::shared_ptr<QuestDynamicModel> record) {
    _quests.Set(id, std::move(record));
}

void GameDynamicModel::SetQuestsGroup(std::string_view id, std::shared_ptr<QuestGroupDynamicModel> record) {
    _questGroups.Set(id, std::move(record));
}

void GameDynamicModel::SetStatistic(std::string_view id, std::shared_ptr<StatisticsDynamicModel> record) {
    _statistics.Set(id, std::move(record));
}

void GameDynamicModel::SetSale(std::string_view id, std::shared_ptr<SaleDynamicModel> record) {
    // Lasts until the next reply that brings sales, which replaces the whole table.
    _sales.Set(id, std::move(record));
}

void GameDynamicModel::SetIncrementalSale(std::string_view id, std::shared_ptr<IncrementalSaleDynamicModel> record) {
    _incrementalSales.Set(id, std::move(record));
}

void GameDynamicModel::SetPlayerChest(std::string_view id, std::shared_ptr<ChestDynamicModel> record) {
    _playerChests.Set(id, std::move(record));
}

void GameDynamicModel::SetFreeChest(std::string_view id, std::shared_ptr<ChestDynamicModel> record) {
    _freeChests.Set(id, std::move(record));
}

void GameDynamicModel::RemovePlayer(std::string_view id) {
    // Drops only the table's share of the record, which lives on while someone holds a pointer. A
    // later reply that names the id adds it again as a new object.
    _players.Remove(id);
}

void GameDynamicModel::RemoveCharacter(std::string_view id) {
    // Removing the main character's id makes `GetMainCharacter` return null, and a `main_player`
    // section is then skipped.
    _characters.Remove(id);
}

void GameDynamicModel::RemoveItem(std::string_view id) {
    _items.Remove(id);
}

void GameDynamicModel::RemoveBuilding(std::string_view id) {
    _buildings.Remove(id);
}

void GameDynamicModel::RemoveInventory(std::string_view id) {
    _inventories.Remove(id);
}

void GameDynamicModel::RemoveProgress(std::string_view id) {
    _progress.Remove(id);
}

void GameDynamicModel::RemoveQuest(std::string_view id) {
    _quests.Remove(id);
}

void GameDynamicModel::RemoveQuestsGroup(std::string_view id) {
    _questGroups.Remove(id);
}

void GameDynamicModel::RemoveStatistic(std::string_view id) {
    _statistics.Remove(id);
}

void GameDynamicModel::RemoveSale(std::string_view id) {
    _sales.Remove(id);
}

void GameDynamicModel::RemoveIncrementalSale(std::string_view id) {
    _incrementalSales.Remove(id);
}

void GameDynamicModel::RemovePlayerChest(std::string_view id) {
    _playerChests.Remove(id);
}

void GameDynamicModel::RemoveFreeChest(std::string_view id) {
    _freeChests.Remove(id);
}

int GameDynamicModel::GetPlayerCount() const {
    return static_cast<int>(_players.size());
}

int GameDynamicModel::GetCharacterCount() const {
    // Counts the `kMainPlayer` entry too, so the number can be one higher than the length of
    // `Characters`.
    return static_cast<int>(_characters.size());
}

int GameDynamicModel::GetItemCount() const {
    return static_cast<int>(_items.size());
}

int GameDynamicModel::GetBuildingCount() const {
    return static_cast<int>(_buildings.size());
}

int GameDynamicModel::GetInventoryCount() const {
    return static_cast<int>(_inventories.size());
}

int GameDynamicModel::GetProgressCount() const {
    return static_cast<int>(_progress.size());
}

int GameDynamicModel::GetQuestsCount() const {
    return static_cast<int>(_quests.size());
}

int GameDynamicModel::GetQuestsGroupsCount() const {
    return static_cast<int>(_questGroups.size());
}

int GameDynamicModel::GetStatisticsCount() const {
    return static_cast<int>(_statistics.size());
}

int GameDynamicModel::GetSalesCount() const {
    return static_cast<int>(_sales.size());
}

int GameDynamicModel::GetIncrementalSalesCount() const {
    return static_cast<int>(_incrementalSales.size());
}

int GameDynamicModel::GetPlayerChestsCount() const {
    return static_cast<int>(_playerChests.size());
}

int GameDynamicModel::GetFreeChestsCount() const {
    return static_cast<int>(_freeChests.size());
}

std::string GameDynamicModel::GetSerializedPlayerData() const {
    // Writes the table as it stands, keyed by id; the other `GetSerialized` methods do the same
    // for theirs.
    return _jsonSystem->SerializeObject(_players);
}

std::string GameDynamicModel::GetSerializedCharacterData() const {
    // The `kMainPlayer` entry is written as well, although `Characters` hides it.
    return _jsonSystem->SerializeObject(_characters);
}

std::string GameDynamicModel::GetSerializedItemsData() const {
    return _jsonSystem->SerializeObject(_items);
}

std::string GameDynamicModel::GetSerializedBuildingsData() const {
    return _jsonSystem->SerializeObject(_buildings);
}

std::string GameDynamicModel::GetSerializedInventoryData() const {
    return _jsonSystem->SerializeObject(_inventories);
}

std::string GameDynamicModel::GetSerializedProgressData() const {
    return _jsonSystem->SerializeObject(_progress);
}

std::string GameDynamicModel::GetSerializedQuestsData() const {
    return _jsonSystem->SerializeObject(_quests);
}

std::string GameDynamicModel::GetSerializedQuestsGroupsData() const {
    return _jsonSystem->SerializeObject(_questGroups);
}

std::string GameDynamicModel::GetSerializedStatisticsData() const {
    return _jsonSystem->SerializeObject(_statistics);
}

std::string GameDynamicModel::GetSerializedSalesData() const {
    return _jsonSystem->SerializeObject(_sales);
}

std::string GameDynamicModel::GetSerializedIncrementalSalesData() const {
    return _jsonSystem->SerializeObject(_incrementalSales);
}

std::string GameDynamicModel::GetSerializedPlayerChestData() const {
    return _jsonSystem->SerializeObject(_playerChests);
}

std::string GameDynamicModel::GetSerializedFreeChestData() const {
    return _jsonSystem->SerializeObject(_freeChests);
}

std::int64_t GameDynamicModel::GetVariableLong(std::string_view name, std::int64_t defaultValue) const {
    const auto variable = _gameVariables.Get(name);
    // The default has two uses: it is returned for an unknown name, and passed on to a known
    // variable for its own conversion. Asking for an unknown name with default 5 gives 5. The
    // other typed reads follow the same pattern.
    return variable ? variable->GetAsLong(defaultValue) : defaultValue;
}

std::string GameDynamicModel::GetVariableString(std::string_view name, std::string defaultValue) const {
    const auto variable = _gameVariables.Get(name);
    return variable ? variable->GetAsString(defaultValue) : defaultValue;
}

DateTime GameDynamicModel::GetVariableDateTime(std::string_view name, DateTime defaultValue) const {
    const auto variable = _gameVariables.Get(name);
    return variable ? variable->GetAsDateTime(defaultValue) : defaultValue;
}

double GameDynamicModel::GetVariableDouble(std::string_view name, double defaultValue) const {
    const auto variable = _gameVariables.Get(name);
    return variable ? variable->GetAsDouble(defaultValue) : defaultValue;
}

std::shared_ptr<Sprite> GameDynamicModel::GetVariableSprite(std::string_view name,
                                                            std::shared_ptr<Sprite> defaultValue) const {
    const auto variable = _gameVariables.Get(name);
    // `TaskLoginOrRegister` fetches the pictures only after the login succeeded, so earlier calls
    // should bring a default they can show.
    return variable ? variable->GetAsSprite(defaultValue) : defaultValue;
}

RecordTable<GameVariableModel>& GameDynamicModel::GetGameVariables() {
    // The live table, open to changes. Code that suspends while walking it should take a copy
    // first, as `TaskLoginOrRegister` does, because a reply can add entries in between.
    return _gameVariables;
}

std::vector<std::shared_ptr<GameVariableModel>> GameDynamicModel::GetVariablesStartingWith(
    std::string_view prefix) const {
    std::vector<std::shared_ptr<GameVariableModel>> found;
    for (const auto& [name, variable] : _gameVariables) {
        // The prefix "shop_" finds "shop_a" but not "my_shop_a"; an empty prefix matches every
        // name. Null records are left out.
        if (variable && name.starts_with(prefix)) found.push_back(variable);
    }
    return found;
}

void GameDynamicModel::Clear() {
    // Empties the tables but doesn't touch `main_player_id`, the inbox or the friends. The
    // `kMainPlayer` character goes as well and is not created again here.
    _players.Clear();
    _characters.Clear();
    _items.Clear();
    _buildings.Clear();
    _inventories.Clear();
    _progress.Clear();
    _quests.Clear();
    _questGroups.Clear();
    _statistics.Clear();
    _sales.Clear();
    _incrementalSales.Clear();
    _playerChests.Clear();
    _freeChests.Clear();
    _gameVariables.Clear();
    _clans.Clear();
}

std::vector<std::string> GameDynamicModel::Clans() const {
    // Clans are merged from replies like characters, so this list can still hold a clan that the
    // latest reply didn't name.
    return _clans.Keys();
}

std::shared_ptr<ClanDynamicModel> GameDynamicModel::GetClan(std::string_view id) const {
    // Null for an unknown id; otherwise the live record, which later replies update in place.
    return _clans.Get(id);
}

}  // namespace Norvane::Core
