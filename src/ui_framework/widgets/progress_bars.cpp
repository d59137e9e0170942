/*
 * Moves a labelled bar and its number to the model's amount together, in one leg or two.
 * RefreshAnimatedInternal looks for an edge strictly between the shown and the new amount, and
 * CrossEdge splits the move there. Both kinds of move end in Count, which pairs the slider's tween
 * with the label's.
 */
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
    // From 80 to 120 of 100 crosses the maximum, while a move that starts or ends on an edge does
    // not cross it. The maximum is tried first, so it wins if both edges lie between.
    for (const double edge : {MaxAmount(), 0.0}) {
        if (to < edge && edge < from) return AnimateDownwardsCrossingEdge(edge, duration);
        if (from < edge && edge < to) return AnimateUpwardsCrossingEdge(edge, duration);
    }
    return AnimateWithoutCrossingEdge(duration);
}

Tween ProgressBarLabelWidget::AnimateWithoutCrossingEdge(float duration) {
    return Count(SynchronizedValue(), CurrentAmount(), Progress(), duration, _ease);
}

Tween ProgressBarLabelWidget::AnimateUpwardsCrossingEdge(double edge, float duration) {
    const double from = SynchronizedValue(), to = CurrentAmount();
    // From 80 to 120 across 100, 20 of the 40 units lie before the edge, so half the duration goes
    // there.
    return CrossEdge(edge, duration * static_cast<float>((edge - from) / (to - from)), duration);
}

Tween ProgressBarLabelWidget::AnimateDownwardsCrossingEdge(double edge, float duration) {
    const double from = SynchronizedValue(), to = CurrentAmount();
    return CrossEdge(edge, duration * static_cast<float>((from - edge) / (from - to)), duration);
}

Tween ProgressBarLabelWidget::CrossEdge(double edge, float toEdge, float duration) {
    const double from = SynchronizedValue(), to = CurrentAmount();
    return Tween::Sequence()
        .Append(Count(from, edge, edge / MaxAmount() >= 1 ? 1 : 0, toEdge, Ease::Linear))
        .Append(Count(edge, to, Progress(), duration - toEdge, _ease));
}

// `fraction` is clamped while the number is not: going from 100 to 120 of 100, the bar stays full
// and the label counts on.
Tween ProgressBarLabelWidget::Count(double from, double to, float fraction, float duration, Ease ease) {
    return MoveTo(to, fraction, duration, ease).Join(DOValue(from, to, MaxAmount(), duration).Eased(ease));
}

Tween ProgressBarLabelWidget::DOValue(double initialAmount, double targetAmount, double maxAmount, float duration) {
    return Tween::Between(this, initialAmount, targetAmount, duration,
                          [this, maxAmount](double amount) { RefreshLabel(amount, maxAmount); });
}

void ProgressBarLabelWidget::RefreshLabel(double currentAmount, double maxAmount) {
    const IProgressBarLabelModel& model = Require(_model);
    // As a countdown, 3 of 10 reads as 7.
    _currentProgressLabel->SetText(
        model.NumberToTextMethod(_showProgressAsCountdown ? maxAmount - currentAmount : currentAmount));
    if (_showMaxValue && _maxProgressLabel) _maxProgressLabel->SetText(model.NumberToTextMethod(maxAmount));
}

}  // namespace Norvane::UI
