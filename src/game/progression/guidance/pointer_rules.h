// What the next-goal pointer decides, as functions of plain data that it gathers each frame: whether what it points at
// is in view, whether the arrow on a sign has gone too far to point, what a tutorial's arrow asks for, what an order's
// customer waits for, whether the player stands at the step, what the bubble over them says, and which place the arrow
// stands over. Pixels are counted at 960 high unless said otherwise.
#pragma once

#include "game/progression/guidance/goal_route.h"
#include "game/progression/guidance/way_choice.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Norvane::Kestro {

/// How far off on the ground a pad lies within a short walk, where the player sees it beside them: its sign and the
/// arrow over it in the clear view are enough, though an edge of it lies under the HUD.
inline constexpr float kShortWalk = 4.5f;
/// How far apart two places stand on the ground.
float ApartOnGround(Vec3 one, Vec3 other);

/// The pixels to spare round an arrow that stands free, as it bobs, for it to come into view.
inline constexpr float kArrowSpare = 6;
/// How near to the HUD what an arrow points at may come: nearer, it touches it, and reads as a part of it.
inline constexpr float kTouching = 2;
/// How far back within its short reach a sign that had gone too far comes before it carries the arrow again.
inline constexpr float kWellBack = 12;
/// How far clear of the player's figure an arrow that stands free must be drawn to come into view: a player walking by
/// it carries its edge along the figure's by more than a few pixels between frames, and the arrow would blink.
inline constexpr float kClearOfTheFigure = 16;

/// An arrow that stands free over its place: whether it has popped up whole, rather than growing in or shrinking
/// away, and where it is drawn then (none where it draws nothing); and whether it has risen over the player's figure,
/// which it would be drawn on, so that it stands over the player's head rather than over its place.
struct FreeArrowSeen {
    bool isPoppedUp = false;
    std::optional<Rect> drawn;
    bool hasRisen = false;
};

/// What is seen of the place that the pointer judges, on a screen whose HUD covers `covers`, in pixels from the bottom
/// left.
struct ViewInputs {
    /// What it is: a tutorial's arrow that the pointer does not point at; the place that the pointer's own arrow stands
    /// free over; or a pad whose sign carries that arrow.
    enum class Kind { TutorialArrow, FreeArrow, Sign };
    Kind kind = Kind::TutorialArrow;
    Rect screen;
    std::span<const Rect> covers;
    /// Where the place is seen: its middle on the screen, and its depth, none or less behind the camera.
    Vec3 seen{0};
    /// Whether it counted as in view last frame.
    bool wasInView = false;
    /// Whether the player stands at it with it in the reach of their tool, as at the tree they chop, where the foot
    /// arrow does not lead.
    bool isAtTheStep = false;
    /// The tutorial's arrow, which is the place itself, or the pointer's own that stands free over it.
    FreeArrowSeen arrow;
    /// Of a tutorial's arrow: whether it shows the player a model, or is one that the pointer has hidden.
    bool showsAModel = false;
    /// Of the place under the pointer's own free arrow: where it is drawn without the arrow; none where it draws
    /// nothing.
    std::optional<Rect> placeDrawn;
    /// Of a sign: whether it is whole on screen, and its area with the arrow over it.
    bool isSignOnScreen = false;
    Rect signArea;
    /// How far off on the ground the player stands from the pad; none while there is no player.
    std::optional<float> playerApart;
    /// Where the pad's own mark is drawn; none where it has none.
    std::optional<Rect> padDrawn;
};

/// The parts of what is seen of the place that are costly to measure, as a walk through its models: `IsInView` asks
/// for each only where its judgement needs it, after the middle of the place is found in the clear view, and in this
/// order. `Model` is a tutorial's arrow's `showsAModel`; `Arrow` the free arrow as seen, but whether it has risen;
/// `Risen` whether it has; `Place` the place's `placeDrawn`; `Sign` whether the sign is on screen, its area, and how
/// far off the player stands; `Pad` the pad's `padDrawn`.
enum class ViewPart { Model, Arrow, Risen, Place, Sign, Pad };

/// The steps of `IsInView`, in the order that it asks them. Whether the middle of a place seen at `seen` (its depth
/// none or less behind the camera) is in the clear view, before anything of it need be measured.
bool IsMiddleInView(Vec3 seen, const Rect& screen, std::span<const Rect> covers);
/// Whether an arrow that stands free over its place shows whole and clear of the HUD, with `kArrowSpare` pixels round
/// it unless it was in view already; one that has not popped up is not judged.
bool IsArrowInView(const FreeArrowSeen& arrow, const Rect& screen, std::span<const Rect> covers, bool wasInView);
/// Whether what of the place under a free arrow is on screen touches nothing of the HUD: the place may reach past the
/// edge of the screen while the arrow over it shows whole.
bool IsPlaceClear(const std::optional<Rect>& drawn, const Rect& screen, std::span<const Rect> covers);
/// Whether a pad's sign shows whole, with the arrow over it, clear of the HUD and not touching it.
bool IsSignInView(bool isOnScreen, const Rect& area, const Rect& screen, std::span<const Rect> covers);
/// Whether the player stands so far from the pad that it must show clear of the HUD as well as its sign.
bool MustThePadShow(std::optional<float> playerApart);
/// Whether no part of the pad as drawn lies under the HUD.
bool IsPadClear(const std::optional<Rect>& drawn, std::span<const Rect> covers);

/// Whether an arrow that stands free, drawn at `drawn`, lies on the player's figure or on what it carries (`figures`),
/// on a screen `screenHeight` high: one that was not in view last frame comes into view only `kClearOfTheFigure`
/// pixels clear of them, and one that was stays so while it touches none.
bool IsOnTheFigure(const Rect& drawn, std::span<const Rect> figures, float screenHeight, bool wasInView);
/// Whether the pointer's own arrow, drawn at `drawn`, lies on any of what it gives way to (`under`): another pad's or
/// pallet's count, a ring on the ground that is not the step's own, a character that it does not point at. Judged as
/// `IsOnTheFigure` is: one out of view comes back only `kClearOfTheFigure` pixels clear of them.
bool LiesOnAnyOf(const Rect& drawn, std::span<const Rect> under, float screenHeight, bool wasInView);
/// Where the arrow over a sign stands, as the sign counts it: the room over its own top edge, within its area with
/// what stands on it.
Rect TopperRoom(const Rect& whole, const Rect& own);

/// Whether the place and what marks it are drawn on screen, under nothing of the HUD. Its middle must be in the clear
/// view. A tutorial's arrow must show a model, and show whole and clear once it has popped up. The pointer's own free
/// arrow must do that too, and what of its place is on screen must not touch the HUD. A pad's sign must show whole,
/// with the arrow over it, clear of the HUD and not touching it; and no part of the pad as drawn may lie under the HUD,
/// unless the player stands within `kShortWalk` of it. The pointer's own free arrow that has risen over the player's
/// head points at the player, and at the grass beside them, rather than at the customer or the tree beyond: it is in
/// view only while its place is in the reach of the player's tool, as the tree they chop, where it stands over one who
/// is there. A tutorial's arrow is the tutorial's own to place. A free arrow comes into view only with `kArrowSpare`
/// pixels round it, and stays in view without them, for at the edge of the screen its bob moves it a pixel or so
/// across. What is costly to see is measured into `in` as it is needed, by `measures.Measure(in, part)`.
template <class Measures>
bool IsInView(ViewInputs& in, const Measures& measures) {
    const std::span<const Rect> covers = in.covers;
    const Rect& screen = in.screen;
    if (!IsMiddleInView(in.seen, screen, covers)) return false;
    switch (in.kind) {
        case ViewInputs::Kind::TutorialArrow:
            measures.Measure(in, ViewPart::Model);
            if (!in.showsAModel) return false;
            measures.Measure(in, ViewPart::Arrow);
            return IsArrowInView(in.arrow, screen, covers, in.wasInView);
        case ViewInputs::Kind::FreeArrow:
            measures.Measure(in, ViewPart::Arrow);
            if (!IsArrowInView(in.arrow, screen, covers, in.wasInView)) return false;
            measures.Measure(in, ViewPart::Risen);
            if (in.arrow.hasRisen && !in.isAtTheStep) return false;
            measures.Measure(in, ViewPart::Place);
            return IsPlaceClear(in.placeDrawn, screen, covers);
        case ViewInputs::Kind::Sign:
            measures.Measure(in, ViewPart::Sign);
            if (!IsSignInView(in.isSignOnScreen, in.signArea, screen, covers)) return false;
            if (!MustThePadShow(in.playerApart)) return true;
            measures.Measure(in, ViewPart::Pad);
            return IsPadClear(in.padDrawn, covers);
    }
    return false;
}
/// As the other, of inputs that hold all that is seen already.
bool IsInView(const ViewInputs& inputs);

/// The sign that carries the arrow over the goal, as it stands this frame, in pixels on the screen.
struct SignSeen {
    /// Whether it carries something.
    bool hasTopper = false;
    /// Where its tip is drawn, and where it would be unmoved.
    Vec2 tip{0}, homeTip{0};
    /// How far its tip may stand from where it would be unmoved after its short moves, at 960 high
    /// (`IPadSign::ShortReach`); and the screen's height over 960.
    float shortReach = 0, scale = 1;
    /// Its area with what stands on it, and its own.
    Rect whole, own;
    /// Whether it had gone too far last frame.
    bool wasAway = false;
};

/// Whether the arrow on the sign cannot point down at it where the player sees it so: the room over the sign's top
/// edge lies on the player's figure or on what it carries (`figures`), or the sign has moved farther off its pad than
/// its short reach, as up over the head of a player who stands before it, where the arrow would point at the player.
/// Gone farther, it carries the arrow again only once `kWellBack` pixels back within its reach.
bool IsTopperAway(const SignSeen& sign, std::span<const Rect> figures);

/// Which of the pads, standing `padsAt`, lies under a tutorial's arrow standing at `arrow`: the first within 2 m on
/// the ground; none where none does.
std::optional<std::size_t> PadUnderArrow(Vec3 arrow, std::span<const Vec3> padsAt);

/// What a tutorial's arrow at `arrow` asks for in the city, where it stands over no pad: near a machine's entry that
/// takes more, as the new sawmill's, a unit of what the entry is fed; near a stand, anything to sell; nothing where it
/// stands over a tree or a rock, which gives the goods already. With it, the id of the entry or the stand.
struct ArrowGoal {
    RouteGoal goal;
    std::string at;
};
std::optional<ArrowGoal> WhatTheArrowAsks(Vec3 arrow, const RouteCity& city);

/// A timed order as the pointer sees it: whether it runs (begun, not done, and its time not up), what it asks for, and
/// what has been brought.
struct OrderSeen {
    bool isRunning = false;
    const OrderedMap<std::string, int>& asked;
    const OrderedMap<std::string, int>& brought;
};

/// What the order still asks for, while it runs and the player carries some of it in `stack`, or some of it lies ready
/// in `city` to be picked up and brought; none else, where its customer does not wait for the player.
std::optional<RouteCounts> WhatTheCustomerWaitsFor(const OrderSeen& order, const RouteCounts& stack,
                                                   const RouteCity& city);
/// Whether the stack holds some of what is asked.
bool CarriesAny(const RouteCounts& asked, const RouteCounts& stack);
/// Whether the stack holds all of what is asked, as what the customer waits for.
bool CarriesAll(const RouteCounts& asked, const RouteCounts& stack);

/// What tells whether the player stands at the step: whether the step's trigger is there and on, and holds the
/// player; whether the reach of the player's tool is there and on, and holds a part of the step, as of a tree or a
/// rock, which has no trigger of its own.
struct StepSensed {
    bool isTriggerOn = false, triggerHoldsPlayer = false;
    bool isReachOn = false, reachHoldsStep = false;
};
bool IsAtTheStep(const StepSensed& sensed);

/// What the bubble over a player at a goal they cannot do yet says of the first step: the text's key, and what fills
/// it in order: the products, each said as an amount of it (`UI_GOAL_SOME_<PRODUCT>`), or the tool to buy.
struct HintWords {
    std::string_view key;
    std::vector<std::string> some;
    std::optional<std::string> tool;

    bool operator==(const HintWords&) const = default;
};
HintWords HintFor(const RouteStep& step);

/// Which place the pointer's arrow stands over, for the way chosen and the first step on it where that has a place
/// (`step`): the step's place, the pad, the customer, the last step, or none, where it leads to a tutorial's arrow
/// that stands over the place itself; which offset it stands at, low over the ring before an order's customer, as
/// over a pad, rather than high over her head and the ground behind her; and whether the foot arrow shows the pad's
/// icon.
struct Aim {
    enum class Place { None, Step, Pad, Customer, LastStep };
    enum class Offset { OverPad, OverSource, OnGround };
    Place place = Place::None;
    Offset offset = Offset::OverSource;
    /// Whether the way is the tutorial's own arrow, and not the pointer's.
    bool isTutorialArrow = false;

    bool operator==(const Aim&) const = default;
};
Aim AimFor(WayChoice::Kind chosen, const RouteStep* step);

}  // namespace Norvane::Kestro
