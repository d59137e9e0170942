// The parts of one kind that keep their own space on screen, measured at most once a frame.
#include "game/ui/game/drawn_parts.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Kestro {

// Adding a part that is already held updates its entry in place, so no part is listed twice and
// the order stays.
void DrawnParts::Add(Transform& part, bool givesWay, const Transform* leftOut) {
    // No frame count is negative, so both caches are stale and the next question measures again,
    // even within the same frame.
    _frame = _anchorsFrame = -1;
    const auto held = std::ranges::find(_parts, &part, [](const Held& held) { return held.part.Get(); });
    // Walked afresh, as what lies below may have changed while it was away.
    if (held == _parts.end()) {
        _parts.push_back({Ref<Transform>(&part), {}, {}, givesWay, Ref<const Transform>(leftOut), std::nullopt});
    } else {
        held->pieces = {};
        held->leftOutPieces = {};
        held->givesWay = givesWay;
        held->leftOut = leftOut;
        // The part may now hang under another canvas, so whether it is in the world has to be
        // worked out again.
        held->inTheWorld.reset();
    }
}

void DrawnParts::Remove(Transform& part) {
    _frame = _anchorsFrame = -1;
    // Entries whose part no longer exists are swept out along the way.
    std::erase_if(_parts, [&](const Held& held) { return !held.part || held.part.Get() == &part; });
}

void DrawnParts::Refresh() const {
    // Asked for many times a frame, by every sign, bubble and word over a stack.
    const std::int64_t frame = GetClock().FrameCount();
    if (_frame == frame) return;
    _drawn.clear();
    _drawnParts.clear();
    _givingWay.clear();
    // Without a camera, neither the inactive test nor the distance test below is made, and every
    // living part is measured.
    const Camera* camera = _skipsFarOff ? Camera::Main() : nullptr;
    const Vec2 screen = camera ? camera->PixelSize() : Vec2(0);
    for (const Held& held : _parts) {
        if (!held.part) continue;
        // What does not show costs least, and is asked first.
        if (camera && (!held.part->GetObject().IsActiveInHierarchy() || IsFarOff(held, *camera, screen))) continue;
        // The three lists grow together, so one index means the same part in each.
        if (const auto drawn = _measure(*held.part, held.leftOut.Get(), held.pieces)) {
            _drawn.push_back(*drawn);
            _drawnParts.push_back(held.part);
            _givingWay.push_back(held.givesWay);
        }
    }
    // The left-out pieces go at the end of _drawn alone, which keeps the shared indices intact.
    // Two shown parts and one such piece give three rectangles but two entries in Shown and
    // GivingWay.
    if (_countsLeftOut) {
        for (const Held& held : _parts) {
            if (!held.part || !held.leftOut) continue;
            if (const auto drawn = _measure(*held.leftOut, nullptr, held.leftOutPieces)) _drawn.push_back(*drawn);
        }
    }
    _frame = frame;
}

std::span<const Rect> DrawnParts::DrawnThisFrame() const {
    // Does not measure: the result is empty unless Refresh has already run this frame.
    if (_frame != GetClock().FrameCount()) return {};
    return _drawn;
}

bool DrawnParts::IsFarOff(const Held& held, const Camera& camera, Vec2 screen) {
    // Worked out once and kept until the part is added again. A part without a rect is in the
    // world, as is one on a canvas not in screen space; a rect without a canvas is not, and so is
    // never far off.
    if (!held.inTheWorld) {
        const RectTransform* rect = AsRect(held.part.Get());
        const Canvas* canvas = rect ? CanvasOf(held.part->GetObject()) : nullptr;
        held.inTheWorld = !rect || (canvas && canvas->Space() != CanvasSpace::Screen);
    }
    if (!*held.inTheWorld) return false;
    return !MayBeOnScreen(camera.WorldToScreenPoint(held.part->Position()), screen);
}

const std::vector<Rect>& DrawnParts::Drawn() const {
    Refresh();
    return _drawn;
}

const std::vector<Ref<Transform>>& DrawnParts::Shown() const {
    Refresh();
    return _drawnParts;
}

const std::vector<Vec2>& DrawnParts::Anchors(const Camera& camera) const {
    // Asked by every mark, sign, bubble and word near the player, each frame.
    const std::int64_t frame = GetClock().FrameCount();
    Lens lens = LensOf(camera);
    // The lens is part of the key, so a second camera in the same frame gets its own answer. That
    // answer overwrites the vector an earlier caller still refers to.
    if (_anchorsFrame == frame && _anchorsLens == lens) return _anchors;
    _anchors.clear();
    for (const Held& held : _parts) {
        if (!held.part) continue;
        const Vec3 at = camera.WorldToScreenPoint(held.part->Position());
        // Points behind the camera also project to screen coordinates, but misleading ones, so
        // they are dropped.
        if (at.z > 0) _anchors.emplace_back(at);
    }
    _anchorsFrame = frame;
    _anchorsLens = lens;
    return _anchors;
}

bool DrawnParts::AnyNear(const Rect& area) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    // The margin is half the screen's height. At 1920 pixels it is 960, so an area from 400 to 600
    // across accepts anchors between -440 and 1560.
    const float far = camera->PixelSize().y / 2;
    // Goes by anchors alone, without measuring, so a hidden part can count as near too.
    return std::ranges::any_of(Anchors(*camera), [&](const Vec2& at) {
        return at.x > area.min.x - far && at.x < area.max.x + far && at.y > area.min.y - far && at.y < area.max.y + far;
    });
}

const std::vector<bool>& DrawnParts::GivingWay() const {
    Refresh();
    return _givingWay;
}

}  // namespace Norvane::Kestro
