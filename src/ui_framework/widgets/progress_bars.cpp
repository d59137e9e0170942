#include "ui_framework/widgets/progress_bars.h"

namespace Norvane::UI {

void ProgressBarLabelWidget::Fields(FieldList& field) {
    ProgressBarBaseWidget::Fields(field);
    field("_currentProgressLabel", _currentProgressLabel);
    field("_maxProgressLabel", _maxProgressLabel);
    field("_showMaxValue", _showMaxValue);
    field("_showProgressAsCountdown", _showProgressAsCountdown);
}

Tween ProgressBarLabelWidget::RefreshAnimatedInternal(float duration) {
    const double from = SynchronizedValue(), to = CurrentAmount();
    for (const double edge : {MaxAmount(), 0.0}) {
        if (std::min(from, to) < edge && edge < std::max(from, to)) return AnimateCrossingEdge(edge, duration);
    }
    return Count(from, to, Progress(), duration, _ease);
}

Tween ProgressBarLabelWidget::AnimateCrossingEdge(double edge, float duration) {
    const double from = SynchronizedValue(), to = CurrentAmount();
    const float toEdge = duration * static_cast<float>((edge - from) / (to - from));
    return Tween::Sequence()
        .Append(Count(from, edge, edge / MaxAmount() >= 1 ? 1 : 0, toEdge, Ease::Linear))
        .Append(Count(edge, to, Progress(), duration - toEdge, _ease));
}

Tween ProgressBarLabelWidget::Count(double from, double to, float fraction, float duration, Ease ease) {
    return MoveTo(to, fraction, duration, ease).Join(DOValue(from, to, MaxAmount(), duration).Eased(ease));
}

Tween ProgressBarLabelWidget::DOValue(double initialAmount, double targetAmount, double maxAmount, float duration) {
    return Tween::Between(this, initialAmount, targetAmount, duration,
                          [this, maxAmount](double amount) { RefreshLabel(amount, maxAmount); });
}

void ProgressBarLabelWidget::RefreshLabel(double currentAmount, double maxAmount) {
    const IProgressBarLabelModel& model = Require(_model);
    _currentProgressLabel->SetText(
        model.NumberToTextMethod(_showProgressAsCountdown ? maxAmount - currentAmount : currentAmount));
    if (_showMaxValue && _maxProgressLabel) _maxProgressLabel->SetText(model.NumberToTextMethod(maxAmount));
}

}  // namespace Norvane::UI
