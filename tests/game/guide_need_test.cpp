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
    /// Runs on by that many seconds, and tells whether the watch then wants the way shown.
    bool Pass(GuideNeedWatch& watch, double by) {
        Run(by);
        _seconds += static_cast<float>(by);
        return watch.IsWanted(false, _seconds, kFirstMinutes);
    }

    /// Past a later city's first minutes, and quiet since, the watch wants the way shown; coins picked up are progress,
    /// and then it does not.
    void QuietAndThenBusy(GuideNeedWatch& watch) {
        watch.IsWanted(false, _seconds, kFirstMinutes);
        _seconds = kFirstMinutes + 30;
        ASSERT_TRUE(Pass(watch, 0.5)) << "quiet since the first minutes ended";
        Give("money", 5);
        ASSERT_FALSE(Pass(watch, 0.5)) << "coins picked up are progress";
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

/// The open pads that the pointer keeps are those found afresh, whatever has happened to the pads since it last
/// looked: a payment in part, a pad hidden and shown again, a pad paid in full; and it finds them again only then.
TEST_F(CityChangesTest, TheOpenPadsKeptAreThoseFoundAfreshAfterEveryChangeToThePads) {
    Play();
    auto& pads = Resolve<Zandor::IPriceAreaSystem>();
    OpenPadsWatch watch;
    const auto same = [&](const std::string& after) {
        const OpenPads fresh = FindOpenPads(pads);
        const OpenPads& kept = watch.Open();
        EXPECT_EQ(kept.areas, fresh.areas) << after;
        ASSERT_EQ(kept.pads.size(), fresh.pads.size()) << after;
        for (std::size_t i = 0; i < fresh.pads.size(); ++i) {
            EXPECT_EQ(kept.pads[i].needs, fresh.pads[i].needs) << after << ": " << fresh.areas[i]->ID();
            EXPECT_EQ(kept.pads[i].isPartPaid, fresh.pads[i].isPartPaid) << after << ": " << fresh.areas[i]->ID();
        }
    };
    ASSERT_TRUE(watch.Look(pads)) << "the first look finds them";
    same("at first");
    ASSERT_FALSE(watch.Open().pads.empty());
    Run(0.5);
    EXPECT_FALSE(watch.Look(pads)) << "nothing has changed";

    const auto floor = pads.Find("PA_HOUSE_1_FLOOR_LVL1");
    const std::string product = floor->Model()->GetProductsToFulfill().front();
    floor->Add(product, 1);
    EXPECT_TRUE(watch.Look(pads)) << "a payment in part";
    same("after a payment in part");

    SceneObject& roof = pads.Find("PA_ROOF")->Visual()->GetSceneObject();
    roof.SetActive(false);
    EXPECT_TRUE(watch.Look(pads)) << "a pad hidden";
    same("after a pad was hidden");
    roof.SetActive(true);
    EXPECT_TRUE(watch.Look(pads)) << "a pad shown";
    same("after a pad was shown");

    for (const std::string& asked : floor->Model()->GetProductsToFulfill()) floor->Add(asked, 1e6);
    ASSERT_TRUE(RunUntil([&] { return floor->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED; }));
    EXPECT_TRUE(watch.Look(pads)) << "a pad paid in full";
    same("after a pad was paid in full");
    EXPECT_FALSE(watch.Look(pads)) << "nothing more has changed";
}

}  // namespace
}  // namespace Norvane::Testing
