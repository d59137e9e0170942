/*
 * Draws prizes from small gacha definitions with scripted random numbers, so each result can be
 * worked out by hand. A launch consumes its rolls in a fixed order: one for the chest, then for
 * each draw one for the probability, one for the entry, one for an alternative if the entry lists
 * several, and one for the amount if it has a range. Draws are used up across launches, so the
 * order of launches within a test matters.
 */
#include "rules/gacha/gacha_controller.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

class GachaTest : public EngineTest {
protected:
    /// Defines the gacha "g" with one chest of these members.
    void Define(std::string_view chest) {
        // A text that begins with "%" lists alternatives, and one more roll picks among them.
        gacha.SetDefinition(R"({"categories": {"coins": [{"type": "gold"}], "none": [],
            "cards": [{"type": "card", "json": "hero"}, {"type": "card", "json": "%hero,knight"}]},
            "gachas": {"g": [{"id": "c", "weight": 1, )" +
                            std::string(chest) + "}]}}");
    }
    // This launches the gacha, so every call uses up draws; it is no mere getter. value() throws
    // if the launch gave nothing.
    std::vector<Json> Launched(std::string_view key) {
        const Json prizes = Json::Parse(gacha.Launch("g").value());
        std::vector<Json> values;
        for (const Json& prize : prizes.Items()) values.push_back(prize[key]);
        return values;
    }

    /// The next random numbers; 0 after them.
    std::deque<int> rolls;
    int rollCount = 0;
    GachaController gacha{[this](int n) {
        ++rollCount;
        if (rolls.empty()) return 0;
        const int roll = rolls.front();
        rolls.pop_front();
        // A scripted number outside the range asked for means that the script is out of step with
        // the draws.
        EXPECT_LT(roll, n);
        return roll;
    }};
};

TEST_F(GachaTest, ChestsAreChosenByWeight) {
    gacha.SetDefinition(R"({"gachas": {"g": [{"id": "a", "weight": 2}, {"id": "never"}, {"id": "b", "weight": 1}]}})");
    // The weights add up to 3: rolls 0 and 1 fall to "a" and 2 to "b". A chest without a weight
    // counts as 0.
    rolls = {0, 1, 2};
    for (const char* id : {"a", "a", "b"}) EXPECT_EQ(gacha.GetRandomChest("g")->id, id);
}

TEST_F(GachaTest, ALineStopsAtItsFirstMissAndKeepsItsRemainingDraws) {
    const char* chest =
        R"("prizes": [{"category": "cards", "qty": 2, "force_qty": "3-7", "probability": 0.5, "hightlight": true}])";
    Define(chest);
    // Chest 0; 4999 is just below 0.5 of 10000 and hits; entry 1, alternative 1, amount 3 + 4 = 7.
    // The second draw rolls 5000 and misses.
    rolls = {0, 4999, 1, 1, 4, 5000};
    EXPECT_EQ(gacha.Launch("g"), R"([{"min":3,"max":7,"json":"knight","highlight":true,"value":7,"type":"card"}])");
    // The miss did not use up its draw, so one of the two is left; the launch after this one finds
    // none.
    EXPECT_EQ(Launched("value").size(), 1);
    EXPECT_EQ(gacha.Launch("g"), "[]");
    // A new definition restores both draws.
    Define(chest);
    EXPECT_EQ(Launched("value").size(), 2);
}

TEST_F(GachaTest, AForcedTotalAdjustsTheLatestDrawFirst) {
    // The draws are 2 and 3. For a total of 10 within 1-6 the later one rises to 6 and the earlier
    // to 4. Within 1-3 both stop at 3, short of the total. For 3 the later one falls to 1.
    const std::tuple<int, const char*, int, int> cases[] = {{10, "1-6", 4, 6}, {10, "1-3", 3, 3}, {3, "1-6", 2, 1}};
    for (const auto& [total, bounds, first, second] : cases) {
        Define(fmt::format(R"("force_total": {}, "force_total_columns": [1],
            "prizes": [{{"category": "cards", "qty": 2, "force_qty": "{}"}}])",
                           total, bounds));
        rolls = {0, 0, 0, 1, 0, 1, 1, 2};  // 2 of "hero", then 3 of "knight"
        EXPECT_THAT(Launched("value"), ElementsAre(first, second)) << total << " within " << bounds;
    }
}

TEST_F(GachaTest, ARepeatIsKeptAfterFifteenAttemptsButNotForced) {
    Define(R"("force_total": 5, "force_total_columns": [1],
              "prizes": [{"category": "coins", "qty": 2, "force_qty": "1-9"}])");
    // All rolls are 0, so the second draw repeats the first. It keeps its 1 and stays out of the
    // total, which the first draw meets alone with 5.
    EXPECT_THAT(Launched("value"), ElementsAre(5, 1));
    // One roll for the chest, then one for the probability of each draw and two for each attempt.
    EXPECT_EQ(rollCount, 1 + (1 + 2) + (1 + 15 * 2));
}

TEST_F(GachaTest, BadDefinitionsDrawWhatTheyCan) {
    // Columns count from 1, so none of these names a line. An empty or unknown category gives no
    // prize, and an unreadable amount counts as 0.
    Define(R"("force_total": 5, "force_total_columns": [0, -1, 9], "prizes": [{"category": "none", "qty": 1},
              {"category": "unknown", "qty": 1}, {"category": "coins", "qty": 1, "force_qty": "x"}])");
    EXPECT_THAT(Launched("value"), ElementsAre(0));
    gacha.SetDefinition(R"({"gachas": {"empty": [], "weightless": [{"weight": 0}]}})");
    for (const char* name : {"empty", "weightless", "unknown"}) {
        EXPECT_EQ(gacha.GetRandomChest(name), nullptr);
        EXPECT_EQ(gacha.Launch(name), std::nullopt);
    }
    EXPECT_THROW(gacha.SetDefinition(R"({"categories": {"coins": []}, "gachas": 3})"), JsonError);
    // The one prize comes from Define: neither the definition without categories nor the one that
    // threw has replaced it.
    EXPECT_EQ(gacha.categories.At("coins")->prizes.size(), 1);
}

TEST_F(GachaTest, RemovalMatchesWholeTexts) {
    Define(R"("prizes": [{"category": "cards", "qty": 1}])");
    gacha.RemoveJsonFromCategoriesPrizes("hero");
    // Entry 0 is now the list of alternatives, which still contains "hero" because only an equal
    // text is removed.
    rolls = {0, 0, 0, 1};
    EXPECT_THAT(Launched("json"), ElementsAre("knight"));
}

}  // namespace
}  // namespace Norvane::Testing
