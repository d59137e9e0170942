#include "support/local_server.h"

#include <fstream>

#include "kernel/settings/secrets.h"
#include "platform/io/crypto.h"
#include "rules/error_codes.h"

namespace Norvane::Testing {
namespace {

namespace Codes = Core::ErrorCodes;
using Core::Server::Bundle;
using Parameters = Json::Object;

constexpr int kSuccess = Codes::None;

class LocalServerTest : public EngineTest {
protected:
    LocalServerTest() {
        server.EditData([](TestServer::ServerData& data) {
            data.bundle = Bundle(Json::Parse(R"({
                "resources": {"money": {"initial": 50}, "gems": {"premium": true, "initial": 0}},
                "characters": {"hero": {}},
                "inApps": {"chest": {"resource1": "money", "amount1": 9, "resource2": "gems", "amount2": 80},
                           "bag": {"resource1": "gems", "amount1": 5}},
                "inGames": {"coins": {"resource": "gems", "amount": 30, "result_resource": "money", "amount_result": 9}}
            })"));
        });
        welcome = Send("User/Register", {{"version", 0.1}});
        session = welcome["session"].AsString();
        userId = welcome["player"]["id_user"].AsString();
    }

    HttpResponse Await(HttpRequest request) {
        EXPECT_TRUE(RunUntil([&] { return request.IsDone(); }, 30));
        return request.Response();
    }
    HttpResponse Fetch(const std::string& path) { return Await(GetModule<HttpClient>().Get(server.BaseUrl() + path)); }
    Json Post(const std::string& command, const HttpForm& form) {
        return Json::Parse(
            Await(GetModule<HttpClient>().PostForm(server.BaseUrl() + "index.php/" + command, form)).body);
    }
    HttpForm Signed(const std::string& data) const { return {{"data", data}, {"data2", ToHex(Md5(data + secret))}}; }
    Json Send(const std::string& command, Parameters parameters = {}) {
        parameters.emplace_back("session", session);
        return Post(command, Signed(Json(parameters).Dump()));
    }
    Json Login(const std::string& id) {
        const Json reply = Send("User/Login", {{"id_user", id}});
        if (const Json* fresh = reply.Find("session")) session = fresh->AsString();
        return reply;
    }
    Json Save(std::int64_t time, const std::string& body, const std::string& name = "Save") {
        return Send("Save/SaveData", {{"data_time", std::to_string(time)}, {"data_name", name}, {"body", body}});
    }
    Json AddGems(Json amount) { return Send("User/AddPremium", {{"currency", "gems"}, {"amount", amount}}); }

    static int CodeOf(const Json& reply) {
        if (reply["result"] == Json(1)) return kSuccess;
        EXPECT_EQ(reply["result"].AsInteger(), 2);
        return static_cast<int>(reply["errorCode"].AsInteger());
    }
    static std::int64_t Gems(const Json& reply) { return reply["player"]["resources"]["gems"].AsInteger(); }
    static std::int64_t Statistic(const Json& reply, std::string_view id) {
        return reply["dynamicData"]["statistics"][id]["int_value"].AsInteger();
    }

    TestServer server{runtime};
    const std::string secret = Core::GetSecrets().SigningSecret();
    Json welcome;
    std::string session, userId;
};

TEST_F(LocalServerTest, RegistersAndKnowsThePlayerAfterItsOwnRestart) {
    EXPECT_EQ(welcome["time_reference"].AsInteger(), kStartTime);
    EXPECT_EQ(welcome["player"]["resources"].Dump(), R"({"gems":0})");
    EXPECT_EQ(welcome["dynamicData"]["main_player"]["id"].AsString(), "MAIN_PLAYER-" + userId);
    EXPECT_EQ(welcome["dynamicData"]["main_player"]["templateId"].AsString(), "hero");
    EXPECT_EQ(welcome["dynamicData"]["gameVariables"]["SHOW_BANNER"]["value"].AsString(), "0");
    EXPECT_EQ(Statistic(welcome, "NUM_SESSIONS"), 0);
    const Json& bundle = welcome["gameDataBundle"];
    EXPECT_EQ(ToHex(Md5(Fetch("bucket/" + bundle["bundleName"].AsString()).body)), bundle["crc"].AsString());

    AddGems(7);
    server.Start();
    EXPECT_EQ(Gems(AddGems(1)), 8) << "the session outlives the server";
    EXPECT_FALSE(Login(userId)["first_session_of_day"].AsBool());
    GetClock().Skip(24 * 60 * 60);
    const Json nextDay = Login(userId);
    EXPECT_TRUE(nextDay["first_session_of_day"].AsBool());
    EXPECT_EQ(nextDay["player"]["first_session"].AsInteger(), kStartTime);
    EXPECT_EQ(Statistic(nextDay, "NUM_SESSIONS"), 2);
}

TEST_F(LocalServerTest, AdoptsOnlyWellFormedUnknownIds) {
    for (const char* id : {"", "short", "../../etc/passwd", "x' OR '1'='1"})
        EXPECT_EQ(CodeOf(Login(id)), Codes::BadParameters) << id;
    EXPECT_EQ(Login("u0000xyz123")["player"]["id_user"].AsString(), "u0000xyz123");
}

TEST_F(LocalServerTest, ChecksTheSignatureOfTheBytesReceivedAndThenTheSession) {
    const std::string data = R"({ "voice" : "a+b \u00f1" })";
    EXPECT_EQ(Post("echo", Signed(data))["message"].AsString(), "a+b ñ");
    EXPECT_EQ(CodeOf(Post("echo", {{"data", data}, {"data2", ToHex(Md5(data))}})), Codes::BadSign);
    EXPECT_EQ(CodeOf(Post("echo", {})), Codes::BadSign);

    const std::string oldSession = session;
    Login(userId);
    EXPECT_TRUE(Send("GameData/Refresh")["gameData"].Find("inApps"));
    session = oldSession;
    EXPECT_EQ(CodeOf(Send("GameData/Refresh")), Codes::ResultSessionAnotherDevice);
    session = "";
    EXPECT_EQ(CodeOf(Send("GameData/Refresh")), Codes::ResultSessionNotFound);
}

TEST_F(LocalServerTest, GoesOnServingAfterBadRequests) {
    for (const std::string& data : {std::string("{"), std::string("[1]"), std::string(100'000, '[')})
        EXPECT_EQ(CodeOf(Post("echo", Signed(data))), Codes::BadParameters);
    EXPECT_EQ(CodeOf(Save(kStartTime, std::string(HttpHost::kLargestBody, 'x'))), Codes::BadParameters);
    EXPECT_EQ(CodeOf(Send("User/UpdateNick", {{"nick", "Ada"}})), Codes::NotImplemented);
    EXPECT_EQ(CodeOf(Send("ProgressGoal/ProgressGoalReached", {{"goal", 3}})), Codes::BadParameters);
    EXPECT_EQ(CodeOf(Send("ProgressGoal/ProgressGoalReached", {{"goal", "START_1"}})), kSuccess);
    EXPECT_EQ(Statistic(Send("ProgressGoal/AdViewed", {{"revenue", 0.01}}), "VIEWED_ADS"), 1);
}

TEST_F(LocalServerTest, KeepsTheGemsAndRefusesWhatTheyCannotBear) {
    const auto spend = [&](const char* currency, const char* amount) {
        return Send("User/UsePremiumName", {{"currency", currency}, {"amount", amount}});
    };
    AddGems(20);
    EXPECT_EQ(Gems(AddGems(20)), 40) << "two equal requests both count";
    for (const Json& amount : Json::Array{-1, 1.5, INT32_MAX, 1e30, "lots", true, nullptr})
        EXPECT_EQ(CodeOf(AddGems(amount)), Codes::BadParameters) << amount.Dump();
    EXPECT_EQ(CodeOf(spend("gems", "-5")), Codes::BadParameters);
    EXPECT_EQ(CodeOf(spend("gems", "41")), 20000);
    EXPECT_EQ(CodeOf(spend("money", "1")), 20001);

    EXPECT_EQ(Gems(Send("Buy/InGame", {{"inGame", "coins"}})), 10);
    EXPECT_EQ(CodeOf(Send("Buy/InGame", {{"inGame", "coins"}})), Codes::InGameInsufficientResources);
    EXPECT_EQ(CodeOf(Send("Buy/InGame", {{"inGame", "castle"}})), Codes::InGameNotFound);
    EXPECT_EQ(Gems(spend("gems", "10")), 0);
    const Json login = Login(userId);
    EXPECT_EQ(Statistic(login, "EARNED_gems"), 40);
    EXPECT_EQ(Statistic(login, "SPENT_gems"), 40);
}

TEST_F(LocalServerTest, GrantsAReceiptOnce) {
    const auto buy = [&](const char* pack, const char* receipt, double price = 1.99) {
        return Send("Buy/InApp", {{"inApp", pack}, {"receipt", receipt}, {"quantityFloat", price}});
    };
    EXPECT_EQ(CodeOf(buy("chest", "r1", -1)), Codes::BadParameters) << "and the receipt stays unused";
    const Json first = buy("chest", "r1"), repeat = buy("chest", "r1");
    EXPECT_EQ(first["player"]["resources"].Dump(), R"({"gems":80})");
    EXPECT_EQ(Gems(repeat), 80);
    EXPECT_EQ(Statistic(repeat, "TOTAL_PURCHASES"), 1);
    EXPECT_EQ(Gems(buy("chest", "r2")), 160);

    EXPECT_EQ(CodeOf(buy("bag", "r1")), Codes::InAppInvalidReceipt);
    EXPECT_EQ(CodeOf(buy("bag", "")), Codes::InAppInvalidReceipt);
    EXPECT_EQ(CodeOf(buy("castle", "r3")), Codes::InAppNotFound);
    EXPECT_TRUE(Send("Buy/Test", {{"tid", first["tid"]}})["v"].AsBool());
    EXPECT_EQ(CodeOf(Send("Buy/Test", {{"tid", "forged"}})), Codes::InAppNotFound);
}

TEST_F(LocalServerTest, MovesAndRemovesItemsOrChangesNothing) {
    server.EditData([](TestServer::ServerData& data) {
        data.bundle = Bundle(Json::Parse(R"({
            "inventories": {"BAG": {"size": [3], "slot_groups": ["WEAPON", "ALL"]}},
            "items": {"AXE": {"categories": ["WEAPON"]}, "ORE": {"categories": ["CRAFTING"]}}})"));
        data.newPlayer = Json::Parse(R"({
            "items": {"axe": {"templateId": "AXE", "quantity": 1}, "ore": {"templateId": "ORE", "quantity": 5}},
            "inventories": {"box": {"templateId": "BAG", "level": 0, "slots": []},
                            "bag": {"templateId": "BAG", "level": 0, "slots": [{"position": 0, "itemId": "axe"},
                                                                               {"position": 1, "itemId": "ore"}]}}})");
    });
    Login("u0000xyz123");
    const auto move = [&](const char* from, const char* inventory, const char* to) {
        return CodeOf(Send("InventoryService/Move", {{"dynamicInventoryId", "bag"},
                                                     {"sourceSlotId", from},
                                                     {"targetInventoryId", inventory},
                                                     {"targetSlotId", to}}));
    };
    const auto remove = [&](const char* inventory, const char* quantity) {
        return CodeOf(Send("InventoryService/Remove",
                           {{"dynamicInventoryId", inventory}, {"dynamicItemId", "ore"}, {"quantity", quantity}}));
    };
    EXPECT_EQ(move("1", "bag", "0"), Codes::InventoryInvalidSlot) << "ore is no weapon";
    EXPECT_EQ(move("1", "box", "3"), Codes::InventoryInvalidSlot);
    EXPECT_EQ(move("2", "box", "1"), Codes::InventoryInvalidSlot);
    EXPECT_EQ(move("1", "chest", "1"), Codes::InventoryInvalidInstanceId);
    EXPECT_EQ(move("0", "box", "2"), kSuccess);
    EXPECT_EQ(remove("box", "2"), Codes::InventoryInvalidItem);
    EXPECT_EQ(remove("bag", "6"), Codes::ItemsNoQuantity);
    EXPECT_EQ(remove("bag", "5"), kSuccess);

    const Json state = Login("u0000xyz123")["dynamicData"];
    EXPECT_EQ(state["inventories"]["bag"]["slots"].Dump(), "[]");
    EXPECT_EQ(state["inventories"]["box"]["slots"].Dump(), R"([{"position":2,"itemId":"axe"}])");
    EXPECT_FALSE(state["items"].Find("ore"));
}

TEST_F(LocalServerTest, StoresSavesVerbatimForTheCallAndTheBucket) {
    Login("u0000xyz123");
    EXPECT_NE(CodeOf(Send("Save/LoadData", {{"data_name", "Save"}})), kSuccess);
    const std::string body = "+/=" + std::string(50'000, 'A');
    EXPECT_EQ(CodeOf(Save(kStartTime - 5, body)), kSuccess);
    EXPECT_EQ(CodeOf(Save(kStartTime, "x", "../secrets.json")), Codes::BadParameters);
    EXPECT_EQ(CodeOf(Save(INT32_MAX, "x")), Codes::BadParameters);

    EXPECT_TRUE(Send("Save/LoadData", {{"data_name", "Save"}})["body"].AsString() == body);
    EXPECT_TRUE(Fetch("bucket/index/user_data/x/xy/xyz/xyz1/u0000xyz123/Save").body == body);
    EXPECT_TRUE(Fetch("bucket/index/test_user_data/x/xy/xyz/xyz1/u0000xyz123/Save").body == body);
    EXPECT_EQ(Login("u0000xyz123")["player"]["data_save_time"].AsInteger(), kStartTime - 5);
    for (const char* path : {"index/user_data/a/ab/abc/abcd/u0000xyz123/Save", "%2e%2e%2f%2e%2e%2fsecrets.json", ""}) {
        const HttpResponse missing = Fetch(std::string("bucket/") + path);
        EXPECT_EQ(missing.status, 404) << path;
        EXPECT_THROW(Json::Parse(missing.body), JsonSyntaxError);
    }
    Login(userId);
    EXPECT_NE(CodeOf(Send("Save/LoadData", {{"data_name", "Save"}})), kSuccess) << "it is another player's";
}

TEST_F(LocalServerTest, ItsClockNeverFallsBehindASave) {
    Save(kStartTime, "x");
    Restart([](RuntimeOptions& options) { options.simulatedStart = FromUnixSeconds(kStartTime - 5000); });
    EXPECT_EQ(Login(userId)["time_reference"].AsInteger(), kStartTime);
    server.Start();
    GetClock().Skip(100);
    EXPECT_EQ(Login(userId)["time_reference"].AsInteger(), kStartTime + 100);
}

TEST_F(LocalServerTest, KeepsItsOwnTimeWhateverAClientDatesItsSaves) {
    Login("u0000xyz123");
    EXPECT_EQ(CodeOf(Save(kStartTime + 3600, "x")), Codes::BadParameters);
    EXPECT_EQ(CodeOf(Save(kStartTime + 30, "y")), kSuccess) << "a clock a little ahead";
    EXPECT_EQ(Send("Save/LoadData", {{"data_name", "Save"}})["body"], "y");
    EXPECT_EQ(Login("u0000xyz123")["player"]["data_save_time"].AsInteger(), kStartTime + 30);

    for (const bool restarted : {false, true}) {
        if (restarted) server.Start();
        const std::int64_t time = Login(userId)["time_reference"].AsInteger();
        EXPECT_GE(time, kStartTime);
        EXPECT_LT(time, kStartTime + 30) << "another player's save moved the clock; restarted: " << restarted;
    }
}

TEST_F(LocalServerTest, LinksAPlatformAccountToOnePlayer) {
    const auto link = [&](const std::string& id) {
        return Send("User/UpdateLink", {{"idUser", id}, {"id", "g:1"}, {"socialNetwork", "GooglePlay"}});
    };
    EXPECT_EQ(CodeOf(Send("User/CheckLink", {{"id", "g:1"}})), Codes::SocialNetworkLinkDoesNotExist);
    EXPECT_EQ(link(userId)["player"]["social_network_data"]["GooglePlay"]["id"].AsString(), "g:1");

    Login("u0000xyz123");
    EXPECT_EQ(Send("User/CheckLink", {{"id", "g:1"}}).Dump(), R"({"result":1})");
    EXPECT_EQ(CodeOf(link("u0000xyz123")), Codes::SocialNetworkLinkAlreadyExists);
    EXPECT_EQ(CodeOf(link(userId)), Codes::BadParameters);
    EXPECT_EQ(CodeOf(Send("User/UpdateToken", {{"id_user", userId}, {"platform", "ANDROID"}})), Codes::BadParameters);
    EXPECT_NE(Send("User/ResolveAttribution")["player"]["campaign"].AsString(), "");
}

TEST_F(LocalServerTest, LocatesPlayersOutsideTheEuUnlessToldOtherwise) {
    EXPECT_EQ(Json::Parse(Fetch("json.gp").body)["geoplugin_continentCode"].AsString(), "NA");
    server.SetCountry("FR", "EU");
    EXPECT_EQ(Json::Parse(Fetch("json.gp").body)["geoplugin_countryCode"].AsString(), "FR");
}

TEST_F(LocalServerTest, SharesNeitherItsFolderNorItsPort) {
    EXPECT_THROW(Core::Server::LocalServer{*runtime}, FileError);
    const HttpHost first(0, nullptr);
    EXPECT_THROW(HttpHost(first.Port(), nullptr), std::runtime_error);
}

TEST(TestPortTest, LiesOutsideTheRangeThatTheSystemHandsOut) {
    using Range = std::pair<int, int>;
    EXPECT_EQ(TestPort::Candidates("32768\t60999\n"), Range(24576, 32767));
    EXPECT_EQ(TestPort::Candidates("9216 60999"), Range(1024, 9215));
    EXPECT_EQ(TestPort::Candidates("2000 50000"), Range(50001, 58192));
    EXPECT_THROW(TestPort::Candidates("1024 65000"), std::runtime_error);
    EXPECT_THROW(TestPort::Candidates("garbage"), std::runtime_error);
}

TEST_F(LocalServerTest, StartsAgainAtItsAddressThoughOthersListenAndConnectMeanwhile) {
    const std::string address = server.BaseUrl();
    // Outside the range that the system hands out, from which a client's socket could take it while it is stopped.
    std::ifstream systemRange("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 0, high = 0;
    systemRange >> low >> high;
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    EXPECT_TRUE(port < low || port > high) << port << " lies in " << low << "-" << high;
    server.Stop();
    // What the rest of the machine does meanwhile: other tests' servers, and servers and clients on any port.
    const TestPort other;
    std::vector<std::unique_ptr<HttpHost>> hosts;
    for (int i = 0; i < 20; ++i) hosts.push_back(std::make_unique<HttpHost>(0, nullptr));
    for (const auto& host : hosts) EXPECT_NE(server.BaseUrl(), host->BaseUrl());
    EXPECT_EQ(address.find(":" + std::to_string(other.Number()) + "/"), std::string::npos);

    server.Start();
    EXPECT_EQ(server.BaseUrl(), address);
    EXPECT_EQ(Fetch("json.gp").status, 200);
}

using BundleTest = EngineTest;

TEST_F(BundleTest, MergesTheDataFilesAndIsShippedToTheClient) {
    GetContent().Put("data/a.jsonc", R"({"tools": {"axe": {"damage": 2}}, "crcList": {"axe": "12"}})");
    GetContent().Put("data/b.jsonc", R"({"tools": {"hoe": {"id": "HOE"}}})");
    const Bundle bundle = Bundle::FromContent(GetContent());
    EXPECT_EQ(bundle.GameData()["tools"].Dump(), R"({"axe":{"id":"axe","damage":2},"hoe":{"id":"HOE"}})");
    const Core::Server::LocalServer server(*runtime);
    EXPECT_TRUE(GetContent().Read("data_bundles/game_data.json-" + bundle.Crc()) == bundle.Text());

    GetContent().Put("data/c.jsonc", R"({"tools": {"axe": {}}})");
    EXPECT_THAT([] { Bundle::FromContent(GetContent()); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("data/c.jsonc")));
}

}  // namespace
}  // namespace Norvane::Testing
