/*
 * Follows calls from their parameters through the queue to the reply, and on to callbacks, bus
 * events, analytics and shared models. The fixture writes callbacks and events as words into one
 * trace, so a single string comparison checks both what happened and in which order. Outcome
 * finishes the pending calls and empties the trace, which lets one test check several calls in a
 * row. The remaining tests pin down what the server gets to see: command names, parameter names,
 * their order, their JSON kinds and the signature.
 */
#include "kernel/settings/secrets.h"
#include "platform/io/crypto.h"
#include "platform/io/http.h"
#include "platform/text/strings.h"
#include "server_client/calls/account_calls.h"
#include "server_client/calls/building_calls.h"
#include "server_client/calls/purchase_calls.h"
#include "server_client/calls/reward_calls.h"
#include "server_client/calls/social_calls.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/entities/rankings.h"
#include "server_client/goals/progress_goals.h"
#include "server_client/installers/server_installers.h"
#include "server_client/login/login_calls.h"
#include "server_client/security/call_security.h"
#include "support/logged_in.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// A call with a free choice of command and priority, for tests that concern the queue and not a
// particular request.
struct NamedCall : CallBase {
    NamedCall(std::string command, ePriority priority) : CallBase(std::move(command), priority) {}
};

struct IncrementalSales : DataWarehouse<IIncrementalSale> {};

// Carries a list of call types as one argument, from which the functions of the fixture deduce the
// pack.
template <class... Calls>
struct CallClasses {};

/// The calls whose factories the core server installer binds, in its order.
using CoreCalls =
    CallClasses<CallGameDataRefresh, CallEcho, CallUserRegister, CallUserUpdateToken, CallUserLogin, CallTestTid,
                CallUpdateNick, CallUpdateLink, CallCheckLink, CallRefreshRanking, CallUserFillWarehouse,
                CallUserConvertResource, CallResolveAttribution, CallInApp, CallInGame, CallProgressSet, CallSpinLaunch,
                CallAddMessage, CallGetHistory, CallQuestsClaim, CallQuestsRefresh, CallInBoxRefresh, CallInBoxClaim,
                CallInBoxDelete, CallChangeAvatar, CallPurchaseSale, CallRefreshSales, CallPurchaseIncrementalSale,
                CallRefreshIncrementalSales, CallStartOpen, CallOpenInstantly, CallFinishOpen, CallFinishOpenFree,
                CallFinishOpenInstantly, CallAdViewed, CallNoAdsConverted, CallProgressGoalReached,
                CallEventGoalCompleted>;

/// The calls whose factories the installers of their own modules bind, or nothing does.
using ModuleCalls =
    CallClasses<CallBoost, CallCancelLevelUp, CallCollect, CallCreate, CallCreateInstantly, CallCreateMainBuilding,
                CallFinishLevelUp, CallFinishLevelUpInstantly, CallLevelUp, CallLevelUpInstantly, CallProduce,
                CallCharacterEvolve, CallMove, CallRemove, CallSwap, CallCraftItem, CallImproveItem, CallAccept,
                CallCancel, CallInvite, Friends::CallRefresh, Friends::CallRemove, Friends::CallSendGift>;

// Fixture with a started client, a known session and a trace of the four events that can end a
// call.
class WebCallTest : public ServerClientTest {
protected:
    void Prepare(Container& app) override { app.Single<IncrementalSales, IWarehouse<IIncrementalSale>>(); }
    void SetUp() override {
        StartClient(server.BaseUrl());
        // Set after the client has started and without any login, so that requests can be compared
        // with a fixed text.
        App<CoreServerSettings>().SetSession("SECRET-session");
        Trace<CallSuccessEvent>("success");
        Trace<CallServerErrorEvent>("server");
        Trace<CallClientErrorEvent>("client");
        Trace<CallProxyErrorEvent>("proxy");
    }

    template <class Event>
    void Trace(std::string word) {
        App<IMessageBus>().Subscribe<Event>([this, word](const Event&) { trace.push_back(word); });
    }
    template <class... Calls>
    std::vector<std::shared_ptr<CallBase>> BindAndCreate() {
        // Binds the factories, resolves each one, and then creates one call per class. The braced
        // list is evaluated from left to right, so the result has the order of the type list.
        BindCallFactories<Calls...>(runtime->AppContainer());
        (App<typename Calls::Factory>(), ...);
        return {NewCall<Calls>()...};
    }
    /// The command of a call of each class that the factory makes, or "-" for one that it cannot make.
    template <class... Calls>
    std::vector<std::string> CommandsOf(CallClasses<Calls...> = {}) {
        // A call that cannot be made comes back as null and is turned into "-", which lets bound
        // and unbound classes be compared in one list.
        const auto command = [](const std::shared_ptr<CallBase>& call) { return call ? call->Command() : "-"; };
        return {command(NewCall<Calls>())...};
    }
    template <class... Calls>
    void Bind(CallClasses<Calls...>) {
        BindAndCreate<Calls...>();
    }
    // Relies on the parameters keeping the order in which they were first added, which is also
    // their order in the request.
    static std::string ParameterNames(const CallBase& call) { return Join(call.callParameters.Keys(), " "); }
    // Failures are traced with their error code, so "fail:4 server" reads as the failure callback
    // with code 4, followed by the server error event.
    void Start(CallBase& call) {
        call.Call([this](CallBase&) { trace.push_back("ok"); },
                  [this](CallBase& failed) { trace.push_back(fmt::format("fail:{}", failed.errorCode)); });
    }
    std::string Outcome() {
        FinishCalls();
        // The exchange empties the trace while reading it, so words from one call cannot leak into
        // the next comparison.
        return Join(std::exchange(trace, {}), " ");
    }
    // Made by the container directly, because no factory is bound for this class.
    std::shared_ptr<NamedCall> Named(std::string command, ePriority priority = ePriority::PRIORITY_NORMAL) {
        return runtime->AppContainer().Create<NamedCall>(std::move(command), priority);
    }
    std::string SentCommands() const {
        // Keeps the last part of each path, which drops both the base address and any leading
        // slash in the command.
        std::vector<std::string> commands;
        for (const auto& request : server.Requests()) commands.push_back(Split(request.path, '/').back());
        return Join(commands, " ");
    }

    ScriptedServer server;
    std::vector<std::string> trace;
};

TEST_F(WebCallTest, PostsTheParametersInOrderWithTheirSignature) {
    // A float that has no exact binary form. It must appear as 0.1 in the request and not with the
    // digits that a conversion to double would add.
    App<GameSettings>().APP_VERSION = 0.1f;
    // 570 minutes are nine and a half hours. The request carries whole hours cut towards zero,
    // hence -9 and not -10.
    GetClock().SetLocalOffset(std::chrono::minutes(-570));
    const auto call = NewCall<CallPurchaseSale>();
    call->SetInApp("first");
    call->SetSaleId("a&b=ñ");
    // Setting inApp again changes its value but not its place, so it still stands before saleId.
    call->SetInApp("pack");
    call->Call();
    FinishCalls();

    const RecordedRequest request = server.Requests().at(0);
    EXPECT_THAT(request.path, testing::EndsWith("index.php/Sales/Purchase"));
    EXPECT_EQ(request.Field("data"),
              R"({"session":"SECRET-session","inApp":"pack","saleId":"a&b=ñ","version":0.1,"protocol_version":2,)"
              R"("os":"ANDROID","ts":0.0,"time_zone_diff":-9})");
    // The signature is the MD5 of the data field's text followed by the secret. It covers the
    // exact characters sent, so any change to order, spacing or number format changes it as well.
    EXPECT_EQ(request.Field("data2"), ToHex(Md5(request.Field("data") + GetSecrets().SigningSecret())));
}

TEST_F(WebCallTest, EachKindOfReplyEndsInItsCallbackAndEvent) {
    struct Case {
        ScriptedReply reply;
        std::string outcome;
    };
    // The body decides before the HTTP status does: a valid result of 1 succeeds even with status
    // 500. Code 300 runs the failure callback yet counts as a success event, and 101 runs no
    // callback at all. A web page is blamed on a proxy, other text and JSON that is no object on
    // the server. A body that starts like an object but cannot be read, or whose message has the
    // wrong kind, is a client error.
    const Case cases[] = {
        {{R"({"result":1})", 500}, "ok success"},
        {{R"({"result":2,"errorCode":301})"}, "fail:301 server"},
        {{R"({"result":2,"errorCode":300})"}, "fail:300 success"},
        {{R"({"result":2,"errorCode":101})"}, "server"},
        {{"{}"}, "fail:-1 server"},
        {{"<!DOCTYPE html><html>Blocked</html>", 500}, "proxy fail:7"},
        {{"Bad gateway", 502}, "server fail:4"},
        {{""}, "server fail:4"},
        {{"[1]"}, "server fail:4"},
        {{R"(  {"result":1,)"}, "client fail:-1"},
        {{R"({"result":1,"message":{}})"}, "client fail:-1"},
    };
    for (const auto& [reply, outcome] : cases) {
        server.Reply("echo", reply);
        Start(*NewCall<CallEcho>());
        EXPECT_EQ(Outcome(), outcome) << reply.body;
        // Client errors are the ones that leave an entry in the error log, one for each call.
        EXPECT_THAT(TakeErrors(), SizeIs(outcome.starts_with("client") ? 1 : 0));
    }
    // One request per case: a reply that arrived is not asked for again, however bad it is.
    EXPECT_THAT(server.Requests(), SizeIs(std::size(cases)));

    // With this setting off, an invalid session is treated like other refusals and reaches the
    // failure callback.
    App<KernelSettings>().blockCallOnInvalidSession = false;
    server.Reply("echo", {R"({"result":2,"errorCode":101})"});
    Start(*NewCall<CallEcho>());
    EXPECT_EQ(Outcome(), "fail:101 server");
}

TEST_F(WebCallTest, SendsByPriorityAndTriesThreeTimesFromTheBackOfTheQueue) {
    server.AlwaysReply("", {R"({"result":1})"});
    server.AlwaysReply("dead", ScriptedReply::Broken());
    // Broken twice, so the third and last attempt succeeds, whereas "dead" uses up all three and
    // fails.
    server.Reply("flaky", ScriptedReply::Broken(), 2);
    Start(*Named("dead"));
    Named("/flaky")->Call([this](CallBase&) { trace.push_back("recovered"); });
    Named("urgent", ePriority::PRIORITY_URGENT)->Call();
    Named("now", ePriority::PRIORITY_NOW)->Call();
    // The two urgent calls have no callbacks and leave a bare "success" each. "dead" then fails
    // with code 4 just before "flaky" recovers.
    EXPECT_EQ(Outcome(), "success success fail:4 server recovered success");
    // Priority beats the order of calling, so "now" and "urgent" go first although they were
    // queued last. A failed call returns to the back, which is why the other two take turns.
    EXPECT_EQ(SentCommands(), "now urgent dead flaky dead flaky dead flaky");
}

TEST_F(WebCallTest, ThrowingCallbacksDoNotStopTheQueue) {
    const auto fail = [this](CallBase&) {
        trace.push_back("threw");
        throw std::runtime_error("broken callback");
    };
    server.Reply("echo", {R"({"result":1})"});
    server.Reply("echo", {R"({"result":2})"});
    server.Reply("echo", {"garbage"});
    server.Reply("echo", {R"({"result":1})"});
    server.AlwaysReply("dead", ScriptedReply::Broken());
    for (int i = 0; i < 3; ++i) NewCall<CallEcho>()->Call(fail, fail);
    Named("dead")->Call(fail, fail);
    Start(*NewCall<CallEcho>());
    // The first call shows the chain: its success callback throws, that counts as a client error,
    // and the failure callback is then run and throws too. "dead" ends last because each retry
    // puts it behind the calls that are waiting.
    EXPECT_EQ(Outcome(), "threw client threw threw client server threw ok success threw server");
    // Five throws, five logged errors: none is swallowed and none is reported twice.
    EXPECT_THAT(TakeErrors(), testing::AllOf(SizeIs(5), testing::Each(HasSubstr("broken callback"))));
}

TEST_F(WebCallTest, StopDropsEveryCallAndLaterOnesAreSent) {
    GetModule<HttpClient>().SetPatience(0.01);
    // The reply is held back, so at the time of Stop one call is under way and the other is still
    // queued.
    server.Reply("slow", {.body = R"({"result":1})", .held = true});
    Start(*Named("slow"));
    Start(*Named("queued"));
    Frames(5);
    App<IWebCallEngine>().Stop();
    // Lets the reply to the stopped call through. It must not run any callback, so the outcome
    // below consists of the words of "later" alone.
    server.Release();
    GetModule<HttpClient>().SetPatience(10);

    server.Reply("later", {R"({"result":1})"});
    Start(*Named("later"));
    EXPECT_EQ(Outcome(), "ok success");
    // The queued call is dropped for good and is not sent once the engine takes calls again.
    EXPECT_THAT(server.Requests("queued"), IsEmpty());
}

TEST_F(WebCallTest, NoSecretReachesTheLogOrAnalytics) {
    server.Reply("Buy/InApp", {R"({"result":2,"errorCode":803,"echo":{"receipt":"SECRET"}})"});
    // A comma and the closing quote are missing, so this text cannot be parsed. Masking still has
    // to find the session in it.
    server.Reply("User/UpdateToken", {R"({"result":1 "session" : "SECRET)"});
    const auto purchase = NewCall<CallInApp>();
    // The receipt is itself JSON with an escaped quote inside. Masking that stopped at that quote
    // would let the second secret through.
    purchase->SetReceipt(R"({"id":"SECRET\"","more":"SECRET"})");
    purchase->SetKey("SECRET-signature");
    purchase->Call();
    const auto token = NewCall<CallUserUpdateToken>();
    token->SetToken("SECRET-token");
    token->Call();
    FinishCalls();
    TakeErrors();

    // Gathers every place a secret could surface: the log lines, the messages of error events and
    // the parameters of design events.
    std::vector<std::string> texts = logLines;
    for (const auto& event : analytics->Sent<ErrorEvent>()) texts.push_back(event.Message);
    for (const auto& event : analytics->Sent<DesignEvent>()) texts.push_back(Join(event.Parameters.Values(), ""));
    EXPECT_THAT(texts, testing::Each(testing::Not(HasSubstr("SECRET"))));
    // Masking concerns reports only. The server still receives the key unchanged.
    EXPECT_EQ(server.Requests().at(0).Data()["key"], Json("SECRET-signature"));
    // Values are masked by the name of their field, whatever their kind: an object, a number or a
    // text. The brace inside the nested string must not end the object early, and the word
    // "session" used as a value is left alone, as is this harmless "key".
    EXPECT_EQ(SafeReplyText(R"({"a":"session","session":{"b":["}"]},"receipt":12,"key":"UI_TITLE"})"),
              R"({"a":"session","session":"***","receipt":"***","key":"UI_TITLE"})");
}

TEST_F(WebCallTest, AnalyticsNamesServerFailuresButNotTheLinkChecksAnswers) {
    // Code 1902 is an ordinary answer of the link check and adds no failure event. Code 123 has no
    // name of its own and is sent as "Unknown", and 100 is sent as "ResultSessionNotFound".
    for (const int code : {1902, 123, 100}) {
        server.Reply("User/CheckLink", {fmt::format(R"({{"result":2,"errorCode":{}}})", code)});
        NewCall<CallCheckLink>()->Call();
    }
    FinishCalls();
    EXPECT_THAT(analytics->Names(),
                ElementsAre("USER_CHECKLINK", "USER_CHECKLINK", "Unknown", "USER_CHECKLINK", "ResultSessionNotFound"));
    EXPECT_THAT(analytics->Sent<DesignEvent>().back().Categories,
                ElementsAre("Server", "Calls", "Server Failure", "USER_CHECKLINK"));
    // Two of the three replies count as failed assertions, which again leaves out the ordinary
    // answer.
    EXPECT_EQ(std::ranges::count(analytics->Names<ErrorEvent>(), "ASSERTION_FAILED"), 2);
}

TEST_F(WebCallTest, TheSessionIsTakenAtCreationOrAtStart) {
    const std::shared_ptr<CallBase> calls[] = {NewCall<CallInApp>(), NewCall<CallInGame>(),
                                               NewCall<CallProgressGoalReached>()};
    App<CoreServerSettings>().SetSession("new");
    for (const auto& call : calls) call->Call();
    // CallInApp holds on to the session from its creation, while the other two read it when they
    // are started. Whoever prepares a call early has to know which kind it is, because a login in
    // between changes the session.
    EXPECT_EQ(calls[0]->callParameters.At("session"), Json("SECRET-session"));
    EXPECT_EQ(calls[1]->callParameters.At("session"), Json("new"));
    EXPECT_EQ(calls[2]->callParameters.At("session"), Json("new"));
}

TEST_F(WebCallTest, ASceneBindsItsCallsForAsLongAsItIsLoaded) {
    for (int visit = 0; visit < 2; ++visit) {
        // The second visit loads the same installer over the first one, so the earlier bindings
        // must be gone or replaced by then.
        Load(R"([{"name": "Installer", "components": {"DICharacterServiceInstaller": {}}}])");
        EXPECT_TRUE(NewCall<CallCharacterEvolve>());
    }
    Load("[]");
    // Once the scene is unloaded the factory is gone. Asking for the call then gives null and one
    // logged error, not an exception.
    EXPECT_FALSE(NewCall<CallCharacterEvolve>());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("definition for Norvane::Core::CallCharacterEvolve")));
}

TEST_F(WebCallTest, AGameReplacesACallWithoutItsCallersKnowing) {
    struct LoudEcho : CallEcho {};
    Container& app = runtime->AppContainer();
    // The replacement class has to be bound itself, as the container creates it. Transient gives
    // each request a new object, which the inequality below relies on.
    app.Transient<LoudEcho>();
    const auto overwrite = app.Create<CallFactoryOverwrite<CallEcho, LoudEcho>>();
    const auto call = NewCall<CallEcho>();
    EXPECT_TRUE(std::dynamic_pointer_cast<LoudEcho>(call));
    EXPECT_NE(call, NewCall<CallEcho>());
    server.Reply("echo", {R"({"result":1})"});
    Start(*call);
    EXPECT_EQ(Outcome(), "ok success");
}

TEST_F(WebCallTest, AGoalLeavesOutWhatIsEmptyButAnAdReportDoesNot) {
    server.AlwaysReply("", {R"({"result":1})"});
    // Empty arguments are left out, but a single space is not empty and is sent as player_tag_3.
    // The first tag is "default" because the player has no test variant.
    App<IProgressGoalsSystem>().SendGoalWithExtraData("GOAL", "", "", " ", "", nullptr, nullptr);
    // Here a revenue of 0 and an empty text are sent as they are, so the server can count on both
    // fields.
    App<IProgressGoalsSystem>().SendAdViewed(0, "");
    FinishCalls();
    EXPECT_THAT(server.Requests("ProgressGoalReached").at(0).Field("data"),
                testing::StartsWith(R"({"goal":"GOAL","player_tag_1":"default","player_tag_3":" ",)"
                                    R"("session":"SECRET-session","app_version":)"));
    EXPECT_THAT(server.Requests("AdViewed").at(0).Field("data"),
                testing::StartsWith(R"({"revenue":0.0,"extra_info":"","session":"SECRET-session","version":)"));
}

TEST_F(WebCallTest, TheCoreInstallerBindsItsOwnCallsAndModulesBindTheRest) {
    // The names are compared in the order of CoreCalls, so a call added there needs its command at
    // the same position here. The commands are checked exactly, with or without a leading slash.
    EXPECT_EQ(CommandsOf(CoreCalls()), (std::vector<std::string>{"GameData/Refresh",
                                                                 "echo",
                                                                 "User/Register",
                                                                 "User/UpdateToken",
                                                                 "User/Login",
                                                                 "Buy/Test",
                                                                 "User/UpdateNick",
                                                                 "User/UpdateLink",
                                                                 "User/CheckLink",
                                                                 "/User/RefreshRanking",
                                                                 "User/FillWarehouse",
                                                                 "User/ConvertResource",
                                                                 "User/ResolveAttribution",
                                                                 "Buy/InApp",
                                                                 "Buy/InGame",
                                                                 "Progress/Set",
                                                                 "/Spin/Launch",
                                                                 "/ChatService/AddMessage",
                                                                 "/ChatService/GetHistory",
                                                                 "/Quests/Claim",
                                                                 "/Quests/Refresh",
                                                                 "/InBox/Refresh",
                                                                 "/InBox/Claim",
                                                                 "/InBox/Delete",
                                                                 "User/ChangeAvatar",
                                                                 "Sales/Purchase",
                                                                 "Sales/Refresh",
                                                                 "IncrementalSales/Purchase",
                                                                 "IncrementalSales/Refresh",
                                                                 "/ChestsService/StartOpen",
                                                                 "/ChestsService/OpenInstantly",
                                                                 "/ChestsService/FinishOpen",
                                                                 "/FreeChestsService/FinishOpen",
                                                                 "/ChestsService/FinishOpenInstantly",
                                                                 "/ProgressGoal/AdViewed",
                                                                 "/ProgressGoal/NoAdsConverted",
                                                                 "/ProgressGoal/ProgressGoalReached",
                                                                 "/ProgressGoal/EventGoalCompleted"}));

    // None of the 23 module calls is bound at the start, and each attempt logs its own error.
    // After Bind the same list yields all of its commands.
    EXPECT_EQ(CommandsOf(ModuleCalls()), std::vector<std::string>(23, "-"));
    EXPECT_THAT(TakeErrors(), SizeIs(23));
    Bind(ModuleCalls());
    EXPECT_EQ(CommandsOf(ModuleCalls()), (std::vector<std::string>{"/BuildingService/Boost",
                                                                   "/BuildingService/CancelLevelUp",
                                                                   "/BuildingService/Collect",
                                                                   "BuildingService/Create",
                                                                   "/BuildingService/CreateInstantly",
                                                                   "/BuildingService/CreateMainBuilding",
                                                                   "/BuildingService/FinishLevelUp",
                                                                   "/BuildingService/FinishLevelUpInstantly",
                                                                   "/BuildingService/LevelUp",
                                                                   "/BuildingService/LevelUpInstantly",
                                                                   "/BuildingService/Produce",
                                                                   "/CharacterService/EvolveCharacter",
                                                                   "/InventoryService/Move",
                                                                   "/InventoryService/Remove",
                                                                   "/InventoryService/Swap",
                                                                   "Item/Craft",
                                                                   "/ItemService/ImproveItem",
                                                                   "Friends/Accept",
                                                                   "Friends/Cancel",
                                                                   "Friends/Invite",
                                                                   "Friends/Refresh",
                                                                   "Friends/Delete",
                                                                   "Friends/SendGift"}));
}

TEST_F(WebCallTest, SettersAddTheirParametersInPlaceAndOfTheirKind) {
    const auto token = NewCall<CallUserUpdateToken>();
    token->SetToken("t");
    token->SetLanguage("English");
    // The first three parameters are there from creation, and the setters add theirs at the end.
    // The token can be added just once: a second attempt throws and does not overwrite.
    EXPECT_EQ(ParameterNames(*token), "id_user session platform token language");
    EXPECT_THROW(token->SetToken("again"), std::exception) << "add-only";

    const auto link = NewCall<CallUpdateLink>();
    link->SetIdUser("u");
    link->SetId("g");
    link->SetSocialNetwork("GooglePlay");
    // This setter does overwrite. The new id takes the place of the old one, ahead of
    // socialNetwork.
    link->SetId("h");
    EXPECT_EQ(ParameterNames(*link), "session idUser id socialNetwork");
    EXPECT_EQ(link->callParameters.At("id"), Json("h"));

    const auto registration = NewCall<CallUserRegister>();
    registration->SetChats({"a"});
    registration->IsACallDebug(false);
    EXPECT_EQ(ParameterNames(*registration), "device chats debug");
    // The list of chats is sent as a string that contains JSON, not as an array, and the debug
    // flag as the string "0", not as false.
    EXPECT_EQ(registration->callParameters.At("chats"), Json(R"(["a"])"));
    EXPECT_EQ(registration->callParameters.At("debug"), Json("0"));

    // The core installer does not bind these three, so without this line NewCall would return
    // null.
    BindAndCreate<CallBoost, CallRemove, CallCraftItem>();
    const auto boost = NewCall<CallBoost>();
    boost->SetTime(5);
    boost->SetId("b");
    // The building call writes its names with capitals, and its time travels as a string.
    EXPECT_EQ(ParameterNames(*boost), "session Time Id");
    EXPECT_EQ(boost->callParameters.At("Time"), Json("5"));
    const auto remove = NewCall<CallRemove>();
    remove->SetQuantity(2);
    const auto craft = NewCall<CallCraftItem>();
    craft->SetQuantity(2);
    // The same setter name stands for two kinds on the wire: removing sends the quantity as a
    // string, crafting as a number.
    EXPECT_EQ(remove->callParameters.At("quantity"), Json("2"));
    EXPECT_EQ(craft->callParameters.At("quantity"), Json(2));

    const auto purchase = NewCall<CallInApp>();
    purchase->SetInApp("pack");
    purchase->SetQuantity("1.99");
    purchase->SetQuantityFloat(1.99f);
    purchase->SetQuantityStrign("$1.99");
    // The three quantity setters fill three separate parameters and do not overwrite one another.
    // The names go to the server exactly as written here.
    EXPECT_EQ(ParameterNames(*purchase), "session inApp quantity quantityFloat quantityStrign");
}

TEST_F(WebCallTest, TheFeatureCallsCarryTheSessionAndFillTheSharedState) {
    const auto calls = BindAndCreate<CallBoost, CallCreate, CallCollect, CallMove, CallRemove, CallSwap, CallCraftItem,
                                     CallImproveItem, CallCharacterEvolve, CallAccept, CallCancel, Friends::CallRefresh,
                                     Friends::CallRemove, Friends::CallSendGift, CallStartOpen, CallSpinLaunch,
                                     CallInBoxClaim, CallQuestsClaim, CallProgressSet, CallAdViewed>();
    for (const auto& call : calls) {
        const std::string command = Require(call).Command();
        // Each reply delivers an item named after the command. Finding that item afterwards proves
        // that the dynamic data of this very reply was merged, since no other call could have
        // brought it.
        server.Reply("", {fmt::format(R"({{"result":1,"dynamicData":{{"items":{{"{}":{{}}}}}}}})", command)});
        Start(*call);
        EXPECT_EQ(Outcome(), "ok success") << command;
        EXPECT_TRUE(App<IGameDynamicModel>().GetItem(command)) << command;
        EXPECT_EQ(server.Requests().back().Data()["session"], Json("SECRET-session")) << command;
    }
}

TEST_F(WebCallTest, CallsDoTheirOwnWorkBeforeTheSuccessCallback) {
    // The prize type is parsed before the event goes out, so the lower-case "items" arrives as the
    // enumerator ITEMS.
    App<IMessageBus>().Subscribe<EventGachaCallSuccessful>(
        [this](const EventGachaCallSuccessful& event) { trace.push_back(EnumName(event.prizes.at(0).Type())); });
    server.Reply("FreeChestsService/FinishOpen", {R"({"result":1,"prizes":[{"type":"items"}]})"});
    Start(*NewCall<CallFinishOpenFree>());
    // The event comes first, so prizes are already announced when the success callback runs.
    EXPECT_EQ(Outcome(), "ITEMS ok success");

    server.Reply("IncrementalSales/Refresh", {R"({"result":1,"dynamicData":{"incrementalSales":{"a":{},"b":{}}}})"});
    server.Reply("IncrementalSales/Refresh", {R"({"result":1,"noIncrementalSales":true})"});
    // Counts inside the callback, which shows that the sales were updated before it ran. The
    // second reply sends no list but a flag, and that flag empties the two sales.
    const auto count = [this](CallBase&) {
        trace.push_back(std::to_string(App<IGameDynamicModel>().GetIncrementalSalesCount()));
    };
    for (int i = 0; i < 2; ++i) NewCall<CallRefreshIncrementalSales>()->Call(count);
    EXPECT_EQ(Outcome(), "2 success 0 success");
}

TEST_F(WebCallTest, TheFrameThatPostsASecondAddsNoTime) {
    std::vector<std::int64_t> frames;
    App<IMessageBus>().Subscribe<ServerTimeController::SecondElapsedEvent>(
        [&frames](const auto&) { frames.push_back(GetClock().FrameCount()); });
    // Sixteen frames of 1/16, which is exact in binary, fill a second. The 17th frame posts the
    // event and its own time is not added, so the next sixteen run from 18 to 33 and frame 34
    // posts again.
    for (int i = 0; i < 40; ++i) runtime->Frame(1.0 / 16);
    EXPECT_THAT(frames, ElementsAre(17, 34));
}

TEST_F(WebCallTest, EachRankingIsReplacedAndExpiresByItself) {
    auto& rankings = App<IRankingController>();
    const auto refresh = [&](std::string_view tables) {
        server.Reply("RefreshRanking", {fmt::format(R"({{"result":1,"rankingData":{{"rankings":{}}}}})", tables)});
        // The request names "a" throughout, yet a reply may carry other tables, and those are
        // stored as well.
        rankings.RefreshRanking("a", nullptr, nullptr);
        FinishCalls();
    };
    // A ranking that was never fetched counts as expired, so a first look leads to a refresh.
    EXPECT_TRUE(rankings.IsRankingExpired("a"));
    refresh(R"({"a":{},"b":{"position":4,"ranking":[{"nick":"old"}]}})");
    GetClock().Skip(1000);
    refresh(R"({"b":{"ranking":[{"ranking_score":"2.5"},{"ranking_score":"lots"}]}})");
    GetClock().Skip(800);
    // Each table has its own age. "a" was last delivered 1000 + 800 = 1800 seconds ago and has
    // expired, while "b" came with the second reply and is 800 seconds old.
    EXPECT_TRUE(rankings.IsRankingExpired("a"));
    EXPECT_FALSE(rankings.IsRankingExpired("b"));
    // The second "b" has no position, and the 4 of the first is not carried over, because the
    // table is replaced and not merged. Scores arrive as text: "2.5" is parsed, and "lots" becomes
    // 0 without failing the reply.
    EXPECT_EQ(rankings.GetRanking("b")->position, 0);
    EXPECT_EQ(rankings.GetRanking("b")->GetRankingItem(0).ranking_score, 2.5);
    EXPECT_EQ(rankings.GetRanking("b")->GetRankingItem(1).ranking_score, 0);
}

}  // namespace
}  // namespace Norvane::Testing
