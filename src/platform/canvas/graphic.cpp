/*
 * Paints pictures as quads under clip lines, in the units of the object's own space. Image and
 * Cutout share PaintSprite for plain and nine-sliced sprites, while RawImage maps a repeating tile
 * onto its area. Painting and hit tests both start from the virtual Area, which is how
 * SpriteRenderer substitutes its own size for a rectangle. Paint reads the current fields on each
 * call; only a changed sprite is announced, because Image::Measure depends on it.
 */
#include "platform/canvas/graphic.h"

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/texture_atlas.h"

namespace Norvane::Engine {
namespace {

/// Nine-sliced when it has borders. Borders that do not fit shrink all alike, so that round corners stay round.
void PaintSprite(Painter& painter, const Sprite* sprite, const Rect& area, Color color, float borderScale) {
    if (area.Size().x <= 0 || area.Size().y <= 0) return;
    if (!sprite || sprite->Border() == Vec4(0)) return painter.Quad(area, painter.Region(sprite, area.Size()), color);
    const Vec4 border = sprite->Border();
    // Borders come as left, top, right, bottom while y grows upwards, so the low corner takes x
    // and w.
    const Vec2 low(border.x, border.w), high(border.z, border.y);
    float scale = borderScale;
    for (int axis : {0, 1}) {
        // Borders of 20 + 20 in a width of 30 give 0.75, which then applies to both axes. An axis
        // without borders is skipped, as it would divide by zero.
        if (low[axis] + high[axis] > 0) scale = std::min(scale, area.Size()[axis] / (low[axis] + high[axis]));
    }
    TextureRegion region = painter.Region(sprite, sprite->Size() * scale);
    const Vec2 perUnit = region.uv.Size() / sprite->Size();
    // Only the drawn borders follow the scale; the uv borders below always span the sprite's full
    // ones, so shrunken corners still show whole.
    const Vec2 at[] = {area.min, area.min + low * scale, area.max - high * scale, area.max};
    const Vec2 uv[] = {region.uv.min, region.uv.min + low * perUnit, region.uv.max - high * perUnit, region.uv.max};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            region.uv = {{uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y}};
            painter.Quad({{at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}}, region, color);
        }
    }
}

/// Clips to the clockwise sector between two fractions of a turn from the top, at most half a turn apart.
void ClipToSector(Painter& painter, Vec2 center, float from, float to) {
    // The direction of clockwise travel at that turn: right at the top, down at a quarter. Keeping
    // what lies ahead of `from` and behind `to` leaves the sector; from 0 to 0.25 that is the
    // upper right quarter.
    const auto clockwiseAt = [](float turn) {
        const float angle = glm::radians(turn * 360);
        return Vec2(std::cos(angle), -std::sin(angle));
    };
    painter.PushClip(center, clockwiseAt(from));
    painter.PushClip(center, -clockwiseAt(to));
}

}  // namespace

void Graphic::Fields(FieldList& field) {
    field("color", _color);
    // Binds the fourth component of "color" itself, so the two names share one value.
    field("alpha", _color.a);
    field("material", _material);
    field("raycast", _raycastTarget);
    field("raycastPadding", _raycastPadding);
}

void Graphic::WhenCreated() {
    if (RectTransform* rect = AsRect(&GetTransform())) rect->MarkTreeChanged();
}

void Graphic::WhenDestroyed() {
    // Set before the mark, so that whoever gathers the graphics anew because of it can already
    // leave this one out.
    _destroyed = true;
    if (RectTransform* rect = AsRect(&GetTransform())) rect->MarkTreeChanged();
}

bool Graphic::IsHit(Vec2 localPoint) const {
    const Rect area = Area();
    return area.Grown(_raycastPadding).Contains(localPoint);
}

void Image::Fields(FieldList& field) {
    Graphic::Fields(field);
    field("sprite", _sprite);
    field("fill", _fill);
    field("fillAmount", _fillAmount);
    field("borderScale", _borderScale);
    field("preserveAspect", _preserveAspect);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers: setting the same sprite again costs no new layout.
    if (std::exchange(_sprite, sprite) != sprite) MarkLayoutDirty(GetTransform());
}

void Image::SetNativeSize() {
    if (_sprite) GetRect().SetSize(_sprite->Size());
}

LayoutSizes Image::Measure(int axis) {
    if (!_sprite) return {};
    const Vec4 border = _sprite->Border();
    // A sprite with borders asks only for their sum, as its middle can shrink to nothing: 20 left
    // and 30 right give 50 at scale 1.
    return {-1, border == Vec4(0) ? _sprite->Size()[axis] : (border[axis] + border[axis + 2]) * _borderScale, -1};
}

void Image::Paint(Painter& painter) {
    Rect area = Area();
    if (_preserveAspect && _sprite) {
        // The smaller ratio makes the whole sprite fit: 50 by 50 in 200 by 100 has ratios 4 and 2,
        // and so becomes 100 by 100, centred.
        const Vec2 ratio = area.Size() / _sprite->Size();
        const Vec2 half = _sprite->Size() * std::min(ratio.x, ratio.y) * 0.5f;
        area = {area.Center() - half, area.Center() + half};
    }
    const auto paint = [&] { PaintSprite(painter, _sprite.get(), area, _color, _borderScale); };
    if (_fill == FillMethod::None || _fillAmount >= 1) return paint();
    // Written as a negation so that NaN, too, draws nothing.
    if (!(_fillAmount > 0)) return;

    if (_fill == FillMethod::Clockwise || _fill == FillMethod::CounterClockwise) {
        // Counterclockwise, the sector ends at the top instead of starting there: an amount of
        // 0.75 covers the turns from 0.25 to 1.
        const float start = _fill == FillMethod::Clockwise ? 0 : 1 - _fillAmount;
        const std::size_t clips = painter.ClipCount();
        // Two clip lines can bound at most half a turn, so the sector is painted as two halves.
        // The first half's clips must go before the second, or they would cut it away.
        for (const float from : {start, start + _fillAmount / 2}) {
            ClipToSector(painter, area.Center(), from, from + _fillAmount / 2);
            paint();
            painter.PopClips(clips);
        }
        return;
    }
    const bool fromLow = _fill == FillMethod::FromLeft || _fill == FillMethod::FromBottom;
    const Vec2 axis = _fill == FillMethod::FromLeft || _fill == FillMethod::FromRight ? Vec2(1, 0) : Vec2(0, 1);
    // Only the point's position along the axis counts. At 0.25 of a width of 200, FromLeft keeps
    // what is left of 50 and FromRight what is right of 150.
    painter.PushClip(Lerp(area.min, area.max, fromLow ? _fillAmount : 1 - _fillAmount), fromLow ? -axis : axis);
    paint();
}

void RawImage::Fields(FieldList& field) {
    Graphic::Fields(field);
    field("texture", _texture);
    field("uvRect", _uvRect);
}

void RawImage::Paint(Painter& painter) {
    const Rect area = Area();
    if (!_texture) return painter.Quad(area, painter.Atlas().White(), _color);
    // The scale at which the texture shows: a width of 200 with 2 repeats of a 50 wide picture
    // gives 2. The size is made positive for mirrored rectangles and kept off zero for the
    // division.
    const Vec2 ratio = area.Size() / glm::max(glm::abs(_uvRect.Size()), Vec2(0.01f)) / _texture->Size();
    TextureRegion region = painter.Atlas().TileOf(*_texture, std::max(ratio.x, ratio.y) * painter.PixelsPerUnit());
    region.uv = {region.uv.min + region.uv.Size() * _uvRect.min, region.uv.min + region.uv.Size() * _uvRect.max};
    painter.Quad(area, region, _color);
}

void Cutout::Fields(FieldList& field) {
    Graphic::Fields(field);
    field("sprite", _sprite);
}

void Cutout::Paint(Painter& painter) {
    const Rect hole = Area();
    // Two screen diagonals, converted to local units, so that the cover still reaches every screen
    // edge when the hole lies off centre.
    const float reach = 2 * glm::length(Runtime::Current().ScreenSize()) / std::max(painter.PixelsPerUnit(), 0.01f);
    const Rect all = hole.Grown(reach);
    // The strips below and above take the full width, the side ones just the hole's height. None
    // overlap, as a translucent colour would show twice there.
    for (const Rect& side : {Rect{all.min, {all.max.x, hole.min.y}}, Rect{{all.min.x, hole.max.y}, all.max},
                             Rect{{all.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
                             Rect{{hole.max.x, hole.min.y}, {all.max.x, hole.max.y}}}) {
        painter.Quad(side, painter.Atlas().White(), _color);
    }
    if (_sprite) PaintSprite(painter, _sprite.get(), hole, _color, 1);
}

void WorldPlacement::Fields(FieldList& field) {
    field("sortingOrder", sortingOrder);
    field("billboard", billboard);
    field("depthTested", depthTested);
}

void SpriteRenderer::Fields(FieldList& field) {
    Image::Fields(field);
    field("size", _size);
    _placement.Fields(field);
}

void SpriteRenderer::WhenEnabled() {
    // Registered only while enabled, so this must stay paired with the removal in WhenDisabled.
    GetModule<CanvasSystem>().Add(*this, _placement);
}

void SpriteRenderer::WhenDisabled() {
    GetModule<CanvasSystem>().Remove(*this);
}

}  // namespace Norvane::Engine
