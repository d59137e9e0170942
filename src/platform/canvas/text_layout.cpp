/*
 * Turns a string, with tags when the style is rich, into letters placed on lines. The parser first
 * flattens the text into one list in which each letter carries its own size, advance, colour and
 * boldness, so the line breaker knows nothing of tags. The breaker walks that list and hands each
 * finished range of indices to a helper that places its letters and grows the layout. Lines must
 * be added from the top down, because each starts at the height reached so far.
 */
#include "platform/canvas/text_layout.h"

#include <bit>
#include <charconv>

namespace Norvane::Engine {
namespace {

// Both in ems: how deep the baseline lies below a line's top, and the width a sprite takes
// whatever its own proportions.
constexpr float kBaseline = 0.85f, kSpriteAdvance = 1.25f;

/// Malformed UTF-8 gives the replacement character.
char32_t TakeLetter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the sequence's length: 0xE2 is 1110 0010, so three bytes, and the
    // mask 0x7F >> 3 keeps its low 0010. None means ASCII; a single one is a continuation byte
    // with no lead.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return U'\uFFFD';
    char32_t letter = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
        // The offending byte stays in the text and is read as the start of the next letter.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return U'\uFFFD';
        letter = letter << 6 | (text.front() & 0x3F);
    }
    return letter;
}

class TagParser {
public:
    explicit TagParser(const TextStyle& style) : _style(style) {}

    std::vector<TextLayout::Letter> Parse(std::string_view text) {
        while (!text.empty()) {
            // When a tag is refused only its '<' is taken as a letter, and the search starts again
            // behind it: "<<b>" gives a '<' and then turns bold.
            const std::size_t close = _style.rich && text.front() == '<' ? text.find('>') : text.npos;
            if (close != text.npos && Apply(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
            } else if (const char32_t code = TakeLetter(text); code != U'\r') {
                Add(code, nullptr);
            }
        }
        return std::move(_letters);
    }

private:
    void Add(char32_t code, const Sprite* sprite) {
        const float size = _sizes.empty() ? _style.size : _sizes.back();
        // Letter spacing does not apply to a sprite. The x after the advance stays 0 until the
        // letter's line is known.
        const float ems = sprite ? kSpriteAdvance : _style.font->Advance(code) + _style.letterSpacing;
        const auto color = _colors.empty() ? std::nullopt : std::optional(_colors.back());
        _letters.push_back({code, size, ems * size, 0, color, _bold, sprite});
    }

    // False means that nothing was changed and the tag is to be shown as text.
    bool Apply(std::string_view tag) {
        const std::size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        std::string_view value = equals == tag.npos ? "" : tag.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        if (name == "size") return PushSize(value);
        if (name == "color") {
            const auto color = value.starts_with('#') ? Color::Parse(value) : GetContent().PaletteColor(value);
            if (color) _colors.push_back(*color);
            return color.has_value();
        }
        if (name == "sprite") {
            const auto sprite = FindSprite(value);
            // The asterisk is neither a space nor a line break, so a sprite wraps like a letter of
            // a word.
            if (sprite) Add(U'*', sprite.get());
            return sprite != nullptr;
        }
        if (tag == "/size") {
            // A closing tag with nothing open is still swallowed.
            if (!_sizes.empty()) _sizes.pop_back();
        } else if (tag == "/color") {
            if (!_colors.empty()) _colors.pop_back();
        } else if (tag == "b" || tag == "/b") {
            // A flag, not a stack: one "/b" ends any number of "b" tags.
            _bold = tag == "b";
        } else if (tag == "br") {
            Add(U'\n', nullptr);
        } else {
            return false;
        }
        return true;
    }

    bool PushSize(std::string_view value) {
        float number = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        const std::string_view unit(rest, value.data() + value.size());
        if (error != std::errc() || !(number > 0 && number < 1000) || (unit != "em" && unit != "%" && !unit.empty())) {
            return false;
        }
        // Sizes relate to the style, not to the enclosing tag, so nested ones do not multiply.
        // With size 20 and nominal size 40, "1.5em" gives 30, "50%" gives 10 and "60" gives 30.
        _sizes.push_back(_style.size * number / (unit == "em" ? 1 : unit == "%" ? 100 : _style.nominalSize));
        return true;
    }

    const TextStyle& _style;
    std::vector<TextLayout::Letter> _letters;
    std::vector<float> _sizes;
    std::vector<Color> _colors;
    bool _bold = false;
};

// Trailing spaces are left out of the line and its width. A line with nothing else in it takes the
// style's size as its height.
void AddLine(TextLayout& layout, std::size_t first, std::size_t end, const TextStyle& style) {
    while (end > first && layout.letters[end - 1].code == U' ') --end;
    float width = 0, height = first == end ? style.size : 0;
    for (std::size_t i = first; i < end; ++i) {
        layout.letters[i].x = width;
        width += layout.letters[i].advance;
        height = std::max(height, layout.letters[i].size);
    }
    // The extra spacing goes above every line but the first: at size 20 and spacing 1.2 the second
    // line's top is at 24 and its baseline at 41.
    const float top = layout.lines.empty() ? 0 : layout.size.y + (style.lineSpacing - 1) * height;
    layout.lines.push_back({first, end, width, top + kBaseline * height});
    layout.size = {std::max(layout.size.x, width), top + height};
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style) {
    TextLayout layout;
    layout.letters = TagParser(style).Parse(text);
    std::size_t first = 0, wordStart = 0;
    float width = 0;
    for (std::size_t i = 0; i < layout.letters.size();) {
        const TextLayout::Letter& letter = layout.letters[i];
        // A space may hang over the edge. Requiring i > first gives each line at least one letter,
        // without which a very narrow width would loop forever.
        const bool overflows = letter.code != U' ' && i > first && width + letter.advance > style.wrapWidth;
        if (letter.code != U'\n' && !overflows) {
            width += letter.advance;
            ++i;
            if (letter.code == U' ') wordStart = i;
            continue;
        }
        const bool forced = letter.code == U'\n';
        // With advances of 10 and a width of 50, "ab cde" overflows at 'e'; wordStart is 3, so the
        // line ends there and "cde" moves down whole. Without a space in the line, the word is cut
        // before the overflowing letter.
        const std::size_t end = !forced && wordStart > first ? wordStart : i;
        layout.brokeWord |= !forced && wordStart == first;
        AddLine(layout, first, end, style);
        // Going back to the start of the moved word measures its letters again for the new line; a
        // forced break skips the line break itself.
        first = wordStart = i = forced ? end + 1 : end;
        width = 0;
    }
    // A text that ends in a line break gets an empty last line; an empty text gets no line at all.
    if (!layout.letters.empty()) AddLine(layout, first, layout.letters.size(), style);
    return layout;
}

}  // namespace Norvane::Engine
