// A finger and keys for tests. Everything goes through raw input and the event system, and runs frames.
#pragma once

#include "platform/canvas/canvas.h"
#include "platform/engine.h"
#include "platform/input/input.h"

namespace Norvane::Testing {

/// The middle of what shows of the object; throws when none of it does.
inline Vec2 ScreenPointOf(const SceneObject& object) {
    const auto point = VisibleScreenPoint(object);
    if (!point) throw std::out_of_range(fmt::format("{} is not visible", object.Path()));
    return *point;
}
inline Vec2 ScreenPointOf(std::string_view name) {
    const SceneObject* object = FindVisibleObject(name);
    if (!object) throw std::out_of_range(fmt::format("no visible object is named {}", name));
    return ScreenPointOf(*object);
}

inline void TouchFrame(TouchPhase phase, Vec2 point, int finger) {
    GetModule<Input>().FeedTouch(finger, phase, point);
    Runtime::Current().Frame();
}
inline void TouchDown(Vec2 point, int finger = 0) {
    TouchFrame(TouchPhase::Began, point, finger);
}
inline void TouchMove(Vec2 point, int finger = 0) {
    TouchFrame(TouchPhase::Moved, point, finger);
}
inline void TouchUp(Vec2 point, int finger = 0) {
    TouchFrame(TouchPhase::Ended, point, finger);
}

inline void Tap(Vec2 point) {
    TouchDown(point);
    TouchUp(point);
}
inline void Tap(const SceneObject& object) {
    Tap(ScreenPointOf(object));
}
inline void Tap(std::string_view name) {
    Tap(ScreenPointOf(name));
}

/// Moves evenly over that many frames, and lets go while still moving.
inline void Drag(Vec2 from, Vec2 to, int frames = 10) {
    TouchDown(from);
    for (int i = 1; i <= frames; ++i) TouchMove(Lerp(from, to, static_cast<float>(i) / frames));
    TouchUp(to);
}
inline void Drag(std::string_view name, Vec2 by, int frames = 10) {
    const Vec2 from = ScreenPointOf(name);
    Drag(from, from + by, frames);
}

inline void PressKey(Key key) {
    for (const bool down : {true, false}) {
        GetModule<Input>().FeedKey(key, down);
        Runtime::Current().Frame();
    }
}

}  // namespace Norvane::Testing
