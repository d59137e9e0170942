/*
 * Builds what the server serves from the content folders. The tables under data/ are merged into
 * one JSON document, whose text and checksum are fixed when the Bundle is made. The variables, new
 * player data, geolocation and bucket files come from server/. A table that is not an object, or a
 * row held twice, ends in ContentError.
 */
#include "local_server/server_data.h"

#include "platform/io/crypto.h"

namespace Norvane::Core::Server {
namespace {

constexpr std::string_view kBucketFolder = "server/bucket";
constexpr std::string_view kNewPlayerFile = "server/new_player.jsonc";
constexpr std::string_view kVariablesFile = "server/variables.jsonc";

const Json::Object& MembersOf(const Json& json, std::string_view path, std::string_view what) {
    if (!json.IsObject()) throw ContentError(fmt::format("{}: {} must be an object", path, what));
    return json.Members();
}

void AddRows(Json& table, const Json::Object& rows, std::string_view path, std::string_view tableName) {
    // Each row is copied, so it can be altered and then moved into the table.
    for (auto [id, row] : rows) {
        if (table.Find(id)) throw ContentError(fmt::format("{}: {} has a row {} already", path, tableName, id));
        // A row without an id gets its key as first member: {"price": 5} under "sword" becomes
        // {"id": "sword", "price": 5}. An id already there is kept, and rows that are not objects
        // stay as they are.
        if (row.IsObject() && !row.Find("id")) row.Members().emplace(row.Members().begin(), "id", id);
        table.Set(id, std::move(row));
    }
}

}  // namespace

Bundle Bundle::FromContent(Content& content) {
    Json gameData = Json::Object();
    for (const std::string& path : content.List("data")) {
        if (!path.ends_with(".jsonc")) continue;
        for (const auto& [name, rows] : MembersOf(content.ReadJson(path), path, "the file")) {
            // Several files may add to one table, as long as their row ids differ.
            if (!gameData.Find(name)) gameData.Set(name, Json::Object());
            AddRows(*gameData.Find(name), MembersOf(rows, path, name), path, name);
        }
    }
    return Bundle(std::move(gameData));
}

// Each member is computed from the one before, so their order in the header matters. The checksum
// covers the text with its "gameData" wrapper.
Bundle::Bundle(Json gameData)
    : _gameData(std::move(gameData)),
      _text(Json(Json::Object{{"gameData", _gameData}}).Dump()),
      _crc(ToHex(Md5(_text))) {}

void Bundle::ShipIn(Content& content) const {
    content.Put(fmt::format("data_bundles/{}-{}", kName, _crc), _text);
}

ServerData ServerData::FromContent(Content& content) {
    ServerData data{.bundle = Bundle::FromContent(content),
                    .geolocation = content.ReadJson("server/geolocation.jsonc")};
    for (const auto& [name, variable] : MembersOf(content.ReadJson(kVariablesFile), kVariablesFile, "the file")) {
        const Json &type = variable["type"], &value = variable["value"];
        if (!type.IsString() || value.IsNull())
            throw ContentError(fmt::format("{}: {} needs a type and a value", kVariablesFile, name));
        // Values are kept as text: a string stays as it is, while 5 becomes "5" and true becomes
        // "true".
        data.SetVariable(name, type.AsString(), value.IsString() ? value.AsString() : value.Dump());
    }
    if (content.Exists(kNewPlayerFile)) data.newPlayer = content.ReadJson(kNewPlayerFile);
    for (const std::string& path : content.List(kBucketFolder))
        data.bucketFiles.Set(path.substr(kBucketFolder.size() + 1), content.Read(path));
    return data;
}

void ServerData::SetVariable(std::string_view name, std::string_view type, std::string_view value) {
    variables.Set(name, Json::Object{{"name", name}, {"type", type}, {"value", value}});
}

}  // namespace Norvane::Core::Server
