// The engine module that knows the enabled colliders and bodies, steps the bodies and tells of triggers.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/signal.h"
#include "platform/physics/collider_grid.h"
#include "platform/physics/physics.h"
#include "platform/physics/slide.h"

namespace Norvane::Engine {

class Runtime;

/// Knows the enabled colliders and bodies. Colliders are filed in two grids that wrap round, one of triggers and one
/// of the solids that stand still; a solid that leaves its cells is kept beside the grid among the moving ones until
/// it has stood still a while. A collider looks for triggers only when it has moved, and a solid that touches none not
/// even then while it stays within what its last look found clear of them; or when a trigger in its cells has
/// changed so that it begins or ceases to overlap it, or stands elsewhere among those it overlaps. A body looks for
/// solids only in the cells that its move can reach, and among the moving ones. A collider is read again only when
/// its transform or its shape has changed.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Reshape(const Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    /// Visits the enabled solid colliders, with their shapes as they are now.
    template <class Visit>
    void ForEachSolid(Visit visit) {
        for (const int index : _solidSlots) {
            Refresh(index);
            visit(*_owners[index].collider, _proxies[index].shape);
        }
    }

    /// Visits, once each and in no set order, the enabled solid colliders that reach into the part of the ground
    /// between `low` and `high`, and perhaps a few more beyond it. Only for a body's slide in the step, which keeps
    /// their shapes as they are now.
    template <class Visit>
    void ForEachSolidNear(Vec2 low, Vec2 high, Visit visit) {
        const Area area{low, high};
        const Cells cells = ColliderGrid::CellsOf(area);
        // Where the cells would take longer to look through than all the solids, or some solid may be anywhere.
        if (!area.Bounded() || _unboundedSolids > 0 || cells.Count() > std::ssize(_solidSlots)) {
            for (const int index : _solidSlots) visit(*_owners[index].collider, _proxies[index].shape);
            return;
        }
        const std::uint64_t query = ++_query;
        ColliderGrid::ForEachCell(cells, [&](unsigned cell) {
            for (const int index : _solids.In(cell)) {
                if (std::exchange(_seenAt[index], query) != query)
                    visit(*_owners[index].collider, _proxies[index].shape);
            }
        });
        for (const int index : _movingSolids) {
            if (!AreaOf(index).Apart(area)) visit(*_owners[index].collider, _proxies[index].shape);
        }
    }

    SlideScratch& Scratch() { return _scratch; }

private:
    /// Steps, a second, that a moving solid stands still before it is filed in the grid again.
    static constexpr std::uint32_t kSettlingSteps = 60;

    /// Names a collider for as long as it stays enabled.
    struct Handle {
        int index;
        std::uint32_t serial;
        bool operator==(const Handle&) const = default;
    };
    /// What a step reads of an enabled collider, kept apart from the rest so that the step walks a compact array.
    struct Proxy {
        const Transform* transform = nullptr;
        /// Zero for a free slot.
        std::uint32_t serial = 0, version = 0;
        /// The radius of a sphere around its object's origin, whose shape is then worked out here; NaN for others.
        float radius = std::numeric_limits<float>::quiet_NaN();
        /// Of a moving solid: the step that it last changed in.
        std::uint32_t changedAt = 0;
        /// Of a moving solid: where it stands in `_movingSolids`; -1 for any other.
        int moving = -1;
        bool trigger = false, reshaped = true, moved = false, filed = false, unbounded = false;
        /// Whether it overlaps any trigger, as its owner's `touching` tells.
        bool touching = false;
        Shape shape;
        /// The cells that it reaches into now, whether or not it is filed there.
        Cells cells;
    };
    struct Owner {
        Collider* collider = nullptr;
        /// The triggers that it overlaps. Of two triggers, the younger keeps the pair.
        std::vector<Handle> touching;
    };
    /// Of a solid as its last probe left it: a part of the ground, seen from above, that holds what the solid covered
    /// then and lies apart from every trigger in its cells as they were in that step. While it stays there, in the
    /// same cells, and no trigger there changes, a probe would find nothing new.
    struct Clearing {
        Area area = Area::Nowhere();
        Cells cells;
        std::uint32_t step = 0;
    };
    struct Notice {
        Handle a, b;
        bool entered;
    };
    /// A trigger that moved or changed in this step.
    struct Change {
        /// What it covered before, where it was filed then, and covers now.
        Area before, now;
        int slot;
        bool filed;
        /// Whether it is filed afresh, behind those already in its cells, so that a probe may meet it in another order.
        bool refiled;
    };

    /// Takes in a move or a change of shape; false when there was none. The step files a trigger afresh.
    bool Refresh(int index) {
        if (!HasChanged(_proxies[index])) return false;
        Reread(index);
        return true;
    }
    static bool HasChanged(const Proxy& proxy) { return proxy.transform->Version() != proxy.version || proxy.reshaped; }
    bool Reread(int index);
    /// Whether two shapes have equal coordinates, so that every test reads them alike; a NaN is never equal.
    static bool SameShape(const Shape& a, const Shape& b) {
        return a.isBox == b.isBox && a.center == b.center && a.half == b.half && a.axis == b.axis;
    }
    void MarkMoved(int index);
    bool IsLive(Handle handle) const { return _proxies[handle.index].serial == handle.serial; }

    void Stir(const Cells& cells);
    void Unfile(int index);
    void SetUnbounded(Proxy& proxy, bool unbounded);
    void File(int index);
    void PlaceSolid(int index, Cells cells);
    void StartMoving(int index);
    void Settle(int index);
    /// What it covers seen from above: kept for a trigger, worked out for a solid.
    Area AreaOf(int index) const { return _proxies[index].trigger ? _areas[index] : Area::Of(_proxies[index].shape); }
    bool MeetsAChange(int index, std::uint64_t bits) const;
    bool Differs(int index, const Area& area, const Change& change) const;
    bool StaysClear(const Clearing& clearing, const Cells& cells, const Area& area) const;
    void Probe(int index);
    void Tell(Handle listener, Handle other, bool entered);
    const std::vector<int>& SolidsUnderBodies();
    void MoveBodies();
    void RereadTriggers();
    void RereadTrigger(int index);
    void GatherProbes();
    void Step();

    Clock& _clock;
    std::vector<Proxy> _proxies;
    /// By slot, what a trigger covers seen from above.
    std::vector<Area> _areas;
    std::vector<Owner> _owners;
    /// By slot, of the solids.
    std::vector<Clearing> _clearings;
    std::vector<int> _free;
    /// The slots of the enabled triggers and solids, in order.
    std::vector<int> _triggerSlots, _solidSlots;
    TriggerGrid _triggers;
    ColliderGrid _solids;
    /// The slots of the solids that have left their cells lately, which the grid of solids leaves out.
    std::vector<int> _movingSolids;
    /// The step in which a trigger in that cell last changed.
    std::array<std::uint32_t, ColliderGrid::kCellCount> _stirredAt{};
    /// The last step in which any cell was stirred.
    std::uint32_t _lastStirredAt = 0;
    /// The colliders read again since the last probes.
    std::vector<int> _moved;
    std::vector<int> _probes;
    /// By slot, the last search that came upon it, so that a search meets each collider once.
    std::vector<std::uint64_t> _seenAt;
    std::uint32_t _step = 0, _serial = 0;
    std::uint64_t _query = 0;
    int _unboundedSolids = 0;
    std::vector<RigidBody*> _bodies;
    std::vector<std::uint64_t> _bodyHierarchies;
    std::vector<int> _underBodies;
    bool _underBodiesStale = true;
    std::vector<Handle> _found;
    std::vector<Notice> _notices;
    /// The triggers that moved or changed in this step, in the order of their slots.
    std::vector<Change> _changes;
    static constexpr std::size_t kChangeBits = 64;
    /// By cell, of this step: a bit for each change that was or is filed there, by its place in `_changes`; the last
    /// bit for every change from there on.
    std::array<std::uint64_t, ColliderGrid::kCellCount> _changesIn{};
    /// The cells with a bit in `_changesIn`.
    std::vector<int> _changedCells;
    /// By slot, the bits of the changes that it has been checked against in this step's search.
    std::vector<std::uint64_t> _checked;
    SlideScratch _scratch;
    Connections _frame;
};

}  // namespace Norvane::Engine
