// What a canvas draws: the base, and pictures. Fields take effect as they are; nothing needs marking as changed.
#pragma once

#include "platform/canvas/layout.h"
#include "platform/canvas/painter.h"
#include "platform/canvas/sprite.h"

namespace Norvane::Engine {

class Graphic : public Component {
public:
    void Fields(FieldList& field) override;

    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    /// "" for the plain look, "grey" or "additive".
    const std::string& Material() const { return _material; }
    void SetMaterial(std::string material) { _material = std::move(material); }
    /// Whether touches stop at it, even while it is transparent.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    /// Its object's rectangle, found once: an object keeps its transform for life.
    RectTransform& GetRect() const {
        if (!_rect) _rect = &RectOf(*this);
        return *_rect;
    }
    /// What it covers, in its object's space.
    virtual Rect Area() const { return GetRect().LocalRect(); }
    virtual bool IsHit(Vec2 localPoint) const;
    /// Called for each drawn frame, with the painter in this object's space.
    virtual void Paint(Painter& painter) = 0;

    // The rectangles above hear that a graphic came or went, for what keeps the graphics below them.
    void WhenCreated() override;
    void WhenDestroyed() override;
    /// True from the moment it is destroyed, while it may still stand on its object.
    bool IsDestroyed() const { return _destroyed; }

protected:
    Color _color;
    std::string _material;
    bool _raycastTarget = true;
    float _raycastPadding = 0;

private:
    mutable RectTransform* _rect = nullptr;
    bool _destroyed = false;
};

/// Takes touches and draws nothing.
class TouchArea final : public Graphic {
public:
    void Paint(Painter&) override {}
};

NAMED_ENUM(FillMethod, None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise);

/// A sprite, nine-sliced when it has borders; without one, a plain rectangle.
class Image : public Graphic, public ILayoutElement {
public:
    void Fields(FieldList& field) override;
    void Paint(Painter& painter) override;
    LayoutSizes Measure(int axis) override;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// The part that shows, when there is a fill method. The round ones start at the top.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    FillMethod GetFillMethod() const { return _fill; }
    void SetFillMethod(FillMethod method) { _fill = method; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    /// Sizes the rectangle to the sprite.
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> _sprite;
    FillMethod _fill = FillMethod::None;
    float _fillAmount = 1, _borderScale = 1;
    bool _preserveAspect = false;
};

/// A picture that repeats, and can be scrolled through its texture rectangle.
class RawImage : public Graphic {
public:
    void Fields(FieldList& field) override;
    void Paint(Painter& painter) override;

    const std::shared_ptr<Sprite>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Sprite> texture) { _texture = std::move(texture); }
    /// (0, 0) to (1, 1) shows the picture once.
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(Rect rect) { _uvRect = rect; }

private:
    std::shared_ptr<Sprite> _texture;
    Rect _uvRect{{0, 0}, {1, 1}};
};

/// Covers the whole screen but for its own rectangle, where the sprite, if any, shapes the hole. Touches pass
/// through the hole only.
class Cutout : public Graphic {
public:
    void Fields(FieldList& field) override;
    void Paint(Painter& painter) override;
    bool IsHit(Vec2 localPoint) const override { return !Area().Contains(localPoint); }

private:
    std::shared_ptr<Sprite> _sprite;
};

/// How a graphic that stands in the world without a canvas is placed.
struct WorldPlacement {
    void Fields(FieldList& field);

    int sortingOrder = 0;
    bool billboard = false, depthTested = true;
};

/// A sprite in the XY plane of a plain object in the world. Its "size" is in world units.
class SpriteRenderer : public Image {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    Rect Area() const override { return {_size * -0.5f, _size * 0.5f}; }

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }

private:
    Vec2 _size{1};
    WorldPlacement _placement;
};

}  // namespace Norvane::Engine
