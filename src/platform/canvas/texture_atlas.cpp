/*
 * Rasterises pictures on demand, packs them into texture pages and remembers where each sprite
 * went at each step of size. Ordinary pictures share pages divided into horizontal shelves that
 * fill from left to right, while a tile gets a page to itself. Pages are never removed, and the
 * deque keeps their addresses fixed as it grows, so the page pointers in shelves and regions stay
 * valid.
 */
#include "platform/canvas/texture_atlas.h"

namespace Norvane::Engine {
namespace {

constexpr int kPageSize = 2048;
constexpr float kSmallestSide = 16, kLongestSide = 1024;

/// Sizes go in steps of the square root of two.
int StepFor(const Sprite& sprite, float scale) {
    // A PNG has just one raster, so one entry serves every scale.
    if (sprite.GetSource() == Sprite::Source::Png) return 0;
    const float side = std::max(sprite.Size().x, sprite.Size().y);
    // A side of 128 at scale 1.5 wants 192 pixels; 2 * log2(1.5) is about 1.17, so step 2 is
    // chosen, which is scale 2. The 0.05 lets a scale up to about 1.7% above a step still use that
    // step.
    return SaturatingCast(
        std::ceil(2 * std::log2(std::clamp(scale * side, kSmallestSide, kLongestSide) / side) - 0.05f));
}

float ScaleOf(int step) {
    return std::exp2(static_cast<float>(step) / 2);
}

/// Premultiplies, and repeats the outermost pixels into a border so that neighbours never bleed in.
void CopyInto(TexturePage& page, int left, int top, const Raster& raster, int border) {
    // Stamping the rows written with the new version tells them from those that did not change.
    ++page.version;
    const std::uint8_t* source = raster.pixels.data();
    const int lastX = raster.width - 1, lastY = raster.height - 1;
    // The given corner is that of the border, so the picture itself begins `border` pixels further
    // in. The raster must have at least one pixel to repeat.
    for (int y = -border; y <= lastY + border; ++y) {
        page.rowVersions[top + border + y] = page.version;
        std::uint8_t* to = &page.pixels[(static_cast<std::size_t>(top + border + y) * page.width + left) * 4];
        const std::uint8_t* row = source + static_cast<std::size_t>(std::clamp(y, 0, lastY)) * raster.width * 4;
        for (int x = -border; x <= lastX + border; ++x, to += 4) {
            const std::uint8_t* from = row + (x < 0 ? 0 : x > lastX ? lastX : x) * 4;
            // Adding 127 rounds to the nearest: 3 at alpha 128 gives 2, not 1.
            for (int channel = 0; channel < 3; ++channel) to[channel] = (from[channel] * from[3] + 127) / 255;
            to[3] = from[3];
        }
    }
}

}  // namespace

TextureAtlas::TextureAtlas() {
    _white = Add({2, 2, std::vector<std::uint8_t>(16, 255), {2, 2}});
    // Shrunk to the centre point, the region reads pure white wherever it is sampled.
    _white.uv.min = _white.uv.max = _white.uv.Center();
}

TexturePage& TextureAtlas::NewPage(int width, int height) {
    TexturePage& page = _pages.emplace_back();
    page.id = static_cast<int>(_pages.size()) - 1;
    page.width = width;
    page.height = height;
    page.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    page.rowVersions.assign(height, page.version);
    return page;
}

TextureAtlas::Shelf& TextureAtlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : _shelves) {
        // A height of 100 accepts shelves from 100 to 133, which limits the space wasted above
        // small pictures.
        const bool snug = shelf.height >= height && shelf.height <= height * 5 / 4 + 8;
        if (snug && shelf.x + width <= shelf.page->width) return shelf;
    }
    // Rounding up to a multiple of 8 lets similar heights share a shelf: 34 becomes 40.
    height = (height + 7) / 8 * 8;
    // Shelves on the earlier page stay listed and go on filling.
    if (!_openPage || _openY + height > _openPage->height || width > _openPage->width) {
        _openPage = &NewPage(std::max(width, kPageSize), std::max(height, kPageSize));
        _openY = 0;
    }
    _shelves.push_back({_openPage, 0, _openY, height});
    _openY += height;
    // The reference holds only until the next shelf is added.
    return _shelves.back();
}

TextureRegion TextureAtlas::Add(const Raster& raster) {
    Shelf& shelf = ShelfFor(raster.width + 2, raster.height + 2);
    CopyInto(*shelf.page, shelf.x, shelf.y, raster, 1);
    const Vec2 corner(shelf.x + 1, shelf.y + 1), size(shelf.page->width, shelf.page->height);
    shelf.x += raster.width + 2;
    // The minimum is the picture's bottom left and the maximum its top right, though rows are
    // stored from the top.
    return {shelf.page, nullptr, {(corner + Vec2(0, raster.used.y)) / size, (corner + Vec2(raster.used.x, 0)) / size}};
}

TextureRegion TextureAtlas::RegionOf(const Sprite& sprite, float scale) {
    if (sprite.GetSource() == Sprite::Source::Renderer) return {nullptr, &sprite};
    const std::pair key(&sprite, StepFor(sprite, scale));
    if (const auto found = _regions.find(key); found != _regions.end()) return found->second;
    // Rasterising comes before the insertion, so a throw leaves no empty entry behind.
    return _regions[key] = Add(SpriteLibrary::Rasterize(sprite, ScaleOf(key.second)));
}

TextureRegion TextureAtlas::TileOf(const Sprite& sprite, float scale) {
    if (sprite.GetSource() == Sprite::Source::Renderer) return {nullptr, &sprite};
    // Whole octaves, so that the picture ends on a whole pixel and has no seam.
    const std::pair key(&sprite, (StepFor(sprite, scale) + 1) & ~1);
    // The step was rounded up to an even one (1 becomes 2, -1 becomes 0), which makes the scale a
    // power of two.
    if (const auto found = _tiles.find(key); found != _tiles.end()) return found->second;
    const Raster raster = SpriteLibrary::Rasterize(sprite, ScaleOf(key.second));
    TexturePage& page = NewPage(raster.width, raster.height);
    page.repeats = true;
    // No border here, since it would show up between the repeats.
    CopyInto(page, 0, 0, raster, 0);
    return _tiles[key] = {&page, nullptr, {{0, 1}, {1, 0}}};
}

}  // namespace Norvane::Engine
