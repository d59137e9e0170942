#include "kernel/settings/game_settings.h"
#include "legacy/legacy_test.h"
#include "legacy/quests/quests_system.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

class QuestsTest : public LegacyTest {
protected:
    void SetUp() override {
        LogIn(kHeroData +
                  fmt::format(R"(,"questGroups":{{"DAILY":{{"id":"DAILY","start_date":{},"end_date":{}}}}},)",
                              kStartTime + 100, kStartTime + 200) +
                  R"("quests":{
            "RICH":{"id":"RICH","goal_check":["CHECK_RESOURCE_AMOUNT"],"goal_context":["local"],"goal_parameter":["gold"],
                    "goal_value":[100],"reward_resource":["gold","gems"],"reward_amount":[5]},
            "DUEL":{"id":"DUEL","resolved_at_server":true}},
            "arenas":{"z":{"id":"z","max_elo":100},"y":{"id":"y","min_elo":100,"max_elo":300},
                      "x":{"id":"x","min_elo":150,"max_elo":250},"w":{"id":"w","min_elo":50,"max_elo":200}},
            "buildings":{"MILL":{"id":"MILL"}},"items":{"ORE":{"id":"ORE","type":"ITEM"}})",
              R"("elo":200,"resources":{"gold":99,"gems":0})",
              kHeroState + R"(,"statistics":{"wins":{"id":"wins","int_value":6}},
            "buildings":{"a":{"id":"a","templateId":"MILL","level":3},"b":{"id":"b","templateId":"MILL","level":1}},
            "items":{"a":{"id":"a","templateId":"ORE","quantity":9},"b":{"id":"b","templateId":"ORE","quantity":9}})");
        Quests().Initialize();
        App<IMessageBus>().Subscribe<EventQuestCompleted>(
            [this](const auto& e) { completed.push_back(e.IdQuestCompleted); });
    }

    QuestsSystem& Quests() { return App<QuestsSystem>(); }
    std::shared_ptr<QuestGroup> Group() { return Warehouse<QuestGroup>().Find("g"); }
    void Refresh(bool duelWon = false) {
        Accept("/Quests/Refresh", fmt::format(R"("dynamicData":{{
            "quests":{{"q1":{{"id":"q1","template_id":"RICH","goal_start_amount":[50]}},
                       "q2":{{"id":"q2","template_id":"DUEL","is_completed":{}}}}},
            "questGroups":{{"g":{{"id":"g","template_id":"DAILY","quests":["q1","q2"]}}}}}})",
                                              duelWon));
        Quests().Refresh(nullptr, nullptr);
        FinishCalls();
    }

    Texts completed;
};

TEST_F(QuestsTest, EachGoalReadsItsOwnValueAndCountsWhatIsMissingAsZero) {
    for (const auto& [id, level] : {std::pair{"gold_COLLECTED", 8}, {"story", 5}}) {
        Warehouse<Progress>().Register(id,
                                       std::make_shared<Progress>(std::make_shared<ProgressDynamicModel>(id, level)));
    }
    const std::tuple<std::string, std::string, int> cases[] = {
        {"CHECK_RESOURCE_AMOUNT", "gold", 99}, {"CHECK_ARENA_LEVEL", "", 2},
        {"CHECK_BUILDING_LEVEL", "MILL", 4},   {"CHECK_RESOURCE_COLLECTION_AMOUNT", "gold", 8},
        {"CHECK_PROGRESS_AMOUNT", "story", 5}, {"CHECK_CHARACTER_LEVEL", "HERO", 3},
        {"CHECK_ITEM_QUANTITY", "ORE", 2},     {"CHECK_STATISTIC", "wins", 6},
    };
    for (const auto& [type, parameter, value] : cases) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(Quests().CheckGoal(type, parameter, 1, value));
        EXPECT_FALSE(Quests().CheckGoal(type, parameter, 1, value + 1));
        EXPECT_EQ(Quests().GetCurrentProgress(type, EContext::LOCAL, parameter, 1), value - 1);
        EXPECT_EQ(Quests().GetCurrentProgress(type, EContext::GLOBAL, "missing", 1), parameter.empty() ? value : 0);
    }
    EXPECT_FALSE(Quests().CheckGoal("none", "", 0, 0));
    EXPECT_FALSE(Quests().CheckGoal("CHECK_QUEST_COMPLETED", "missing", 0, 0));
}

TEST_F(QuestsTest, RepliesRebuildTheGroupsAndAnnounceACompletionOnce) {
    Refresh();
    const auto rich = Warehouse<Quest>().Find("q1");
    EXPECT_THAT(Group()->Quests().Keys(), ElementsAre("q1", "q2"));
    EXPECT_EQ(rich->GetContext(0), EContext::LOCAL);
    EXPECT_FALSE(Quests().CheckQuestCompletion(*rich));
    App<UserController>().AddResourceAmount("gold", 1);
    EXPECT_TRUE(Quests().CheckQuestCompletion(*rich));
    EXPECT_FALSE(Quests().CheckQuestsCompletion(*Group()));

    Refresh(true);
    Refresh(true);
    EXPECT_EQ(Group()->Quests().Get("q1"), rich);
    EXPECT_THAT(Group()->Data()->quests, SizeIs(2));
    EXPECT_THAT(completed, ElementsAre("q2"));
    EXPECT_TRUE(Quests().CheckQuestsCompletion(*Group()));
    EXPECT_TRUE(Quests().CheckGoal("CHECK_QUEST_COMPLETED", "q2", 0, 0));
}

TEST_F(QuestsTest, TheRebuildCanBeSwitchedOffAndSkipsWhatHasNoDefinition) {
    App<GameSettings>().DISABLE_REBUILD_WAREHOUSES_IN_QUESTS = true;
    Refresh(true);
    EXPECT_FALSE(Group());
    EXPECT_THAT(completed, ElementsAre("q2"));

    State().GetQuest("q1")->template_id = "GONE";
    Quests().AddNewQuestsToWarehouses();
    EXPECT_THAT(TakeErrors(), testing::Contains("No template with id GONE found for quest q1"));
    EXPECT_THAT(Group()->Quests().Keys(), ElementsAre("q2"));
    EXPECT_FALSE(Warehouse<QuestGroup>().ResolvePending());
}

TEST_F(QuestsTest, AGroupCountsFromItsFirstSecondToItsLast) {
    Refresh();
    for (const auto [second, available] : {std::pair{99, false}, {100, true}, {200, true}, {201, false}}) {
        GetClock().Skip(kStartTime + second - Now());
        EXPECT_EQ(Quests().IsQuestAvailable(*Group(), *Group()->Quests().Get("q1")), available) << second;
        EXPECT_EQ(Quests().CheckQuestsCompletion(), !available) << second;
    }
}

TEST_F(QuestsTest, AClaimTakesEffectAtOnceAndIsReportedOnlyOnSuccess) {
    Refresh();
    Texts trace;
    const auto ok = [&](CallQuestsClaim&) { trace.push_back("ok"); };
    const auto failed = [&](CallQuestsClaim& call) { trace.push_back(std::to_string(call.errorCode)); };
    Refuse("/Quests/Claim", 1101);
    Accept("/Quests/Claim");
    Quests().Claim(Group(), Group()->Quests().Get("q2"), ok, failed);
    Quests().Claim(Group(), Group()->Quests().Get("q1"), ok, failed);
    EXPECT_EQ(Amount("gold"), 104);
    EXPECT_EQ(Sent("/Quests/Claim"), "quest_group=g quest_id=q1");

    EXPECT_THAT(trace, ElementsAre("1101", "ok"));
    EXPECT_THAT(State().Quests(), IsEmpty());
    EXPECT_THAT(Warehouse<Quest>().Models(), IsEmpty());
    EXPECT_THAT(Group()->Quests(), IsEmpty());
    EXPECT_THAT(DesignEvents({"Quests", "Claimed"}), ElementsAre("RICH"));
    EXPECT_THAT(ResourceEvents(), ElementsAre("+5 gold Quest/RICH", "+0 gems Quest/RICH"));
}

}  // namespace
}  // namespace Norvane::Testing
