#pragma once

#include "platform/engine.h"

namespace Norvane::Core::Server {

/// The static game data as one document: the tables of all files in content/data/.
class Bundle {
public:
    static constexpr std::string_view kName = "game_data.json";

    /// Throws `ContentError`, also for a row that two files hold.
    static Bundle FromContent(Content& content);
    explicit Bundle(Json gameData);

    /// The tables by name, each an object of rows by id.
    const Json& GameData() const { return _gameData; }
    const std::string& Text() const { return _text; }
    /// The MD5 of the text.
    const std::string& Crc() const { return _crc; }

    /// Gives the client this bundle as the copy that came with the app, so that it need not download it.
    void ShipIn(Content& content) const;

private:
    Json _gameData;
    std::string _text, _crc;
};

/// All that the server tells every player alike.
struct ServerData {
    /// From content/data/ and content/server/. Throws `ContentError`.
    static ServerData FromContent(Content& content);

    void SetVariable(std::string_view name, std::string_view type, std::string_view value);

    Bundle bundle;
    /// The `gameVariables` of a reply.
    Json variables = Json::Object();
    Json geolocation;
    /// What a new account gets besides its premium resources; null when that is nothing.
    Json newPlayer;
    /// The bucket's files besides the bundle and the saves, by path.
    OrderedMap<std::string, std::string> bucketFiles;
};

}  // namespace Norvane::Core::Server
