// Where the canvases of the world are drawn on screen, and how to keep what they show inside it and clear of the signs.
#pragma once

#include <span>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Engine {
class Label;
}

namespace Norvane::Kestro {

class IScreenLayout;

/// How a camera sees: where it draws a point of the world changes only with these, so that what was placed from the
/// same lens, and from the same places, is placed the same.
struct Lens {
    const Camera* camera = nullptr;
    std::uint32_t version = 0;
    Vec2 pixels{0};
    /// The field of view, the orthographic size and the near plane.
    Vec3 sizes{0};
    bool orthographic = false;
    bool operator==(const Lens&) const = default;
};
Lens LensOf(const Camera& camera);

/// Where the rectangle is drawn, in pixels from the bottom left; none while part of it lies behind the camera.
std::optional<Rect> DrawnArea(const RectTransform& rect, const Camera& camera);
/// Where the words of the label are drawn, were it to fill `rect`: the middle of it, as large as they are.
Rect WordsArea(const Label& label, const RectTransform& rect, const Camera& camera);
/// Where the models under the transform are drawn, but those under `leftOut`; none when none is.
std::optional<Rect> DrawnModels(const Transform& transform, const Camera& camera, const Transform* leftOut = nullptr);
/// Whether a renderer under the transform, or on it, is enabled.
bool ShowsAModel(const Transform& transform);
/// The pixels, on a screen `height` pixels high, that stand for `pixels` on one 960 high.
constexpr float AtScreenHeight(float pixels, float height) {
    return pixels * height / 960;
}
/// How much larger the screen, `height` pixels high, draws what is measured at 960 high.
constexpr float ScreenScale(float height) {
    return height / 960;
}

/// Pixels, at 960 high, that the labels and marks drawn over the world keep between themselves and the HUD, so that
/// none stands touching a part of it.
constexpr float kHudGap = 4;
/// The rectangles, each grown by `by` pixels on every side.
std::vector<Rect> Spaced(const std::vector<Rect>& areas, float by);
/// What of the HUD the labels and marks drawn over the world keep off: what it covers now, each part grown by
/// `kHudGap`. Worked out again only once what the HUD covers, or the screen, has changed, so that every label and
/// mark of the frame shares it.
const std::vector<Rect>& HudKeptOff(const IScreenLayout& layout);

/// Where the labels drawn over the world this frame have been placed so far, in the order they were placed: the cost
/// signs first, then the bubbles and the words over the stacks, each keeping off those placed before it. Kept by the
/// runtime for the frame, and empty at its start.
std::vector<Rect>& LabelsThisFrame();

/// Whether the area meets nothing that a mark drawn over the world keeps off, as `Placer::Mark` gives way: the HUD,
/// grown by `kHudGap`; the player's figure, unless it is known to stand far off (`nearTheFigure` false); the labels
/// placed so far this frame; the marks that do not give way, but those under `but`; and the signs that show, with what
/// stands on them.
bool MeetsNothingDrawn(const IScreenLayout& layout, const Rect& area, const Transform* but, bool nearTheFigure = true);

/// Whether something small beside the screen, seen at `seen` (as `Camera::WorldToScreenPoint` gives it, on a screen
/// `screen` pixels large), may be drawn on it at all: in front of the camera, and no farther off the screen than half
/// its height.
inline bool MayBeOnScreen(Vec3 seen, Vec2 screen) {
    const float far = screen.y / 2;
    return seen.z > 0 && seen.x >= -far && seen.y >= -far && seen.x <= screen.x + far && seen.y <= screen.y + far;
}

/// The least move, each way, that brings the area inside the room; to the room's middle, on a way where it is larger.
Vec2 ShiftInto(const Rect& area, const Rect& room);
/// The world point drawn `shift` pixels away from where the point is drawn, at the same depth.
Vec3 MovedOnScreen(const Camera& camera, Vec3 world, Vec2 shift);

/// Something placed on screen: its `inner` part keeps off `offInner`, and all of it, `outer`, off `offOuter`. With
/// `down`, it may also move down past what is in its way.
struct Placing {
    Rect inner, outer;
    std::span<const Rect> offInner;
    std::span<const Rect> offOuter;
    bool down = false;
};
/// The shift, in pixels, that brings what is placed inside the room and clear of what it keeps off, moving it up or
/// to a side (or down, where the placing allows it) by `gap` beyond each thing in its way, and by at most `reach`; none
/// when there is no such shift. Of the shifts that clear it, the one nearest to where it is and to `before`, so that it
/// does not jump from side to side.
std::optional<Vec2> ClearWay(const Placing& placing, const Rect& room, float reach, float gap, Vec2 before);

}  // namespace Norvane::Kestro
