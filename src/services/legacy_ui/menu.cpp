/*
 * Runs a menu through its life: set-up, showing and hiding, focus, ticking and disposal. The
 * public methods keep the shared flags and call the virtual steps that a subclass fills in at
 * fixed points. `Show` and `Hide` return sequences that change the state as they run, while the
 * instant variants change it within the call. Event subscriptions follow the focus. `Initialize`
 * must come first, because the other steps use the canvas and canvas group that it looks up.
 */
#include "services/legacy_ui/menu.h"

#include "platform/particles/particle_system.h"
#include "server_client/model/game_dynamic_model.h"
#include "services/legacy_ui/customizers.h"

namespace Norvane::Core::UI {

void Menu::InjectDependencies(Injector& inject) {
    inject(_container);
    // Optional, so a menu also works without game variables; `TryCustomization` then does nothing.
    inject.Optional(_gameDynamicModel);
}

void Menu::Initialize() {
    if (_isInitialized) return;
    _canvas = GetObject().RequireComponent<Canvas>();
    _canvasGroup = GetObject().RequireComponent<CanvasGroup>();
    // Done before the subclass sets itself up, so that `InitializeInternal` finds the elements
    // already restyled.
    TryCustomization();
    InitializeInternal();
    _isVisible = GetObject().IsActiveInHierarchy();
    _isInitialized = true;
}

void Menu::Dispose() {
    UnSubscribeToEvents();
    DisposeInternal();
    // Lets `Initialize` run in full again.
    _isInitialized = false;
}

void Menu::TryCustomization() {
    if (_gameDynamicModel && _container) Customize(GetObject(), *_gameDynamicModel, *_container);
}

void Menu::SubscribeToEvents() {
    // Makes a repeated call harmless: without it the close button would call the handler twice.
    UnSubscribeToEvents();
    if (_closeButton) _closeButton->onClick.Add({this, &Menu::OnCloseButtonClicked});
    SubscribeToEventsInternal();
    _isSubscribedToEvents = true;
}

void Menu::UnSubscribeToEvents() {
    if (!_isSubscribedToEvents) return;
    UnSubscribeToEventsInternal();
    if (_closeButton) _closeButton->onClick.Remove({this, &Menu::OnCloseButtonClicked});
    _isSubscribedToEvents = false;
}

void Menu::ChangeSortOrder(std::string_view layerName, int order) {
    // Taken before the loop, which also moves the menu's own canvas. Going from 10 to 100 gives
    // 90, so a nested canvas at 12 lands on 102.
    const int shift = order - _canvas->SortingOrder();
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingLayer(std::string(layerName));
    for (auto* canvas : GetObject().GetComponentsInChildren<Canvas>(Inactive::Include)) {
        canvas->SetSortingOrder(canvas->SortingOrder() + shift);
    }
    for (auto* particles : GetObject().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        particles->SetSortingOrder(particles->SortingOrder() + shift);
    }
}

Tween Menu::Refuse(std::string_view state, std::string_view operation) const {
    // Formatted now and copied into the callback, so the log shows the state at the time of the
    // refusal.
    const std::string line =
        fmt::format("#UI# Element {} is {}. {} operation ignored.", ObjectName(), state, operation);
    return Tween::Sequence().AppendCallback([line] { Log::Warning(line); });
}

Tween Menu::Show() {
    if (_isTransitioning) return Refuse("transitioning", "Show");
    if (_isVisible) return Refuse("already visible", "Show");
    const auto begin = [this] {
        Log::Info("#UI# Trying to show element {}", ObjectName());
        PreShow();
        _isTransitioning = true;
        _canvasGroup->SetInteractable(false);
        // Blocks input to whatever lies behind while the menu itself does not react yet.
        _canvasGroup->SetBlocksRaycasts(true);
    };
    const auto end = [this] {
        Log::Info("#UI# Element {} finished showing.", ObjectName());
        // The state is settled before `PostShow` and `onShow`, so a handler there can already call
        // `Hide` without being refused.
        _isVisible = true;
        _isTransitioning = false;
        _canvasGroup->SetInteractable(true);
        _visibleElapsedTime = 0;
        PostShow();
        onShow(*this);
    };
    // `ShowInternal` is called while the sequence is being built, before `PreShow` has run, so it
    // must not rely on what `PreShow` prepares.
    return Tween::Sequence()
        .AppendCallback(Guarded(this, begin))
        .Append(ShowInternal())
        .AppendCallback(Guarded(this, end));
}

Tween Menu::Hide() {
    if (_isTransitioning) return Refuse("transitioning", "Hide");
    if (!_isVisible) return Refuse("already hidden", "Hide");
    const auto begin = [this] {
        Log::Info("#UI# Trying to hide element {}", ObjectName());
        PreHide();
        _isTransitioning = true;
        // Raycasts stay blocked until the end, so a tap during the animation does not reach what
        // lies behind. `_isVisible` also stays true until then, and ticks go on.
        _canvasGroup->SetInteractable(false);
    };
    const auto end = [this] {
        Log::Info("#UI# Element {} finished hidding.", ObjectName());
        _isVisible = _isTransitioning = false;
        _canvasGroup->SetInteractable(true);
        _canvasGroup->SetBlocksRaycasts(false);
        PostHide();
        onHide(*this);
    };
    return Tween::Sequence()
        .AppendCallback(Guarded(this, begin))
        .Append(HideInternal())
        .AppendCallback(Guarded(this, end));
}

// Refuses nothing, whatever the state, and leaves the canvas group to `ShowInstantlyInternal`.
void Menu::ShowInstantly() {
    PreShow();
    _isVisible = true;
    _isTransitioning = false;
    ShowInstantlyInternal();
    PostShow();
}

void Menu::HideInstantly() {
    PreHide();
    _isVisible = _isTransitioning = false;
    HideInstantlyInternal();
    PostHide();
}

void Menu::GainFocus() {
    _hasFocus = true;
    // Subscribed before `GainFocusInternal`, so that step can count on the listeners.
    SubscribeToEvents();
    GainFocusInternal();
}

void Menu::LoseFocus() {
    _hasFocus = false;
    UnSubscribeToEvents();
    LoseFocusInternal();
}

void Menu::Tick(float deltaTime) {
    if (!_isVisible) return;
    // Added first, so `TickInternal` sees a time that includes this frame.
    _visibleElapsedTime += deltaTime;
    TickInternal(deltaTime);
}

void Menu::OnAndroidBackButtonClicked() {
    // Raising the button's own event also reaches its other listeners. `OnCloseButtonClicked` is
    // then called through the subscription, and so only while there is one.
    _closeButton ? _closeButton->onClick() : OnCloseButtonClicked();
}

}  // namespace Norvane::Core::UI
