#pragma once

#include <map>

#include "platform/input/pointer_events.h"

namespace Norvane::Engine {

/// Turns raw input into events, once a frame. Put one in a scene to replace the built-in `StandardInputModule`:
/// the one enabled last is used.
class InputModule : public Component {
public:
    void WhenEnabled() override;
    void WhenDisabled() override;

    virtual void Process() = 0;
    /// It becomes, or ceases to be, the one in use.
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
};

/// Touches, the mouse and the navigation keys. The left mouse button arrives as a finger. Pointer enter and exit
/// follow the mouse, held or not, each frame that it moves, and it leaves everything when it leaves the window.
class StandardInputModule : public InputModule {
public:
    void Fields(FieldList& field) override;
    void Process() override;
    void ActivateModule() override;
    void DeactivateModule() override;

    /// Whether a finger is down on, or has just left, a graphic.
    bool IsPointerOverObject() const;

    std::string horizontalAxis = "Horizontal", verticalAxis = "Vertical";
    std::string submitButton = "Submit", cancelButton = "Cancel";
    float inputActionsPerSecond = 10, repeatDelay = 0.5f;

protected:
    /// Whether this handler's object gets presses, releases, clicks and drags. No handler is never accepted.
    virtual bool Accepts(const SceneObject& handler) const { return true; }
    /// A press was released over what it began on. `clicked` got the click; it is null when the tap had no handler,
    /// or one that was not accepted.
    virtual void WhenTapped(SceneObject* clicked) {}

private:
    bool IsAccepted(const Ref<SceneObject>& handler) const { return handler && Accepts(*handler); }
    std::shared_ptr<PointerEventData> Track(int pointerId, Vec2 position, bool pressed);
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void HoverMouse();
    void Press(PointerEventData& pointer);
    void Release(PointerEventData& pointer);
    void Drag(PointerEventData& pointer);
    void Hover(PointerEventData& pointer, SceneObject* target);
    void Navigate();
    bool SendMove();

    std::map<int, std::shared_ptr<PointerEventData>> _pointers;
    double _lastMoveTime = 0;
    Vec2 _lastMove{0};
    int _consecutiveMoves = 0;
};

/// `GetModule<EventSystem>()`: runs the input module in the frame's input phase, casts rays, and holds the selection.
class EventSystem {
public:
    explicit EventSystem(Runtime& runtime);

    /// Through every canvas, front to back.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    /// The frontmost hit alone.
    RaycastResult Raycast(Vec2 screenPoint) const;

    SceneObject* Selected() const { return _selected.Get(); }
    void SetSelected(SceneObject* object);
    InputModule& CurrentModule();
    /// How far, in pixels, a pointer moves before it drags.
    float DragThreshold() const;

    /// Disabled, it sends nothing.
    bool enabled = true;
    bool sendNavigationEvents = true;
    Ref<SceneObject> firstSelected;
    /// The back key went down, outside a text field.
    Signal<> backPressed;

private:
    friend class InputModule;
    void Update();

    StandardInputModule _standard;
    std::vector<Ref<InputModule>> _modules;
    Ref<InputModule> _active;
    Ref<SceneObject> _selected;
    Connection _frame;
};

}  // namespace Norvane::Engine
