// Rewards that fly to the header go round the rest of the HUD, so that none passes over a card, a row or a counter
// that the player reads on its way to its own.
#pragma once

#include <span>
#include <vector>

#include "framework/world/particle_animations/particle_animations.h"
#include "game/contracts/world_signs.h"

namespace Norvane::Kestro {

/// Whether the way from `a` to `b` passes through the inside of the box; running along its edge, or touching its
/// corner, is passing it by.
bool PassesThrough(Vec2 a, Vec2 b, const Rect& box);

/// The way from `from` to `to` that passes through none of `keptOff`, for pieces that set out from anywhere within
/// `spread` of `from`: none where the straight way passes through none of them; else by one corner of them, or else
/// by two, the shortest such way that keeps inside `screen`; else none, and they fly straight.
std::vector<Vec2> WayRound(Vec2 from, Vec2 to, std::span<const Rect> keptOff, const Rect& screen, float spread = 0);

/// What a reward keeps off on its way to its counter is every part of the HUD as drawn, and every pad's sign that shows
/// near where it is thrown out, each grown by half a piece of the burst, but the part it flies to, those that meet that
/// one, as the level's bar beside its badge, and any that it is thrown out under already. In pixels from the bottom
/// left, as the screen's canvases are laid out. Asked at every frame of a flight, it looks for the way again only once
/// the ends, what the HUD covers or where those signs stand have moved.
class RewardFlightWay : public Zandor::IParticleFlightWay, public Injectable {
public:
    /// Half the size of a piece of a burst, and a little to spare, in pixels at 960 high.
    static constexpr float kHalfPiece = 26;
    /// How far from where a burst is thrown out the signs that it keeps off may stand, in pixels at 960 high.
    static constexpr float kNearTheStart = 320;

    void InjectDependencies(Injector& inject) override { inject.Optional(_layout); }
    std::vector<Vec3> Way(Vec3 from, Vec3 to) override;

private:
    std::vector<Vec3> WayNow(Vec3 from, Vec3 to) const;

    IScreenLayout* _layout{};
    /// The last way found, and what it was found for.
    std::vector<Vec3> _way;
    Vec3 _from{-1}, _to{-1};
    std::vector<Rect> _covers, _signs;
};

}  // namespace Norvane::Kestro
