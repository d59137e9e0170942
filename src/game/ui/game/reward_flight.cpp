// The way round the HUD of a reward flying to the header.
#include "game/ui/game/reward_flight.h"

#include <limits>

#include "game/progression/guidance/particle_animations.h"

namespace Norvane::Kestro {
namespace {

/// The corners of each box, a pixel out, that lie on the screen: where a way round them may turn.
std::vector<Vec2> Corners(std::span<const Rect> boxes, const Rect& screen) {
    std::vector<Vec2> corners;
    for (const Rect& box : boxes) {
        const Rect out = box.Grown(1);
        for (const Vec2& corner : {out.min, out.max, Vec2(out.min.x, out.max.y), Vec2(out.max.x, out.min.y)}) {
            if (screen.Contains(corner)) corners.push_back(corner);
        }
    }
    return corners;
}

}  // namespace

bool PassesThrough(Vec2 a, Vec2 b, const Rect& box) {
    float enter = 0, leave = 1;
    const Vec2 along = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(along[axis]) < 1e-6f) {
            if (a[axis] <= box.min[axis] || a[axis] >= box.max[axis]) return false;
            continue;
        }
        float near = (box.min[axis] - a[axis]) / along[axis], far = (box.max[axis] - a[axis]) / along[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter >= leave) return false;
    }
    return true;
}

std::vector<Vec2> WayRound(Vec2 from, Vec2 to, std::span<const Rect> keptOff, const Rect& screen, float spread) {
    const auto clear = [&](Vec2 a, Vec2 b) {
        return std::ranges::none_of(keptOff, [&](const Rect& box) { return PassesThrough(a, b, box); });
    };
    // Where the pieces set out from: the middle of the burst, and round its edge, but where the edge lies under what
    // is kept off already, from where no way is clear.
    std::vector<Vec2> starts{from};
    for (int step = 0; spread > 0 && step < 8; ++step) {
        const float angle = glm::radians(45.0f * static_cast<float>(step));
        const Vec2 start = from + spread * Vec2(std::cos(angle), std::sin(angle));
        if (std::ranges::none_of(keptOff, [&](const Rect& box) { return box.Contains(start); }))
            starts.push_back(start);
    }
    const auto clearFromTheBurst = [&](Vec2 end) {
        return std::ranges::all_of(starts, [&](Vec2 start) { return clear(start, end); });
    };
    if (clearFromTheBurst(to)) return {};
    const std::vector<Vec2> corners = Corners(keptOff, screen);
    // Which corners the first leg and the last leave clear, each looked at once for the ways by two corners.
    std::vector<bool> firstClear(corners.size()), lastClear(corners.size());
    float best = std::numeric_limits<float>::max();
    std::vector<Vec2> way;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        firstClear[i] = clearFromTheBurst(corners[i]);
        lastClear[i] = clear(corners[i], to);
        const float length = glm::length(corners[i] - from) + glm::length(to - corners[i]);
        if (firstClear[i] && lastClear[i] && length < best) {
            best = length;
            way = {corners[i]};
        }
    }
    if (!way.empty()) return way;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!firstClear[i]) continue;
        for (std::size_t j = 0; j < corners.size(); ++j) {
            if (!lastClear[j] || i == j) continue;
            const float length =
                glm::length(corners[i] - from) + glm::length(corners[j] - corners[i]) + glm::length(to - corners[j]);
            if (length < best && clear(corners[i], corners[j])) {
                best = length;
                way = {corners[i], corners[j]};
            }
        }
    }
    return way;
}

std::vector<Vec3> RewardFlightWay::Way(Vec3 from, Vec3 to) {
    if (!_layout) return {};
    const std::vector<Rect>& covers = _layout->Covered();
    // Only the signs near where it is thrown out, which its first leg may cross: farther on, it flies over the HUD's
    // edges, away from the world.
    const Vec2 screen = Runtime::Current().ScreenSize();
    const Rect start = Rect{Vec2(from), Vec2(from)}.Grown(Vec2(kNearTheStart * screen.y / 960));
    std::vector<Rect> signs;
    for (const IPadSign* sign : _layout->Signs()) {
        if (!sign->SignObject().IsActiveInHierarchy() || !sign->IsOnScreen()) continue;
        if (const Rect area = sign->Area(true); Overlap(area, start)) signs.push_back(area);
    }
    if (from != _from || to != _to || covers != _covers || signs != _signs) {
        _from = from;
        _to = to;
        _covers = covers;
        _signs = std::move(signs);
        _way = WayNow(from, to);
    }
    return _way;
}

std::vector<Vec3> RewardFlightWay::WayNow(Vec3 from, Vec3 to) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    const std::vector<Rect>& covers = _covers;
    // The part flown to, and those beside it that meet it.
    std::vector<Rect> own;
    for (const Rect& cover : covers) {
        if (cover.Contains(Vec2(to))) own.push_back(cover);
    }
    const float half = kHalfPiece * screen.y / 960;
    std::vector<Rect> keptOff;
    const auto keepOff = [&](const Rect& area) {
        const Rect grown = area.Grown(half);
        if (!grown.Contains(Vec2(from)) && !grown.Contains(Vec2(to))) keptOff.push_back(grown);
    };
    for (const Rect& cover : covers) {
        if (std::ranges::none_of(own, [&](const Rect& part) { return Overlap(part, cover); })) keepOff(cover);
    }
    // The counts of the pads, which the player reads as the burst goes up; where no way goes round them and the HUD
    // alike, round the HUD alone.
    const std::size_t hud = keptOff.size();
    for (const Rect& sign : _signs) keepOff(sign);
    const float spread = KestroParticleAnimationPointsService::kBurstReach * screen.y / 960;
    const Rect onScreen{Vec2(0), screen};
    std::vector<Vec2> turns = WayRound(Vec2(from), Vec2(to), keptOff, onScreen, spread);
    if (turns.empty() && keptOff.size() > hud)
        turns = WayRound(Vec2(from), Vec2(to), std::span(keptOff).first(hud), onScreen, spread);
    std::vector<Vec3> way;
    for (const Vec2& turn : turns) way.emplace_back(turn, to.z);
    return way;
}

}  // namespace Norvane::Kestro
