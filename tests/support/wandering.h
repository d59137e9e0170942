// A wandering player goes through all four cities, and a test looks at the screen now and then in each city's first
// minutes, where a new player stands rather than where the bot does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "drive/wanderer.h"
#include "support/first_minutes.h"

namespace Norvane::Testing {

/// What is wrong at one look, in words. `again` is the second look, a moment after one that found something.
using WanderingLook = std::function<std::vector<std::string>(int city, double second, bool again)>;

struct WanderingRun {
    int looks = 0;
    /// "city C at S s: what", each found at a look and still there a moment later.
    std::vector<std::string> faults;
};

/// The same fault as seen a moment later, where only figures have changed: "the bubble [N,N .. N,N] covers ...".
inline std::string KindOfFault(const std::string& fault) {
    static const std::regex figures("-?[0-9]+(\\.[0-9]+)?");
    return std::regex_replace(fault, figures, "N");
}

/// Boots the game already prepared in `runtime`. In each city the wanderer wanders for `wanderSeconds` from the
/// start, and then the bot plays on to the next city, to the end of the last. `look` is called every `every` seconds
/// of the first `seconds` of each city (of the first city, `firstCitySeconds`) while the player is free, and again a
/// moment later when it finds something: what it finds both times counts, so that a frame in passing, as an arrow
/// fades or a sign slides, does not. Fails the test unless the last city was reached.
inline WanderingRun WanderThroughTheFirstMinutesOfEveryCity(Runtime& runtime, std::uint64_t seed, double wanderSeconds,
                                                            double seconds, double every, const WanderingLook& look,
                                                            double firstCitySeconds = -1) {
    constexpr double kMomentLater = 0.3;
    using namespace Drive;
    WanderingRun run;
    Player player(runtime);
    if (!player.GetReady(60)) {
        ADD_FAILURE() << "the game did not get ready";
        return run;
    }
    FirstMinutesClock clock(seconds, every, firstCitySeconds);
    double recheck = -1;
    std::vector<std::string> pending;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        if (!game || !game->IsPlaying()) return;
        if (clock.Follow(*game, player.Now())) recheck = -1;
        const bool rechecking = recheck >= 0 && player.Now() >= recheck;
        if (rechecking) recheck = -1;
        // A shot shows the goal itself, and a menu over the world is what the player is busy with.
        if ((!rechecking && !clock.IsDue(player.Now())) || !IsPlayerFree(*game)) return;
        const double second = clock.Second(player.Now());
        std::vector<std::string> found = look(clock.City(), second, rechecking);
        if (!rechecking) {
            ++run.looks;
            pending = std::move(found);
            if (!pending.empty()) recheck = player.Now() + kMomentLater;
            return;
        }
        std::set<std::string> kinds;
        for (const std::string& fault : found) kinds.insert(KindOfFault(fault));
        for (const std::string& fault : pending) {
            if (kinds.contains(KindOfFault(fault)))
                run.faults.push_back(fmt::format("city {} at {:.0f} s: {}", clock.City(), second, fault));
        }
    });
    Drive::Wanderer wanderer(player, seed);
    for (int journeys = 0; journeys < 4; ++journeys) {
        wanderer.Wander(wanderSeconds);
        if (journeys == 3) break;
        if (!Bot(player).Play(3600, Bot::Goal::City)) {
            ADD_FAILURE() << "the bot did not finish city " << clock.City()
                          << " after the wanderer, whose last errand was " << wanderer.Intent();
            return run;
        }
    }
    Bot(player).Play(std::max(seconds + every - wanderSeconds, 0.0), Bot::Goal::None);
    EXPECT_EQ(clock.City(), 3);
    return run;
}

}  // namespace Norvane::Testing
