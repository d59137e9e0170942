// What is drawn over the world now, by kind, as one placer sees it: the source from which the builder of
// `giving_way.h` gathers, read from the layout as each kind is asked.
#pragma once

#include <span>
#include <vector>

#include "game/contracts/giving_way.h"

namespace Norvane::Engine {
class Camera;
}

namespace Norvane::Kestro {

class IPadSign;
class IScreenLayout;

/// Reads each kind only once it is asked for, so that what a placer never asks is not measured for it. A set of kinds
/// asked together comes from one list: the signs with the arrows over them, or the marks.
struct DrawnNow {
    const IScreenLayout& layout;
    /// The placer's own: no mark under it, nor its own sign, is in its way.
    const Transform* but = nullptr;
    const IPadSign* self = nullptr;
    /// Whether it stands near enough to the player's figure to meet it.
    bool nearTheFigure = true;
    /// The HUD, as the placer keeps off it; `HudKeptOff` where none is given.
    const std::vector<Rect>* hud = nullptr;
    /// What draws the arrows over the signs, where they are asked for.
    const Camera* camera = nullptr;
    std::span<const Rect> characters;

    /// Adds the boxes of those kinds; where `within` is given, only those that meet it.
    void AddTo(DrawnSet kinds, std::vector<Rect>& into, const Rect* within = nullptr) const;
    bool Meets(DrawnSet kinds, const Rect& area) const;

private:
    const std::vector<Rect>& Hud() const;
    /// Where the counts that the player reads where they stand are read, but the placer's own.
    std::vector<Rect> CountsStoodOn() const;
    /// Adds, or looks for one meeting `area`, of the signs of those kinds.
    void AddSigns(DrawnSet kinds, std::vector<Rect>& into, const Rect* within) const;
    bool AnySignMeets(DrawnSet kinds, const Rect& area) const;
};

}  // namespace Norvane::Kestro
