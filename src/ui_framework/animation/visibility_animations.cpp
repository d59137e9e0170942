/*
 * Builds the tweens that show and hide UI elements: reusable presets for fading, scaling and
 * sliding, and components that combine them or play animator states instead. A tween component
 * must be initialised first, which records rest positions and measures both directions. After
 * that, each show or hide builds a fresh sequence in which content and optional background run
 * side by side.
 */
#include "ui_framework/animation/visibility_animations.h"

#include "ui_framework/utils/rect_utils.h"

namespace Norvane::UI {

namespace {

/// A sequence that ends silently when the component does.
Tween SequenceOn(const Component& component) {
    return Tween::Sequence().WithTarget(&component);
}

Action SettingAlpha(const Ref<CanvasGroup>& group, float alpha) {
    // The reference is copied into the callback and tested when it runs, because the group may be
    // destroyed between building and playing.
    return [=] {
        if (group) group->SetAlpha(alpha);
    };
}

Action SettingScale(const Ref<Transform>& transform, Vec3 scale) {
    return [=] {
        if (transform) transform->SetLocalScale(scale);
    };
}

Action Placing(const Ref<RectTransform>& rect, Vec2 position) {
    return [=] {
        if (rect) rect->SetAnchoredPosition(position);
    };
}

}  // namespace

Tween UIAnimations::FadeTo(const Ref<CanvasGroup>& group, float alpha, float duration) {
    return Tween::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween UIAnimations::FadeIn(const Ref<CanvasGroup>& group, float duration) {
    // The starting alpha is set by a callback, so it takes effect when the sequence plays. Merely
    // building one, as Initialize does to measure it, leaves the group unchanged.
    return SequenceOn(*group)
        .AppendCallback(SettingAlpha(group, 0))
        .Append(FadeTo(group, 1, duration))
        .AppendCallback(SettingAlpha(group, 1));
}

Tween UIAnimations::FadeOut(const Ref<CanvasGroup>& group, float duration) {
    // There is no starting callback here, so a group that is half faded in goes out from where it
    // is, without a jump.
    return SequenceOn(*group).Append(FadeTo(group, 0, duration)).AppendCallback(SettingAlpha(group, 0));
}

Tween UIAnimations::BouncyScaleIn(const Ref<CanvasGroup>& group, float duration, float bounciness) {
    // Alpha is restored first because BouncyScaleOut leaves it at 0. The OutBack ease overshoots
    // the full scale before it settles.
    return SequenceOn(*group)
        .AppendCallback(SettingAlpha(group, 1))
        .AppendCallback(SettingScale(group->GetTransform(), SmallVector))
        .Append(Tween::Scale(group->GetTransform(), 1.0f, duration).Eased(Ease::OutBack, bounciness));
}

Tween UIAnimations::BouncyScaleOut(const Ref<CanvasGroup>& group, float duration, float bounciness) {
    return SequenceOn(*group)
        .AppendCallback(SettingScale(group->GetTransform(), Vec3(1)))
        .Append(Tween::Scale(group->GetTransform(), SmallVector, duration).Eased(Ease::InBack, bounciness))
        .AppendCallback(SettingAlpha(group, 0));
}

Tween UIAnimations::SlideVertical(const Ref<RectTransform>& rect, float startY, float finalY, float duration) {
    // The x is read once, when the sequence is built, and every step writes it back; a horizontal
    // move made while the slide runs is overwritten.
    const float x = rect->AnchoredPosition().x;
    return SequenceOn(*rect)
        .AppendCallback(Placing(rect, {x, startY}))
        .Append(Tween::Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                                Vec2(x, finalY), duration))
        .AppendCallback(Placing(rect, {x, finalY}));
}

void TweenUIAnimation::Initialize() {
    // This must come before Show and Hide, since the slide kinds compute their paths from the rest
    // positions recorded here.
    InitializeInternal();
    _lengthShowAnimation = Show().Duration();
    _lengthHideAnimation = Hide().Duration();
    // Show and Hide were called only for their durations. Building the second killed the first,
    // and this kills the second, so neither plays.
    _sequence.Kill();
}

Tween TweenUIAnimation::NewSequence() {
    if (!_sequence.IsNested()) _sequence.Kill();
    return _sequence = SequenceOn(*this);
}

void ContentUIAnimation::Fields(FieldList& field) {
    field("_background", _background);
    field("_duration", _duration);
}

Tween ContentUIAnimation::Fade(const Ref<CanvasGroup>& group, bool showing) const {
    return showing ? UIAnimations::FadeIn(group, _duration) : UIAnimations::FadeOut(group, _duration);
}

Tween ContentUIAnimation::Build(bool showing) {
    const Tween sequence = NewSequence().Append(AnimateContent(showing));
    // Background and content start together and use the same duration, so the background does not
    // lengthen the whole.
    return _background ? sequence.Join(Fade(_background, showing)) : sequence;
}

void FadeUIAnimation::Fields(FieldList& field) {
    ContentUIAnimation::Fields(field);
    field("_content", _content);
}

Tween ShowUpUIAnimation::AnimateContent(bool showing) {
    constexpr float kBounciness = 1.7f;
    const auto scale = showing ? UIAnimations::BouncyScaleIn : UIAnimations::BouncyScaleOut;
    return Tween::Sequence().Append(scale(_content, _duration, kBounciness)).Join(Fade(_content, showing));
}

void SlideUIAnimation::InitializeInternal() {
    for (Piece& piece : _pieces) piece.restPosition = RectOf(*piece.content).AnchoredPosition();
}

void SlideUIAnimation::DisposeInternal() {
    for (const Piece& piece : _pieces) {
        RectTransform& rect = RectOf(*piece.content);
        // Only y is restored, as slides do not change x; an x set by layout in the meantime is
        // kept.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, piece.restPosition.y});
    }
}

float SlideUIAnimation::OffScreenOffset(const Piece& piece) const {
    const RectTransform& rect = RectOf(*piece.content);
    UIRectUtils::InsideViewportVerticalInfo info;
    UIRectUtils::IsInsideViewportVertically(rect, _uiSystem->UIContainer(), info, UIRectUtils::CheckMode::FullyInside,
                                            _uiSystem->UICamera());
    // The offset takes the piece just past its edge: the pivot's distance to the border plus the
    // part of the piece that trails behind the pivot. With upward positive, a pivot 300 below the
    // top and 50 of height beneath it give 350; a pivot 200 above the bottom and 40 of height over
    // it give -240.
    return piece.fromTop ? info.pivotDistanceFromTopBorder + UIRectUtils::SizeBottomPivotSide(rect)
                         : -(info.pivotDistanceFromBottomBorder + UIRectUtils::SizeTopPivotSide(rect));
}

Tween SlideUIAnimation::AnimateContent(bool showing) {
    const Tween all = Tween::Sequence();
    for (const Piece& piece : _pieces) {
        RectTransform& rect = RectOf(*piece.content);
        // With a rest y of 100 and an offset of 350, `out` is 450: showing runs from 450 to 100
        // and hiding from 100 to 450.
        const float in = piece.restPosition.y, out = in + OffScreenOffset(piece);
        // The last callback returns the piece to rest even after hiding, when the fade has made it
        // invisible. The next offset is then measured from the rest position.
        all.Join(Tween::Sequence()
                     .Append(UIAnimations::SlideVertical(rect, showing ? out : in, showing ? in : out, _duration))
                     .Join(Fade(piece.content, showing))
                     .AppendCallback(Placing(rect, piece.restPosition)));
    }
    return all;
}

void SlideFromTopUIAnimation::Fields(FieldList& field) {
    SlideUIAnimation::Fields(field);
    field("_content", _pieces[0].content);
}

void SlideFromTopAndBottomUIAnimation::Fields(FieldList& field) {
    SlideUIAnimation::Fields(field);
    // The indices must match the constructor's list, where piece 0 comes from the top and piece 1
    // from the bottom.
    field("_contentAppearFromTop", _pieces[0].content);
    field("_contentAppearFromBottom", _pieces[1].content);
}

void CinematicUIAnimation::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_showAnimationClip", _showAnimationClip);
    field("_hideAnimationClip", _hideAnimationClip);
    field("_showState", _showState);
    field("_hideState", _hideState);
    field("_idleState", _idleState);
    field("_hiddenState", _hiddenState);
}

void CinematicUIAnimation::WhenLoaded() {
    // An animator assigned through the fields wins. The search includes inactive children because
    // PlayAndWait can switch the animator's object on.
    if (!_animator) _animator = GetObject().GetComponentInChildren<Animator>(Inactive::Include);
}

void CinematicUIAnimation::Play(const std::string& state) {
    if (_animator) _animator->Play(state, 0);
}

Tween CinematicUIAnimation::PlayAndWait(const std::string& state, float seconds) {
    // The animator runs by itself; the interval only makes the sequence last as long as the clip,
    // so that whatever follows it waits.
    return SequenceOn(*this)
        .AppendCallback(Guarded(this,
                                [this, state] {
                                    if (_animator) _animator->GetObject().SetActive(true);
                                    Play(state);
                                }))
        .AppendInterval(seconds);
}

float CinematicUIAnimation::Length(const std::string& clip, const std::string& state) const {
    // An empty clip name means the clip is looked up by the state's name. Without an animator the
    // length is 0, so showing and hiding end at once.
    return _animator ? _animator->ClipLength(clip.empty() ? state : clip) : 0;
}

}  // namespace Norvane::UI
