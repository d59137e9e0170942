#pragma once

#include "platform/canvas/canvas.h"
#include "ui_framework/animation/visibility_animations.h"
#include "ui_framework/menus/menu_interfaces.h"

namespace Norvane::UI {

/// All of `MenuView` that does not depend on its model and listener. Its object needs a canvas and a canvas group.
class MenuViewBase : public Component, public virtual IMenuView {
public:
    void Fields(FieldList& field) override { field("_visibilityAnimation", _visibilityAnimation); }

    int SortingOrder() const override { return _canvas->SortingOrder(); }
    bool IsVisible() const override { return _isVisible; }
    bool IsTransitioning() const override { return _isTransitioning || _pendingShow.IsActive(); }
    bool IsInitialized() const { return _isInitialized; }
    bool IsSubscribedToEvents() const { return _isSubscribedToEvents; }
    bool HasFocus() const { return _hasFocus; }
    /// Seconds on top of the stack since the last animated show.
    float VisibleElapsedTime() const { return _visibleElapsedTime; }

    void Initialize() override;
    void Dispose() override;
    Tween Show() override;
    Tween Hide() override;
    void ShowInstantly();
    void HideInstantly() override;
    void Tick(float deltaTime) override;
    void SetActive(bool value) override { GetObject().SetActive(value); }
    /// Whatever is drawn inside keeps its offset to the menu's canvas.
    void ChangeSortOrder(const std::string& uiSortOrderLayer, int sortOrder) override;

    /// A view hears its controls only while it has the focus.
    void GainFocus();
    void LoseFocus();
    void SubscribeToEvents();
    void UnSubscribeToEvents();

    virtual void Refresh() {}

protected:
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}
    virtual void SubscribeToEventsInternal() {}
    virtual void UnSubscribeToEventsInternal() {}
    virtual void ShowInstantlyInternal() { SetActive(true); }
    virtual void HideInstantlyInternal() { SetActive(false); }
    virtual Tween ShowInternal();
    virtual Tween HideInternal();
    virtual void PreShow() {}
    virtual void PostShow() {}
    virtual void PreHide() {}
    virtual void PostHide() {}
    virtual void TickInternal(float deltaTime) {}
    virtual void GainFocusInternal() {}
    virtual void LoseFocusInternal() {}

    Ref<UIVisibilityAnimationBase> _visibilityAnimation;
    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;
    /// Put here what `SubscribeToEventsInternal` connects: it ends at every unsubscription.
    Connections _subscriptions;

private:
    Tween Refuse(std::string_view why) const;

    Tween _pendingShow;
    float _visibleElapsedTime = 0;
    bool _isInitialized = false, _isSubscribedToEvents = false, _isVisible = false, _isTransitioning = false;
    bool _hasFocus = false;
};

template <class MODEL, class LISTENER>
class MenuView : public MenuViewBase {
public:
    void SetModel(std::shared_ptr<MODEL> model) {
        _model = model;
        SetModelInternal(model);
    }
    void SetListener(Ref<LISTENER> listener) {
        _listener = listener;
        SetListenerInternal(listener);
    }
    void RemoveListener(const Ref<LISTENER>& listener) {
        if (_listener == listener) _listener = nullptr;
    }

protected:
    virtual void SetModelInternal(const std::shared_ptr<MODEL>& model) {}
    virtual void SetListenerInternal(const Ref<LISTENER>& listener) {}

    std::shared_ptr<MODEL> _model;
    Ref<LISTENER> _listener;
};

/// All of `MenuController` that does not depend on its view's class.
class MenuControllerBase : public Component, public virtual IMenuController, public virtual IMenuViewEventsListener {
public:
    void Fields(FieldList& field) override;

    const std::string& Id() const override { return _identifier; }
    IMenuView& View() const override { return BaseView(); }
    bool AllowCloseByBackButton() const override { return _allowCloseByBackButton; }
    void Initialize() override;
    void Dispose() override;
    /// The view gets its listener, a new model and a refresh when the sequence begins to play.
    Tween ShowMenu() override;
    void ShowMenuInstantly() override;
    Tween HideMenu() override;
    void HideMenuInstantly() override;
    void GainFocus() override { BaseView().GainFocus(); }
    void LoseFocus() override { BaseView().LoseFocus(); }
    void Tick(float deltaTime) override { BaseView().Tick(deltaTime); }
    void SetViewActive(bool active) override { BaseView().SetActive(active); }
    void ChangeSortOrder(const std::string& layer, int order) override { BaseView().ChangeSortOrder(layer, order); }
    std::string ToString() const override;

protected:
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}
    virtual void PreShow() {}
    virtual void PostShow() {}
    virtual void PreHide() {}
    virtual void PostHide() {}

private:
    virtual MenuViewBase& BaseView() const = 0;
    virtual void AttachToView() = 0;
    virtual void DetachFromView() = 0;

    std::string _identifier;
    bool _allowCloseByBackButton = false;
};

template <class VIEW, class MODEL, class VIEW_LISTENER>
class MenuController : public MenuControllerBase {
public:
    void Fields(FieldList& field) override {
        MenuControllerBase::Fields(field);
        field("_view", _view);
    }
    VIEW& CastedView() const { return *_view; }

protected:
    /// Who hears the view's events: the controller itself, when it implements the interface.
    virtual VIEW_LISTENER* Listener() { return dynamic_cast<VIEW_LISTENER*>(this); }
    virtual std::shared_ptr<MODEL> CreateModel() = 0;

    Ref<VIEW> _view;

private:
    MenuViewBase& BaseView() const final { return *_view; }
    void AttachToView() final {
        _view->SetListener(Listener());
        _view->SetModel(CreateModel());
    }
    void DetachFromView() final { _view->RemoveListener(Listener()); }
};

}  // namespace Norvane::UI
