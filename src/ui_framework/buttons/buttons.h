/*
 * Declares a button with a fixed course of press, click and release, and protected virtual hooks
 * for stages such as sound, effect and tweens. The hooks that return a `Tween` only build it;
 * their non-virtual callers kill the earlier sequence and keep the new one. Toggle and tab buttons
 * leave those hooks alone and react to `onClick`, which they connect after calling the base
 * `InitializeInternal`. A tab group listens to its tabs and decides which of them is selected.
 */
#pragma once

#include "platform/canvas/controls.h"
#include "platform/particles/particle_system.h"
#include "platform/tween/tween.h"
#include "ui_framework/services/ui_services.h"
#include "ui_framework/widgets/base_widget.h"

namespace Norvane::UI {

/// Turns pointer events into a press, a click and a release. A drag is handed over to the scroll view that it sits in.
class BaseButton : public BaseWidget<>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler {
public:
    /// In pixels.
    static constexpr float DRAG_DELTA_THRESHOLD = 20;

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_soundService); }
    /// A press that is under way ends as if the pointer had gone up.
    void WhenDisabled() override { EndPress(); }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    // Left empty because `OnDrag` decides by distance when a drag begins, and `StartDrag` then
    // tells the scroll view.
    void OnBeginDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& event) override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Clock time at which the last click's handlers had finished, or 0 before the first click.
    // Initializing again does not reset it.
    double TimeLastClick() const { return _timeLastClick; }
    bool IsPressedDown() const { return _isPressedDown; }
    bool IsPointerInside() const { return _isPointerInside; }
    // Measures the net movement and includes the limit: (12, 16) has a length of 20 and passes,
    // while going 15 out and 15 back counts as 0.
    bool IsDragThresholdPassed() const { return glm::length(_acumulatedDelta) >= DRAG_DELTA_THRESHOLD; }
    ScrollView* ParentScroll() const { return _parentScroll.Get(); }
    // Takes precedence over the search in the parents if set before the first press or drag.
    // Disposing the button clears it.
    void SetParentScroll(ScrollView* scroll) { _parentScroll = scroll; }
    virtual float ClickAnimationDuration() const { return 0.2f; }
    /// Also the colour that a release returns to.
    virtual void SetColorBackground(Color color);

    AuthoredEvent onClick;
    /// When the release animation has ended, whether the press clicked or not.
    AuthoredEvent onClickReleased;
    // Raised by the base `ReleaseClick` ahead of `onClick`, for cancelled presses too.
    AuthoredEvent onClickReleasedImmediately;
    // Comes after the scroll view has been stopped and the press animation started.
    AuthoredEvent onClickStarted;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;

    virtual void StartClick();
    virtual void ReleaseClick(bool isValidClick);
    virtual void ShowClickFxFeedback();
    virtual void PlaySound();
    // An override decides whether `onClick` is raised at all. Effect and sound have already run by
    // then.
    virtual void OnClickInvoke() { onClick(); }
    virtual void OnInteractableSet();
    virtual void OnEndDragInternal() {}
    virtual void OnStartDragInternal() {}
    virtual void TrySetParentComponentsInternal() {}
    virtual Tween ShowClickDownAnimationInternal() { return PressAnimation(ClickAnimationDuration(), Ease::OutQuad); }
    virtual Tween ShowClickReleasedAnimationInternal(bool isValidClick);

    void OnClickDetected();
    void ShowClickDownAnimation();
    void ShowClickReleasedAnimation(bool isValidClick);
    Tween PressAnimation(float duration, Ease ease);

    ISoundService* _soundService{};
    Ref<Image> _background;
    // Subclasses that replace `ReleaseClick` must clear `_isPressedDown` themselves, or the button
    // ignores the next pointer down.
    bool _isPressedDown = false, _isDragging = false;

private:
    void EndPress();
    void TrySetParentComponents();
    void StartDrag(PointerEventData& event);
    Transform& ScaleTarget() const { return _targetScaleTransform ? *_targetScaleTransform : GetTransform(); }
    Tween Tint(Color color, float duration);

    // Each `_change` flag lets `SetInteractable` swap one aspect of the background; with all of
    // them off, only the behaviour changes.
    bool _interactable = true, _changeSprite = false, _changeColor = false, _changeMaterial = false;
    std::shared_ptr<Sprite> _enabledSprite, _disabledSprite;
    Color _enabledColor, _disabledColor;
    std::string _enabledMaterial, _disabledMaterial;
    // `_animateOnClick` rules the other two: with it off, neither scale nor colour is animated.
    bool _animateOnClick = true, _animateScaleOnClick = true, _animateColorOnClick = false;
    Ref<Transform> _targetScaleTransform;
    float _targetScale = 0.95f, _targetColorIntensity = 0.25f;
    Color _targetColor{0, 0, 0, 1};
    bool _playHapticsOnClick = true, _playCustomSound = false, _forceDragDetection = false;
    std::string _soundName;
    Ref<ParticleSystem> _onClickedFx;

    // The resting colour, read from the background on initializing and replaced by
    // `SetColorBackground`. Setting the image's colour directly leaves this stale, and the next
    // tinted release brings the old colour back.
    Color _originalColor;
    Vec2 _acumulatedDelta{0};
    Tween _clickSequence;
    Ref<ScrollView> _parentScroll;
    double _timeLastClick = 0;
    bool _isPointerInside = false, _parentsRetrievalAttempDone = false;
};

/// An on/off switch.
class ToggleButton : public BaseButton {
public:
    void Fields(FieldList& field) override;

    bool IsOn() const { return _isOn; }
    /// Does not raise `OnValueChanged`.
    void UpdateSwitch(bool isOn);
    // Applies the stored state to the contents and images, as after loading fields, which by
    // itself switches nothing.
    void Refresh() { UpdateSwitch(_isOn); }
    void Toggle();

    // Carries the new state; `IsOn` already agrees with it when handlers run.
    Signal<bool> OnValueChanged;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;

private:
    Ref<SceneObject> _onContent, _offContent;
    Ref<Image> _onBackgroundImage, _offBackgroundImage;
    bool _isOn = false;
    Connection _clicked;
};

// A click does not select the tab by itself. It raises `onSelected`, and whoever listens, such as
// `TabButtonsGroup`, calls `Select`.
class TabButton : public BaseButton {
public:
    bool IsSelected() const { return _isSelected; }
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

    Tween Select();
    // Builds the unselect tween even for a tab that is not selected, which lets a group reset all
    // of its tabs.
    Tween Unselect();
    void SelectInstantly();
    void UnselectInstantly() { Unselect().Complete(); }

    /// Loses its handlers at every `Initialize` and `Dispose`.
    Signal<TabButton&> onSelected;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    // The tween may be played within a group's sequence or completed at once, so the selected look
    // has to be its end state.
    virtual Tween SelectInternal() = 0;
    virtual Tween UnselectInternal() = 0;

private:
    bool _isSelected = false;
    int _index = 0;
    Connection _clicked;
};

/// Keeps one of the tabs below it selected. A click during a switch is dropped.
class TabButtonsGroup : public BaseWidget<> {
public:
    /// Raises nothing.
    void SelectInstantly(int index);
    /// During a switch, still the old one.
    TabButton* CurrentTabButton() const { return _currentTabButton.Get(); }
    const std::vector<Ref<TabButton>>& TabButtons() const { return _tabButtons; }
    // Only swaps the list: the tabs are neither initialized, numbered nor listened to. The next
    // `Initialize` replaces the list with the tabs found below.
    void SetTabButtons(std::vector<Ref<TabButton>> tabs) { _tabButtons = std::move(tabs); }

    /// With the clicked tab's index. Loses its handlers at every `Initialize` and `Dispose`.
    Signal<int> onTabSelected;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;

private:
    void OnTabClicked(TabButton& tab);

    std::vector<Ref<TabButton>> _tabButtons;
    // Null until a first selection has been made, so the first clicked tab has nothing to
    // unselect.
    Ref<TabButton> _currentTabButton;
    Tween _sequence;
};

}  // namespace Norvane::UI
