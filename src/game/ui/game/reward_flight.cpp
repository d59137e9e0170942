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
    if (from != _from || to != _to || covers != _covers) {
        _from = from;
        _to = to;
        _covers = covers;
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
    for (const Rect& cover : covers) {
        if (std::ranges::any_of(own, [&](const Rect& part) { return Overlap(part, cover); })) continue;
        const Rect grown = cover.Grown(half);
        if (!grown.Contains(Vec2(from)) && !grown.Contains(Vec2(to))) keptOff.push_back(grown);
    }
    std::vector<Vec3> way;
    const float spread = KestroParticleAnimationPointsService::kBurstReach * screen.y / 960;
    for (const Vec2& turn : WayRound(Vec2(from), Vec2(to), keptOff, {Vec2(0), screen}, spread))
        way.emplace_back(turn, to.z);
    return way;
}

}  // namespace Norvane::Kestro
