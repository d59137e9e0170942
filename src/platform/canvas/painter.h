#pragma once

#include <span>

#include "platform/canvas/draw_list.h"
#include "platform/canvas/sprite.h"

namespace Norvane::Engine {

class TextureAtlas;

/// A rectangle of a texture. `uv.min` belongs to the picture's bottom left corner.
struct TextureRegion {
    const TexturePage* page = nullptr;
    /// Set, instead of the page, for a picture of the renderer's.
    const Sprite* rendererSprite = nullptr;
    Rect uv{{0, 0}, {1, 1}};
};

/// Adds a graphic's shapes to a draw list: it places them, fades them by their canvas groups and clips them.
class Painter {
public:
    struct Corner {
        Vec2 position, uv;
    };

    Painter(DrawList& list, TextureAtlas& atlas, const DrawView* view) : _list(list), _atlas(atlas), _view(view) {}

    /// The sprite, sharp when drawn at this size; plain white for null.
    TextureRegion Region(const Sprite* sprite, Vec2 size);
    void Quad(const Rect& area, const TextureRegion& region, Color color, float edge = 0);
    /// Turned anticlockwise about its centre.
    void TurnedQuad(Vec2 center, Vec2 size, float degrees, const TextureRegion& region, Color color);
    /// Convex, and of at most eight corners.
    void Polygon(std::span<const Corner> corners, const TextureRegion& region, Color color, float edge = 0);

    /// Until `PopClips`, keeps only the side of the line through `point` that `inward` points to.
    void PushClip(Vec2 point, Vec2 inward);
    void PushClip(const Rect& area);
    std::size_t ClipCount() const { return _clips.size(); }
    void PopClips(std::size_t count) { _clips.resize(count); }

    /// Shapes are given in this space, which starts as that of the graphic's object. On a screen canvas, the identity
    /// makes it screen pixels.
    void SetSpace(const Mat4& toWorld);
    /// Screen pixels to a unit of the current space.
    float PixelsPerUnit() const;
    /// See `Graphic::Material`.
    void SetMaterial(std::string_view material);
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    void SetDepthTested(bool value) { _depthTested = value; }
    TextureAtlas& Atlas() const { return _atlas; }

private:
    DrawBatch& BatchFor(const TextureRegion& region);

    DrawList& _list;
    TextureAtlas& _atlas;
    const DrawView* _view;  // null on the screen
    Vec3 _origin{0}, _xAxis{1, 0, 0}, _yAxis{0, 1, 0};
    std::vector<Vec4> _clips;  // planes in the world
    float _alpha = 1;
    bool _grey = false, _additive = false, _depthTested = false;
};

}  // namespace Norvane::Engine
