#include "platform/physics/physics_world.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : _clock(runtime.GetClock()) {
    _frame += runtime.EveryFrame(FramePhase::Physics, [this] { Step(); });
    _frame += runtime.EveryFrame(FramePhase::Completions, [this] {
        for (RigidBody* body : _bodies) body->Interpolate(_clock.FixedStepFraction());
    });
}

void PhysicsWorld::Add(Collider& collider) {
    if (_free.empty()) {
        _free.push_back(static_cast<int>(_proxies.size()));
        _proxies.emplace_back();
        _owners.emplace_back();
        _seenAt.push_back(0);
        _checked.push_back(0);
        _areas.emplace_back();
        _clearings.emplace_back();
    }
    collider._proxy = _free.back();
    _free.pop_back();
    _proxies[collider._proxy] = {
        .transform = &collider.GetTransform(), .serial = ++_serial, .trigger = collider._trigger};
    _owners[collider._proxy].collider = &collider;
    _clearings[collider._proxy] = {};
    std::vector<int>& kind = collider._trigger ? _triggerSlots : _solidSlots;
    kind.insert(std::ranges::upper_bound(kind, collider._proxy), collider._proxy);
    _underBodiesStale = true;
    Reshape(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._proxy < 0) return;
    const int index = std::exchange(collider._proxy, -1);
    Unfile(index);
    SetUnbounded(_proxies[index], false);
    std::erase(_proxies[index].trigger ? _triggerSlots : _solidSlots, index);
    _proxies[index] = {};
    _owners[index] = {};
    _free.push_back(index);
    _underBodiesStale = true;
}

void PhysicsWorld::Reshape(const Collider& collider) {
    Proxy& proxy = _proxies[collider._proxy];
    proxy.reshaped = true;
    const bool centered = typeid(collider) == typeid(SphereCollider) && collider._center == Vec3(0);
    proxy.radius =
        centered ? static_cast<const SphereCollider&>(collider).Radius() : std::numeric_limits<float>::quiet_NaN();
}

void PhysicsWorld::Add(RigidBody& body) {
    _bodies.push_back(&body);
    _underBodiesStale = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(_bodies, &body);
    _underBodiesStale = true;
}

/// Takes in the move or change of shape that `HasChanged` saw, and places a solid afresh; false where a trigger came
/// out as it was, as when an object only turns round a sphere's center. Worked out from what it has at hand, as every
/// collider that moves comes here in every step.
bool PhysicsWorld::Reread(int index) {
    Proxy& proxy = _proxies[index];
    const Transform& transform = *proxy.transform;
    proxy.version = transform.Version();
    const bool reshaped = std::exchange(proxy.reshaped, false);
    Shape shape;
    if (!std::isnan(proxy.radius) && !transform.Parent()) {
        // The commonest case, worked out here as the collider would.
        shape = {transform.LocalPosition(), Vec3(ScaledRadius(proxy.radius, transform.LocalScale()))};
    } else {
        shape = _owners[index].collider->WorldShape();
    }
    // A shape that is as it was overlaps what it did: should anything near it change, the step probes it still.
    const auto same = [&] { return !reshaped && SameShape(proxy.shape, shape); };
    if (proxy.trigger) {
        if (proxy.filed && same()) return false;
        proxy.shape = shape;
        MarkMoved(index);
        _areas[index] = Area::Of(shape);
        return true;
    }
    // Where its area could not be bounded, or more than that. Far beyond any scene, it is looked at everywhere.
    const Vec2 reach = shape.Reach();
    SetUnbounded(proxy, !(std::max({std::abs(shape.center.x), std::abs(shape.center.z), reach.x, reach.y}) < 1e30f));
    const Cells cells = ColliderGrid::CellsOf(OnGround(shape.center), reach);
    // Touching nothing, where its last probe left it clear, it would find nothing; should a trigger near it change
    // later in the step, the step probes it still.
    const bool moved = (proxy.touching || !StaysClear(_clearings[index], cells, Area::Of(shape))) && !same();
    proxy.shape = shape;
    if (moved) MarkMoved(index);
    if (proxy.moving >= 0) {
        proxy.cells = cells;
        proxy.changedAt = _step;
    } else if (!proxy.filed || cells != proxy.cells) {
        PlaceSolid(index, cells);
    }
    return true;
}

/// Of a trigger that changes: marks the cells that it leaves or comes to with the change's bit, as `_changes` is to
/// hold it next.
void PhysicsWorld::Stir(const Cells& cells) {
    const std::uint64_t bit = std::uint64_t{1} << std::min(_changes.size(), kChangeBits - 1);
    ColliderGrid::ForEachCell(cells, [&](unsigned cell) {
        _stirredAt[cell] = _step;
        if (std::exchange(_changesIn[cell], _changesIn[cell] | bit) == 0)
            _changedCells.push_back(static_cast<int>(cell));
    });
    _lastStirredAt = _step;
}

/// Takes it out of its grid, or out of the moving solids.
void PhysicsWorld::Unfile(int index) {
    Proxy& proxy = _proxies[index];
    if (const int at = std::exchange(proxy.moving, -1); at >= 0) {
        const int last = _movingSolids.back();
        _movingSolids[at] = last;
        _movingSolids.pop_back();
        if (last != index) _proxies[last].moving = at;
    }
    if (!std::exchange(proxy.filed, false)) return;
    if (proxy.trigger) {
        _triggers.Unfile(index, proxy.cells);
    } else {
        _solids.Unfile(index, proxy.cells);
    }
}

/// Of a solid whose shape has no bounds, which a body then has to look at wherever it is.
void PhysicsWorld::SetUnbounded(Proxy& proxy, bool unbounded) {
    if (std::exchange(proxy.unbounded, unbounded) != unbounded) _unboundedSolids += unbounded ? 1 : -1;
}

/// Files a trigger afresh, stirring the cells that it leaves and those that it comes to.
void PhysicsWorld::File(int index) {
    Proxy& proxy = _proxies[index];
    const Cells cells = ColliderGrid::CellsOf(proxy.shape);
    if (proxy.filed) Stir(proxy.cells);
    if (proxy.filed && cells != proxy.cells) Unfile(index);
    proxy.cells = cells;
    if (std::exchange(proxy.filed, true)) return _triggers.Cover(index, cells, _areas[index]);
    _triggers.File({_areas[index], index, proxy.serial}, cells);
    Stir(cells);
}

/// Files a solid that is new, or has left the cells that it was filed in: a solid that stays in its cells stays filed
/// there, and one that leaves them is kept among the moving solids, so that a solid that moves in every step is filed
/// in none.
void PhysicsWorld::PlaceSolid(int index, Cells cells) {
    Proxy& proxy = _proxies[index];
    if (proxy.filed) {
        Unfile(index);
        proxy.cells = cells;
        StartMoving(index);
        return;
    }
    proxy.cells = cells;
    proxy.filed = true;
    _solids.File(index, cells);
}

void PhysicsWorld::StartMoving(int index) {
    Proxy& proxy = _proxies[index];
    proxy.moving = static_cast<int>(_movingSolids.size());
    proxy.changedAt = _step;
    _movingSolids.push_back(index);
}

/// Files a moving solid that has stood still a while in the grid again.
void PhysicsWorld::Settle(int index) {
    Unfile(index);
    Proxy& proxy = _proxies[index];
    proxy.filed = true;
    _solids.File(index, proxy.cells);
}

/// Whether one of the changes of this step that `bits` names may have left a collider that stayed where it was
/// otherwise than its list of those it overlaps says. Only a change that shares a cell with it, where the trigger was
/// or is now, can: one that shares none is neither met in its probe nor listed.
bool PhysicsWorld::MeetsAChange(int index, std::uint64_t bits) const {
    const Area area = AreaOf(index);
    const Change* const changes = _changes.data();
    for (; bits != 0; bits &= bits - 1) {
        const auto first = static_cast<std::size_t>(std::countr_zero(bits));
        // The last bit stands for every change from there on.
        const std::size_t last = first + 1 < kChangeBits ? first + 1 : _changes.size();
        for (std::size_t i = first; i < last; ++i) {
            if (Differs(index, area, changes[i])) return true;
        }
    }
    return false;
}

/// Whether a collider that stayed where it was may have begun or ceased to overlap a trigger that changed in this
/// step, or may meet it in another order: whether what that trigger covered before or covers now leaves it otherwise
/// than its list of those it overlaps says. Anything else that it overlaps is as it was at its last probe, so probing
/// it again for that change would only find the same.
bool PhysicsWorld::Differs(int index, const Area& area, const Change& change) const {
    const bool now = !area.Apart(change.now);
    if (!now && !(change.filed && !area.Apart(change.before))) return false;
    const Proxy& proxy = _proxies.data()[index];
    const Proxy& other = _proxies.data()[change.slot];
    // Of two triggers, the younger keeps the pair, and is probed itself.
    if (proxy.trigger && other.serial >= proxy.serial) return false;
    const bool overlaps = now && other.transform != proxy.transform && proxy.shape.Overlaps(other.shape);
    const std::vector<Handle>& touching = _owners.data()[index].touching;
    const bool touched = std::ranges::find(touching, Handle{change.slot, other.serial}) != touching.end();
    return overlaps != touched || (overlaps && change.refiled);
}

/// Of a collider read again: it is to be probed.
void PhysicsWorld::MarkMoved(int index) {
    if (!std::exchange(_proxies[index].moved, true)) _moved.push_back(index);
}

/// Whether a solid that touches nothing still stands where its last probe left it clear.
bool PhysicsWorld::StaysClear(const Clearing& clearing, const Cells& cells, const Area& area) const {
    if (!(std::bit_cast<std::uint64_t>(clearing.cells) == std::bit_cast<std::uint64_t>(cells)) ||
        !clearing.area.Holds(area))
        return false;
    // Mostly no trigger has changed anywhere since.
    if (_lastStirredAt <= clearing.step) return true;
    bool stirred = false;
    ColliderGrid::ForEachCell(cells, [&](unsigned cell) { stirred |= _stirredAt[cell] > clearing.step; });
    return !stirred;
}

void PhysicsWorld::Probe(int index) {
    Proxy& proxy = _proxies[index];
    const Area area = proxy.trigger ? _areas[index] : Area::Of(proxy.shape);
    Clearing* const clearing = proxy.trigger ? nullptr : &_clearings[index];
    // Touching nothing, where no trigger is filed, it finds nothing.
    if (!proxy.touching) {
        bool near = false;
        ColliderGrid::ForEachCell(proxy.cells, [&](unsigned cell) { near |= _triggers.Filled(cell); });
        if (!near) {
            if (clearing) *clearing = {Area::Everywhere(), proxy.cells, _step};
            return;
        }
    }
    const auto has = [](const std::vector<Handle>& list, Handle one) {
        return std::ranges::find(list, one) != list.end();
    };
    _found.clear();
    const Proxy* const proxies = _proxies.data();
    // What lies apart seen from above cannot overlap; the grid holds that of each trigger at hand, so that only those
    // that come near are read.
    Area clear = Area::Everywhere();
    bool open = clearing != nullptr;
    ColliderGrid::ForEachCell(proxy.cells, [&](unsigned cell) {
        for (const TriggerGrid::Entry& entry : _triggers.In(cell)) {
            if (proxy.trigger && entry.serial >= proxy.serial) continue;
            if (area.Apart(entry.area)) {
                // Once something near it overlaps, nothing is left clear to narrow.
                if (open) clear.KeepApart(area, entry.area);
                continue;
            }
            clear = Area::Nowhere();
            open = false;
            const Proxy& other = proxies[entry.slot];
            if (other.transform == proxy.transform || !proxy.shape.Overlaps(other.shape)) continue;
            // A trigger filed in several of its cells is taken once, where it is first met.
            const Handle found{entry.slot, entry.serial};
            if (!has(_found, found)) _found.push_back(found);
        }
    });
    if (clearing) *clearing = {clear, proxy.cells, _step};
    // Found touching nothing, as it was: its owner need not be read.
    if (_found.empty() && !proxy.touching) return;
    std::vector<Handle>& touching = _owners[index].touching;
    if (_found == touching) return;

    const Handle self{index, proxy.serial};
    for (const Handle other : touching) {
        if (!has(_found, other)) _notices.push_back({other, self, false});
    }
    for (const Handle other : _found) {
        if (!has(touching, other)) _notices.push_back({other, self, true});
    }
    touching = _found;
    proxy.touching = !touching.empty();
}

void PhysicsWorld::Tell(Handle listener, Handle other, bool entered) {
    if (!IsLive(listener) || !IsLive(other)) return;
    Collider& collider = *_owners[other.index].collider;
    const auto& components = _owners[listener.index].collider->GetObject().Components();
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        CallAndLog([&] { entered ? component.WhenTriggerEntered(collider) : component.WhenTriggerExited(collider); });
    }
}

/// The solids that move with a body, found again once the colliders, the bodies or what lies below them change.
const std::vector<int>& PhysicsWorld::SolidsUnderBodies() {
    bool stale = std::exchange(_underBodiesStale, false) || _bodyHierarchies.size() != _bodies.size();
    _bodyHierarchies.resize(_bodies.size());
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        stale |=
            std::exchange(_bodyHierarchies[i], _bodies[i]->GetTransform().HierarchyVersion()) != _bodyHierarchies[i];
    }
    if (!stale) return _underBodies;
    _underBodies.clear();
    for (const int index : _solidSlots) {
        const Transform& transform = *_proxies[index].transform;
        if (std::ranges::any_of(_bodies,
                                [&](const RigidBody* body) { return transform.IsUnder(body->GetTransform()); }))
            _underBodies.push_back(index);
    }
    return _underBodies;
}

/// The solids first, so that the bodies slide along them where they are now; a body's own move changes only what lies
/// below it. Every collider is looked at in every step, so this reads the slots directly.
void PhysicsWorld::MoveBodies() {
    Proxy* const proxies = _proxies.data();
    if (_movingSolids.empty()) {
        // Mostly so: then none can settle in this step, as one that starts to move now has only just changed.
        for (const int index : _solidSlots) {
            if (HasChanged(proxies[index])) Reread(index);
        }
    } else {
        for (const int index : _solidSlots) {
            const Proxy& proxy = proxies[index];
            if (HasChanged(proxy)) {
                Reread(index);
            } else if (proxy.moving >= 0 && _step - proxy.changedAt >= kSettlingSteps) {
                Settle(index);
            }
        }
    }
    for (RigidBody* body : _bodies) {
        const std::uint32_t version = body->GetTransform().Version();
        body->Step();
        if (body->GetTransform().Version() == version) continue;
        for (const int index : SolidsUnderBodies()) Refresh(index);
    }
}

void PhysicsWorld::RereadTriggers() {
    _changes.clear();
    // Mostly few have changed: the loop only looks, and leaves the rest to a call.
    const Proxy* const proxies = _proxies.data();
    for (const int index : _triggerSlots) {
        if (HasChanged(proxies[index])) RereadTrigger(index);
    }
}

/// Files a trigger that has changed afresh, and keeps the change for the probes.
void PhysicsWorld::RereadTrigger(int index) {
    const Proxy& proxy = _proxies[index];
    const Area before = _areas[index];
    const bool filed = proxy.filed;
    const Cells cells = proxy.cells;
    if (!Reread(index)) return;
    File(index);
    _changes.push_back({before, _areas[index], index, filed, !filed || proxy.cells != cells});
}

/// In the order of their slots, what has moved or changed, and what a trigger that did may have begun or ceased to
/// overlap.
void PhysicsWorld::GatherProbes() {
    // Of a collider that was read again and then went, the slot may be free, or taken by another since and listed
    // twice: the probes take only a slot still marked as moved, once.
    std::swap(_probes, _moved);
    _moved.clear();
    if (!_changedCells.empty()) {
        const std::uint64_t query = ++_query;
        // Met in each of its cells that a change was or is filed in, each collider is checked against each such change
        // once. The slots are read directly, as this meets every collider near a change.
        std::uint64_t* const seenAt = _seenAt.data();
        std::uint64_t* const checked = _checked.data();
        Proxy* const proxies = _proxies.data();
        const auto consider = [&](int index, std::uint64_t changes) {
            if (std::exchange(seenAt[index], query) != query) checked[index] = 0;
            changes &= ~std::exchange(checked[index], checked[index] | changes);
            if (changes == 0 || proxies[index].moved || !MeetsAChange(index, changes)) return;
            proxies[index].moved = true;
            _probes.push_back(index);
        };
        for (const int cell : _changedCells) {
            const std::uint64_t changes = _changesIn.data()[cell];
            for (const TriggerGrid::Entry& entry : _triggers.In(cell)) consider(entry.slot, changes);
            for (const int index : _solids.In(cell)) consider(index, changes);
        }
        for (const int index : _movingSolids) {
            std::uint64_t changes = 0;
            ColliderGrid::ForEachCell(_proxies[index].cells, [&](unsigned cell) { changes |= _changesIn[cell]; });
            consider(index, changes);
        }
        for (const int cell : _changedCells) _changesIn[cell] = 0;
        _changedCells.clear();
    }
    // Mostly in order already: the slots of what moved, as the step read them.
    if (!std::ranges::is_sorted(_probes)) std::ranges::sort(_probes);
}

void PhysicsWorld::Step() {
    ++_step;
    MoveBodies();
    RereadTriggers();
    GatherProbes();
    for (const int index : _probes) {
        if (std::exchange(_proxies[index].moved, false)) Probe(index);
    }
    // Exits go first, so that stepping from one trigger into the next reads in that order.
    for (const bool entered : {false, true}) {
        for (const Notice& notice : _notices) {
            if (notice.entered != entered) continue;
            Tell(notice.a, notice.b, entered);
            Tell(notice.b, notice.a, entered);
        }
    }
    _notices.clear();
}

}  // namespace Norvane::Engine
