#include "platform/canvas/texture_atlas.h"

namespace Norvane::Engine {
namespace {

constexpr int kPageSize = 2048;
constexpr float kSmallestSide = 16, kLongestSide = 1600, kSmallestModel = 64, kLargestModel = 512;

/// Sizes go in steps of the square root of two, and those of models, which are dear, in every other step.
int StepFor(const Sprite& sprite, float scale) {
    if (sprite.GetSource() == Sprite::Source::Png) return 0;
    const bool model = sprite.GetSource() == Sprite::Source::Model;
    const float side = std::max(sprite.Size().x, sprite.Size().y);
    const float wanted = model ? std::clamp(scale * side, kSmallestModel, kLargestModel)
                               : std::clamp(scale * side, kSmallestSide, kLongestSide / std::sqrt(2.0f));
    const float octaves = std::log2(wanted / side) - 0.02f;
    return SaturatingCast(model ? 2 * std::ceil(octaves) : std::ceil(2 * octaves));
}

float ScaleOf(int step) {
    return std::exp2(static_cast<float>(step) / 2);
}

/// Premultiplies, and repeats the outermost pixels into a border so that neighbours never bleed in.
void CopyInto(TexturePage& page, int left, int top, const Bitmap& bitmap, int border) {
    ++page.version;
    const std::uint8_t* source = bitmap.pixels.data();
    const int lastX = bitmap.width - 1, lastY = bitmap.height - 1;
    for (int y = -border; y <= lastY + border; ++y) {
        page.rowVersions[top + border + y] = page.version;
        std::uint8_t* to = &page.pixels[(static_cast<std::size_t>(top + border + y) * page.width + left) * 4];
        const std::uint8_t* row = source + static_cast<std::size_t>(std::clamp(y, 0, lastY)) * bitmap.width * 4;
        for (int x = -border; x <= lastX + border; ++x, to += 4) {
            const std::uint8_t* from = row + (x < 0 ? 0 : x > lastX ? lastX : x) * 4;
            for (int channel = 0; channel < 3; ++channel) to[channel] = (from[channel] * from[3] + 127) / 255;
            to[3] = from[3];
        }
    }
}

}  // namespace

TextureAtlas::TextureAtlas() {
    _white = Add({2, 2, std::vector<std::uint8_t>(16, 255), {2, 2}});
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
        const bool snug = shelf.height >= height && shelf.height <= height * 5 / 4 + 8;
        if (snug && shelf.x + width <= shelf.page->width) return shelf;
    }
    height = (height + 7) / 8 * 8;
    if (!_openPage || _openY + height > _openPage->height || width > _openPage->width) {
        _openPage = &NewPage(std::max(width, kPageSize), std::max(height, kPageSize));
        _openY = 0;
    }
    _shelves.push_back({_openPage, 0, _openY, height});
    _openY += height;
    return _shelves.back();
}

TextureRegion TextureAtlas::Add(const Bitmap& bitmap) {
    Shelf& shelf = ShelfFor(bitmap.width + 2, bitmap.height + 2);
    CopyInto(*shelf.page, shelf.x, shelf.y, bitmap, 1);
    const Vec2 corner(shelf.x + 1, shelf.y + 1), size(shelf.page->width, shelf.page->height);
    shelf.x += bitmap.width + 2;
    return {shelf.page, nullptr, {(corner + Vec2(0, bitmap.used.y)) / size, (corner + Vec2(bitmap.used.x, 0)) / size}};
}

TextureRegion TextureAtlas::RegionOf(const Sprite& sprite, float scale) {
    if (sprite.GetSource() == Sprite::Source::Renderer) return {nullptr, &sprite};
    const std::pair key(&sprite, StepFor(sprite, scale));
    if (const auto found = _regions.find(key); found != _regions.end()) return found->second;
    return _regions[key] = Add(SpriteLibrary::Rasterize(sprite, ScaleOf(key.second)));
}

TextureRegion TextureAtlas::TileOf(const Sprite& sprite, float scale) {
    if (sprite.GetSource() == Sprite::Source::Renderer) return {nullptr, &sprite};
    // Whole octaves, so that the picture ends on a whole pixel and has no seam.
    const std::pair key(&sprite, (StepFor(sprite, scale) + 1) & ~1);
    if (const auto found = _tiles.find(key); found != _tiles.end()) return found->second;
    const Bitmap bitmap = SpriteLibrary::Rasterize(sprite, ScaleOf(key.second));
    TexturePage& page = NewPage(bitmap.width, bitmap.height);
    page.repeats = true;
    CopyInto(page, 0, 0, bitmap, 0);
    return _tiles[key] = {&page, nullptr, {{0, 1}, {1, 0}}};
}

}  // namespace Norvane::Engine
