#pragma once

// Which open price area the way leads to next: the one rule that the pointer and the compass share.

#include "framework/core/price_areas/price_areas.h"
#include "game/progression/guidance/goal_route.h"
#include "game/progression/guidance/look_again.h"

namespace Norvane::Zandor {
class ICharactersSystem;
class ICurrenciesSystem;
class IDepositsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

/// Whether the first thing that it asks for is coins.
bool AsksForCoinsFirst(const Zandor::IPriceAreaController& area);

/// What the pad still asks for, in whole units, coins as "MONEY".
RouteCounts NeedsOf(const Zandor::IPriceAreaModel& model);

/// What the pad still asks for, as `NeedsOf`, and where it stands, where it is drawn.
RouteGoal PadGoal(const Zandor::IPriceAreaController& area);

/// An open pad, as the choice of the next goal sees it.
struct GoalPad {
    /// What it still asks for, coins as "MONEY".
    RouteCounts needs;
    bool asksForCoinsFirst = false;
    /// Whether something has been paid into it already.
    bool isPartPaid = false;
};

/// Whether the player can pay some of what the pad still asks now: a unit carried of goods that it asks, or, where it
/// asks for coins first, a whole coin.
bool CanPayIntoNow(const GoalPad& pad, const RouteCity::Player& player);

/// Whether the pad takes a unit that the player carries of the goods that it asks: coins in hand do not count, for
/// they keep, where what is carried is what the player came with.
bool TakesWhatIsCarried(const GoalPad& pad, const RouteCity::Player& player);

/// Whether the pad, paid into, still asks for something of which the player can pay nothing now, as `CanPayIntoNow`
/// judges: a player left standing on it with no word of where to go on is at a dead end.
bool IsLeftOwing(const GoalPad& pad, const RouteCity::Player& player);

/// Which of the pads, in their order, is the next goal; none when there is none. A pad paid in part comes first, so
/// that the way keeps leading to where more of what it still asks comes from until it is done, rather than to another
/// pad that the player could pay now; then, of pads alike in that, one that takes a unit that the player carries; then
/// one that the player can pay into now, where it asks for coins first, with a whole coin; then one that asks for coins
/// first; then the first.
std::optional<std::size_t> ChooseGoal(const std::vector<GoalPad>& pads, const RouteCity::Player& player);

/// What the player carries and their whole coins; where they stand is left out.
RouteCity::Player PlayerHoldings(const Zandor::ICharactersSystem& characters, Zandor::IDepositsSystem& deposits,
                                 Zandor::ICurrenciesSystem& currencies);

/// Whether the pad is paid in full but not yet complete: it asks for nothing more while it hides, and counts as
/// complete once it has gone.
bool IsPaidInFull(const Zandor::IPriceAreaController& area);

/// The price areas that are open and shown, and still ask for something, in their order, and each as the choice of the
/// next goal sees it.
struct OpenPads {
    Zandor::PriceAreaList areas;
    std::vector<GoalPad> pads;
};
OpenPads FindOpenPads(const Zandor::IPriceAreaSystem& areas);

/// The open pads, as `FindOpenPads` finds them, judged again only once a pad has opened, closed, shown, hidden or been
/// paid into. Each look reads only the pads kept open; every pad is read again a few times a second, and at every look
/// for a while after a change, as the pads that follow a paid one open over the next frames.
class OpenPadsWatch {
public:
    /// How often every pad is read, where nothing has changed among those kept open.
    static constexpr double kLookEvery = 0.25;
    /// How long every pad is read at every look after a change.
    static constexpr double kSettleSeconds = 2;

    /// Whether the open pads have changed since the last look, or this is the first, at `now` seconds on the game's
    /// clock; `Open` gives them.
    bool Look(const Zandor::IPriceAreaSystem& areas, double now);
    const OpenPads& Open() const { return _open; }
    /// Counts the changes to `Open`: it differs from what it was at a look that found them changed, or after `Forget`.
    std::uint64_t Generation() const { return _generation; }
    /// Let go of the pads, as when another city is entered; the next look finds them anew.
    void Forget();

private:
    /// What the open pads are found from: which pad, by the instance of its visual's object (none is 0), which is never
    /// another's, its state, whether it shows, and what has been paid into it while it is open. A pad without a visual
    /// is never open, whichever it is.
    struct Seen {
        int visual = 0;
        Zandor::EPriceAreaStatus status{};
        bool isShown = false;
        double paid = 0;

        bool operator==(const Seen&) const = default;
    };
    /// Reads the pad into `seen`, keeping the room that it has.
    static void Read(Zandor::IPriceAreaController& area, Seen& seen);
    /// Whether the pad is as it was seen.
    static bool IsAsSeen(Zandor::IPriceAreaController& area, const Seen& seen);

    OpenPads _open;
    std::vector<Seen> _seen, _now;
    /// Where in `_seen` each pad kept open is.
    std::vector<std::size_t> _openSeen;
    bool _isKnown = false;
    std::uint64_t _generation = 0;
    /// When every pad is read again, and when the pads have settled after a change.
    LookAgain _readAll, _settled;
};

/// Of the price areas that are open and shown, the one that `ChooseGoal` takes for what the player holds; null when
/// none is open.
std::shared_ptr<Zandor::IPriceAreaController> NextGoalArea(const Zandor::IPriceAreaSystem& areas,
                                                           const RouteCity::Player& player);

}  // namespace Norvane::Kestro
