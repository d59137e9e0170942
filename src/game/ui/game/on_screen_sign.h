// Keeps a pad's cost sign in the world over its place, whole on screen and clear of what it gives way to. The parts
// that keep their own space on screen, and the layout that keeps where they are drawn, come with it.
#pragma once

#include "game/contracts/giving_way.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/ui/game/screen_layout.h"
#include "game/ui/game/screen_parts.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class CanvasGroup;
class SpriteRenderer;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {
class PriceAreaBehaviour;
class SensorBehaviour;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

struct DrawnNow;

/// On the root of a sign that faces the camera. It stands on its place, and moves only with it: where part of it would
/// be cut at the edge of the screen, it shifts in, by `_maxShift` pixels at most (at 960 high, and as much larger as
/// the screen is). Where even that would not do, it fades out until its place comes further in. It then moves off
/// whatever else is drawn there, within a short reach, or fades out for the moment, as `KeepClear` says; the goal's
/// sign shrinks instead. What stands on it slides across, its middle still over the sign, to keep whole and clear of
/// the HUD; its area counts it as drawn. With an arrow over it, it keeps a wider gap from the HUD, so that the arrow
/// does not read as pointing at a button. While the player stands in its pad's trigger and the pad still asks for
/// something, it is the count that the player reads as they pay: it shows whole and at its own size, over the pad's
/// front edge, clear of everything else, and what stands on it shrinks away meanwhile. So it is too while the player's
/// figure, or what it carries, is drawn over it where it stands, as when the player stops a step short of the pad, and
/// no short move clears it, so that it would only fade or shrink behind them; the arrow over it then stays over it,
/// unless the two find no room together.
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
    bool IsStoodOn() const override { return _stoodOn || _covered; }
    /// Where it is drawn at its own place, brought in from the edge of the screen, before it moves off anything.
    Rect HomeArea() const { return _homeArea; }
    float ShortReach() const override { return _maxClear + _maxShift + 1; }
    /// The picture named `_picture` beside the sign on its pad, drawn flat on the pad's square, as the camera draws
    /// it now.
    std::optional<Rect> PictureArea() const override;

private:
    void Place();
    /// Stands what the sign carries on it, slid along it to keep clear of the HUD.
    void PlaceTopper(const Camera& camera, const Rect& local);
    /// What the sign's pad asks for now: nothing, or something, of the player who stands in its trigger or not.
    enum class Asking : std::uint8_t { Nothing, FromAfar, OfThePlayerOnIt };
    /// Its pad and the trigger are found at the first ask.
    Asking FindAsking();
    /// The player's figure, and what it carries, where the sign stands near enough to meet them; else none.
    std::span<const Rect> FiguresNear() const;
    /// Places the sign of the pad stood on, or covered, over the pad's front edge, whole and at its own size, or beside
    /// the figure where the figure is drawn over it there, and moves it from there off all else drawn over the world
    /// that does not give way to it, by a short move at most; where none will do, off the HUD and the player's figure
    /// at least, and else it stays. A step short of the pad, the arrow over it comes along, or gives way where it must.
    void KeepInSight(const Camera& camera);
    /// The shift that brings the sign from its place to over the pad's front edge, on the camera's side.
    Vec2 FrontEdgeShift(const Camera& camera) const;
    /// Where the player's figure, or what it carries, is drawn over the sign over the front edge, the least move that
    /// clears it of them and of the HUD, beside or over them, within `NearItsPlace`; none where none does.
    Vec2 BesideTheFigure(const Camera& camera) const;
    /// Where `whole`, the sign with what stands on it or without, may move to and still read as its pad's: inside the
    /// screen, as far as its own width across, its own height up and half its height down.
    Rect NearItsPlace(const Camera& camera, const Rect& whole) const;
    /// What the count never covers: the HUD and the player's figure.
    std::vector<Rect> NeverCovered() const;
    /// The least move, within a short reach, that clears `whole`, the sign with what stands on it or without, of all
    /// else drawn over the world that does not give way to the count, or at least of the HUD and the player's figure,
    /// within `NearItsPlace`.
    std::optional<Vec2> InSightShift(const Camera& camera, const Rect& whole) const;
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
    /// the HUD or on the player. `ClearShift` finds where, and `KeepClear` shows it there, or fades it out where
    /// nothing clears it.
    std::optional<Clearing> ClearShift(const Camera& camera) const;
    void KeepClear(const Camera& camera, const std::optional<Clearing>& clearing);
    /// Where no short move clears it of all that it keeps off at its size, the goal's sign shrinks about its place, by
    /// tenths down to `_leastScale`, until one clears it of all, or at least of what it never covers.
    std::optional<Clearing> Shrunk(const std::vector<Rect>& all, const std::vector<Rect>& must, const Rect& room,
                                   float reach, float gap) const;
    /// Shrinks the sign, and what stands on it, about its place by `scale`, and moves both by `shift` on screen.
    void Apply(const Camera& camera, const Clearing& clearing);
    /// Brings the sign back to its own size, where it was shrunk.
    void Unshrink();
    /// As what it gives way to: the goal's sign, with the arrow over it, or another.
    Placer AsPlacer() const;
    /// What is drawn now, as the sign sees it; with an arrow over it, it keeps off the HUD from farther, and that is
    /// kept in `wideHud`.
    DrawnNow InItsWay(std::vector<Rect>& wideHud) const;

    float _maxShift = 24, _maxClear = 40;
    /// The name of the picture on the pad beside the sign, which tells what the pad takes; found as the sign shows.
    std::string _picture;
    Ref<SpriteRenderer> _pictureAt;
    /// The least the goal's sign shrinks to, where it still reads.
    float _leastScale = 0.6f;
    Vec2 _clearShift{0};
    /// How far the count stands beside the figure, so that it keeps to the same side as the figure moves.
    Vec2 _besideShift{0};
    /// How much the sign is shrunk now, so that it comes back to its own size before it is placed again.
    float _shrunk = 1;
    std::optional<Vec3> _home;
    /// Its own transform, as a rectangle: found once, as the sign is placed every frame.
    const RectTransform* _rect{};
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
    bool _isPadFound = false, _stoodOn = false, _covered = false;
    /// Whether the arrow over the count of a pad covered, a step short of it, shrinks away, where the two find no room
    /// together.
    bool _topperGivesWay = false;
    Rect _homeArea{};
};

}  // namespace Norvane::Kestro
