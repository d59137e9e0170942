#pragma once

#include "platform/canvas/controls.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Core {
class IGameDynamicModel;
}

namespace Norvane::Core::UI {

class Menu;
using MenuEvent = Signal<Menu&>;

namespace UIConstants {
inline constexpr Menu* kNoMenu = nullptr;
inline constexpr std::string_view kUiSortOrderLayer = "UI";
}  // namespace UIConstants

/// A menu of the older stack; its object needs a canvas and a canvas group. Its owner initialises it. Only while it has
/// the focus do its close button and its own listeners work.
class Menu : public Component {
public:
    void Fields(FieldList& field) override { field("closeButton", _closeButton); }
    void InjectDependencies(Injector& inject) override;

    void Initialize();
    /// Does not hide it.
    virtual void Dispose();
    void SubscribeToEvents();
    void UnSubscribeToEvents();
    /// Applies the game variables that are aimed at its descendants.
    void TryCustomization();
    /// Nested canvases and particle systems keep their distance to it.
    void ChangeSortOrder(std::string_view layerName, int order);
    int SortingOrder() const { return _canvas->SortingOrder(); }

    // What these do is decided at the call, and happens as the sequence runs. A refusal is a sequence that only logs.
    Tween Show();
    Tween Hide();
    // Without animation, events or a change of focus.
    void ShowInstantly();
    void HideInstantly();

    void GainFocus();
    void LoseFocus();
    void Tick(float deltaTime);
    virtual void OnAndroidBackButtonClicked();
    void OnCloseButtonClicked() { onCloseButtonClicked(*this); }

    bool IsInitialized() const { return _isInitialized; }
    bool IsSubscribedToEvents() const { return _isSubscribedToEvents; }
    /// From the end of its show animation to the end of its hide animation.
    bool IsVisible() const { return _isVisible; }
    bool IsTransitioning() const { return _isTransitioning; }
    bool HasFocus() const { return _hasFocus; }

    MenuEvent onShow, onHide, onCloseButtonClicked;

protected:
    virtual void InitializeInternal() = 0;
    virtual void DisposeInternal() = 0;
    virtual void SubscribeToEventsInternal() = 0;
    virtual void UnSubscribeToEventsInternal() = 0;
    virtual Tween ShowInternal() = 0;
    virtual Tween HideInternal() = 0;
    virtual void ShowInstantlyInternal() = 0;
    virtual void HideInstantlyInternal() = 0;
    virtual void PreShow() {}
    virtual void PostShow() {}
    virtual void PreHide() {}
    virtual void PostHide() {}
    virtual void TickInternal(float deltaTime) {}
    virtual void GainFocusInternal() {}
    virtual void LoseFocusInternal() {}

    float VisibleElapsedTime() const { return _visibleElapsedTime; }

    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;

private:
    Tween Refuse(std::string_view state, std::string_view operation) const;

    Ref<Button> _closeButton;
    IGameDynamicModel* _gameDynamicModel{};
    Container* _container{};
    bool _isInitialized = false, _isSubscribedToEvents = false;
    bool _isVisible = false, _isTransitioning = false, _hasFocus = false;
    float _visibleElapsedTime = 0;
};

}  // namespace Norvane::Core::UI
