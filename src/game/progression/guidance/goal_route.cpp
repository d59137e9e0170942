#include "game/progression/guidance/goal_route.h"

#include <algorithm>
#include <tuple>

namespace Norvane::Kestro {

namespace {

constexpr std::string_view kCoins = "MONEY";
/// How far back along a chain of machines the way is looked for: planks from logs, bricks from stone, and so on.
constexpr int kLongestChain = 3;

int AmountOf(const RouteCounts& counts, std::string_view product) {
    const auto found = counts.find(product);
    return found == counts.end() ? 0 : found->second;
}

bool HoldsAny(const RouteCounts& counts) {
    return std::ranges::any_of(counts, [](const auto& held) { return held.second > 0; });
}

/// Whether the step comes before the best so far: goods that lie ready before those to be worked or made, and else
/// the nearer.
bool IsBetter(const RouteStep& step, const std::optional<RouteStep>& best) {
    return !best || std::tuple(!step.liesReady, step.distance) < std::tuple(!best->liesReady, best->distance);
}

/// Looks for the nearest place on the way to one product, and keeps what it learns of the tools lacked.
class Search {
public:
    /// With `regrowing`, a spot that is worked out counts as if it stood: it grows back.
    explicit Search(const RouteCity& city, bool regrowing = false) : _city(city), _regrowing(regrowing) {}

    std::optional<RouteStep> To(std::string_view product, int depth = 0) {
        if (product == kCoins) return ToCoins();
        std::optional<RouteStep> best;
        const auto keep = [&](std::optional<RouteStep> step) {
            if (step && IsBetter(*step, best)) best = std::move(step);
        };
        for (const RouteCity::Spot& spot : _city.spots) {
            if (!Stands(spot) || (spot.product != product && spot.finalProduct != product)) continue;
            if (Works(spot.tool)) {
                keep(At(RouteStep::Kind::Spot, spot.id, spot.at, std::string(product)));
            } else if (!std::ranges::count(_toolsLacked, spot.tool)) {
                _toolsLacked.push_back(spot.tool);
            }
        }
        for (const RouteCity::Pile& store : _city.stores) {
            if (Takes(store, product) && AmountOf(store.holds, product) > 0)
                keep(Ready(At(RouteStep::Kind::Store, store.id, store.at, std::string(product))));
        }
        for (const RouteCity::Line& line : _city.lines) {
            if (!Takes(line.exit, product)) continue;
            const auto atExit = [&] {
                return At(RouteStep::Kind::Exit, line.exit.id, line.exit.at, std::string(product));
            };
            // Some now, or some soon while the machine is fed; else it wants feeding first. With a full stack nothing
            // more can be picked up, so what it carries for the machine goes in first.
            const bool hasSome = AmountOf(line.exit.holds, product) > 0;
            if (hasSome && !_city.player.isStackFull) {
                keep(Ready(atExit()));
                continue;
            }
            for (const RouteCity::Pile& entry : line.entries) {
                const auto carried = std::ranges::find_if(
                    entry.takes, [&](const std::string& fed) { return AmountOf(_city.player.stack, fed) > 0; });
                // A full entry takes nothing of what is carried, and what it holds comes out at the exit.
                if (carried != entry.takes.end() && !entry.isFull) {
                    std::optional<RouteStep> feeding =
                        At(RouteStep::Kind::Entry, entry.id, entry.at, std::string(product));
                    feeding->brings = *carried;
                    keep(std::move(feeding));
                } else if (hasSome || HoldsAny(entry.holds)) {
                    keep(atExit());
                } else if (depth < kLongestChain) {
                    for (const std::string& fed : entry.takes) keep(To(fed, depth + 1));
                }
            }
        }
        return best;
    }

    /// Coins on a pallet, nearest first; else a stand to sell what is carried; with empty hands, whatever can be
    /// worked, to sell. Coins that lie about are had at once, where selling is a step further, so a pallet comes first
    /// even where a stand is nearer.
    std::optional<RouteStep> ToCoins() {
        std::optional<RouteStep> best;
        const auto keep = [&](std::optional<RouteStep> step) {
            if (step && (!best || step->distance < best->distance)) best = std::move(step);
        };
        for (const RouteCity::Pile& pallet : _city.stores) {
            if (AmountOf(pallet.holds, kCoins) > 0)
                keep(At(RouteStep::Kind::Pallet, pallet.id, pallet.at, std::string(kCoins)));
        }
        if (best) return best;
        if (HoldsAny(_city.player.stack)) {
            for (const RouteCity::Place& stand : _city.stands) {
                if (stand.isOpen) keep(At(RouteStep::Kind::Stand, stand.id, stand.at, std::string(kCoins)));
            }
        }
        const bool canSell = std::ranges::any_of(_city.stands, &RouteCity::Place::isOpen);
        if (best || !canSell) return best;
        return ToWork(true);
    }

    /// The nearest spot that a tool of the player's works, whatever it gives.
    std::optional<RouteStep> ToWork(bool toSell) const {
        std::optional<RouteStep> best;
        for (const RouteCity::Spot& spot : _city.spots) {
            if (!Stands(spot) || !Works(spot.tool)) continue;
            std::optional<RouteStep> step = At(RouteStep::Kind::Spot, spot.id, spot.at, spot.product);
            step->toSell = toSell;
            if (!best || step->distance < best->distance) best = std::move(step);
        }
        return best;
    }

    /// The bench, once the tool is on sale and can be paid; else the coins for it.
    std::optional<RouteStep> ToTool(std::string_view type) {
        const auto tool = std::ranges::find(_city.tools, type, &RouteCity::Tool::type);
        if (tool == _city.tools.end() || !tool->isOnSale || !_city.bench || !_city.bench->isOpen) return std::nullopt;
        if (!tool->canPay) return ToCoins();
        std::optional<RouteStep> step = At(RouteStep::Kind::Bench, _city.bench->id, _city.bench->at, tool->id);
        step->tool = tool->id;
        return step;
    }

    /// Where what is carried can be put down: the nearest entry of a machine that takes some of it and is not full,
    /// where it is used; else the nearest open stand, where it is sold.
    std::optional<RouteStep> ToUnload() const {
        std::optional<RouteStep> best;
        for (const RouteCity::Line& line : _city.lines) {
            for (const RouteCity::Pile& entry : line.entries) {
                const auto carried = std::ranges::find_if(
                    entry.takes, [&](const std::string& fed) { return AmountOf(_city.player.stack, fed) > 0; });
                if (entry.isFull || carried == entry.takes.end()) continue;
                std::optional<RouteStep> step = At(RouteStep::Kind::Entry, entry.id, entry.at,
                                                   line.exit.takes.empty() ? *carried : line.exit.takes.front());
                step->brings = *carried;
                if (!best || step->distance < best->distance) best = std::move(step);
            }
        }
        if (best) return best;
        for (const RouteCity::Place& stand : _city.stands) {
            if (!stand.isOpen) continue;
            std::optional<RouteStep> step = At(RouteStep::Kind::Stand, stand.id, stand.at, std::string(kCoins));
            if (!best || step->distance < best->distance) best = std::move(step);
        }
        return best;
    }

    const std::vector<std::string>& ToolsLacked() const { return _toolsLacked; }

private:
    bool Stands(const RouteCity::Spot& spot) const { return spot.isActive || _regrowing; }
    bool Works(std::string_view tool) const {
        return std::ranges::any_of(_city.tools,
                                   [&](const RouteCity::Tool& owned) { return owned.isOwned && owned.type == tool; });
    }
    static bool Takes(const RouteCity::Pile& pile, std::string_view product) {
        return std::ranges::count(pile.takes, product) > 0;
    }
    static std::optional<RouteStep> Ready(std::optional<RouteStep> step) {
        step->liesReady = true;
        return step;
    }
    std::optional<RouteStep> At(RouteStep::Kind kind, const std::string& id, Vec3 at, std::string gives) const {
        RouteStep step{.kind = kind, .id = id, .at = at, .gives = std::move(gives)};
        step.distance = glm::distance(at, _city.player.at);
        return step;
    }

    const RouteCity& _city;
    bool _regrowing = false;
    std::vector<std::string> _toolsLacked;
};

}  // namespace

bool CanPayNow(const RouteCity::Player& player, std::string_view product) {
    return product == kCoins ? player.coins >= 1 : AmountOf(player.stack, product) > 0;
}

bool LiesReady(const RouteCity& city, std::string_view product) {
    const auto holds = [&](const RouteCity::Pile& pile) {
        return std::ranges::count(pile.takes, product) > 0 && AmountOf(pile.holds, product) > 0;
    };
    return std::ranges::any_of(city.stores, holds) ||
           std::ranges::any_of(city.lines, [&](const RouteCity::Line& line) { return holds(line.exit); });
}

namespace {

/// With a full stack nothing more can be picked up: the way to a tree, a rock, a store or an exit goes first to where
/// what is carried is put down, used or sold, where there is such a place.
std::optional<RouteStep> UnloadingFirst(std::optional<RouteStep> step, const RouteCity& city) {
    using Kind = RouteStep::Kind;
    if (!step || !city.player.isStackFull || !HoldsAny(city.player.stack) ||
        (step->kind != Kind::Spot && step->kind != Kind::Store && step->kind != Kind::Exit))
        return step;
    std::optional<RouteStep> unload = Search(city).ToUnload();
    if (!unload) return step;
    unload->fetching = step->fetching;
    return unload;
}

/// Of the goods that the goal asks and the player carries none of, a pile where some lie ready, or else the spot
/// nearest to the player that gives some at once, where it is nearer than the goal and the stack has room: none else.
std::optional<RouteStep> OnTheWay(const RouteGoal& goal, const RouteCity& city) {
    if (!goal.at || city.player.isStackFull) return std::nullopt;
    const float toGoal = glm::distance(*goal.at, city.player.at);
    std::optional<RouteStep> best;
    for (const auto& [product, amount] : goal.needs) {
        if (amount <= 0 || product == kCoins || CanPayNow(city.player, product)) continue;
        std::optional<RouteStep> step = Search(city).To(product);
        if (!step || (step->kind != RouteStep::Kind::Spot && !step->liesReady) || step->gives != product ||
            step->distance >= toGoal || !IsBetter(*step, best))
            continue;
        best = std::move(step);
        best->fetching = product;
    }
    return best;
}

/// The way as if the stack had room.
std::optional<RouteStep> FirstStep(const RouteGoal& goal, const RouteCity& city) {
    Search search(city);
    if (goal.takesAnything) {
        if (HoldsAny(city.player.stack)) return std::nullopt;
        std::optional<RouteStep> step = search.ToWork(false);
        if (step) step->fetching = step->gives;
        return step;
    }
    const bool asksForGoods =
        std::ranges::any_of(goal.needs, [](const auto& need) { return need.second > 0 && need.first != kCoins; });
    std::vector<std::string> wanted;
    for (const auto& [product, amount] : goal.needs) {
        if (amount <= 0) continue;
        // One thing that can be paid now is enough: the goal is where to go. Goods come first, so coins in hand are
        // enough only where it asks for nothing else.
        const bool paysNow = CanPayNow(city.player, product);
        if (paysNow && product != kCoins) return OnTheWay(goal, city);
        if (paysNow && !asksForGoods) {
            // Coins in hand that fall short of the price, with goods carried that sell or coins lying on a pallet:
            // those are turned into coins first, for the player who pays in what they hold comes back all the same.
            if (city.player.coins >= amount) return std::nullopt;
            std::optional<RouteStep> more = search.ToCoins();
            if (!more || (more->kind != RouteStep::Kind::Pallet && more->kind != RouteStep::Kind::Stand))
                return std::nullopt;
            more->fetching = product;
            return more;
        }
        if (!paysNow) wanted.push_back(product);
    }
    std::optional<RouteStep> best;
    const auto keep = [&](std::optional<RouteStep> step, const std::string& product) {
        if (!step || !IsBetter(*step, best)) return;
        best = std::move(step);
        best->fetching = product;
    };
    for (const std::string& product : wanted) keep(search.To(product), product);
    if (best) return best;
    // Nothing that the player can work leads there: the tools that would.
    for (const std::string& product : wanted) {
        Search again(city);
        again.To(product);
        for (const std::string& tool : again.ToolsLacked()) keep(again.ToTool(tool), product);
    }
    if (best) return best;
    // Every spot that would give it is worked out for now: the nearest, to wait for it there.
    Search regrowing(city, true);
    for (const std::string& product : wanted) keep(regrowing.To(product), product);
    return best;
}

}  // namespace

std::optional<RouteStep> RouteTo(const RouteGoal& goal, const RouteCity& city) {
    return UnloadingFirst(FirstStep(goal, city), city);
}

}  // namespace Norvane::Kestro
