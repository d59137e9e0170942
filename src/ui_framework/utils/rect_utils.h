#pragma once

#include "platform/canvas/controls.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::UI {

/// Where a rectangle lies in a viewport, and how to re-anchor it without moving it. The camera may be null.
struct UIRectUtils {
    enum class CheckMode { FullyInside, PivotInside, PartiallyInside };

    struct InsideViewportHorizontalInfo {
        bool isOutsideFromLeft = false, isOutsideFromRight = false;
        float pivotDistanceFromLeftBorder = 0, pivotDistanceFromRightBorder = 0;
    };
    struct InsideViewportVerticalInfo {
        bool isOutsideFromTop = false, isOutsideFromBottom = false;
        float pivotDistanceFromTopBorder = 0, pivotDistanceFromBottomBorder = 0;
    };

    /// The element's pivot, from the point of the viewport at those fractions of its size.
    static Vec2 GetElementPosInViewport(const Transform& element, const RectTransform& viewport, const Camera* uiCamera,
                                        float referencePivotX, float referencePivotY);

    static float SizeLeftPivotSide(const RectTransform& element) { return -element.LocalRect().min.x; }
    static float SizeRightPivotSide(const RectTransform& element) { return element.LocalRect().max.x; }
    static float SizeTopPivotSide(const RectTransform& element) { return element.LocalRect().max.y; }
    static float SizeBottomPivotSide(const RectTransform& element) { return -element.LocalRect().min.y; }

    /// An edge that lies on the border is inside.
    static bool IsInsideViewportHorizontally(const RectTransform& element, const RectTransform& viewport,
                                             InsideViewportHorizontalInfo& info, CheckMode checkMode,
                                             const Camera* uiCamera);
    static bool IsInsideViewportVertically(const RectTransform& element, const RectTransform& viewport,
                                           InsideViewportVerticalInfo& info, CheckMode checkMode,
                                           const Camera* uiCamera);
    /// Gives the shift that it made. The left border wins when the element is too wide for both.
    static float EnsureInsideViewportPositionHorizontally(RectTransform& element, const RectTransform& viewport,
                                                          const Camera* uiCamera, float offsetFromBorder);

    static void SetAnchors(RectTransform& element, Vec2 anchorMin, Vec2 anchorMax);
    static void SetAnchorsToLeftCenter(RectTransform& element) { SetAnchors(element, {0, 0.5f}, {0, 0.5f}); }
    static void SetAnchorsToRightCenter(RectTransform& element) { SetAnchors(element, {1, 0.5f}, {1, 0.5f}); }
    static void SetAnchorsToCenter(RectTransform& element) { SetAnchors(element, Vec2(0.5f), Vec2(0.5f)); }
    static void SetAnchorsToTopCenter(RectTransform& element) { SetAnchors(element, {0.5f, 1}, {0.5f, 1}); }
    static void SetAnchorsToBottomCenter(RectTransform& element) { SetAnchors(element, {0.5f, 0}, {0.5f, 0}); }
    static void SetAnchorsToStretchReseted(RectTransform& element);
    static void SetPivot(RectTransform& element, Vec2 newPivot);
    static void SetPivot(RectTransform& element, float x, float y) { SetPivot(element, {x, y}); }
    static void SetPivotToPoint(RectTransform& element, const Transform& point, const Camera* uiCamera);
};

/// Scrolls a view to one of the things in it. The sequences play by themselves.
struct UIScrollUtils {
    /// All zero without a source.
    static Rect TransformBoundsTo(const RectTransform* source, const Transform& target);
    /// As a fraction of the scrollable length; 0 when the content does not scroll. Axis 0 is X and 1 is Y.
    static float NormalizeScrollDistance(const ScrollView& scrollView, int axis, float distance);
    static float GetScrollToCenterPos(const ScrollView& scrollView, const RectTransform& target);
    static void ScrollToCenter(ScrollView& scrollView, const RectTransform& target);
    static Tween SmoothScrollToCenter(ScrollView& scrollView, const RectTransform& target, float duration);
    static Tween ScrollToTop(ScrollView& scrollView, const RectTransform& target, float duration);
    /// Moves the content left until the target's right edge meets the view's.
    static Tween ScrollToLeft(ScrollView& scrollView, const RectTransform& target, float duration, Ease ease);
    /// Moves the content right until the target's left edge is `padding` inside the view's.
    static Tween ScrollToRight(ScrollView& scrollView, const RectTransform& target, float padding, float duration);
};

/// Tiles a raw image's texture and scrolls it. Its owner ticks it.
class ParallaxEffect : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenLoaded() override;

    void Initialize();
    void Tick(float deltaTime);
    void ChangeColor(Color color) { _image->SetColor(color); }
    const Rect& UVRect() const { return _image->UvRect(); }
    RawImage& GetImage() const { return *_image; }

protected:
    virtual void EnsureProportion();

private:
    void MoveUVs(float deltaTime);

    Ref<RawImage> _image;
    Vec2 _speed{0}, _rectSize{0};
    float _uvScale = 1, _lastScale = 0;
    bool _keepHorizontalUVIntact = false, _keepVerticalUVIntact = false, _isInitialized = false;
};

}  // namespace Norvane::UI
