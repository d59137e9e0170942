// Keeps a sign in the world over its place, whole on screen, and tells the guidance where it and the HUD are drawn.
#pragma once

#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class CanvasGroup;
class Graphic;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {
class PriceAreaBehaviour;
class SensorBehaviour;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

/// On the root of a sign that faces the camera. It stands on its place, and moves only with it: where part of it would
/// be cut at the edge of the screen, it shifts in, by `_maxShift` pixels at most (at 960 high, and as much larger as
/// the screen is). Where even that would not do, it fades out until its place comes further in. It then moves off
/// whatever else is drawn there, within a short reach, or fades out for the moment, as `KeepClear` says; the goal's
/// sign shrinks instead. What stands on it slides across, its middle still over the sign, to keep whole and clear of
/// the HUD; its area counts it as drawn. With an arrow over it, it keeps a wider gap from the HUD, so that the arrow
/// does not read as pointing at a button. While the player stands in its pad's trigger and the pad still asks for
/// something, it is the count that the player reads as they pay: it shows whole and at its own size, over the pad's
/// front edge, clear of everything else, and what stands on it shrinks away meanwhile.
class OnScreenSign : public Component, public IPadSign {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject.Optional(_layout); }
    void WhenEnabled() override;
    void WhenDisabled() override;

    SceneObject& SignObject() const override { return GetObject(); }
    bool IsOnScreen() const override;
    Vec2 Tip() const override { return _tip; }
    Vec2 HomeTip() const override { return _homeTip; }
    Rect Area(bool withTopper) const override { return withTopper ? _areaWithTopper : _area; }

    void Carry(Transform* topper, Vec2 size, float gap, float depth = 1) override;
    Transform* Topper() const override { return _topper.Get(); }
    void ShowTopper(bool shown) override { _topperShown = shown; }
    bool IsStoodOn() const override { return _stoodOn; }
    float ShortReach() const override { return _maxClear + _maxShift + 1; }

private:
    void Place();
    /// Stands what the sign carries on it, slid along it to keep clear of the HUD.
    void PlaceTopper(const Camera& camera, const Rect& local);
    /// Whether the player stands in the trigger of the sign's pad, which still asks for something.
    bool FindStoodOn();
    /// Places the sign of the pad stood on over the pad's front edge, whole and at its own size, and moves it from
    /// there off all else drawn over the world that does not give way to it, by a short move at most; where none
    /// will do, off the HUD and the player's figure at least, and else it stays.
    void KeepInSight(const Camera& camera);
    /// The shift that brings the sign from its place to over the pad's front edge, on the camera's side.
    Vec2 FrontEdgeShift(const Camera& camera) const;
    Vec2 InSightShift(const Camera& camera) const;
    void Fade(float& value, bool towards) const;
    /// The least move across the screen, of at most `reach` pixels, that brings what stands on the sign inside the
    /// screen and clear of the HUD; none when no such move does.
    Vec2 TopperSlide(const Rect& topper, float reach) const;
    /// Where the sign stands clear, and at what size: a shift, and a scale about its place of 1 or less.
    struct Clearing {
        Vec2 shift{0};
        float scale = 1;
    };
    /// Moves the sign, and what stands on it, off the HUD, the player's figure, the marks and the labels placed before
    /// it this frame, by the least shift within `_maxClear` pixels (at 960 high); fades it out where none will do. The
    /// goal's sign gives way to the HUD and the player alone where it must; where even that move does not clear them,
    /// it shrinks about its place, down to `_leastScale`; where nothing clears it, it stays unless it would lie under
    /// the HUD or on the player.
    void KeepClear(const Camera& camera);
    std::optional<Clearing> ClearShift(const Camera& camera) const;
    /// Shrinks the sign, and what stands on it, about its place by `scale`, and moves both by `shift` on screen.
    void Apply(const Camera& camera, const Clearing& clearing);
    /// Brings the sign back to its own size, where it was shrunk.
    void Unshrink();
    /// Whether it stands clear of all that it keeps off where it is, unmoved.
    bool IsClearWhereItStands() const;
    /// What of the HUD it keeps off: with an arrow over it, from farther off.
    std::vector<Rect> Covers() const;
    /// What it never covers: that, the player's figure where it stands near, and the count of the pad stood on.
    std::vector<Rect> MustKeepOff() const;

    float _maxShift = 24, _maxClear = 40;
    /// The least the goal's sign shrinks to, where it still reads.
    float _leastScale = 0.6f;
    Vec2 _clearShift{0};
    /// How much the sign is shrunk now, so that it comes back to its own size before it is placed again.
    float _shrunk = 1;
    std::optional<Vec3> _home;
    Ref<CanvasGroup> _group;
    Ref<Transform> _topper;
    Vec3 _topperScale{1};
    Vec2 _topperSize{0};
    float _topperGap = 0, _topperDepth = 1, _topperGrowth = 0;
    bool _topperShown = true, _whole = false;
    Vec2 _tip{0}, _homeTip{0};
    Rect _area{}, _areaWithTopper{};
    IScreenLayout* _layout{};
    Connection _everyFrame;
    /// The sign's pad, and the trigger that takes its payments, found at the first place.
    Ref<Zandor::PriceAreaBehaviour> _pad;
    Ref<Zandor::SensorBehaviour> _padTrigger;
    bool _isPadFound = false, _stoodOn = false;
};

/// On what keeps its own space on screen over the world, of the kind its `_kind` names: a part of the HUD that covers
/// the world (a button, a counter, a card or the stick), or a mark that words and bubbles keep off (an arrow, a word
/// over a stack, or a button in the world). It tells the layout while it shows.
class ScreenPart : public Component {
public:
    explicit ScreenPart(ScreenPartKind kind = ScreenPartKind::ScreenCover) : _kind(kind) {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    ScreenPartKind Kind() const { return _kind; }
    bool GivesWay() const { return _givesWay; }

private:
    ScreenPartKind _kind;
    /// For a mark that moves off the signs itself, so that they need not keep off it.
    bool _givesWay = false;
    /// What is not measured as part of it, such as what the player's figure carries.
    Ref<Transform> _leftOut;
    IScreenLayout* _layout{};
};

/// A `ScreenPart` of the HUD, by the name that content gives it.
class ScreenCover : public ScreenPart {
public:
    ScreenCover() : ScreenPart(ScreenPartKind::ScreenCover) {}
};

/// A `ScreenPart` that marks something drawn over the world, by the name that content gives it.
class WorldMark : public ScreenPart {
public:
    WorldMark() : ScreenPart(ScreenPartKind::WorldMark) {}
};

/// A `ScreenPart` on the player's figure, which signs, labels, bubbles and words keep off.
class PlayerFigure : public ScreenPart {
public:
    PlayerFigure() : ScreenPart(ScreenPartKind::PlayerFigure) {}
};

/// Where a mark is drawn now, in pixels from the bottom left; none while it does not show.
std::optional<Rect> DrawnMark(const Transform& mark);

/// What a part of the HUD covers as it is drawn, in pixels from the bottom left: its rectangle, and all that it draws
/// beyond it.
Rect DrawnCover(const RectTransform& cover);

/// What the graphics of a part of the HUD, and of the active objects below it, draw: found by one walk, and walked
/// again only once something below it comes, goes, moves among its siblings, is switched on or off, or gains or loses
/// a graphic. Where they are drawn, and whether they show, is read afresh at each measure.
class DrawnPieces {
public:
    /// Adds to `area` what the graphics draw, as `DrawnCover` counts them.
    void AddTo(Rect& area, const RectTransform& cover);
    /// The first graphic on the part's own object, as `GetComponent` finds it; looked for again only once the
    /// object's components have changed.
    const Graphic* OwnGraphic(const Transform& part);

private:
    struct Piece {
        const RectTransform* rect;
        const Graphic* graphic;
    };
    void Walk(const Transform& at);

    std::vector<Piece> _pieces;
    /// Of the cover's tree when it was last walked; none before the first walk.
    std::optional<std::uint64_t> _version;
    /// False while a plain transform lies below, as no rectangle hears what changes under it.
    bool _kept = true;
    /// The own graphic, and the count and the last of the components when it was found.
    Ref<Graphic> _ownGraphic;
    std::optional<std::size_t> _componentCount;
    Ref<Component> _lastComponent;
};

/// The parts of one kind that show, and where each is drawn: measured at most once a frame, and again once a part
/// comes or goes. With `countsLeftOut`, what each part leaves out of itself, such as what a figure carries, is measured
/// too, as a piece of its own drawn after all the parts. With `skipsFarOff`, a part in the world that stands behind the
/// camera, or farther off the screen than half its height, is not measured: it is small beside the screen, and so
/// drawn wholly off it, as most of a busy city's marks are.
class DrawnParts {
public:
    using Measure = std::optional<Rect> (*)(const Transform& part, const Transform* leftOut, DrawnPieces& pieces);
    explicit DrawnParts(Measure measure, bool countsLeftOut = false, bool skipsFarOff = false)
        : _measure(measure), _countsLeftOut(countsLeftOut), _skipsFarOff(skipsFarOff) {}

    void Add(Transform& part, bool givesWay = false, const Transform* leftOut = nullptr);
    void Remove(Transform& part);
    /// Where each that shows is drawn, and then, where they are counted, what each leaves out; and which part each of
    /// the first is, in the same order. Both hold until the next call.
    const std::vector<Rect>& Drawn() const;
    const std::vector<Ref<Transform>>& Shown() const;
    /// Whether each that shows moves off the signs itself, in the same order.
    const std::vector<bool>& GivingWay() const;
    /// Whether the area lies within half the screen's height of where some part stands, measuring none.
    bool AnyNear(const Rect& area) const;

private:
    struct Held {
        Ref<Transform> part;
        mutable DrawnPieces pieces, leftOutPieces;
        bool givesWay = false;
        Ref<const Transform> leftOut;
        /// Whether it stands in the world, a model or on a canvas there, rather than on the screen's own canvas;
        /// found at its first measure.
        mutable std::optional<bool> inTheWorld;
    };
    void Refresh() const;
    /// Whether the part stands in the world where it cannot be drawn on the screen, `MayBeOnScreen` says.
    static bool IsFarOff(const Held& held, const Camera& camera, Vec2 screen);
    /// Where each part stands on screen this frame, as the camera sees it: found at the first ask of the frame, and
    /// again once a part comes or goes or the camera moves.
    const std::vector<Vec2>& Anchors(const Camera& camera) const;

    Measure _measure;
    bool _countsLeftOut, _skipsFarOff;
    std::vector<Held> _parts;
    mutable std::vector<Rect> _drawn;
    mutable std::vector<Ref<Transform>> _drawnParts;
    mutable std::vector<bool> _givingWay;
    mutable std::int64_t _frame = -1;
    mutable std::vector<Vec2> _anchors;
    mutable std::int64_t _anchorsFrame = -1;
    mutable std::optional<Lens> _anchorsLens;
};

class ScreenLayout : public IScreenLayout {
public:
    ScreenLayout();
    const std::vector<Rect>& Covered() const override { return _covers.Drawn(); }
    std::vector<IPadSign*> Signs() const override;

    void AddSign(IPadSign& sign) override;
    void RemoveSign(IPadSign& sign) override;
    std::vector<Rect> Marks(const Transform* but = nullptr, bool givingWay = true) const override;
    bool AnyMarkMeets(const Rect& area, const Transform* but = nullptr, bool givingWay = true) const override;
    bool AnySignMeets(const Rect& area) const override;
    bool StandsOnASign(const Transform& topper) const override;
    void Measure() const override {
        _covers.Drawn();
        _marks.Drawn();
        _figures.Drawn();
    }
    const std::vector<Rect>& Figures() const override { return _figures.Drawn(); }
    bool IsNearTheFigure(const Rect& area) const override { return _figures.AnyNear(area); }
    void Add(ScreenPartKind kind, Transform& part, bool givesWay = false, const Transform* leftOut = nullptr) override {
        Parts(kind).Add(part, givesWay, leftOut);
    }
    void Remove(ScreenPartKind kind, Transform& part) override { Parts(kind).Remove(part); }

private:
    DrawnParts& Parts(ScreenPartKind kind);
    /// Whether the mark at that place among those shown counts, as `Marks` picks them.
    bool IsCounted(std::size_t mark, const Transform* but, bool givingWay) const;

    std::vector<Ref<IPadSign>> _signs;
    DrawnParts _covers, _marks, _figures;
};

}  // namespace Norvane::Kestro
