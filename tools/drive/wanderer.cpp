/*
 * Plays for a given time by rolling between letting the bot play, strolling, following the arrow,
 * paying a pad in part and walking about empty-handed. Wander surveys the city anew for each roll,
 * and the activities move the player through WalkTo and StandStill, which heed the shared
 * _deadline on the player's simulated clock. An activity answers false when it found nothing to
 * do. Frames run inside these calls, so the game has to be looked up again after them.
 */
#include "drive/wanderer.h"

#include "game/contracts/menu_constants.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "platform/paths/paths.h"

namespace Norvane::Drive {

using namespace Kestro;

namespace {

const std::string kMoney = "MONEY";
constexpr double kLongestWalk = 20;

std::optional<GameView> PlayedGame() {
    const std::optional<GameView> game = GameView::Current();
    return game && game->IsPlaying() ? game : std::nullopt;
}

bool IsFree() {
    const auto game = PlayedGame();
    const std::vector<std::string> menus = game ? game->Menus() : std::vector<std::string>();
    return !menus.empty() && menus.back() == MenuConstants::MAIN_MENU;
}

int Carrying(const std::string& product) {
    const auto game = PlayedGame();
    // Money is read as a currency, not from the carried goods, and rounded down: 12.9 counts as
    // 12.
    return !game               ? 0
           : product == kMoney ? SaturatingCast(std::floor(game->Currency("money")))
                               : game->Carried().Get(product);
}

float GroundDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

/// The pads that ask for more of something than the player has of it.
std::vector<const Survey::Area*> PadsAskingForMore(const Survey& city) {
    std::vector<const Survey::Area*> pads;
    for (const Survey::Area& area : city.areas) {
        // With 5 owed, having 3 qualifies; having 0 or 5 does not, as then nothing or everything
        // could be paid. One such product is enough for the pad.
        const bool asksForMore = std::ranges::any_of(area.owed, [](const auto& owed) {
            const int has = Carrying(owed.first);
            return has > 0 && has < owed.second;
        });
        if (asksForMore) pads.push_back(&area);
    }
    return pads;
}

std::optional<Vec3> PlayerAt() {
    const auto game = PlayedGame();
    return game ? game->PlayerPosition() : std::nullopt;
}

}  // namespace

Wanderer::Wanderer(Player& player, std::uint64_t seed) : _player(player), _bot(player), _random(seed) {
    _player.UseThumb(true, _random.Next());
}

Wanderer::~Wanderer() {
    // Runs also when an exception cuts Wander short, so the player is not left with the thumb on.
    _player.UseThumb(false);
}

Json Wanderer::Done() const {
    return Json::Object{{"stops", _stops},
                        {"partPayments", _partPayments},
                        {"emptyHanded", _emptyHanded},
                        {"followed", _followed},
                        {"botSeconds", std::round(_botSeconds * 10) / 10}};
}

bool Wanderer::IsOver() const {
    return _player.Now() >= _deadline;
}

void Wanderer::Wander(double seconds) {
    // Upper bounds for a roll from 0 to 99, not shares: the bot gets 10 in 100, strolling 20, the
    // arrow 25, paying in part 30 and walking about empty-handed the remaining 15.
    constexpr int kBot = 10, kStroll = 30, kFollow = 55, kPayInPart = 85;
    _deadline = _player.Now() + seconds;
    while (!IsOver()) {
        // The bot closes what is open over the world, and waits out a shot; which is no play of its own.
        if (!IsFree()) {
            const double botSeconds = _botSeconds;
            LetTheBotPlay(0.5);
            _botSeconds = botSeconds;
            continue;
        }
        // IsFree has just found a game and no frame has run since, so there is one to dereference.
        const Survey city(*PlayedGame());
        const int roll = _random.Range(0, 100);
        const bool done = roll < kBot         ? LetTheBotPlay(_random.Range(5.0f, 15.0f))
                          : roll < kStroll    ? Stroll()
                          : roll < kFollow    ? FollowTheArrow()
                          : roll < kPayInPart ? PayInPart(city)
                                              : WalkAboutEmptyHanded(city);
        // An activity that found nothing to do may have run no frame at all. Falling back on the
        // bot lets time pass; otherwise the loop could go round without the clock moving.
        if (!done && !Stroll()) LetTheBotPlay(_random.Range(2.0f, 5.0f));
    }
    _player.HoldStick(Vec2(0));
}

bool Wanderer::LetTheBotPlay(double seconds) {
    const double start = _player.Now();
    _intent = "letting the bot play";
    // Cut to the time left: asked for 15 seconds with 4 to go, it plays 4. The sum below takes the
    // time that really passed, not the time asked for.
    _bot.Play(std::min(seconds, _deadline - start), Bot::Goal::None);
    _botSeconds += _player.Now() - start;
    return true;
}

bool Wanderer::Stroll() {
    const std::optional<Vec3> place = SomewhereNear(2, 9);
    if (!place) return false;
    WalkTo(*place, "strolling", 0.5f);
    StandStill(0.3, 3);
    ++_stops;
    return true;
}

bool Wanderer::FollowTheArrow() {
    const auto* pointer = GetScenes().FindComponent<NextGoalPointer>();
    const Transform* target = pointer ? pointer->Target() : nullptr;
    const std::optional<Vec3> at = PlayerAt();
    if (!target || !at) return false;
    // Part of the way, as someone who stops to look; or all of it, and a while on the spot.
    const Vec3 place = target->Position();
    const float from = GroundDistance(*at, place), share = _random.Value() < 0.4f ? 1 : _random.Range(0.3f, 0.9f);
    // With 10 to go and a share of 0.7, the walk is abandoned once 3 or less remains. For a share
    // of 1 this stays false and the walk runs to its end.
    const auto farEnough = [&] {
        const std::optional<Vec3> now = PlayerAt();
        return share < 1 && now && GroundDistance(*now, place) <= from * (1 - share);
    };
    WalkTo(place, "following the arrow", 0.3f, farEnough);
    StandStill(share < 1 ? 0.3 : 1, share < 1 ? 2 : 4);
    ++_followed;
    ++_stops;
    return true;
}

bool Wanderer::PayInPart(const Survey& city) {
    if (const std::vector<const Survey::Area*> pads = PadsAskingForMore(city); !pads.empty()) {
        PayPartAndWalkOff(*pads[_random.Range(0, static_cast<int>(pads.size()))]);
        return true;
    }
    // Fetches a few of what a pad asks for, fewer than it asks, and brings them.
    std::vector<std::pair<std::string, int>> wanted;
    for (const Survey::Area& area : city.areas) {
        for (const auto& [product, amount] : area.owed) {
            // At least 2 must be owed, because fewer than that has to leave one or more to fetch.
            if (product != kMoney && amount >= 2 && city.carried.Get(product) == 0)
                wanted.emplace_back(product, amount);
        }
    }
    if (wanted.empty()) return false;
    const auto& [product, amount] = wanted[_random.Range(0, static_cast<int>(wanted.size()))];
    if (!FetchAFew(product, amount, city)) return false;
    if (!IsFree() || IsOver()) return true;
    // What the pads owe may have changed during the fetching. Any pad that fits may be chosen, not
    // only the one that the goods were fetched for.
    const Survey now(*PlayedGame());
    if (const std::vector<const Survey::Area*> pads = PadsAskingForMore(now); !pads.empty())
        PayPartAndWalkOff(*pads[_random.Range(0, static_cast<int>(pads.size()))]);
    return true;
}

void Wanderer::PayPartAndWalkOff(const Survey::Area& pad) {
    if (PayAt(pad)) ++_partPayments;
    if (const std::optional<Vec3> away = SomewhereNear(3, 7)) WalkTo(*away, "walking off " + pad.id);
    StandStill(0.5, 3);
    ++_stops;
    if (PlayedGame() && PlayedGame()->Carried().empty()) ++_emptyHanded;
}

bool Wanderer::FetchAFew(const std::string& product, int fewerThan, const Survey& city) {
    constexpr float kWorkingDistance = 1.1f;
    constexpr double kPatience = 15;
    // With 8 asked and room for 5, between 1 and 5 are fetched; with 4 asked and the same room,
    // between 1 and 3.
    const int most = std::min(fewerThan - 1, city.Room());
    if (most < 1) return false;
    const int want = _random.Range(1, most + 1);
    const auto enough = [&] { return IsOver() || Carrying(product) >= want; };
    const auto gives = [&](const Survey::Tray& tray) { return tray.gives && tray.deposit->GetAmount(product) > 0; };
    const Survey::Spot* spot = city.Nearest(city.spots, [&](const Survey::Spot& candidate) {
        return candidate.isActive() && std::ranges::count(candidate.yields, product) > 0;
    });
    if (const Survey::Tray* tray = city.Nearest(city.trays, gives)) {
        // Giving enough as the reason to abandon ends the walk as soon as the goods are in hand;
        // WalkTo then answers false and the wait is skipped.
        if (WalkTo(tray->place, "taking a few " + product, 0.3f, enough)) _player.WaitUntil(enough, kPatience);
    } else if (spot) {
        // A point 1.1 from the spot, on the side where the player stood at the survey, so that the
        // player stops beside it and not on it.
        const Vec3 beside = spot->place + Normalized(city.player - spot->place) * kWorkingDistance;
        // A spot can run out before there is enough, so its live state ends the wait too.
        if (WalkTo(beside, "farming a few " + product, 0.15f, enough))
            _player.WaitUntil([&] { return enough() || !spot->isActive(); }, kPatience);
    } else {
        return false;
    }
    return true;
}

bool Wanderer::PayAt(const Survey::Area& area) {
    constexpr double kPatience = 0.8, kLongestStay = 12;
    if (!WalkTo(area.place, "paying part of " + area.id)) return false;
    const auto belongings = [] {
        const auto game = PlayedGame();
        return game ? std::pair(game->Carried(), game->Currency("money"))
                    : std::pair(OrderedMap<std::string, int>(), 0.0);
    };
    // Some walk off as soon as the first has gone.
    const bool hasty = _random.Value() < 0.3f;
    bool paid = false;
    for (const double end = _player.Now() + kLongestStay; _player.Now() < end && !IsOver();) {
        // The capture notes the belongings once, before the wait, so each round looks for the next
        // change. A stretch of 0.8 seconds without one ends the stay.
        if (!_player.WaitUntil([&, before = belongings()] { return IsOver() || belongings() != before; }, kPatience))
            break;
        paid = true;
        if (hasty) break;
    }
    return paid;
}

bool Wanderer::WalkAboutEmptyHanded(const Survey& city) {
    if (!city.carried.empty()) {
        // Hands over what a pad takes first.
        const Survey::Area* pad = city.Nearest(city.areas, [&](const Survey::Area& area) {
            return std::ranges::any_of(city.carried,
                                       [&](const auto& entry) { return area.owed.Contains(entry.first); });
        });
        if (!pad) return false;
        PayAt(*pad);
        // With something still in hand the walk would not be empty-handed, so it is neither made
        // nor counted, though the turn is used.
        if (!PlayedGame() || !PlayedGame()->Carried().empty()) return true;
    }
    if (!city.areas.empty() && _random.Value() < 0.5f) {
        const Survey::Area& pad = city.areas[_random.Range(0, static_cast<int>(city.areas.size()))];
        WalkTo(pad.place, "standing empty-handed on " + pad.id);
        StandStill(1, 3);
    }
    if (const std::optional<Vec3> away = SomewhereNear(3, 8)) WalkTo(*away, "walking about empty-handed");
    StandStill(0.5, 2.5);
    ++_emptyHanded;
    ++_stops;
    return true;
}

std::optional<Vec3> Wanderer::SomewhereNear(float least, float most) {
    constexpr int kTries = 10;
    const std::optional<Vec3> at = PlayerAt();
    WalkGrid* grid = at ? WalkGrid::Nearest(*at) : nullptr;
    // Tries up to ten random points in a ring around the player and takes the first that is
    // walkable. Without a position or a grid the loop does not run, and there is no place to
    // return.
    for (int tries = 0; grid && tries < kTries; ++tries) {
        const float angle = _random.Range(0.0f, 2 * glm::pi<float>()), distance = _random.Range(least, most);
        Vec3 place = *at + Vec3(std::cos(angle), 0, std::sin(angle)) * distance;
        if (grid->IsWalkable(place)) return place;
    }
    return std::nullopt;
}

bool Wanderer::WalkTo(Vec3 place, std::string intent, float reach, const std::function<bool()>& abandon) {
    _intent = std::move(intent);
    // The deadline joins whatever reason the caller gives, so false can mean that the time is up,
    // that 20 seconds were not enough or that abandon answered true.
    return _player.WalkTo(place, kLongestWalk, reach, [&] { return IsOver() || (abandon && abandon()); });
}

void Wanderer::StandStill(double least, double most) {
    // The stick is let go first, as it would otherwise keep pushing the player throughout the
    // wait.
    _player.HoldStick(Vec2(0));
    const double seconds = _random.Range(static_cast<float>(least), static_cast<float>(most));
    _player.Wait(std::min(seconds, _deadline - _player.Now()));
}

}  // namespace Norvane::Drive
