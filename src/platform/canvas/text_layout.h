#pragma once

#include "platform/canvas/font.h"

namespace Norvane::Engine {

struct TextStyle {
    bool operator==(const TextStyle&) const = default;

    Font* font = nullptr;
    /// The size that the text is set in, and the one that absolute `<size>` tags are relative to.
    float size = 0, nominalSize = 0;
    /// Infinite for no wrapping.
    float wrapWidth = 0;
    float lineSpacing = 1;
    /// In ems.
    float letterSpacing = 0;
    bool rich = true;
};

/// A text broken into lines. Each line is one em of its largest letter high, with its capitals in the middle.
struct TextLayout {
    struct Letter {
        char32_t code = 0;
        float size = 0, advance = 0, x = 0;
        std::optional<Color> color;
        bool bold = false;
        /// Stands in for the letter when set.
        const Sprite* sprite = nullptr;
    };
    struct Line {
        std::size_t first, end;
        /// The baseline is measured down from the top.
        float width, baseline;
    };

    std::vector<Letter> letters;
    std::vector<Line> lines;
    Vec2 size{0};
    /// A word was too long for any line.
    bool brokeWord = false;
};

/// Tags that are not understood stay as text.
TextLayout LayOutText(std::string_view text, const TextStyle& style);

}  // namespace Norvane::Engine
