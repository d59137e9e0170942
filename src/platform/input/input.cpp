/*
 * Queues what is fed as small steps and plays them back when a frame begins. BeginFrame first
 * clears what lasts one frame, then runs steps until one answers false because its control has
 * already changed; that step and those behind it wait, which keeps the order of input. The queries
 * read the resulting state, which feeding alone does not touch.
 */
#include "platform/input/input.h"

#include "platform/input/input_actions.h"

namespace Norvane::Engine {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

struct AxisKeys {
    std::string_view name;
    Key negative[2], positive[2];
};
constexpr AxisKeys kAxes[] = {{"Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right}},
                              {"Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}}};

bool IsLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

// The two aliases are tried before the enum's own names. An unknown or empty name gives nullopt.
std::optional<Key> ParseKey(std::string_view name) {
    if (SameIgnoringCase(name, "enter")) return Key::Return;
    if (SameIgnoringCase(name, "back")) return Key::Escape;
    for (const EnumEntry& entry : EnumEntries<Key>()) {
        // "Digit1" without its first five characters is "1"; the full name still matches through
        // the other test.
        const bool digit = entry.name.starts_with("Digit") && entry.name.substr(5) == name;
        if (digit || SameIgnoringCase(entry.name, name)) return static_cast<Key>(entry.value);
    }
    return std::nullopt;
}

bool Input::Switches::Set(std::size_t index, bool down) {
    // Nothing to change, so the step is done and sets no flag; a repeated key down ends here.
    if (held[index] == down) return true;
    // If a key goes down and up within one frame, the up is refused here and waits until the next
    // frame has cleared the flags.
    if (pressed[index] || released[index]) return false;
    held[index] = down;
    (down ? pressed : released)[index] = true;
    return true;
}

Input::Input(Runtime& runtime) {
    _connections += runtime.EveryFrame(FramePhase::Input, [this] { BeginFrame(); });
    _connections += runtime.focusChanged.Connect([this](bool focused) {
        if (!focused) ReleaseAll();
    });
}

void Input::BeginFrame() {
    // These were shown as lifted for one frame. Those that stay start over at rest, with no delta.
    std::erase_if(_touches, [](const Touch& touch) { return IsLifted(touch.phase); });
    for (Touch& touch : _touches) touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
    // Has to come before the queue runs, or the steps that waited would be refused again.
    for (auto* bits : {&_keys.pressed, &_keys.released, &_buttons.pressed, &_buttons.released, &_typed}) bits->reset();
    _text.clear();
    _mouseDelta = _wheel = {};
    while (!_queue.empty() && _queue.front()()) _queue.pop_front();
    _backHeld = !_backHolders.empty();
    _backHolder = _backHeld ? _backHolders.back() : nullptr;
}

void Input::HoldBack(const void* holder) {
    // A holder that is already listed moves to the top and is not entered twice.
    ReleaseBack(holder);
    _backHolders.push_back(holder);
}

void Input::ReleaseBack(const void* holder) {
    std::erase(_backHolders, holder);
    if (_backHolder == holder) _backHolder = nullptr;
}

bool Input::ApplyTouch(int fingerId, TouchPhase phase, Vec2 position) {
    const auto touch = std::ranges::find(_touches, fingerId, &Touch::fingerId);
    if (touch == _touches.end()) {
        // Other phases of an unknown finger are dropped, and true is still answered so that they
        // do not block the queue.
        if (phase == TouchPhase::Began) _touches.push_back({fingerId, position, {}, phase});
        return true;
    }
    // A touch that began or lifted in this frame takes no more, so that phase is seen for a whole
    // frame.
    if (touch->phase == TouchPhase::Began || IsLifted(touch->phase)) return false;
    // Moves within one frame add up: from x 10 to 14 to 19 is one move with a delta of 9.
    touch->delta += position - touch->position;
    touch->position = position;
    if (IsLifted(phase) || touch->delta != Vec2(0)) touch->phase = IsLifted(phase) ? phase : TouchPhase::Moved;
    return true;
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    _queue.push_back([=, this] { return ApplyTouch(fingerId, phase, position); });
}

void Input::FeedMouseMove(Vec2 position) {
    _queue.push_back([=, this] {
        // Asked before anything is changed, so when the touch has to wait, the mouse position
        // waits with it.
        if (IsMouseHeld() && !ApplyTouch(kMouseFinger, TouchPhase::Moved, position)) return false;
        // The first move has no earlier position to measure from and gives no delta.
        if (std::exchange(_mousePresent, true)) _mouseDelta += position - _mouse;
        _mouse = position;
        _mouseInside = true;
        return true;
    });
}

void Input::FeedMouseLeave() {
    _queue.push_back([this] {
        _mouseInside = false;
        return true;
    });
}

void Input::FeedMouseButton(MouseButton button, bool down) {
    _queue.push_back([=, this] {
        if (!_buttons.Set(Index(button), down)) return false;
        // A button event carries no position, so the touch takes the last one of the mouse. Its
        // answer can be ignored, as Set has already refused a second change in this frame.
        if (button == MouseButton::Left) ApplyTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, _mouse);
        return true;
    });
}

void Input::FeedWheel(Vec2 notches) {
    _queue.push_back([=, this] {
        _wheel += notches;
        return true;
    });
}

void Input::FeedKey(Key key, bool down) {
    _queue.push_back([=, this] {
        if (!_keys.Set(Index(key), down)) return false;
        // Set for repeats too, which leave the pressed flag alone.
        if (down) _typed[Index(key)] = true;
        return true;
    });
}

void Input::FeedText(std::string text) {
    _queue.push_back([this, text = std::move(text)] {
        _text += text;
        return true;
    });
}

void Input::ReleaseAll() {
    _queue.push_back([this] {
        const bool justPressed = std::ranges::find(_touches, TouchPhase::Began, &Touch::phase) != _touches.end();
        // Something that went down in this frame has to be seen down first, so the release waits
        // for the next one.
        if (justPressed || _keys.pressed.any() || _buttons.pressed.any()) return false;
        for (Switches* switches : {&_keys, &_buttons}) switches->released |= std::exchange(switches->held, {});
        for (Touch& touch : _touches) {
            // Canceled and not ended, so that losing focus does not click what was pressed.
            if (!IsLifted(touch.phase)) touch.phase = TouchPhase::Canceled;
        }
        return true;
    });
}

float Input::Axis(std::string_view name) const {
    const auto* axis = std::ranges::find(kAxes, name, &AxisKeys::name);
    if (_editingText || axis == std::end(kAxes)) return 0;
    const auto held = [this](const Key(&keys)[2]) { return IsKeyHeld(keys[0]) || IsKeyHeld(keys[1]) ? 1.0f : 0.0f; };
    // Opposite keys cancel out: A and D together give 0, and A with Left is still -1.
    return held(axis->positive) - held(axis->negative);
}

bool Input::WasButtonPressed(std::string_view name) const {
    if (name == "Submit") return WasKeyPressed(Key::Return);
    // Goes through the back key's rule, so a screen that holds the back key also keeps it from
    // cancelling here.
    if (name == "Cancel") return WasBackPressed();
    const auto* axis = std::ranges::find(kAxes, name, &AxisKeys::name);
    const auto pressed = [this](const Key(&keys)[2]) { return WasKeyPressed(keys[0]) || WasKeyPressed(keys[1]); };
    return axis != std::end(kAxes) && (pressed(axis->positive) || pressed(axis->negative));
}

}  // namespace Norvane::Engine
