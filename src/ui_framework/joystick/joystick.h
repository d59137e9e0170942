#pragma once

#include "platform/input/input_actions.h"
#include "ui_framework/animation/visibility_animations.h"

namespace Norvane::UI {

/// The stick within the ring, which is its parent. It feeds its deflection to an input control.
class JoystickHandle : public OnScreenControl {
public:
    void Fields(FieldList& field) override { field("_controlPath", _controlPath); }

    void Initialize();
    void Dispose() {}
    float JoysticktRadius() const { return _ringRect->Height() / 2; }
    float MovementRange() const { return JoysticktRadius(); }

    // The touch area passes its events on to these.
    void OnPointerDown(const PointerEventData& event) { _pointerDownPos = InRing(event); }
    void OnDrag(const PointerEventData& event);
    void OnPointerUp();

protected:
    std::string ControlPath() const override { return _controlPath; }

private:
    Vec2 InRing(const PointerEventData& event) const;

    std::string _controlPath;
    Vec2 _startPos{0}, _pointerDownPos{0};
    Ref<RectTransform> _stickRect, _ringRect;
};

/// The touch area of a floating joystick, which appears under the finger and may follow it. It can cover the screen:
/// presses on the in-world UI beneath it are passed on.
class JoystickPositionBehaviour : public Component,
                                  public IPointerDownHandler,
                                  public IPointerUpHandler,
                                  public IPointerEnterHandler,
                                  public IPointerExitHandler,
                                  public IDragHandler,
                                  public IBeginDragHandler,
                                  public IEndDragHandler {
public:
    void Fields(FieldList& field) override;
    void WhenCreated() override { Initialize(); }

    void Initialize();
    void Dispose();
    /// The follow step; it also runs by itself every frame.
    void Tick(float deltaTime);
    void SetJoystickFollow(bool enabled) { _shouldFollowPointer = enabled; }
    void SetEnableJoystick(bool isEnabled);

    float JoystickRadius() const { return _joystick->Height() / 2; }
    bool IsPointerDown() const { return _isPointerDown; }
    bool IsJoystickEnabled() const { return _isEnabled; }
    virtual bool ShouldFollowPointer() const { return _shouldFollowPointer; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    Signal<> onPointerDown;
    /// Also when the joystick is disabled.
    Signal<> onPointerUp;

private:
    void Update() override { Tick(GetClock().DeltaTime()); }
    template <class Handler>
    bool PassToWorldUI(PointerEventData& event);
    /// Centres the joystick under the finger, or where it came down, and shows it pressed.
    void Press(PointerEventData& event, bool fromWhereItCameDown = false);
    /// Moves the stick toward the finger, and has the joystick follow it.
    void Push(const PointerEventData& event);
    void Transition(const Ref<UIVisibilityAnimationBase>& animation, const Action& setUp);
    /// The finger held on the touch area whose press went to nothing, as while input was locked, or null.
    std::shared_ptr<PointerEventData> SwallowedPress() const;
    void SetUpJoystickOnPressed(const PointerEventData& event);
    void SetUpJoystickOnReleased();
    void ReturnToRest();
    void SetJoystickInput(const PointerEventData& event);
    /// Where the joystick heads so that the finger lies `_followThreshold` radii from its centre.
    void SetFollowEndPos();
    Vec2 InParent(const PointerEventData& event) const;

    Ref<RectTransform> _joystick;
    Ref<JoystickHandle> _handle;
    Ref<CanvasGroup> _joystickCanvasGroup;
    float _alphaOnPressed = 1, _alphaOnReleased = 0.4f;
    Ref<UIVisibilityAnimationBase> _onPressedVisibilityAnimation, _onReleasedVisibilityAnimation;
    bool _shouldFollowPointer = true, _shineWhileDragging = false;
    float _followThreshold = 1, _followSpeedFactor = 1.5f;
    Ref<SceneObject> _shine;
    std::string _worldUILayerName = "WorldUI";

    Vec2 _defaultAnchorPos{0}, _joystickInput{0}, _followEndAnchorPos{0};
    bool _isPointerDown = false, _isEnabled = false, _isHiding = false;
    /// The joystick stands under the finger of the press.
    bool _isPressSetUp = false;
    Tween _visibilitySequence;
    /// The finger that last came down on the touch area, and the one that last came over it, pressed or not.
    std::shared_ptr<PointerEventData> _press, _entered;
    Ref<SceneObject> _worldUIObject;
    Ref<Canvas> _worldUIObjectRaycaster;
};

}  // namespace Norvane::UI
