/*
 * Runs local statistics, currency accounts, server-side gems and server statistics against
 * in-memory stores. SetUp binds the stores and the systems over them in the logged-in runtime's
 * container, and the tests fetch them from there. Account changes flow into the statistics system,
 * which tells its listener about writes and goes to the store on Save and Initialize. Gem spending
 * goes through server calls instead, so its callbacks are checked after FinishCalls.
 */
#include "services/currency/currency.h"

#include "services/currency/premium_currency.h"
#include "services/statistics/server_statistics.h"
#include "support/logged_in.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

// Serves as both the storage and the listener of the statistics system. Values of all three number
// types go into one list of doubles, which keeps their order across types; a double holds every
// int and float exactly.
struct StatisticsStore : IStatisticsPersistentDataService, IStatisticsEventsListener {
    StatisticsSaveModel LoadStatisticsPersistenceData() override { return stored; }
    void SaveStatisticsPersistentData(const StatisticsSaveModel& saveModel) override { stored = saveModel; }
    void OnStatisticIntValueChanged(std::string_view, int value) override { reported.push_back(value); }
    void OnStatisticDoubleValueChanged(std::string_view, double value) override { reported.push_back(value); }
    void OnStatisticFloatValueChanged(std::string_view, float value) override { reported.push_back(value); }

    StatisticsSaveModel stored;
    std::vector<double> reported;
};

struct CurrencyStore : ICurrencyPersistenceService<CurrencySaveModel> {
    CurrencySaveModel Load() override { return stored; }
    void Save(const CurrencySaveModel& model) override { stored = model; }

    CurrencySaveModel stored;
};

struct CallGrantGems : PlayerStateCall {
    CallGrantGems() : PlayerStateCall("/User/AddPremium") {
        AddParameter("currency", "gems");
        AddParameter("amount", 10);
    }
};

struct StatisticsWarehouse : DataWarehouse<Statistic> {};

class CurrencyTest : public LoggedInTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the bindings go into its runtime's container, and
        // Start comes last, once they are all in place.
        LoggedInTest::SetUp();
        Container& app = runtime->AppContainer();
        app.Single<StatisticsStore, IStatisticsPersistentDataService, IStatisticsEventsListener>();
        app.Single<StatisticsSystem, IStatisticsSystem>();
        app.Single<CurrencyStore, ICurrencyPersistenceService<CurrencySaveModel>>();
        app.Single<CurrencyModelConversor, ICurrencyModelConversor<CurrencyModel, CurrencySaveModel>>();
        app.Single<CurrencyStatistic, ICurrencyStatistic>();
        app.Single<StatisticsWarehouse, IWarehouse<Statistic>>();
        PremiumCurrencyModuleInstaller::Install(app);
        DIStatisticsSystemInstaller().InstallBindings(app);
        app.Start({});
    }
};

TEST_F(CurrencyTest, CountersReportEveryWriteWrapAndReloadWhatWasSaved) {
    auto& statistics = App<IStatisticsSystem>();
    statistics.SetFloat("A", 2.5f);
    // Writing an unchanged value is still reported, hence 2.5 twice.
    statistics.SetFloat("A", 2.5f);
    // The int, float and double counters named "A" are separate: this one starts from 0, not from
    // 2.5.
    statistics.AddInt("A", INT32_MAX);
    statistics.Save();
    // One past INT32_MAX wraps to INT32_MIN. This write and the next come after Save, so
    // Initialize discards them: the int returns to INT32_MAX and the double to 0.
    statistics.AddInt("A", 1);
    statistics.AddDouble("A", -1.5);
    EXPECT_THAT(App<StatisticsStore>().reported, ElementsAre(2.5, 2.5, INT32_MAX, INT32_MIN, -1.5));

    statistics.Initialize();
    EXPECT_EQ(statistics.GetInt("A"), INT32_MAX);
    EXPECT_EQ(statistics.GetDouble("A"), 0);
}

TEST_F(CurrencyTest, AnAccountKeepsItsTotalsStatisticsAndAnalytics) {
    const auto money =
        runtime->AppContainer().Create<CurrencyController<CurrencyModel, CurrencySaveModel>>("money", 10);
    money->AddAmount(2.5, "Sale", "WOOD", "");
    EXPECT_FALSE(money->SpendAmount(13, "", "", ""));
    // Comparisons such as price > amount are false for NaN, so a refusal needs more than that
    // test.
    EXPECT_FALSE(money->SpendAmount(std::nan(""), "", "", ""));
    EXPECT_TRUE(money->SpendAmount(3.5, "Build", "Hut", ""));
    money->SetSendAnalytics(false);
    // The amount runs 10, 12.5, 9, 5. The accumulated total takes the 2.5 added and the 5 set
    // here, giving 7.5; the opening 10 is not counted.
    money->SetAmount(5, "");

    std::vector<float> sent;
    for (const auto& event : analytics->Sent<ResourceEvent>()) sent.push_back(event.ResourceAmount);
    // Halves go to the even neighbour: 2.5 is sent as 2 and 3.5 as 4. The refused spends send
    // nothing, nor does SetAmount once analytics are off.
    EXPECT_THAT(sent, ElementsAre(2, 4));
    EXPECT_EQ(App<IStatisticsSystem>().GetDouble("CURRENT_MONEY"), 5);
    EXPECT_EQ(App<IStatisticsSystem>().GetDouble("MAX_REACH_MONEY"), 12.5);
    EXPECT_EQ(App<IStatisticsSystem>().GetDouble("ACUMULATED_MONEY"), 7.5);

    money->Save();
    // Clears the accumulated total but not the lifetime one. The amount of 5 comes back only
    // because Save ran before it.
    money->ResetCurrency();
    EXPECT_EQ(money->GetAccumulatedAmount(), 0);
    EXPECT_EQ(money->GetLifeTimeAmount(), 7.5);
    money->Load();
    EXPECT_EQ(money->GetAmount(), 5);
}

TEST_F(CurrencyTest, TheServerDecidesWhetherGemsCanBeSpent) {
    auto& gems = App<IPremiumCurrencyController>();
    runtime->AppContainer().Create<CallGrantGems>()->Call();
    FinishCalls();
    const int held = gems.GetPremiumAmount();
    ASSERT_GE(held, 10);
    std::string outcomes;
    // One gem too many, then exactly what is held. Both are requested before FinishCalls, so the
    // refusal must not spoil the request after it.
    for (const int price : {held + 1, held}) {
        gems.SpendPremiumCurrency(price, [&] { outcomes += "spent "; }, [&] { outcomes += "refused "; });
    }
    FinishCalls();
    // Clears the errors recorded so far; their content is not checked here.
    TakeErrors();
    EXPECT_EQ(outcomes, "refused spent ");
    EXPECT_FALSE(gems.CanAffordPremiumPrice(1));
}

TEST_F(CurrencyTest, ServerStatisticsOnlyGrowAndMustExist) {
    const auto record = std::make_shared<StatisticsDynamicModel>(StatisticsDynamicModel{.id = "wins", .int_value = 2});
    App<IWarehouse<Statistic>>().Register("wins", App<Statistic::Factory>().Create(record));
    auto& provider = App<IStatisticsProvider>();
    provider.AddProgress("wins", 3);
    // A negative step is ignored: 2 + 3 stays 5.
    provider.AddProgress("wins", -3);
    EXPECT_EQ(provider.GetProgressValue("wins", 0), 5);
    // Reading an unknown statistic gives the caller's default, while adding to one throws.
    EXPECT_EQ(provider.GetProgressMessage("losses", "none"), "none");
    EXPECT_THROW(provider.AddProgress("losses", 1), std::invalid_argument);
}

}  // namespace
}  // namespace Norvane::Testing
