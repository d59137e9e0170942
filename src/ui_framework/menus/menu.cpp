/*
 * Carries a menu through its life on two levels: the view holds the visibility flags and plays the
 * animation, and the controller wraps the view's sequences in its own hooks and gives the view a
 * listener and a model. Show and hide test the flags at the call but change them in tween
 * callbacks, as the returned sequence plays. Initialize has to come first, because it finds the
 * canvas and canvas group they work on. Focus is kept apart from visibility and decides when
 * events are connected.
 */
#include "ui_framework/menus/menu.h"

#include "platform/particles/particle_system.h"

namespace Norvane::UI {

namespace {

constexpr float kDefaultFadeSeconds = 0.2f;

}  // namespace

void MenuViewBase::Initialize() {
    if (_isInitialized) return;
    _canvas = GetObject().RequireComponent<Canvas>();
    _canvasGroup = GetObject().RequireComponent<CanvasGroup>();
    if (_visibilityAnimation) _visibilityAnimation->Initialize();
    InitializeInternal();
    // An object that is active here counts as visible, and Show will refuse it. UISystem switches
    // the view off before it gets here.
    _isVisible = GetObject().IsActiveInHierarchy();
    _isTransitioning = false;
    _isInitialized = true;
}

void MenuViewBase::Dispose() {
    _pendingShow.Kill();
    if (_visibilityAnimation) _visibilityAnimation->Dispose();
    UnSubscribeToEvents();
    DisposeInternal();
    _isInitialized = false;
}

Tween MenuViewBase::Refuse(std::string_view why) const {
    return Tween::Sequence().AppendCallback(
        [line = fmt::format("#UI# Element {} {}", ObjectName(), why)] { Log::Warning(line); });
}

Tween MenuViewBase::Show() {
    if (IsTransitioning()) return Refuse("is transitioning. Show operation ignored.");
    if (_isVisible) return Refuse("is already visible. Show operation ignored.");
    // Kept from the call on, so that a second Show is refused even before the first callback has
    // set `_isTransitioning`. A hide has no such handle and counts as transitioning from its first
    // callback.
    _pendingShow = Tween::Sequence();
    return _pendingShow
        .AppendCallback(Guarded(this,
                                [this] {
                                    Log::Info("#UI# Trying to show element {}", ObjectName());
                                    PreShow();
                                    _isTransitioning = true;
                                    // The menu catches pointers from the start of the animation,
                                    // while its controls answer only once it has ended.
                                    _canvasGroup->SetInteractable(false);
                                    _canvasGroup->SetBlocksRaycasts(true);
                                }))
        .Append(ShowInternal())
        .AppendCallback(Guarded(this, [this] {
            Log::Info("#UI# Element {} finished showing.", ObjectName());
            // This callback belongs to the sequence that the handle names, which may still count
            // as active. Dropping it before PostShow lets that hook see a menu that is no longer
            // transitioning.
            _pendingShow = {};
            _isVisible = true;
            _isTransitioning = false;
            _canvasGroup->SetInteractable(true);
            _visibleElapsedTime = 0;
            PostShow();
        }));
}

Tween MenuViewBase::Hide() {
    if (IsTransitioning()) return Refuse("is transitioning. Hide operation ignored.");
    if (!_isVisible) return Refuse("is already hidden. Hide operation ignored.");
    return Tween::Sequence()
        .AppendCallback(Guarded(this,
                                [this] {
                                    Log::Info("#UI# Trying to hide element {}", ObjectName());
                                    PreHide();
                                    _isTransitioning = true;
                                    _canvasGroup->SetInteractable(false);
                                }))
        .Append(HideInternal())
        .AppendCallback(Guarded(this, [this] {
            Log::Info("#UI# Element {} finished hidding.", ObjectName());
            _isVisible = _isTransitioning = false;
            _canvasGroup->SetInteractable(true);
            _canvasGroup->SetBlocksRaycasts(false);
            PostHide();
        }));
}

Tween MenuViewBase::ShowInternal() {
    return Tween::Sequence().Join(_visibilityAnimation ? _visibilityAnimation->Show()
                                                       : UIAnimations::FadeIn(_canvasGroup, kDefaultFadeSeconds));
}

Tween MenuViewBase::HideInternal() {
    return Tween::Sequence().Append(_visibilityAnimation ? _visibilityAnimation->Hide()
                                                         : UIAnimations::FadeOut(_canvasGroup, kDefaultFadeSeconds));
}

void MenuViewBase::ShowInstantly() {
    std::exchange(_pendingShow, {}).Kill();
    PreShow();
    _isVisible = true;
    _isTransitioning = false;
    ShowInstantlyInternal();
    PostShow();
}

void MenuViewBase::HideInstantly() {
    // A show left running would set `_isVisible` back to true in its last callback. The member is
    // emptied before the kill, so it does not name a dead sequence meanwhile.
    std::exchange(_pendingShow, {}).Kill();
    PreHide();
    _isVisible = _isTransitioning = false;
    HideInstantlyInternal();
    PostHide();
}

void MenuViewBase::Tick(float deltaTime) {
    if (!_isVisible) return;
    _visibleElapsedTime += deltaTime;
    TickInternal(deltaTime);
}

void MenuViewBase::ChangeSortOrder(const std::string& uiSortOrderLayer, int sortOrder) {
    // Example: the menu stands at 101 with a nested canvas at 102, and 105 is asked for. The shift
    // is 4, so they move to 105 and 106. It is taken before the loops because the second one also
    // moves `_canvas`, whose order is set nowhere else here.
    const int shift = sortOrder - _canvas->SortingOrder();
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingLayer(uiSortOrderLayer);
    for (ParticleSystem* particles : GetObject().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        particles->SetSortingOrder(particles->SortingOrder() + shift);
    }
    for (Canvas* canvas : GetObject().GetComponentsInChildren<Canvas>(Inactive::Include)) {
        canvas->SetSortingOrder(canvas->SortingOrder() + shift);
    }
}

void MenuViewBase::GainFocus() {
    _hasFocus = true;
    SubscribeToEvents();
    GainFocusInternal();
}

void MenuViewBase::LoseFocus() {
    _hasFocus = false;
    UnSubscribeToEvents();
    LoseFocusInternal();
}

void MenuViewBase::SubscribeToEvents() {
    // Two gains of focus in a row would otherwise connect the handlers twice.
    UnSubscribeToEvents();
    SubscribeToEventsInternal();
    _isSubscribedToEvents = true;
}

void MenuViewBase::UnSubscribeToEvents() {
    if (!_isSubscribedToEvents) return;
    UnSubscribeToEventsInternal();
    _subscriptions.Clear();
    _isSubscribedToEvents = false;
}

void MenuControllerBase::Fields(FieldList& field) {
    field("_identifier", _identifier);
    field("_allowCloseByBackButton", _allowCloseByBackButton);
}

void MenuControllerBase::Initialize() {
    BaseView().Initialize();
    InitializeInternal();
}

void MenuControllerBase::Dispose() {
    DisposeInternal();
    DetachFromView();
    BaseView().Dispose();
}

Tween MenuControllerBase::ShowMenu() {
    // The view's Show is called while this sequence is built, so a refusal is decided before the
    // new model arrives. When played, the order is the controller's PreShow, the view's PreShow,
    // the animation, the view's PostShow, the controller's PostShow.
    return Tween::Sequence()
        .AppendCallback(Guarded(this,
                                [this] {
                                    AttachToView();
                                    BaseView().Refresh();
                                    PreShow();
                                }))
        .Append(BaseView().Show())
        .AppendCallback(Guarded(this, [this] { PostShow(); }));
}

Tween MenuControllerBase::HideMenu() {
    return Tween::Sequence()
        .AppendCallback(Guarded(this,
                                [this] {
                                    PreHide();
                                    // PreHide still finds the listener attached; during the
                                    // animation the view has none.
                                    DetachFromView();
                                }))
        .Append(BaseView().Hide())
        .AppendCallback(Guarded(this, [this] { PostHide(); }));
}

void MenuControllerBase::ShowMenuInstantly() {
    PreShow();
    BaseView().ShowInstantly();
    PostShow();
}

void MenuControllerBase::HideMenuInstantly() {
    PreHide();
    BaseView().HideInstantly();
    PostHide();
}

std::string MenuControllerBase::ToString() const {
    return fmt::format("{} ({})", ObjectName(), ShortTypeName(typeid(*this)));
}

}  // namespace Norvane::UI
