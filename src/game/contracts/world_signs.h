// The cost signs that stand over the pads, and the parts of the screen that the HUD covers: what the guidance needs
// of the UI to keep the way to a goal in sight.
#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas/rect_transform.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

/// A sign over a pad, facing the camera. Figures on screen are in pixels from the bottom left.
class IPadSign {
public:
    virtual ~IPadSign() = default;

    virtual SceneObject& SignObject() const = 0;
    /// Whether it is drawn now, whole and inside the screen.
    virtual bool IsOnScreen() const = 0;
    /// Where its tip, the middle of its lower edge, is drawn; and where it would be drawn unmoved.
    virtual Vec2 Tip() const = 0;
    virtual Vec2 HomeTip() const = 0;
    /// What it covers on screen; with `withTopper`, also what stands over it.
    virtual Rect Area(bool withTopper = false) const = 0;

    /// Stands something over the sign, such as an arrow that points down at it, or nothing when null. Its origin is
    /// seen `gap` over the middle of the sign's top edge, and the sign counts `size`, across and up the screen from
    /// there, as its own. Both are in world units at the topper's own scale. So that nothing in between covers it, it
    /// stands at `depth` of the sign's distance from the camera, scaled down to look the same.
    virtual void Carry(Transform* topper, Vec2 size, float gap, float depth = 1) = 0;
    virtual Transform* Topper() const = 0;
    /// The topper grows in, or shrinks away, over a fraction of a second.
    virtual void ShowTopper(bool shown) = 0;
    /// Whether it is the count that the player reads as they pay: its pad still asks for something, and the player
    /// stands on the pad, or is drawn over the sign, which no short move clears. Then it comes before every other
    /// sign.
    virtual bool IsStoodOn() const { return false; }
    /// Where the picture on its pad, which tells what the pad takes, is drawn; none where it has none or it does not
    /// show.
    virtual std::optional<Rect> PictureArea() const { return std::nullopt; }
    /// How far its tip may stand from where it would stand unmoved after its short moves, in from the edge of the
    /// screen and off what else is drawn there, and a pixel over for rounding: in pixels at 960 high.
    virtual float ShortReach() const = 0;
};

/// A count that the player reads where they stand: the sign of the pad stood on, or of one whose sign the figure covers
/// a step short of it, the count of the pallet they load or take from, or what the customer whose ring they stand in
/// still waits for. In pixels from the bottom left.
struct CountStoodOn {
    /// What draws it.
    const SceneObject* count = nullptr;
    /// Where it is read, even while it waits for a mark that does not give way to move off it.
    Rect read{};
    /// The room about where it stands unmoved that its short moves take.
    Rect room{};
};

/// What else keeps its own space on screen: a part of the HUD that covers the world, a mark drawn over the world,
/// such as an arrow, "MAX" over a stack or a machine's upgrade button, that words and bubbles keep off, the player's
/// figure, head to shoes, which nothing drawn over the world covers, or a ring drawn flat on the ground where the
/// player does something, such as a stall's sell ring, which what stands over the world keeps off where it can; or
/// something of the world that the player looks for, a customer, a worker, a pad, a pallet or a building, which the HUD
/// fades over.
NAMED_ENUM(ScreenPartKind, ScreenCover, WorldMark, PlayerFigure, GroundMark, InSight);

/// What a thing of the world that the player looks for is: a person, drawn as a figure with its limbs, a place, a
/// pad's mark or a pallet's boards, or a building, a bench, a machine or a house being built, which only the HUD keeps
/// off, by fading over it, as it is too large for what stands over the world to keep off.
enum class SightKind : std::uint8_t { Figure, Place, Building };

/// Kept by the UI, which every pad sign and every part of the HUD over the world tells when it shows and hides.
class IScreenLayout {
public:
    virtual ~IScreenLayout() = default;
    /// What the header, the buttons, the stick, the cards and the counters cover now, in pixels from the bottom left;
    /// it holds until the next call.
    virtual const std::vector<Rect>& Covered() const = 0;
    /// The parts of the HUD that `Covered` measures, in the same order; it holds until the next call.
    virtual const std::vector<Ref<Transform>>& CoverParts() const = 0;
    /// Every sign whose pad is shown.
    virtual std::vector<IPadSign*> Signs() const = 0;
    /// Whether the rectangle lies inside the screen and under nothing of the HUD.
    bool IsClear(const Rect& area) const;
    /// Whether nothing of the HUD covers any part of the rectangle, wherever it lies.
    bool IsUncovered(const Rect& area) const;

    virtual void AddSign(IPadSign& sign) = 0;
    virtual void RemoveSign(IPadSign& sign) = 0;
    /// The counts that the player reads where they stand, the one place where what is drawn over the world learns
    /// them: of the signs, as they stand now; of the rest, as each told it this frame, or in the frame before until it
    /// tells again. Mostly none, now and then one, a pad's sign and a pallet's count at most together.
    virtual std::vector<CountStoodOn> CountsStoodOn() const = 0;
    /// A count other than a pad's sign tells, once it is placed, that the player reads it where they stand this frame.
    virtual void TellStoodOn(const CountStoodOn& count) = 0;

    /// Where each mark that shows is drawn now, in pixels from the bottom left, but those under `but`; without
    /// `givingWay`, but those that move off the signs themselves, as the words over a stack do; with `within`, only
    /// those that meet it.
    virtual std::vector<Rect> Marks(const Transform* but = nullptr, bool givingWay = true,
                                    const Rect* within = nullptr) const = 0;
    /// Whether any of those marks meets the area, gathering none of them.
    virtual bool AnyMarkMeets(const Rect& area, const Transform* but = nullptr, bool givingWay = true) const = 0;
    /// Whether any sign that shows, with what stands on it, meets the area, gathering none of them.
    virtual bool AnySignMeets(const Rect& area) const = 0;
    /// Whether the object stands on a sign, as the arrow over the goal's does, so that it moves with the sign.
    virtual bool StandsOnASign(const Transform& topper) const = 0;
    /// Measures the parts of every kind, unless they have been this frame: before a mark is put back where it stands
    /// unmoved to be placed again, so that the rest of the frame counts it where it is drawn.
    virtual void Measure() const = 0;
    /// Where the player's figure is drawn now, head to shoes, first, and then what it carries, such as its stack, where
    /// that shows; empty while neither does. It holds until the next call.
    virtual const std::vector<Rect>& Figures() const = 0;
    /// Whether the area lies within half the screen's height of where the player's figure stands: no figure is drawn
    /// farther from it, so that what lies farther need not have the figure measured.
    virtual bool IsNearTheFigure(const Rect& area) const = 0;
    /// Where the marks that show and the player's figure are drawn, as `Marks` and `Figures` give them, but only where
    /// they have been asked for this frame already, so that reading them measures nothing; else none.
    virtual std::span<const Rect> MarksMeasured() const = 0;
    virtual std::span<const Rect> FiguresMeasured() const = 0;
    /// The share of the box round a ring's ellipse, across and along, that the rectangle inside the ellipse spans: what
    /// `Ground` keeps of each ring.
    static constexpr float kRingInside = 0.70710678f;
    /// Where each ring on the ground that shows is drawn now, measured once a frame, as the rectangle inside its
    /// ellipse; none where the layout keeps none.
    virtual const std::vector<Rect>& Ground() const {
        static const std::vector<Rect> none;
        return none;
    }
    /// Where each thing of the world that the player looks for is drawn now, a person, a pad, a pallet or a building,
    /// as the HUD fades over them: read afresh every third frame, and held between; none where the layout keeps none.
    virtual std::span<const Rect> Sights() const { return {}; }
    /// Where the things of that kind are drawn now, but those that `but` stands under or beside, as a speaker or the
    /// stack a figure carries, or that stand under `but`; with `standingIn`, only those that stand within it on
    /// screen. Each is measured once a frame, at the first ask of any; those that stand behind the camera or too far
    /// off the screen to be drawn on it are not measured at all.
    virtual std::vector<Rect> SightsBut(SightKind /*kind*/, const Transform& /*but*/,
                                        const Rect* /*standingIn*/ = nullptr) const {
        return {};
    }
    /// A part of the HUD, or a mark, that shows, or no longer does. A mark that `givesWay` moves off the signs itself;
    /// what lies under `leftOut`, such as what a figure carries, is not measured as part of it: of the player's figure,
    /// it is measured as a piece of its own.
    virtual void Add(ScreenPartKind kind, Transform& part, bool givesWay = false,
                     const Transform* leftOut = nullptr) = 0;
    virtual void Remove(ScreenPartKind kind, Transform& part) = 0;
};

/// Whether the two rectangles share more than an edge.
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline bool IScreenLayout::IsUncovered(const Rect& area) const {
    return std::ranges::none_of(Covered(), [&](const Rect& cover) { return Overlap(area, cover); });
}

inline bool IScreenLayout::IsClear(const Rect& area) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    if (area.min.x < 0 || area.min.y < 0 || area.max.x > screen.x || area.max.y > screen.y) return false;
    return IsUncovered(area);
}

}  // namespace Norvane::Kestro
