// The bot plays all four cities, and a test looks at the screen now and then in each city's first minutes.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "drive/bot.h"
#include "framework/core/price_areas/price_areas.h"
#include "game/contracts/menu_constants.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/next_goal.h"

namespace Norvane::Testing {

/// Whether the player is free to go anywhere: no camera shot playing, and no menu over the main one.
inline bool IsPlayerFree(const Drive::GameView& game) {
    const auto menus = game.Menus();
    return !game.Get<Kestro::ICameraPointsSystem>().AnyCameraTransitioning() && !menus.empty() &&
           menus.back() == Kestro::MenuConstants::MAIN_MENU;
}

/// Whether no pad is open but one paid in full, which asks for nothing more while it goes, before those that follow it
/// open: there is no goal to show the way to for that moment.
inline bool IsBetweenPads(const Drive::GameView& game) {
    const auto& areas = game.Get<Zandor::IPriceAreaSystem>();
    if (!Kestro::FindOpenPads(areas).areas.empty()) return false;
    return !areas.Find([](Zandor::IPriceAreaController& area) { return Kestro::IsPaidInFull(area); }).empty();
}

/// When to look in the first minutes of each city: every `every` seconds of the first `seconds` after the player's
/// arrival (of the first city, `firstCitySeconds`).
class FirstMinutesClock {
public:
    FirstMinutesClock(double seconds, double every, double firstCitySeconds)
        : _seconds(seconds), _every(every), _firstCitySeconds(firstCitySeconds < 0 ? seconds : firstCitySeconds) {}

    /// Follows the game into each city; true on arrival.
    bool Follow(const Drive::GameView& game, double now) {
        if (game.City() == _city) return false;
        _city = game.City();
        _arrival = _nextLook = now;
        return true;
    }
    /// Whether a look is due; once one is, the next is `every` seconds on.
    bool IsDue(double now) {
        if (Second(now) > (_city == 0 ? _firstCitySeconds : _seconds) || now < _nextLook) return false;
        _nextLook = now + _every;
        return true;
    }
    int City() const { return _city; }
    double Second(double now) const { return now - _arrival; }

private:
    double _seconds, _every, _firstCitySeconds, _arrival = 0, _nextLook = 0;
    int _city = -1;
};

/// One look: the city, and the seconds since the player arrived in it.
using FirstMinutesLook = std::function<void(int city, double second)>;

/// Boots the game already prepared in `runtime`, lets the bot play to the end of the last city, and calls `look` every
/// `every` seconds of the first `seconds` of each city (of the first city, `firstCitySeconds`) while the player is
/// free: no camera shot playing, and no menu over the main one. Gives how many looks were taken; fails the test unless
/// the last city was reached.
inline int LookThroughTheFirstMinutesOfEveryCity(Runtime& runtime, double seconds, double every,
                                                 const FirstMinutesLook& look, double firstCitySeconds = -1) {
    using namespace Drive;
    Player player(runtime);
    if (!player.GetReady(60)) {
        ADD_FAILURE() << "the game did not get ready";
        return 0;
    }
    FirstMinutesClock clock(seconds, every, firstCitySeconds);
    int looks = 0;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        if (!game || !game->IsPlaying()) return;
        clock.Follow(*game, player.Now());
        // A shot shows the goal itself, and a menu over the world is what the player is busy with.
        if (!clock.IsDue(player.Now()) || !IsPlayerFree(*game)) return;
        ++looks;
        look(clock.City(), clock.Second(player.Now()));
    });
    for (int journeys = 0; journeys < 3; ++journeys) {
        if (!Bot(player).Play(3600, Bot::Goal::City)) {
            ADD_FAILURE() << "the bot did not finish city " << clock.City();
            return looks;
        }
    }
    Bot(player).Play(seconds + every, Bot::Goal::None);
    EXPECT_EQ(clock.City(), 3);
    return looks;
}

}  // namespace Norvane::Testing
