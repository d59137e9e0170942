#pragma once

// When the way to the next goal is shown: all through the first city and the first minutes of each later one; after
// that for a player who needs it, that is once a while has passed with no progress, at once when something new opens,
// and at once when a pad paid into in part still asks for what the player has none of.

#include "game/progression/guidance/city_picture.h"
#include "game/progression/guidance/goal_route.h"
#include "game/progression/guidance/look_again.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class ICurrenciesSystem;
class IPriceAreaSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IRotatingOrdersService;

/// Decides from what happens and the time in the city alone, so that any day of play can be made up to ask it.
class GuideNeed {
public:
    /// How long a player may make no progress, in a later city after its first minutes, before the way shows again.
    static constexpr float kQuietSeconds = 20;

    /// A city is entered: the first one shows the way all through.
    void EnterCity(bool isFirstCity);
    /// Seconds pass in the city.
    void Tick(float seconds);
    /// A payment into a pad or a delivery to an order: the player knows what to do for now.
    void Progressed();
    /// Coins spent on something other than a pad, as a tool or an upgrade bought at a bench: the player, busy with it,
    /// has made no progress on what waits, and turns from the bench to ask where to go on. The way shows at once, until
    /// they make progress.
    void Bought();
    /// Coins come in, from a sale or as a reward: the player is busy, but nothing that waits has been paid, so the way
    /// to what opened or to where a pad left owing gets more from stays.
    void Earned();
    /// A new machine or pad opens: the way to it shows at once, until the player makes progress.
    void Opened();
    /// A pad paid into still asks for what the player can pay none of now: the way on, to where more of it comes
    /// from, shows at once, until the player makes progress again.
    void LeftOwing();
    /// Whether the way is wanted now, with the city's first `firstSeconds` shown whole.
    bool IsWanted(float firstSeconds) const;

private:
    bool _isFirstCity = true, _hasOpened = false, _isOwed = false, _hasBought = false;
    float _inCity = 0, _quiet = 0;
};

/// Feeds a `GuideNeed` from the game: once a later city's first minutes are over, it reads a few times a second what
/// was paid into the pads, the coins held, what the order has been brought, and how many pads are open; a change is an
/// event (coins that rise are `Earned`, coins spent with nothing paid into a pad are `Bought`), and so is a pad paid
/// into that `IsLeftOwing` by what the player holds. That a zone is built it hears from the
/// `CityChanges` that it listens to.
class GuideNeedWatch {
public:
    void InjectDependencies(Injector& inject);
    /// Hears from `changes` of the zones built, and has it look at the city each time it is asked.
    void Listen(CityChanges& changes);

    /// Whether the way is wanted now, `secondsInCity` into the city (fewer than last time: a city entered anew), for a
    /// player who holds `holdings`.
    bool IsWanted(bool isFirstCity, float secondsInCity, float firstSeconds, const RouteCity::Player& holdings = {});

private:
    /// What the watch compares from one look to the next. The open pads are kept by id, in order, with what has been
    /// paid into each: a pad paid and the next that opens in its place leave as many open as before.
    struct Census {
        double paid = 0, coins = 0;
        int delivered = 0;
        std::vector<std::pair<std::string, double>> openPads;
    };
    Census Count();
    /// Whether a pad paid into since the last look still asks for what the player can pay none of now.
    bool IsAnyLeftOwing(const Census& now, const RouteCity::Player& holdings) const;

    /// Looked at a few times a second: the quiet is counted in tens of seconds, and what opens shows a moment later.
    static constexpr double kLookEvery = 0.25;

    GuideNeed _need;
    Census _last;
    bool _hasLooked = false, _hasBaseline = false, _hasBuilt = false;
    CityChanges* _changes = nullptr;
    Connection _listening;
    float _lastSeconds = 0;
    /// The next look at the city, on the seconds in it.
    LookAgain _look;
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    Zandor::ICurrenciesSystem* _currenciesSystem{};
    IRotatingOrdersService* _rotatingOrders{};
};

}  // namespace Norvane::Kestro
