/*
 * Turns each frame's touches, mouse state and navigation keys into handler events on scene
 * objects. Update picks the input module, closing the old one before it opens the new, and has it
 * process the frame. The standard module keeps one record per pointer id across frames: Track
 * refreshes its position and raycast, and Press, Hover, Drag and Release then work from that, so
 * Track has to run first. Selection is shared state in the event system: a press may clear it, and
 * navigation sends its events to it.
 */
#include "platform/input/event_system.h"

#include "platform/canvas/canvas_system.h"

namespace Norvane::Engine {
namespace {

// Measured from press to press, not from click to click, on the unscaled clock.
constexpr double kDoubleClickSeconds = 0.3;
// Compared with the length of the whole vector: (0.5, 0.3) is about 0.58 long and counts as no
// move.
constexpr float kMoveDeadZone = 0.6f;
/// The right and the middle button count down from here, below every finger.
constexpr int kFirstMousePointer = Input::kMouseFinger - 1;

/// The left button comes as a touch of its own finger, the others as pointers below it.
bool IsMouse(const PointerEventData& pointer) {
    // With the mouse finger at -1, the wheel's pointer is -2, the right button's -3 and the middle
    // button's -4, so these pass and finger 0 does not.
    return pointer.pointerId <= Input::kMouseFinger;
}

/// Every finger hovers on its own; the mouse hovers as one, through the left button's pointer.
bool HoversOnItsOwn(const PointerEventData& pointer) {
    return pointer.pointerId >= Input::kMouseFinger;
}

// The longer component decides, and a tie goes to the vertical: (1, 1) is Up.
MoveDirection DirectionOf(Vec2 move) {
    if (glm::length(move) < kMoveDeadZone) return MoveDirection::None;
    if (std::abs(move.x) > std::abs(move.y)) return move.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return move.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

// Data that no shared_ptr owns, such as a local variable, is copied, and later changes to the
// original do not reach that copy.
std::shared_ptr<PointerEventData> PointerEventData::Shared() {
    const auto own = weak_from_this().lock();
    return own ? own : std::make_shared<PointerEventData>(*this);
}

// Comes from the raycast stored at the press, so it stays the same while a drag passes over other
// canvases. Null when the press hit no canvas.
Camera* PointerEventData::PressCamera() const {
    return pressRaycast.canvas ? pressRaycast.canvas->WorldCamera() : nullptr;
}

// Follows the latest raycast, so during a drag it can differ from the press camera.
Camera* PointerEventData::EnterCamera() const {
    return currentRaycast.canvas ? currentRaycast.canvas->WorldCamera() : nullptr;
}

// Goes to the end of the list, where CurrentModule looks, so enabling a module again puts it back
// on top.
void InputModule::WhenEnabled() {
    GetModule<EventSystem>()._modules.push_back(this);
}

void InputModule::WhenDisabled() {
    std::erase(GetModule<EventSystem>()._modules, this);
}

void StandardInputModule::Fields(FieldList& field) {
    field("m_HorizontalAxis", horizontalAxis);
    field("m_VerticalAxis", verticalAxis);
    field("m_SubmitButton", submitButton);
    field("m_CancelButton", cancelButton);
    field("m_InputActionsPerSecond", inputActionsPerSecond);
    field("m_RepeatDelay", repeatDelay);
}

// A selection that already exists is kept; the first selected object only fills an empty one.
void StandardInputModule::ActivateModule() {
    EventSystem& events = GetModule<EventSystem>();
    if (!events.Selected()) events.SetSelected(events.firstSelected.Get());
}

void StandardInputModule::DeactivateModule() {
    // The map is emptied before the first event goes out, so handlers that run during this loop
    // find no pointer still tracked. Without eligibility Release sends no click, but a pressed
    // handler still gets its up event and a running drag its end.
    for (const auto& [id, pointer] : std::exchange(_pointers, {})) {
        pointer->eligibleForClick = false;
        Release(*pointer);
        Hover(*pointer, nullptr);
    }
    GetModule<EventSystem>().SetSelected(nullptr);
}

// Walks the touches, so the mouse counts only while its left button is held or has just been
// lifted, not while it merely hovers.
bool StandardInputModule::IsPointerOverObject() const {
    return std::ranges::any_of(GetModule<Input>().Touches(), [this](const Touch& touch) {
        const auto found = _pointers.find(touch.fingerId);
        return found != _pointers.end() && found->second->currentRaycast.object;
    });
}

void StandardInputModule::Process() {
    // Navigation comes first, so it acts on the selection as it was before this frame's presses
    // change it.
    Navigate();
    const Input& input = GetModule<Input>();
    for (const Touch& touch : input.Touches()) ProcessTouch(touch);
    // A held left button is itself a touch, so this branch is for a mouse that is not pressing
    // with it.
    if (input.Touches().empty() && input.IsMousePresent()) ProcessMouse();
}

// The record stays in the map after a release, which lets the next press with the same id compare
// its target and time for a double click. The caller gets its own shared pointer, so the record
// outlives a handler that empties the map.
std::shared_ptr<PointerEventData> StandardInputModule::Track(int pointerId, Vec2 position, bool pressed) {
    auto& pointer = _pointers[pointerId];
    if (!pointer) pointer = std::make_shared<PointerEventData>();
    pointer->pointerId = pointerId;
    pointer->used = false;
    // A finger that lifted at x 100 and lands at x 300 has not moved by 200, so a press starts
    // from a zero delta.
    pointer->delta = pressed ? Vec2(0) : position - pointer->position;
    pointer->position = position;
    // Out of the window, the mouse is over nothing.
    const bool away = IsMouse(*pointer) && !GetModule<Input>().IsMouseInside();
    pointer->currentRaycast = away ? RaycastResult{} : GetModule<EventSystem>().Raycast(position);
    return pointer;
}

void StandardInputModule::ProcessTouch(const Touch& touch) {
    // Held, the mouse that leaves the window leaves everything, and its press can click nothing any more, even if it
    // comes back before the release.
    const bool away = touch.fingerId == Input::kMouseFinger && !GetModule<Input>().IsMouseInside();
    // A finger at rest changes nothing, and is not worth a ray.
    if (touch.phase == TouchPhase::Stationary && !away) return;
    const auto pointer = Track(touch.fingerId, touch.position, touch.phase == TouchPhase::Began);
    // Press does its own hovering, and a pointer that has just landed has no movement to drag by.
    if (touch.phase == TouchPhase::Began) return Press(*pointer);
    if (away || touch.phase == TouchPhase::Canceled) pointer->eligibleForClick = false;
    // An ended touch passes through here too, so its last stretch of movement can still change the
    // hover or start a drag before Release judges it. A canceled one goes straight to Release.
    if (touch.phase != TouchPhase::Canceled) {
        Hover(*pointer, pointer->currentRaycast.object.Get());
        Drag(*pointer);
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) Release(*pointer);
}

void StandardInputModule::HoverMouse() {
    const Input& input = GetModule<Input>();
    const auto seen = _pointers.find(Input::kMouseFinger);
    if (!input.IsMouseInside()) {
        if (seen == _pointers.end()) return;
        Hover(*seen->second, nullptr);
        // The click history goes with the record, so a press on a handler after the mouse returns
        // counts as the first.
        _pointers.erase(seen);  // so that it hovers again wherever it comes back
        return;
    }
    // Against where it was last seen, since it may have moved in the frame that its button went up. The other
    // buttons hover through it, and their press looks at what is under it now.
    const bool pressed = input.WasMousePressed(MouseButton::Right) || input.WasMousePressed(MouseButton::Middle);
    if (!pressed && seen != _pointers.end() && seen->second->position == input.MousePosition()) return;
    const auto mouse = Track(Input::kMouseFinger, input.MousePosition(), false);
    Hover(*mouse, mouse->currentRaycast.object.Get());
}

void StandardInputModule::ProcessMouse() {
    const Input& input = GetModule<Input>();
    // Held, the left button is a finger and hovers as one; between presses the mouse hovers by itself.
    HoverMouse();
    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        const bool pressed = input.WasMousePressed(button), released = input.WasMouseReleased(button);
        // In the frame of its release a button is no longer held, so the release has to be asked
        // for separately.
        if (!released && !input.IsMouseHeld(button)) continue;
        const auto pointer = Track(kFirstMousePointer - static_cast<int>(button), input.MousePosition(), pressed);
        pointer->button = button;
        if (pressed) Press(*pointer);
        if (released) Release(*pointer);
        // The delta is zero in the frame of the press, and Release has cleared the dragged object
        // by now, so this acts only in the frames between.
        Drag(*pointer);
    }
    if (input.Wheel() != Vec2(0)) {
        // The wheel has a pointer of its own, so scrolling leaves the records of held buttons
        // alone. Tracked as pressed, it has no delta.
        const auto pointer = Track(kFirstMousePointer, input.MousePosition(), true);
        pointer->scrollDelta = input.Wheel();
        SendEventUpwards<IScrollHandler>(pointer->currentRaycast.object, *pointer);
    }
}

void StandardInputModule::Press(PointerEventData& pointer) {
    const Ref<SceneObject> over = pointer.currentRaycast.object;
    pointer.eligibleForClick = pointer.useDragThreshold = true;
    pointer.dragging = false;
    pointer.pressPosition = pointer.position;
    pointer.pressRaycast = pointer.currentRaycast;
    EventSystem& events = GetModule<EventSystem>();
    // Pressing outside the selected object deselects it. This comes before the down event, so a
    // handler that selects itself on the press keeps the selection.
    if (FindEventHandler<ISelectHandler>(over) != events.Selected()) events.SetSelected(nullptr);
    if (HoversOnItsOwn(pointer)) Hover(pointer, over.Get());

    Ref<SceneObject> target = FindEventHandler<IPointerDownHandler>(over);
    if (IsAccepted(target)) SendEvent<IPointerDownHandler>(target, pointer);
    // Something that handles clicks but not presses still becomes the target. A target that is not
    // accepted is kept as well, since Release has to tell a refused press from one that hit
    // nothing.
    if (!target) target = FindEventHandler<IPointerClickHandler>(over);
    const double now = GetClock().UnscaledTime();
    // Presses on one target at 10.0, 10.2 and 10.6 seconds count 1, 2 and 1, as the last gap is
    // 0.4.
    const bool again = target == pointer.lastPress && now - pointer.clickTime < kDoubleClickSeconds;
    pointer.clickCount = again ? pointer.clickCount + 1 : 1;
    pointer.clickTime = now;
    pointer.pointerPress = pointer.lastPress = target;
    pointer.rawPointerPress = over;

    // Looked up separately from the press target, so pressing a button inside a list can leave the
    // button pressed and the list ready to drag. Dragging itself starts later, in Drag.
    const Ref<SceneObject> dragged = FindEventHandler<IDragHandler>(over);
    pointer.pointerDrag = IsAccepted(dragged) ? dragged : nullptr;
    SendEvent<IInitializePotentialDragHandler>(pointer.pointerDrag, pointer);
}

// Sends the up event first, then a click or a drop but not both, then the end of the drag.
void StandardInputModule::Release(PointerEventData& pointer) {
    const Ref<SceneObject> over = pointer.currentRaycast.object, target = pointer.pointerPress;
    const bool accepted = IsAccepted(target);
    // A lifted finger leaves what it pressed, and that ends its press even when the release is not accepted. The mouse
    // stays over what it is released on, so for a release that is not accepted it leaves everything, until it moves.
    const bool swallowed = target && !accepted;
    if (swallowed && IsMouse(pointer)) {
        if (const auto mouse = _pointers.find(Input::kMouseFinger); mouse != _pointers.end())
            Hover(*mouse->second, nullptr);
    }
    if (accepted) SendEvent<IPointerUpHandler>(target, pointer);
    // The click handler under the pointer now has to be the one that was pressed. Both may be
    // null: a tap on nothing sends no click but still reaches WhenTapped, with null.
    if (pointer.eligibleForClick && target == FindEventHandler<IPointerClickHandler>(over)) {
        if (accepted) SendEvent<IPointerClickHandler>(target, pointer);
        WhenTapped(accepted ? target.Get() : nullptr);
    } else if (pointer.pointerDrag && pointer.dragging && accepted) {
        SendEventUpwards<IDropHandler>(over, pointer);
    }
    pointer.eligibleForClick = false;
    pointer.pointerPress = pointer.rawPointerPress = nullptr;
    // The dragged object stays set through the drop and this event, so their handlers can read it
    // from the data.
    if (pointer.dragging) SendEvent<IEndDragHandler>(pointer.pointerDrag, pointer);
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
    // A lifted finger leaves what it was on; the mouse stays over whatever it is over.
    if (HoversOnItsOwn(pointer)) Hover(pointer, IsMouse(pointer) && !swallowed ? over.Get() : nullptr);
}

void StandardInputModule::Drag(PointerEventData& pointer) {
    if (!pointer.pointerDrag || pointer.delta == Vec2(0)) return;
    if (!pointer.dragging) {
        // Measured from the press, not from the last frame: with a threshold of 20, steps of 8
        // pixels one way reach 8, 16 and 24, and the third starts the drag.
        const float moved = glm::distance(pointer.position, pointer.pressPosition);
        if (pointer.useDragThreshold && moved < GetModule<EventSystem>().DragThreshold()) return;
        SendEvent<IBeginDragHandler>(pointer.pointerDrag, pointer);
        pointer.dragging = true;
    }
    // A drag that belongs to another object, such as the list round a button, ends the press.
    if (pointer.pointerPress != pointer.pointerDrag) {
        if (IsAccepted(pointer.pointerPress)) SendEvent<IPointerUpHandler>(pointer.pointerPress, pointer);
        pointer.eligibleForClick = false;
        // With the target cleared, Release sends neither a second up event nor a click, and later
        // moves of this drag send no up event either.
        pointer.pointerPress = pointer.rawPointerPress = nullptr;
    }
    SendEvent<IDragHandler>(pointer.pointerDrag, pointer);
}

// Compares the chain from the old target up to its root with the new one and sends events only for
// the difference: moving between two buttons of one panel exits the first and enters the second,
// while the panel hears nothing.
void StandardInputModule::Hover(PointerEventData& pointer, SceneObject* target) {
    if (target && pointer.pointerEnter == target) return;
    std::vector<Ref<SceneObject>> now;
    for (Transform* at = target ? &target->GetTransform() : nullptr; at; at = at->Parent())
        now.push_back(at->GetObject());
    const auto before = std::exchange(pointer.hovered, now);
    for (const Ref<SceneObject>& object : before) {
        if (std::ranges::find(now, object) == now.end()) SendEvent<IPointerExitHandler>(object, pointer);
    }
    // Exit handlers still find the old target here, and enter handlers find the new one.
    pointer.pointerEnter = target;
    for (const Ref<SceneObject>& object : now) {
        if (std::ranges::find(before, object) == before.end()) SendEvent<IPointerEnterHandler>(object, pointer);
    }
}

void StandardInputModule::Navigate() {
    EventSystem& events = GetModule<EventSystem>();
    if (!events.Selected()) return;
    BaseEventData event;
    SendEvent<IUpdateSelectedHandler>(events.Selected(), event);
    // A selected object that uses the update event keeps the keys to itself, and a move that was
    // used holds back submit and cancel for this frame.
    if (event.used || !events.sendNavigationEvents || SendMove()) return;
    const Input& input = GetModule<Input>();
    if (input.WasButtonPressed(submitButton)) SendEvent<ISubmitHandler>(events.Selected(), event);
    if (input.WasButtonPressed(cancelButton)) SendEvent<ICancelHandler>(events.Selected(), event);
}

bool StandardInputModule::SendMove() {
    const Input& input = GetModule<Input>();
    AxisEventData event;
    event.moveVector = {input.Axis(horizontalAxis), input.Axis(verticalAxis)};
    event.moveDirection = DirectionOf(event.moveVector);
    if (event.moveDirection == MoveDirection::None) {
        // Letting go starts the count afresh, so the next hold waits for the long delay again.
        _consecutiveMoves = 0;
        return false;
    }
    const double now = GetClock().UnscaledTime();
    // Going from right to right and up is still the same way, with a dot product of 1; from right
    // to up it is 0 and starts anew.
    const bool sameWay = glm::dot(event.moveVector, _lastMove) > 0;
    // With the defaults, a held direction moves at once, again after half a second, and then every
    // tenth of a second. A fresh press skips the wait.
    const float pause = sameWay && _consecutiveMoves == 1 ? repeatDelay : 1 / inputActionsPerSecond;
    const bool justPressed = input.WasButtonPressed(horizontalAxis) || input.WasButtonPressed(verticalAxis);
    if (!justPressed && now <= _lastMoveTime + pause) return false;
    SendEvent<IMoveHandler>(GetModule<EventSystem>().Selected(), event);
    _consecutiveMoves = sameWay ? _consecutiveMoves + 1 : 1;
    _lastMoveTime = now;
    _lastMove = event.moveVector;
    return event.used;
}

EventSystem::EventSystem(Runtime& runtime) {
    runtime.Module<Input>();  // first, so that its frame begins before ours
    _frame = runtime.EveryFrame(FramePhase::Input, [this] { Update(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    return GetModule<CanvasSystem>().Raycast(screenPoint, std::numeric_limits<std::size_t>::max());
}

RaycastResult EventSystem::Raycast(Vec2 screenPoint) const {
    const auto hits = GetModule<CanvasSystem>().Raycast(screenPoint, 1);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::SetSelected(SceneObject* object) {
    if (_selected == object) return;
    BaseEventData event;
    // The new selection is in place before the old object hears of it. If its handler selects
    // something else, that nested call has already sent its own select event, and the check below
    // keeps this one from following it.
    SendEvent<IDeselectHandler>(std::exchange(_selected, object), event);
    if (_selected == object) SendEvent<ISelectHandler>(object, event);
}

InputModule& EventSystem::CurrentModule() {
    // The module enabled last wins, and the built-in one serves when the list is empty.
    return _modules.empty() ? _standard : *_modules.back();
}

float EventSystem::DragThreshold() const {
    // A screen 1080 pixels wide gives 20; one 400 wide would give about 7.4 and gets the minimum
    // of 10.
    return std::max(Runtime::Current().ScreenSize().x / 54, 10.0f);
}

void EventSystem::Update() {
    if (!enabled) return;
    InputModule& module = CurrentModule();
    if (_active != &module) {
        // The old module releases its pointers and clears the selection before the new one may
        // select its first object; the other way round, that selection would be lost.
        if (const Ref<InputModule> previous = std::exchange(_active, &module)) previous->DeactivateModule();
        module.ActivateModule();
    }
    const Input& input = GetModule<Input>();
    // Read before the module runs, since a handler may end text editing during this frame, and the
    // same press would then count as a back press too.
    const bool back = input.WasBackPressed() && !input.IsEditingText();
    module.Process();
    if (back) backPressed();
}

}  // namespace Norvane::Engine
