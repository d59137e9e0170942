// What keeps its own space on screen over the world, and where each part of it is drawn.
#include "game/ui/game/on_screen_sign.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/model_renderer.h"

namespace Norvane::Kestro {

void ScreenPart::Fields(FieldList& field) {
    field("_kind", _kind);
    field("_givesWay", _givesWay);
    field("_leftOut", _leftOut);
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
std::optional<Rect> MarkDrawn(const Transform& mark, const Graphic* graphic, const Transform* leftOut = nullptr) {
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
    return ShownMark(MarkDrawn(mark, graphic));
}

namespace {

/// Adds to `area` the corners of `local`, a rectangle in the space of `rect`, as drawn on a screen canvas.
void AddCorners(Rect& area, const RectTransform& rect, const Rect& local) {
    // A corner lies at depth 0, so only the matrix's X and Y columns and its place reach where it is drawn: each corner
    // is the sum of one product along X and one along Y, each worked out once.
    const Mat4& world = rect.WorldMatrix();
    const Vec2 across(world[0]), up(world[1]), place(world[3]);
    const Vec2 left = across * local.min.x, right = across * local.max.x;
    const Vec2 low = up * local.min.y, high = up * local.max.y;
    for (const Vec2& point :
         {(left + low) + place, (right + high) + place, (left + high) + place, (right + low) + place})
        area = {glm::min(area.min, point), glm::max(area.max, point)};
}

/// Adds what the graphics of this object and of the active ones below it draw. `TouchArea` is final, so that its type
/// alone tells it, without a search of the bases, at every piece of every cover every frame.
void AddDrawn(Rect& area, const Transform& at) {
    if (const RectTransform* rect = AsRect(&at)) {
        for (const Graphic* graphic : rect->GetParts().graphics) {
            if (graphic->IsEnabled() && graphic->Alpha() > 0 && typeid(*graphic) != typeid(TouchArea))
                AddCorners(area, *rect, graphic->Area());
        }
    }
    for (const Transform* child : at.Children()) {
        if (child->GetObject().IsActiveSelf()) AddDrawn(area, *child);
    }
}

/// The cover's own rectangle as drawn, to which what it draws beyond it is added.
Rect OwnArea(const RectTransform& cover) {
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    AddCorners(area, cover, cover.LocalRect());
    return area;
}

std::optional<Rect> MeasureCover(const Transform& cover, const Transform* /*leftOut*/, DrawnPieces& pieces) {
    const auto* rect = AsRect(&cover);
    if (!rect || !VisibleScreenPoint(cover.GetObject())) return std::nullopt;
    Rect area = OwnArea(*rect);
    pieces.AddTo(area, *rect);
    return area;
}

std::optional<Rect> MeasureMark(const Transform& mark, const Transform* leftOut, DrawnPieces& pieces) {
    return ShownMark(MarkDrawn(mark, pieces.OwnGraphic(mark), leftOut));
}

}  // namespace

Rect DrawnCover(const RectTransform& cover) {
    Rect area = OwnArea(cover);
    // With whatever it draws beyond its own rectangle: a button's name under it, a counter's icon, a badge.
    AddDrawn(area, cover);
    return area;
}

void DrawnPieces::AddTo(Rect& area, const RectTransform& cover) {
    if (_version != cover.TreeVersion()) {
        _pieces.clear();
        _kept = true;
        Walk(cover);
        _version = cover.TreeVersion();
    }
    if (!_kept) return AddDrawn(area, cover);
    for (const Piece& piece : _pieces) {
        if (piece.graphic->IsEnabled() && piece.graphic->Alpha() > 0)
            AddCorners(area, *piece.rect, piece.graphic->Area());
    }
}

const Graphic* DrawnPieces::OwnGraphic(const Transform& part) {
    // A rectangle keeps its graphics already.
    if (const RectTransform* rect = AsRect(&part)) {
        const auto& graphics = rect->GetParts().graphics;
        return graphics.empty() ? nullptr : graphics.front();
    }
    // As a rectangle keeps its parts: the components are only ever added at the end or taken away.
    const auto& components = part.GetObject().Components();
    if (components.size() != _componentCount || _lastComponent != components.back().get()) {
        _ownGraphic = part.GetObject().GetComponent<Graphic>();
        _componentCount = components.size();
        _lastComponent = components.back().get();
    }
    return _ownGraphic.Get();
}

void DrawnPieces::Walk(const Transform& at) {
    const RectTransform* rect = AsRect(&at);
    if (!rect) {
        _kept = false;
        return;
    }
    // One on its way out draws no more, though it stands on its object until the end of the frame.
    for (const Graphic* graphic : rect->GetParts().graphics) {
        if (typeid(*graphic) != typeid(TouchArea) && !graphic->IsDestroyed()) _pieces.push_back({rect, graphic});
    }
    for (const Transform* child : at.Children()) {
        if (child->GetObject().IsActiveSelf()) Walk(*child);
    }
}

void DrawnParts::Add(Transform& part, bool givesWay, const Transform* leftOut) {
    _frame = _anchorsFrame = -1;
    const auto held = std::ranges::find(_parts, &part, [](const Held& held) { return held.part.Get(); });
    // Walked afresh, as what lies below may have changed while it was away.
    if (held == _parts.end()) {
        _parts.push_back({Ref<Transform>(&part), {}, {}, givesWay, Ref<const Transform>(leftOut), std::nullopt});
    } else {
        held->pieces = {};
        held->leftOutPieces = {};
        held->givesWay = givesWay;
        held->leftOut = leftOut;
        held->inTheWorld.reset();
    }
}

void DrawnParts::Remove(Transform& part) {
    _frame = _anchorsFrame = -1;
    std::erase_if(_parts, [&](const Held& held) { return !held.part || held.part.Get() == &part; });
}

void DrawnParts::Refresh() const {
    // Asked for many times a frame, by every sign, bubble and word over a stack.
    const std::int64_t frame = GetClock().FrameCount();
    if (_frame == frame) return;
    _drawn.clear();
    _drawnParts.clear();
    _givingWay.clear();
    const Camera* camera = _skipsFarOff ? Camera::Main() : nullptr;
    const Vec2 screen = camera ? camera->PixelSize() : Vec2(0);
    for (const Held& held : _parts) {
        if (!held.part) continue;
        // What does not show costs least, and is asked first.
        if (camera && (!held.part->GetObject().IsActiveInHierarchy() || IsFarOff(held, *camera, screen))) continue;
        if (const auto drawn = _measure(*held.part, held.leftOut.Get(), held.pieces)) {
            _drawn.push_back(*drawn);
            _drawnParts.push_back(held.part);
            _givingWay.push_back(held.givesWay);
        }
    }
    if (_countsLeftOut) {
        for (const Held& held : _parts) {
            if (!held.part || !held.leftOut) continue;
            if (const auto drawn = _measure(*held.leftOut, nullptr, held.leftOutPieces)) _drawn.push_back(*drawn);
        }
    }
    _frame = frame;
}

bool DrawnParts::IsFarOff(const Held& held, const Camera& camera, Vec2 screen) {
    if (!held.inTheWorld) {
        const RectTransform* rect = AsRect(held.part.Get());
        const Canvas* canvas = rect ? CanvasOf(held.part->GetObject()) : nullptr;
        held.inTheWorld = !rect || (canvas && canvas->Space() != CanvasSpace::Screen);
    }
    if (!*held.inTheWorld) return false;
    return !MayBeOnScreen(camera.WorldToScreenPoint(held.part->Position()), screen);
}

const std::vector<Rect>& DrawnParts::Drawn() const {
    Refresh();
    return _drawn;
}

const std::vector<Ref<Transform>>& DrawnParts::Shown() const {
    Refresh();
    return _drawnParts;
}

const std::vector<Vec2>& DrawnParts::Anchors(const Camera& camera) const {
    // Asked by every mark, sign, bubble and word near the player, each frame.
    const std::int64_t frame = GetClock().FrameCount();
    Lens lens = LensOf(camera);
    if (_anchorsFrame == frame && _anchorsLens == lens) return _anchors;
    _anchors.clear();
    for (const Held& held : _parts) {
        if (!held.part) continue;
        const Vec3 at = camera.WorldToScreenPoint(held.part->Position());
        if (at.z > 0) _anchors.emplace_back(at);
    }
    _anchorsFrame = frame;
    _anchorsLens = lens;
    return _anchors;
}

bool DrawnParts::AnyNear(const Rect& area) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const float far = camera->PixelSize().y / 2;
    return std::ranges::any_of(Anchors(*camera), [&](const Vec2& at) {
        return at.x > area.min.x - far && at.x < area.max.x + far && at.y > area.min.y - far && at.y < area.max.y + far;
    });
}

const std::vector<bool>& DrawnParts::GivingWay() const {
    Refresh();
    return _givingWay;
}

ScreenLayout::ScreenLayout()
    : _covers(&MeasureCover), _marks(&MeasureMark, false, true), _figures(&MeasureMark, true) {}

DrawnParts& ScreenLayout::Parts(ScreenPartKind kind) {
    if (kind == ScreenPartKind::ScreenCover) return _covers;
    return kind == ScreenPartKind::WorldMark ? _marks : _figures;
}

bool ScreenLayout::IsCounted(std::size_t mark, const Transform* but, bool givingWay) const {
    const Ref<Transform>& part = _marks.Shown()[mark];
    return part && (!but || !part->IsUnder(*but)) && (givingWay || !_marks.GivingWay()[mark]);
}

std::vector<Rect> ScreenLayout::Marks(const Transform* but, bool givingWay) const {
    const std::vector<Rect>& drawn = _marks.Drawn();
    std::vector<Rect> marks;
    marks.reserve(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (IsCounted(i, but, givingWay)) marks.push_back(drawn[i]);
    }
    return marks;
}

bool ScreenLayout::AnyMarkMeets(const Rect& area, const Transform* but, bool givingWay) const {
    const std::vector<Rect>& drawn = _marks.Drawn();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (Overlap(area, drawn[i]) && IsCounted(i, but, givingWay)) return true;
    }
    return false;
}

bool ScreenLayout::AnySignMeets(const Rect& area) const {
    return std::ranges::any_of(_signs, [&](const Ref<IPadSign>& sign) {
        if (!sign || !Overlap(area, sign->Area(true))) return false;
        const SceneObject& object = sign->SignObject();
        const auto* group = object.GetComponent<CanvasGroup>();
        return object.IsActiveInHierarchy() && (!group || group->Alpha() > 0);
    });
}

bool ScreenLayout::StandsOnASign(const Transform& topper) const {
    return std::ranges::any_of(_signs, [&](const Ref<IPadSign>& sign) { return sign && sign->Topper() == &topper; });
}

std::vector<IPadSign*> ScreenLayout::Signs() const {
    std::vector<IPadSign*> signs;
    for (const Ref<IPadSign>& sign : _signs) {
        if (sign) signs.push_back(sign.Get());
    }
    return signs;
}

void ScreenLayout::AddSign(IPadSign& sign) {
    if (std::ranges::find(_signs, &sign, &Ref<IPadSign>::Get) == _signs.end()) _signs.emplace_back(&sign);
}

void ScreenLayout::RemoveSign(IPadSign& sign) {
    std::erase_if(_signs, [&](const Ref<IPadSign>& held) { return !held || held.Get() == &sign; });
}

}  // namespace Norvane::Kestro
