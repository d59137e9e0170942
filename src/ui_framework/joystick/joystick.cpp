#include "ui_framework/joystick/joystick.h"

#include "platform/input/event_system.h"

namespace Norvane::UI {

void JoystickHandle::Initialize() {
    _stickRect = RectOf(*this);
    _startPos = _stickRect->AnchoredPosition();
    _ringRect = Require(GetTransform().Parent()).GetObject().GetComponentInParents<RectTransform>();
}

Vec2 JoystickHandle::InRing(const PointerEventData& event) const {
    return ScreenPointToLocalPoint(*_ringRect, event.position, event.PressCamera()).value_or(_pointerDownPos);
}

void JoystickHandle::OnDrag(const PointerEventData& event) {
    Vec2 delta = InRing(event) - _pointerDownPos;
    if (glm::length(delta) > MovementRange()) delta = Normalized(delta) * MovementRange();
    _stickRect->SetAnchoredPosition(_startPos + delta);
    SendValueToControl(delta / MovementRange());
}

void JoystickHandle::OnPointerUp() {
    _stickRect->SetAnchoredPosition(_startPos);
    SendValueToControl(Vec2(0));
}

void JoystickPositionBehaviour::Fields(FieldList& field) {
    field("_joystick", _joystick);
    field("_handle", _handle);
    field("_joystickCanvasGroup", _joystickCanvasGroup);
    field("_alphaOnPressed", _alphaOnPressed);
    field("_alphaOnReleased", _alphaOnReleased);
    field("_onPressedVisibilityAnimation", _onPressedVisibilityAnimation);
    field("_onReleasedVisibilityAnimation", _onReleasedVisibilityAnimation);
    field("_shouldFollowPointer", _shouldFollowPointer);
    field("_followThreshold", _followThreshold);
    field("_followSpeedFactor", _followSpeedFactor);
    field("_shineWhileDragging", _shineWhileDragging);
    field("_shine", _shine);
    field("_worldUILayerName", _worldUILayerName);
}

void JoystickPositionBehaviour::Initialize() {
    _defaultAnchorPos = _joystick->AnchoredPosition();
    _handle->Initialize();
    if (_onPressedVisibilityAnimation) _onPressedVisibilityAnimation->Initialize();
    if (_onReleasedVisibilityAnimation) _onReleasedVisibilityAnimation->Initialize();
    SetUpJoystickOnReleased();
    _isEnabled = true;
}

void JoystickPositionBehaviour::Dispose() {
    if (_onPressedVisibilityAnimation) _onPressedVisibilityAnimation->Dispose();
    if (_onReleasedVisibilityAnimation) _onReleasedVisibilityAnimation->Dispose();
}

/// True when the event belonged to in-world UI, which has then received it.
template <class Handler>
bool JoystickPositionBehaviour::PassToWorldUI(PointerEventData& event) {
    constexpr bool searchesEverywhere =
        std::is_same_v<Handler, IPointerDownHandler> || std::is_same_v<Handler, IPointerEnterHandler>;
    if (_isPointerDown || (!searchesEverywhere && !_worldUIObjectRaycaster)) return false;

    for (const RaycastResult& hit : searchesEverywhere ? GetModule<EventSystem>().RaycastAll(event.position)
                                                       : _worldUIObjectRaycaster->Raycast(event.position)) {
        if (hit.object->Layer() != _worldUILayerName) continue;
        _worldUIObject = hit.object;
        _worldUIObjectRaycaster = hit.canvas;
        if (std::is_same_v<Handler, IPointerUpHandler>) SendEventUpwards<IPointerEnterHandler>(hit.object, event);
        SendEventUpwards<Handler>(hit.object, event);
        return true;
    }
    _worldUIObjectRaycaster = nullptr;
    if (const Ref<SceneObject> left = std::exchange(_worldUIObject, nullptr)) {
        SendEventUpwards<IPointerExitHandler>(left, event);
        SendEventUpwards<IEndDragHandler>(left, event);
        SendEventUpwards<IPointerUpHandler>(left, event);
        if (std::is_same_v<Handler, IDragHandler>) OnPointerDown(event);
    }
    return false;
}

void JoystickPositionBehaviour::OnPointerDown(PointerEventData& event) {
    if (PassToWorldUI<IPointerDownHandler>(event)) return;
    // Kept, so that a finger that came down while the joystick was off, as while the main menu was still coming back
    // in, or that held on while it went off, presses it once it is on again.
    _press = event.Shared();
    if (_isEnabled) Press(event);
}

void JoystickPositionBehaviour::Press(PointerEventData& event, bool fromWhereItCameDown) {
    // The stick answers the finger from its first pixel. Held to the way the event system tells a drag from a tap,
    // the finger first going a fiftieth of the screen's width, a thumb that starts slowly, or a drag that grows in
    // steps, would leave the player standing for a frame or more after the press, and a short nudge would move nothing.
    event.useDragThreshold = false;
    _isPointerDown = true;
    _isPressSetUp = false;
    onPointerDown();
    if (_shineWhileDragging && _shine) _shine->SetActive(true);
    Transition(_onPressedVisibilityAnimation, [this, press = event.Shared(), fromWhereItCameDown] {
        if (!fromWhereItCameDown) return SetUpJoystickOnPressed(*press);
        PointerEventData down = *press;
        down.position = press->pressPosition;
        SetUpJoystickOnPressed(down);
        Push(*press);
    });
}

void JoystickPositionBehaviour::OnPointerUp(PointerEventData& event) {
    if (PassToWorldUI<IPointerUpHandler>(event) || !_isEnabled) return;
    _isPointerDown = false;
    _handle->OnPointerUp();
    Transition(_onReleasedVisibilityAnimation, [this] { SetUpJoystickOnReleased(); });
    onPointerUp();
}

void JoystickPositionBehaviour::OnPointerEnter(PointerEventData& event) {
    // Entering is never locked: a finger that comes down while presses are is found by it.
    _entered = event.Shared();
    PassToWorldUI<IPointerEnterHandler>(event);
}

void JoystickPositionBehaviour::OnPointerExit(PointerEventData& event) {
    PassToWorldUI<IPointerExitHandler>(event);
}

void JoystickPositionBehaviour::OnBeginDrag(PointerEventData& event) {
    // Asked of a finger that has already left, the test would forget the object before the drag could take over.
    if (_worldUIObjectRaycaster && _worldUIObjectRaycaster->Raycast(event.position).empty()) return;
    PassToWorldUI<IBeginDragHandler>(event);
}

void JoystickPositionBehaviour::OnEndDrag(PointerEventData& event) {
    if (!PassToWorldUI<IEndDragHandler>(event)) OnPointerUp(event);
}

void JoystickPositionBehaviour::OnDrag(PointerEventData& event) {
    // Until the joystick stands under the finger, the stick would be pushed from where the last press was.
    if (!_isEnabled || PassToWorldUI<IDragHandler>(event) || !_isPressSetUp) return;
    Push(event);
}

void JoystickPositionBehaviour::Push(const PointerEventData& event) {
    if (ShouldFollowPointer()) {
        SetJoystickInput(event);
        SetFollowEndPos();
    }
    _handle->OnDrag(event);
}

void JoystickPositionBehaviour::SetFollowEndPos() {
    const float beyond = glm::length(_joystickInput) - _followThreshold;
    _followEndAnchorPos = _joystick->AnchoredPosition() + Normalized(_joystickInput) * beyond * JoystickRadius();
}

/// Hides the joystick where it is, sets it up, and shows it again.
void JoystickPositionBehaviour::Transition(const Ref<UIVisibilityAnimationBase>& animation, const Action& setUp) {
    _visibilitySequence.Kill();
    if (!animation) return setUp();
    _visibilitySequence = Tween::Sequence().WithTarget(this);
    if (!_isHiding) _visibilitySequence.AppendCallback([this] { _isHiding = true; }).Append(animation->Hide());
    _visibilitySequence.AppendCallback([this] { _isHiding = false; }).AppendCallback(setUp).Append(animation->Show());
}

Vec2 JoystickPositionBehaviour::InParent(const PointerEventData& event) const {
    return ScreenPointToLocalPoint(Require(_joystick->Parent()), event.position, event.PressCamera()).value_or(Vec2(0));
}

void JoystickPositionBehaviour::SetJoystickInput(const PointerEventData& event) {
    _joystickInput = (InParent(event) - Vec2(_joystick->LocalPosition())) / JoystickRadius();
}

void JoystickPositionBehaviour::SetUpJoystickOnPressed(const PointerEventData& event) {
    _joystick->SetLocalPosition({InParent(event), 0});
    SetJoystickInput(event);
    _handle->OnPointerDown(event);
    _joystickCanvasGroup->SetAlpha(_alphaOnPressed);
    _isPressSetUp = true;
}

void JoystickPositionBehaviour::SetUpJoystickOnReleased() {
    if (_shine) _shine->SetActive(false);
    _joystickCanvasGroup->SetAlpha(_alphaOnReleased);
    ReturnToRest();
}

void JoystickPositionBehaviour::ReturnToRest() {
    _isPressSetUp = false;
    _joystickInput = Vec2(0);
    _joystick->SetAnchoredPosition(_defaultAnchorPos);
    _handle->OnPointerUp();
}

void JoystickPositionBehaviour::Tick(float deltaTime) {
    if (!ShouldFollowPointer() || !_isPointerDown || glm::length(_joystickInput) <= _followThreshold) return;
    // One step of critically damped smoothing, from rest.
    const float x = 2 / std::max(_followSpeedFactor * deltaTime, 1e-4f) * GetClock().DeltaTime();
    const float remaining = (1 + x) / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    _joystick->SetAnchoredPosition(Lerp(_followEndAnchorPos, _joystick->AnchoredPosition(), remaining));
}

void JoystickPositionBehaviour::SetEnableJoystick(bool isEnabled) {
    if (isEnabled == _isEnabled) return;
    if (!isEnabled) {
        _visibilitySequence.Complete();  // left playing, it would fade the disabled joystick back in
        _isPointerDown = false;
        ReturnToRest();
        onPointerUp();
    }
    _joystickCanvasGroup->SetAlpha(isEnabled ? 1 : 0);
    _isEnabled = isEnabled;
    if (!isEnabled) return;
    // A finger that came down on the touch area while presses were locked, as through a shot, was given to nothing,
    // and would move nothing until it is lifted: it is taken as if the press had come to the joystick.
    if (const auto swallowed = SwallowedPress()) {
        swallowed->pointerPress = swallowed->pointerDrag = &GetObject();
        _press = swallowed;
    }
    // Still held on the touch area, the finger presses the joystick where it came down and pushes the stick to where
    // it is, as if the joystick had been on all along.
    if (_press && _press->pointerDrag == &GetObject()) Press(*_press, true);
}

std::shared_ptr<PointerEventData> JoystickPositionBehaviour::SwallowedPress() const {
    // Still held, its press began on the touch area, and no drag took it.
    const bool swallowed = _entered && _entered->rawPointerPress == &GetObject() && !_entered->pointerDrag;
    return swallowed ? _entered : nullptr;
}

}  // namespace Norvane::UI
