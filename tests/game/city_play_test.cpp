/*
 * Plays a small city through the player's eyes: walks to places, waits for the game to react, then
 * reads carried goods, deposits, money, zones and worker counts. The fixture boots and waits for
 * play, and its helpers bring the city to known stages, such as a felled tree or both zones built.
 * Many tests then quit, let time pass and boot again, to see what the save kept and what was made
 * meanwhile. Others hold the server's part in view: gems, refused journeys, and a save that cannot
 * be fetched. A last test checks alone how an amount is split into shares.
 */
#include "framework/core/employees/employees.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/save/save_system.h"
#include "framework/core/zones/zones.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/pickups/pickups.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/timed_job_view.h"
#include "game/shell/production/pickups.h"
#include "kernel/messaging/message_bus.h"
#include "server_client/login/login_events.h"
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using Zandor::eFarmingSpotState;

// Spot, Tool, ZoneLevel and Count resolve their system on each call, so they also work after a
// restart or a journey, when a reference taken earlier belongs to the game that was left.
class CityPlayTest : public TestCityTest {
protected:
    void SetUp() override {
        Boot();
        AwaitPlay();
    }

    // Controllers fetched before this call must not be used after it; ask the helpers again.
    void ComeBackAfter(double seconds) {
        QuitAndBoot(seconds);
        AwaitPlay();
    }

    // The wait after the tree goes INACTIVE lets its logs reach the player, so callers can count
    // what is carried at once.
    void FellTheTree() {
        WalkTo(0, 1.7f);
        EXPECT_TRUE(RunUntil([] { return Spot("TREE_1").State() == eFarmingSpotState::INACTIVE; }));
        Run(1.5);
    }

    // The shed takes exactly the 10 coins given, as 45 falling to 35 shows in the first test, so
    // the house has to be paid with the two logs. The shed comes first because the house's area
    // opens only with it.
    void BuildEverything() {
        GiveMoney(10);
        Deposit(kCarried).AddAmount("LOG", 2);
        WalkTo(-8, 3);
        EXPECT_TRUE(RunUntil([] { return ZoneLevel("shed") == 1; }));
        WalkTo(-11, 3);
        EXPECT_TRUE(RunUntil([] { return ZoneLevel("house") == 1; }));
    }

    static Zandor::IFarmingSpotController& Spot(std::string_view id) {
        return Require(Resolve<Zandor::IFarmingSpotsSystem>().Find(id));
    }
    static IFarmingToolController& Tool(std::string_view id) {
        return Require(Resolve<IFarmingToolsSystem>().Find(id));
    }
    static int ZoneLevel(std::string_view id) {
        return Require(Resolve<Zandor::IZonesSystem>().FindZoneById(id)).Model()->Level();
    }
    // std::ssize gives a signed count, which compares with plain numbers without a sign mismatch.
    static auto Count(std::string_view type) {
        return std::ssize(Resolve<Zandor::ICharactersSystem>().GetCharactersByType(type));
    }
    static int CityLevel() { return Resolve<ICitiesSystem>().CurrentCityLevel(); }
};

TEST_F(CityPlayTest, LogsBecomePlanksThenMoneyThenAShed) {
    FellTheTree();
    // A tree gives three logs without gold; the rest of this test follows these three through the
    // sawmill to the stand.
    ASSERT_EQ(Carried("LOG"), 3);

    WalkTo(4.8f, 2.5f);
    EXPECT_TRUE(RunUntil([] { return Deposit("sawmill_OUT_PLANK").GetAmount("PLANK") == 3; }, 12));
    WalkTo(7.2f, 2.5f);
    EXPECT_TRUE(RunUntil([] { return Carried("PLANK") == 3; }));

    // All three are handed over before the first lands, so their 45 overflow the pile of 40, and none of it is lost.
    WalkTo(12, 3);
    Run(2);
    // Three planks at 15 each.
    EXPECT_EQ(Deposit("stand_MONEY").GetAmount("MONEY"), 45);
    WalkTo(14.7f, 3.4f);
    EXPECT_EQ(Money(), 45);

    // The house's area stays hidden until the shed is built; the end of this test sees them change
    // places.
    EXPECT_FALSE(Object("PA_HOUSE").IsActiveSelf());
    WalkTo(-8, 3);
    EXPECT_TRUE(RunUntil([] { return ZoneLevel("shed") == 1; }));
    EXPECT_EQ(Money(), 35);
    EXPECT_FALSE(Object("PA_SHED").IsActiveSelf());
    EXPECT_TRUE(Object("PA_HOUSE").IsActiveSelf());
}

TEST_F(CityPlayTest, GoldDoublesTheYieldAndACriticalHitBreaksAWholeRock) {
    Tool("PLAYER_AXE").SetGoldenTemporary(60);
    // Gold is set before the felling, since it is the felling that yields double: 6 logs for 3.
    FellTheTree();
    EXPECT_EQ(Carried("LOG"), 6);
    EXPECT_TRUE(Object("AXE_GOLDEN").IsActiveInHierarchy());

    WalkTo(-4, 1.7f);
    Run(3);
    // Standing at the rock without a pickaxe of level 1 must leave its three break points
    // untouched.
    EXPECT_EQ(Spot("ROCK_1").Model().BreakPoints(), 3) << "the pickaxe has not been bought";
    GiveMoney(10);
    Resolve<FarmingToolsPurchaseUseCases>().PurchaseLevelUp("PLAYER_PICKAXE");
    EXPECT_EQ(Money(), 0);
    WalkTo(-4, 1.7f);
    Run(0.8);
    // All three points have to go within the short 0.8 after arriving, where a rock worn down
    // slowly would still stand.
    EXPECT_EQ(Spot("ROCK_1").State(), eFarmingSpotState::INACTIVE);
}

TEST_F(CityPlayTest, ALevelPricedInGemsWaitsForTheServerAndIsBoughtOnce) {
    auto& currencies = Resolve<Zandor::CurrenciesUseCases>();
    currencies.AddCurrency("gems", 20, "Test", "none");
    // Gems come by way of the server, so they are waited for, unlike the coins of GiveMoney.
    ASSERT_TRUE(RunUntil([&] { return currencies.GetCurrencyAmount("gems") == 20; }));
    // Brings the pickaxe to level 1 without paying, so that the purchase below is of the level
    // priced in gems.
    Tool("PLAYER_PICKAXE").LevelUp();

    // The second request is made while the first is still unanswered; it must neither raise the
    // level again nor be charged. The level stays 1 until the answer comes.
    for (int i = 0; i < 2; ++i) Resolve<FarmingToolsPurchaseUseCases>().PurchaseLevelUp("PLAYER_PICKAXE");
    EXPECT_EQ(Tool("PLAYER_PICKAXE").Model().Level(), 1);
    Run(2);
    EXPECT_EQ(Tool("PLAYER_PICKAXE").Model().Level(), 2);
    // One level at 5 gems: 20 - 5. Two would leave less.
    EXPECT_EQ(currencies.GetCurrencyAmount("gems"), 15);
}

TEST_F(CityPlayTest, WorkersFillTheShedAndFeedTheSawmillAlsoAfterARestart) {
    BuildEverything();
    // The player does not walk to the sawmill after building, so its logs have to be brought by
    // the workers.
    EXPECT_TRUE(RunUntil([] { return Deposit("sawmill_OUT_PLANK").GetAmount("PLANK") >= 2; }, 90));

    ComeBackAfter(5);
    // One of each again: the workers are neither lost nor doubled by loading.
    EXPECT_EQ(Count("COLLECTOR"), 1);
    EXPECT_EQ(Count("RESTOCKER"), 1);
    EXPECT_TRUE(RunUntil([] { return Deposit("sawmill_OUT_PLANK").IsFull(); }, 120));
}

TEST_F(CityPlayTest, ACollectorWhoComesBackBesideATreeFellsIt) {
    BuildEverything();
    const auto collector = Resolve<Zandor::ICharactersSystem>().GetCharactersByType("COLLECTOR").at(0);
    // The spawn point is set beside TREE_2, so the collector starts there after the restart. The
    // cast to a reference throws if the character is no employee, which fails the test.
    dynamic_cast<Zandor::IEmployeeController&>(*collector).SetSpawnPoint({-20, 0, 3.7f});

    ComeBackAfter(3600);
    EXPECT_TRUE(RunUntil([] { return Spot("TREE_2").State() == eFarmingSpotState::INACTIVE; }, 60));
}

TEST_F(CityPlayTest, AnHourAwayGivesTheSavedStateAndWhatWasMadeMeanwhile) {
    // Four coins of the shed's ten leave the area partly paid; the 4 must still be there after the
    // hour.
    GiveMoney(4);
    WalkTo(-8, 3);
    Run(2);
    FellTheTree();
    // Set after the felling, so the tree still gave 3 logs; 600 seconds run out well within the
    // 3600 away.
    Tool("PLAYER_AXE").SetGoldenTemporary(600);
    Deposit("sawmill_IN_LOG").AddAmount("LOG", 10);  // the first goes into the machine at once, and is not saved

    ComeBackAfter(3600);
    EXPECT_EQ(Carried("LOG"), 3);
    // Of ten logs one is in the machine and lost, and nine are saved. The hour makes eight planks,
    // where production stops, and one log is left over: 9 - 8 = 1.
    EXPECT_EQ(Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 8);
    EXPECT_EQ(Deposit("sawmill_IN_LOG").GetAmount("LOG"), 1);
    EXPECT_EQ(Spot("TREE_1").State(), eFarmingSpotState::ACTIVE);
    EXPECT_FALSE(Tool("PLAYER_AXE").IsGolden());
    EXPECT_EQ(Resolve<Zandor::IPriceAreaSystem>().Find("PA_SHED")->Model()->GetPaidAmount("MONEY"), 4);
    EXPECT_FALSE(Object("PA_HOUSE").IsActiveSelf());
}

// Goods lying about are not saved; a unit on its way has left where it was, and is saved where it is going.
TEST_F(CityPlayTest, WhatLiesAroundIsGoneAfterARestartAndWhatIsOnItsWayArrives) {
    // Inactive objects are not asked for, so goods put back in their pool do not count as lying.
    const auto lying = [] { return GetScenes().FindComponents<Zandor::PickupProductBehaviourPooleable>().size(); };
    Resolve<KestroPickupProductsUseCases>().LaunchLongPickup("LOG", 2, Object("heap").GetTransform(), "DEFAULT", 1);
    // Far from the heap, so that the player does not pick the logs up, and far from the spawn, so
    // that the position after the restart tells something.
    WalkTo(-28, 0);
    ASSERT_EQ(lying(), 2u);
    Deposit(kCarried).AddAmount("LOG", 1);
    ASSERT_TRUE(Resolve<Zandor::IDepositsSystem>().Transfer(kCarried, "sawmill_IN_LOG", "LOG", 1));
    // Long enough for the log to leave the stack, too short for it to land.
    Run(0.1);
    ASSERT_EQ(Carried("LOG"), 0) << "the log should be on its way";

    ComeBackAfter(5);
    EXPECT_EQ(lying(), 0u);
    EXPECT_NEAR(PlayerPosition().x, 0, 0.01) << "the player starts on the spawn";
    EXPECT_EQ(Carried("LOG"), 0);
    // The sawmill may already have turned the log into a plank, so the two are added: the one log
    // must be in one place or the other.
    EXPECT_EQ(Deposit("sawmill_IN_LOG").GetAmount("LOG") + Deposit("sawmill_OUT_PLANK").GetAmount("PLANK"), 1);
}

TEST_F(CityPlayTest, WhatAFullStackCannotTakeLiesThereUntilThereIsRoomOrItsTimeIsUp) {
    const auto lying = [] { return GetScenes().FindComponents<Zandor::PickupProductBehaviourPooleable>().size(); };
    const float lifetime = Require(Zandor::PickupProductSettings::GetSettings()).LifeTime;
    WalkTo(-28, 0);
    IKestroDepositController& carried = Deposit(kCarried);
    while (carried.CanAddAmount("PLANK", 1)) carried.AddAmount("PLANK", 1);
    const int full = Carried("PLANK");

    // As a tree broken with the stack full: the logs land around the player, who stands among them.
    auto& pickups = Resolve<KestroPickupProductsUseCases>();
    pickups.LaunchPickup("LOG", 7, Require(GetScenes().FindObjectWithTag("Player")).GetTransform(), "DEFAULT", 1);
    Run(1);
    ASSERT_EQ(lying(), 7u);
    // With the second already run, the logs are now 2 short of their lifetime.
    Run(lifetime - 3);
    EXPECT_EQ(lying(), 7u) << "they wait on the ground";
    EXPECT_EQ(Carried("LOG"), 0);

    // Room for two of the seven. The 1.5 that follows ends half a second before the logs' time is
    // up, so those taken were still lying there; the next 2 go past it, and the other five vanish.
    carried.SubstractAmount("PLANK", 2);
    Run(1.5);
    EXPECT_EQ(Carried("LOG"), 2) << "as much as there is room for";
    EXPECT_EQ(lying(), 5u);
    Run(2);
    EXPECT_EQ(lying(), 0u) << "the rest has gone once its time was up";
    EXPECT_EQ(Carried("PLANK"), full - 2);
}

TEST_F(CityPlayTest, ASaveThatNamesAnUnknownCityStartsInTheFirst) {
    GiveMoney(7);
    // There is no city of level 9, and the save will name it; the money must be kept though the
    // city is not.
    Resolve<ICitiesSystem>().SetCityToLoad(9);
    ComeBackAfter(5);
    EXPECT_EQ(CityLevel(), 0);
    EXPECT_EQ(Money(), 7);
}

// The server knows of a newer save than the device holds, and cannot be reached for it.
TEST_F(CityPlayTest, ASaveOutOfReachStartsNoNewGameAndIsNotOverwritten) {
    const std::filesystem::path localSave = dataFolder.Path() / "Save/LocalSave.json";
    GiveMoney(7);
    Resolve<Zandor::ISaveSystem>().Save(true, nullptr);
    // Leaves time for the save to reach the server before the device's copy is deleted.
    Run(2);
    QuitGracefully(*runtime);
    std::filesystem::remove(localSave);

    // Without AwaitPlay, since play must not begin here.
    Reboot();
    auto& bus = runtime->AppContainer().Resolve<Core::IMessageBus>();
    // The server stops the moment login succeeds: by then the game has been told of the newer
    // save, but can no longer fetch it.
    const Connection loggedIn = bus.Connect<Core::LoginOkEvent>([this](const auto&) { server->Stop(); });
    // Declared before the connection whose handler fills it, so it outlives that handler.
    std::vector<int> loginErrors;
    const Connection failed =
        bus.Connect<Core::LoginErrorEvent>([&](const auto& event) { loginErrors.push_back(event.errorCode); });
    Run(20);
    EXPECT_THAT(loginErrors, testing::Contains(4));
    const auto* game = GetScenes().FindComponent<IGameSystem>();
    // The game system may not exist at all at this point, which is as good as not playing.
    EXPECT_FALSE(game && game->IsPlaying()) << "a new game began";
    QuitGracefully(*runtime);
    // Quitting must not write a local file either, or an empty game could pass for the newest
    // save.
    EXPECT_FALSE(std::filesystem::exists(localSave));
    TakeErrors();

    // With the server back, the same save is fetched and the 7 coins return.
    server->Start();
    Reboot();
    AwaitPlay();
    EXPECT_EQ(Money(), 7);
}

TEST_F(CityPlayTest, LoadingACityThatDoesNotExistIsOnlyNoted) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    const Connection listening = runtime->GetLogger().written.Connect(
        [&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    // Empty until the coroutine has finished, so a load that never ends is not mistaken for a
    // refusal.
    std::optional<bool> found;
    // Kept in a variable: a coroutine lambda reads its captures from the lambda object, which must
    // live as long as the routine runs.
    const auto load = [&]() -> Routine { found = (co_await Resolve<ICitiesSystem>().LoadCity(9)) != nullptr; };
    StartDetached(load());
    Run(1);
    EXPECT_EQ(found, false);
    EXPECT_THAT(lines,
                testing::Contains(testing::Pair(
                    LogLevel::Info, testing::HasSubstr("#CITIES# Cannot find city for level 9. Ignoring LoadCity."))));
    EXPECT_EQ(CityLevel(), 0);
}

TEST_F(CityPlayTest, AJourneyToNowhereIsRefused) {
    StartDetached(Resolve<CitiesUseCases>().GoToCity(9));
    Run(3);
    // Unlike LoadCity, which notes the unknown level as Info, the journey reports an error; play
    // goes on in the old city.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Cannot find city for level 9")));
    EXPECT_TRUE(Resolve<IGameSystem>().IsPlaying());
    EXPECT_EQ(CityLevel(), 0);
}

TEST_F(CityPlayTest, DisposedSystemsAreNotSavedThoughPlayWasNeverPaused) {
    GiveMoney(7);
    runtime->SetFocused(false);
    runtime->SetFocused(true);
    StartDetached(Resolve<IGameSystem>().Dispose());
    ASSERT_TRUE(RunUntil([] { return !Resolve<IGameSystem>().IsInitialized(); }));
    // Quits while the systems are already disposed; writing their state now would cost the 7
    // coins.
    ComeBackAfter(5);
    EXPECT_EQ(Money(), 7);
}

TEST_F(CityPlayTest, InitialAmountsAreGivenOnce) {
    EXPECT_TRUE(Deposit("heap").SubstractAmount("STONE", 2));
    ComeBackAfter(5);
    // Two taken from the five given at the start leave 3; a second giving on loading would show as
    // more.
    EXPECT_EQ(Deposit("heap").GetAmount("STONE"), 3);
}

TEST_F(CityPlayTest, ATreeGrowsBackThoughTheClockWasSetBack) {
    FellTheTree();
    // A negative time away, as when the clock is set back an hour, must not put off the regrowth
    // by that hour.
    Resolve<Zandor::IFarmingSpotsSystem>().SimulateOffline(-3600);
    ComeBackAfter(1);
    EXPECT_TRUE(RunUntil([] { return Spot("TREE_1").State() == eFarmingSpotState::ACTIVE; }, 20));
}

TEST_F(CityPlayTest, AMachineReusesItsTimer) {
    const auto timersAfter = [&](int planks) {
        EXPECT_TRUE(RunUntil([&] { return Deposit("sawmill_OUT_PLANK").GetAmount("PLANK") == planks; }, 30));
        // Hidden views count too, since a timer made anew for each plank might only be hidden
        // afterwards.
        return GetScenes().FindComponents<KestroTimedJobView>(Inactive::Include).size();
    };
    Deposit("sawmill_IN_LOG").AddAmount("LOG", 8);
    const std::size_t atFirst = timersAfter(1);
    EXPECT_EQ(timersAfter(8), atFirst);
}

TEST_F(CityPlayTest, AHirePricedInGemsWaitsForTheServerAndIsMadeOnce) {
    auto& currencies = Resolve<Zandor::CurrenciesUseCases>();
    auto& hiring = Resolve<EmployeePurchaseUseCases>();
    EXPECT_FALSE(hiring.CanPurchaseEmployee("RESTOCKER"));
    currencies.AddCurrency("gems", 20, "Test", "none");
    ASSERT_TRUE(RunUntil([&] { return hiring.CanPurchaseEmployee("RESTOCKER"); }));

    // As with the tool above, asked twice before the server answers: one worker comes, and 6 of
    // the 20 gems go.
    for (int i = 0; i < 2; ++i) hiring.PurchaseEmployee("RESTOCKER");
    EXPECT_EQ(Count("RESTOCKER"), 0);
    Run(5);  // with no shed, the worker finds nothing to do, and must put up with that
    EXPECT_EQ(Count("RESTOCKER"), 1);
    EXPECT_EQ(currencies.GetCurrencyAmount("gems"), 14);
}

TEST_F(CityPlayTest, AFinishedCityIsLeftByTheVanAndStaysLeft) {
    BuildEverything();
    Tool("WORKER_AXE").LevelUp();
    Run(10);
    // Building and upgrading are not enough; the walk to (18, 2.5) that follows is what claims the
    // reward.
    EXPECT_FALSE(Resolve<CitiesUseCases>().MeetRequirementsToNextCity()) << "the level's reward is not claimed yet";
    WalkTo(18, 2.5f);
    Run(12);
    ASSERT_TRUE(Resolve<CitiesUseCases>().MeetRequirementsToNextCity());
    // Kept to compare after the journey and both restarts.
    const double money = Money();
    EXPECT_EQ(money, 24);

    WalkTo(22, 2.8f);
    Run(2);
    Tap("TravelButton");
    // Waits for the new city's scene first, because the old one is still playing just after the
    // tap and AwaitPlay alone could return too early.
    ASSERT_TRUE(RunUntil([] { return GetScenes().Find("Cities/Field") != nullptr; }));
    AwaitPlay();
    EXPECT_FALSE(GetScenes().Find("Cities/Yard"));
    EXPECT_FALSE(GetScenes().Find(CitiesUseCases::kTravelSceneName));
    EXPECT_NEAR(PlayerPosition().x, 3, 0.01);
    // The workers of the city left behind do not come along.
    EXPECT_EQ(Count("COLLECTOR"), 0);
    EXPECT_FALSE(Object("CameraZone").IsActiveSelf());
    WalkTo(0, 1.7f);
    EXPECT_TRUE(RunUntil([] { return Carried("LOG") == 3; }));

    // Twice: the second save is made without any worker having asked for its tool.
    ComeBackAfter(5);
    ComeBackAfter(5);
    EXPECT_EQ(CityLevel(), 1);
    EXPECT_EQ(Money(), money);
    // Create stands in for a worker asking for its axe, as this city has none. The level raised in
    // the first city must have lasted through both saves.
    EXPECT_EQ(Resolve<IFarmingToolsSystem>().Create("WORKER_AXE", {})->Model().Level(), 2);
}

TEST(CurrencyShares, AddUpAndAreNeverNegative) {
    using Shares = std::vector<int>;
    // The last share takes the remainder: 7 x 12 = 84, and 100 - 84 = 16. The expected values fit
    // rounding halves to the even number, 12.5 to 12 here and 3.5 to 4 for 7 in 2. For 12 in 8,
    // 1.5 would round to 2 and seven shares make 14, too many, so each is 1 and the last 5.
    EXPECT_EQ(KestroPickupProductsUseCases::SplitAmount(100, 8), (Shares{12, 12, 12, 12, 12, 12, 12, 16}));
    EXPECT_EQ(KestroPickupProductsUseCases::SplitAmount(12, 8), (Shares{1, 1, 1, 1, 1, 1, 1, 5}));
    EXPECT_EQ(KestroPickupProductsUseCases::SplitAmount(7, 2), (Shares{4, 3}));
    // No shares asked for gives an empty list, not a division by zero.
    EXPECT_EQ(KestroPickupProductsUseCases::SplitAmount(7, 0), Shares{});
}

}  // namespace
}  // namespace Norvane::Testing
