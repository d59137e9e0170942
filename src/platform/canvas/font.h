#pragma once

#include <map>
#include <unordered_map>

#include "platform/canvas/painter.h"

struct _TTF_Font;

namespace Norvane::Engine {

/// A typeface, measured in ems. Its glyphs are kept as distance fields, and so are sharp at every size.
class Font {
public:
    /// How far a glyph's distance field reaches beyond its shape, and so the widest outline.
    static constexpr float kReach = 0.22f;

    struct Glyph {
        TextureRegion region;
        /// From the pen on the baseline; empty for a blank.
        Rect area;
    };

    /// content/fonts/<name>.ttf, or the installed font of that name. Throws `ContentError`.
    explicit Font(std::string_view name);
    Font(const Font&) = delete;
    ~Font();

    float Advance(char32_t letter);
    const Glyph& GlyphOf(char32_t letter, TextureAtlas& atlas);
    /// The `DrawVertex::edge` that grows the shapes by this many ems.
    static float EdgeFor(float growth) { return std::max(0.5f - growth / (2 * kReach), 0.04f); }

private:
    char32_t Available(char32_t letter) const;

    std::string _bytes;
    _TTF_Font* _font = nullptr;
    std::unordered_map<char32_t, float> _advances;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

class FontLibrary {
public:
    /// The game's own for an empty name.
    Font& Get(const std::string& name);

private:
    std::map<std::string, Font> _fonts;
};

}  // namespace Norvane::Engine
