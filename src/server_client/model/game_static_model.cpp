/*
 * Loads the fixed game data from a JSON bundle and answers lookups in it. A bundle comes from a
 * cache through `UseBundleInCache`, or as text from the caller through `SetAndSave`; both end in
 * `Set`, which checks the document and has the JSON system fill `target`. `Fields` ties the JSON
 * names to the tables that the lookups, setters and serializers work on. Dependencies must be
 * injected first, as hashing, populating, error events and serialization go through them. The
 * local user id and the cached bundle live in the preferences, apart from the tables.
 */
#include "server_client/model/game_static_model.h"

#include "kernel/analytics/analytics.h"
#include "kernel/json/json_system.h"
#include "platform/io/preferences.h"
#include "server_client/security/call_security.h"

namespace Norvane::Core {
namespace {

// Changing this text would cut existing installs off from the user id they have stored under it.
constexpr std::string_view kLocalUserIdKey = "lpid";
// These three keys make up one entry, whose name, hash and text belong to the same bundle. There
// is a single slot, so saving another bundle overwrites the one before.
constexpr std::string_view kCachedNameKey = "gdbn";
constexpr std::string_view kCachedCrcKey = "gdc";
constexpr std::string_view kCachedContentKey = "gdf";

/// The records are of the model's own class, so they need no type tag.
template <class Base>
Json WriteUntagged(const RecordTable<Base>& table) {
    // A null record cannot be dereferenced, so its id is written with a default `Json` and is not
    // lost from the output.
    Json json = Json::Object();
    for (const auto& [id, record] : table) json.Set(id, record ? ToJson(*record) : Json());
    return json;
}

// Binds a store table whose records may be of a class derived from `Base`. Since untagged JSON
// does not name that class, `create` makes the record and the reader then fills it. `table` is
// captured by reference and must outlive the field list; `create` is copied, so a later change of
// kind does not reach a binding already made.
template <class Base>
void StoreTableField(FieldList& field, std::string_view name, RecordTable<Base>& table,
                     std::shared_ptr<Base> (*create)()) {
    const auto read = [&table, create](const Json& json, FieldReader& reader) {
        // Anything but an object, such as null or an array, gets the reader's ordinary handling of
        // a table.
        if (!json.IsObject()) return reader.Read(table, json);
        // The loop adds and replaces but does not clear. With a and b in the table and b and c in
        // the JSON, a stays, b becomes a new object and c is added. A pointer to the old b goes on
        // showing the old data.
        for (const auto& [id, entry] : json.Members()) {
            std::shared_ptr<Base> record = create();
            reader.Read(record, entry);
            // Storing comes after reading, so if the read throws, the table keeps what it had
            // under this id.
            table.Set(id, std::move(record));
        }
    };
    field.Custom(name, read, [&table](FieldWriter&) { return WriteUntagged(table); });
}

}  // namespace

// Names the two base classes as the record classes of the stores, so that there is a choice in
// place before a bundle is read.
GameStaticModel::GameStaticModel() {
    UseStoreRecords<InAppStaticModel, InGameStaticModel>();
}

// The names are the keys of the bundle, so renaming one here stops its table from being filled.
// The `gameData` wrapper that `Set` asks for is not among them; it belongs to the record passed as
// `target`. A new table needs a line here and another in `Clear`.
void GameStaticModel::Fields(FieldList& field) {
    field("crcList", _crcList);
    // `create` is taken at this moment, so the record classes have to be chosen before a bundle is
    // read.
    StoreTableField(field, "inApps", _inApps, _inAppKind.create);
    StoreTableField(field, "inGames", _inGames, _inGameKind.create);
    field("resources", _resources);
    field("characters", _characters);
    field("leveling", _leveling);
    field("items", _items);
    field("buildings", _buildings);
    field("inventories", _inventories);
    // This is a table as well, and `GetConfiguration` reads the entry "config" in it, so the JSON
    // nests the name twice: {"config": {"config": {...}}}.
    field("config", _config);
    field("spins", _spins);
    field("bundles", _bundles);
    field("arenas", _arenas);
    field("questGroups", _questGroups);
    field("quests", _quests);
    field("chests", _chests);
}

void GameStaticModel::InjectDependencies(Injector& inject) {
    inject(_jsonSystem, _security, _analyticsProvider);
}

// Tries the file among the game's content first and the preferences second; false tells the caller
// to get the bundle elsewhere. `crc` is compared as text with an MD5, so it has to be written in
// the form that `Md5` returns, letter case included.
bool GameStaticModel::UseBundleInCache(Record& target, const std::string& bundleName, const std::string& crc) {
    // For bundle "core" with hash "ab12" the path is "data_bundles/core-ab12". With the hash in
    // the name, a file for another version is not even found. A missing or damaged file is no
    // error, as the preferences come next.
    const auto shipped = GetContent().TryRead(fmt::format("data_bundles/{}-{}", bundleName, crc));
    if (shipped && _security->Md5(*shipped) == crc) {
        Log::Info("Using GameData from file cache! {}", bundleName);
        // This answer is final: a file that has the right hash but cannot be loaded gives false
        // without a look at the preferences.
        return Set(target, *shipped);
    }

    // The short name and hash are compared first, so the whole text is read and hashed only when
    // both agree.
    const Preferences& preferences = GetPreferences();
    if (preferences.GetString(kCachedNameKey) != bundleName || preferences.GetString(kCachedCrcKey) != crc)
        return false;
    const std::string cached = preferences.GetString(kCachedContentKey);
    // The stored hash tells what was saved, not what is there now. Hashing the text again catches
    // an entry that has been damaged since or does not belong to its hash.
    if (const std::string md5 = _security->Md5(cached); md5 != crc) {
        Log::Info("GameData cache file wrong CRC. Local={} Remote={} Requesting a new file.", md5, crc);
        return false;
    }
    Log::Info("Using GameData from cache! {}", bundleName);
    return Set(target, cached);
}

// Loading comes before saving, so a document that `Set` refuses does not overwrite the bundle
// already cached.
bool GameStaticModel::SetAndSave(Record& target, const std::string& bundleName, const std::string& crc,
                                 const std::string& content) {
    if (!Set(target, content)) return false;
    Preferences& preferences = GetPreferences();
    preferences.SetString(kCachedNameKey, bundleName);
    // Taken from the very text stored below, so the two agree; `UseBundleInCache` then accepts the
    // entry only when asked for exactly this hash.
    preferences.SetString(kCachedCrcKey, _security->Md5(content));
    preferences.SetString(kCachedContentKey, content);
    Log::Info("New game data used and saved for next boot ups {}", bundleName);
    return true;
}

// Returns false, with the reason logged, for text that is not JSON, that has no `gameData` object
// or that fails while populating. The first two leave `target` untouched; after a throw it may be
// partly filled, so a caller should not rely on its contents.
bool GameStaticModel::Set(Record& target, const std::string& content) {
    const auto refuse = [](std::string_view why) {
        Log::Error("UNABLE TO DESERIALIZE GAME STATIC DATA CONTENT. FORCING RELOAD. {}", why);
        return false;
    };
    const std::optional<Json> document = Json::TryParse(content);
    if (!document) return refuse("it is not well-formed JSON");
    // A bucket's error may well be JSON too, and must neither count as a bundle nor touch the call.
    if (!(*document)["gameData"].IsObject()) return refuse("the document has no gameData object");
    // Turns an exception into the same false as the checks above, so callers have one kind of
    // failure to handle.
    try {
        _jsonSystem->Populate(*document, target);
        return true;
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
}

// Sends the event and logs the same text, so the two can be matched. For kind "Item" and id
// "sword" it reads "Missing static of type Item with id sword".
void GameStaticModel::ReportMissing(std::string_view kind, std::string_view id) const {
    const std::string message = fmt::format("Missing static of type {} with id {}", kind, id);
    _analyticsProvider->SendEvent(ErrorEvent("MISSING_STATIC", ErrorEvent::ESeverity::Critical, message));
    Log::Error(message);
}

// Read from the preferences at each call and not kept in the model, so `Clear` does not affect it.
std::string GameStaticModel::LocalUserId() const {
    return GetPreferences().GetString(kLocalUserIdKey);
}

void GameStaticModel::SetLocalUserId(std::string_view id) {
    GetPreferences().SetString(kLocalUserIdKey, id);
}

// The id lists are separate vectors, so a loop over one may call the setters without disturbing
// itself.
std::vector<std::string> GameStaticModel::Crcs() const {
    return _crcList.Keys();
}

std::vector<std::string> GameStaticModel::InApps() const {
    return _inApps.Keys();
}

std::vector<std::string> GameStaticModel::InGames() const {
    return _inGames.Keys();
}

std::vector<std::string> GameStaticModel::Resources() const {
    return _resources.Keys();
}

std::vector<std::string> GameStaticModel::Characters() const {
    return _characters.Keys();
}

std::vector<std::string> GameStaticModel::Levelings() const {
    return _leveling.Keys();
}

std::vector<std::string> GameStaticModel::Items() const {
    return _items.Keys();
}

std::vector<std::string> GameStaticModel::Buildings() const {
    return _buildings.Keys();
}

std::vector<std::string> GameStaticModel::Inventories() const {
    return _inventories.Keys();
}

std::vector<std::string> GameStaticModel::Configurations() const {
    return _config.Keys();
}

std::vector<std::string> GameStaticModel::GachaSpins() const {
    return _spins.Keys();
}

std::vector<std::string> GameStaticModel::Bundles() const {
    return _bundles.Keys();
}

std::vector<std::string> GameStaticModel::Arenas() const {
    return _arenas.Keys();
}

std::vector<std::string> GameStaticModel::QuestGroups() const {
    return _questGroups.Keys();
}

std::vector<std::string> GameStaticModel::Quests() const {
    return _quests.Keys();
}

std::vector<std::string> GameStaticModel::Chests() const {
    return _chests.Keys();
}

// Returns text and not a pointer, so there is no null to test for an unknown id.
std::string GameStaticModel::GetCrc(std::string_view id) const {
    return Lookup(_crcList, "Crc", id);
}

std::shared_ptr<InAppStaticModel> GameStaticModel::GetInApp(std::string_view id) const {
    return Lookup(_inApps, "InApp", id);
}

std::shared_ptr<InGameStaticModel> GameStaticModel::GetInGame(std::string_view id) const {
    return Lookup(_inGames, "InGame", id);
}

std::shared_ptr<ResourceStaticModel> GameStaticModel::GetResource(std::string_view id) const {
    return Lookup(_resources, "Resource", id);
}

std::shared_ptr<CharacterStaticModel> GameStaticModel::GetCharacter(std::string_view id) const {
    return Lookup(_characters, "Character", id);
}

// Gives the whole table by reference and reports nothing when a level is missing; the caller has
// to check. Its contents change with the next load or `Clear`, so do not keep iterators into it.
const RecordTable<LevelingStaticModel>& GameStaticModel::GetLeveling() const {
    return _leveling;
}

std::shared_ptr<ItemStaticModel> GameStaticModel::GetItem(std::string_view id) const {
    return Lookup(_items, "Item", id);
}

std::shared_ptr<BuildingStaticModel> GameStaticModel::GetBuilding(std::string_view id) const {
    return Lookup(_buildings, "Building", id);
}

std::shared_ptr<InventoryStaticModel> GameStaticModel::GetInventory(std::string_view id) const {
    return Lookup(_inventories, "Inventory", id);
}

// The id is fixed, so other entries of the table are not reachable through this method.
std::shared_ptr<ConfigurationStaticModel> GameStaticModel::GetConfiguration() const {
    return Lookup(_config, "Configuration", "config");
}

std::shared_ptr<GachaSpinStaticModel> GameStaticModel::GetGachaSpin(std::string_view id) const {
    return Lookup(_spins, "Spin", id);
}

std::shared_ptr<BundleModel> GameStaticModel::GetBundleModel(std::string_view id) const {
    return Lookup(_bundles, "Bundle", id);
}

std::shared_ptr<ArenaStaticModel> GameStaticModel::GetArena(std::string_view id) const {
    return Lookup(_arenas, "Arena", id);
}

std::shared_ptr<QuestGroupStaticModel> GameStaticModel::GetQuestGroup(std::string_view id) const {
    return Lookup(_questGroups, "QuestGroup", id);
}

std::shared_ptr<QuestStaticModel> GameStaticModel::GetQuest(std::string_view id) const {
    return Lookup(_quests, "Quest", id);
}

std::shared_ptr<ChestStaticModel> GameStaticModel::GetChest(std::string_view id) const {
    return Lookup(_chests, "Chest", id);
}

// Entries may be null, a case that `GetPremiumResourceId` checks for as well.
std::vector<std::shared_ptr<ResourceStaticModel>> GameStaticModel::GetResourcesArray() const {
    return _resources.Values();
}

// The first premium resource in table order wins: with gold not premium, and gems and rubies both
// premium in that order, the result is the id of gems. Without one the result is an empty string,
// so test for that before a lookup.
std::string GameStaticModel::GetPremiumResourceId() const {
    for (const auto& [id, resource] : _resources) {
        // Returns the id inside the record, which a lookup by table key finds only if the two are
        // the same.
        if (resource && resource->premium) return resource->id;
    }
    return {};
}

// The setters change the tables in memory. The cached bundle keeps its own text, so a later load
// from it does not bring such a change back.
void GameStaticModel::SetCrc(std::string_view id, std::string crc) {
    _crcList.Set(id, std::move(crc));
}

// `narrow` brings the record to the model's own class, which `WriteUntagged` depends on: without a
// type tag, a record of another class could not be read back as what it was.
void GameStaticModel::SetInApp(std::string_view id, std::shared_ptr<InAppStaticModel> record) {
    _inApps.Set(id, _inAppKind.narrow(record));
}

void GameStaticModel::SetInGame(std::string_view id, std::shared_ptr<InGameStaticModel> record) {
    _inGames.Set(id, _inGameKind.narrow(record));
}

void GameStaticModel::SetResource(std::string_view id, std::shared_ptr<ResourceStaticModel> record) {
    _resources.Set(id, std::move(record));
}

void GameStaticModel::SetCharacter(std::string_view id, std::shared_ptr<CharacterStaticModel> record) {
    _characters.Set(id, std::move(record));
}

void GameStaticModel::SetLeveling(std::string_view id, std::shared_ptr<LevelingStaticModel> record) {
    _leveling.Set(id, std::move(record));
}

void GameStaticModel::SetItem(std::string_view id, std::shared_ptr<ItemStaticModel> record) {
    _items.Set(id, std::move(record));
}

void GameStaticModel::SetBuilding(std::string_view id, std::shared_ptr<BuildingStaticModel> record) {
    _buildings.Set(id, std::move(record));
}

void GameStaticModel::SetInventory(std::string_view id, std::shared_ptr<InventoryStaticModel> record) {
    _inventories.Set(id, std::move(record));
}

void GameStaticModel::SetGachaSpin(std::string_view id, std::shared_ptr<GachaSpinStaticModel> record) {
    _spins.Set(id, std::move(record));
}

void GameStaticModel::SetArena(std::string_view id, std::shared_ptr<ArenaStaticModel> record) {
    _arenas.Set(id, std::move(record));
}

void GameStaticModel::SetQuestGroup(std::string_view id, std::shared_ptr<QuestGroupStaticModel> record) {
    _questGroups.Set(id, std::move(record));
}

void GameStaticModel::SetQuest(std::string_view id, std::shared_ptr<QuestStaticModel> record) {
    _quests.Set(id, std::move(record));
}

void GameStaticModel::SetChest(std::string_view id, std::shared_ptr<ChestStaticModel> record) {
    _chests.Set(id, std::move(record));
}

// Goes through `WriteUntagged`, as the writing side of `Fields` does, so the store tables have the
// same form in both places.
std::string GameStaticModel::GetSerializedInAppData() const {
    return _jsonSystem->SerializeObject(WriteUntagged(_inApps));
}

std::string GameStaticModel::GetSerializedInGameData() const {
    return _jsonSystem->SerializeObject(WriteUntagged(_inGames));
}

std::string GameStaticModel::GetSerializedResourceData() const {
    return _jsonSystem->SerializeObject(_resources);
}

std::string GameStaticModel::GetSerializedCharacterData() const {
    return _jsonSystem->SerializeObject(_characters);
}

std::string GameStaticModel::GetSerializedLevelingData() const {
    return _jsonSystem->SerializeObject(_leveling);
}

std::string GameStaticModel::GetSerializedItemData() const {
    return _jsonSystem->SerializeObject(_items);
}

std::string GameStaticModel::GetSerializedBuildingData() const {
    return _jsonSystem->SerializeObject(_buildings);
}

std::string GameStaticModel::GetSerializedInventoryData() const {
    return _jsonSystem->SerializeObject(_inventories);
}

std::string GameStaticModel::GetSerializedConfigurationData() const {
    return _jsonSystem->SerializeObject(_config);
}

std::string GameStaticModel::GetSerializedGachaSpinData() const {
    return _jsonSystem->SerializeObject(_spins);
}

std::string GameStaticModel::GetSerializedArenaData() const {
    return _jsonSystem->SerializeObject(_arenas);
}

std::string GameStaticModel::GetSerializedQuestGroupData() const {
    return _jsonSystem->SerializeObject(_questGroups);
}

std::string GameStaticModel::GetSerializedQuestData() const {
    return _jsonSystem->SerializeObject(_quests);
}

std::string GameStaticModel::GetSerializedChestData() const {
    return _jsonSystem->SerializeObject(_chests);
}

// Empties each table that `Fields` binds, so nothing from an old bundle is left to mix with the
// next one; `Set` does not clear by itself. Records that callers still hold stay alive, and the
// cached bundle in the preferences remains usable.
void GameStaticModel::Clear() {
    _crcList.Clear();
    _inApps.Clear();
    _inGames.Clear();
    _resources.Clear();
    _characters.Clear();
    _leveling.Clear();
    _items.Clear();
    _buildings.Clear();
    _inventories.Clear();
    _config.Clear();
    _spins.Clear();
    _bundles.Clear();
    _arenas.Clear();
    _questGroups.Clear();
    _quests.Clear();
    _chests.Clear();
}

}  // namespace Norvane::Core
