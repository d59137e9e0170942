/*
 * Tests the clan system for creating, joining, leaving, searching and managing clans, including
 * what it checks before sending anything. The player starts without a clan, with exactly the gold
 * and level that creation needs. Each call returns whether it went ahead and reports its outcome
 * to a callback, which the fixture turns into text. Answers finishes the pending calls, then hands
 * over and clears those texts, so each check sees only what came since the last one. JoinWith is
 * the usual way into a clan.
 */
#include "legacy/clans/clan_system.h"
#include "legacy/legacy_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

/// A reply's state with one clan, led by the first of its members.
std::string ClanState(std::string_view id, const Texts& memberIds) {
    // The ids must not be empty, since the first one becomes the leader. Listing "u1" first makes
    // the player leader; listing it later makes a plain member.
    Json members;
    for (const std::string& member : memberIds) members.Set(member, Json::Object{{"id", member}, {"elo", 1200}});
    return fmt::format(R"("dynamicData":{{"clans":{{"{0}":{{"id":"{0}","leaderId":"{1}","members":{2}}}}}}})", id,
                       memberIds.front(), members.Dump());
}

std::string Profile(std::string_view clanId) {
    return fmt::format(R"("player":{{"clanId":"{}"}})", clanId);
}

class ClansTest : public LegacyTest {
protected:
    void SetUp() override {
        // The clan id "none" stands for having no clan, and the reply to leaving uses it too. Gold
        // 50 and level 2 meet the creation limits exactly, so one less of either must fail.
        LogIn(kHeroData + R"(,"config":{"config":{"clan_creation_resource":"gold","clan_creation_resource_amount":50,
                "clan_creation_min_level":2,"clan_join_min_hours":24,"clan_expel_min_hours":1}})",
              R"("clanId":"none","resources":{"gold":50})", kHeroState);
    }

    IClanSystem& Clans() { return App<IClanSystem>(); }
    void JoinWith(const Texts& members) {
        // The reply has to carry both the player's new clan id and the clan's state; the id alone
        // would leave no clan to hand to the callback.
        Accept("Clan/JoinClan", Profile("c1") + "," + ClanState("c1", members));
        EXPECT_TRUE(Clans().Join("c1", onClan));
        EXPECT_EQ(Sent("Clan/JoinClan"), "clanId=c1");
        EXPECT_THAT(Answers(), ElementsAre("c1 None"));
    }
    Texts Answers() {
        FinishCalls();
        // Emptying the list while returning it keeps old answers out of the next comparison.
        return std::exchange(_answers, {});
    }

    const IClanSystem::OnDone onDone = [this](auto error) { _answers.push_back(EnumName(error)); };
    // Gives "c1 None" on success and the bare error name when there is no clan.
    const IClanSystem::OnClan onClan = [this](auto clan, auto error) {
        _answers.push_back((clan ? clan->Id() + " " : "") + EnumName(error));
    };
    const IClanSystem::OnClans onClans = [this](const auto& clans, auto error) {
        for (const auto& clan : clans) _answers.push_back(clan->Id());
        onDone(error);
    };

private:
    Texts _answers;
};

TEST_F(ClansTest, CreatingNeedsResourcesAndLevelAndMakesThePlayerLeader) {
    App<UserController>().AddResourceAmount("gold", -1);
    State().GetMainCharacter()->level.SetValue(1);
    // Both gold, at 49, and level, at 1, are too low here. The answer is NotEnoughResources, so
    // resources are checked before the level.
    EXPECT_FALSE(Clans().Create("Owls", "", {}, onClan));
    App<UserController>().AddResourceAmount("gold", 1);
    EXPECT_FALSE(Clans().Create("Owls", "", {}, onClan));
    State().GetMainCharacter()->level.SetValue(2);
    EXPECT_THAT(Answers(), ElementsAre("NotEnoughResources", "NotEnoughLevel"));
    EXPECT_EQ(ErrorEvents("CLAN_").at(1),
              "CLAN_CREATION_FAILED Debug: Failed to create clan with error NotEnoughLevel");

    // The client makes the id itself from the player's id and the server time in seconds. It is
    // worked out before the call so that the scripted reply can name the same clan.
    const std::string id = fmt::format("CLAN_u1_{}", Now());
    Accept("Clan/CreateClan", Profile(id) + "," + ClanState(id, {"u1"}));
    EXPECT_TRUE(Clans().Create("Owls", "Wise", {{"flag", "red"}}, onClan));
    EXPECT_EQ(Sent("Clan/CreateClan"), "clanId=" + id + R"( description=Wise name=Owls visuals={"flag":"red"})");
    // Sent leaves the session out, so it is read from the request itself.
    EXPECT_EQ(server.Requests("Clan/CreateClan").at(0).Data()["session"], Json("s1"));
    EXPECT_TRUE(Clans().IsLeader());
    EXPECT_EQ(Warehouse<IClan>().Find(id)->Leader()->Elo(), 1200);
    EXPECT_THAT(DesignEvents({"Clan", "Operations"}), ElementsAre("CLAN_CREATION"));
    EXPECT_THAT(ResourceEvents(), ElementsAre("-50 gold Clan Operations/Creation"));
    EXPECT_FALSE(Clans().Create("Again", "", {}, onClan));
    EXPECT_THAT(Answers(), ElementsAre(id + " None", "AlreadyInClan"));
}

TEST_F(ClansTest, AClanThatTheReplyLeavesOutIsNotFound) {
    // These replies succeed but carry no clan. The one for KickPlayer stays queued until the kick
    // further down.
    for (const char* command : {"Clan/CreateClan", "Clan/GetClanInfo", "Clan/JoinClan", "Clan/KickPlayer"})
        Accept(command);
    Clans().Create("Owls", "", {}, onClan);
    Clans().GetClan("c9", onClan);
    Clans().Join("c9", onClan);
    EXPECT_EQ(Answers(), Texts(3, "NoClanFound"));

    // Makes the player leader of c1, so that the next two calls pass the permission check and
    // reach the server.
    JoinWith({"u1"});
    Accept("Clan/UpdateClanVisuals");
    Clans().KickPlayer("c9", "u2", onDone);
    Clans().UpdateDescription("New", onClan);
    // Changed while the update is still unanswered: the clan is looked up when the reply arrives,
    // and c9 is unknown.
    App<UserModel>().clanId = "c9";
    EXPECT_EQ(Answers(), Texts(2, "NoClanFound"));
    // Only the join that really produced a clan is reported; the failed creation and the failed
    // join leave no event.
    EXPECT_THAT(DesignEvents({"Clan", "Operations"}), ElementsAre("CLAN_JOIN"));
}

TEST_F(ClansTest, OnlyACompleteAndFreshClanComesFromTheCache) {
    // A bare success is enough here, because c1 is already known when its info is asked for.
    server.AlwaysReply("Clan/GetClanInfo", {R"({"result":1})"});
    // Compares request counts around one lookup. The answer is the same either way, so only the
    // count tells the cache from the server.
    const auto asksTheServer = [this] {
        const auto before = server.Requests("Clan/GetClanInfo").size();
        Clans().GetClan("c1", onClan);
        EXPECT_THAT(Answers(), ElementsAre("c1 None"));
        return server.Requests("Clan/GetClanInfo").size() > before;
    };
    // The reply has no state for "unknown", so the search result skips that id without an error.
    Accept("Clan/FindClan", R"("clanIds":["unknown","c1"],)" + ClanState("c1", {"u2"}));
    Clans().Find("ow", onClans);
    EXPECT_EQ(Sent("Clan/FindClan"), "fuzzyName=ow");
    EXPECT_THAT(Answers(), ElementsAre("c1", "None"));
    // A clan known only from a search does not count as complete and is asked for again.
    EXPECT_TRUE(asksTheServer());
    // 58 seconds after the full reply the clan is still fresh; with 2 more it is 60 seconds old
    // and is fetched again.
    GetClock().Skip(58);
    EXPECT_FALSE(asksTheServer());
    GetClock().Skip(2);
    EXPECT_TRUE(asksTheServer());

    Accept("Clan/FindSuggestions", R"("clanIds":["c1"])");
    Clans().FindSuggestions(onClans);
    EXPECT_THAT(Answers(), ElementsAre("c1", "None"));
    // The clan was fetched just before, so it is not age but its appearance among the suggestions
    // that makes it incomplete again.
    EXPECT_TRUE(asksTheServer());
}

TEST_F(ClansTest, TheLeaderExpelsAndUpdates) {
    JoinWith({"u1", "u2"});
    EXPECT_TRUE(Clans().IsMember("u2", "c1"));
    // The member list in the reply replaces the old one, which is how u2 disappears.
    Accept("Clan/KickPlayer", ClanState("c1", {"u1"}));
    EXPECT_TRUE(Clans().KickPlayer("c1", "u2", onDone));
    EXPECT_EQ(Sent("Clan/KickPlayer"), "clanId=c1 memberId=u2");
    EXPECT_FALSE(Clans().IsMember("u2", "c1"));

    // Holds only the visuals; they are merged into the known clan. Both updates use this command,
    // so the visuals take this reply and the description takes the refusal after it.
    Accept("Clan/UpdateClanVisuals", R"("dynamicData":{"clans":{"c1":{"visuals":{"flag":"blue"}}}})");
    Refuse("Clan/UpdateClanVisuals", 400);
    Clans().UpdateVisuals({{"flag", "blue"}}, onClan);
    EXPECT_EQ(Sent("Clan/UpdateClanVisuals"), R"(visuals={"flag":"blue"})");
    EXPECT_EQ(Warehouse<IClan>().Find("c1")->GetVisualValue("flag"), "blue");
    Clans().UpdateDescription("Wise", onClan);
    EXPECT_EQ(Sent("Clan/UpdateClanVisuals"), "description=Wise");
    // The refusal's errorCode is passed on as the error, and prints as a number because it has no
    // name.
    EXPECT_THAT(Answers(), ElementsAre("None", "c1 None", "400"));
    EXPECT_THAT(ErrorEvents("CLAN_"),
                ElementsAre("CLAN_UPDATE_DETAILS_FAILED Error: Failed to update clan details with error 400"));
}

TEST_F(ClansTest, AMemberMayOnlyLeaveAndMustThenWait) {
    Texts events;
    App<IMessageBus>().Subscribe<ClanMemberJoinEvent>([&](const auto& e) { events.push_back("join " + e.ClanId); });
    App<IMessageBus>().Subscribe<ClanMemberLeaveEvent>([&](const auto& e) { events.push_back("leave " + e.ClanId); });
    JoinWith({"u2", "u1"});
    EXPECT_FALSE(Clans().KickPlayer("c1", "u2", onDone));
    EXPECT_FALSE(Clans().UpdateDescription("Mine", onClan));
    EXPECT_FALSE(Clans().Join("c2", onClan));
    const int left = Now();
    Accept("Clan/LeaveClan", fmt::format(R"("player":{{"clanId":"none","clanLeaveDate":{}}})", left));
    EXPECT_TRUE(Clans().Leave("c1", onDone));
    EXPECT_THAT(Answers(), ElementsAre("NotEnoughPermissions", "NotEnoughPermissions", "AlreadyInClan", "None"));
    EXPECT_THAT(events, ElementsAre("join c1", "leave c1"));

    // Moves to 40 seconds before the 24 hours are over. Subtracting the current time allows for
    // any time that has passed since leaving.
    GetClock().Skip(left + 24 * 3600 - 40 - Now());
    EXPECT_EQ(Clans().CalculateRemainigTimeToJoin(), 40);
    // One hour less 3500 seconds leaves 100, more than the 40 left from leaving, and the longer
    // wait counts.
    App<UserModel>().clanExpelDate = Now() - 3500;
    EXPECT_EQ(Clans().CalculateRemainigTimeToJoin(), 100);
    EXPECT_FALSE(Clans().Leave("c1", onDone));
    EXPECT_FALSE(Clans().Join("c1", onClan));
    EXPECT_THAT(Answers(), ElementsAre("NotInClan", "ExitDelayNotExpired"));
    GetClock().Skip(100);
    EXPECT_TRUE(Clans().CanJoin());
}

}  // namespace
}  // namespace Norvane::Testing
