// Where the edge arrow stands: a function of rectangles alone, so that crowded borders can be tried in a table.
#pragma once

#include "platform/core/math.h"

#include <optional>
#include <vector>

namespace Norvane::Kestro {

/// What the edge arrow is placed among, all in one space (pixels or canvas units, either way up).
struct EdgeScene {
    Rect screen;
    /// The part of the screen at whose border the arrow stands; what lies outside the screen does not count.
    Rect clearView;
    /// The cost signs that show: the arrow never covers one.
    std::vector<Rect> signs;
    /// The HUD as it is drawn.
    std::vector<Rect> covers;
    Rect player;
    /// The line toward what the arrow leads to: from the player's place, the way to the goal.
    Vec2 from{0};
    Vec2 towards{0, -1};
    /// Half the arrow's size.
    Vec2 half{0};

    bool operator==(const EdgeScene&) const = default;
};

/// Where the middle of the arrow stands: on the border of the clear view (its whole self inside it) where the line
/// leaves it, or, where that spot is taken, the nearest spot along the border either way that is clear of the signs,
/// the HUD and the player. Where no spot on the border is clear of all three the player gives way first, then the
/// HUD, never a sign; none when even that leaves no spot. It never steps in from the border.
std::optional<Vec2> PlaceOnEdge(const EdgeScene& scene);

/// The clear view of a screen for an arrow `size` across: the screen within `margin` of its edges, and off a band of
/// the HUD along an edge that it spans, as the header does, so that an arrow on its border stands at the screen's edge
/// or just inside that band. A cover counts toward an edge's band where the arrow would not fit between it and the
/// edge; the band spans the edge where no gap between such covers, nor at the ends, is as wide as half the arrow.
Rect ClearViewOf(const Rect& screen, const std::vector<Rect>& covers, Vec2 size, float margin);

/// Where the line from `from` (brought inside `border` first) toward `towards` leaves `border`.
Vec2 WhereTheLineLeaves(const Rect& border, Vec2 from, Vec2 towards);

}  // namespace Norvane::Kestro
