#pragma once

#include "platform/canvas/canvas.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Core::UI {

/// Ready-made sequences for one element. What they keep of its position or size is read at the call. Those that bring
/// it in activate its object first; those that take it away deactivate it last.
struct UIAnimations {
    /// From whatever alpha it has.
    static Tween FadeIn(CanvasGroup& element, float duration);
    static Tween FadeOut(CanvasGroup& element, float duration);
    static Tween BouncyScaleIn(CanvasGroup& element, float bounciness, float duration);
    static Tween BouncyScaleOut(CanvasGroup& element, float bounciness, float duration);

    // Between anchored positions.
    static Tween AppearVertical(CanvasGroup& element, float startY, float finalY, float duration);
    static Tween AppearHorizontal(CanvasGroup& element, float startX, float finalX, float duration);
    // Between offsets from where it stands.
    static Tween DisappearVertical(CanvasGroup& element, float startY, float finalY, float duration);
    static Tween DisappearHorizontal(CanvasGroup& element, float startX, float finalX, float duration);

    static Tween ResizeHorizontal(CanvasGroup& element, float startWidth, float finalWidth, float duration);
    static Tween ResizeVertical(CanvasGroup& element, float startHeight, float finalHeight, float duration);
    // Of its `LayoutElement`'s preferred size.
    static Tween ResizeHorizontalLayout(CanvasGroup& element, float startWidth, float finalWidth, float duration);
    static Tween ResizeVerticalLayout(CanvasGroup& element, float startHeight, float finalHeight, float duration);
    static Tween AppearResizingHorizontal(CanvasGroup& element, float startWidth, float finalWidth, float duration);
    static Tween DisappearResizingHorizontal(CanvasGroup& element, float startWidth, float finalWidth, float duration);
};

}  // namespace Norvane::Core::UI
