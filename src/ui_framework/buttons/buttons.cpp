/*
 * Pointer events become one press at a time: `StartClick` opens it, and lifting, leaving, dragging
 * or disabling closes it through `ReleaseClick`, whose argument says whether it counts as a click.
 * Press and release tweens share `_clickSequence`, and a release tints back to `_originalColor`.
 * Toggle and tab buttons hang their behaviour on `onClick`, connected while initializing and
 * disconnected while disposing. A tab only reports its click; the group then plays the old tab's
 * unselect and the new tab's select as one sequence.
 */
#include "ui_framework/buttons/buttons.h"

namespace Norvane::UI {

void BaseButton::Fields(FieldList& field) {
    field("_background", _background);
    field("_interactable", _interactable);
    field("_changeSprite", _changeSprite);
    field("_enabledSprite", _enabledSprite);
    field("_disabledSprite", _disabledSprite);
    field("_changeColor", _changeColor);
    field("_enabledColor", _enabledColor);
    field("_disabledColor", _disabledColor);
    field("_changeMaterial", _changeMaterial);
    field("_enabledMaterial", _enabledMaterial);
    field("_disabledMaterial", _disabledMaterial);
    field("_animateOnClick", _animateOnClick);
    field("_animateScaleOnClick", _animateScaleOnClick);
    field("_animateColorOnClick", _animateColorOnClick);
    field("_targetScaleTransform", _targetScaleTransform);
    field("_targetScale", _targetScale);
    field("_targetColor", _targetColor);
    field("_targetColorIntensity", _targetColorIntensity);
    field("_playHapticsOnClick", _playHapticsOnClick);
    field("_playCustomSound", _playCustomSound);
    field("_soundName", _soundName);
    field("_onClickedFx", _onClickedFx);
    field("_forceDragDetection", _forceDragDetection);
    field("onClick", onClick);
    field("onClickReleased", onClickReleased);
    field("onClickReleasedImmediately", onClickReleasedImmediately);
    field("onClickStarted", onClickStarted);
}

void BaseButton::InitializeInternal() {
    if (_background) _originalColor = _background->GetColor();
    _isDragging = _parentsRetrievalAttempDone = false;
    _acumulatedDelta = Vec2(0);
}

void BaseButton::DisposeInternal() {
    _parentScroll = nullptr;
    _clickSequence.Complete();
}

// A second pointer that lands while the button is held is used up but starts nothing. The delta is
// cleared so that movement from an earlier press does not count towards this one's drag threshold.
void BaseButton::OnPointerDown(PointerEventData& event) {
    event.Use();
    if (!_interactable || _isPressedDown) return;
    _acumulatedDelta = Vec2(0);
    StartClick();
}

void BaseButton::OnPointerUp(PointerEventData& event) {
    event.Use();
    EndPress();
}

// Does nothing once an exit or a drag has closed the press, so a pointer that leaves, comes back
// and lifts does not click. A button that stops being interactable while held is released without
// a click.
void BaseButton::EndPress() {
    if (_isPressedDown) ReleaseClick(_interactable && _isPointerInside && !_isDragging);
}

void BaseButton::OnPointerEnter(PointerEventData& event) {
    event.Use();
    _isPointerInside = true;
}

void BaseButton::OnPointerExit(PointerEventData& event) {
    event.Use();
    if (std::exchange(_isPointerInside, false)) ReleaseClick(false);
}

// Without a scroll view or `_forceDragDetection`, movement is ignored and a release inside still
// clicks, however far the pointer went. Otherwise the deltas add up as a vector: steps of (12, 0)
// and (9, 0) give lengths of 12, below the threshold of 20, and then 21, which starts the drag.
void BaseButton::OnDrag(PointerEventData& event) {
    TrySetParentComponents();
    if (!_parentScroll && !_forceDragDetection) return;
    if (!_isDragging) {
        _acumulatedDelta += event.delta;
        if (!_isPointerInside || IsDragThresholdPassed() || !_interactable) StartDrag(event);
    }
    // The event that starts the drag reaches the scroll view twice, as `OnBeginDrag` from
    // `StartDrag` and then as `OnDrag` here.
    if (_isDragging && _parentScroll) _parentScroll->OnDrag(event);
}

void BaseButton::StartDrag(PointerEventData& event) {
    _isDragging = true;
    ReleaseClick(false);
    OnStartDragInternal();
    if (_parentScroll) _parentScroll->OnBeginDrag(event);
}

void BaseButton::OnEndDrag(PointerEventData& event) {
    if (_isDragging) {
        if (_parentScroll) _parentScroll->OnEndDrag(event);
        OnEndDragInternal();
    }
    _isDragging = false;
}

// Searches the parents at most once per initialization, even when nothing is found. A scroll view
// given through `SetParentScroll` beforehand is kept.
void BaseButton::TrySetParentComponents() {
    if (std::exchange(_parentsRetrievalAttempDone, true)) return;
    if (!_parentScroll) _parentScroll = GetObject().GetComponentInParents<ScrollView>();
    TrySetParentComponentsInternal();
}

void BaseButton::StartClick() {
    _isPressedDown = true;
    TrySetParentComponents();
    if (_parentScroll) _parentScroll->StopMovement();
    ShowClickDownAnimation();
    onClickStarted();
}

void BaseButton::ReleaseClick(bool isValidClick) {
    // Cleared before the events are raised, so a handler that disables the button does not release
    // the same press again through `EndPress`.
    _isPressedDown = false;
    onClickReleasedImmediately();
    if (isValidClick) {
        OnClickDetected();
        if (_playHapticsOnClick) HapticsSystem::LightFeedback();
    }
    ShowClickReleasedAnimation(isValidClick);
}

void BaseButton::OnClickDetected() {
    ShowClickFxFeedback();
    PlaySound();
    OnClickInvoke();
    // Stamped after the handlers, so inside `onClick` the method `TimeLastClick` still gives the
    // previous click.
    _timeLastClick = GetClock().Time();
}

void BaseButton::ShowClickFxFeedback() {
    if (!_onClickedFx) return;
    _onClickedFx->Stop();
    _onClickedFx->Play();
}

void BaseButton::PlaySound() {
    if (_playCustomSound) return Require(_soundService).Play(_soundName);
    Require(_soundService).PlayDefaultClick();
}

void BaseButton::ShowClickDownAnimation() {
    if (!_animateOnClick) return;
    _clickSequence.Kill();
    _clickSequence = ShowClickDownAnimationInternal();
}

void BaseButton::ShowClickReleasedAnimation(bool isValidClick) {
    // With animation off, `onClickReleased` is raised here, within the release itself; otherwise
    // it waits for the sequence to complete.
    if (!_animateOnClick) return onClickReleased();
    _clickSequence.Kill();
    _clickSequence =
        ShowClickReleasedAnimationInternal(isValidClick).OnComplete(Guarded(this, [this] { onClickReleased(); }));
}

Tween BaseButton::Tint(Color color, float duration) {
    // An empty sequence lets callers ease and join the result without checking whether there is
    // anything to tint.
    if (!_animateColorOnClick || !_background) return Tween::Sequence();
    return Tween::Property(_background, &Image::GetColor, &Image::SetColor, color, duration);
}

// The tint goes only part of the way: at the default intensity of 0.25, a channel of 1 heading for
// a target of 0 stops at 0.75. The clamp makes an intensity of 3 act as 1.
Tween BaseButton::PressAnimation(float duration, Ease ease) {
    const Tween sequence = Tween::Sequence();
    if (_animateScaleOnClick) sequence.Append(Tween::Scale(ScaleTarget(), _targetScale, duration).Eased(ease));
    return sequence.Join(
        Tint(Lerp(_originalColor, _targetColor, Clamp01(_targetColorIntensity)), duration).Eased(ease));
}

// The scale returns to exactly 1, not to whatever it was before the press, so a scale target has
// to rest at 1.
Tween BaseButton::ShowClickReleasedAnimationInternal(bool) {
    constexpr float kOvershoot = 10;
    const float duration = ClickAnimationDuration();
    const Tween sequence = Tween::Sequence();
    if (_animateScaleOnClick)
        sequence.Append(Tween::Scale(ScaleTarget(), 1.0f, duration).Eased(Ease::OutBack, kOvershoot));
    return sequence.Join(Tint(_originalColor, duration));
}

void BaseButton::SetInteractable(bool value) {
    _interactable = value;
    OnInteractableSet();
}

void BaseButton::OnInteractableSet() {
    if (!_background) return;
    if (_changeSprite) _background->SetSprite(_interactable ? _enabledSprite : _disabledSprite);
    if (_changeColor) SetColorBackground(_interactable ? _enabledColor : _disabledColor);
    if (_changeMaterial) _background->SetMaterial(_interactable ? _enabledMaterial : _disabledMaterial);
}

void BaseButton::SetColorBackground(Color color) {
    // Finished before the new colour is written, because a tint still under way would go on
    // painting over it.
    _clickSequence.Complete();
    if (!_background) return Log::Error("No background assigned for {}", ObjectName());
    _originalColor = color;
    _background->SetColor(color);
}

void ToggleButton::Fields(FieldList& field) {
    BaseButton::Fields(field);
    field("_onContent", _onContent);
    field("_offContent", _offContent);
    field("_onBackgroundImage", _onBackgroundImage);
    field("_offBackgroundImage", _offBackgroundImage);
    field("_isOn", _isOn);
}

void ToggleButton::InitializeInternal() {
    BaseButton::InitializeInternal();
    _clicked = onClick.Connect([this] {
        // `onClick` is public and can be raised without a press, so the press checks alone would
        // not keep a disabled switch from flipping.
        if (Interactable()) Toggle();
    });
}

void ToggleButton::DisposeInternal() {
    BaseButton::DisposeInternal();
    _clicked.Disconnect();
}

// `_background` is pointed at the image now shown, so that later tints and interactable looks
// apply to that one. The contents and images are used unchecked and have to be assigned.
void ToggleButton::UpdateSwitch(bool isOn) {
    _isOn = isOn;
    _onContent->SetActive(isOn);
    _offContent->SetActive(!isOn);
    _onBackgroundImage->GetObject().SetActive(isOn);
    _offBackgroundImage->GetObject().SetActive(!isOn);
    _background = isOn ? _onBackgroundImage : _offBackgroundImage;
}

void ToggleButton::Toggle() {
    UpdateSwitch(!_isOn);
    OnValueChanged(_isOn);
}

void TabButton::InitializeInternal() {
    BaseButton::InitializeInternal();
    onSelected.Clear();
    _clicked = onClick.Connect([this] { onSelected(*this); });
}

void TabButton::DisposeInternal() {
    BaseButton::DisposeInternal();
    onSelected.Clear();
    _clicked.Disconnect();
}

// A tab that is already selected gives an empty sequence, so its tween is not played again. The
// flag changes at the call, not when the tween ends.
Tween TabButton::Select() {
    return std::exchange(_isSelected, true) ? Tween::Sequence() : SelectInternal();
}

Tween TabButton::Unselect() {
    _isSelected = false;
    return UnselectInternal();
}

void TabButton::SelectInstantly() {
    _isSelected = true;
    SelectInternal().Complete();
}

// The tabs found below, inactive ones included, replace a list given through `SetTabButtons` and
// are numbered from 0 in the order found.
void TabButtonsGroup::InitializeInternal() {
    onTabSelected.Clear();
    _sequence.Kill();
    _currentTabButton = nullptr;
    const std::vector<TabButton*> tabs = GetObject().GetComponentsInChildren<TabButton>(Inactive::Include);
    _tabButtons.assign(tabs.begin(), tabs.end());
    for (int index = 0; TabButton * tab : tabs) {
        // Has to come before `Add`: initializing a tab clears its `onSelected`, which would drop
        // the group's handler.
        tab->Initialize();
        tab->SetIndex(index++);
        tab->onSelected.Add({this, &TabButtonsGroup::OnTabClicked});
    }
}

void TabButtonsGroup::DisposeInternal() {
    onTabSelected.Clear();
    for (const Ref<TabButton>& tab : _tabButtons) tab->Dispose();
}

// Positions outside the list are ignored: with three tabs, -1 and 3 change nothing.
void TabButtonsGroup::SelectInstantly(int index) {
    if (index < 0 || index >= std::ssize(_tabButtons)) return;
    _sequence.Kill();  // a switch that went on would end with another tab current than the selected one
    for (const Ref<TabButton>& tab : _tabButtons) tab->UnselectInstantly();
    _currentTabButton = _tabButtons[index];
    _currentTabButton->SelectInstantly();
}

void TabButtonsGroup::OnTabClicked(TabButton& tab) {
    if (_currentTabButton == &tab || _sequence.IsActive()) return;
    _sequence = Tween::Sequence().WithTarget(this);
    if (_currentTabButton) _sequence.Append(_currentTabButton->Unselect());
    // `Join` plays the select alongside the unselect, and the callback follows both, so the
    // current tab changes only at the end.
    _sequence.Join(tab.Select()).AppendCallback([this, clicked = Ref(&tab)] { _currentTabButton = clicked; });
    // Raised as the switch starts, not when it ends.
    onTabSelected(tab.Index());
}

}  // namespace Norvane::UI
