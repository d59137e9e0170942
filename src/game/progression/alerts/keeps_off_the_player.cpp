#include "game/progression/alerts/keeps_off_the_player.h"

#include "game/contracts/drawn_now.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Kestro {

void KeepsOffThePlayer::Fields(FieldList& field) {
    field("_lifted", _lifted);
    field("_reach", _reach);
    field("_gap", _gap);
    field("_maxClear", _maxClear);
    field("_givesWay", _givesWay);
    field("_yields", _yields);
}

void KeepsOffThePlayer::InjectDependencies(Injector& inject) {
    inject.Optional(_layout);
}

void KeepsOffThePlayer::WhenEnabled() {
    if (!_lifted) _lifted = &GetTransform();
    // After the animators and the camera, with the signs, before the bubbles and the words keep off it; one that
    // yields, once all the rest stand where they are drawn.
    _everyFrame =
        Runtime::Current().EveryFrame(_yields ? FramePhase::EndOfFrame : FramePhase::Layout, [this] { Lift(); });
}

void KeepsOffThePlayer::WhenDisabled() {
    _everyFrame.Disconnect();
    if (_lifted) Hide(*_lifted, false);
    if (_lifted && _set && _lifted->LocalPosition() == *_set) _lifted->SetLocalPosition(_home);
    _set.reset();
}

void KeepsOffThePlayer::Hide(Transform& lifted, bool hidden) {
    // Scaled by something else meanwhile: that is its scale now.
    constexpr float kHiddenScale = 1e-4f;
    if (_shownScale && lifted.LocalScale() != *_shownScale * kHiddenScale) _shownScale.reset();
    if (hidden == _shownScale.has_value()) return;
    if (hidden) {
        _shownScale = lifted.LocalScale();
        lifted.SetLocalScale(*_shownScale * kHiddenScale);
    } else {
        lifted.SetLocalScale(*_shownScale);
        _shownScale.reset();
    }
}

bool KeepsOffThePlayer::IsClear(const Rect& drawn, bool nearTheFigure) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    if (drawn.min.x < 0 || drawn.min.y < 0 || drawn.max.x > screen.x || drawn.max.y > screen.y) return false;
    return MeetsNothingDrawn(*_layout, drawn, &GetTransform(), nearTheFigure);
}

float KeepsOffThePlayer::RiseOverTheFigure(const Rect& drawn) const {
    const float gap = AtScreenHeight(_gap, Runtime::Current().ScreenSize().y);
    float rise = 0;
    for (const Rect& figure : _layout->Figures()) {
        if (Overlap(drawn, figure)) rise = std::max(rise, figure.max.y + gap - drawn.min.y);
    }
    return rise;
}

std::optional<Vec2> KeepsOffThePlayer::ClearShift(const Rect& drawn, bool nearTheFigure) const {
    // Most marks stand clear: nothing else need be gathered for them.
    if (IsClear(drawn, nearTheFigure)) return Vec2(0);
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float scale = ScreenScale(screen.y);
    const DrawnNow inTheWay{.layout = *_layout, .but = &GetTransform(), .nearTheFigure = nearTheFigure};
    const Kestro::InTheWay way = Gather(Placer::Mark, inTheWay);
    const Rect room{Vec2(1), screen - Vec2(1)};
    const float reach = _maxClear * scale, gap = _gap * scale;
    // No farther than that from where it stands, over the head of a figure that it is drawn on too, so that it still
    // reads as standing over its own place; off the rings on the ground only where that is in reach too.
    if (auto found = ClearWay({drawn, drawn, {}, way.all}, room, reach, gap, _shift)) return found;
    const TheGroundCut ground = TheGround(Placer::Mark, way);
    return ground.ground.empty() ? std::nullopt : ClearWay({drawn, drawn, {}, ground.before}, room, reach, gap, _shift);
}

void KeepsOffThePlayer::Lift() {
    Transform* lifted = _lifted.Get();
    const Camera* camera = Camera::Main();
    if (!lifted || !camera || !_layout) return;
    _moved = Vec2(0);
    // One that stands on a sign, as the arrow over the goal's, is placed by the sign, which keeps it off the player's
    // figure and all the rest with itself: lifted on its own, it would stand apart from the sign it points at.
    if (_layout->StandsOnASign(*lifted)) {
        Hide(*lifted, false);
        _set.reset();
        return;
    }
    // Moved by something else since it was lifted: that is where it stands now.
    if (!_set || lifted->LocalPosition() != *_set) _home = lifted->LocalPosition();
    // Where it is put back to be placed again, the rest of the frame counts it where it was drawn; where it stands
    // home already, they count it there without being measured now.
    if (lifted->LocalPosition() != _home || _shownScale) _layout->Measure();
    if (lifted->LocalPosition() != _home) lifted->SetLocalPosition(_home);
    _set = _home;
    Hide(*lifted, false);
    // One that shows nothing, as most do most of the time, has nothing to keep off: asked first, as it costs least.
    const RectTransform* rect = AsRect(lifted);
    if (!lifted->GetObject().IsActiveInHierarchy() || (!rect && !ShowsAModel(*lifted))) return;
    // Where it stands, and so, roughly, where it is drawn. A mark is small beside the screen: one that stands farther
    // off it than half its height, or behind the camera, is drawn wholly off it and meets nothing there, as most of a
    // busy city's are. The player's figure is not measured for one far from it.
    const Vec3 seen = camera->WorldToScreenPoint(lifted->Position());
    const Vec2 screen = camera->PixelSize();
    if (!MayBeOnScreen(seen, screen)) return;
    const Vec2 at(seen);
    const bool nearTheFigure = _layout->IsNearTheFigure({at, at}) && !_layout->Figures().empty();
    if (!nearTheFigure && !_givesWay && !_yields) return;
    // Where it is drawn: a sign on a canvas in the world, or a model.
    const std::optional<Rect> drawn = rect ? DrawnArea(*rect, *camera) : DrawnModels(*lifted, *camera);
    // One wholly off the screen meets nothing there.
    if (!drawn || !Overlap(*drawn, {Vec2(0), screen})) return;
    if (_yields) return Hide(*lifted, !IsClear(*drawn, nearTheFigure));
    Move(*lifted, *camera, *drawn, nearTheFigure);
}

void KeepsOffThePlayer::Move(Transform& lifted, const Camera& camera, const Rect& drawn, bool nearTheFigure) {
    std::optional<Vec2> shift;
    if (_givesWay) {
        shift = ClearShift(drawn, nearTheFigure);
        if (!shift) return Hide(lifted, true);
        _shift = *shift;
        LabelsThisFrame().push_back(drawn.Moved(*shift));
    } else {
        const float rise = RiseOverTheFigure(drawn);
        shift = Vec2(0, rise > 0 && rise <= AtScreenHeight(_reach, camera.PixelSize().y) ? rise : 0);
        // The count of the pad stood on is what the player reads there: drawn over it, risen or not, it hides for
        // the moment instead.
        const DrawnNow inTheWay{.layout = *_layout, .but = &GetTransform(), .nearTheFigure = nearTheFigure};
        if (MeetsAny(Placer::FirmMark, inTheWay, drawn.Moved(*shift))) return Hide(lifted, true);
    }
    if (*shift == Vec2(0)) return;
    lifted.SetPosition(MovedOnScreen(camera, lifted.Position(), *shift));
    _set = lifted.LocalPosition();
    _moved = *shift;
}

}  // namespace Norvane::Kestro
