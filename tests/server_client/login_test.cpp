/*
 * Takes a client from its first request to a filled model, first against a local server and then
 * against one with scripted replies. The scripted fixture answers registration and login with a
 * single reply that names a bundle by its digest, and the bundle tests vary where that bundle
 * comes from: shipped content, the "gdf" preference, the bucket or GameData/Refresh. The reply is
 * queued before the client starts, and tests that span several starts call NextStart between
 * logins, so whatever outlives a restart is under test too. The later tests reuse the fixture for
 * pictures, geolocation, sign-in and conversions.
 */
#include "platform/io/crypto.h"
#include "platform/io/files.h"
#include "platform/io/png.h"
#include "platform/io/preferences.h"
#include "platform/sdk/sign_in.h"
#include "rules/error_codes.h"
#include "server_client/calls/account_calls.h"
#include "server_client/calls/purchase_calls.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/goals/progress_goals.h"
#include "server_client/login/authentication.h"
#include "server_client/login/geo_ip.h"
#include "server_client/model/user_controller.h"
#include "support/logged_in.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

using LocalServerLoginTest = LoggedInTest;

TEST_F(LocalServerLoginTest, RegistersOnceAndLogsInOnTheNextStart) {
    const std::string id = App<UserModel>().id_user;
    EXPECT_EQ(App<IGameStaticModel>().LocalUserId(), id);
    EXPECT_EQ(App<UserController>().GetIdUser(), id);
    EXPECT_EQ(App<IGameStaticModel>().GetPremiumResourceId(), "gems");
    EXPECT_EQ(App<IGameDynamicModel>().GetMainCharacter()->id, "MAIN_PLAYER-" + id);
    EXPECT_EQ(analytics->userId, id);
    EXPECT_THAT(analytics->Sent<CompleteRegistrationEvent>(), SizeIs(1));

    RestartAndLogIn();
    EXPECT_EQ(App<UserModel>().id_user, id);
    EXPECT_THAT(analytics->Names(), ElementsAre("USER_LOGIN", "USER_LOGIN"));
    EXPECT_THAT(logLines, testing::Contains(StartsWith("Using GameData from cache! ")));
    // The session is read after the restart, so the text searched for is the session of the second
    // login.
    EXPECT_THAT(logLines, testing::Each(testing::Not(HasSubstr(App<CoreServerSettings>().Session()))));
}

TEST_F(LocalServerLoginTest, AGrantedPurchaseReachesTheProfilesObservers) {
    std::shared_ptr<InAppStaticModel> pack;
    // The loop does not stop at a match, so the last pack whose first resource is gems is the one
    // bought.
    for (const std::string& id : App<IGameStaticModel>().InApps()) {
        if (const auto candidate = App<IGameStaticModel>().GetInApp(id); candidate->resource1 == "gems")
            pack = candidate;
    }
    ASSERT_TRUE(pack);
    std::vector<int> gems;
    App<UserController>().SubscribeLocal("gems", [&gems](int amount) { gems.push_back(amount); });

    const auto call = NewCall<CallInApp>();
    call->SetInApp(pack->id);
    call->SetReceipt("receipt-1");
    call->SetQuantityFloat(0.99f);
    call->Call();
    FinishCalls();
    ASSERT_EQ(call->result, CallBase::RESULT_OK) << call->errorCode;
    // Subscribing reports the current balance at once, which makes gems[0] the amount before the
    // purchase. The purchase must then notify exactly once, with that amount raised by amount1.
    EXPECT_THAT(gems, ElementsAre(gems[0], gems[0] + pack->amount1));
    EXPECT_NE(call->tid, "");
}

TEST_F(LocalServerLoginTest, ASessionThatAnotherLoginTookOverGoesSilent) {
    // Has to be created before the second login: the call keeps the session it was created with,
    // and TryLogIn replaces that session on the server.
    const auto stale = NewCall<CallCheckLink>();
    ASSERT_FALSE(TryLogIn());
    int callbacks = 0, takeovers = 0;
    App<IMessageBus>().Subscribe<OnCallAnotherDeviceError>([&takeovers](const auto&) { ++takeovers; });
    const auto count = [&callbacks](CallBase&) { ++callbacks; };

    stale->SetId("account");
    stale->Call(count, count);
    FinishCalls();
    // The takeover is announced on the message bus alone. Neither the success nor the failure
    // callback of the stale call runs, so code that waits for one of them gets no answer.
    EXPECT_EQ(takeovers, 1);
    EXPECT_EQ(callbacks, 0);

    // The client itself now holds the newer session, so a call that takes the current one still
    // completes and raises the count from 0 to 1.
    App<IProgressGoalsSystem>().SendGoalWithExtraData("GOAL", "{}", "", "", "", count, nullptr);
    FinishCalls();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LocalServerLoginTest, ADeadServerLeavesTheTaskOpen) {
    server.Stop();
    const auto error = TryLogIn();
    ASSERT_TRUE(error);
    // A result of 0 marks an error raised by the client, as opposed to the 1 and 2 that the
    // scripted replies use for success and refusal.
    EXPECT_EQ(error->result, 0);
    EXPECT_EQ(error->errorCode, ErrorCodes::ConnectionError);
    EXPECT_FALSE(Get<TaskLoginOrRegister>("Login").IsCompleted());
}

// Fixture whose server knows one player, user-0001, and one bundle. Requests without a scripted
// reply fail, which the picture test uses for its missing file.
class ScriptedLoginTest : public ServerClientTest {
protected:
    // The bundle brings a LocalUserId of its own, "thief". Seeing "user-0001" after login
    // therefore proves that the player's id has replaced the one in the bundle.
    static constexpr std::string_view kBundle =
        R"({"gameData":{"LocalUserId":"thief","resources":{"gems":{"id":"gems"}}}})";

    // Members are initialized before the constructor body runs, so server and crc are ready here
    // although they are declared further down.
    ScriptedLoginTest() { AnswerLogin(); }
    void SetUp() override { StartClient(server.BaseUrl()); }

    // The variables are pasted into the reply as raw JSON and must form an object. A second call
    // replaces the reply for the logins that follow.
    void AnswerLogin(std::string_view variables = "{}") {
        const std::string reply = fmt::format(
            R"({{"result":1,"session":"s1","time_reference":5000,"gameDataBundle":{{"bundleName":"data","crc":"{}"}},
                "player":{{"id_user":"user-0001","resources":{{"gems":7}}}},"dynamicData":{{"gameVariables":{}}}}})",
            crc, variables);
        server.AlwaysReply("User/Register", {reply});
        server.AlwaysReply("User/Login", {reply});
    }
    // The file name carries the digest of kBundle whatever the text is. Passing another text thus
    // ships a bundle whose content contradicts its name.
    void ShipBundle(std::string_view text = kBundle) {
        GetContent().Put("data_bundles/data-" + crc, std::string(text));
    }
    void NextStart() {
        Restart();
        StartClient(server.BaseUrl());
    }
    void ExpectLoginWithTheBundle() {
        EXPECT_FALSE(TryLogIn());
        EXPECT_THAT(App<IGameStaticModel>().Resources(), ElementsAre("gems"));
        EXPECT_EQ(App<IGameStaticModel>().LocalUserId(), "user-0001");
    }

    ScriptedServer server;
    // Called crc in the protocol, but filled with the hexadecimal MD5 of the bundle text.
    const std::string crc = ToHex(Md5(kBundle));
};

TEST_F(ScriptedLoginTest, TheShippedBundleNeedsNeitherCacheNorBucket) {
    ShipBundle();
    ExpectLoginWithTheBundle();
    EXPECT_THAT(server.Requests("bucket/data"), IsEmpty());
    // "gdf" holds a downloaded bundle between starts. A shipped one is read from the content and
    // leaves the preference unset.
    EXPECT_FALSE(GetPreferences().HasKey("gdf"));
    EXPECT_EQ(server.Requests("User/Register").at(0).Data()["country"], Json("ND"));
    EXPECT_EQ(analytics->Sent<ResourceEvent>().at(0).ResourceAmount, 7);

    GetClock().Skip(30);
    // Server time starts at the reply's time_reference and follows the clock: 5000 + 30 = 5030.
    EXPECT_EQ(App<ServerTimeController>().Time(), 5030);
}

TEST_F(ScriptedLoginTest, ADownloadIsCachedUnderItsOwnDigestAndADamagedCopyIsNotUsed) {
    // The extra space leaves the JSON valid but changes its digest. The first start uses this
    // download, yet the second finds that the cached copy does not match the expected digest and
    // downloads again. That copy matches, so the third start needs no request, which gives the
    // counts 1, 2, 2.
    server.Reply("bucket/data", {std::string(kBundle) + " "});
    server.AlwaysReply("bucket/data", {std::string(kBundle)});
    ShipBundle(R"({"gameData":{}})");
    for (const std::size_t downloads : {1, 2, 2}) {
        ExpectLoginWithTheBundle();
        EXPECT_THAT(server.Requests("bucket/data"), SizeIs(downloads));
        NextStart();
    }

    // The cached text is swapped for another valid bundle behind the client's back. Its digest no
    // longer fits, so a third download follows.
    GetPreferences().SetString("gdf", R"({"gameData":{}})");
    ExpectLoginWithTheBundle();
    EXPECT_THAT(server.Requests("bucket/data"), SizeIs(3));
}

TEST_F(ScriptedLoginTest, ADownloadThatIsNoBundleFallsBackOnTheServer) {
    // Dropping the opening brace of kBundle lets "result" be put in front, which gives a reply of
    // the form {"result":1,"gameData":{...}}.
    server.AlwaysReply("GameData/Refresh", {R"({"result":1,)" + std::string(kBundle.substr(1))});
    // The last body is well-formed and carries a player. It must not be applied as if it were a
    // reply, hence the check on id_user below.
    for (const char* body : {"Not found", "{}", R"({"result":2,"player":{"id_user":"other"}})"}) {
        server.Reply("bucket/data", {body, 404});
        ExpectLoginWithTheBundle();
        EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("UNABLE TO DESERIALIZE"))) << body;
        EXPECT_EQ(App<UserModel>().id_user, "user-0001");
        EXPECT_FALSE(GetPreferences().HasKey("gdf"));
        NextStart();
    }
    EXPECT_EQ(server.Requests("GameData/Refresh").at(2).Data()["session"], Json("s1"));
}

TEST_F(ScriptedLoginTest, FailsWhenEverySourceOfTheBundleDoes) {
    // A broken connection is retried and logged with the retries left, 3, 2 and 1, before the
    // client turns to GameData/Refresh. The refusal there ends the login with the client's own
    // error code, not with the server's 11.
    server.AlwaysReply("bucket/data", ScriptedReply::Broken());
    server.AlwaysReply("GameData/Refresh", {R"({"result":2,"errorCode":11})"});
    const auto error = TryLogIn();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->result, 0);
    EXPECT_EQ(error->errorCode, ErrorCodes::ErrorDownloadingGameData);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("retries: 3"), HasSubstr("retries: 2"), HasSubstr("retries: 1"),
                                          StartsWith("FATAL ERROR")));
}

TEST_F(ScriptedLoginTest, ASuccessWithoutABundleOrAPlayerIsAFailure) {
    for (const char* reply : {R"({"result":1})", R"({"result":1,"player":null})"}) {
        server.Reply("User/Register", {reply});
        EXPECT_TRUE(TryLogIn()) << reply;
        EXPECT_THAT(TakeErrors(), SizeIs(1));
    }
}

TEST_F(ScriptedLoginTest, PicturesAreCachedInTheirOwnFolder) {
    // The first variable is a string, yet its "+ImageSprite" suffix makes it a picture. Its value
    // "art/secrets.json" is requested by the whole path but stored as "secrets.json" inside the
    // pictures folder, away from other files of that name. "art/.." ends in no usable file name,
    // and "gone.png" has no reply.
    AnswerLogin(R"({"Shop.Icon+ImageSprite": {"name": "icon", "type": "string", "value": "art/secrets.json"},
                    "up": {"name": "up", "type": "image", "value": "art/.."},
                    "gone": {"name": "gone", "type": "image", "value": "gone.png"}})");
    // Two pixels in one row at four bytes each make the 8 bytes.
    server.AlwaysReply("art/secrets.json", {EncodePng({2, 1, std::vector<std::uint8_t>(8, 255)})});
    for (int start = 0; start < 2; ++start) {
        ShipBundle();
        EXPECT_FALSE(TryLogIn());
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not a file name"), StartsWith("Unable to download image")));
        EXPECT_EQ(Require(App<IGameDynamicModel>().GetVariableSprite("Shop.Icon+ImageSprite", nullptr)).Size(),
                  Vec2(2, 1));
        NextStart();
    }
    // The second start took the picture from the folder. The two bad variables are reported again
    // on each start and do not fail the login.
    EXPECT_THAT(server.Requests("art/secrets.json"), SizeIs(1));
    EXPECT_TRUE(std::filesystem::exists(dataFolder.Path() / "pictures/secrets.json"));
}

TEST_F(ScriptedLoginTest, APictureThatCannotBeCachedIsStillShown) {
    AnswerLogin(R"({"icon": {"name": "icon", "type": "image", "value": "icon.png"}})");
    server.AlwaysReply("icon.png", {EncodePng({2, 1, std::vector<std::uint8_t>(8, 255)})});
    // Makes writing this one file fail, so the sprite has to come from the downloaded bytes.
    GetModule<FileFaults>().failsWrite = [](const auto& file) { return file.filename() == "icon.png"; };
    ShipBundle();
    EXPECT_FALSE(TryLogIn());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to cache image")));
    EXPECT_TRUE(App<IGameDynamicModel>().GetVariableSprite("icon", nullptr));
    EXPECT_FALSE(std::filesystem::exists(dataFolder.Path() / "pictures/icon.png"));
}

TEST_F(ScriptedLoginTest, TheStopTaskDropsALoginThatIsFetchingItsBundle) {
    server.AlwaysReply("bucket/data", {std::string(kBundle)});
    Load(R"([{"name": "Stop", "components": {"TaskStopWebCallEngine": {}}}])", LoadMode::Additive);
    auto& login = Get<TaskLoginOrRegister>("Login");
    login.DoStart();
    // The session is set by the login reply, before the bundle has arrived. This is the moment
    // between the two at which the task must be stopped.
    ASSERT_TRUE(RunUntil([this] { return App<CoreServerSettings>().Session() == "s1"; }));
    ASSERT_FALSE(login.IsCompleted());

    Get<TaskStopWebCallEngine>("Stop").DoStart();
    Frames(10);
    EXPECT_TRUE(Get<TaskStopWebCallEngine>("Stop").IsCompleted());
    // A dropped login neither completes nor applies its bundle, so LocalUserId stays empty. The
    // last line shows that the same client can still log in afterwards.
    EXPECT_FALSE(login.IsCompleted());
    EXPECT_EQ(App<IGameStaticModel>().LocalUserId(), "");
    ExpectLoginWithTheBundle();
}

TEST_F(ScriptedLoginTest, GeolocationAnswersFromItsCacheAndRefreshesItForNextTime) {
    std::vector<std::string> answers;
    const auto localize = [&](ScriptedReply reply) {
        server.Reply("json.gp", std::move(reply));
        App<ICallGeoIp>().Localize([&](const GeoIpResult& geo) { answers.push_back(geo.geoplugin_countryCode); },
                                   [&] { answers.push_back("failed"); });
        Frames(3);
    };
    // Without a cached answer the reply decides, so the first two fail and FR is reported
    // directly. From then on the cached country is given and the reply only refreshes it: MX
    // arrives while FR is answered, and shows up one call later. The last three replies are
    // unusable and leave MX in place.
    localize({"{}", 503});
    localize({"<html>portal</html>"});
    localize({R"({"geoplugin_countryCode":"FR","geoplugin_status":200})"});
    localize({R"({"geoplugin_countryCode":"MX"})"});
    localize({"garbage"});
    localize({R"({"geoplugin_countryCode": ["ES"]})"});
    localize(ScriptedReply::Broken());
    EXPECT_THAT(answers, ElementsAre("failed", "failed", "FR", "FR", "MX", "MX", "MX"));
    EXPECT_THAT(analytics->Names<ErrorEvent>(), ElementsAre("GEOIP_FAILED"));
}

TEST_F(ScriptedLoginTest, ASignedInAccountIsRememberedAndSentWithTheRegistration) {
    auto& authentication = App<IAuthenticationSystem>();
    std::string account, refusal;
    const auto authenticate = [&] {
        authentication.Authenticate([&](const auto& id) { account = id; }, [&](const auto& why) { refusal = why; });
        Frames(2);
        // The -1 tells a preference that was never written from a stored 0, which a refused
        // sign-in leaves.
        return GetPreferences().GetInt("HasBeenAuthenticated", -1);
    };
    // Signing in has to come before the login, because the registration request takes the account
    // id along.
    EXPECT_EQ(authenticate(), 1);
    ShipBundle();
    EXPECT_FALSE(TryLogIn());
    EXPECT_NE(account, "");
    EXPECT_EQ(server.Requests("User/Register").at(0).Data()["socialNetworkId"], Json(account));

    GetModule<DesktopSignIn>().answer = DesktopSignIn::Answer::Refuse;
    EXPECT_EQ(authenticate(), 0);
    EXPECT_NE(refusal, "");
    EXPECT_EQ(authentication.GetUserId(), "");
}

TEST_F(ScriptedLoginTest, ARefusedSignInKeepsThePreferenceOnIosAndInTheEditor) {
    const auto ios = runtime->AppContainer().Create<IOsAuthenticationSystem>();
    EditorAuthenticationSystem editor;
    GetModule<DesktopSignIn>().answer = DesktopSignIn::Answer::Refuse;
    GetPreferences().SetInt("HasBeenAuthenticated", 1);
    int refusals = 0;
    for (IAuthenticationSystem* system : std::array<IAuthenticationSystem*, 2>{ios.get(), &editor}) {
        // The preference was set to 1 beforehand and must survive both the refusal and SignOff on
        // these two systems, unlike on the one in the test above.
        system->Authenticate(nullptr, [&refusals](const auto&) { ++refusals; });
        Frames(2);
        EXPECT_FALSE(system->IsAuthenticated());
        system->SignOff();
        EXPECT_EQ(GetPreferences().GetInt("HasBeenAuthenticated", -1), 1) << system->SocialNetworkName();
    }
    EXPECT_EQ(refusals, 2);
    EXPECT_THAT(analytics->Names(), ElementsAre("Fail"));
}

// Prices wood at one premium unit apiece. A price of -1 means that the resource cannot be bought.
struct FixedPrices : IPremiumPrices {
    int GetPremiumForResource(const std::string& resource, int amount) override {
        return resource == "wood" ? amount : -1;
    }
};

TEST_F(ScriptedLoginTest, AConversionNeedsMoreThanItsPriceAndARefusalAsksForARestart) {
    ShipBundle();
    ASSERT_FALSE(TryLogIn());
    runtime->AppContainer().Single<FixedPrices, IPremiumPrices>();
    App<UserModel>().resources["wood"].SetValue(0);
    int syncErrors = 0;
    App<IMessageBus>().Subscribe<SyncErrorEvent>([&syncErrors](const auto&) { ++syncErrors; });
    server.Reply("User/ConvertResource", {R"({"result":2,"errorCode":902})"});

    auto& user = App<UserController>();
    // The player owns 7 gems and must keep at least one. Wood for 7 is turned down, wood for 6
    // leaves 7 - 6 = 1. The two conversions turned down here never reach the server.
    EXPECT_FALSE(user.ConvertResourcesFromPremium("gems", "wood", 7));
    EXPECT_FALSE(user.ConvertResourcesFromPremium("gems", "unpriced", 1));
    EXPECT_TRUE(user.ConvertResourcesFromPremium("gems", "wood", 6));
    FinishCalls();
    EXPECT_THAT(server.Requests("User/ConvertResource"), SizeIs(1));
    // The conversion is applied before the server answers and is not undone by the refusal. The
    // balances stay at 1 and 6, and SyncErrorEvent is what tells the game that the two sides
    // differ.
    EXPECT_EQ(syncErrors, 1);
    EXPECT_EQ(user.GetResourceAmount("gems"), 1);
    EXPECT_EQ(user.GetResourceAmount("wood"), 6);
}

}  // namespace
}  // namespace Norvane::Testing
