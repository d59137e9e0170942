// The events of the event system. A component receives one by implementing its interface.
#pragma once

#include "platform/input/input.h"

namespace Norvane::Engine {

class Camera;
class Canvas;

struct RaycastResult {
    /// Empty when nothing was hit.
    Ref<SceneObject> object;
    /// The ray caster: the nearest canvas above the object.
    Ref<Canvas> canvas;
    Vec3 worldPosition{0};
};

struct BaseEventData {
    void Use() { used = true; }
    bool used = false;
};

NAMED_ENUM(MoveDirection, Left, Up, Right, Down, None);

struct AxisEventData : BaseEventData {
    Vec2 moveVector{0};
    MoveDirection moveDirection = MoveDirection::None;
};

/// The state of one finger or mouse button. To keep it beyond a handler, copy it, or hold `Shared()` to see it change.
struct PointerEventData : BaseEventData, std::enable_shared_from_this<PointerEventData> {
    /// The pointer's own record when this is one; else a copy.
    std::shared_ptr<PointerEventData> Shared();
    /// The camera of the canvas that was pressed, or that is under the pointer; null for a screen canvas.
    Camera* PressCamera() const;
    Camera* EnterCamera() const;

    int pointerId = 0;
    MouseButton button = MouseButton::Left;
    Vec2 position{0}, delta{0}, pressPosition{0}, scrollDelta{0};
    RaycastResult currentRaycast, pressRaycast;
    /// The object last entered; the handlers of the press and of the drag; the object that the press hit.
    Ref<SceneObject> pointerEnter, pointerPress, pointerDrag, rawPointerPress, lastPress;
    std::vector<Ref<SceneObject>> hovered;
    bool eligibleForClick = false, dragging = false, useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
};

/// `Send` calls the interface's one operation, so that `SendEvent<IDragHandler>(...)` needs only the interface.
#define EVENT_HANDLER(Interface, Operation, Data)           \
    class Interface {                                       \
    public:                                                 \
        using EventData = Data;                             \
        virtual ~Interface() = default;                     \
        virtual void Operation(Data& event) = 0;            \
        static void Send(Interface& handler, Data& event) { \
            handler.Operation(event);                       \
        }                                                   \
    }

EVENT_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData);
EVENT_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData);
EVENT_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData);
EVENT_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData);
EVENT_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData);
EVENT_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData);
EVENT_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData);
EVENT_HANDLER(IDragHandler, OnDrag, PointerEventData);
EVENT_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData);
EVENT_HANDLER(IDropHandler, OnDrop, PointerEventData);
EVENT_HANDLER(IScrollHandler, OnScroll, PointerEventData);
EVENT_HANDLER(ISelectHandler, OnSelect, BaseEventData);
EVENT_HANDLER(IDeselectHandler, OnDeselect, BaseEventData);
EVENT_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData);
EVENT_HANDLER(ISubmitHandler, OnSubmit, BaseEventData);
EVENT_HANDLER(ICancelHandler, OnCancel, BaseEventData);
EVENT_HANDLER(IMoveHandler, OnMove, AxisEventData);
#undef EVENT_HANDLER

/// The nearest object, from this one upwards, with an active and enabled handler of that kind; null when none has.
template <class Handler>
SceneObject* FindEventHandler(const Ref<SceneObject>& from) {
    for (Transform* at = from ? &from->GetTransform() : nullptr; at; at = at->Parent()) {
        for (const auto& component : at->GetObject().Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return &at->GetObject();
        }
    }
    return nullptr;
}

/// Sends the event to the object's active and enabled handlers; false when it has none. What they throw is logged.
template <class Handler>
bool SendEvent(const Ref<SceneObject>& target, typename Handler::EventData& event) {
    std::vector<Handler*> handlers;
    if (!target) return false;
    for (const auto& component : target->Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
    }
    for (Handler* handler : handlers) CallAndLog([&] { Handler::Send(*handler, event); });
    return !handlers.empty();
}

/// Sends the event to the nearest handler from this object upwards, and gives its object.
template <class Handler>
SceneObject* SendEventUpwards(const Ref<SceneObject>& from, typename Handler::EventData& event) {
    SceneObject* target = FindEventHandler<Handler>(from);
    SendEvent<Handler>(target, event);
    return target;
}

}  // namespace Norvane::Engine
