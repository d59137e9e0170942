// A bubble over its speaker, kept whole on screen and clear of what it gives way to.
#pragma once

#include "game/contracts/giving_way.h"
#include "game/contracts/screen_space.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {
class ICharactersSystem;
class SensorBehaviour;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IScreenLayout;

/// On the root of a bubble, or a label, that faces the camera. Where it would be cut at the edge of the screen, or
/// would cover a cost sign or the arrow over one, a word or an arrow drawn over the world, a label placed before it in
/// the frame, the HUD, the player's figure or another character than its speaker, or, where a shift in reach also
/// clears them, a ring on the ground or the picture on a pad near the player, it shifts, as little as it must: in from
/// the edge, then up or to a side, or down where neither will do, by `_maxShift` pixels at most (at 960 high) beyond
/// what brings it inside the screen, so that it still reads as said by its speaker, or as far as takes it past a ring
/// it would stand over the middle of; one `_besideTheFigure`, such as a pallet's count, which the player reads as they
/// load it, steps off the player's figure, and what it carries, beside the figure instead, where they cover it past
/// such a move, no farther than still reads as its own place's. While the trigger of its place, such as its pallet's,
/// or the `_trigger` it is given, such as the ring where an order's customer waits, holds the player, it is the count
/// they read there: placed with the signs, before the other bubbles and the words, which keep off it, it moves near its
/// place off all that it keeps off where it can, else off the HUD and the player's figure at least, and else stays,
/// hiding only under a mark that does not give way. It shows only while its place is on screen: a count is never pinned
/// at the edge over something else. One that `_yields`, such as a word said for a moment, is placed once all the rest
/// stand where they are drawn for the frame, so that it gives way to every other bubble, such as a machine's counters,
/// and to the words over the stacks, whichever showed first, and none of them moves off it. Its `_tail` slides back
/// along its lower edge, so as to keep pointing at the speaker. While the speaker is off screen, or where no shift
/// within reach clears all of those, the bubble hides for the moment, through the canvas group on its root, rather than
/// show cut or over anything else.
class OnScreenBubble : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    /// How much farther it has moved, in pixels, to keep off what is in its way, than what brought it inside the
    /// screen.
    float KeptOff() const { return _keptOff; }
    /// Where it was last drawn unmoved, with its tail, in pixels; none where it was not drawn.
    const std::optional<Rect>& Unmoved() const { return _unmoved; }
    /// Whether it was last placed as the count that the player reads on its place, which holds them.
    bool IsStoodOn() const { return _stoodOn; }

private:
    /// What it was last placed from, and how it was left.
    struct Placed {
        Lens seen;
        Rect local{};
        /// As far as anything could stand in its way, and what stood there.
        Rect reach{};
        Kestro::InTheWay way;
        /// Whether it was left hidden, and where it shows otherwise.
        bool hidden = false;
        std::optional<Rect> drawn;
        /// Whether that placing kept the shift that it began from, so that the same again would place it the same.
        bool settled = false;
        std::uint32_t version = 0;
        float alpha = 1;
        Vec2 tail{0};
        bool stoodOn = false;
        /// Where the player stands on its place, where it is read, or would be but for a mark in the way.
        std::optional<Rect> read;
    };

    /// What lies in its way within `reach`, on screen.
    Kestro::InTheWay WhatIsInTheWay(const Camera& camera, const Rect& reach) const;
    /// Whether nothing that it was placed from has changed since, nor has anything else moved it.
    bool IsAsPlaced(const Camera& camera) const;
    void Place();
    /// Whether the trigger of its place, found at the first ask, holds the player.
    bool HoldsThePlayer();
    /// Where the player stands on its place: tells where it is drawn, and the room about where it stands unmoved that
    /// its short moves take, for what is drawn at the feet to keep off.
    void TellWhereItIsRead() const;
    /// Where the player's figure is drawn with what it carries, as one box; none where it is not.
    std::optional<Rect> FigureDrawn() const;
    /// How far across it may move: its own width, and the width of the player's figure with what it carries.
    float AcrossTheFigure(const Rect& drawn) const;
    /// Where it may stand once the player's figure covers its place: near its place, or beside the figure with what it
    /// carries, to either side or over its head, `gap` clear of it, inside `room`.
    Rect NearOrBesideTheFigure(const Rect& drawn, const Rect& room, float gap) const;
    /// Where it may move to and still read as its own place's: inside `room`, from where it is drawn unmoved, as far
    /// as its own height up or down and `AcrossTheFigure` to either side, and never nearer where another count stands
    /// than to its own place.
    Rect NearItsPlace(const Rect& drawn, const Rect& room) const;
    /// `near` cut short, on each side, of halfway toward where another count stands.
    Rect OffTheOtherCounts(const Rect& drawn, Rect near) const;
    /// Where the player stands on its place: the least short move near its place off all that it keeps off, else off
    /// all but the rings on the ground; where the player's figure covers it, beside the figure, off all, else off the
    /// HUD and the figure; else `inside`. None where that still lies under a mark that does not give way. What is in
    /// its way is gathered into `placed`.
    std::optional<Vec2> WhereItIsRead(const Camera& camera, const Rect& drawn, const Rect& room, Vec2 inside,
                                      Placed& placed) const;
    /// The least move, within `within` or as far as takes it past a ring or a character, that clears it of what is in
    /// its way, as it is gathered into `placed`; none where none does.
    std::optional<Vec2> ClearPlace(const Camera& camera, const Rect& drawn, const Rect& room, float within, Vec2 before,
                                   Placed& placed) const;
    /// Where the player's figure, or what it carries, covers it past what a short move clears, it moves off them beside
    /// the figure, or above or below it, as far as the figure is wide and its own width beyond: a pallet's count is
    /// read there as the player loads it. What is in its way is gathered again, as far as that, into `placed`.
    std::optional<Vec2> BesideTheFigure(const Camera& camera, const Rect& drawn, const Rect& room, float within,
                                        Placed& placed) const;
    /// Where it meets a ring on the ground, or another character, that no shift within reach takes it off, it reaches
    /// as far as takes it past them, clear of all the rest too; what is in its way is gathered again, as far as that,
    /// into `placed`.
    std::optional<Vec2> OffTheGround(const Camera& camera, const Rect& drawn, const Rect& room, float within,
                                     Vec2 before, Placed& placed) const;
    /// `measured`, when given, is what is in its way this frame.
    void PlaceAfresh(const Camera* camera, Kestro::InTheWay* measured);
    /// Where it is drawn unmoved, with its tail; none where it is not drawn.
    std::optional<Rect> DrawnWithTail(const Camera* camera) const;
    /// Keeps how it was placed, and shows or hides it so.
    void Keep(Placed& placed, Vec2 before, bool hidden, std::optional<Rect> shown);
    /// Slides the tail back along the paper as far as the bubble moved, so that it still points at the speaker.
    void SlideTail(const Rect& drawn, Vec2 shift);

    Ref<RectTransform> _tail;
    Ref<CanvasGroup> _group;
    /// In pixels at 960 high: kept between the bubble and the edge of the screen, and between it and a sign.
    float _margin = 6, _gap = 4;
    float _maxShift = 40;
    bool _besideTheFigure = false, _yields = false;
    /// Whether the player stands on its place this frame, and so it has been placed with the signs.
    bool _stoodOn = false, _placedWithTheSigns = false;
    /// The trigger of its place: given, or found at the first ask.
    Ref<Zandor::SensorBehaviour> _trigger;
    bool _isTriggerFound = false;
    /// Where it stands unmoved, and where it was last left, in its parent's space.
    std::optional<Vec3> _home, _set;
    std::optional<Vec2> _tailHome;
    Vec2 _shift{0};
    float _keptOff = 0;
    std::optional<Rect> _unmoved;
    std::optional<Placed> _placed;
    IScreenLayout* _layout{};
    Zandor::ICharactersSystem* _characters{};
    Connection _everyFrame, _withTheSigns;
};

}  // namespace Norvane::Kestro
