#include "legacy/legacy_test.h"
#include "legacy/seasons/season_system.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using namespace std::chrono_literals;
using std::chrono::March;

constexpr int kDay = 86400;

class SeasonsTest : public LegacyTest {
protected:
    void SetUp() override { LogIn(); }

    template <class Definition, class Interface, class Factory>
    void Add(std::string_view json) {
        const auto entity = App<Factory>().Create();
        entity->AssociateWith(App<IJsonSystem>().DeserializeObject<std::shared_ptr<Definition>>(json));
        Warehouse<Interface>().RegisterAndResolve(entity->Id(), entity);
    }
    void AddSeason(std::string_view json) { Add<SeasonStaticModel, ISeason, SeasonFactory>(json); }
    void AddReward(std::string_view json) { Add<SeasonRewardStaticModel, ISeasonReward, SeasonRewardFactory>(json); }
    static int Midnight(std::chrono::sys_days date) { return static_cast<int>(ToUnixSeconds(date)); }
    void SkipTo(std::chrono::sys_days date, int seconds = 0) { GetClock().Skip(Midnight(date) + seconds - Now()); }
    SeasonSystem& Seasons() { return App<SeasonSystem>(); }
};

TEST_F(SeasonsTest, ADayOpensWithItsPreSeason) {
    AddSeason(R"({"id":"day","start":"unheard of","pre_season_duration":600})");
    SkipTo(2027y / March / 3, 599);
    EXPECT_TRUE(Seasons().IsPreSeason("day"));
    EXPECT_FALSE(Seasons().HasStarted("day"));
    EXPECT_EQ(Seasons().CalculatePreSeasonSecondsRemaining("day"), 1);
    EXPECT_EQ(Seasons().CalculateSecondsElapsed("day", false), -1);
    SkipTo(2027y / March / 3, 600);
    EXPECT_FALSE(Seasons().IsPreSeason("day"));
    EXPECT_TRUE(Seasons().HasStarted("day"));
    SkipTo(2027y / March / 3, 1000);
    EXPECT_EQ(Seasons().CalculatePreSeasonSecondsRemaining("day"), 0);
    EXPECT_EQ(Seasons().CalculateSecondsRemaining("day"), kDay - 1000);

    EXPECT_FALSE(Seasons().HasStarted("none") || Seasons().IsPreSeason("none") || Seasons().HasFinished("none"));
    App<ServerTimeController>().SetServerReferenceTime(Now() + kDay);
    EXPECT_TRUE(Seasons().HasFinished("day")) << "the period is the device's, and the time the server's";
}

TEST_F(SeasonsTest, AWeekRunsFromMondayAndAMonthEndsAsItsLastDayBegins) {
    AddSeason(R"({"id":"month","start":"monthly","pre_season_duration":60})");
    AddSeason(R"({"id":"week","start":"WEEKLY"})");
    SkipTo(2027y / March / 28, kDay - 1);
    EXPECT_EQ(Seasons().CalculateStartTimeForWeeklySeason(5), Midnight(2027y / March / 22) + 5);
    EXPECT_EQ(Seasons().CalculateSecondsRemaining("week"), 1);
    SkipTo(2027y / March / 29);
    EXPECT_EQ(Seasons().CalculateSecondsElapsed("week", true), 0);

    EXPECT_EQ(Seasons().CalculateDuration("month", true), 30 * kDay);
    EXPECT_EQ(Seasons().CalculateDuration("month", false), 30 * kDay - 60);
    SkipTo(2027y / March / 30, kDay - 1);
    EXPECT_EQ(Seasons().GetFirstNotFinishedSeason()->Id(), "month");
    SkipTo(2027y / March / 31);
    EXPECT_EQ(Seasons().GetFirstNotFinishedSeason()->Id(), "week");
}

TEST_F(SeasonsTest, AUserEarnsTheFirstRewardMetInEachRanking) {
    AddReward(R"({"id":"other_top","position":9})");
    AddReward(R"({"id":"cup_blank"})");
    AddReward(R"({"id":"cup_never","min_elo":100,"position":9})");
    AddReward(R"({"id":"cup_first","position":1})");
    AddReward(R"({"id":"cup_elo","min_elo":800,"max_elo":950})");
    AddReward(R"({"id":"cup_most","percent":75})");
    AddSeason(R"({"id":"cup","prizes_prefix":"cup_","ranking_names":["world","","unsent"]})");
    Warehouse<ISeason>().ResolveAllReferences();
    EXPECT_EQ(Warehouse<ISeason>().Find("cup")->RewardCount(), 5);
    Accept("/User/RefreshRanking",
           R"("rankingData":{"rankings":{"solo":{"ranking":[{"id_user":"a"}]},"world":{"ranking":[
        {"id_user":"a","ranking_score":"900"},{"id_user":"b","ranking_score":"950"},{"id_user":"c","ranking_score":"800"},
        {"id_user":"d"},{"id_user":"e"}]}}})");
    App<IRankingController>().RefreshRanking("world", nullptr, nullptr);
    FinishCalls();

    const std::pair<std::string, std::string> cases[] = {{"a", "cup_first"}, {"b", "cup_most"}, {"c", "cup_elo"},
                                                         {"d", "cup_most"},  {"e", "-"},        {"stranger", "-"}};
    for (const auto& [user, expected] : cases) {
        Texts rewards;
        for (auto sequence = Seasons().SelectRewards(user, "cup"); sequence.MoveNext();)
            rewards.push_back(sequence.Current() ? sequence.Current()->Id() : "-");
        EXPECT_THAT(rewards, ElementsAre(expected, "-")) << user;
    }
    EXPECT_FALSE(Seasons().SelectRewards("a", "none").MoveNext());
    EXPECT_FALSE(SeasonSystem::IsValidRewardByPercentage("a", *App<IRankingController>().GetRanking("solo"),
                                                         *Warehouse<ISeasonReward>().Find("cup_most")));
}

}  // namespace
}  // namespace Norvane::Testing
