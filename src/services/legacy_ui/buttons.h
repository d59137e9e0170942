/*
 * Declares a button that can click once or repeat while held, and a separate component that
 * animates a `Toggle`. The button keeps its press, hover and drag state in flags, which its
 * pointer handlers set and its virtual steps read. Its owner calls `Initialize` before use and
 * `Dispose` afterwards. Subclasses change the behaviour by overriding steps such as `StartClick`
 * and `ReleaseClick`, while the toggle leaves the on or off state to the `Toggle` and supplies
 * only look, sound and signals.
 */
#pragma once

#include "platform/canvas/controls.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Engine {
class AudioSource;
class ParticleSystem;
}  // namespace Norvane::Engine
namespace Norvane::Core {
class ISoundService;
}

namespace Norvane::Core::UI {

/// Shrinks and darkens while pressed, and hands a drag over to the scroll view that it sits in. It ignores presses
/// until its owner has initialised it.
class ButtonBase : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // Multiplied by the screen's dpi, so that a drag starts after the same physical distance on
    // different screens.
    static constexpr float kInchThreshold = 0.5f;
    static constexpr float kColorFadeDuration = 0.1f;
    // In seconds; the toggle uses it for its own animations too.
    static constexpr float kPressDuration = 0.2f;

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenDisabled() override;

    void Initialize();
    void Dispose();

    bool Interactable() const { return _isInteractable; }
    void SetInteractable(bool interactable);
    bool IsPressedDown() const { return _isPressedDown; }
    bool IsPointerInside() const { return _isPointerInside; }
    // Without a canvas group above it the answer is true. `OnPointerDown` does not ask this, so it
    // is up to the caller to do so.
    bool IsParentCanvasInteractable() const { return !_parentCanvas || _parentCanvas->Interactable(); }
    ScrollView* ParentScroll() const { return _parentScroll.Get(); }
    // Both directions are read once in `Initialize`, so a later change to the scroll view does not
    // show here.
    bool IsHorizontalScroll() const { return _isHorizontalScroll; }
    bool IsVerticalScroll() const { return _isVerticalScroll; }
    /// In game time.
    double TimeLastClick() const { return _timeLastClick; }

    /// Fades to a new rest colour.
    void SetColorBackground(Color color);
    void ChangeBackgroundColor(Color color);
    void ShowClickFxFeedback();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    // Empty because the scroll view gets its begin event from `StartDrag`, once `OnDrag` has seen
    // enough movement.
    void OnBeginDrag(PointerEventData& event) override {}
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    AuthoredEvent onClick;
    /// When the rest colour is back after any release, a click or not.
    AuthoredEvent onClickReleased;

protected:
    // Runs at the end of `Initialize`, when the parents are found and the button is already
    // interactable.
    virtual void InitializeInternal() {}
    // Runs after the parents are dropped, so an override finds `ParentScroll` null.
    virtual void DisposeInternal() {}
    virtual void StartDrag(PointerEventData& eventData);
    // An override must see that `_isPressedDown` is set, or the lifting of the pointer will not
    // release the button.
    virtual void StartClick();
    // An override must clear `_isPressedDown`, because `OnPointerDown` ignores presses while it is
    // set.
    virtual void ReleaseClick();
    virtual void ShowClickDownAnimation(float duration);
    virtual void ShowClickReleasedAnimation(float duration);
    // Runs before the `onClick` handlers.
    virtual void ShowClickAnimation() { ShowClickFxFeedback(); }
    /// Runs at every release, and tests whether that was a click.
    virtual void OnClickDetected();
    // Also runs during `Initialize`, before `InitializeInternal`, and when the value set is the
    // same as before. An override that leaves out the base loses the change of sprite and colour.
    virtual void OnInteractableSet();

    /// Replaces whatever tweens the transform.
    Tween ScaleTo(float scale, float duration);

    bool _isPressedDown = false;

private:
    Tween Tint(Color color, float duration);

    // Required: `Initialize` reads its colour without a test.
    Ref<Image> _background;
    bool _changeSprite = false, _changeColor = false, _useCustomSound = false;
    std::shared_ptr<Sprite> _enabledSprite, _disabledSprite;
    Color _enabledColor, _disabledColor;
    Ref<ParticleSystem> _onClickedFx;
    std::string _soundName;
    // Authored, and without effect.
    bool _interactable = true, _animateOnClick = true;

    ISoundService* _soundService{};
    Ref<CanvasGroup> _parentCanvas;
    Ref<ScrollView> _parentScroll;
    // The latest fade from `ChangeBackgroundColor`, kept so that the next one can kill it. The
    // tints of press and release are not stored here.
    Tween _colorSequence;
    // The rest colour, from which a press darkens and to which a release returns.
    Color _originalColor;
    Vec2 _acumulatedDelta{0};
    double _timeLastClick = 0;
    bool _isInteractable = false, _isPointerInside = false, _isDraggin = false;
    bool _isHorizontalScroll = false, _isVerticalScroll = false;
};

/// Clicks while it is held, faster and faster, and not when it is released.
class ButtonRepeatable : public ButtonBase {
public:
    void Fields(FieldList& field) override;
    // Reset at the next press and not at the release, so it can still be read afterwards. Inside
    // `onClick` it already includes the current click.
    int ClicksCount() const { return _clicksCount; }

protected:
    void StartClick() override;
    void ReleaseClick() override;
    void ShowClickAnimation() override;

private:
    void Update() override;

    // In seconds. The second click has a longer delay, so that a short tap does not turn into
    // several clicks.
    float _secondClickDelay = 0.5f, _startClicksDelay = 0.2f, _finalClicksDelay = 0.05f, _clickFxMinDelay = 0.07f;
    int _clicksForFinalDelay = 25;
    int _clicksCount = 0;
    // The current gap between clicks, which is also how long the scale animation of a click lasts.
    float _clickDelay = 0;
    double _timeLastClickFx = 0;
};

/// Expands and recolours while the `Toggle` on its object is on.
class ButtonToggle : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenStarted() override { SubscribeToEvents(); }

    void Initialize() { SubscribeToEvents(); }
    void SubscribeToEvents();
    void UnSubscribeToEvents() { _valueChanges.Disconnect(); }
    // Tests the connection itself, so there is no separate flag to keep in step.
    bool IsSubscribedToEvents() const { return static_cast<bool>(_valueChanges); }

    // Looked up anew at each call, and required on the same object.
    Toggle& GetToggle() const { return GetObject().RequireComponent<Toggle>(); }
    bool Interactable() const { return GetToggle().Interactable(); }
    void SetInteractable(bool interactable) { GetToggle().SetInteractable(interactable); }
    bool IsSelected() const { return GetToggle().IsOn(); }
    // Changes the `Toggle` alone; look, sound and signals follow through `OnValueChanged`, and so
    // need the subscription.
    void Select() { GetToggle().SetIsOn(true); }
    void Deselect() { GetToggle().SetIsOn(false); }
    void OnValueChanged(bool selected) { selected ? OnSelected() : OnDeselected(); }

    void PlaySound();
    // An empty sequence, whatever the duration.
    Tween ShowPressedAnimation(float duration) { return Tween::Sequence().WithId("UI"); }
    Tween ShowSelectedAnimation(float duration);
    /// Without a name group it keeps its expanded size.
    Tween ShowDeselectedAnimation(float duration);

    /// Both carry true.
    Signal<bool> onSelected, onDeselected;

protected:
    // An override that leaves out the base loses the animation, the sound and the signal. The base
    // raises the signal without waiting for the animation to end.
    virtual void OnSelected();
    virtual void OnDeselected();

private:
    Tween Recolor(Color background, Color label, float duration);
    Tween Resize(Vec2 size, float duration);
    Tween FadeName(float alpha, float duration);
    Action SpriteChange(std::shared_ptr<Sprite> sprite);

    Ref<LayoutElement> _element;
    Ref<Label> _label;
    Ref<Image> _icon, _background;
    Ref<CanvasGroup> _nameGroup;
    Vec2 _normalSize{0}, _expandedSize{0};
    std::shared_ptr<Sprite> _normalBackground, _expandedBackground;
    Color _normalBackgroundColor, _normalLabelColor, _expandedBackgroundColor, _expandedLabelColor;
    Ref<AudioSource> _audioSource;
    // The handle by which `UnSubscribeToEvents` disconnects.
    Connection _valueChanges;
};

}  // namespace Norvane::Core::UI
