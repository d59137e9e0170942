/*
 * Provides the shared fixture that logs a player in to the legacy scene through a scripted server.
 * LogIn must come first: it publishes the game data, scripts the login reply, waits for it and
 * builds the warehouse models from the state received. After that a test scripts replies with
 * Accept or Refuse, makes its calls, and reads back requests, balances and analytics events as
 * short texts. Replies scripted for the same command are used up in the order they were added.
 */
#pragma once

#include "legacy/legacy_types.h"
#include "legacy/warehouses/warehouses.h"
#include "platform/io/crypto.h"
#include "platform/text/strings.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/model/user_controller.h"
#include "services/services_types.h"
#include "support/logged_in.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Texts = std::vector<std::string>;

/// The shipped app/legacy template against a scripted server, whose clock agrees with the device's. The player is "u1".
class LegacyTest : public ServerClientTest {
protected:
    /// Each argument is the members of a JSON object. Fills the warehouses as the boot does.
    void LogIn(std::string_view gameData = "", std::string_view player = "", std::string_view state = "") {
        using namespace Core;
        // Both sets of types are registered before the client starts, and the scene with the
        // legacy template is loaded after it.
        RegisterServicesTypes(GetTypes());
        RegisterLegacyTypes(GetTypes());
        StartClient(server.BaseUrl());
        GetContent().Put(Scenes::FileOf("legacy"),
                         R"({"container": "app", "objects": [{"template": "app/legacy", "name": "Legacy"}]})");
        GetScenes().Load("legacy", LoadMode::Additive);

        // The checksum is part of the stored bundle's name and is repeated in the login reply, so
        // both must come from the same text. Quadrupled braces print as two, which leaves the
        // bundle's own braces around the given members.
        const std::string bundle = fmt::format(R"({{"gameData":{{{}}}}})", gameData), crc = ToHex(Md5(bundle));
        GetContent().Put("data_bundles/data-" + crc, bundle);
        // The player's members follow id_user, so a comma is added only if there are any; a stray
        // one would make the JSON invalid. The time reference is the device clock's own time,
        // which keeps the two clocks equal.
        const std::string reply = fmt::format(
            R"({{"result":1,"session":"s1","time_reference":{},"gameDataBundle":{{"bundleName":"data","crc":"{}"}},
                "player":{{"id_user":"u1"{}{}}},"dynamicData":{{{}}}}})",
            ToUnixSeconds(GetClock().UtcNow()), crc, player.empty() ? "" : ",", player, state);
        // Registering and logging in get the same reply, so it does not matter which of them the
        // client sends.
        server.AlwaysReply("User/Register", {reply});
        server.AlwaysReply("User/Login", {reply});
        // A failed ASSERT only leaves this function: the test itself would go on, with empty
        // warehouses.
        ASSERT_FALSE(TryLogIn());
        FinishCalls();
        // Must follow FinishCalls, because the ids and records come from the state in the login
        // reply.
        FillWarehouses();
        // Drops the events of the login, so that a test finds only its own.
        analytics->events.clear();
    }

    /// Scripts the next reply to a command; `members` are added to a success.
    void Accept(std::string command, std::string_view members = "") {
        server.Reply(std::move(command), {fmt::format(R"({{"result":1{}{}}})", members.empty() ? "" : ",", members)});
    }
    void Refuse(std::string command, int errorCode) {
        // Result 2 marks the refusal. Some systems pass on this result and others the errorCode,
        // so a test has to expect the right one.
        server.Reply(std::move(command), {fmt::format(R"({{"result":2,"errorCode":{}}})", errorCode)});
    }
    /// Finishes the calls, and gives the own parameters of the last request for a command as "a=1 b=2", sorted.
    std::string Sent(std::string_view command) {
        FinishCalls();
        const auto requests = server.Requests(command);
        // A readable word instead of a failure, so that a comparison shows that no request was
        // made.
        if (requests.empty()) return "nothing";
        // Sent along with requests in general and left out, so that a test names only what belongs
        // to its command.
        const Texts common{"session", "version", "protocol_version", "os", "ts", "time_zone_diff"};
        const Json data = requests.back().Data();
        Texts parameters;
        for (const auto& [name, value] : data.Members()) {
            // Strings appear without quotes; other values appear as JSON, as in
            // visuals={"flag":"red"}.
            if (std::ranges::count(common, name) == 0)
                parameters.push_back(name + "=" + (value.IsString() ? value.AsString() : value.Dump()));
        }
        // Capitals sort before small letters, so "Time=" comes ahead of "craft_inventory=".
        std::ranges::sort(parameters);
        return Join(parameters, " ");
    }

    // Server time in whole seconds. Tests read it before a call in order to compare it with the
    // time sent.
    int Now() { return App<Core::ServerTimeController>().Time(); }
    int Amount(std::string_view resource) { return App<Core::UserController>().GetResourceAmount(resource); }
    Core::IGameDynamicModel& State() { return App<Core::IGameDynamicModel>(); }
    template <class T>
    Core::IWarehouse<T>& Warehouse() {
        return App<Core::IWarehouse<T>>();
    }

    /// The names of those with exactly these categories.
    Texts DesignEvents(const Texts& categories) const {
        Texts names;
        for (const auto& event : analytics->Sent<Core::DesignEvent>()) {
            // The whole list must match in order and length; an event with one more category is
            // left out.
            if (event.Categories == categories) names.push_back(event.Name);
        }
        return names;
    }
    /// "+5 wood Collect/MILL"
    Texts ResourceEvents() const {
        Texts lines;
        for (const auto& event : analytics->Sent<Core::ResourceEvent>()) {
            // Every type other than Addition is shown with a minus.
            const bool gained = event.OperationType == Core::ResourceEvent::EType::Addition;
            lines.push_back(fmt::format("{}{} {} {}/{}", gained ? '+' : '-', event.ResourceAmount, event.ResourceType,
                                        event.ItemType, event.ItemId));
        }
        return lines;
    }
    /// "NAME Severity: message", of those whose name starts so.
    Texts ErrorEvents(std::string_view prefix) const {
        Texts lines;
        for (const auto& event : analytics->Sent<Core::ErrorEvent>()) {
            if (event.Name.starts_with(prefix))
                lines.push_back(fmt::format("{} {}: {}", event.Name, EnumName(event.Severity), event.Message));
        }
        return lines;
    }

    ScriptedServer server;

private:
    // Builds a model for each id from two halves: the record in the player's state and the static
    // definition that the record's templateId names. The two getters are passed as member
    // pointers, which is why std::invoke calls them.
    template <class Entity>
    void Fill(const Texts& ids, auto definitionOf, auto recordOf) {
        for (const std::string& id : ids) {
            const auto record = std::invoke(recordOf, State(), id);
            const auto definition = std::invoke(definitionOf, App<Core::IGameStaticModel>(), record->templateId);
            Warehouse<Entity>().Register(id, App<typename Entity::Factory>().Create(definition, record));
        }
    }

    void FillWarehouses() {
        using namespace Core;
        auto& data = App<IGameStaticModel>();
        Fill<Building>(State().Buildings(), &IGameStaticModel::GetBuilding, &IGameDynamicModel::GetBuilding);
        Fill<Item>(State().Items(), &IGameStaticModel::GetItem, &IGameDynamicModel::GetItem);
        Fill<Inventory>(State().Inventories(), &IGameStaticModel::GetInventory, &IGameDynamicModel::GetInventory);
        // A login without a main character still gives an object here, so the empty templateId is
        // what tells that there is none.
        if (const auto hero = State().GetMainCharacter(); !hero->templateId.empty()) {
            Warehouse<Character>().Register(hero->id,
                                            App<ICharacterFactory>().Create(data.GetCharacter(hero->templateId), hero));
        }
        // Arenas have no record in the player's state and are built from static data alone.
        for (const std::string& id : data.Arenas())
            Warehouse<Arena>().Register(id, std::make_shared<Arena>(data.GetArena(id)));
    }
};

/// For `LogIn`'s static data and state: a main character at level 2.
inline const std::string kHeroData = R"("leveling":{"flat":{"id":"flat","curve":[1]}},
    "characters":{"HERO":{"id":"HERO","max_level":9,"hp":[1,2],"hp_curve":"flat"}})";
// The templateId has to match the key in kHeroData, because the definition is looked up by it when
// the warehouses are filled.
inline const std::string kHeroState = R"("main_player":{"id":"MAIN_PLAYER-u1","templateId":"HERO","level":2})";

}  // namespace Norvane::Testing
