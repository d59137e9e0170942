#pragma once

#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "ui_framework/menus/menu_interfaces.h"

namespace Norvane::UI {

/// Presets, each a new sequence that ends on exact values.
struct UIAnimations {
    /// Stands in for a zero scale.
    static inline const Vec3 SmallVector{0.0001f};

    static Tween FadeIn(const Ref<CanvasGroup>& group, float duration);
    static Tween FadeOut(const Ref<CanvasGroup>& group, float duration);
    static Tween BouncyScaleIn(const Ref<CanvasGroup>& group, float duration, float bounciness);
    static Tween BouncyScaleOut(const Ref<CanvasGroup>& group, float duration, float bounciness);
    static Tween SlideVertical(const Ref<RectTransform>& rect, float startY, float finalY, float duration);
    /// From the current alpha.
    static Tween FadeTo(const Ref<CanvasGroup>& group, float alpha, float duration);
};

/// How something appears and disappears. Its owner initialises it before the first use.
class UIVisibilityAnimationBase : public Component {
public:
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual Tween Show() = 0;
    virtual Tween Hide() = 0;
    virtual void ShowInstantly() = 0;
    virtual void HideInstantly() = 0;
    virtual float LengthShowAnimation() const = 0;
    virtual float LengthHideAnimation() const = 0;
};

class TweenUIAnimation : public UIVisibilityAnimationBase {
public:
    void Initialize() override;
    void Dispose() override { DisposeInternal(); }
    void ShowInstantly() override { Show().Complete(); }
    void HideInstantly() override { Hide().Complete(); }
    float LengthShowAnimation() const override { return _lengthShowAnimation; }
    float LengthHideAnimation() const override { return _lengthHideAnimation; }

protected:
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}
    /// Kills the previous sequence, unless that has become part of another, which then owns it.
    Tween NewSequence();

private:
    Tween _sequence;
    float _lengthShowAnimation = 0, _lengthHideAnimation = 0;
};

/// Base of the kinds that move some content while an optional background fades.
class ContentUIAnimation : public TweenUIAnimation {
public:
    void Fields(FieldList& field) override;
    Tween Show() override { return Build(true); }
    Tween Hide() override { return Build(false); }

protected:
    virtual Tween AnimateContent(bool showing) = 0;
    Tween Fade(const Ref<CanvasGroup>& group, bool showing) const;

    float _duration = 0.2f;

private:
    Tween Build(bool showing);

    Ref<CanvasGroup> _background;
};

class FadeUIAnimation : public ContentUIAnimation {
public:
    void Fields(FieldList& field) override;

protected:
    Tween AnimateContent(bool showing) override { return Fade(_content, showing); }

    Ref<CanvasGroup> _content;
};

/// Fades while it grows with a bounce.
class ShowUpUIAnimation : public FadeUIAnimation {
protected:
    Tween AnimateContent(bool showing) override;
};

/// Base of the kinds that slide content in from beyond the UI's edge.
class SlideUIAnimation : public ContentUIAnimation {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }

protected:
    struct Piece {
        bool fromTop;
        Ref<CanvasGroup> content;
        Vec2 restPosition{0};
    };

    explicit SlideUIAnimation(std::vector<Piece> pieces) : _pieces(std::move(pieces)) {}
    void InitializeInternal() override;
    void DisposeInternal() override;
    Tween AnimateContent(bool showing) override;

    std::vector<Piece> _pieces;

private:
    float OffScreenOffset(const Piece& piece) const;

    Ref<IUISystemBase> _uiSystem;
};

class SlideFromTopUIAnimation : public SlideUIAnimation {
public:
    SlideFromTopUIAnimation() : SlideUIAnimation({{true}}) {}
    void Fields(FieldList& field) override;
};

class SlideFromTopAndBottomUIAnimation : public SlideUIAnimation {
public:
    SlideFromTopAndBottomUIAnimation() : SlideUIAnimation({{true}, {false}}) {}
    void Fields(FieldList& field) override;
};

/// Plays animator states, and waits for the length of their clips.
class CinematicUIAnimation : public UIVisibilityAnimationBase {
public:
    void Fields(FieldList& field) override;
    void WhenLoaded() override;

    void Initialize() override {}
    void Dispose() override {}
    Tween Show() override { return PlayAndWait(_showState, LengthShowAnimation()); }
    Tween Hide() override { return PlayAndWait(_hideState, LengthHideAnimation()); }
    void ShowInstantly() override { Play(_idleState); }
    void HideInstantly() override { Play(_hiddenState); }
    float LengthShowAnimation() const override { return Length(_showAnimationClip, _showState); }
    float LengthHideAnimation() const override { return Length(_hideAnimationClip, _hideState); }

protected:
    std::string _showState = "Show", _hideState = "Hide", _idleState = "Idle", _hiddenState = "Hidden";

private:
    void Play(const std::string& state);
    Tween PlayAndWait(const std::string& state, float seconds);
    float Length(const std::string& clip, const std::string& state) const;

    Ref<Animator> _animator;
    /// The states whose clips give the lengths, when those are not the show and hide states themselves.
    std::string _showAnimationClip, _hideAnimationClip;
};

}  // namespace Norvane::UI
