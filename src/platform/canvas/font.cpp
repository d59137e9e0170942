/*
 * Turns typefaces into distance fields, so that one stored picture of a letter serves every text
 * size. ReadFont supplies the bytes, SDL_ttf renders a letter once at kEm pixels, DistanceField
 * measures how far its pixels lie from the outline, and the atlas takes the result. Each font
 * caches advances and glyphs under the letter that was asked for, and FontLibrary caches fonts by
 * name. Measurements leave here in ems, for callers to scale.
 */
#include "platform/canvas/font.h"

#include <SDL_ttf.h>

#include <fstream>
#include <sstream>

#include "platform/canvas/font_file.h"
#include "platform/canvas/texture_atlas.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kInstalledFonts = "/usr/share/fonts/truetype/quicksand";
/// Glyphs are rendered with this many pixels to the em, and their distance fields kept at half of it.
constexpr int kEm = 128;
// Room for the field to fade out: 0.22 * 128 gives 28 whole pixels, and two more let alpha reach 0
// before the border.
constexpr int kMargin = static_cast<int>(Font::kReach * kEm) + 2;
constexpr float kFar = 1e9f;

/// Turns a line of squared distances into the lower envelope of the parabolas that stand on them.
void SpreadLine(float* line, int count, int stride, float* heights, float* bounds, int* apexes) {
    // Copied first, because the results overwrite the line while the heights are still being read.
    for (int i = 0; i < count; ++i) heights[i] = line[i * stride];
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (heights[i] >= kFar) continue;
        float crossing = -kFar;
        for (; last >= 0; --last) {
            const int apex = apexes[last];
            // Where the two parabolas meet: equal heights at 0 and 4 give 16 / 8 = 2. If that is
            // not past the point where the older one takes over, the older one is nowhere the
            // lowest and is dropped. The first starts at -kFar, and so stays.
            crossing = (heights[i] - heights[apex] + static_cast<float>(i * i - apex * apex)) / (2.0f * (i - apex));
            if (crossing > bounds[last]) break;
        }
        apexes[++last] = i;
        bounds[last] = crossing;
    }
    // A line without sources keeps its kFar values, which the pass along the other axis then
    // skips.
    for (int i = 0, k = 0; last >= 0 && i < count; ++i) {
        while (k < last && bounds[k + 1] < static_cast<float>(i)) ++k;
        line[i * stride] = heights[apexes[k]] + static_cast<float>((i - apexes[k]) * (i - apexes[k]));
    }
}

// Squared distances add up over the axes, so columns followed by rows give the full distance in
// the plane.
void Spread(std::vector<float>& grid, int width, int height) {
    const int longest = std::max(width, height);
    std::vector<float> heights(longest), bounds(longest);
    std::vector<int> apexes(longest);
    for (int x = 0; x < width; ++x) SpreadLine(&grid[x], height, width, heights.data(), bounds.data(), apexes.data());
    for (int y = 0; y < height; ++y)
        SpreadLine(&grid[y * width], width, 1, heights.data(), bounds.data(), apexes.data());
}

/// At half the size of `cover`, whose sides are even. Alpha is 0.5 on the shape's edge, and higher inside.
Raster DistanceField(const std::vector<std::uint8_t>& cover, int width, int height) {
    std::vector<float> outside(cover.size()), inside(cover.size());
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const float depth = cover[i] / 255.0f - 0.5f;
        // A partly covered pixel starts with its squared offset from half coverage, which places
        // the edge within the pixel. Coverage 64 has depth -0.249: 0.062 outside, 0 inside.
        outside[i] = cover[i] == 0 ? kFar : depth < 0 ? depth * depth : 0;
        inside[i] = cover[i] == 255 ? kFar : depth > 0 ? depth * depth : 0;
    }
    Spread(outside, width, height);
    Spread(inside, width, height);
    // A quarter of the pixels at four bytes each is again cover.size(). All start white; only
    // alpha is written below.
    Raster field{width / 2, height / 2, std::vector<std::uint8_t>(cover.size(), 255), {width / 2, height / 2}};
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const int first = 2 * (y * width + x);
            float distance = 0;
            for (const int i : {first, first + 1, first + width, first + width + 1}) {
                distance += (std::sqrt(outside[i]) - std::sqrt(inside[i])) / 4;
            }
            // Alpha runs from 1 at 28.16 pixels inside to 0 as far outside. At 14.08 pixels
            // outside, or 0.11 em, it is 0.25, just what Font::EdgeFor(0.11) returns, so the two
            // formulas must change together.
            const float value = Clamp01(0.5f - distance / (2 * Font::kReach * kEm));
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative
            field.pixels[(y * field.width + x) * 4 + 3] = static_cast<std::uint8_t>(value * 255 + 0.5f);
        }
    }
    return field;
}

}  // namespace

std::string ReadFont(std::string_view name) {
    if (auto bytes = GetContent().TryRead(fmt::format("fonts/{}.ttf", name))) return *std::move(bytes);
    const auto path = std::filesystem::path(kInstalledFonts) / std::filesystem::path(name).filename().concat(".ttf");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ContentError(fmt::format("the font \"{}\" is neither in fonts/ nor at {}", name, path.string()));
    return (std::ostringstream() << file.rdbuf()).str();
}

Font::Font(std::string_view name) : _bytes(ReadFont(name)) {
    if (TTF_Init() != 0) throw ContentError(fmt::format("fonts cannot be used: {}", TTF_GetError()));
    // SDL reads from _bytes without copying them, so they must stay unchanged until the font is
    // closed.
    _font = TTF_OpenFontRW(SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size())), 1, kEm);
    if (!_font) {
        // The destructor does not run when a constructor throws, so TTF_Init is balanced here,
        // after the message has been built.
        const ContentError error(fmt::format("the font \"{}\" cannot be read: {}", name, TTF_GetError()));
        TTF_Quit();
        throw error;
    }
    TTF_SetFontHinting(_font, TTF_HINTING_NONE);
}

Font::~Font() {
    TTF_CloseFont(_font);
    TTF_Quit();
}

char32_t Font::Available(char32_t letter) const {
    if (TTF_GlyphIsProvided32(_font, letter)) return letter;
    const bool blank = letter <= U' ' || letter == U'\u00A0' || letter == U'\u202F';
    return blank ? U' ' : U'?';
}

float Font::Advance(char32_t letter) {
    const auto [entry, added] = _advances.try_emplace(letter);
    if (added) {
        int advance = 0;
        TTF_GlyphMetrics32(_font, Available(letter), nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = static_cast<float>(advance) / kEm;
    }
    return entry->second;
}

const Font::Glyph& Font::GlyphOf(char32_t letter, TextureAtlas& atlas) {
    // The entry exists before any rendering, so blanks and failures stay cached as empty glyphs.
    // The atlas matters only on a letter's first call; later calls return the region made then.
    const auto [entry, added] = _glyphs.try_emplace(letter);
    Glyph& glyph = entry->second;
    if (!added) return glyph;
    letter = Available(letter);
    int left = 0, right = 0, bottom = 0, top = 0;
    TTF_GlyphMetrics32(_font, letter, &left, &right, &bottom, &top, nullptr);
    if (right <= left || top <= bottom) return glyph;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Blended(_font, letter, {255, 255, 255, 255}), SDL_FreeSurface);
    if (!surface) return glyph;

    // The surface holds a whole line, widened to the left and upwards where the glyph sticks out.
    const int surfaceX = std::max(left, 0), surfaceY = std::max(TTF_FontAscent(_font) - top, 0);
    // Rounded up to even sides, since the field is halved: a glyph 51 wide needs 111 and gets 112.
    const int width = (right - left + 2 * kMargin + 1) & ~1, height = (top - bottom + 2 * kMargin + 1) & ~1;
    std::vector<std::uint8_t> cover(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < std::min(top - bottom, surface->h - surfaceY); ++y) {
        const auto* row = static_cast<const std::uint32_t*>(surface->pixels) + (surfaceY + y) * (surface->pitch / 4);
        for (int x = 0; x < std::min(right - left, surface->w - surfaceX); ++x) {
            cover[(y + kMargin) * width + x + kMargin] = row[surfaceX + x] >> 24;
        }
    }
    glyph.region = atlas.Add(DistanceField(cover, width, height));
    // The top edge is top + kMargin, so a row added by rounding falls at the bottom. The area
    // includes the margin and is in full-size pixels, although the field has half as many.
    const Vec2 corner(left - kMargin, top + kMargin - height);
    glyph.area = {corner / float{kEm}, (corner + Vec2(width, height)) / float{kEm}};
    return glyph;
}

Font& FontLibrary::Get(const std::string& name) {
    // The font is built in place on the first request only. If that throws, nothing is stored and
    // the next call tries again.
    return _fonts.try_emplace(name, name.empty() ? kDefaultFont : name).first->second;
}

}  // namespace Norvane::Engine
