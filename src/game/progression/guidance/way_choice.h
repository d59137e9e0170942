// Which way the next-goal pointer shows, and whether what it shows is in the clear view: functions of plain data, so
// that every case can be tried in a table.
#pragma once

#include "game/progression/guidance/next_goal.h"
#include "platform/core/math.h"

#include <optional>
#include <span>
#include <vector>

namespace Norvane::Kestro {

/// What the way to the next goal is chosen among.
struct WayInputs {
    /// Whether the player is to be shown the way now, and whether anything can be shown (no shot runs).
    bool isWanted = false, canPoint = false;
    /// The tutorials' arrows that show, oldest first: whether each is in the clear view.
    std::vector<bool> tutorialArrowsInView;
    /// Whether a timed order runs with its customer there, and the player carries some of what it still asks; and
    /// whether what they carry is all that it still asks.
    bool customerWaits = false, bringsTheWholeOrder = false;
    /// The open and shown pads, in their order, and what the player holds.
    std::vector<GoalPad> pads;
    RouteCity::Player player;
    /// Whether every pad of the city is paid; and whether the main customer's ring and the van's show.
    bool isCityPaid = false, customerRingShows = false, vanRingShows = false;
};

/// Where the way leads: to a tutorial's arrow or a pad (the `index` of it in the inputs), to the order's customer, or,
/// once the city is paid, to the main customer's ring and then to the van's.
struct WayChoice {
    enum class Kind { None, TutorialArrow, Customer, Pad, CustomerRing, VanRing };
    Kind kind = Kind::None;
    std::size_t index = 0;

    bool operator==(const WayChoice&) const = default;
};

/// Nothing while a shot runs. A running tutorial's arrow comes first, one in the clear view before the oldest; then,
/// at any time, the customer of an order whom the player carries something for, since an order runs out and comes
/// long after a city's first minutes; then the pad that `ChooseGoal` takes; then, with every pad paid, the van's ring
/// once it opens, or else the main customer's. All but the customer only while the way is wanted; and while it is, a
/// pad that takes some of the goods carried comes before a customer who would be brought only a part of the order,
/// for the way to what opened, or to what the player came back for, is not to be lost to an apple picked up on the
/// way. Coins in hand for a pad do not hold the customer up: the order runs out, and the coins keep.
WayChoice ChooseWay(const WayInputs& inputs);

/// Whether what is drawn at `drawn` (none while it lies behind the camera) shows whole on `screen`, under none of
/// `covers`, and `margin` pixels clear of them: what comes nearer than that touches the cover, and reads as a part of
/// it, as a place beside a button reads as the button. Rectangles that only share an edge do not overlap.
bool IsInClearView(const std::optional<Rect>& drawn, const Rect& screen, std::span<const Rect> covers,
                   float margin = 0);

}  // namespace Norvane::Kestro
