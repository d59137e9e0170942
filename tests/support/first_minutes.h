// The bot plays all four cities, and a test looks at the screen now and then in each city's first minutes.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "drive/bot.h"
#include "game/contracts/menu_constants.h"
#include "game/progression/guidance/camera_points.h"

namespace Norvane::Testing {

/// Whether the player is free to go anywhere: no camera shot playing, and no menu over the main one.
inline bool IsPlayerFree(const Drive::GameView& game) {
    const auto menus = game.Menus();
    return !game.Get<Kestro::ICameraPointsSystem>().AnyCameraTransitioning() && !menus.empty() &&
           menus.back() == Kestro::MenuConstants::MAIN_MENU;
}

/// One look: the city, and the seconds since the player arrived in it.
using FirstMinutesLook = std::function<void(int city, double second)>;

/// Boots the game already prepared in `runtime`, lets the bot play to the end of the last city, and calls `look` every
/// `every` seconds of the first `seconds` of each city (of the first city, `firstCitySeconds`) while the player is
/// free: no camera shot playing, and no menu over the main one. Gives how many looks were taken; fails the test unless
/// the last city was reached.
inline int LookThroughTheFirstMinutesOfEveryCity(Runtime& runtime, double seconds, double every,
                                                 const FirstMinutesLook& look, double firstCitySeconds = -1) {
    if (firstCitySeconds < 0) firstCitySeconds = seconds;
    using namespace Drive;
    Player player(runtime);
    if (!player.GetReady(60)) {
        ADD_FAILURE() << "the game did not get ready";
        return 0;
    }
    int city = -1, looks = 0;
    double arrival = 0, nextLook = 0;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        if (!game || !game->IsPlaying()) return;
        if (game->City() != city) {
            city = game->City();
            arrival = nextLook = player.Now();
        }
        const double second = player.Now() - arrival;
        if (second > (city == 0 ? firstCitySeconds : seconds) || player.Now() < nextLook) return;
        nextLook = player.Now() + every;
        // A shot shows the goal itself, and a menu over the world is what the player is busy with.
        if (!IsPlayerFree(*game)) return;
        ++looks;
        look(city, second);
    });
    for (int journeys = 0; journeys < 3; ++journeys) {
        if (!Bot(player).Play(3600, Bot::Goal::City)) {
            ADD_FAILURE() << "the bot did not finish city " << city;
            return looks;
        }
    }
    Bot(player).Play(seconds + every, Bot::Goal::None);
    EXPECT_EQ(city, 3);
    return looks;
}

}  // namespace Norvane::Testing
