// What a part of the HUD draws on screen.
#include "game/ui/game/drawn_pieces.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/model.h"

namespace Norvane::Kestro {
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

/// Adds the renderers on this object and on the active ones below it, and the corners of their models' boxes, in the
/// space whose inverse world matrix is `toOwn`.
void AddModels(const Transform& at, const Mat4& toOwn, std::vector<const ModelRenderer*>& renderers, Bounds& box) {
    for (const auto& held : at.GetObject().Components()) {
        const Component& component = *held;
        if (typeid(component) != typeid(ModelRenderer)) continue;
        const auto* renderer = static_cast<const ModelRenderer*>(&component);
        renderers.push_back(renderer);
        const Model* model = renderer->GetModel();
        const Bounds own = model ? model->GetBounds() : Bounds{};
        if (own.IsEmpty()) continue;
        const Mat4 toPart = toOwn * at.WorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local((corner & 1) ? own.max.x : own.min.x, (corner & 2) ? own.max.y : own.min.y,
                             (corner & 4) ? own.max.z : own.min.z);
            box.Add(Vec3(toPart * Vec4(local, 1)));
        }
    }
    for (const Transform* child : at.Children()) {
        if (child->GetObject().IsActiveSelf()) AddModels(*child, toOwn, renderers, box);
    }
}

}  // namespace

Rect DrawnCover(const RectTransform& cover) {
    Rect area = OwnArea(cover);
    // With whatever it draws beyond its own rectangle: a button's name under it, a counter's icon, a badge.
    AddDrawn(area, cover);
    return area;
}

Rect DrawnPieces::Measure(const RectTransform& cover) {
    Rect area = OwnArea(cover);
    // Every part of the HUD, every frame.
    [[clang::always_inline]] AddTo(area, cover);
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

DrawnPieces::Flat& DrawnPieces::FlatOf(const Transform& part) {
    if (_flatVersion == part.HierarchyVersion()) return _flat;
    _flatVersion = part.HierarchyVersion();
    _flat = {};
    Bounds box;
    AddModels(part, glm::inverse(part.WorldMatrix()), _flat.renderers, box);
    if (!box.IsEmpty()) {
        _flat.middle = (box.min + box.max) / 2.0f;
        _flat.reach = Vec2(box.max.x - box.min.x, box.max.z - box.min.z) / 2.0f;
        _flat.rise = (box.max.y - box.min.y) / 2;
    }
    return _flat;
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

}  // namespace Norvane::Kestro
