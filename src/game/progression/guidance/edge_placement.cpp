#include "game/progression/guidance/edge_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Norvane::Kestro {
namespace {

/// The border that the arrow's middle runs along, walked once round: bottom to the right, up the right side, top to
/// the left, down the left side. A spot on it is its distance along that walk.
class Border {
public:
    explicit Border(const Rect& track) {
        const Vec2 lo = track.min, hi = track.max;
        _edges = {Edge{lo, {1, 0}, hi.x - lo.x}, Edge{{hi.x, lo.y}, {0, 1}, hi.y - lo.y},
                  Edge{hi, {-1, 0}, hi.x - lo.x}, Edge{{lo.x, hi.y}, {0, -1}, hi.y - lo.y}};
        float along = 0;
        for (Edge& edge : _edges) {
            edge.start = along;
            along += edge.length;
        }
        _length = along;
    }

    float Length() const { return _length; }

    Vec2 PointAt(float spot) const {
        if (_length <= 0) return _edges[0].from;
        spot = std::fmod(std::fmod(spot, _length) + _length, _length);
        for (const Edge& edge : _edges) {
            if (spot <= edge.start + edge.length) return edge.from + edge.way * (spot - edge.start);
        }
        return _edges[0].from;
    }

    /// The spot of the border nearest to the point.
    float SpotOf(Vec2 point) const {
        float best = 0, nearest = std::numeric_limits<float>::max();
        for (const Edge& edge : _edges) {
            const float t = std::clamp(glm::dot(point - edge.from, edge.way), 0.0f, edge.length);
            const float apart = glm::distance(point, edge.from + edge.way * t);
            if (apart < nearest) {
                nearest = apart;
                best = edge.start + t;
            }
        }
        return best;
    }

    /// The open spans of the border along which the arrow's middle lies strictly inside `grown`.
    void AddBlocked(const Rect& grown, std::vector<std::pair<float, float>>& spans) const {
        for (const Edge& edge : _edges) {
            const int varies = edge.way.x != 0 ? 0 : 1, fixed = 1 - varies;
            if (!(grown.min[fixed] < edge.from[fixed] && edge.from[fixed] < grown.max[fixed])) continue;
            const float sign = edge.way[varies];
            float low = (grown.min[varies] - edge.from[varies]) * sign;
            float high = (grown.max[varies] - edge.from[varies]) * sign;
            if (low > high) std::swap(low, high);
            low = std::max(low, 0.0f);
            high = std::min(high, edge.length);
            if (low < high) spans.emplace_back(edge.start + low, edge.start + high);
        }
    }

private:
    struct Edge {
        Vec2 from, way;
        float length;
        float start = 0;
    };
    std::array<Edge, 4> _edges;
    float _length = 0;
};

Rect Grown(const Rect& area, Vec2 by) {
    return {area.min - by, area.max + by};
}

bool StrictlyInside(Vec2 point, const Rect& area) {
    return area.min.x < point.x && point.x < area.max.x && area.min.y < point.y && point.y < area.max.y;
}

/// The spot nearest to `wanted` that no span covers, going either way round; none when they cover it all.
std::optional<float> NearestFree(std::vector<std::pair<float, float>> spans, float wanted, float length) {
    std::ranges::sort(spans);
    std::vector<std::pair<float, float>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    // Round the corner where the walk starts and ends.
    if (merged.size() > 1 && merged.front().first <= 0 && merged.back().second >= length) {
        merged.front().first = merged.back().first - length;
        merged.pop_back();
    }
    for (const auto& [low, high] : merged) {
        if (high - low >= length) return std::nullopt;
        for (const float at : {wanted, wanted - length, wanted + length}) {
            if (low < at && at < high) return at - low <= high - at ? low : high;
        }
    }
    return wanted;
}

/// Whether the spans, of the covers along one edge, leave no gap across the screen as wide as `tooWide`.
bool Spans(std::vector<std::pair<float, float>> spans, float low, float high, float tooWide) {
    std::ranges::sort(spans);
    float reached = low;
    for (const auto& [from, to] : spans) {
        if (from - reached >= tooWide) return false;
        reached = std::max(reached, to);
    }
    return high - reached < tooWide;
}

/// How far in from the screen's edge on `axis`, at its low (`isLow`) or high end, a band of the covers reaches: the
/// deepest that those reaching as deep still span; 0 where none does.
float BandDepth(const Rect& screen, const std::vector<Rect>& covers, Vec2 size, int axis, bool isLow) {
    const int across = 1 - axis;
    struct Along {
        float depth;
        std::pair<float, float> span;
    };
    std::vector<Along> along;
    for (const Rect& cover : covers) {
        const float gap = isLow ? cover.min[axis] - screen.min[axis] : screen.max[axis] - cover.max[axis];
        const float low = std::max(cover.min[across], screen.min[across]),
                    high = std::min(cover.max[across], screen.max[across]);
        if (gap >= size[axis] || low >= high) continue;
        along.push_back({isLow ? cover.max[axis] - screen.min[axis] : screen.max[axis] - cover.min[axis], {low, high}});
    }
    // Deepest first: the first depth to which the covers reaching it span the screen is the band's.
    std::ranges::sort(along, std::greater<>(), &Along::depth);
    std::vector<std::pair<float, float>> spans;
    for (const Along& cover : along) {
        spans.push_back(cover.span);
        if (Spans(spans, screen.min[across], screen.max[across], 0.5f * size[across])) return cover.depth;
    }
    return 0;
}

}  // namespace

Rect ClearViewOf(const Rect& screen, const std::vector<Rect>& covers, Vec2 size, float margin) {
    Rect view{screen.min + margin, screen.max - margin};
    for (int axis = 0; axis < 2; ++axis) {
        view.min[axis] += BandDepth(screen, covers, size, axis, true);
        view.max[axis] -= BandDepth(screen, covers, size, axis, false);
    }
    return view;
}

Vec2 WhereTheLineLeaves(const Rect& border, Vec2 from, Vec2 towards) {
    if (glm::length(towards) < 1e-6f) towards = {0, -1};
    from = glm::clamp(from, border.min, border.max);
    float reach = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(towards[axis]) < 1e-6f) continue;
        const float edge = towards[axis] > 0 ? border.max[axis] : border.min[axis];
        reach = std::min(reach, (edge - from[axis]) / towards[axis]);
    }
    return from + towards * std::max(reach, 0.0f);
}

std::optional<Vec2> PlaceOnEdge(const EdgeScene& scene) {
    // The track of the arrow's middle: the clear view within the screen, shrunk by half the arrow; a line or a point
    // where the arrow is larger than it.
    Rect track{glm::max(scene.clearView.min, scene.screen.min) + scene.half,
               glm::min(scene.clearView.max, scene.screen.max) - scene.half};
    for (int axis = 0; axis < 2; ++axis) {
        if (track.min[axis] > track.max[axis]) track.min[axis] = track.max[axis] = track.Center()[axis];
    }
    const Border border(track);
    const float wanted = border.SpotOf(WhereTheLineLeaves(track, scene.from, scene.towards));
    // The player gives way first, then the HUD; the signs never do.
    const std::array<std::vector<Rect>, 3> keptOff{std::vector<Rect>{scene.player}, std::vector<Rect>(scene.covers),
                                                   std::vector<Rect>(scene.signs)};
    for (std::size_t givesWay = 0; givesWay < keptOff.size(); ++givesWay) {
        std::vector<std::pair<float, float>> spans;
        bool pointBlocked = false;
        for (std::size_t kind = givesWay; kind < keptOff.size(); ++kind) {
            for (const Rect& area : keptOff[kind]) {
                const Rect grown = Grown(area, scene.half);
                border.AddBlocked(grown, spans);
                pointBlocked = pointBlocked || StrictlyInside(border.PointAt(wanted), grown);
            }
        }
        if (border.Length() <= 0) {
            if (!pointBlocked) return border.PointAt(0);
            continue;
        }
        if (const auto spot = NearestFree(std::move(spans), wanted, border.Length())) return border.PointAt(*spot);
    }
    return std::nullopt;
}

}  // namespace Norvane::Kestro
