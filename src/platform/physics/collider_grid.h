// Where colliders stand seen from above, filed in square cells of a grid that wraps round.
#pragma once

#include "platform/physics/shape.h"

namespace Norvane::Engine {

/// What a shape covers seen from above, with some slack for the rounding of the overlap tests.
struct Area {
    Vec2 low{0}, high{0};

    static Area Of(const Shape& shape) {
        const Vec2 center = OnGround(shape.center), reach = shape.Reach();
        const float slack = 1e-3f + 1e-5f * std::max({std::abs(center.x), std::abs(center.y), reach.x, reach.y});
        return {center - reach - slack, center + reach + slack};
    }
    /// False for NaN, so that such a shape is always probed.
    bool Apart(const Area& other) const {
        return (high.x < other.low.x) | (other.high.x < low.x) | (high.y < other.low.y) | (other.high.y < low.y);
    }
    bool Bounded() const { return std::isfinite(low.x + low.y + high.x + high.y); }
    /// Whether `inner` lies within it, short of its edges; false where either has a NaN.
    bool Holds(const Area& inner) const {
        return (low.x < inner.low.x) & (low.y < inner.low.y) & (inner.high.x < high.x) & (inner.high.y < high.y);
    }
    /// Narrows it, so that what it holds lies apart from `other`, on the side where `inner`, which lies apart from
    /// `other`, is furthest from it; it then still holds `inner`, if it did.
    void KeepApart(const Area& inner, const Area& other) {
        const std::array<float, 4> gaps{other.low.x - inner.high.x, inner.low.x - other.high.x,
                                        other.low.y - inner.high.y, inner.low.y - other.high.y};
        // The widest gap is never NaN, so that what it narrows to is never NaN either.
        int side = -1;
        float widest = 0;
        for (int i = 0; i < 4; ++i) {
            if (gaps[i] > widest) widest = gaps[side = i];
        }
        switch (side) {
            case -1: *this = Nowhere(); break;
            case 0: high.x = std::min(high.x, other.low.x); break;
            case 1: low.x = std::max(low.x, other.high.x); break;
            case 2: high.y = std::min(high.y, other.low.y); break;
            default: low.y = std::max(low.y, other.high.y); break;
        }
    }
    /// Holds every other.
    static Area Everywhere() {
        constexpr float kFar = std::numeric_limits<float>::infinity();
        return {Vec2(-kFar), Vec2(kFar)};
    }
    /// Holds no other.
    static Area Nowhere() {
        return {Vec2(std::numeric_limits<float>::infinity()), Vec2(-std::numeric_limits<float>::infinity())};
    }
};

/// A rectangle of cells, from its near left one to its far right one; one beyond the edge of the grid wraps round.
struct Cells {
    std::int16_t left = 0, near = 0, right = -1, far = -1;
    bool operator==(const Cells&) const = default;

    int Count() const { return (right - left + 1) * (far - near + 1); }
};

/// Lists, for each cell, the colliders that reach into it by their slots. A collider that reaches further than the
/// grid is wide is filed once in each cell.
class ColliderGrid {
public:
    static constexpr int kCellsAcross = 64;
    static constexpr int kCellCount = kCellsAcross * kCellsAcross;
    static constexpr float kCellSize = 4;

    /// Of a shape seen from above: its center and how far it reaches.
    static Cells CellsOf(Vec2 center, Vec2 reach) {
        return Span(CellAt(center.x - reach.x), CellAt(center.y - reach.y), CellAt(center.x + reach.x),
                    CellAt(center.y + reach.y));
    }
    static Cells CellsOf(const Shape& shape) { return CellsOf(OnGround(shape.center), shape.Reach()); }
    static Cells CellsOf(const Area& area) {
        return Span(CellAt(area.low.x), CellAt(area.low.y), CellAt(area.high.x), CellAt(area.high.y));
    }

    /// Calls `visit` with the index of each cell, row by row from the near left one.
    template <class Visit>
    static void ForEachCell(const Cells& cells, Visit visit) {
        for (unsigned z = cells.near; static_cast<int>(z) <= cells.far; ++z) {
            for (unsigned x = cells.left; static_cast<int>(x) <= cells.right; ++x) {
                visit(z % kCellsAcross * kCellsAcross + x % kCellsAcross);
            }
        }
    }

    void File(int slot, const Cells& cells) {
        ForEachCell(cells, [&](unsigned cell) {
            _cells[cell].push_back(slot);
            _filled[cell] = true;
        });
    }
    void Unfile(int slot, const Cells& cells) {
        ForEachCell(cells, [&](unsigned cell) {
            std::erase(_cells[cell], slot);
            _filled[cell] = !_cells[cell].empty();
        });
    }
    const std::vector<int>& In(unsigned cell) const { return _cells[cell]; }
    /// Whether anything is filed there: a small table, quicker to read than the lists.
    bool Filled(unsigned cell) const { return _filled[cell]; }

private:
    /// No wider than the grid. Every cell number fits in 16 bits, from 0 to 16384 and 63 more.
    static Cells Span(int left, int near, int right, int far) {
        return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(near),
                static_cast<std::int16_t>(std::min(right, left + kCellsAcross - 1)),
                static_cast<std::int16_t>(std::min(far, near + kCellsAcross - 1))};
    }
    static int CellAt(float coordinate) {
        // The offset makes truncation round down; the comparisons also catch NaN.
        constexpr float kLimit = 8192;
        const float cell = coordinate * (1 / kCellSize) + kLimit;
        return static_cast<int>(cell > 0 ? std::min(cell, 2 * kLimit) : 0);
    }

    std::array<std::vector<int>, kCellCount> _cells;
    std::array<bool, kCellCount> _filled{};
};

/// Lists, for each cell, the triggers that reach into it, each with what it covers seen from above, so that a probe
/// tells most of them apart without reading them elsewhere. Each cell keeps them in the order that they were filed.
class TriggerGrid {
public:
    struct Entry {
        Area area;
        int slot;
        std::uint32_t serial;
    };

    void File(const Entry& entry, const Cells& cells) {
        ColliderGrid::ForEachCell(cells, [&](unsigned cell) {
            _cells[cell].push_back(entry);
            _filled[cell] = true;
        });
    }
    void Unfile(int slot, const Cells& cells) {
        ColliderGrid::ForEachCell(cells, [&](unsigned cell) {
            std::erase_if(_cells[cell], [&](const Entry& entry) { return entry.slot == slot; });
            _filled[cell] = !_cells[cell].empty();
        });
    }
    /// Of a trigger that stays in its cells: what it covers now.
    void Cover(int slot, const Cells& cells, const Area& area) {
        ColliderGrid::ForEachCell(cells, [&](unsigned cell) {
            for (Entry& entry : _cells[cell]) {
                if (entry.slot == slot) entry.area = area;
            }
        });
    }
    const std::vector<Entry>& In(unsigned cell) const { return _cells[cell]; }
    /// Whether anything is filed there: a small table, quicker to read than the lists.
    bool Filled(unsigned cell) const { return _filled[cell]; }

private:
    std::array<std::vector<Entry>, ColliderGrid::kCellCount> _cells;
    std::array<bool, ColliderGrid::kCellCount> _filled{};
};

}  // namespace Norvane::Engine
