/*
 * Turns pointer events into presses, clicks and drags, and tweens the look of buttons and toggles
 * to match. A press goes from `OnPointerDown` to `StartClick`; lifting, leaving, dragging or
 * disabling ends it in `ReleaseClick`, where `OnClickDetected` decides from the shared flags
 * whether it counts. Those flags must therefore change before the release is run. The repeating
 * button clicks from `Update` instead, and the toggle reacts to value changes of its `Toggle`.
 */
#include "services/legacy_ui/buttons.h"

#include "kernel/audio/audio_services.h"
#include "platform/particles/particle_system.h"

namespace Norvane::Core::UI {

namespace {

Tween FadeColor(Graphic& graphic, Color color, float duration) {
    return Tween::Property(&graphic, &Graphic::GetColor, &Graphic::SetColor, color, duration);
}

}  // namespace

void ButtonBase::Fields(FieldList& field) {
    field("_background", _background);
    field("_interactable", _interactable);
    field("_changeSprite", _changeSprite);
    field("_enabledSprite", _enabledSprite);
    field("_disabledSprite", _disabledSprite);
    field("_changeColor", _changeColor);
    field("_enabledColor", _enabledColor);
    field("_disabledColor", _disabledColor);
    field("_animateOnClick", _animateOnClick);
    field("_onClickedFx", _onClickedFx);
    field("_useCustomSound", _useCustomSound);
    field("_soundName", _soundName);
    field("onClick", onClick);
    field("onClickReleased", onClickReleased);
}

void ButtonBase::InjectDependencies(Injector& inject) {
    inject(_soundService);
}

void ButtonBase::Initialize() {
    // Read before `SetInteractable`, which replaces it with the enabled colour if `_changeColor`
    // is set. Otherwise the colour found here stays the one that a release fades back to.
    _originalColor = _background->GetColor();
    _parentCanvas = GetObject().GetComponentInParents<CanvasGroup>();
    _parentScroll = GetObject().GetComponentInParents<ScrollView>();
    _isHorizontalScroll = _parentScroll && _parentScroll->Horizontal();
    _isVerticalScroll = _parentScroll && _parentScroll->Vertical();
    SetInteractable(true);
    _isDraggin = false;
    _acumulatedDelta = {};
    InitializeInternal();
}

void ButtonBase::Dispose() {
    // With no scroll view left, `OnDrag` returns at once and `OnEndDrag` forwards nothing.
    _parentCanvas = nullptr;
    _parentScroll = nullptr;
    _isHorizontalScroll = _isVerticalScroll = false;
    DisposeInternal();
}

void ButtonBase::WhenDisabled() {
    if (_isPressedDown) ReleaseClick();
}

void ButtonBase::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    OnInteractableSet();
}

void ButtonBase::OnInteractableSet() {
    if (_changeSprite) _background->SetSprite(_isInteractable ? _enabledSprite : _disabledSprite);
    // Goes through `SetColorBackground` so that later presses darken this colour and releases
    // return to it.
    if (_changeColor) SetColorBackground(_isInteractable ? _enabledColor : _disabledColor);
}

void ButtonBase::SetColorBackground(Color color) {
    _originalColor = color;
    ChangeBackgroundColor(color);
}

// Leaves `_originalColor` alone, so the next release fades back to the old rest colour.
void ButtonBase::ChangeBackgroundColor(Color color) {
    _colorSequence.Kill();
    _colorSequence = Tint(color, kColorFadeDuration);
}

Tween ButtonBase::Tint(Color color, float duration) {
    return FadeColor(*_background, color, duration);
}

Tween ButtonBase::ScaleTo(float scale, float duration) {
    Tween::KillAll(&GetTransform());
    return Tween::Scale(GetTransform(), scale, duration);
}

void ButtonBase::OnPointerDown(PointerEventData& event) {
    event.Use();
    if (!_isInteractable || _isPressedDown) return;
    // The drag threshold counts from this press, so movement left from an earlier one must go.
    _acumulatedDelta = {};
    StartClick();
}

void ButtonBase::OnPointerUp(PointerEventData& event) {
    event.Use();
    if (_isPressedDown) ReleaseClick();
}

void ButtonBase::OnPointerEnter(PointerEventData& event) {
    event.Use();
    _isPointerInside = true;
}

void ButtonBase::OnPointerExit(PointerEventData& event) {
    event.Use();
    // The flag is cleared before the release, so `OnClickDetected` finds the pointer outside and
    // leaving is not a click.
    if (std::exchange(_isPointerInside, false)) ReleaseClick();
}

void ButtonBase::OnDrag(PointerEventData& event) {
    if (!_parentScroll) return;
    if (_isDraggin) return _parentScroll->OnDrag(event);
    _acumulatedDelta += event.delta;
    // At 160 dpi the threshold is 80 pixels: two moves of 50 the same way add up to 100 and start
    // the drag. Moves are summed as vectors, so 50 there and 50 back add up to 0. Once the pointer
    // is outside, the next move starts it whatever the distance.
    const float threshold = GetModule<Screen>().Dpi() * kInchThreshold;
    if (!_isPointerInside || glm::length(_acumulatedDelta) >= threshold) StartDrag(event);
}

void ButtonBase::StartDrag(PointerEventData& eventData) {
    // Set before the release, so that `OnClickDetected` rejects it and scrolling does not click
    // the button. `OnDrag` has already checked that there is a scroll view.
    _isDraggin = true;
    ReleaseClick();
    _parentScroll->OnBeginDrag(eventData);
}

void ButtonBase::OnEndDrag(PointerEventData& event) {
    // Only a drag that was handed over is ended, so the scroll view gets no end without a
    // beginning.
    if (std::exchange(_isDraggin, false) && _parentScroll) _parentScroll->OnEndDrag(event);
}

void ButtonBase::StartClick() {
    _isPressedDown = true;
    ShowClickDownAnimation(kPressDuration);
}

void ButtonBase::ReleaseClick() {
    _isPressedDown = false;
    ShowClickReleasedAnimation(kPressDuration);
    // Comes last, so click handlers run with the press already cleared.
    OnClickDetected();
}

void ButtonBase::ShowClickDownAnimation(float duration) {
    ScaleTo(0.9f, duration);
    // Mixes a quarter of opaque black into the rest colour: a channel of 0.8 becomes 0.6, and an
    // alpha of 0.5 becomes 0.625. Starting from the rest colour keeps quick presses from darkening
    // it further and further.
    Tint(Lerp(_originalColor, Color{0, 0, 0, 1}, 0.25f), duration);
}

void ButtonBase::ShowClickReleasedAnimation(float duration) {
    ScaleTo(1, duration).Eased(Ease::OutBack);
    // Fires when the tint completes, so on a click it follows `onClick`, which `ReleaseClick`
    // raises without waiting.
    Tint(_originalColor, duration).OnComplete(Guarded(this, [this] { onClickReleased(); }));
}

void ButtonBase::OnClickDetected() {
    if (!_isInteractable || !_isPointerInside || _isDraggin) return;
    ShowClickAnimation();
    onClick();
    // Set after the handlers, so inside `onClick` the method `TimeLastClick` still gives the
    // previous click.
    _timeLastClick = GetClock().Time();
}

void ButtonBase::ShowClickFxFeedback() {
    if (_onClickedFx) _onClickedFx->Play();
    Require(_soundService).PlaySound(_useCustomSound ? std::string_view(_soundName) : Sounds::kClick);
}

void ButtonRepeatable::Fields(FieldList& field) {
    ButtonBase::Fields(field);
    field("_secondClickDelay", _secondClickDelay);
    field("_startClicksDelay", _startClicksDelay);
    field("_finalClicksDelay", _finalClicksDelay);
    field("_clicksForFinalDelay", _clicksForFinalDelay);
    field("_clickFxMinDelay", _clickFxMinDelay);
}

void ButtonRepeatable::StartClick() {
    ButtonBase::StartClick();
    if (!Interactable()) return;
    _clicksCount = 0;
    _timeLastClickFx = 0;
    _clickDelay = _startClicksDelay;
}

// Leaves out `OnClickDetected`, since `Update` has already made the clicks of this press.
void ButtonRepeatable::ReleaseClick() {
    ShowClickReleasedAnimation(kPressDuration);
    _isPressedDown = false;
}

void ButtonRepeatable::Update() {
    if (!_isPressedDown) return;
    if (!Interactable()) return ReleaseClick();
    // True when one click has been made and the second is due. With the default delays, the first
    // click comes in the first update at least 0.2 s after the last click of an earlier press, the
    // second 0.5 s later, and the third 0.2 s after that.
    const bool second = _clicksCount == 1;
    if (!IsPointerInside() || GetClock().Time() < TimeLastClick() + (second ? _secondClickDelay : _clickDelay)) return;

    ++_clicksCount;
    // With the defaults, click 3 gives 3 / 25 = 0.12 and a delay of 0.182 s; from click 25 on it
    // stays at 0.05 s. The cast avoids integer division, which would give 0 until click 25.
    const float haste = Clamp01(static_cast<float>(_clicksCount) / _clicksForFinalDelay);
    if (!second) _clickDelay = Lerp(_startClicksDelay, _finalClicksDelay, haste);
    OnClickDetected();
    // The long pause applies once, and the speeding up then starts from the initial delay.
    if (second) _clickDelay = _startClicksDelay;
}

void ButtonRepeatable::ShowClickAnimation() {
    ScaleTo(0.95f, _clickDelay).Eased(Ease::ThereAndBack);
    const double now = GetClock().Time();
    // At the final default delay of 0.05 s and a minimum of 0.07 s, about every other click is
    // heard. A skipped click does not move `_timeLastClickFx`, so effects cannot be put off
    // forever.
    if (now - _timeLastClickFx < _clickFxMinDelay) return;
    ShowClickFxFeedback();
    _timeLastClickFx = now;
}

void ButtonToggle::Fields(FieldList& field) {
    field("_element", _element);
    field("_label", _label);
    field("_icon", _icon);
    field("_background", _background);
    field("_nameGroup", _nameGroup);
    field("_normalSize", _normalSize);
    field("_normalBackground", _normalBackground);
    field("_normalBackgroundColor", _normalBackgroundColor);
    field("_normalLabelColor", _normalLabelColor);
    field("_expandedSize", _expandedSize);
    field("_expandedBackground", _expandedBackground);
    field("_expandedBackgroundColor", _expandedBackgroundColor);
    field("_expandedLabelColor", _expandedLabelColor);
    field("_audioSource", _audioSource);
}

void ButtonToggle::SubscribeToEvents() {
    _valueChanges = GetToggle().onValueChanged.Connect({this, &ButtonToggle::OnValueChanged});
}

void ButtonToggle::OnSelected() {
    ShowSelectedAnimation(ButtonBase::kPressDuration);
    PlaySound();
    onSelected(true);
}

void ButtonToggle::OnDeselected() {
    ShowDeselectedAnimation(ButtonBase::kPressDuration);
    PlaySound();
    onDeselected(true);
}

void ButtonToggle::PlaySound() {
    if (_audioSource) _audioSource->Play();
}

// The parts start at 0 and so run side by side. Label and icon are optional and share one colour;
// the background is required.
Tween ButtonToggle::Recolor(Color background, Color label, float duration) {
    const Tween sequence = Tween::Sequence().WithId("UI").Insert(0, FadeColor(*_background, background, duration));
    if (_label) sequence.Insert(0, FadeColor(*_label, label, duration));
    if (_icon) sequence.Insert(0, FadeColor(*_icon, label, duration));
    return sequence;
}

Tween ButtonToggle::Resize(Vec2 size, float duration) {
    return Tween::Property(_element, &LayoutElement::PreferredSize, &LayoutElement::SetPreferredSize, size, duration);
}

Tween ButtonToggle::FadeName(float alpha, float duration) {
    return Tween::Property(_nameGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

// The lambda holds its own `shared_ptr`, so the sprite lives at least as long as the callback.
Action ButtonToggle::SpriteChange(std::shared_ptr<Sprite> sprite) {
    return Guarded(this, [this, sprite] { _background->SetSprite(sprite); });
}

Tween ButtonToggle::ShowSelectedAnimation(float duration) {
    const Tween sequence = Recolor(_expandedBackgroundColor, _expandedLabelColor, duration);
    sequence.Insert(0, Resize(_expandedSize, duration)).InsertCallback(0, SpriteChange(_expandedBackground));
    // For 0.2 s the name fades in from 0.15 to 0.2, when the element is nearly at full size.
    if (_nameGroup) sequence.Insert(0.75f * duration, FadeName(1, 0.25f * duration));
    return sequence;
}

Tween ButtonToggle::ShowDeselectedAnimation(float duration) {
    const Tween sequence = Recolor(_normalBackgroundColor, _normalLabelColor, duration);
    if (_nameGroup) {
        // For 0.2 s the name is gone at 0.05, while the shrinking runs from 0.02 to 0.2.
        sequence.Insert(0, FadeName(0, 0.25f * duration)).Insert(0.1f * duration, Resize(_normalSize, 0.9f * duration));
    }
    // The expanded sprite stays until 0.18 of 0.2 s, so that it covers the element while it
    // shrinks.
    return sequence.InsertCallback(0.9f * duration, SpriteChange(_normalBackground));
}

}  // namespace Norvane::Core::UI
