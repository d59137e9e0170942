#pragma once

#include "platform/canvas/controls.h"
#include "platform/tween/tween.h"
#include "ui_framework/widgets/base_widget.h"

namespace Norvane::UI {

class IProgressBarModel {
public:
    virtual ~IProgressBarModel() = default;
    virtual double CurrentAmount() const = 0;
    virtual double MaxAmount() const = 0;
};

class IProgressBarLabelModel : public virtual IProgressBarModel {
public:
    virtual std::string NumberToTextMethod(double amount) const = 0;
};

/// Shows an amount against a maximum, at once or moving there. A maximum of 0 shows an empty bar.
template <std::derived_from<IProgressBarModel> MODEL>
class ProgressBarBaseWidget : public BaseWidget<MODEL> {
public:
    using BaseWidget<MODEL>::Refresh;

    void Fields(FieldList& field) override {
        field("_progressSlider", _progressSlider);
        field("_ease", _ease);
        field("_canRefreshWhileAnimating", _canRefreshWhileAnimating);
    }

    float Progress() const { return Fraction(CurrentAmount(), MaxAmount()); }
    float SynchronizedProgress() const { return _progressSlider->NormalizedValue(); }
    /// The amount that the bar shows now.
    double SynchronizedValue() const { return _synchronizedValue; }
    void SetSynchronizedValue(double value) { _synchronizedValue = value; }
    bool ShouldAvoidRefresh() const { return !_canRefreshWhileAnimating && _sequence.IsPlaying(); }

    void Refresh(double currentAmount, double maxAmount) {
        if (ShouldAvoidRefresh()) return;
        _sequence.Kill();
        RefreshSlider(currentAmount, maxAmount);
        RefreshInternal(currentAmount, maxAmount);
        _synchronizedValue = CurrentAmount();
    }
    /// Ends on the model's amounts as they are then.
    Tween RefreshAnimated(float duration) {
        if (!this->_model) return Tween::Sequence();
        _sequence.Kill();
        _sequence = Tween::Sequence().WithTarget(this);
        // A step rather than the completion callback, which is the caller's to set.
        return _sequence.Append(RefreshAnimatedInternal(duration)).AppendCallback(Guarded(this, [this] {
            _sequence = {};
            Refresh();
        }));
    }
    virtual void SetAsMaxReached() { Refresh(MaxAmount(), MaxAmount()); }

protected:
    void RefreshInternal() override { Refresh(CurrentAmount(), MaxAmount()); }
    virtual void RefreshInternal(double currentAmount, double maxAmount) {}
    virtual void RefreshSlider(double currentAmount, double maxAmount) {
        _progressSlider->SetValue(Fraction(currentAmount, maxAmount));
    }
    virtual Tween RefreshAnimatedInternal(float duration) {
        if (CurrentAmount() == _synchronizedValue) return Tween::Sequence();
        return MoveTo(CurrentAmount(), Progress(), duration, _ease);
    }

    double CurrentAmount() const { return Require(this->_model).CurrentAmount(); }
    double MaxAmount() const { return Require(this->_model).MaxAmount(); }
    Tween MoveTo(double amount, float fraction, float duration, Ease ease) {
        using Bar = ProgressBarBaseWidget;
        return Tween::Sequence()
            .Append(Tween::Property(this, &Bar::SynchronizedValue, &Bar::SetSynchronizedValue, amount, duration)
                        .Eased(ease))
            .Join(Tween::Property(_progressSlider, &Slider::Value, &Slider::SetValue, fraction, duration).Eased(ease));
    }

    Ref<Slider> _progressSlider;
    Ease _ease = Ease::OutSine;

private:
    static float Fraction(double amount, double max) {
        return max == 0 ? 0 : Clamp01(static_cast<float>(amount / max));
    }

    bool _canRefreshWhileAnimating = true;
    Tween _sequence;
    double _synchronizedValue = 0;
};

class ProgressBarWidget : public ProgressBarBaseWidget<IProgressBarModel> {};

/// Counts along with the bar. A move across zero or the maximum goes steadily to that edge, and eases from there.
class ProgressBarLabelWidget : public ProgressBarBaseWidget<IProgressBarLabelModel> {
public:
    void Fields(FieldList& field) override;

protected:
    using ProgressBarBaseWidget::RefreshInternal;
    void RefreshInternal(double currentAmount, double maxAmount) override { RefreshLabel(currentAmount, maxAmount); }
    Tween RefreshAnimatedInternal(float duration) override;
    virtual void RefreshLabel(double currentAmount, double maxAmount);
    virtual Tween DOValue(double initialAmount, double targetAmount, double maxAmount, float duration);

    Ref<Label> _currentProgressLabel, _maxProgressLabel;
    bool _showMaxValue = true, _showProgressAsCountdown = false;

private:
    Tween AnimateWithoutCrossingEdge(float duration);
    /// The bar fills to the edge at a steady pace, and goes on eased.
    Tween AnimateUpwardsCrossingEdge(double edge, float duration);
    Tween AnimateDownwardsCrossingEdge(double edge, float duration);
    /// `toEdge` of the `duration` is spent reaching the edge.
    Tween CrossEdge(double edge, float toEdge, float duration);
    Tween Count(double from, double to, float fraction, float duration, Ease ease);
};

}  // namespace Norvane::UI
