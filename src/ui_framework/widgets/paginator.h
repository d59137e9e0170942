#pragma once

#include "ui_framework/animation/visibility_animations.h"
#include "ui_framework/widgets/widget_pool.h"

namespace Norvane::UI {

class IPageIndicator {
public:
    virtual ~IPageIndicator() = default;
    virtual int Index() const = 0;
    virtual Tween Select(bool instantly) = 0;
    virtual Tween Unselect(bool instantly) = 0;
};

class IPageIndicatorEventsListener {
public:
    virtual ~IPageIndicatorEventsListener() = default;
    virtual void OnPageChanged(int newPageIndex, std::optional<int> prevPageIndex) = 0;
};

/// A page's dot. Its animation's show selects it, and its hide unselects it.
class PageIndicatorWidget : public BaseWidget<int>, public IPageIndicator {
public:
    void Fields(FieldList& field) override { field("_selectionAnimation", _selectionAnimation); }

    int Index() const override { return _model; }
    Tween Select(bool instantly) override { return Animate(true, instantly); }
    Tween Unselect(bool instantly) override { return Animate(false, instantly); }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;

private:
    Tween Animate(bool selected, bool instantly);

    Ref<UIVisibilityAnimationBase> _selectionAnimation;
    Tween _sequence;
};

class PageIndicatorWidgetPool : public WidgetPool<PageIndicatorWidget> {
public:
    /// Null when there is no such page.
    IPageIndicator* GetPageIndicator(int pageIndex) const;

protected:
    void SpawnWidgetInternal(PageIndicatorWidget& spawnedWidget) override { spawnedWidget.Unselect(true); }
};

/// A row of dots with one selected.
class PaginatorWidget : public BaseWidget<> {
public:
    void Fields(FieldList& field) override;

    void SetListener(Ref<IPageIndicatorEventsListener> listener) { _listener = std::move(listener); }
    /// Rebuilds the dots, and leaves `SelectedPage` as it is.
    void ShowPageIndicators(int pagesCount);
    void Select(int pageIndex);
    void SelectNextPage() { Step(1); }
    void SelectPrevPage() { Step(-1); }
    void ResetSelectedPage() { _selectedPage = nullptr; }
    IPageIndicator* SelectedPage() const { return _selectedPage.Get(); }
    void SetSelectedPage(IPageIndicator* page) { _selectedPage = page; }
    bool Interactable() const { return _canvasGroup->BlocksRaycasts(); }
    void SetInteractable(bool value) { _canvasGroup->SetBlocksRaycasts(value); }

protected:
    void InitializeInternal() override { _pageIndicatorWidgetsPool->Initialize(); }
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override { _pageIndicatorWidgetsPool->SubscribeToEvents(); }
    void UnSubscribeToEventsInternal() override { _pageIndicatorWidgetsPool->UnSubscribeToEvents(); }

private:
    void Step(int direction);

    Ref<PageIndicatorWidgetPool> _pageIndicatorWidgetsPool;
    Ref<CanvasGroup> _canvasGroup;
    bool _enableCyclicSelection = false;
    Ref<IPageIndicatorEventsListener> _listener;
    Ref<IPageIndicator> _selectedPage;
};

/// Swaps a dot's two images at the moment when they are equally wide.
class PageIndicatorScaleAnimation : public TweenUIAnimation {
public:
    void Fields(FieldList& field) override;
    Tween Show() override;
    Tween Hide() override;

private:
    /// `ratio` is the width of `to` over that of `from`, and `peak` the scale of `from` at the swap.
    Tween Swap(const Ref<RectTransform>& from, const Ref<RectTransform>& to, float ratio, float peak);
    float DeltaScale();

    Ref<RectTransform> _selected, _unselected;
    float _animDuration = 0.1f, _scaleTarget = 1.1f, _deltaScale = 0;
    Ease _ease = Ease::InQuad;
};

}  // namespace Norvane::UI
