// Raw input. Positions are in screen pixels, from the bottom left.
#pragma once

#include <bitset>
#include <deque>

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

// clang-format off
NAMED_ENUM(Key, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
           Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
           F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
           Left, Right, Up, Down, Escape, Return, Space, Tab, Backspace, Delete, Home, End, PageUp, PageDown,
           Shift, Control, Alt, BackQuote, Minus, Plus);
// clang-format on
/// The key of that name, in any case; "1" is `Digit1`, "enter" is `Return` and "back" is `Escape`.
std::optional<Key> ParseKey(std::string_view name);

NAMED_ENUM(MouseButton, Left, Right, Middle);
NAMED_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled);

struct Touch {
    int fingerId = 0;
    Vec2 position{0}, delta{0};
    TouchPhase phase = TouchPhase::Began;
};

/// `GetModule<Input>()`. What is fed shows from the start of the next frame. A control changes at most once a frame,
/// and what follows waits, so that even the quickest tap is seen down in one frame and up in the next.
class Input {
public:
    /// The left mouse button is also a touch, with this finger.
    static constexpr int kMouseFinger = -1;

    explicit Input(Runtime& runtime);

    // For the window, or a script.
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    void FeedMouseMove(Vec2 position);
    /// The mouse has left the window. It is back with its next move.
    void FeedMouseLeave();
    void FeedMouseButton(MouseButton button, bool down);
    /// In notches; up is positive.
    void FeedWheel(Vec2 notches);
    /// A key that goes down while held is a repeat.
    void FeedKey(Key key, bool down);
    /// UTF-8.
    void FeedText(std::string text);
    /// Lets go of every key, button and finger. Losing focus does this by itself.
    void ReleaseAll();

    /// A lifted finger stays for one frame, as `Ended` or `Canceled`.
    const std::vector<Touch>& Touches() const { return _touches; }

    bool IsKeyHeld(Key key) const { return _keys.held[Index(key)]; }
    bool WasKeyPressed(Key key) const { return _keys.pressed[Index(key)]; }
    bool WasKeyReleased(Key key) const { return _keys.released[Index(key)]; }
    /// Pressed or repeated in this frame.
    bool WasKeyTyped(Key key) const { return _typed[Index(key)]; }
    bool WasAnyKeyPressed() const { return _keys.pressed.any(); }
    /// The back key went down in this frame, and no screen held it when the frame began.
    bool WasBackPressed() const { return WasKeyPressed(Key::Escape) && !_backHeld; }
    const std::string& TypedText() const { return _text; }

    /// False until the mouse has first been fed.
    bool IsMousePresent() const { return _mousePresent; }
    /// Over the window: false from when it leaves until it next moves.
    bool IsMouseInside() const { return _mouseInside; }
    Vec2 MousePosition() const { return _mouse; }
    Vec2 MouseDelta() const { return _mouseDelta; }
    Vec2 Wheel() const { return _wheel; }
    bool IsMouseHeld(MouseButton button = MouseButton::Left) const { return _buttons.held[Index(button)]; }
    bool WasMousePressed(MouseButton button = MouseButton::Left) const { return _buttons.pressed[Index(button)]; }
    bool WasMouseReleased(MouseButton button = MouseButton::Left) const { return _buttons.released[Index(button)]; }

    /// "Horizontal" or "Vertical", from WASD and the arrows: -1, 0 or 1.
    float Axis(std::string_view name) const;
    /// "Submit", "Cancel", or a key of one of the axes.
    bool WasButtonPressed(std::string_view name) const;

    /// A screen that the phone's system draws over the app takes the back key while it shows: the latest holder has
    /// it, and the app's `WasBackPressed()` does not see it. Who held it on top when a frame began keeps it for the
    /// whole frame, so a press that closes the holder reaches nothing else.
    void HoldBack(const void* holder);
    void ReleaseBack(const void* holder);
    /// The back key went down in this frame, and `holder` had it when the frame began.
    bool WasBackPressedFor(const void* holder) const { return WasKeyPressed(Key::Escape) && holder == _backHolder; }

    /// While a text field has the keyboard, the axes rest.
    bool IsEditingText() const { return _editingText; }
    void SetEditingText(bool editing) { _editingText = editing; }

private:
    struct Switches {
        /// False when it has already changed in this frame.
        bool Set(std::size_t index, bool down);
        std::bitset<128> held, pressed, released;
    };
    static std::size_t Index(auto control) { return static_cast<std::size_t>(control); }
    void BeginFrame();
    bool ApplyTouch(int fingerId, TouchPhase phase, Vec2 position);

    std::vector<const void*> _backHolders;
    const void* _backHolder = nullptr;         // the top of `_backHolders` when the frame began, while it holds on
    std::deque<std::function<bool()>> _queue;  // each answers false to wait for the next frame
    std::vector<Touch> _touches;
    Switches _keys, _buttons;
    std::bitset<128> _typed;
    std::string _text;
    Vec2 _mouse{0}, _mouseDelta{0}, _wheel{0};
    bool _mousePresent = false, _mouseInside = false, _editingText = false, _backHeld = false;
    Connections _connections;
};

}  // namespace Norvane::Engine
