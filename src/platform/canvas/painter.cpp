/*
 * Turns flat shapes into clipped, coloured triangles, grouped into batches for drawing. SetSpace
 * says where the current plane lies, and the material and clips that are set apply to the shapes
 * painted after them. Quads and turned quads all end in Polygon, which places the corners, cuts
 * them by every clip plane, and appends vertices and indices to the list. Clip planes are fixed in
 * the space that was current when they were pushed.
 */
#include "platform/canvas/painter.h"

#include "platform/canvas/texture_atlas.h"

namespace Norvane::Engine {
namespace {

struct PlacedCorner {
    Vec3 position;
    Vec2 uv;
};

/// A convex polygon, with room for the corners that clipping adds.
struct Outline {
    void Add(const PlacedCorner& corner) {
        if (count < corners.size()) corners[count++] = corner;
    }

    void Clip(const Vec4& plane) {
        const auto distance = [&](const PlacedCorner& c) { return glm::dot(Vec3(plane), c.position) + plane.w; };
        // Most of the work is avoided when nothing is cut. A corner exactly on the plane counts as
        // inside.
        if (std::all_of(corners.begin(), corners.begin() + count, [&](auto& c) { return distance(c) >= 0; })) return;
        const Outline whole = *this;
        count = 0;
        for (std::size_t i = 0; i < whole.count; ++i) {
            const PlacedCorner &from = whole.corners[i], &to = whole.corners[(i + 1) % whole.count];
            const float a = distance(from), b = distance(to);
            if (a >= 0) Add(from);
            if ((a >= 0) == (b >= 0)) continue;
            // The signs differ here, so the divisor is not zero. Distances of 3 and -1 put the new
            // corner at 0.75 of the way.
            const float t = a / (a - b);
            Add({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t)});
        }
    }

    // One plane adds at most one corner to a convex shape, so a quad has room for twelve cuts, or
    // three nested rectangles. Add drops corners beyond that.
    std::array<PlacedCorner, 16> corners;
    std::size_t count = 0;
};

std::uint8_t ToByte(float value) {
    // Rounds to nearest, so 0.5 becomes 128. NaN fails the comparison and gives 0.
    return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
}

}  // namespace

void Painter::SetSpace(const Mat4& toWorld) {
    _xAxis = toWorld[0];
    _yAxis = toWorld[1];
    _origin = toWorld[3];
    if (!_view) _xAxis.z = _yAxis.z = _origin.z = 0;
}

float Painter::PixelsPerUnit() const {
    const float unit = std::max(glm::length(_xAxis), glm::length(_yAxis));
    if (!_view) return unit;
    const Mat4& matrix = _view->viewProjection;
    // Depth is taken at the origin alone, so one scale serves the whole plane. The floor avoids
    // dividing by zero, or by a negative depth behind the camera.
    const float depth = std::max((matrix * Vec4(_origin, 1)).w, 0.1f);
    return unit * glm::length(Vec3(matrix[0].y, matrix[1].y, matrix[2].y)) / depth * _view->pixelSize.y / 2;
}

// Any other name turns both effects off.
void Painter::SetMaterial(std::string_view material) {
    _grey = material == "grey";
    _additive = material == "additive";
}

TextureRegion Painter::Region(const Sprite* sprite, Vec2 size) {
    if (!sprite) return _atlas.White();
    // The more stretched axis decides: a 100 by 50 sprite drawn at 200 by 50 counts as doubled.
    const Vec2 ratio = glm::abs(size) / sprite->Size();
    return _atlas.RegionOf(*sprite, std::max(ratio.x, ratio.y) * PixelsPerUnit());
}

void Painter::PushClip(Vec2 point, Vec2 inward) {
    const Vec3 along = _xAxis * inward.y - _yAxis * inward.x;
    // Lies in the plane, at right angles to the edge, and points inward.
    const Vec3 normal = glm::cross(glm::cross(_xAxis, _yAxis), along);
    const float length = glm::length(normal);
    if (length == 0) {
        // A plane with no extent has no usable normal. This one puts every point at distance -1,
        // so everything is clipped, and the call still adds exactly one entry.
        _clips.emplace_back(0, 0, 0, -1);
        return;
    }
    _clips.push_back(Vec4(normal, -glm::dot(normal, _origin + _xAxis * point.x + _yAxis * point.y)) / length);
}

void Painter::PushClip(const Rect& area) {
    PushClip(area.min, {0, 1});
    PushClip(area.max, {0, -1});
    PushClip(area.min, {1, 0});
    PushClip(area.max, {-1, 0});
}

void Painter::Quad(const Rect& area, const TextureRegion& region, Color color, float edge) {
    if (area.max.x <= area.min.x || area.max.y <= area.min.y) return;
    const Rect& uv = region.uv;
    const Corner corners[] = {{area.min, uv.min},
                              {{area.max.x, area.min.y}, {uv.max.x, uv.min.y}},
                              {area.max, uv.max},
                              {{area.min.x, area.max.y}, {uv.min.x, uv.max.y}}};
    Polygon(corners, region, color, edge);
}

void Painter::TurnedQuad(Vec2 center, Vec2 size, float degrees, const TextureRegion& region, Color color) {
    const Vec2 turn(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    // Half the width and half the height as turned vectors; positive degrees turn counterclockwise
    // with y up.
    const Vec2 x = turn * size.x * 0.5f, y = Vec2(-turn.y, turn.x) * size.y * 0.5f;
    const Rect& uv = region.uv;
    const Corner corners[] = {{center - x - y, uv.min},
                              {center + x - y, {uv.max.x, uv.min.y}},
                              {center + x + y, uv.max},
                              {center - x + y, {uv.min.x, uv.max.y}}};
    Polygon(corners, region, color);
}

void Painter::Polygon(std::span<const Corner> corners, const TextureRegion& region, Color color, float edge) {
    const float alpha = Clamp01(color.a * _alpha);
    // An alpha below about 0.002 rounds to 0 and draws nothing.
    if (ToByte(alpha) == 0) return;
    Outline outline;
    for (const Corner& c : corners) outline.Add({_origin + _xAxis * c.position.x + _yAxis * c.position.y, c.uv});
    for (const Vec4& plane : _clips) outline.Clip(plane);
    if (outline.count < 3) return;

    // Must come before any index is added, since a new batch starts at the current end of the
    // list. Coming after the early returns, it makes no empty batches.
    DrawBatch& batch = BatchFor(region);
    // Colours are premultiplied: full red at alpha 0.5 is stored as 128, 0, 0, 128. An additive
    // one stores alpha 0, so premultiplied blending adds it without dimming what lies behind.
    const std::array bytes{ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha),
                           ToByte(_additive ? 0 : alpha)};
    const auto first = static_cast<std::uint32_t>(_list.vertices.size());
    for (std::uint32_t i = 0; i < outline.count; ++i) {
        _list.vertices.push_back(
            {outline.corners[i].position, outline.corners[i].uv, bytes, edge, _grey ? 1.0f : 0.0f});
        if (i < 2) continue;
        // A fan round the first corner, which relies on the shape being convex: five corners give
        // 0 1 2, 0 2 3 and 0 3 4.
        _list.indices.insert(_list.indices.end(), {first, first + i - 1, first + i});
        batch.indexCount += 3;
    }
}

DrawBatch& Painter::BatchFor(const TextureRegion& region) {
    const std::string_view name = region.rendererSprite ? region.rendererSprite->Path() : std::string_view();
    if (!_list.batches.empty()) {
        DrawBatch& last = _list.batches.back();
        // Joining any batch but the last would change the order in which shapes cover each other.
        if (last.page == region.page && last.rendererTexture == name && last.depthTested == _depthTested) return last;
    }
    const auto firstIndex = static_cast<std::uint32_t>(_list.indices.size());
    _list.batches.push_back({region.page, std::string(name), firstIndex, 0, _depthTested});
    return _list.batches.back();
}

}  // namespace Norvane::Engine
