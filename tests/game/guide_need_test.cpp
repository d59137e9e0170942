// When the way to the next goal shows, from what happens and the time in the city alone.
#include <gtest/gtest.h>

#include <functional>

#include "game/progression/guidance/guide_need.h"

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

}  // namespace
}  // namespace Norvane::Testing
