/*
 * Grows and fades a popup in at a point, shrinks it out again, and can keep it on a moving point.
 * Show and Hide build one shared tween sequence, killing the one before, and the state flags are
 * set by callbacks inside it, so they tell what has played. The movement comes from the assigned
 * visibility animation, or else from a scale and fade built here. FinishHiding ends both the
 * animated and the instant way out.
 */
#pragma once

#include "ui_framework/animation/visibility_animations.h"
#include "ui_framework/widgets/base_widget.h"

namespace Norvane::UI {

/// A tooltip or bubble that pops up at a point, and may follow it while its owner ticks it.
/// Its flags change as its sequences play, not at the call.
template <class MODEL>
class InfoPopupWidget : public BaseWidget<MODEL> {
public:
    static constexpr float DEFAULT_VISIBILITY_DURATION = 0.15f;
    static constexpr float DEFAULT_SHOW_STARTING_SCALE = 0.25f;

    void Fields(FieldList& field) override {
        field("_screenOffsetPos", _screenOffsetPos);
        field("_canvasGroup", _canvasGroup);
        field("_elementToPosition", _elementToPosition);
        field("_shouldFollow", _shouldFollow);
        field("_visibilityAnimation", _visibilityAnimation);
    }

    void WhenLoaded() override {
        if (!_canvasGroup) _canvasGroup = this->template GetComponent<CanvasGroup>();
    }

    // True from the first step of a show until FinishHiding, so also while the popup is shrinking.
    bool IsVisible() const { return _isVisible; }
    bool IsTransitioningToVisible() const { return _isTransitioningToVisible; }
    bool IsTransitioningToHidden() const { return _isTransitioningToHidden; }
    bool IsTransitioning() const { return _isTransitioningToVisible || _isTransitioningToHidden; }

    virtual void SetPosition(Transform& showPoint, std::optional<Vec2> offset = {}) {
        _showPoint = showPoint;
        SetPosition(showPoint.Position(), offset);
    }
    virtual void SetPosition(Vec3 position, std::optional<Vec2> offset = {}) {
        // World position first, then the offset in anchored units on top of it; the other way
        // round, the world position would overwrite the offset.
        _elementToPosition->SetPosition(position);
        _elementToPosition->SetAnchoredPosition(_elementToPosition->AnchoredPosition() +
                                                offset.value_or(_screenOffsetPos));
    }

    Tween Show() { return Show(this->GetTransform().Position()); }
    Tween Show(Transform& showPoint, std::optional<Vec2> offset = {}) {
        return Show(showPoint.Position(), offset).PrependCallback([this, point = Ref(&showPoint)] {
            _showPoint = point;
        });
    }
    /// A popup that shows already is only placed. One that is still growing goes on from where it was.
    Tween Show(Vec3 position, std::optional<Vec2> offset = {}) {
        const Tween sequence = NewSequence();
        // Judged at the call, while the steps below run later. A popup caught shrinking counts as
        // transitioning, so it takes the full path and grows back.
        if (_isVisible && !IsTransitioning())
            return sequence.AppendCallback([=, this] { SetPosition(position, offset); });
        return sequence
            .AppendCallback([=, this] {
                this->GetObject().SetActive(true);
                // The flag is still set if an earlier show was killed halfway, and then PreShow
                // has already run for this appearance.
                if (!_isTransitioningToVisible) PreShow();
                SetPosition(position, offset);
                _isVisible = _isTransitioningToVisible = true;
                _isTransitioningToHidden = false;
            })
            .Append(ShowInternal())
            .AppendCallback([this] {
                PostShow();
                _isTransitioningToVisible = false;
            });
    }

    Tween Hide() {
        // A hide under way is not restarted: the caller gets its sequence back.
        if (_isTransitioningToHidden || !_isVisible) return _sequence;
        return NewSequence()
            .AppendCallback([this] {
                _isTransitioningToVisible = false;
                _isTransitioningToHidden = true;
                PreHide();
            })
            .Append(HideInternal())
            .AppendCallback([this] {
                FinishHiding();
                _showPoint = nullptr;
            });
    }

    void HideInstantly() {
        // Killed first, so that no step left in a running sequence can fire after the popup is
        // hidden.
        _sequence.Kill();
        PreHide();
        if (_visibilityAnimation) {
            _visibilityAnimation->HideInstantly();
        } else {
            if (_canvasGroup) _canvasGroup->SetAlpha(0);
            this->GetTransform().SetLocalScale(Vec3(DEFAULT_SHOW_STARTING_SCALE));
        }
        FinishHiding();
    }

protected:
    virtual Tween ShowInternal() {
        if (_visibilityAnimation) return _visibilityAnimation->Show();
        Transform& transform = this->GetTransform();
        const Tween sequence = Tween::Sequence().AppendCallback([&transform] {
            // Lifts a smaller scale to 0.25 but keeps a larger one: a popup caught at 0.6 while
            // shrinking grows on from 0.6.
            if (transform.LocalScale().x < DEFAULT_SHOW_STARTING_SCALE) {
                transform.SetLocalScale(Vec3(DEFAULT_SHOW_STARTING_SCALE));
            }
        });
        sequence.Append(Tween::Scale(transform, 1.0f, DEFAULT_VISIBILITY_DURATION).Eased(Ease::OutBack));
        return _canvasGroup ? sequence.Join(UIAnimations::FadeTo(_canvasGroup, 1, DEFAULT_VISIBILITY_DURATION))
                            : sequence;
    }
    virtual Tween HideInternal() {
        if (_visibilityAnimation) return _visibilityAnimation->Hide();
        // Ends at a quarter of full size, not at zero; without a canvas group it is FinishHiding
        // that takes the popup off the screen.
        Tween sequence = Tween::Sequence().Append(
            Tween::Scale(this->GetTransform(), DEFAULT_SHOW_STARTING_SCALE, DEFAULT_VISIBILITY_DURATION)
                .Eased(Ease::OutCubic));
        if (!_canvasGroup) return sequence;
        return sequence.Join(UIAnimations::FadeTo(_canvasGroup, 0, DEFAULT_VISIBILITY_DURATION).Eased(Ease::OutCirc));
    }
    virtual void PreShow() {}
    virtual void PostShow() {}
    virtual void PreHide() {}
    virtual void PostHide() {}

    void InitializeInternal() override {
        if (_visibilityAnimation) _visibilityAnimation->Initialize();
        if (!_elementToPosition) _elementToPosition = RectOf(*this);
        _isTransitioningToVisible = _isTransitioningToHidden = false;
        // An object left active in content counts as shown, so Show only places it and Hide
        // animates it out.
        _isVisible = this->GetObject().IsActiveSelf();
    }
    void DisposeInternal() override {
        if (_visibilityAnimation) _visibilityAnimation->Dispose();
    }
    void TickInternal(float) override {
        if (_shouldFollow && _showPoint) SetPosition(*_showPoint);
    }

private:
    Tween NewSequence() {
        // Killing leaves the flags as the last played step set them, which is how Show and Hide
        // know what they interrupt.
        _sequence.Kill();
        return _sequence = Tween::Sequence().WithTarget(this);
    }
    void FinishHiding() {
        // An override runs before the object is switched off and the flags are cleared.
        PostHide();
        this->GetObject().SetActive(false);
        _isVisible = _isTransitioningToVisible = _isTransitioningToHidden = false;
    }

    Vec2 _screenOffsetPos{0};
    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _elementToPosition;
    bool _shouldFollow = false;
    Ref<UIVisibilityAnimationBase> _visibilityAnimation;
    Tween _sequence;
    Ref<Transform> _showPoint;
    bool _isVisible = false, _isTransitioningToVisible = false, _isTransitioningToHidden = false;
};

}  // namespace Norvane::UI
