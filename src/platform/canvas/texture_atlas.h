#pragma once

#include <deque>
#include <map>

#include "platform/canvas/painter.h"
#include "platform/canvas/sprite_library.h"

namespace Norvane::Engine {

/// Packs sprites and glyphs into shared pages as they are first drawn, so that a whole menu is one batch.
/// A sprite is rasterised once for each step of size that it is seen at.
class TextureAtlas {
public:
    TextureAtlas();

    const TextureRegion& White() const { return _white; }
    /// With at least `scale` pixels to a unit, within limits.
    TextureRegion RegionOf(const Sprite& sprite, float scale);
    /// On a repeating page of its own.
    TextureRegion TileOf(const Sprite& sprite, float scale);
    TextureRegion Add(const Raster& raster);

private:
    struct Shelf {
        TexturePage* page;
        int x, y, height;
    };
    TexturePage& NewPage(int width, int height);
    Shelf& ShelfFor(int width, int height);

    std::deque<TexturePage> _pages;
    std::vector<Shelf> _shelves;
    TexturePage* _openPage = nullptr;
    int _openY = 0;
    std::map<std::pair<const Sprite*, int>, TextureRegion> _regions, _tiles;
    TextureRegion _white;
};

}  // namespace Norvane::Engine
