#pragma once

#include <array>

#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class RectMask;

/// A rectangle placed within its parent's. Y is up. The anchors and the pivot are fractions of the parent's rectangle
/// and of this one. On a screen canvas, the world's units are screen pixels.
class RectTransform final : public Transform {
public:
    /// The components of one object that drawing, hit tests and layout ask for, enabled or not.
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        std::vector<Graphic*> graphics;
        std::vector<std::pair<Component*, ILayoutController*>> controllers;
        std::vector<std::pair<Component*, ILayoutElement*>> elements;
    };

    ~RectTransform() override;
    void Fields(FieldList& field) override;
    void WhenLoaded() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    Vec2 AnchorMin() const { return _placement.anchorMin; }
    Vec2 AnchorMax() const { return _placement.anchorMax; }
    Vec2 Pivot() const { return _placement.pivot; }
    /// Of the pivot, from the matching point between the anchors.
    Vec2 AnchoredPosition() const { return _placement.position; }
    /// The size beyond the distance between the anchors.
    Vec2 SizeDelta() const { return _placement.size; }
    // Each leaves the other four as they are, so the rectangle may move.
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, AnchorMax()); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(AnchorMin(), anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    void SetLocalPosition(Vec3 position) override;

    /// The bottom left corner from the lower anchor, and the top right one from the upper.
    Vec2 OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
    Vec2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
    void SetOffsets(Vec2 min, Vec2 max);

    Vec2 Size() const { return _size; }
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    /// Whatever the anchors. Axis 0 is X and 1 is Y.
    void SetSize(int axis, float size);
    void SetSize(Vec2 size);
    /// In its own space, where the pivot is the origin.
    Rect LocalRect() const { return {-_size * Pivot(), _size * (1.0f - Pivot())}; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The box round this rectangle in another's space.
    Rect BoundsIn(const Transform& space) const;

    /// Null when the parent is a plain transform.
    RectTransform* ParentRect() const;
    const Parts& GetParts() const;
    /// Changes whenever an object at or below this one is added, removed, moved among its siblings, switched on or
    /// off, or gains or loses a graphic, so that what walks the tree below can keep what it found until then.
    std::uint64_t TreeVersion() const { return _treeVersion; }
    /// Tells this rectangle and those above it that the tree below has changed.
    void MarkTreeChanged();
    /// Puts into effect what was written straight into the fields. The layout phase does so for every active one.
    void Sync() {
        if (_placement != _applied) Apply();
    }

protected:
    void WhenParentChanged() override;
    void WhenChildrenChanged() override;

private:
    friend class LayoutSystem;
    struct Placement {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0}, size{100};
        bool operator==(const Placement&) const = default;
    };
    void ReadAnchor(const Json& json, FieldReader& reader);
    Rect ParentArea() const;
    Vec2 AnchorPoint() const;
    void Apply();

    Placement _placement, _applied;
    Vec2 _size{100};
    std::optional<Vec4> _authoredMargins;
    bool _anchorAuthored = false, _pivotAuthored = false, _layoutQueued = false;
    int _watchSlot = -1;
    std::uint64_t _treeVersion = 0;
    mutable Parts _parts;
    mutable std::size_t _partsCount = 0;
    mutable Ref<Component> _partsLast;
};

/// Null for a plain transform. The class is final, so its type alone tells it, without a search of the bases.
inline RectTransform* AsRect(Transform* transform) {
    return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform) : nullptr;
}
inline const RectTransform* AsRect(const Transform* transform) {
    return AsRect(const_cast<Transform*>(transform));
}

inline RectTransform* RectTransform::ParentRect() const {
    return AsRect(Parent());
}
/// Throws `NullReferenceError` when the object has a plain transform.
RectTransform& RectOf(const SceneObject& object);
RectTransform& RectOf(const Component& component);

/// Reads one number, [horizontal, vertical] or [left, top, right, bottom], and gives the four.
Vec4 ReadSides(const Json& json, FieldReader& reader);

// The camera is that of the rectangle's canvas (`Canvas::WorldCamera`), and so null for a screen canvas.
Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
/// Where the screen point meets the rectangle's plane; nothing when it does not.
std::optional<Vec3> ScreenPointToWorldPoint(const Transform& rect, Vec2 screen, const Camera* camera = nullptr);
std::optional<Vec2> ScreenPointToLocalPoint(const Transform& rect, Vec2 screen, const Camera* camera = nullptr);
bool ContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera = nullptr);

}  // namespace Norvane::Engine
