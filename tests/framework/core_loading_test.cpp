#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/statistics/statistics.h"
#include "support/framework_core_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using CoreLoadingTest = FrameworkCoreTest;

/// What a load answered, and whether it answered at all.
std::optional<bool> Answer(ISystemPersistenceService& system, std::shared_ptr<SystemPersistentData> record) {
    std::optional<bool> answer;
    system.LoadPersistentData(std::move(record), [&](bool loaded) { answer = loaded; });
    return answer;
}

TEST_F(CoreLoadingTest, AWholeRecordLoadsAndADamagedOneIsReportedAndChangesNothing) {
    Start();
    auto bonuses = std::make_shared<BonusesSystemPersistentData>();
    bonuses->bonuses = {{.id = "boots", .staticModelId = "boots", .level = 2},
                        {.id = "lost", .staticModelId = "unknown", .level = 1}};
    EXPECT_EQ(Answer(The<IBonusesPersistenceService>(), bonuses), true) << "an unknown definition is only skipped";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("unknown")));
    EXPECT_EQ(The<IBonusesSystem>().FindBonus("boots")->Model()->GetLevel(), 2);
    EXPECT_FALSE(The<IBonusesSystem>().FindBonus("lost"));

    auto& statistics = The<Core::IStatisticsSystem>();
    const auto record = [](std::optional<StatisticsPersistentData> tables) {
        auto saved = std::make_shared<StatisticsSystemPersistentData>();
        saved->statistics = std::move(tables);
        return saved;
    };
    StatisticsPersistentData whole;
    whole.intValues->Set("trips", 4);
    statistics.SetInt("old", 1);
    EXPECT_EQ(Answer(The<IStatisticsPersistenceService>(), record(whole)), true);
    EXPECT_EQ(statistics.GetInt("trips"), 4);
    EXPECT_EQ(statistics.GetInt("old"), 0) << "a load replaces every value";

    StatisticsPersistentData noDoubles = whole;
    noDoubles.doubleValues.reset();
    statistics.SetInt("trips", 9);
    const std::pair<const char*, std::shared_ptr<SystemPersistentData>> damaged[] = {
        {"no tables", record(std::nullopt)},
        {"a table missing", record(noDoubles)},
        {"another kind", std::make_shared<SystemPersistentData>()}};
    for (const auto& [what, saved] : damaged) {
        EXPECT_EQ(Answer(The<IStatisticsPersistenceService>(), saved), false) << what;
        EXPECT_EQ(statistics.GetInt("trips"), 9) << what;
    }
    EXPECT_EQ(Answer(The<IBonusesPersistenceService>(), std::make_shared<SystemPersistentData>()), false);
    EXPECT_EQ(The<IBonusesSystem>().FindBonus("boots")->Model()->GetLevel(), 2);
}

}  // namespace
}  // namespace Norvane::Testing
