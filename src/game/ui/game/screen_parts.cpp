// What keeps its own space on screen over the world, and where a mark is drawn.
#include "game/ui/game/screen_parts.h"

#include "game/contracts/screen_space.h"
#include "game/ui/game/drawn_pieces.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Kestro {

void ScreenPart::Fields(FieldList& field) {
    field("_kind", _kind);
    field("_givesWay", _givesWay);
    field("_leftOut", _leftOut);
}

void InSight::Fields(FieldList& field) {
    ScreenPart::Fields(field);
    field("_building", _building);
}

void ScreenPart::InjectDependencies(Injector& inject) {
    inject.Optional(_layout);
    if (_layout && IsEnabled() && GetObject().IsActiveInHierarchy())
        _layout->Add(_kind, GetTransform(), _givesWay, _leftOut.Get());
}

void ScreenPart::WhenEnabled() {
    if (_layout) _layout->Add(_kind, GetTransform(), _givesWay, _leftOut.Get());
}

void ScreenPart::WhenDisabled() {
    if (_layout) _layout->Remove(_kind, GetTransform());
}

namespace {

/// Where a mark is drawn, given the first graphic on its object.
std::optional<Rect> MarkDrawn(const Transform& mark, const Graphic* graphic, const Transform* leftOut) {
    const SceneObject& object = mark.GetObject();
    const Camera* camera = Camera::Main();
    if (!object.IsActiveInHierarchy() || !camera) return std::nullopt;
    if (graphic && !graphic->IsEnabled()) return std::nullopt;
    if (const RectTransform* rect = AsRect(&mark)) {
        // Asked first, as a mark on a canvas is often hidden or faded out, and one on no canvas never shows.
        const auto shown = VisibleScreenPoint(object);
        if (const Canvas* canvas = CanvasOf(object)) {
            if (!shown) return std::nullopt;
            if (canvas->Space() == CanvasSpace::Screen) return DrawnCover(*rect);
            return DrawnArea(*rect, *camera);
        }
    }
    // A model, such as an arrow, shows while any part of it does.
    if (!ShowsAModel(mark)) return std::nullopt;
    return DrawnModels(mark, *camera, leftOut);
}

/// A mark shrunk to less than a pixel, as one that hides for the moment, shows nothing.
std::optional<Rect> ShownMark(const std::optional<Rect>& drawn) {
    if (!drawn || (drawn->Size().x < 1 && drawn->Size().y < 1)) return std::nullopt;
    return drawn;
}

}  // namespace

std::optional<Rect> DrawnMark(const Transform& mark) {
    const RectTransform* rect = AsRect(&mark);
    const std::vector<Graphic*>* graphics = rect ? &rect->GetParts().graphics : nullptr;
    const Graphic* graphic =
        graphics ? (graphics->empty() ? nullptr : graphics->front()) : mark.GetObject().GetComponent<Graphic>();
    return ShownMark(MarkDrawn(mark, graphic, nullptr));
}

std::optional<Rect> DrawnMark(const Transform& mark, const Graphic* graphic, const Transform* leftOut) {
    return ShownMark(MarkDrawn(mark, graphic, leftOut));
}

}  // namespace Norvane::Kestro
