/*
 * Plays a small guided city against a local server and checks what earns, costs and rewards:
 * experience and levels, bonuses and managers, purchases, visiting VIPs, goals and the spacing of
 * ads. Each test starts the game, changes something through the systems or by taps on screen, lets
 * time pass or server calls finish, and then reads amounts, levels or texts. Order matters
 * throughout, as many results come only after a flight, a camera shot or an answer from the
 * server. Several tests start the game again to tell what was saved from what was merely held in
 * memory.
 */
#include "app/purchases/purchases.h"
#include "framework/core/vips/vip_area_behaviours.h"
#include "game/progression/ads/video.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/consequences.h"
#include "game/progression/economy/experience.h"
#include "game/progression/economy/managers.h"
#include "game/progression/economy/vips.h"
#include "game/progression/guidance/particle_animations.h"
#include "game/progression/orders/goals.h"
#include "local_server/database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/io/files.h"
#include "platform/text/localization.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/model/user_model.h"
#include "support/guided_city_test.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Zandor::eVipState;

// Looks the system up on every call, so no reference is carried over from before PlayAgain.
class ExperienceTest : public GuidedCityTest {
protected:
    static IExperienceSystem& Experience() { return Resolve<IExperienceSystem>(); }
    static std::pair<int, int> LevelAndExperience() {
        return {Experience().Model()->Level(), Experience().Model()->Experience()};
    }
    // Returns an empty text when there is no bubble, so waiting for the customer to fall silent
    // and waiting for the bubble to go are the same check. Inactive labels are read too.
    static std::string CustomerSays() {
        const auto* bubble = Alert("MAIN_CUSTOMER", "BUBBLE");
        return bubble ? bubble->View().GetSceneObject().GetComponentInChildren<Label>(Inactive::Include)->Text() : "";
    }
};

// The argument of the level checks is experience still in the air, which does not count yet. With
// 10 held and a first level that costs 10, half a point in the air still passes and one and a half
// does not.
TEST_F(ExperienceTest, OnlyLandedExperienceCountsAndEachCheckGivesOneLevel) {
    Play();
    Experience().AddExperience(10);
    EXPECT_TRUE(Experience().CanLevelUp(0.5));
    EXPECT_FALSE(Experience().CanLevelUp(1.5));

    Experience().AddExperience(90);
    // From 100, the first check takes 10 and the second 20, the third gives a level without taking
    // anything, and the fourth changes nothing. A loop is needed because one check never gives two
    // levels.
    for (const auto& expected : {std::pair(1, 90), {2, 70}, {3, 70}, {3, 70}}) {
        Experience().CheckIfLevelUp(0);
        EXPECT_EQ(LevelAndExperience(), expected);
    }
    EXPECT_EQ(Experience().RewardsToClaim().Get("MONEY"), 170);

    // Level, experience and the unclaimed reward have to survive a new start, and the customer
    // must call the player again, or the reward could not be noticed.
    PlayAgain();
    EXPECT_EQ(LevelAndExperience(), std::pair(3, 70));
    EXPECT_EQ(Experience().RewardsToClaim().Get("MONEY"), 170);
    EXPECT_TRUE(Alert("MAIN_CUSTOMER", "EXCLAMATION"));

    // Starting on a table of levels wipes progress and also the rewards not yet claimed.
    Experience().Initialize("LEVELS_1");
    EXPECT_EQ(LevelAndExperience(), std::pair(0, 0));
    EXPECT_FALSE(Experience().HasRewardsToClaim());
}

TEST_F(ExperienceTest, TheCustomerOpensTheCity) {
    showsOpeningLine = true;
    Boot();
    // The scene is checked first, so the customer is not looked for before the city is there.
    ASSERT_TRUE(RunUntil([] { return GetScenes().Find("Cities/Guided") && !CustomerSays().empty(); }, 30));
    EXPECT_EQ(CustomerSays(), Localize("UI_INITIAL_CUSTOMER_MESSAGE_00"));
    EXPECT_TRUE(RunUntil([] { return CustomerSays().empty() && Ui().IsMainMenuVisible(); }));
}

// Experience is credited at once but raises the level only on landing, and the money for a level
// is paid only when the player goes to the customer.
TEST_F(ExperienceTest, BuildingLevelsUpAndTheCustomerPaysUntilTheVanComes) {
    Play();
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1"));
    Complete("PA_HOUSE_1_FLOOR_LVL1");
    EXPECT_EQ(LevelAndExperience(), std::pair(0, 12)) << "5 + 7.5 cut to 7, all still in the air";
    ASSERT_TRUE(RunUntil([] { return Experience().Model()->Level() == 1; }));
    // The label counts from one while the model counts from zero, so level 1 reads as 2.
    EXPECT_EQ(Get<Label>("Level").Text(), "2");
    ASSERT_TRUE(RunUntil([] { return Alert("MAIN_CUSTOMER", "EXCLAMATION") != nullptr; }));
    EXPECT_TRUE(IsShowing("CUSTOMER_LEVEL_UP"));
    // The camera shot is confirmed before waiting for control; otherwise the wait could end before
    // the shot had taken control away.
    ASSERT_TRUE(RunUntil(HasControl));
    EXPECT_EQ(Amount("money"), 8);
    EXPECT_THAT(ReadFile(dataFolder.Path() / "analytics.jsonl"), HasSubstr("BUILD_PA_HOUSE_1_FLOOR_LVL1"));

    StandAt(PositionOf("MainCustomer/Sensor"));
    EXPECT_EQ(CustomerSays(), Localize("UI_LEVEL_UP_CUSTOMER_MESSAGE"));
    // The first level pays 50, from 8 to 58, and the alert goes with the payment.
    EXPECT_TRUE(RunUntil([] { return Amount("money") == 58 && !Alert("MAIN_CUSTOMER", "EXCLAMATION"); }));

    // The last area gives far too little experience, and all the remaining levels.
    StandAt({0, 0, 0});
    Complete("PA_ROOF");
    ASSERT_TRUE(RunUntil([] { return Experience().Model()->IsAtMaxLevel(); }));
    // The shot has to be seen starting first, as HasControl might still be true just before it.
    ASSERT_TRUE(RunUntil(IsShotPlaying));
    ASSERT_TRUE(RunUntil(HasControl));
    StandAt(PositionOf("MainCustomer/Sensor"));
    // Which of the three lines is said is not fixed, so any one of them will do.
    EXPECT_THAT(CustomerSays(),
                AnyOf(Localize("UI_LEVEL_MAX_CUSTOMER_MESSAGE_01"), Localize("UI_LEVEL_MAX_CUSTOMER_MESSAGE_02"),
                      Localize("UI_LEVEL_MAX_CUSTOMER_MESSAGE_03")));
    EXPECT_TRUE(RunUntil([] { return IsShowing("VAN_CAMERA_POINT"); }));
    // The remaining levels pay 120, from 58 to 178; with the first 50 that makes the 170 of the
    // earlier test.
    EXPECT_TRUE(RunUntil([] { return Amount("money") == 178; }));
}

TEST_F(ExperienceTest, AUniqueEmployeeIsHiredOnce) {
    Play();
    Complete("PA_ROOF");
    // Completing the area has already run this consequence, so this second run must find the
    // employee there and add nobody.
    Get<ConsequenceTryHireUniqueEmployee>("PA_ROOF").Run();
    const auto hired = Resolve<Zandor::ICharactersSystem>().GetCharactersByType("COLLECTOR");
    ASSERT_EQ(hired.size(), 1u);
    EXPECT_LT(glm::distance(hired[0]->GetPosition(Zandor::ICharacterPositions::CENTER), PositionOf("PA_ROOF")), 1);
}

class GameBonusesTest : public GuidedCityTest {
protected:
    static KesttroBonusesUseCases& Purchases() { return Resolve<KesttroBonusesUseCases>(); }
};

// The first level costs 100 and the next 250. From 349 the first purchase leaves 249, one short,
// so the second attempt is refused.
TEST_F(GameBonusesTest, MoneyBuysLevelsAtOnceUpToTheLast) {
    Play();
    Give("money", 349);
    for (int attempt = 0; attempt < 2; ++attempt) Purchases().PurchaseLevelUp("PLAYER_CAPACITY");
    EXPECT_EQ(LevelOf("PLAYER_CAPACITY"), 2);
    EXPECT_EQ(Amount("money"), 249);

    // Now 1250 are held: 250 buy the last level, and the second attempt takes nothing although
    // 1000 are left.
    Give("money", 1001);
    for (int attempt = 0; attempt < 2; ++attempt) Purchases().PurchaseLevelUp("PLAYER_CAPACITY");
    EXPECT_EQ(LevelOf("PLAYER_CAPACITY"), 3);
    EXPECT_EQ(Amount("money"), 1000);
    EXPECT_TRUE(Player().Deposit()->CanAddProduct("LOG", 10));
    EXPECT_FALSE(Player().Deposit()->CanAddProduct("LOG", 11));

    // An unknown id is answered with false and exactly one logged error.
    EXPECT_FALSE(Purchases().CanPurchaseLevelUp("NOPE"));
    EXPECT_THAT(TakeErrors(), ElementsAre("#BONUSES# Cannot find bonus with id NOPE"));
}

// Money raises a level on the spot, but gems need the server's consent, so the level must not move
// before the calls are finished.
TEST_F(GameBonusesTest, GemsBuyOneLevelAndOnlyOnceTheServerHasTakenThem) {
    Play();
    // The client believes in gems that the server does not hold.
    Resolve<Core::UserModel>().resources.At("gems").SetValue(50);
    Purchases().PurchaseLevelUp("PLAYER_SPEED");
    FinishCalls();
    // Drops the errors logged for the refusal, which is expected here.
    TakeErrors();
    EXPECT_EQ(LevelOf("PLAYER_SPEED"), 1);

    Give("gems", 12);
    // Two taps before the server answers must count as one purchase: 5 gems go, from 12 to 7, and
    // one level is gained.
    for (int tap = 0; tap < 2; ++tap) Purchases().PurchaseLevelUp("PLAYER_SPEED");
    EXPECT_EQ(LevelOf("PLAYER_SPEED"), 1);
    FinishCalls();
    EXPECT_EQ(LevelOf("PLAYER_SPEED"), 2);
    EXPECT_EQ(Amount("gems"), 7);
}

// The machine sums all bonuses of its type: the new permanent one lifts capacity from 5 to 7. The
// speed bonus lasts 2 seconds, so 2.5 seconds later its 0.1 is gone again.
TEST_F(GameBonusesTest, AMachineTotalsEveryBonusOfItsTypesAndHearsOfThem) {
    Play();
    auto& machine = Get<IConversorStats>("Sawmill");
    EXPECT_EQ(machine.EntryCapacityBonus(), 5);
    Resolve<Zandor::IBonusesSystem>().CreateBonus("MILL_IN_BOOST", "MILL_IN_BOOST", 1, Zandor::kPermanentBonus);
    Resolve<Zandor::IBonusesSystem>().CreateBonus("MILL_SPEED_BOOST", "MILL_SPEED_BOOST", 1, 2);
    EXPECT_EQ(machine.EntryCapacityBonus(), 7);
    EXPECT_FLOAT_EQ(machine.ProgressSpeedBonus(), 0.6f);
    Run(2.5);
    EXPECT_FLOAT_EQ(machine.ProgressSpeedBonus(), 0.5f);
}

// The button exists on screen only near the machine, so the player is put 2 units from it and
// given time for it to appear. The menu counts as open once input is unlocked again.
TEST_F(GameBonusesTest, TheButtonOverAMachineShowsNearbyAndOpensItsUpgrades) {
    Play();
    EXPECT_FALSE(FindVisibleObject("UpgradeButton"));
    StandAt(PositionOf("MillUpgrades") + Vec3(0, 0, -2));
    Run(1.5);
    Tap("UpgradeButton");
    EXPECT_TRUE(RunUntil([] { return TopMenu() == MenuConstants::UPGRADES && !IsInputLocked(); }));
}

TEST_F(GameBonusesTest, AManagerGivesItsBonusOnceAndStaysHired) {
    Play();
    // The repeated id must not add a second level, and an unknown one is ignored.
    for (const char* id : {"MANAGER_PLAYER_SPEED", "MANAGER_PLAYER_SPEED", "NOBODY"}) {
        Resolve<IManagersSystem>().HireManager(id);
    }
    EXPECT_EQ(LevelOf("MANAGER_PLAYER_SPEED"), 2);

    // Loading a hired manager must not apply the bonus again, or the level would climb to 3 with
    // each new start.
    PlayAgain();
    const auto& managers = Resolve<IManagersSystem>();
    EXPECT_TRUE(managers.FindManager("MANAGER_PLAYER_SPEED")->IsHired());
    EXPECT_FALSE(managers.FindManager("INTERSTITIALS_NO_ADS")->IsHired());
    EXPECT_EQ(managers.FindManager("MANAGER_PLAYER_SPEED")->AppliedEffectValue(), 1.5);
    EXPECT_EQ(LevelOf("MANAGER_PLAYER_SPEED"), 2);
    EXPECT_TRUE(Object("Exoskeleton").IsActiveSelf());
}

class PurchaseOutcomeTest : public GuidedCityTest {
protected:
    // Returns as soon as the first money arrives, while the coins are still flying; callers rely
    // on that. A failed assertion in here ends only this helper, and the test goes on.
    void BuyPack() {
        Ui().ShowMenu(MenuConstants::LOADING);
        Resolve<Core::IPurchasesSystem>().PurchaseInApp("test_pack", nullptr);
        ASSERT_TRUE(RunUntil([] { return FindVisibleObject("StoreBuy") != nullptr; }));
        Run(0.5);
        Tap("StoreBuy");
        ASSERT_TRUE(RunUntil([] { return Amount("money") > 0; }, 30));
    }
    static void ExpectPackGranted() {
        EXPECT_EQ(Amount("money"), 1000);
        EXPECT_EQ(Amount("gems"), 100);
        EXPECT_TRUE(Resolve<IVideoSystem>().HasInterstitialNoAds());
        EXPECT_TRUE(Tool("PLAYER_AXE").IsGolden());
    }
    // The part of an amount that is credited already but has not yet landed in the header.
    static double InFlight(const std::string& currency) { return Resolve<UI::IValueCacheSystem>().GetValue(currency); }
};

TEST_F(PurchaseOutcomeTest, APackIsGivenFlownToTheHeaderAndSaved) {
    Play();
    BuyPack();
    ExpectPackGranted();
    EXPECT_EQ(InFlight("money"), 1000);
    // Compares with a tiny bound and not with zero, as the amounts in flight are fractions that
    // are worked down.
    EXPECT_TRUE(
        RunUntil([] { return HasControl() && std::abs(InFlight("money")) + std::abs(InFlight("gems")) < 1e-6; }));
    // The grant has to reach the server before the restart, which saves nothing itself.
    FinishCalls();

    Restart();  // as after a crash: nothing is saved on the way out
    Play();
    ExpectPackGranted();

    // Buys 500 money for 10 gems, so both balances move together.
    Resolve<Core::IPurchasesSystem>().PurchaseInGame("test_money", nullptr);
    FinishCalls();
    EXPECT_EQ(Amount("money"), 1500);
    EXPECT_EQ(Amount("gems"), 90);
}

TEST_F(PurchaseOutcomeTest, AMissingParticlePoolDoesNotStopTheGrant) {
    Play();
    // Taken away before the purchase, so the flight of the gems fails in the middle of the grant;
    // money, gems, ad removal and golden axe must all arrive regardless, with a single error.
    Resolve<Zandor::ParticleAnimationsPool>().UnRegisterPool("gems_Default");
    BuyPack();
    ExpectPackGranted();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No pool found")));
}

TEST_F(PurchaseOutcomeTest, ARefusalThatComesAtOnceStillClosesTheLoadingScreen) {
    Play();
    Ui().ShowMenu(MenuConstants::LOADING);
    // Raised directly, with no store shown in between, so the refusal comes while the loading
    // screen has only just been asked for.
    Resolve<Core::IPurchasesEventsEmitter>().OnPurchaseInAppError(nullptr);
    EXPECT_TRUE(RunUntil(HasControl));
}

// Without rows the answer is 1. Otherwise the first row with a larger amount gives the count, or
// the last row if none is larger, but never more than the whole part of the amount: 10 falls to
// the second row, whose 12 is cut to 10.
TEST(ParticleAmountsTest, TheFirstRowAboveTheAmountDecides) {
    ParticleAnimationsSettings settings;
    EXPECT_EQ(settings.GetFragments(50), 1);
    settings.SpawnAmounts = {{10, 5}, {100, 12}};
    for (const auto& [amount, particles] : {std::pair(0.5, 0), {3.9, 3}, {9, 5}, {10, 10}, {50, 12}, {1000, 12}}) {
        EXPECT_EQ(settings.GetFragments(amount), particles) << amount;
    }
}

class GameVipsTest : public GuidedCityTest {
protected:
    static Zandor::IVipController& Vip(std::string_view id) {
        return Require(Resolve<Zandor::IVipsSystem>().GetVip(id));
    }
    // Advances only the VIP system, in one large tick, so timed bonuses and the rest of the game
    // do not age. The tests below depend on this.
    static void SkipTheDelay() { Resolve<Zandor::IVipsSystem>().Tick(201); }
    static bool IsVisitorThere(std::string_view area) {
        return Object(area).GetTransform().Find("Visual/Content")->GetObject().IsActiveInHierarchy();
    }
};

TEST_F(GameVipsTest, TheMoneyVipPaysForAVideoWatchedInItsArea) {
    Play();
    EXPECT_FALSE(IsVisitorThere("MoneyVipArea"));
    SkipTheDelay();
    Run(1);
    EXPECT_TRUE(IsVisitorThere("MoneyVipArea"));
    EXPECT_FALSE(IsVisitorThere("LateVipArea"));

    StandAt(PositionOf("MoneyVipArea"));
    ASSERT_TRUE(RunUntil([] { return TopMenu() == MenuConstants::VIP && !IsInputLocked(); }));
    Tap("VideoButton");
    Run(6);
    // The ad may have to be closed by hand or may be gone already; both are accepted.
    if (FindVisibleObject("AdClose")) Tap("AdClose");
    EXPECT_TRUE(RunUntil([] { return Amount("money") == 40 && HasControl() && !IsVisitorThere("MoneyVipArea"); }));

    // The second visitor is held back by more than time: the delay has passed already, and it
    // comes only once this area is built.
    Complete("PA_ROOF");
    EXPECT_TRUE(RunUntil([] { return IsVisitorThere("LateVipArea"); }));
}

TEST_F(GameVipsTest, AMachinesOfferDropsAFullLoad) {
    Play();
    StandAt(PositionOf("ProductOffer/Drop"));
    Run(1.5);
    const Transform& label = Require(Object("ProductAdWidget").GetTransform().Find("Gift/Label"));
    EXPECT_EQ(label.GetObject().RequireComponent<Label>().Text(), "+5");
    Tap("VideoButton");
    Run(6);
    if (FindVisibleObject("AdClose")) Tap("AdClose");
    // Gives the products time to reach the player after the ad, since they are not in the deposit
    // at once.
    Run(4);
    EXPECT_EQ(Player().Deposit()->GetProductAmount("LOG"), 5);
}

TEST_F(GameVipsTest, TheMoneyRewardFollowsTheLevel) {
    Play();
    Resolve<IExperienceSystem>().AddExperience(100);
    // The reward is read before each check, so the four values belong to levels 0 to 3: the first
    // two give 40, the others 90.
    for (const int expected : {40, 40, 90, 90}) {
        EXPECT_EQ(Resolve<IVipMoneyRewardService>().CalculateMoneyReward(), expected);
        Resolve<IExperienceSystem>().CheckIfLevelUp(0);
    }
}

TEST_F(GameVipsTest, EachKindGivesItsRewardAndStaysAwayWhenItHasNothingToGive) {
    Play();
    EXPECT_FALSE(Resolve<Zandor::IVipsSystem>().GetVip("VIP_ODD"));
    SkipTheDelay();
    for (const char* id : {"VIP_LOGS", "VIP_SPEED", "VIP_AXE", "VIP_REACH"}) {
        ASSERT_EQ(Vip(id).State(), eVipState::ACTIVE) << id;
        // Claimed in this order so that the golden axe is active when the pickaxe offer is looked
        // at, which then has to be withdrawn.
        Vip(id).Claim();
    }
    const auto speed =
        Resolve<Zandor::BonusesUseCases>().TryGetBonus<Zandor::ITimedBonusController>("TIMED_PLAYER_SPEED");
    EXPECT_EQ(Require(speed).GetTimedBonusModel()->GetRemainingDuration(), 60);
    EXPECT_EQ(Tool("PLAYER_AXE").Model().GoldenDuration(), 60);
    EXPECT_EQ(Vip("VIP_PICKAXE").State(), eVipState::DELAYED) << "one golden tool sends the other offers away";
    EXPECT_EQ(LevelOf("PLAYER_SENSOR"), 2);

    SkipTheDelay();
    // These are due again but stay at READY and do not become ACTIVE, because each has nothing to
    // give at the moment.
    for (const char* id : {"VIP_LOGS", "VIP_AXE", "VIP_REACH", "VIP_LOST_BONUS"}) {
        EXPECT_EQ(Vip(id).State(), eVipState::READY) << id;
    }
    // A second claim lengthens the running bonus, 60 to 120, and does not start it over. The sum
    // is exact because no game time has passed in between.
    Vip("VIP_SPEED").Claim();
    EXPECT_EQ(speed->GetTimedBonusModel()->GetRemainingDuration(), 120);
    EXPECT_TRUE(RunUntil([] { return Player().Deposit()->GetProductAmount("LOG") == 3; }));

    SkipTheDelay();
    Resolve<IManagersSystem>().HireManager("MANAGER_PLAYER_SPEED");
    // Hiring the manager withdraws the speed offer that is out, and after another delay it comes
    // no further than READY.
    EXPECT_TRUE(RunUntil([] { return Vip("VIP_SPEED").State() == eVipState::DELAYED; }, 1.5));
    SkipTheDelay();
    EXPECT_EQ(Vip("VIP_SPEED").State(), eVipState::READY);

    PlayAgain();
    SkipTheDelay();
    EXPECT_EQ(Vip("VIP_LOGS").State(), eVipState::READY);
}

class GameGoalsTest : public GuidedCityTest {
protected:
    static KestroGoalsSystem& Goals() { return Resolve<KestroGoalsSystem>(); }
    // Returns a copy, as the generated data is a temporary. The cast to a reference throws if the
    // data is of another type.
    static GoalsSystemPersistentData Record() {
        return dynamic_cast<GoalsSystemPersistentData&>(*Goals().GeneratePersistentData());
    }
    // Reads the server's own file and not the client's record, so it shows what has really
    // arrived. The names are the keys of the notes; the times beside them are dropped.
    std::vector<std::string> GoalsOnTheServer() {
        Core::Server::Database database(dataFolder.Path() / "server/kestro.db");
        const Json account = Json::Parse(database.Run("SELECT document FROM accounts").value().at(0).AsString());
        std::vector<std::string> goals;
        for (const auto& [goal, time] : account["notes"]["goals"].Members()) goals.push_back(goal);
        return goals;
    }
};

TEST_F(GameGoalsTest, GoalsReachTheServerOnceAndRestartTheCounters) {
    Play();
    Give("money", 50);
    Give("gems", 5);
    Resolve<Zandor::CurrenciesUseCases>().SpendCurrency("money", 20, "test", "test");
    Tool("PLAYER_AXE").UnlockGold();

    // The counters are saved with the game. Had the start been reported a second time they would
    // have begun again from zero, and 50, 20 and 30 would be lost.
    PlayAgain();
    FinishCalls();
    EXPECT_EQ(std::tuple(Record().moneyEarned, Record().moneySpent, Record().moneyNow), std::tuple(50., 20., 30.))
        << "the start of the city is not reported again";
    EXPECT_EQ(Record().goldenToolsPurchased.Get("AXE"), 1);
    EXPECT_EQ(Goals().GetCurrentGoal(), "01_HOUSE_01_CARPENTRY");

    // Reaching a goal reports it and resets the counters, so the 20 spent before no longer shows.
    Complete("PA_HOUSE_1_FLOOR_LVL1");
    FinishCalls();
    EXPECT_THAT(GoalsOnTheServer(), ElementsAre("START_0", "01_HOUSE_01_CARPENTRY"));
    EXPECT_EQ(Record().moneySpent, 0);
    EXPECT_EQ(Goals().GetCurrentGoal(), "02_HOUSE_01_PICKAXE");
}

TEST_F(GameGoalsTest, AGoalThatFailedCanBeSentAgain) {
    Play();
    // With the server down the goal must not be noted as sent, since the note is what tells sent
    // goals from those still to send.
    server->Stop();
    Goals().SendGoal("EXTRA");
    FinishCalls();
    TakeErrors();
    EXPECT_THAT(Record().sentGoals, ElementsAre("START_0"));

    server->Start();
    Goals().SendGoal("EXTRA");
    FinishCalls();
    EXPECT_THAT(Record().sentGoals, ElementsAre("START_0", "EXTRA"));
}

class AdPacingTest : public GuidedCityTest {
protected:
    // The three tiers of daily play get gaps of 100 seconds, 50 seconds and, with -1, no ads at
    // all. The last tier starts at 600 seconds.
    void PrepareServer() override {
        for (const auto& [name, value] : {std::pair("SHOW_INTERSTITIAL", "1"),
                                          {"T2", "600"},
                                          {"T1_interstitials_frequency", "100"},
                                          {"T2_interstitials_frequency", "50"},
                                          {"T3_interstitials_frequency", "-1"}}) {
            server->SetVariable(name, "long", value);
        }
    }
    static IVideoSystem& Video() { return Resolve<IVideoSystem>(); }
    // Counts back from the server's time, so the gap is exact whatever time the test runs at.
    static bool IsDue(float playedToday, int secondsSinceAd) {
        const int lastAd = Resolve<Core::ServerTimeController>().GetServerTimestamp() - secondsSinceAd;
        return Resolve<IVideoInterstitialsService>().ShouldInterstitialBeShown(playedToday, lastAd);
    }
};

// On the first day the second tier starts at 300 seconds, on the next at 120; each limit is tried
// just below and exactly on it.
TEST_F(AdPacingTest, TodaysPlayTimePicksTheGap) {
    Play();
    EXPECT_FALSE(IsDue(299, 99)) << "the first day stays longer in the first tier";
    EXPECT_TRUE(IsDue(299, 100));
    EXPECT_TRUE(IsDue(300, 50));
    EXPECT_FALSE(IsDue(600, 100000));

    // Adds play time without running the game. It has to survive a new start on the same day, but
    // 24 hours later the count begins anew.
    Video().Tick(500);
    PlayAgain();
    EXPECT_GT(Video().GeneratePersistentData()->time, 500);

    PlayAgain(24 * 3600);
    EXPECT_LT(Video().GeneratePersistentData()->time, 20);
    EXPECT_FALSE(IsDue(119, 99));
    EXPECT_TRUE(IsDue(120, 50));
}

TEST_F(AdPacingTest, AnInterstitialFollowsBuildingAndHoldsTheStickUntilItIsBoughtOff) {
    Play();
    int finished = 0;
    // Refused because the gap runs from the start of the game. The callback is called all the
    // same, so what waits for it can carry on.
    EXPECT_FALSE(Video().TryShowInterstitial("test", [&] { ++finished; })) << "starting counts as an ad";

    GetClock().Skip(100);
    Complete("PA_ROOF");
    // The stick going off is the sign that the ad has begun; control comes back only after it is
    // closed.
    ASSERT_TRUE(RunUntil([] { return !IsStickOn(); }));
    Run(4);
    if (FindVisibleObject("AdClose")) Tap("AdClose");
    EXPECT_TRUE(RunUntil(HasControl));

    GetClock().Skip(100);
    Resolve<IManagersSystem>().HireManager("INTERSTITIALS_NO_ADS");
    EXPECT_TRUE(Video().TryShowInterstitial("test", [&] { ++finished; }));
    // One call from the refusal at the start and one from this attempt. With ads bought off the
    // result is true, but nothing is shown and the stick stays on.
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(IsStickOn());

    Resolve<IManagersSystem>().Dispose();
    EXPECT_FALSE(Video().HasInterstitialNoAds()) << "a manager that does not exist is not hired";
}

}  // namespace
}  // namespace Norvane::Testing
