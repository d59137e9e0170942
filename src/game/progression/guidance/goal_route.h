#pragma once

// The way to what a goal asks for, reckoned from a plain picture of the city: where the player must go first when they
// carry none of it. Nothing here reads the scene, so that any city can be made up to ask it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace Norvane::Kestro {

/// Amounts by product id; coins are "MONEY".
using RouteCounts = std::map<std::string, int, std::less<>>;

/// What the city holds, as far as the way to a goal goes.
struct RouteCity {
    /// A tree, a rock, a field: it gives its product to one who works it with a tool of its type, while it stands;
    /// and some, as a tree that bears apples or a dune that hides shells, give another once they are worked out.
    struct Spot {
        std::string id, product, tool;
        Vec3 at{0};
        bool isActive = true;
        std::string finalProduct;
    };
    /// A pile that the player may take from or feed: a machine's pallet, a store, the coins beside a stand.
    struct Pile {
        std::string id;
        Vec3 at{0};
        /// What it is meant for: only these count, whatever else an empty pile would take.
        std::vector<std::string> takes;
        RouteCounts holds;
        /// Whether it takes no more now.
        bool isFull = false;
    };
    /// What a built machine makes leaves by its exit, from what its entries for that exit are fed.
    struct Line {
        Pile exit;
        std::vector<Pile> entries;
    };
    /// A place that counts nothing: a stand, which buys whatever is carried; the bench, which sells the tools.
    struct Place {
        std::string id;
        Vec3 at{0};
        bool isOpen = true;
    };
    /// A tool that works spots of its type. Whether it is on sale and can be paid for is kept only while it is not
    /// owned.
    struct Tool {
        std::string type, id;
        bool isOwned = false, isOnSale = false, canPay = false;
    };
    struct Player {
        Vec3 at{0};
        RouteCounts stack;
        /// Whether the stack takes nothing more, so that nothing can be picked up before some of it is put down.
        bool isStackFull = false;
        /// Whole coins.
        int coins = 0;
    };

    std::vector<Spot> spots;
    std::vector<Line> lines;
    /// Piles that are no machine's: stores and the coins on a pallet.
    std::vector<Pile> stores;
    std::vector<Place> stands;
    std::optional<Place> bench;
    std::vector<Tool> tools;
    Player player;
};

/// What a goal still asks for. A stand's tutorial asks for anything that can be sold. Where it stands, where that is
/// known: a spot nearer than it is on the way to it.
struct RouteGoal {
    RouteCounts needs;
    bool takesAnything = false;
    std::optional<Vec3> at;

    bool operator==(const RouteGoal&) const = default;
};

/// The first place on the way.
struct RouteStep {
    enum class Kind { Spot, Exit, Entry, Store, Pallet, Stand, Bench };

    Kind kind = Kind::Spot;
    std::string id;
    Vec3 at{0};
    /// What of the goal's needs this is the way to: a product, or "MONEY".
    std::string fetching;
    /// What the player comes away with: a product, "MONEY", or at an entry what the machine makes of what they bring.
    std::string gives;
    /// At an entry, what the player feeds it; at the bench, the tool to buy.
    std::string brings, tool;
    /// What is had there is to be sold for coins.
    bool toSell = false;
    /// What is fetched lies ready there to be picked up, on a pile or at a machine's exit, rather than to be worked or
    /// made first.
    bool liesReady = false;
    float distance = 0;

    bool operator==(const RouteStep&) const = default;
};

/// Whether the player can pay some of that product now: a unit carried, or for "MONEY" a whole coin.
bool CanPayNow(const RouteCity::Player& player, std::string_view product);
/// Whether some of that product lies ready to be picked up in the city: on a store, or at the exit of a machine that
/// makes it.
bool LiesReady(const RouteCity& city, std::string_view product);

/// Where the player must go first for what the goal asks: goods that lie ready on a pile or at a machine's exit before
/// any that must be worked or made first, and else nearest first: a spot that a tool they own works, and that
/// gives it or gives it once worked out, a pile that holds some, a machine's entry that they can feed with what they
/// carry (unless it is full; with their stack full, before the machine's exit), and back along the chain to what feeds
/// it; for coins, those on a pallet, or else a stand to sell at; where no tool of theirs works a spot that would give
/// it, the bench once the tool is on sale and can be paid, or else the coins for it. Where all that would give it is
/// worked out, the nearest such spot, which grows back. With a full stack, where the way would pick something up, it
/// leads first to where what is carried is put down: a machine's entry that takes some, nearest first, else a stand to
/// sell it. None when the goal can be done now, with a unit carried of what it asks or, where it asks for no goods, a
/// whole coin, unless the coins fall short and goods carried sell or coins lie on a pallet, which come first; or when
/// nothing in the city leads to it. But where the goal, whose place is known, also asks for goods of which nothing is
/// carried, and that a pile holds ready or a spot gives at once, as stone from a rock, with such a place nearer than
/// the goal and room in the stack, that place comes first: the player picks them up and brings both together, rather
/// than walking away from the rock beside them to pay a part.
std::optional<RouteStep> RouteTo(const RouteGoal& goal, const RouteCity& city);

}  // namespace Norvane::Kestro
