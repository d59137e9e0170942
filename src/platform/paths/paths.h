// The walking grid, and the seeker through which a character asks it for paths.
#pragma once

#include "platform/physics/shape.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

struct Path {
    /// The corners, from the exact start to the goal, or to the reachable place nearest to it. At least two.
    std::vector<Vec3> points;
    /// Empty unless there is no path; there are no points then.
    std::string error;
    /// Whether the goal lies beyond the ground that can be walked to from the start, as across water: the path then
    /// ends at the place nearest to it that can be.
    bool isPartial = false;

    bool HasError() const { return !error.empty(); }
};

/// Flat ground, centred on its object and along the world's axes, where the solid colliders leave room to walk.
/// It scans when it is first asked, and afterwards only when told to.
class WalkGrid : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenLoaded() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Rescans every enabled grid, at once.
    static void ScanAll();
    /// The enabled grid that holds the point, or else the nearest; null when there is none.
    static WalkGrid* Nearest(Vec3 point);

    void Scan();
    bool IsWalkable(Vec3 point);
    /// Fails only when no cell is walkable, or an end is not a finite point. Its legs cross walkable cells, and may
    /// cut a post's side, as one that the walk moves through anything may.
    Path FindPath(Vec3 from, Vec3 to);
    /// As `FindPath`, with legs that `IsOpenLine` lets through: for a body that the solids stop, as the player's.
    Path FindOpenPath(Vec3 from, Vec3 to);
    /// Whether a path could go straight from one to the other: the cells that the line crosses are walkable, all but
    /// the one it starts in, where a body pressed against a side may stand.
    bool IsWalkableLine(Vec3 from, Vec3 to);
    /// Another number after each scan, of this grid or any other; none before the first. What was found on the grid
    /// holds while it stays the same.
    std::uint64_t ScanStamp() const { return _scanStamp; }
    /// Whether a body as wide as the clearance goes straight from one to the other past the solids that the last scan
    /// saw, as they stand rather than as the cells see them: a line between walkable cells may yet cut a post's side.
    /// It may touch them, as a body that walks along a side does.
    bool IsOpenLine(Vec3 from, Vec3 to);
    /// As `IsOpenLine`, but for the solids that stand in a clump no longer than `longest` from end to end, seen from
    /// above: those that lie too near each other for the body to pass between make one clump, as a post alone, a
    /// bench, or the banks of a brook with the fences and the bridge that they meet. A body that walks into a short
    /// clump slides round it; a long one, across its way, stops it.
    bool IsOpenPastShort(Vec3 from, Vec3 to, float longest);

private:
    using Cell = glm::ivec2;
    static constexpr int kBlocked = 0, kUnnumbered = -1;

    int IndexOf(Cell cell) const { return cell.y * _cells.x + cell.x; }
    Cell CellOf(int index) const { return {index % _cells.x, index / _cells.x}; }
    /// Clamped to one cell outside the grid.
    Cell CellAt(Vec2 point) const;
    Vec2 CenterOf(Cell cell) const { return _origin + (Vec2(cell) + 0.5f) * _cellSize; }
    int RegionOf(Cell cell) const;
    /// Whether a body steps from the cell to its neighbour `kNeighbours[way]`: both walkable, and for a step aside
    /// either cell beside it walkable too, or else room for the body between the solids that block them.
    bool Joins(Cell cell, int way) const { return (_joins[IndexOf(cell)] >> way & 1) != 0; }
    void Join();
    void NumberRegions();
    std::optional<Cell> NearestCell(Vec2 point, std::optional<int> region) const;
    std::vector<Cell> Search(Cell start, Cell goal);
    Path Find(Vec3 from, Vec3 to, bool isOpen);
    /// With `fromAnywhere`, the cell that it starts in may be blocked.
    bool IsClear(Vec2 from, Vec2 to, bool fromAnywhere = false) const;
    /// Whether a body of that radius goes straight from one to the other past `_solids`, but for those in a clump no
    /// longer than `longest`.
    bool IsOpenFor(Vec2 start, Vec2 end, float radius, float longest = -1) const;
    /// Gathers the solids into clumps, and measures each, from `owners`: for each cell, a solid that blocks it, or -1.
    /// `clumps` holds, for each solid, another of its clump, or itself, as those that block a cell together are.
    void Measure(const std::vector<int>& owners, std::vector<int>& clumps);

    Vec2 _size{100};
    float _cellSize = 0.5f, _clearance = 0.4f, _height = 2;

    Vec2 _origin{0};
    Cell _cells{0};
    /// Cells that can reach each other share a number.
    std::vector<int> _regions;
    /// For each cell, a bit for each neighbour that it `Joins`.
    std::vector<std::uint8_t> _joins;
    /// What stands in the way, as the last scan saw it, and for each the length of its clump.
    std::vector<Shape> _solids;
    std::vector<float> _clumpLengths;
    struct Visit {
        std::uint32_t search = 0;
        int cost = 0, from = 0;
    };
    std::vector<Visit> _visits;
    std::uint32_t _search = 0;
    std::uint64_t _scanStamp = 0;
};

/// Asks for one path at a time, and answers in the next frame.
class Seeker : public Component {
public:
    Signal<const Path&> pathCompleted;

    /// Replaces the request that is waiting, if any.
    void StartPath(Vec3 from, Vec3 to);
    /// The waiting request is never answered.
    void CancelCurrentRequest();
    bool IsDone() const { return !_waiting; }

private:
    std::uint64_t _request = 0;
    bool _waiting = false;
};

}  // namespace Norvane::Engine
