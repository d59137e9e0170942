// The HUD's parts fade while what the player must see of the world lies under them, and its buttons fade as asleep
// while a menu lies over them.
#pragma once

#include <span>
#include <vector>

#include "game/contracts/world_signs.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class CanvasGroup;
class Graphic;
}  // namespace Norvane::Engine

namespace Norvane::Kestro {

/// What the player must see of the world, where it is drawn now: the player's figure and what it carries, the marks
/// over the world, the rings on the ground, the people, pads, pallets and buildings, and each pad's sign that shows
/// whole, where it is drawn; a sign that stepped aside from under the HUD has given way to it, and counts only where it
/// went. Read from what the layout has measured this frame: marks and a figure that nothing else asked for this frame
/// are not measured for it; the rings, which the words and bubbles over the world keep off, are measured once a frame
/// for all, and the people, pads, pallets and buildings every third frame for the HUD alone.
std::vector<Rect> WorldInSight(const IScreenLayout& layout);

/// Whether each of the parts meets any of the world, in the same order.
std::vector<bool> OverTheWorld(std::span<const Rect> parts, std::span<const Rect> world);

/// Fades the parts of the HUD that lie over what the player must see of the world, so that it shows through, and
/// brings them back once it has gone; a faded part still takes taps. Under a menu the HUD's buttons take none, and
/// fade as asleep instead, whatever lies under them, while the rest go on fading over the world. Each part fades by a
/// group made for that alone; a part that has a group of its own, which belongs to its animations, as the stick has,
/// fades by what it draws instead.
class HudFade {
public:
    /// How opaque a part is drawn over the world, and a button asleep under a menu.
    static constexpr float kOverTheWorldAlpha = 0.35f;
    static constexpr float kCoveredAlpha = 0.45f;
    /// How long a part takes to fade out or back.
    static constexpr float kFadeSeconds = 0.2f;
    /// How long it stays faded once nothing is seen under it, so that what is not measured in every frame, such as the
    /// marks, does not make it flicker.
    static constexpr float kHoldSeconds = 0.15f;

    /// A step of `deltaTime`: the parts that show, and where each is drawn, in the same order, over `world`.
    void Tick(std::span<const Ref<Transform>> parts, std::span<const Rect> drawn, std::span<const Rect> world,
              float deltaTime);
    /// Fades the part as asleep, or wakes it; false where it has a group of its own and is left as it is. Asleep, it
    /// shows as asleep alone, and once awake, as faded over the world as it has gone on being meanwhile.
    bool Cover(Transform& part, bool covered);

private:
    struct Fade {
        Ref<Transform> part;
        Ref<CanvasGroup> group;
        /// Whether the part has a group of its own, and so fades by what it draws: each, and how opaque it is drawn
        /// whole.
        bool ownGroup = false;
        std::vector<std::pair<Ref<Graphic>, float>> drawn;
        /// How far it has faded over the world, from 0 to 1.
        float over = 0;
        /// Seconds since something of the world was last seen under it.
        float clearFor = kHoldSeconds + 1;
        bool covered = false;
    };
    Fade* Find(const Transform& part);
    /// With `ownGroup`, one for a part that has a group of its own too, which fades by what it draws; else none for it.
    Fade* FindOrMake(Transform& part, bool ownGroup = false);
    static void Apply(Fade& fade);

    std::vector<Fade> _fades;
};

}  // namespace Norvane::Kestro
