/*
 * Builds the sequences that bring elements in, take them away or resize them. At the bottom, one
 * helper jumps a property to a start value and moves it to an end value; others apply that to
 * position, size, scale and alpha. Two wrappers add a fade and the switching on or off of the
 * object, and the public methods mostly pick an axis and a combination. Nothing is kept between
 * calls: the result is the returned sequence.
 */
#include "services/legacy_ui/ui_animations.h"

#include "platform/canvas/layout.h"

namespace Norvane::Core::UI {

namespace {

constexpr int kX = 0, kY = 1;

// Works on a copy: (30, 40) with 5 on the y axis gives (30, 5), and the caller's vector stays as
// it was.
Vec2 With(Vec2 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

Action Activation(CanvasGroup& element, bool active) {
    return Guarded(&element, [&element, active] { element.GetObject().SetActive(active); });
}

// Has no start value, so an element caught at an alpha of 0.4 goes on from there. Change would
// make it jump first.
Tween Fade(CanvasGroup& element, float alpha, float duration) {
    return Tween::Property(&element, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

/// Jumps to `from`, and moves on to `to`.
template <class Owner, class Setter, class T>
Tween Change(Owner& owner, Setter setter, T from, T to, float duration, Ease ease = Ease::OutQuad,
             float overshoot = kDefaultOvershoot) {
    const auto set = [&owner, setter](T value) { (owner.*setter)(value); };
    // The jump is a step of the sequence, not done while building it, so the element keeps its
    // look until the sequence gets there.
    return Tween::Sequence()
        .AppendCallback(Guarded(&owner, [set, from] { set(from); }))
        .Append(Tween::Between(&owner, from, to, duration, set).Eased(ease, overshoot));
}

// The change handed in should last as long as the fade, as the callers see to by passing one
// duration to both. Activation comes first, so the object is on while both run.
Tween Appear(CanvasGroup& element, const Tween& change, float duration) {
    return Tween::Sequence()
        .AppendCallback(Activation(element, true))
        .Append(Change(element, &CanvasGroup::SetAlpha, 0.0f, 1.0f, duration))
        .Join(change);
}

Tween Disappear(CanvasGroup& element, const Tween& change, float duration) {
    // Begins at full alpha whatever the element had. The object goes off after the fade and the
    // joined change.
    return Tween::Sequence()
        .Append(Change(element, &CanvasGroup::SetAlpha, 1.0f, 0.0f, duration))
        .Join(change)
        .AppendCallback(Activation(element, false));
}

Tween Slide(CanvasGroup& element, int axis, float from, float to, float duration) {
    RectTransform& rect = RectOf(element);
    // Read when the sequence is built, and the other axis is written back with every step. At (30,
    // 40), a vertical slide from -100 to 0 runs from (30, -100) to (30, 0), undoing any sideways
    // move made in between.
    const Vec2 now = rect.AnchoredPosition();
    return Change(rect, &RectTransform::SetAnchoredPosition, With(now, axis, from), With(now, axis, to), duration);
}

Tween SlideBy(CanvasGroup& element, int axis, float from, float to, float duration) {
    // Turns offsets into positions: at 40, offsets 0 and 200 become 40 and 240.
    const float now = RectOf(element).AnchoredPosition()[axis];
    return Slide(element, axis, now + from, now + to, duration);
}

Tween Resize(CanvasGroup& element, int axis, float from, float to, float duration) {
    RectTransform& rect = RectOf(element);
    const Vec2 now = rect.SizeDelta();
    return Change(rect, &RectTransform::SetSizeDelta, With(now, axis, from), With(now, axis, to), duration);
}

Tween ResizeLayout(CanvasGroup& element, int axis, float from, float to, float duration) {
    // Meant for elements that have a LayoutElement; the tabs look for one before they choose this
    // way of resizing.
    auto& layout = element.GetObject().RequireComponent<LayoutElement>();
    const Vec2 now = layout.PreferredSize();
    return Change(layout, &LayoutElement::SetPreferredSize, With(now, axis, from), With(now, axis, to), duration);
}

Tween Bounce(CanvasGroup& element, float from, float to, Ease ease, float bounciness, float duration) {
    // The scale is the same on all three axes. With the usual back curve, a bounciness of 1.7
    // takes it to about 1.1 before it settles at 1, or before it shrinks to 0 on the way out.
    return Change(element.GetTransform(), &Transform::SetLocalScale, Vec3(from), Vec3(to), duration, ease, bounciness);
}

}  // namespace

Tween UIAnimations::FadeIn(CanvasGroup& element, float duration) {
    return Tween::Sequence().AppendCallback(Activation(element, true)).Append(Fade(element, 1, duration));
}

Tween UIAnimations::FadeOut(CanvasGroup& element, float duration) {
    return Tween::Sequence().Append(Fade(element, 0, duration)).AppendCallback(Activation(element, false));
}

Tween UIAnimations::BouncyScaleIn(CanvasGroup& element, float bounciness, float duration) {
    // Prepended, so the object is activated ahead of the jump to scale 0. Alpha is left alone; a
    // caller that wants a fade joins one.
    return Bounce(element, 0, 1, Ease::OutBack, bounciness, duration).PrependCallback(Activation(element, true));
}

Tween UIAnimations::BouncyScaleOut(CanvasGroup& element, float bounciness, float duration) {
    return Bounce(element, 1, 0, Ease::InBack, bounciness, duration).AppendCallback(Activation(element, false));
}

Tween UIAnimations::AppearVertical(CanvasGroup& element, float startY, float finalY, float duration) {
    return Appear(element, Slide(element, kY, startY, finalY, duration), duration);
}

Tween UIAnimations::AppearHorizontal(CanvasGroup& element, float startX, float finalX, float duration) {
    return Appear(element, Slide(element, kX, startX, finalX, duration), duration);
}

Tween UIAnimations::DisappearVertical(CanvasGroup& element, float startY, float finalY, float duration) {
    // Start and end are offsets here, unlike in AppearVertical. From a height of 40, 0 to -200
    // ends at -160, and the element stays there when it is deactivated, so a later call measures
    // from that place.
    return Disappear(element, SlideBy(element, kY, startY, finalY, duration), duration);
}

Tween UIAnimations::DisappearHorizontal(CanvasGroup& element, float startX, float finalX, float duration) {
    return Disappear(element, SlideBy(element, kX, startX, finalX, duration), duration);
}

Tween UIAnimations::ResizeHorizontal(CanvasGroup& element, float startWidth, float finalWidth, float duration) {
    return Resize(element, kX, startWidth, finalWidth, duration);
}

Tween UIAnimations::ResizeVertical(CanvasGroup& element, float startHeight, float finalHeight, float duration) {
    return Resize(element, kY, startHeight, finalHeight, duration);
}

Tween UIAnimations::ResizeHorizontalLayout(CanvasGroup& element, float startWidth, float finalWidth, float duration) {
    return ResizeLayout(element, kX, startWidth, finalWidth, duration);
}

Tween UIAnimations::ResizeVerticalLayout(CanvasGroup& element, float startHeight, float finalHeight, float duration) {
    return ResizeLayout(element, kY, startHeight, finalHeight, duration);
}

Tween UIAnimations::AppearResizingHorizontal(CanvasGroup& element, float startWidth, float finalWidth, float duration) {
    return Appear(element, Resize(element, kX, startWidth, finalWidth, duration), duration);
}

Tween UIAnimations::DisappearResizingHorizontal(CanvasGroup& element, float startWidth, float finalWidth,
                                                float duration) {
    return Disappear(element, Resize(element, kX, startWidth, finalWidth, duration), duration);
}

}  // namespace Norvane::Core::UI
