// Friends, the inbox and the combat log.
#include "legacy/combat_log/combat_log.h"
#include "legacy/friends/friends_system.h"
#include "legacy/inbox/inbox_system.h"
#include "legacy/legacy_test.h"
#include "platform/text/localization.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

class SocialTest : public LegacyTest {
protected:
    void SetUp() override { LogIn("", R"("resources":{"gold":0})"); }

    Texts trace;
};

TEST_F(SocialTest, EachFriendsOperationSendsItsCallAndTellsTheOutcome) {
    auto& friends = App<FriendsSystem>();
    using Operation = std::function<void(Action, FriendsSystem::OnFailure)>;
    const std::tuple<std::string, std::string, Operation> cases[] = {
        {"Friends/Invite", "nick=Ada", std::bind_front(&FriendsSystem::InviteFriend, &friends, "Ada")},
        {"Friends/Accept", "message_id=m nick=Ada",
         std::bind_front(&FriendsSystem::AcceptFriend, &friends, "Ada", "m")},
        {"Friends/Cancel", "message_id=m nick=Ada",
         std::bind_front(&FriendsSystem::CancelFriend, &friends, "Ada", "m")},
        {"Friends/Delete", R"(nicks=["A","B"])",
         std::bind_front(&FriendsSystem::DeleteFriends, &friends, Texts{"A", "B"})},
        {"Friends/Refresh", "", std::bind_front(&FriendsSystem::RefreshFriends, &friends)},
        {"Friends/SendGift", "nick=Ada", std::bind_front(&FriendsSystem::SendGift, &friends, "Ada")},
    };
    for (const auto& [command, parameters, operation] : cases) {
        Accept(command, R"("dynamicData":{"friends":{"friends":{"Ada":{"Nick":"Ada"}}}})");
        Refuse(command, 1500);
        Refuse(command, 1501);
        const Action ok = [this] { trace.push_back("ok"); };
        const auto failed = [this](int code) { trace.push_back(std::to_string(code)); };
        operation(ok, failed);
        operation(ok, failed);
        operation(ok, nullptr);
        EXPECT_EQ(Sent(command), parameters);
        EXPECT_THAT(std::exchange(trace, {}), ElementsAre("ok", "1500")) << command;
    }
    EXPECT_TRUE(App<GameDynamicModel>().friends->GetFriendByNick("Ada"));
}

TEST_F(SocialTest, OnlyRepliesChangeTheInbox) {
    auto& inbox = App<CoreInBoxSystem>();
    EXPECT_THAT(inbox.GetSortedMessagesIds(), IsEmpty());
    EXPECT_EQ(inbox.GetMessageCount(), 0);
    EXPECT_FALSE(inbox.GetMessage("late"));

    Accept("/InBox/Refresh", R"("dynamicData":{"inbox":{"message_count":2,"messages":{
        "late":{"id":"late","type":" rewards ","expiration":9},"early":{"id":"early","expiration":3}}}})");
    inbox.Refresh(nullptr, nullptr);
    FinishCalls();
    EXPECT_THAT(inbox.GetMessagesIds(), ElementsAre("late", "early"));
    EXPECT_THAT(inbox.GetSortedMessagesIds(), ElementsAre("early", "late"));
    EXPECT_EQ(inbox.GetMessage("late")->GetType(), MessageType::REWARDS);

    Refuse("/InBox/Delete", 1201);
    inbox.Delete("early", nullptr, [this](CallInBoxDelete& call) { trace.push_back(std::to_string(call.errorCode)); });
    EXPECT_EQ(Sent("/InBox/Delete"), "message_id=early");
    EXPECT_EQ(inbox.GetMessageCount(), 2);

    Accept("/InBox/Claim", R"("prizes":[{"json":"gold"}],"player":{"resources":{"gold":8}},
        "dynamicData":{"inbox":{"message_count":1,"messages":{"early":{"id":"early"}}}})");
    inbox.Claim("late", [this](CallInBoxClaim& call) { trace.push_back(call.prizes.at(0).json); }, nullptr);
    EXPECT_EQ(Sent("/InBox/Claim"), "message_id=late");
    EXPECT_THAT(trace, ElementsAre("1201", "gold"));
    EXPECT_EQ(Amount("gold"), 8);
    EXPECT_FALSE(inbox.GetMessage("late"));
    EXPECT_THAT(TakeErrors(), ElementsAre("#InBox# The InBoxModel does not contains a message with key: late"));
}

TEST_F(EngineTest, AMessageTextIsLookedUpOrCarried) {
    GetContent().Put("texts/MESSAGES/test.jsonc", R"({"HELLO": {"en": "Hello", "es": "Hola"}})");
    GetContent().Put("texts/OTHER/test.jsonc", R"({"HELLO": {"en": "Hi", "es": "Buenas"}})");
    const std::pair<TextType, std::string> cases[] = {
        {{true, "HELLO"}, "Hello"},
        {{true, "OTHER/HELLO/ignored"}, "Hi"},
        {{true, ""}, ""},
        {{false, "HELLO", {{"EN", "Carried"}}}, "Carried"},
        {{false, "HELLO", {{"ES", "Llevado"}}}, ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text.GetText(), expected);
}

TEST_F(SocialTest, TheCombatLogRefreshReadsThePlayersStateFromGameData) {
    const auto note = [this](bool succeeded) { trace.push_back(succeeded ? "ok" : "failed"); };
    Accept("CombatLog/RefreshData", R"("player":{"elo":77},"gameData":{"progress":{"p":{"id":"p","currentLevel":4}}})");
    Refuse("CombatLog/RefreshData", 1601);
    const int time = Now();
    App<ICombatLogSystem>().RefreshData(note);
    App<ICombatLogSystem>().RefreshData(note);
    EXPECT_EQ(Sent("CombatLog/RefreshData"), fmt::format("id_user=u1 time={}", time));
    EXPECT_THAT(trace, ElementsAre("ok", "failed"));
    EXPECT_EQ(App<UserController>().GetElo(), 77);
    EXPECT_EQ(State().GetProgressLevel("p"), 4);
}

TEST_F(SocialTest, CombatLogEntriesMustPassAllThreeFilters) {
    for (const char* json : {R"({"id":"a","context":"raid","isVictory":true,"resourceDeltas":{"gold":-4}})",
                             R"({"id":"b","context":"raid","isDefense":true})", R"({"id":"c","context":"duel"})"}) {
        const auto entry = App<CombatLogEntryFactory>().Create();
        entry->AssociateWith(App<IJsonSystem>().DeserializeObject<std::shared_ptr<CombatLogEntryDynamicModel>>(json));
        Warehouse<ICombatLogEntry>().Register(entry->Id(), entry);
    }
    const auto find = [this](std::string context, EVictoryFilter victory, ETypeFilter type) {
        std::string ids;
        for (const auto& entry : App<ICombatLogSystem>().FindEntries(context, victory, type)) ids += entry->Id();
        return ids;
    };
    EXPECT_EQ(find("", EVictoryFilter::None, ETypeFilter::None), "abc");
    EXPECT_EQ(find("raid", EVictoryFilter::None, ETypeFilter::Attack), "a");
    EXPECT_EQ(find("", EVictoryFilter::Defeat, ETypeFilter::None), "bc");
    EXPECT_EQ(find("", EVictoryFilter::Defeat, ETypeFilter::Defense), "b");
    EXPECT_EQ(find("duel", EVictoryFilter::Victory, ETypeFilter::None), "");
    const auto raid = Warehouse<ICombatLogEntry>().Find("a");
    EXPECT_EQ(raid->GetResourceDelta("gold"), -4);
    EXPECT_EQ(raid->GetOpponentClanVisual("flag"), "");
}

}  // namespace
}  // namespace Norvane::Testing
