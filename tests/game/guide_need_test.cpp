// When the way to the next goal shows, from what happens and the time in the city alone.
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/price_areas/price_areas.h"
#include "framework/core/zones/zones.h"
#include "game/progression/guidance/city_picture.h"
#include "game/progression/guidance/guide_need.h"
#include "game/progression/guidance/next_goal.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

struct Case {
    std::string name;
    bool isFirstCity;
    /// What happens, in order, from the entry into the city.
    std::function<void(GuideNeed&)> play;
    bool isWanted;
};

constexpr float kFirstMinutes = 300;

void Quiet(GuideNeed& need, float seconds) {
    // In frames, as the game feeds it.
    for (float passed = 0; passed < seconds; passed += 0.5f) need.Tick(0.5f);
}

TEST(GuideNeedTest, TheWayShowsForAPlayerWhoNeedsIt) {
    const std::vector<Case> cases = {
        {"the first city shows it all through", true, [](GuideNeed& n) { Quiet(n, 2000); }, true},
        {"the first city shows it however busy the player is", true,
         [](GuideNeed& n) {
             Quiet(n, 1000);
             n.Progressed();
         },
         true},
        {"a later city shows it in its first minutes", false,
         [](GuideNeed& n) {
             Quiet(n, 250);
             n.Progressed();
         },
         true},
        {"a later city shows it to the end of its first minutes", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes - 1);
             n.Progressed();
         },
         true},
        {"after them a busy player goes without", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             Quiet(n, 19);
         },
         false},
        {"20 s without progress bring it back", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             Quiet(n, 20.5f);
         },
         true},
        {"a player quiet since the first minutes ended has it still", false,
         [](GuideNeed& n) { Quiet(n, kFirstMinutes + 100); }, true},
        {"progress takes it away again", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 100);
             n.Progressed();
         },
         false},
        {"progress now and then keeps it away", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             for (int i = 0; i < 20; ++i) {
                 n.Progressed();
                 Quiet(n, 15);
             }
         },
         false},
        {"a new pad or machine brings it at once", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             Quiet(n, 1);
             n.Opened();
         },
         true},
        {"and it stays until the player makes progress", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             n.Opened();
             Quiet(n, 10);
         },
         true},
        {"which takes it away", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Opened();
             Quiet(n, 10);
             n.Progressed();
         },
         false},
        {"what opened is forgotten once the player makes progress", false,
         [](GuideNeed& n) {
             n.Opened();
             Quiet(n, 100);
             n.Progressed();
             Quiet(n, kFirstMinutes);
             n.Progressed();
         },
         false},
        {"a pad paid into that still asks for what the player lacks brings it at once", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             n.LeftOwing();
         },
         true},
        {"and it stays while the player goes for more", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             n.LeftOwing();
             Quiet(n, 15);
         },
         true},
        {"until they make progress again", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.LeftOwing();
             Quiet(n, 15);
             n.Progressed();
         },
         false},
        {"coins that come in are the player being busy", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 100);
             n.Earned();
             Quiet(n, 19);
         },
         false},
        {"coins that come in leave the way to a pad left owing", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             n.LeftOwing();
             Quiet(n, 5);
             n.Earned();
         },
         true},
        {"and the way to what opened", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             n.Opened();
             n.Earned();
             Quiet(n, 5);
         },
         true},
        {"a tool or an upgrade bought at a bench brings it at once", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             Quiet(n, 3);
             n.Bought();
         },
         true},
        {"and it stays while the player goes on", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Bought();
             Quiet(n, 10);
             n.Earned();
         },
         true},
        {"until they make progress", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Bought();
             Quiet(n, 10);
             n.Progressed();
         },
         false},
        {"entering a city starts its clock anew", false,
         [](GuideNeed& n) {
             Quiet(n, kFirstMinutes + 5);
             n.Progressed();
             n.EnterCity(false);
             Quiet(n, 10);
             n.Progressed();
         },
         true},
    };
    for (const Case& c : cases) {
        GuideNeed need;
        need.EnterCity(c.isFirstCity);
        c.play(need);
        EXPECT_EQ(need.IsWanted(kFirstMinutes), c.isWanted) << c.name;
    }
}

class CityChangesTest : public GuidedCityTest {
protected:
    /// Runs on by that many seconds, and tells whether the watch then wants the way shown to a player who holds
    /// `holdings`.
    bool Pass(GuideNeedWatch& watch, double by, const RouteCity::Player& holdings = {}) {
        Run(by);
        _seconds += static_cast<float>(by);
        return watch.IsWanted(false, _seconds, kFirstMinutes, holdings);
    }

    /// Past a later city's first minutes, and quiet since, the watch wants the way shown; coins picked up keep the
    /// player busy, and then it does not.
    void QuietAndThenBusy(GuideNeedWatch& watch) {
        watch.IsWanted(false, _seconds, kFirstMinutes);
        _seconds = kFirstMinutes + 30;
        ASSERT_TRUE(Pass(watch, 0.5)) << "quiet since the first minutes ended";
        Give("money", 5);
        ASSERT_FALSE(Pass(watch, 0.5)) << "coins picked up keep the player busy";
    }

private:
    float _seconds = 0;
};

/// The sawmill put up again in a later city, past its first minutes, while the player is busy: counted once, and heard
/// both by the picture of the city, which is to be taken again, and by the watch, which shows the way at once.
TEST_F(CityChangesTest, AZoneBuiltIsCountedOnceAndHeardByThePictureAndTheWatch) {
    Play();
    auto& sawmill = Require(Resolve<Zandor::IZonesSystem>().FindZoneById("Sawmill"));
    sawmill.SetFastStatus(Zandor::eZoneStatus::HIDDEN);
    Run(0.5);
    Injector inject(GetScenes().Active().GetContainer(), TypeOf<CityPicture>());
    CityPicture picture;
    picture.InjectDependencies(inject);
    GuideNeedWatch watch;
    watch.InjectDependencies(inject);
    watch.Listen(picture.Changes());
    std::vector<std::pair<int, int>> heard;
    const Connection listening =
        picture.Changes().changed.Connect([&](const CityChanges::Census& before, const CityChanges::Census& now) {
            heard.emplace_back(before.builtZones, now.builtZones);
        });
    picture.Take({});
    ASSERT_NO_FATAL_FAILURE(QuietAndThenBusy(watch));
    EXPECT_FALSE(picture.NeedsTaking());
    EXPECT_TRUE(heard.empty());

    sawmill.SetFastStatus(Zandor::eZoneStatus::BUILT);
    EXPECT_TRUE(Pass(watch, 0.5)) << "a new machine shows the way";
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front().second, heard.front().first + 1);
    EXPECT_TRUE(picture.NeedsTaking());
    picture.Take({});
    EXPECT_FALSE(picture.NeedsTaking());
    // Once more a moment later, for what was built rises; and then no more.
    Run(2);
    EXPECT_TRUE(picture.NeedsTaking());
    EXPECT_FALSE(picture.NeedsTaking());
    EXPECT_EQ(heard.size(), 1u);
}

/// A picture taken for a new goal, which may stand on what was just built, is taken once more a moment later, for what
/// was built rises; and then no more.
TEST_F(CityChangesTest, APictureTakenForANewGoalIsTakenOnceMoreAMomentLater) {
    Play();
    Run(0.5);
    Injector inject(GetScenes().Active().GetContainer(), TypeOf<CityPicture>());
    CityPicture picture;
    picture.InjectDependencies(inject);
    picture.TakeForNewGoal({});
    EXPECT_FALSE(picture.NeedsTaking());
    Run(CityPicture::kLookAgainSeconds / 2);
    EXPECT_FALSE(picture.NeedsTaking()) << "taken again too soon";
    Run(CityPicture::kLookAgainSeconds);
    EXPECT_TRUE(picture.NeedsTaking()) << "not taken once more";
    picture.Take({});
    Run(CityPicture::kLookAgainSeconds * 2);
    EXPECT_FALSE(picture.NeedsTaking()) << "taken more than once more";
}

/// Past a later city's first minutes, with a busy player: a pad paid, and in the same moment the next one opening in
/// its place, as pads that follow each other on one spot do, leave as many pads open as before; the new one shows the
/// way all the same.
TEST_F(CityChangesTest, APadThatOpensAsAnotherIsPaidShowsTheWay) {
    Play();
    auto& pads = Resolve<Zandor::IPriceAreaSystem>();
    SceneObject& next = pads.Find("PA_ROOF")->Visual()->GetSceneObject();
    next.SetActive(false);
    Run(0.5);
    Injector inject(GetScenes().Active().GetContainer(), TypeOf<CityPicture>());
    GuideNeedWatch watch;
    watch.InjectDependencies(inject);
    ASSERT_NO_FATAL_FAILURE(QuietAndThenBusy(watch));

    const auto paid = pads.Find("PA_HOUSE_1_FLOOR_LVL1");
    for (const std::string& product : paid->Model()->GetProductsToFulfill()) paid->Add(product, 1e6);
    ASSERT_TRUE(RunUntil([&] { return paid->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED; }));
    next.SetActive(true);
    EXPECT_TRUE(Pass(watch, 0.5)) << "the pad that opened in the paid one's stead shows no way";
    EXPECT_TRUE(Pass(watch, 10)) << "until the player makes progress";
}

/// Past a later city's first minutes, a busy player pays into the house's pad, which asks for coins and logs: while
/// they hold more for it the way stays away; paid all they had of it, with the pad still asking, the way on shows at
/// once and stays while they go for more, and while coins come in, as the rewards of a level picked up around the
/// customer who hands them out, which pay nothing into it, or coins spent at a bench; until they make progress
/// again, as in paying into a pad.
TEST_F(CityChangesTest, APadPaidIntoThatStillAsksForWhatThePlayerLacksShowsTheWayOn) {
    Play();
    Injector inject(GetScenes().Active().GetContainer(), TypeOf<CityPicture>());
    GuideNeedWatch watch;
    watch.InjectDependencies(inject);
    ASSERT_NO_FATAL_FAILURE(QuietAndThenBusy(watch));
    const auto floor = Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1");
    const RouteCity::Player moreLogs{.stack = {{"LOG", 1}}}, nothingLeft{.stack = {{"PLANK", 6}}};
    floor->Add("LOG", 1);
    EXPECT_FALSE(Pass(watch, 0.5, moreLogs)) << "paid into, with more in hand for it";
    floor->Add("LOG", 1);
    EXPECT_TRUE(Pass(watch, 0.5, nothingLeft)) << "paid into, with nothing more for it";
    EXPECT_TRUE(Pass(watch, 10, nothingLeft)) << "while the player goes for more";
    Give("money", 60);
    EXPECT_TRUE(Pass(watch, 0.5, nothingLeft)) << "coins picked up took the way on away";
    EXPECT_TRUE(Pass(watch, 5, nothingLeft)) << "coins picked up took the way on away";
    Give("money", -10);
    EXPECT_TRUE(Pass(watch, 0.5, nothingLeft)) << "coins spent at a bench took the way on away";
}

/// Past a later city's first minutes, a busy player buys an upgrade at a bench: nothing has been paid into a pad, and
/// the way on shows at once, for the player who turns from the bench; while coins paid into a pad are progress.
TEST_F(CityChangesTest, CoinsSpentAtABenchShowTheWayOnAndCoinsPaidIntoAPadAreProgress) {
    Play();
    Injector inject(GetScenes().Active().GetContainer(), TypeOf<CityPicture>());
    GuideNeedWatch watch;
    watch.InjectDependencies(inject);
    ASSERT_NO_FATAL_FAILURE(QuietAndThenBusy(watch));
    Give("money", -2);
    EXPECT_TRUE(Pass(watch, 0.5)) << "an upgrade bought";
    EXPECT_TRUE(Pass(watch, 15)) << "while the player goes on";
    // Paid as a pad takes them, in one frame, by a player who has logs in hand for the rest of it.
    Resolve<Zandor::CurrenciesUseCases>().AddCurrency("money", -1, "test", "test");
    Resolve<Zandor::IPriceAreaSystem>().Find("PA_HOUSE_1_FLOOR_LVL1")->Add("MONEY", 1);
    EXPECT_FALSE(Pass(watch, 0.5, {.stack = {{"LOG", 1}}})) << "coins paid into the pad";
}

/// The open pads that the pointer keeps are those found afresh, within a quarter of a second of any change to the
/// pads: a payment in part, a pad hidden and shown again, a pad paid in full; and with nothing changed, it does not
/// find them again.
TEST_F(CityChangesTest, TheOpenPadsKeptAreThoseFoundAfreshAfterEveryChangeToThePads) {
    Play();
    auto& pads = Resolve<Zandor::IPriceAreaSystem>();
    OpenPadsWatch watch;
    const auto look = [&] { return watch.Look(pads, GetClock().Time()); };
    const auto isFresh = [&] {
        const OpenPads fresh = FindOpenPads(pads);
        const OpenPads& kept = watch.Open();
        if (kept.areas != fresh.areas || kept.pads.size() != fresh.pads.size()) return false;
        for (std::size_t i = 0; i < fresh.pads.size(); ++i) {
            if (kept.pads[i].needs != fresh.pads[i].needs || kept.pads[i].isPartPaid != fresh.pads[i].isPartPaid)
                return false;
        }
        return true;
    };
    // Looked at every frame, as the pointer does.
    const auto seenWithin = [&](double seconds) {
        for (double waited = 0; waited <= seconds; waited += 1.0 / 60) {
            look();
            if (isFresh()) return true;
            Run(1.0 / 60);
        }
        return false;
    };
    ASSERT_TRUE(look()) << "the first look finds them";
    EXPECT_TRUE(isFresh());
    ASSERT_FALSE(watch.Open().pads.empty());
    for (double waited = 0; waited < OpenPadsWatch::kSettleSeconds + 0.5; waited += 1.0 / 60) {
        EXPECT_FALSE(look()) << "nothing has changed, " << waited << " s on";
        Run(1.0 / 60);
    }

    const auto floor = pads.Find("PA_HOUSE_1_FLOOR_LVL1");
    floor->Add(floor->Model()->GetProductsToFulfill().front(), 1);
    EXPECT_TRUE(seenWithin(0)) << "a payment in part into a pad kept open is seen at once";
    // Each way, once the pads have settled and been looked at every frame since, as the pointer looks: the pad hidden
    // is one kept open, and the pad shown again is found only where every pad is read, four times a second.
    constexpr double kQuarter = 0.25;
    SceneObject& roof = pads.Find("PA_ROOF")->Visual()->GetSceneObject();
    for (const bool shown : {!roof.IsActiveInHierarchy(), roof.IsActiveInHierarchy()}) {
        for (double waited = 0; waited < OpenPadsWatch::kSettleSeconds + 0.3; waited += 1.0 / 60) {
            look();
            Run(1.0 / 60);
        }
        const std::size_t before = FindOpenPads(pads).areas.size();
        roof.SetActive(shown);
        ASSERT_NE(FindOpenPads(pads).areas.size(), before) << "the roof's pad does not open and close";
        EXPECT_TRUE(seenWithin(kQuarter)) << (shown ? "a pad shown" : "a pad hidden") << ", past the settling";
    }

    for (const std::string& asked : floor->Model()->GetProductsToFulfill()) floor->Add(asked, 1e6);
    ASSERT_TRUE(RunUntil([&] { return floor->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED; }));
    EXPECT_TRUE(seenWithin(0)) << "a pad paid in full is seen at once";
    // And those that open in its stead over the next frames, looked at every frame meanwhile.
    for (double waited = 0; waited < 1; waited += 1.0 / 60) {
        look();
        EXPECT_TRUE(isFresh()) << "the pads that follow a paid one, " << waited << " s on";
        Run(1.0 / 60);
    }
}

/// A pad paid in full asks for nothing more while it hides, before it counts as complete: it is no longer open, nor the
/// goal, or the arrow would stay over it, over the player who has just paid it.
TEST_F(CityChangesTest, APadPaidInFullIsNoGoalWhileItGoes) {
    Play();
    auto& pads = Resolve<Zandor::IPriceAreaSystem>();
    const auto floor = pads.Find("PA_HOUSE_1_FLOOR_LVL1");
    ASSERT_EQ(NextGoalArea(pads, {}), floor);
    for (const std::string& product : floor->Model()->GetProductsToFulfill()) floor->Add(product, 1e6);
    ASSERT_EQ(floor->Model()->CurrentStatus(), Zandor::EPriceAreaStatus::UNCOMPLETED)
        << "it completes once it has gone";
    const OpenPads open = FindOpenPads(pads);
    EXPECT_EQ(std::ranges::find(open.areas, floor), open.areas.end()) << "a pad paid in full is still open";
    EXPECT_NE(NextGoalArea(pads, {}), floor);
    ASSERT_TRUE(RunUntil([&] { return floor->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED; }));
}

}  // namespace
}  // namespace Norvane::Testing
