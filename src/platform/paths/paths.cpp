#include "platform/paths/paths.h"

#include <numeric>
#include <queue>

#include "platform/physics/physics.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

constexpr float kMostCells = 4'000'000;
// Whole numbers, so that equal paths tie in the same way everywhere.
constexpr int kStraightCost = 100, kDiagonalCost = 141;
const glm::ivec2 kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const glm::ivec2 kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int kStraightWays = 4;
// A body pressed against a side stands a hair inside the clearance.
constexpr float kTouch = 0.05f;

struct EnabledGrids {
    std::vector<WalkGrid*> all;
    std::uint64_t scans = 0;
};

/// How far the point lies from the segment.
float FromSegment(Vec2 point, Vec2 start, Vec2 end) {
    const Vec2 way = end - start;
    const float length = glm::dot(way, way);
    const float t = length > 0 ? std::clamp(glm::dot(point - start, way) / length, 0.0f, 1.0f) : 0;
    return glm::distance(point, start + t * way);
}

/// Whether the segment crosses the rectangle of half size `half` round the origin.
bool CrossesBox(Vec2 start, Vec2 end, Vec2 half) {
    float enters = 0, leaves = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float way = end[axis] - start[axis];
        if (std::abs(way) < 1e-9f) {
            if (std::abs(start[axis]) > half[axis]) return false;
            continue;
        }
        float near = (-half[axis] - start[axis]) / way, far = (half[axis] - start[axis]) / way;
        if (near > far) std::swap(near, far);
        enters = std::max(enters, near), leaves = std::min(leaves, far);
        if (enters > leaves) return false;
    }
    return true;
}

/// How far a segment passes from a solid, seen from above; zero where it crosses it.
float Apart(const Shape& solid, Vec2 start, Vec2 end) {
    const Vec2 middle = OnGround(solid.center);
    if (!solid.isBox) return std::max(FromSegment(middle, start, end) - solid.half.x, 0.0f);
    // In the box's own axes, where it is a rectangle round the origin.
    const Vec2 along = solid.axis, across(-along.y, along.x), half = OnGround(solid.half);
    const auto local = [&](Vec2 point) {
        return Vec2(glm::dot(point - middle, along), glm::dot(point - middle, across));
    };
    const Vec2 a = local(start), b = local(end);
    if (CrossesBox(a, b, half)) return 0;
    const auto fromBox = [&](Vec2 point) { return glm::length(glm::max(glm::abs(point) - half, 0.0f)); };
    float apart = std::min(fromBox(a), fromBox(b));
    for (const Vec2& corner : {half, -half, Vec2(half.x, -half.y), Vec2(-half.x, half.y)})
        apart = std::min(apart, FromSegment(corner, a, b));
    return apart;
}

/// The solid that stands for the clump of this one: `clumps` holds, for each solid, another of its clump, or itself.
int RootOf(std::vector<int>& clumps, int solid) {
    while (clumps[solid] != solid) solid = clumps[solid] = clumps[clumps[solid]];
    return solid;
}

void JoinClumps(std::vector<int>& clumps, int one, int other) {
    clumps[RootOf(clumps, one)] = RootOf(clumps, other);
}

int LeastCost(glm::ivec2 from, glm::ivec2 to) {
    const glm::ivec2 apart = glm::abs(to - from);
    return kDiagonalCost * std::min(apart.x, apart.y) + kStraightCost * std::abs(apart.x - apart.y);
}

}  // namespace

void WalkGrid::Fields(FieldList& field) {
    field("size", _size);
    field("cell", _cellSize);
    field("clearance", _clearance);
    field("height", _height);
}

void WalkGrid::WhenLoaded() {
    const Vec2 cells = glm::ceil(_size / _cellSize);
    if (!(_cellSize > 0 && cells.x >= 1 && cells.y >= 1 && cells.x * cells.y <= kMostCells)) {
        throw ContentError("\"size\" and \"cell\" must give between one and four million cells");
    }
    _cells = cells;
}

void WalkGrid::WhenEnabled() {
    GetModule<EnabledGrids>().all.push_back(this);
}

void WalkGrid::WhenDisabled() {
    std::erase(GetModule<EnabledGrids>().all, this);
}

void WalkGrid::ScanAll() {
    for (WalkGrid* grid : GetModule<EnabledGrids>().all) grid->Scan();
}

WalkGrid* WalkGrid::Nearest(Vec3 point) {
    const auto& grids = GetModule<EnabledGrids>().all;
    const auto nearest = std::ranges::min_element(grids, {}, [&](const WalkGrid* grid) {
        const Vec2 apart = glm::abs(OnGround(point - grid->GetTransform().Position()));
        return glm::length(glm::max(apart - grid->_size * 0.5f, 0.0f));
    });
    return nearest == grids.end() ? nullptr : *nearest;
}

WalkGrid::Cell WalkGrid::CellAt(Vec2 point) const {
    const Vec2 cell = glm::floor((point - _origin) / _cellSize);
    return glm::clamp(Cell(SaturatingCast(cell.x), SaturatingCast(cell.y)), Cell(-1), _cells);
}

int WalkGrid::RegionOf(Cell cell) const {
    const bool inside = cell.x >= 0 && cell.y >= 0 && cell.x < _cells.x && cell.y < _cells.y;
    return inside ? _regions[IndexOf(cell)] : kBlocked;
}

void WalkGrid::Scan() {
    const Vec3 center = GetTransform().Position();
    _origin = OnGround(center) - Vec2(_cells) * _cellSize * 0.5f;
    _regions.assign(_cells.x * _cells.y, kUnnumbered);
    _visits.resize(_regions.size());

    // With less, a thin wall could lie unseen between two rows of cells.
    const float clearance = std::max(_clearance, _cellSize * 0.51f);
    _solids.clear();
    for (const Shape& solid : StaticSolids()) {
        if (solid.Top() > center.y + kStepHeight && solid.Bottom() < center.y + _height) _solids.push_back(solid);
    }
    // For each blocked cell, the solids that block it and those beside it are of one clump.
    std::vector<int> clumps(_solids.size());
    std::iota(clumps.begin(), clumps.end(), 0);
    std::vector<int> owners(_regions.size(), -1);
    for (int index = 0; index < std::ssize(_solids); ++index) {
        const Shape& solid = _solids[index];
        const Vec2 reach = solid.Reach() + clearance;
        const Cell first = glm::max(CellAt(OnGround(solid.center) - reach), 0);
        const Cell last = glm::min(CellAt(OnGround(solid.center) + reach), _cells - 1);
        for (Cell cell = first; cell.y <= last.y; ++cell.y) {
            for (cell.x = first.x; cell.x <= last.x; ++cell.x) {
                if (solid.PushOut(CenterOf(cell), clearance) == Vec2(0)) continue;
                _regions[IndexOf(cell)] = kBlocked;
                int& owner = owners[IndexOf(cell)];
                if (owner >= 0) JoinClumps(clumps, owner, index);
                owner = index;
            }
        }
    }
    Measure(owners, clumps);
    Join();
    NumberRegions();
    _scanStamp = ++GetModule<EnabledGrids>().scans;
}

// Between a post and a slanting wall, the cells that a body walks through may touch only at their corners, though the
// gap is wide enough: such a step aside joins them where the body passes the solids as they stand.
void WalkGrid::Join() {
    _joins.assign(_regions.size(), 0);
    const float radius = std::max(_clearance - kTouch, 0.0f);
    for (int index = 0; index < std::ssize(_regions); ++index) {
        const Cell cell = CellOf(index);
        if (RegionOf(cell) == kBlocked) continue;
        for (int way = 0; way < std::ssize(kNeighbours); ++way) {
            const Cell next = cell + kNeighbours[way];
            if (RegionOf(next) == kBlocked) continue;
            if (way >= kStraightWays) {
                const bool besideX = RegionOf({next.x, cell.y}) != kBlocked;
                const bool besideY = RegionOf({cell.x, next.y}) != kBlocked;
                // With one cell beside it open, the way goes through that one.
                if (besideX != besideY) continue;
                if (!besideX && !IsOpenFor(CenterOf(cell), CenterOf(next), radius)) continue;
            }
            _joins[index] |= static_cast<std::uint8_t>(1 << way);
        }
    }
}

void WalkGrid::NumberRegions() {
    std::vector<Cell> open;
    int region = kBlocked;
    for (int seed = 0; seed < std::ssize(_regions); ++seed) {
        if (_regions[seed] != kUnnumbered) continue;
        _regions[seed] = ++region;
        for (open.push_back(CellOf(seed)); !open.empty();) {
            const Cell cell = open.back();
            open.pop_back();
            for (int way = 0; way < std::ssize(kNeighbours); ++way) {
                const Cell next = cell + kNeighbours[way];
                if (!Joins(cell, way) || RegionOf(next) != kUnnumbered) continue;
                _regions[IndexOf(next)] = region;
                open.push_back(next);
            }
        }
    }
}

bool WalkGrid::IsWalkable(Vec3 point) {
    if (_regions.empty()) Scan();
    return RegionOf(CellAt(OnGround(point))) != kBlocked;
}

std::optional<WalkGrid::Cell> WalkGrid::NearestCell(Vec2 point, std::optional<int> region) const {
    const Cell middle = glm::clamp(CellAt(point), Cell(0), _cells - 1);
    point = glm::clamp(point, _origin, _origin + Vec2(_cells) * _cellSize);
    std::optional<Cell> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](Cell cell) {
        const int found = RegionOf(cell);
        if (found == kBlocked || found != region.value_or(found)) return;
        const float distance = glm::distance(point, CenterOf(cell));
        if (distance >= bestDistance) return;
        best = cell;
        bestDistance = distance;
    };
    for (int ring = 0; ring < std::max(_cells.x, _cells.y) && (ring - 0.5f) * _cellSize < bestDistance; ++ring) {
        for (int along = -ring; along <= ring; ++along) {
            for (const Cell& side : kSides) consider(middle + side * ring + Cell(side.y, side.x) * along);
        }
    }
    return best;
}

// A*, from the goal backwards, so that following `from` gives the cells in walking order.
std::vector<WalkGrid::Cell> WalkGrid::Search(Cell start, Cell goal) {
    using Entry = std::tuple<int, int, int>;  // whole estimate, estimate of the rest, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    ++_search;
    const auto reach = [&](Cell cell, int cost, int from) {
        Visit& visit = _visits[IndexOf(cell)];
        if (visit.search == _search && visit.cost <= cost) return;
        visit = {_search, cost, from};
        const int rest = LeastCost(cell, start);
        open.emplace(cost + rest, rest, IndexOf(cell));
    };
    for (reach(goal, 0, -1); !open.empty();) {
        const auto [estimate, rest, index] = open.top();
        open.pop();
        if (rest == 0) break;
        const int cost = _visits[index].cost;
        if (estimate - rest != cost) continue;
        const Cell cell = CellOf(index);
        for (int way = 0; way < std::ssize(kNeighbours); ++way) {
            if (Joins(cell, way))
                reach(cell + kNeighbours[way], cost + LeastCost(cell, cell + kNeighbours[way]), index);
        }
    }
    std::vector<Cell> cells;
    for (int index = IndexOf(start); index >= 0; index = _visits[index].from) cells.push_back(CellOf(index));
    return cells;
}

// Visits every cell that the line crosses.
bool WalkGrid::IsClear(Vec2 from, Vec2 to, bool fromAnywhere) const {
    Cell cell = CellAt(from);
    const Cell last = CellAt(to), step = glm::sign(last - cell);
    const Vec2 way = to - from;
    for (bool isStart = true;; isStart = false) {
        if (RegionOf(cell) == kBlocked && !(isStart && fromAnywhere && cell != last)) return false;
        if (cell == last) return true;
        const Vec2 toEdge = glm::abs(CenterOf(cell) + Vec2(step) * _cellSize * 0.5f - from);
        const bool alongX =
            cell.y == last.y || (cell.x != last.x && toEdge.x * std::abs(way.y) < toEdge.y * std::abs(way.x));
        cell += alongX ? Cell(step.x, 0) : Cell(0, step.y);
    }
}

Path WalkGrid::FindPath(Vec3 from, Vec3 to) {
    return Find(from, to, false);
}

Path WalkGrid::FindOpenPath(Vec3 from, Vec3 to) {
    return Find(from, to, true);
}

Path WalkGrid::Find(Vec3 from, Vec3 to, bool isOpen) {
    if (!std::isfinite(SquaredLength(from) + SquaredLength(to))) return {.error = "An end of the path is not a point"};
    if (_regions.empty()) Scan();
    const std::optional<Cell> start = NearestCell(OnGround(from), std::nullopt);
    if (!start) return {.error = "No cell of the walking grid is walkable"};
    const Cell goal = *NearestCell(OnGround(to), RegionOf(*start));
    const bool isPartial = RegionOf(*NearestCell(OnGround(to), std::nullopt)) != RegionOf(goal);
    const auto lifted = [&](Vec2 point) { return Vec3(point.x, from.y, point.y); };
    if (RegionOf(CellAt(OnGround(to))) != RegionOf(goal)) to = lifted(CenterOf(goal));
    // A line that the cells let through may yet cut a post's side: a body must pass the solids as they stand.
    const float body = std::max(_clearance - kTouch, 0.0f);
    const auto isClear = [&](Vec2 start, Vec2 end) {
        return IsClear(start, end) && (!isOpen || IsOpenFor(start, end, body));
    };
    if (isClear(OnGround(from), OnGround(to))) return {.points = {from, to}, .isPartial = isPartial};

    std::vector<Vec2> trail;
    for (const Cell& cell : Search(*start, goal)) trail.push_back(CenterOf(cell));
    trail.push_back(OnGround(to));
    // Keeps only the places where the view ahead is cut off.
    Path path{.points = {from}, .isPartial = isPartial};
    for (std::size_t i = 0; i + 1 < trail.size(); ++i) {
        if (!isClear(OnGround(path.points.back()), trail[i + 1])) path.points.push_back(lifted(trail[i]));
    }
    path.points.push_back(to);
    return path;
}

bool WalkGrid::IsWalkableLine(Vec3 from, Vec3 to) {
    if (_regions.empty()) Scan();
    return IsClear(OnGround(from), OnGround(to), true);
}

bool WalkGrid::IsOpenLine(Vec3 from, Vec3 to) {
    if (_regions.empty()) Scan();
    return IsOpenFor(OnGround(from), OnGround(to), std::max(_clearance - kTouch, 0.0f));
}

bool WalkGrid::IsOpenPastShort(Vec3 from, Vec3 to, float longest) {
    if (_regions.empty()) Scan();
    return IsOpenFor(OnGround(from), OnGround(to), std::max(_clearance - kTouch, 0.0f), longest);
}

bool WalkGrid::IsOpenFor(Vec2 start, Vec2 end, float radius, float longest) const {
    const Vec2 low = glm::min(start, end) - radius, high = glm::max(start, end) + radius;
    for (std::size_t i = 0; i < _solids.size(); ++i) {
        const Shape& solid = _solids[i];
        const Vec2 middle = OnGround(solid.center), reach = solid.Reach();
        if (glm::any(glm::lessThan(middle + reach, low)) || glm::any(glm::greaterThan(middle - reach, high))) continue;
        if (_clumpLengths[i] > longest && Apart(solid, start, end) < radius) return false;
    }
    return true;
}

// Blocked cells side by side, as those between two solids nearer each other than a body's width, join their solids.
void WalkGrid::Measure(const std::vector<int>& owners, std::vector<int>& clumps) {
    for (int index = 0; index < std::ssize(owners); ++index) {
        if (owners[index] < 0) continue;
        const Cell cell = CellOf(index);
        // Half the neighbours, for each pair of cells is met from either.
        for (const Cell& way : {Cell(1, 0), Cell(0, 1), Cell(1, 1), Cell(-1, 1)}) {
            const Cell next = cell + way;
            if (next.x < 0 || next.x >= _cells.x || next.y >= _cells.y) continue;
            if (const int other = owners[IndexOf(next)]; other >= 0) JoinClumps(clumps, owners[index], other);
        }
    }
    // Each clump's length is the longer side of the box round it, seen from above.
    constexpr float kFar = std::numeric_limits<float>::infinity();
    std::vector<Vec2> lows(_solids.size(), Vec2(kFar)), highs(_solids.size(), Vec2(-kFar));
    for (int i = 0; i < std::ssize(_solids); ++i) {
        const int root = RootOf(clumps, i);
        const Vec2 middle = OnGround(_solids[i].center), reach = _solids[i].Reach();
        lows[root] = glm::min(lows[root], middle - reach);
        highs[root] = glm::max(highs[root], middle + reach);
    }
    _clumpLengths.resize(_solids.size());
    for (int i = 0; i < std::ssize(_solids); ++i) {
        const Vec2 size = highs[RootOf(clumps, i)] - lows[RootOf(clumps, i)];
        _clumpLengths[i] = std::max(size.x, size.y);
    }
}

void Seeker::StartPath(Vec3 from, Vec3 to) {
    _waiting = true;
    const bool hadGrid = WalkGrid::Nearest(from) != nullptr;
    Runtime::Current().Post(Guarded(this, [this, from, to, hadGrid, request = ++_request] {
        if (request != _request) return;
        _waiting = false;
        WalkGrid* grid = WalkGrid::Nearest(from);
        if (hadGrid && !grid) return;  // its scene has been unloaded meanwhile, and the request goes with it
        pathCompleted(grid ? grid->FindPath(from, to) : Path{.error = "There is no walking grid"});
    }));
}

void Seeker::CancelCurrentRequest() {
    ++_request;
    _waiting = false;
}

}  // namespace Norvane::Engine
