/*
 * Turns a string into placed letters and paints them. Text comes in directly or through a
 * localisation key, and a change to it marks the layout dirty. Painting and the questions about
 * fitted size, line count and overflow share one cached layout, which Fit makes again when the
 * text, style or room differs. PreferredSize bypasses that cache and measures at the full font
 * size. The world variant reuses all of this with an area of its own, and is registered with the
 * canvas system while enabled.
 */
#include "platform/canvas/label.h"

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/text_layout.h"
#include "platform/text/localization.h"

namespace Norvane::Engine {
namespace {

/// In ems: how much each step of "weight" thickens the strokes on either side, and the room round the lines.
constexpr float kWeightStep = 0.014f, kLineRoom = 0.25f;
/// A rectangle that was sized to the text must hold it, whatever the rounding.
constexpr float kSlack = 1.001f;

// A broken word counts as not fitting, so shrinking tries a smaller size before it accepts a split
// word. With a room 200 wide, text up to 200.2 still passes.
bool FitsIn(const TextLayout& layout, Vec2 room) {
    return !layout.brokeWord && layout.size.x <= room.x * kSlack && layout.size.y <= room.y * kSlack;
}

}  // namespace

/// The last layout, and what it was made from.
struct Label::Fitted {
    std::string text;
    // The style at full size, even after shrinking: Fit compares it to tell whether the layout
    // still holds. The size that was settled on is in fontSize.
    TextStyle style;
    Vec2 room;
    TextLayout layout;
    float fontSize;
};

Label::Label() {
    _raycastTarget = false;
}

// Defined here because the unique_ptr needs the complete Fitted to delete it.
Label::~Label() = default;

void Label::Fields(FieldList& field) {
    Graphic::Fields(field);
    field("text", _text);
    field("key", _key);
    field("sheet", _sheet);
    field("font", _font);
    field("size", _fontSize);
    field("minSize", _minFontSize);
    field("shrink", _shrink);
    field("wrap", _wrap);
    field("richText", _richText);
    field("align", _alignment);
    field("lineSpacing", _lineSpacing);
    field("weight", _weight);
    field("outline", _outline);
    field("outlineColor", _outlineColor);
    field("shadow", _shadow);
}

void Label::WhenEnabled() {
    // No language change is heard while disabled, so the text is looked up again. Show does
    // nothing for equal text, hence the separate marking below.
    Localize();
    MarkLayoutDirty(GetTransform());
}

void Label::WhenDisabled() {
    _languageChanged.Disconnect();
    MarkLayoutDirty(GetTransform());
}

void Label::SetText(std::string text) {
    // Without a key, Localize returns at once, so a later language change cannot overwrite this
    // text even if the connection remains.
    _key.clear();
    Show(std::move(text));
}

void Label::SetKey(std::string key, std::string sheet) {
    _key = std::move(key);
    _sheet = std::move(sheet);
    Localize();
}

void Label::Localize() {
    if (_key.empty()) return;
    Show(GetLocalization().Get(_key, _sheet));
    // Connected once: when the signal runs Localize again, the existing connection is kept.
    if (!_languageChanged) _languageChanged = GetLocalization().languageChanged.Connect([this] { Localize(); });
}

void Label::Show(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    MarkLayoutDirty(GetTransform());
}

void Label::SetFontSize(float size) {
    if (std::exchange(_fontSize, size) != size) MarkLayoutDirty(GetTransform());
}

void Label::SetWrap(bool wrap) {
    if (std::exchange(_wrap, wrap) != wrap) MarkLayoutDirty(GetTransform());
}

void Label::SetOutline(float width, Color color) {
    _outline = width;
    _outlineColor = color;
    MarkLayoutDirty(GetTransform());
}

// The slack keeps text from wrapping in a rectangle that was sized to it. Width 200 with an
// outline of 2 wraps at 196 * 1.001 = 196.196. The nominal size stays the full one while fontSize
// shrinks.
TextStyle Label::Style(float fontSize, float width) const {
    return {.font = &GetModule<FontLibrary>().Get(_font),
            .size = fontSize,
            .nominalSize = _fontSize,
            .wrapWidth = _wrap ? (width - 2 * _outline) * kSlack : std::numeric_limits<float>::infinity(),
            .lineSpacing = _lineSpacing,
            .letterSpacing = _weight * kWeightStep,
            .rich = _richText};
}

// Size 24 with an outline of 2 adds 4 to the width and 6 to the height. Empty text takes no room
// at all, not even for the outline.
Vec2 Label::PreferredSize(float width) const {
    if (_text.empty()) return {};
    return LayOutText(_text, Style(_fontSize, width)).size + Vec2(2 * _outline, kLineRoom * _fontSize);
}

LayoutSizes Label::Measure(int axis) {
    // The height depends on the width the rectangle has now, so the width must be settled first.
    return {-1, axis == 0 ? PreferredSize().x : PreferredSize(Area().Size().x).y, -1};
}

const TextLayout& Label::Fit() const {
    const Vec2 size = Area().Size(), room = size - Vec2(2 * _outline, 0);
    const TextStyle style = Style(_fontSize, size.x);
    if (_fitted && _fitted->room == room && _fitted->style == style && _fitted->text == _text) return _fitted->layout;
    // This frees the previous layout, so a reference from an earlier call must not be kept across
    // a change.
    _fitted.reset(new Fitted{_text, style, room, LayOutText(_text, style), _fontSize});
    if (_shrink && _minFontSize < _fontSize && !FitsIn(_fitted->layout, room)) {
        // Bisects between a size taken on trust and one known to be too large. From 10 to 24 it
        // tries 17, then 20.5 if that fits; seven halvings leave a gap of about 0.11. If nothing
        // fits, the minimum is used and the text may still overflow.
        float fits = _minFontSize, tooLarge = _fontSize;
        for (int step = 0; step < 7; ++step) {
            const float middle = (fits + tooLarge) / 2;
            (FitsIn(LayOutText(_text, Style(middle, size.x)), room) ? fits : tooLarge) = middle;
        }
        _fitted->fontSize = fits;
        _fitted->layout = LayOutText(_text, Style(fits, size.x));
    }
    return _fitted->layout;
}

float Label::FittedFontSize() const {
    // Called for its effect on _fitted, which is null before the first fit.
    Fit();
    return _fitted->fontSize;
}

int Label::LineCount() const {
    return static_cast<int>(Fit().lines.size());
}

bool Label::Overflows() const {
    const TextLayout& layout = Fit();
    return !_text.empty() && !FitsIn(layout, _fitted->room);
}

void Label::Paint(Painter& painter) {
    // The size test also protects the divisions by _fontSize below.
    if (_text.empty() || _color.a <= 0 || _fontSize <= 0) return;
    const TextLayout& layout = Fit();
    const Rect area = Area();
    const Vec2 alignment = AlignmentFractions(_alignment);
    // Y points up. Text 40 high, centred in 100, starts 30 below the top edge; text that is too
    // tall sticks out equally on both sides.
    const float top = area.max.y - (area.Size().y - layout.size.y) * alignment.y;

    // Every outline goes beneath every letter. `paint` is the colour of a pass other than the letters' own.
    const auto pass = [&](float growth, float drop, std::optional<Color> paint) {
        for (const TextLayout::Line& line : layout.lines) {
            const float left = area.min.x + _outline + (_fitted->room.x - line.width) * alignment.x;
            for (const TextLayout::Letter& letter :
                 std::span(layout.letters).subspan(line.first, line.end - line.first)) {
                // The drop shrinks with the letter: a shadow of 2 at size 24 falls 1 for a letter
                // of size 12.
                const Vec2 pen(left + letter.x, top - line.baseline - drop * letter.size / _fontSize);
                if (letter.sprite) {
                    const Rect box{pen + Vec2(0.025f, -0.25f) * letter.size, pen + Vec2(1.225f, 0.95f) * letter.size};
                    // Sprites are drawn in the letters' pass alone, so they get neither outline
                    // nor shadow, and take just the label's alpha.
                    if (!paint) painter.Quad(box, painter.Region(letter.sprite, box.Size()), {1, 1, 1, _color.a});
                    continue;
                }
                const Font::Glyph& glyph = _fitted->style.font->GlyphOf(letter.code, painter.Atlas());
                Color color = letter.color ? letter.color->WithAlpha(letter.color->a * _color.a) : _color;
                // Alphas multiply: a half transparent letter has a half transparent outline.
                if (paint) color = paint->WithAlpha(paint->a * color.a);
                const float edge = Font::EdgeFor((_weight + (letter.bold ? 1 : 0)) * kWeightStep + growth / _fontSize);
                painter.Quad({pen + glyph.area.min * letter.size, pen + glyph.area.max * letter.size}, glyph.region,
                             color, edge);
            }
        }
    };
    // Later passes cover earlier ones, so the shadow comes first. It is as thick as the outline,
    // and a positive value moves it down.
    if (_shadow != 0) pass(_outline, _shadow, _outlineColor);
    if (_outline > 0) pass(_outline, 0, _outlineColor);
    pass(0, 0, std::nullopt);
}

WorldLabel::WorldLabel() {
    // World units replace the canvas default of 24. The inherited minimum of 10 lies above this,
    // so turning on shrinking has no effect until the minimum is lowered too.
    _fontSize = 0.5f;
    _shrink = false;
}

void WorldLabel::Fields(FieldList& field) {
    Label::Fields(field);
    field("area", _area);
    _placement.Fields(field);
}

void WorldLabel::WhenEnabled() {
    Label::WhenEnabled();
    GetModule<CanvasSystem>().Add(*this, _placement);
}

void WorldLabel::WhenDisabled() {
    Label::WhenDisabled();
    GetModule<CanvasSystem>().Remove(*this);
}

}  // namespace Norvane::Engine
