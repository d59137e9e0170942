// Where the signs and the parts that keep their own space on screen are drawn.
#include "game/ui/game/screen_layout.h"

#include "game/ui/game/screen_parts.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Kestro {
namespace {

std::optional<Rect> MeasureCover(const Transform& cover, const Transform* /*leftOut*/, DrawnPieces& pieces) {
    const auto* rect = AsRect(&cover);
    if (!rect || !VisibleScreenPoint(cover.GetObject())) return std::nullopt;
    return pieces.Measure(*rect);
}

std::optional<Rect> MeasureMark(const Transform& mark, const Transform* leftOut, DrawnPieces& pieces) {
    return DrawnMark(mark, pieces.OwnGraphic(mark), leftOut);
}

/// Where the flat box is drawn: the bounds of its four corners, at its middle height, or `up` above and below it;
/// none while one lies behind the camera.
std::optional<Rect> DrawnFlat(const Transform& ring, const DrawnPieces::Flat& flat, const Camera& camera,
                              float up = 0) {
    const Mat4& world = ring.WorldMatrix();
    const Vec3 middle(world * Vec4(flat.middle, 1));
    const Vec3 across(world * Vec4(flat.reach.x, 0, 0, 0)), along(world * Vec4(0, 0, flat.reach.y, 0));
    const Vec3 rise(world * Vec4(0, up, 0, 0));
    std::optional<Rect> drawn;
    for (const Vec3& level : {middle - rise, middle + rise}) {
        for (const Vec3& corner :
             {level - across - along, level + across - along, level - across + along, level + across + along}) {
            const Vec3 seen = camera.WorldToScreenPoint(corner);
            if (seen.z <= camera.NearPlane()) return std::nullopt;
            const Vec2 at(seen);
            drawn = drawn ? Rect{glm::min(drawn->min, at), glm::max(drawn->max, at)} : Rect{at, at};
        }
        // A flat box is drawn whole by one level.
        if (up == 0) break;
    }
    return drawn;
}

/// Where the box of the models below the part is drawn, drawn again only once the camera or the part has moved;
/// none while nothing below it draws.
const std::optional<Rect>& DrawnBox(const Transform& part, DrawnPieces& pieces, bool flat) {
    static const std::optional<Rect> none;
    const Camera* camera = Camera::Main();
    if (!camera || !part.GetObject().IsActiveInHierarchy()) return none;
    DrawnPieces::Flat& box = pieces.FlatOf(part);
    if (std::ranges::none_of(box.renderers, [](const ModelRenderer* renderer) { return renderer->IsEnabled(); }))
        return none;
    const Lens lens = LensOf(*camera);
    if (box.lens != lens || box.version != part.Version()) {
        box.lens = lens;
        box.version = part.Version();
        box.drawn = DrawnFlat(part, box, *camera, flat ? 0 : box.rise);
    }
    return box.drawn;
}

/// A ring lies flat on the ground, and so is drawn as an ellipse: what counts as it is the rectangle inside that
/// ellipse, its middle and its picture, so that what keeps off it may stand over the empty corners of the box round
/// it and the ends of the rim. The ellipse is bounded on screen as the flat box of its models is: by the four corners
/// of that box, at its middle height, as the box's height is a few hundredths of its width.
std::optional<Rect> MeasureGround(const Transform& ring, const Transform* /*leftOut*/, DrawnPieces& pieces) {
    const std::optional<Rect>& drawn = DrawnBox(ring, pieces, true);
    // One shrunk to less than a pixel shows nothing.
    if (!drawn || (drawn->Size().x < 1 && drawn->Size().y < 1)) return std::nullopt;
    const Vec2 half = drawn->Size() * (IScreenLayout::kRingInside / 2);
    return Rect{drawn->Center() - half, drawn->Center() + half};
}

/// A person, a pad or a pallet counts whole, as the box of its models bounds it.
std::optional<Rect> MeasureSight(const Transform& thing, const Transform* /*leftOut*/, DrawnPieces& pieces) {
    const std::optional<Rect>& drawn = DrawnBox(thing, pieces, false);
    if (!drawn || (drawn->Size().x < 1 && drawn->Size().y < 1)) return std::nullopt;
    return drawn;
}

}  // namespace

ScreenLayout::ScreenLayout()
    : _covers(&MeasureCover),
      _marks(&MeasureMark, false, true),
      _figures(&MeasureMark, true),
      _ground(&MeasureGround, false, true),
      // The HUD holds faded for 0.15 s after what it saw has gone: the people, pads and pallets, many and read by
      // it alone, are measured every third frame.
      _sights(&MeasureSight, false, true, 3) {}

DrawnParts& ScreenLayout::Parts(ScreenPartKind kind) {
    if (kind == ScreenPartKind::ScreenCover) return _covers;
    if (kind == ScreenPartKind::GroundMark) return _ground;
    if (kind == ScreenPartKind::InSight) return _sights;
    return kind == ScreenPartKind::WorldMark ? _marks : _figures;
}

bool ScreenLayout::IsCounted(std::size_t mark, const Transform* but, bool givingWay) const {
    const Ref<Transform>& part = _marks.Shown()[mark];
    return part && (!but || !part->IsUnder(*but)) && (givingWay || !_marks.GivingWay()[mark]);
}

std::vector<Rect> ScreenLayout::Marks(const Transform* but, bool givingWay, const Rect* within) const {
    const std::vector<Rect>& drawn = _marks.Drawn();
    std::vector<Rect> marks;
    if (!within) marks.reserve(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Where it lies is asked first, as it is at hand.
        if ((!within || Overlap(drawn[i], *within)) && IsCounted(i, but, givingWay)) marks.push_back(drawn[i]);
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
