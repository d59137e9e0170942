#include "ui_framework/utils/rect_utils.h"

namespace Norvane::UI {

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

/// How an element lies between the viewport's two borders on one axis.
struct Span {
    bool outsideLow, outsideHigh;
    float fromLow, fromHigh;
};

Span Measure(const RectTransform& element, const RectTransform& viewport, int axis, UIRectUtils::CheckMode mode,
             const Camera* camera) {
    const float pivot = UIRectUtils::GetElementPosInViewport(element, viewport, camera, 0.5f, 0.5f)[axis];
    const float half = viewport.Size()[axis] / 2;
    float low = pivot + element.LocalRect().min[axis], high = pivot + element.LocalRect().max[axis];
    if (mode == UIRectUtils::CheckMode::PivotInside) low = high = pivot;
    if (mode == UIRectUtils::CheckMode::PartiallyInside) std::swap(low, high);
    return {low<-half, high> half, pivot + half, half - pivot};
}

int MainAxis(const ScrollView& view) {
    return view.Horizontal() ? kX : kY;
}

void SetPosition(ScrollView& view, int axis, float position) {
    if (axis == kX) return view.SetHorizontalNormalizedPosition(position);
    view.SetVerticalNormalizedPosition(position);
}

/// The normalised position at which the content has moved by `distance`.
float PositionAfter(const ScrollView& view, int axis, float distance) {
    return Clamp01(view.NormalizedPosition()[axis] - UIScrollUtils::NormalizeScrollDistance(view, axis, distance));
}

float LeadingPosition(const ScrollView& view) {
    return view.NormalizedPosition()[view.Vertical() ? kY : kX];
}

/// One move in a sequence of its own. The move carries the ease: a sequence's timeline stops at its end, so an eased
/// sequence would clip a back ease's overshoot, and the view would stop on its target instead of passing it.
Tween Scroll(ScrollView& view, int axis, float from, float to, float duration, Ease ease) {
    const Tween move =
        Tween::Between(&view, from, to, duration, [&view, axis](float at) { SetPosition(view, axis, at); });
    return Tween::Sequence().Append(move.Eased(ease));
}

}  // namespace

Vec2 UIRectUtils::GetElementPosInViewport(const Transform& element, const RectTransform& viewport,
                                          const Camera* uiCamera, float referencePivotX, float referencePivotY) {
    const Vec2 screen = WorldToScreenPoint(uiCamera, element.Position());
    const Vec2 local = ScreenPointToLocalPoint(viewport, screen, uiCamera).value_or(Vec2(0));
    return local - (viewport.LocalRect().min + viewport.Size() * Vec2(referencePivotX, referencePivotY));
}

bool UIRectUtils::IsInsideViewportHorizontally(const RectTransform& element, const RectTransform& viewport,
                                               InsideViewportHorizontalInfo& info, CheckMode checkMode,
                                               const Camera* uiCamera) {
    const Span span = Measure(element, viewport, kX, checkMode, uiCamera);
    info = {span.outsideLow, span.outsideHigh, span.fromLow, span.fromHigh};
    return !span.outsideLow && !span.outsideHigh;
}

bool UIRectUtils::IsInsideViewportVertically(const RectTransform& element, const RectTransform& viewport,
                                             InsideViewportVerticalInfo& info, CheckMode checkMode,
                                             const Camera* uiCamera) {
    const Span span = Measure(element, viewport, kY, checkMode, uiCamera);
    info = {span.outsideHigh, span.outsideLow, span.fromHigh, span.fromLow};
    return !span.outsideLow && !span.outsideHigh;
}

float UIRectUtils::EnsureInsideViewportPositionHorizontally(RectTransform& element, const RectTransform& viewport,
                                                            const Camera* uiCamera, float offsetFromBorder) {
    const Span span = Measure(element, viewport, kX, CheckMode::FullyInside, uiCamera);
    const float toClearLeft = SizeLeftPivotSide(element) - span.fromLow + offsetFromBorder;
    const float toClearRight = span.fromHigh - SizeRightPivotSide(element) - offsetFromBorder;
    const float shift = toClearLeft > 0 ? toClearLeft : std::min(toClearRight, 0.0f);
    element.SetAnchoredPosition(element.AnchoredPosition() + Vec2(shift, 0));
    return shift;
}

void UIRectUtils::SetAnchors(RectTransform& element, Vec2 anchorMin, Vec2 anchorMax) {
    const Vec2 size = element.Size(), position = element.LocalPosition();
    element.SetAnchors(anchorMin, anchorMax);
    element.SetSize(size);
    element.SetLocalPosition({position, 0});
}

void UIRectUtils::SetAnchorsToStretchReseted(RectTransform& element) {
    element.SetAnchors(Vec2(0), Vec2(1));
    element.SetSizeDelta(Vec2(0));
    element.SetLocalPosition(Vec3(0));
}

void UIRectUtils::SetPivot(RectTransform& element, Vec2 newPivot) {
    const Vec2 position = Vec2(element.LocalPosition()) + (newPivot - element.Pivot()) * element.Size();
    element.SetPivot(newPivot);
    element.SetLocalPosition({position, 0});
}

void UIRectUtils::SetPivotToPoint(RectTransform& element, const Transform& point, const Camera* uiCamera) {
    SetPivot(element, GetElementPosInViewport(point, element, uiCamera, 0.5f, 0.5f) / element.Size() + 0.5f);
}

Rect UIScrollUtils::TransformBoundsTo(const RectTransform* source, const Transform& target) {
    return source ? source->BoundsIn(target) : Rect();
}

float UIScrollUtils::NormalizeScrollDistance(const ScrollView& scrollView, int axis, float distance) {
    if (axis < kX || axis > kZ) throw std::out_of_range("A scroll view has the axes 0 to 2");
    if (axis == kZ) return 0;
    const RectTransform& view = scrollView.Viewport();
    const float scrollable = (TransformBoundsTo(scrollView.GetContent(), view).Size() - view.Size())[axis];
    return std::abs(scrollable) < 1e-3f ? 0 : distance / scrollable;
}

float UIScrollUtils::GetScrollToCenterPos(const ScrollView& scrollView, const RectTransform& target) {
    const RectTransform& view = scrollView.Viewport();
    const int axis = MainAxis(scrollView);
    return PositionAfter(scrollView, axis, (view.LocalRect().Center() - target.BoundsIn(view).Center())[axis]);
}

void UIScrollUtils::ScrollToCenter(ScrollView& scrollView, const RectTransform& target) {
    SetPosition(scrollView, MainAxis(scrollView), GetScrollToCenterPos(scrollView, target));
}

Tween UIScrollUtils::SmoothScrollToCenter(ScrollView& scrollView, const RectTransform& target, float duration) {
    return Scroll(scrollView, MainAxis(scrollView), LeadingPosition(scrollView),
                  GetScrollToCenterPos(scrollView, target), duration, Ease::OutBack);
}

Tween UIScrollUtils::ScrollToTop(ScrollView& scrollView, const RectTransform& target, float duration) {
    const RectTransform& view = scrollView.Viewport();
    const float end = PositionAfter(scrollView, kY, view.LocalRect().max.y - target.BoundsIn(view).max.y);
    return Scroll(scrollView, kY, LeadingPosition(scrollView), end, duration, Ease::OutBack);
}

Tween UIScrollUtils::ScrollToLeft(ScrollView& scrollView, const RectTransform& target, float duration, Ease ease) {
    const RectTransform& view = scrollView.Viewport();
    const float end = PositionAfter(scrollView, kX, view.LocalRect().max.x - target.BoundsIn(view).max.x);
    return Scroll(scrollView, kX, scrollView.HorizontalNormalizedPosition(), end, duration, ease);
}

Tween UIScrollUtils::ScrollToRight(ScrollView& scrollView, const RectTransform& target, float padding, float duration) {
    const RectTransform& view = scrollView.Viewport();
    const float end = PositionAfter(scrollView, kX, view.LocalRect().min.x - (target.BoundsIn(view).min.x - padding));
    return Scroll(scrollView, kX, scrollView.HorizontalNormalizedPosition(), end, duration, Ease::OutBack);
}

void ParallaxEffect::Fields(FieldList& field) {
    field("_image", _image);
    field("_speed", _speed);
    field("_keepHorizontalUVIntact", _keepHorizontalUVIntact);
    field("_keepVerticalUVIntact", _keepVerticalUVIntact);
    field("_uvScale", _uvScale);
}

void ParallaxEffect::WhenLoaded() {
    if (!_image) _image = GetObject().GetComponentInChildren<RawImage>(Inactive::Include);
}

void ParallaxEffect::Initialize() {
    if (std::exchange(_isInitialized, true)) return;
    _lastScale = _uvScale;
    EnsureProportion();
}

void ParallaxEffect::Tick(float deltaTime) {
    MoveUVs(deltaTime);
    EnsureProportion();
}

void ParallaxEffect::MoveUVs(float deltaTime) {
    const Vec2 position = glm::fract(UVRect().min - _speed * deltaTime);
    _image->SetUvRect({position, position + UVRect().Size()});
}

void ParallaxEffect::EnsureProportion() {
    if (_image->GetRect().Size() == _rectSize && _uvScale == _lastScale) return;
    _rectSize = _image->GetRect().Size();
    _lastScale = _uvScale;
    const Vec2 fitted = _rectSize / Require(_image->GetTexture()).Size() / _uvScale;
    const Vec2 size(_keepHorizontalUVIntact ? UVRect().Size().x : fitted.x,
                    _keepVerticalUVIntact ? UVRect().Size().y : fitted.y);
    _image->SetUvRect({UVRect().min, UVRect().min + size});
}

}  // namespace Norvane::UI
