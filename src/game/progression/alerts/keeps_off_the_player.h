// A mark over the world kept off the player's figure, and, where it gives way, off all else drawn there.
#pragma once

#include "game/contracts/screen_space.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace Norvane::Engine

namespace Norvane::Kestro {

class IScreenLayout;

/// On a mark over the world, such as an arrow over a tree, a machine's upgrade button, the new level, a timer's dial or
/// the stand's coin: where it would be drawn over the player's figure or what it carries, `_lifted` (this object,
/// unless another is named) rises on screen, at the same depth, to stand clear over them; by `_reach` pixels at most
/// (at 960 high), and else not at all. Where it would still be drawn over the count of the pad stood on, it hides for
/// the moment, as the count is what the player reads there. A mark that `_givesWay` (and whose `WorldMark` gives way
/// too, so that the signs need not keep off it) instead keeps off the figure, the HUD, the signs and the arrows over
/// them, the marks that do not give way and the labels placed before it this frame, as a sign does: by the least shift
/// within `_maxClear` pixels, over the head or aside; where none clears it, it hides for the moment, shrunk to nothing
/// in place. One that `_yields`, such as the arrow over a bench, is of less use than all the rest: it never moves, and
/// carries no `WorldMark`, so that nothing else keeps off it or measures it; once all else stands where it is drawn for
/// the frame, it hides wherever it would meet any of that. It is placed from where it stands each frame, wherever
/// something else has moved it.
class KeepsOffThePlayer : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    /// How far, in pixels, it was last drawn from where it stands unmoved.
    Vec2 Moved() const { return _moved; }

private:
    void Lift();
    /// Moves it, drawn there, off what it keeps off: as a mark that gives way, or over the player's head.
    void Move(Transform& lifted, const Camera& camera, const Rect& drawn, bool nearTheFigure);
    /// Whether, drawn there, it stands clear of all that it keeps off.
    bool IsClear(const Rect& drawn, bool nearTheFigure) const;
    /// The least shift that keeps it clear of all that it keeps off; none where nothing within reach does.
    std::optional<Vec2> ClearShift(const Rect& drawn, bool nearTheFigure) const;
    /// How far up it must rise to stand over the head of a figure that it is drawn on; 0 for none.
    float RiseOverTheFigure(const Rect& drawn) const;
    /// Shrinks it to nothing, in place, or brings it back as it was.
    void Hide(Transform& lifted, bool hidden);

    Ref<Transform> _lifted;
    float _reach = 160, _gap = 4, _maxClear = 40;
    bool _givesWay = false, _yields = false;
    /// Where it stands unlifted, and where it was last set, in its parent's space; and its own scale, while it is
    /// hidden.
    Vec3 _home{0};
    std::optional<Vec3> _set;
    std::optional<Vec3> _shownScale;
    Vec2 _shift{0}, _moved{0};
    IScreenLayout* _layout{};
    Connection _everyFrame;
};

}  // namespace Norvane::Kestro
