/*
 * Keeps one dot of a row selected and animates the change. Next and previous go through Step to
 * Select, which finds the dot in the pool, starts the old dot's hide and the new one's show, and
 * then tells the listener. The scale animation swaps a dot's two images inside a single sequence.
 */
#include "ui_framework/widgets/paginator.h"

namespace Norvane::UI {

void PageIndicatorWidget::InitializeInternal() {
    if (_selectionAnimation) _selectionAnimation->Initialize();
}

void PageIndicatorWidget::DisposeInternal() {
    if (_selectionAnimation) _selectionAnimation->Dispose();
}

Tween PageIndicatorWidget::Animate(bool selected, bool instantly) {
    _sequence.Kill();
    _sequence = Tween::Sequence().WithTarget(this);
    if (!_selectionAnimation) return _sequence;
    if (!instantly) return _sequence.Append(selected ? _selectionAnimation->Show() : _selectionAnimation->Hide());
    return _sequence.AppendCallback([animation = _selectionAnimation, selected] {
        selected ? animation->ShowInstantly() : animation->HideInstantly();
    });
}

IPageIndicator* PageIndicatorWidgetPool::GetPageIndicator(int pageIndex) const {
    for (const Ref<PageIndicatorWidget>& dot : Widgets()) {
        if (dot->Index() == pageIndex) return dot.Get();
    }
    return nullptr;
}

void PaginatorWidget::Fields(FieldList& field) {
    field("_pageIndicatorWidgetsPool", _pageIndicatorWidgetsPool);
    field("_canvasGroup", _canvasGroup);
    field("_enableCyclicSelection", _enableCyclicSelection);
}

void PaginatorWidget::DisposeInternal() {
    _pageIndicatorWidgetsPool->Dispose();
    ResetSelectedPage();
}

void PaginatorWidget::ShowPageIndicators(int pagesCount) {
    _pageIndicatorWidgetsPool->DespawnWidgets();
    _pageIndicatorWidgetsPool->SpawnWidgets(pagesCount);
}

void PaginatorWidget::Select(int pageIndex) {
    IPageIndicator* page = _pageIndicatorWidgetsPool->GetPageIndicator(pageIndex);
    const std::optional<int> previous = _selectedPage ? std::optional(_selectedPage->Index()) : std::nullopt;
    // An unknown page and the page already selected change nothing and tell nobody. On a first
    // selection `previous` is empty, which equals no index.
    if (!page || previous == pageIndex) return;
    if (_selectedPage) _selectedPage->Unselect(false);
    page->Select(false);
    _selectedPage = page;
    _listener->OnPageChanged(pageIndex, previous);
}

void PaginatorWidget::Step(int direction) {
    const int count = static_cast<int>(_pageIndicatorWidgetsPool->Widgets().size());
    if (!_selectedPage || count == 0) return;
    const int candidate = _selectedPage->Index() + direction;
    // Adding `count` keeps the left side of % from going negative: with 5 dots, a step back from 0
    // gives (-1 + 5) % 5 = 4. Without cycling, -1 or 5 has no dot, and Select ignores it.
    Select(_enableCyclicSelection ? (candidate + count) % count : candidate);
}

void PageIndicatorScaleAnimation::Fields(FieldList& field) {
    field("_selected", _selected);
    field("_unselected", _unselected);
    field("_animDuration", _animDuration);
    field("_scaleTarget", _scaleTarget);
    field("ease", _ease);
}

float PageIndicatorScaleAnimation::DeltaScale() {
    if (!(_deltaScale > 0)) _deltaScale = _selected->Width() / _unselected->Width();
    return _deltaScale;
}

Tween PageIndicatorScaleAnimation::Show() {
    // With widths of 30 and 20 the ratio is 1.5 and the peak 1.1 * 1.5 = 1.65: the small image
    // grows to 33, and the large one takes over at 1.65 / 1.5 = 1.1, also 33 wide.
    return Swap(_unselected, _selected, DeltaScale(), _scaleTarget * DeltaScale());
}

Tween PageIndicatorScaleAnimation::Hide() {
    return Swap(_selected, _unselected, 1 / DeltaScale(), 1 / (_scaleTarget * DeltaScale()));
}

Tween PageIndicatorScaleAnimation::Swap(const Ref<RectTransform>& from, const Ref<RectTransform>& to, float ratio,
                                        float peak) {
    // Holds copies, since the callbacks run after this method's reference parameters may be gone.
    const auto showOnly = [from, to](const Ref<RectTransform>& image) {
        from->GetObject().SetActive(image == from);
        to->GetObject().SetActive(image == to);
    };
    return NewSequence()
        .AppendCallback([=] {
            // A `to` that is active and off scale 1 was caught in the first half of the opposite
            // swap. `from` takes over at the same width, so nothing jumps.
            const bool interrupted = to->GetObject().IsActiveSelf() && SquaredLength(to->LocalScale() - 1.0f) >= 1e-10f;
            if (interrupted) from->SetLocalScale(to->LocalScale() * ratio);
            showOnly(from);
        })
        .Append(Tween::Scale(from, peak, _animDuration / 2).Eased(_ease))
        .AppendCallback([=] {
            showOnly(to);
            to->SetLocalScale(Vec3(peak / ratio));
        })
        .Append(Tween::Scale(to, 1.0f, _animDuration / 2).Eased(_ease))
        .AppendCallback([=] {
            // The interruption test relies on resting images being at scale 1.
            from->SetLocalScale(Vec3(1));
            to->SetLocalScale(Vec3(1));
        });
}

}  // namespace Norvane::UI
