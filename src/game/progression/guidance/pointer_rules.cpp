/*
 * Answers questions about the goal arrow from plain values, keeping nothing between calls. Where
 * an answer could flicker from frame to frame, the caller passes in last frame's answer
 * (`wasInView`, `wasAway`), and the limit shifts with it, so the caller must feed each result
 * back. The screen checks are the steps that the `IsInView` template asks in order, stopping at
 * the first that fails. The rest turn arrows, orders and route steps into goals, hint texts and
 * places for the arrow.
 */
#include "game/progression/guidance/pointer_rules.h"

#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "platform/physics/shape.h"

#include <algorithm>

namespace Norvane::Kestro {

namespace {

/// Whether the arrow stands over a tree or a rock, which is where the goods come from already.
bool IsOverSpot(const RouteCity& city, Vec3 arrow) {
    constexpr float kOverSpot = 2;
    return std::ranges::any_of(city.spots,
                               [&](const RouteCity::Spot& spot) { return ApartOnGround(spot.at, arrow) < kOverSpot; });
}

/// Measures nothing: the inputs hold all that is seen.
struct AllSeen {
    void Measure(ViewInputs& /*inputs*/, ViewPart /*part*/) const {}
};

}  // namespace

float ApartOnGround(Vec3 one, Vec3 other) {
    return glm::distance(OnGround(one), OnGround(other));
}

bool IsMiddleInView(Vec3 seen, const Rect& screen, std::span<const Rect> covers) {
    const Vec2 point(seen);
    // The depth must be tested as well, since a point behind the camera can still give coordinates
    // that lie on the screen. The point is widened to one pixel to make an area for the check.
    return seen.z > 0 && IsInClearView(Rect{point, point + Vec2(1)}, screen, covers);
}

bool IsArrowInView(const FreeArrowSeen& arrow, const Rect& screen, std::span<const Rect> covers, bool wasInView) {
    // An arrow still growing in, or one that draws nothing, passes, so that it does not count as
    // out of view for want of anything to judge.
    if (!arrow.isPoppedUp || !arrow.drawn) return true;
    // The top edge serves as the screen's height, so `screen` must start at zero.
    const float spare = AtScreenHeight(wasInView ? 0 : kArrowSpare, screen.max.y);
    return IsInClearView(arrow.drawn->Grown(spare), screen, covers);
}

bool IsPlaceClear(const std::optional<Rect>& drawn, const Rect& screen, std::span<const Rect> covers) {
    // Cut to the screen first, so that only the HUD can fail it: a place from x = -50 to 100 is
    // judged as 0 to 100. One that draws nothing passes.
    return !drawn || IsInClearView(Rect{glm::max(drawn->min, screen.min), glm::min(drawn->max, screen.max)}, screen,
                                   covers, AtScreenHeight(kTouching, screen.max.y));
}

bool IsSignInView(bool isOnScreen, const Rect& area, const Rect& screen, std::span<const Rect> covers) {
    return isOnScreen && IsInClearView(area, screen, covers, AtScreenHeight(kTouching, screen.max.y));
}

bool MustThePadShow(std::optional<float> playerApart) {
    // With no player the distance is unknown, and the stricter check applies.
    return !playerApart || *playerApart > kShortWalk;
}

bool IsPadClear(const std::optional<Rect>& drawn, std::span<const Rect> covers) {
    return !drawn || std::ranges::none_of(covers, [&](const Rect& cover) { return Overlap(*drawn, cover); });
}

bool IsOnTheFigure(const Rect& drawn, std::span<const Rect> figures, float screenHeight, bool wasInView) {
    return LiesOnAnyOf(drawn, figures, screenHeight, wasInView);
}

bool LiesOnAnyOf(const Rect& drawn, std::span<const Rect> under, float screenHeight, bool wasInView) {
    // On a screen 960 high, an arrow 10 pixels from a figure stays in view if it was, but does not
    // come into view if it was not.
    const Rect near = drawn.Grown(wasInView ? 0 : AtScreenHeight(kClearOfTheFigure, screenHeight));
    return std::ranges::any_of(under, [&](const Rect& part) { return Overlap(near, part); });
}

Rect TopperRoom(const Rect& whole, const Rect& own) {
    // With `whole` from y = 100 to 180 and `own` ending at 150, the room is 150 to 180, over the
    // full width of `whole`.
    return {Vec2(whole.min.x, std::max(own.max.y, whole.min.y)), whole.max};
}

bool IsInView(const ViewInputs& inputs) {
    // The template takes inputs that a measurer may write to, so it works on a copy.
    ViewInputs seen = inputs;
    return IsInView(seen, AllSeen());
}

bool IsTopperAway(const SignSeen& sign, std::span<const Rect> figures) {
    if (!sign.hasTopper) return false;
    // With a reach of 40 at scale 1, the sign is away beyond 40 and returns at 28 or less; at
    // scale 2 these are 80 and 56.
    if (glm::distance(sign.tip, sign.homeTip) >
        (sign.wasAway ? sign.shortReach - kWellBack : sign.shortReach) * sign.scale)
        return true;
    // Where the sign counts what stands on it, at its full size: the room over its top edge.
    const Rect topper = TopperRoom(sign.whole, sign.own);
    return std::ranges::any_of(figures, [&](const Rect& figure) { return Overlap(topper, figure); });
}

std::optional<std::size_t> PadUnderArrow(Vec3 arrow, std::span<const Vec3> padsAt) {
    constexpr float kOverPad = 2;
    for (std::size_t i = 0; i < padsAt.size(); ++i) {
        if (ApartOnGround(padsAt[i], arrow) < kOverPad) return i;
    }
    return std::nullopt;
}

std::optional<ArrowGoal> WhatTheArrowAsks(Vec3 arrow, const RouteCity& city) {
    // The arrow stands where the tutorial's shot looks, over the machine rather than over its pallet.
    constexpr float kNear = 4;
    // Asked before the entries and stands, so a tree close to a machine still gives no goal.
    if (IsOverSpot(city, arrow)) return std::nullopt;
    // With empty hands, the way to an entry leads to where its goods come from.
    for (const RouteCity::Line& line : city.lines) {
        for (const RouteCity::Pile& pile : line.entries) {
            // The first entry that fits wins, not the nearest. `takes` must be known to hold
            // something before its front is read below.
            if (pile.isFull || pile.takes.empty() || ApartOnGround(pile.at, arrow) >= kNear) continue;
            return ArrowGoal{RouteGoal{.needs = {{pile.takes.front(), 1}}}, pile.id};
        }
    }
    // Reached only when no entry fits, so an entry within range wins over a nearer stand.
    const auto near = std::ranges::find_if(
        city.stands, [&](const RouteCity::Place& place) { return ApartOnGround(place.at, arrow) < kNear; });
    if (near == city.stands.end()) return std::nullopt;
    return ArrowGoal{RouteGoal{.takesAnything = true}, near->id};
}

std::optional<RouteCounts> WhatTheCustomerWaitsFor(const OrderSeen& order, const RouteCounts& stack,
                                                   const RouteCity& city) {
    if (!order.isRunning) return std::nullopt;
    RouteCounts wanted;
    bool canBring = false;
    for (const auto& [product, amount] : order.asked) {
        const int* done = order.brought.Find(product);
        const int left = amount - (done ? *done : 0);
        // Brought in full or beyond, a product drops out, so `wanted` holds only amounts above
        // zero.
        if (left <= 0) continue;
        wanted[product] = left;
        // One product at hand is enough for the whole remainder to be returned, including products
        // that cannot be had yet. With 5 asked and 3 brought, 2 are wanted.
        canBring = canBring || stack.contains(product) || LiesReady(city, product);
    }
    return canBring ? std::optional(std::move(wanted)) : std::nullopt;
}

bool CarriesAny(const RouteCounts& asked, const RouteCounts& stack) {
    // False when nothing is asked, whereas `CarriesAll` is then true.
    return std::ranges::any_of(asked, [&](const auto& need) { return need.second > 0 && stack.contains(need.first); });
}

bool CarriesAll(const RouteCounts& asked, const RouteCounts& stack) {
    return std::ranges::all_of(asked, [&](const auto& need) {
        const auto carried = stack.find(need.first);
        return need.second <= 0 || (carried != stack.end() && carried->second >= need.second);
    });
}

bool IsAtTheStep(const StepSensed& sensed) {
    return (sensed.isTriggerOn && sensed.triggerHoldsPlayer) || (sensed.isReachOn && sensed.reachHoldsStep);
}

HintWords HintFor(const RouteStep& step) {
    using Kind = RouteStep::Kind;
    switch (step.kind) {
        case Kind::Bench: return {"UI_GOAL_BUY_TOOL_FORMAT", {}, step.tool};
        case Kind::Pallet: return {"UI_GOAL_COLLECT_COINS"};
        case Kind::Stand: return {"UI_GOAL_SELL"};
        case Kind::Entry: return {"UI_GOAL_FEED_FORMAT", {step.brings, step.gives}};
        default:
            // Selling is asked first, so it decides the text even where `gives` and `fetching`
            // differ.
            if (step.toSell) return {"UI_GOAL_GET_TO_SELL_FORMAT", {step.gives}};
            if (step.gives != step.fetching) return {"UI_GOAL_GET_TO_MAKE_FORMAT", {step.gives, step.fetching}};
            return {"UI_GOAL_BRING_FORMAT", {step.gives}};
    }
}

Aim AimFor(WayChoice::Kind chosen, const RouteStep* step) {
    using Kind = WayChoice::Kind;
    using Place = Aim::Place;
    using Offset = Aim::Offset;
    // A step given here overrides `chosen`, which matters only when `step` is null.
    if (step) {
        const bool isOnTheGround = step->kind == RouteStep::Kind::Exit || step->kind == RouteStep::Kind::Entry ||
                                   step->kind == RouteStep::Kind::Pallet;
        return {Place::Step, isOnTheGround ? Offset::OnGround : Offset::OverSource};
    }
    switch (chosen) {
        case Kind::TutorialArrow: return {Place::None, Offset::OverSource, true};
        case Kind::Pad: return {Place::Pad, Offset::OverPad};
        case Kind::Customer: return {Place::Customer, Offset::OnGround};
        case Kind::CustomerRing:
        // The offset stays at its default, `OverSource`.
        case Kind::VanRing: return {Place::LastStep};
        case Kind::None: break;
    }
    return {};
}

}  // namespace Norvane::Kestro
