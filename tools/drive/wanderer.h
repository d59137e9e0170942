#pragma once

#include "drive/bot.h"

namespace Norvane::Drive {

/// Plays as a new player does, where the bot never stands: it holds the stick with a thumb, so that the stick shows,
/// stops anywhere, follows the arrow part of the way, pays a pad in part and walks off, and walks about empty-handed.
/// Stretches of the bot's play in between keep the game moving on. One seed gives one walk.
class Wanderer {
public:
    Wanderer(Player& player, std::uint64_t seed);
    ~Wanderer();
    Wanderer(const Wanderer&) = delete;
    Wanderer& operator=(const Wanderer&) = delete;

    /// For that long.
    void Wander(double seconds);

    /// How often it has done each thing so far: {"stops", "partPayments", "emptyHanded", "followed", "botSeconds"}.
    Json Done() const;
    /// Its latest errand, in words.
    const std::string& Intent() const { return _intent; }

private:
    /// Each runs one errand, or answers false when there is nothing of its kind to do.
    bool LetTheBotPlay(double seconds);
    bool Stroll();
    bool FollowTheArrow();
    bool PayInPart(const Survey& city);
    void PayPartAndWalkOff(const Survey::Area& pad);
    bool WalkAboutEmptyHanded(const Survey& city);

    /// Brings some of the product, fewer than `fewerThan`; false when it cannot be had here and now.
    bool FetchAFew(const std::string& product, int fewerThan, const Survey& city);
    /// Stands on the pad until it takes nothing more; whether it took any.
    bool PayAt(const Survey::Area& area);
    /// A walkable place a few steps away in a random direction, or none.
    std::optional<Vec3> SomewhereNear(float least, float most);
    bool WalkTo(Vec3 place, std::string intent, float reach = 0.3f, const std::function<bool()>& abandon = nullptr);
    void StandStill(double least, double most);
    bool IsOver() const;

    Player& _player;
    Bot _bot;
    Random _random;
    double _deadline = 0, _botSeconds = 0;
    int _stops = 0, _partPayments = 0, _emptyHanded = 0, _followed = 0;
    std::string _intent;
};

}  // namespace Norvane::Drive
