#pragma once

#include "platform/canvas/graphic.h"

namespace Norvane::Engine {

struct TextLayout;
struct TextStyle;

/// Text, with `<size=0.8em>`, `<size=80%>`, `<size=20>`, `<color=#RRGGBBAA>`, `<b>`, `<br>` and `<sprite=coin>` tags.
/// Unless told otherwise it shrinks to fit its rectangle, and lets touches through.
class Label : public Graphic, public ILayoutElement {
public:
    Label();
    ~Label() override;
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Paint(Painter& painter) override;
    LayoutSizes Measure(int axis) override;

    const std::string& Text() const { return _text; }
    /// Also forgets the localisation key.
    void SetText(std::string text);
    /// Shows the text of this key, in whatever language is current.
    void SetKey(std::string key, std::string sheet = {});
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    void SetWrap(bool wrap);
    void SetRichText(bool value) { _richText = value; }
    void SetOutline(float width, Color color);

    /// Of the text at its full size, wrapped at this width when the label wraps.
    Vec2 PreferredSize(float width = std::numeric_limits<float>::infinity()) const;
    /// After shrinking.
    float FittedFontSize() const;
    int LineCount() const;
    /// Whether the text is larger than the rectangle even so.
    bool Overflows() const;

protected:
    float _fontSize = 24;
    bool _shrink = true;

private:
    struct Fitted;
    TextStyle Style(float fontSize, float width) const;
    const TextLayout& Fit() const;
    void Show(std::string text);
    void Localize();

    std::string _text, _key, _sheet, _font;
    Alignment _alignment = Alignment::Center;
    float _minFontSize = 10, _lineSpacing = 1.15f, _weight = 1, _outline = 0, _shadow = 0;
    Color _outlineColor{0.18f, 0.165f, 0.29f, 1};
    bool _wrap = false, _richText = true;
    mutable std::unique_ptr<Fitted> _fitted;
    Connection _languageChanged;
};

/// A label in the XY plane of a plain object in the world. Its "size", "outline" and "area" are in world units.
class WorldLabel : public Label {
public:
    WorldLabel();
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    Rect Area() const override { return {_area * -0.5f, _area * 0.5f}; }

private:
    Vec2 _area{4, 1};
    WorldPlacement _placement;
};

}  // namespace Norvane::Engine
