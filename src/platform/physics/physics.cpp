#include "platform/physics/physics.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

namespace {

/// A sphere's radius in the world, under the scale of its object.
float ScaledRadius(float radius, Vec3 scale) {
    scale = glm::abs(scale);
    return std::abs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
}

}  // namespace

/// A solid that a circle touches or nears, seen from where it stands.
struct Contact {
    Vec2 normal;
    /// From the circle's middle.
    float distance;
    /// By a flat side of a box, or by one of its upright edges; a round solid is neither.
    bool side, edge;
};

/// What a body's slide works with, kept from step to step so that a step allocates nothing.
struct SlideScratch {
    /// The solids near the body.
    std::vector<Shape> near;
    std::vector<Contact> touched, sides;
    std::vector<Vec2> normals;
};

/// Knows the enabled colliders and bodies. Colliders are filed in two grids that wrap round, one of triggers and one
/// of solids. A collider looks for triggers only when it has moved, or a trigger in its cells has; a body looks for
/// solids only in the cells that its move can reach. A collider is read again only when its transform or its shape
/// has changed.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime) : _clock(runtime.GetClock()) {
        _frame += runtime.EveryFrame(FramePhase::Physics, [this] { Step(); });
        _frame += runtime.EveryFrame(FramePhase::Completions, [this] {
            for (RigidBody* body : _bodies) body->Interpolate(_clock.FixedStepFraction());
        });
    }

    void Add(Collider& collider) {
        if (_free.empty()) {
            _free.push_back(static_cast<int>(_proxies.size()));
            _proxies.emplace_back();
            _owners.emplace_back();
            _seenAt.push_back(0);
        }
        collider._proxy = _free.back();
        _free.pop_back();
        _proxies[collider._proxy] = {
            .transform = &collider.GetTransform(), .serial = ++_serial, .trigger = collider._trigger};
        _owners[collider._proxy].collider = &collider;
        std::vector<int>& kind = collider._trigger ? _triggerSlots : _solidSlots;
        kind.insert(std::ranges::upper_bound(kind, collider._proxy), collider._proxy);
        _underBodiesStale = true;
        Reshape(collider);
    }

    void Remove(Collider& collider) {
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

    void Reshape(const Collider& collider) {
        Proxy& proxy = _proxies[collider._proxy];
        proxy.reshaped = true;
        const bool centered = typeid(collider) == typeid(SphereCollider) && collider._center == Vec3(0);
        proxy.radius =
            centered ? static_cast<const SphereCollider&>(collider).Radius() : std::numeric_limits<float>::quiet_NaN();
    }

    void Add(RigidBody& body) {
        _bodies.push_back(&body);
        _underBodiesStale = true;
    }

    void Remove(RigidBody& body) {
        std::erase(_bodies, &body);
        _underBodiesStale = true;
    }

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
        const Cells cells = CellsOf(area);
        // Where the cells would take longer to look through than all the solids, or some solid may be anywhere.
        if (!area.Bounded() || _unboundedSolids > 0 ||
            (cells.right - cells.left + 1) * (cells.far - cells.near + 1) > std::ssize(_solidSlots)) {
            for (const int index : _solidSlots) visit(*_owners[index].collider, _proxies[index].shape);
            return;
        }
        const std::uint64_t query = ++_query;
        ForEachCell(cells, [&](unsigned cell) {
            for (const int index : _solids[cell]) {
                if (std::exchange(_seenAt[index], query) != query)
                    visit(*_owners[index].collider, _proxies[index].shape);
            }
        });
    }

    SlideScratch& Scratch() { return _scratch; }

private:
    static constexpr int kCellsAcross = 64;
    static constexpr float kCellSize = 4;

    struct Cells {
        int left = 0, near = 0, right = -1, far = -1;
        bool operator==(const Cells&) const = default;
    };
    /// Names a collider for as long as it stays enabled.
    struct Handle {
        int index;
        std::uint32_t serial;
        bool operator==(const Handle&) const = default;
    };
    /// What a shape covers seen from above, with some slack for the rounding of the overlap tests.
    struct Area {
        Vec2 low{0}, high{0};
        /// False for NaN, so that such a shape is always probed.
        bool Apart(const Area& other) const {
            return high.x < other.low.x || other.high.x < low.x || high.y < other.low.y || other.high.y < low.y;
        }
        bool Bounded() const { return std::isfinite(low.x + low.y + high.x + high.y); }
    };
    /// What a step reads of an enabled collider, kept apart from the rest so that the step walks a compact array.
    struct Proxy {
        const Transform* transform = nullptr;
        /// Zero for a free slot.
        std::uint32_t serial = 0, version = 0;
        /// The radius of a sphere around its object's origin, whose shape is then worked out here; NaN for others.
        float radius = std::numeric_limits<float>::quiet_NaN();
        bool trigger = false, reshaped = true, moved = false, filed = false, unbounded = false;
        Shape shape;
        Area area;
        Cells cells;
    };
    struct Owner {
        Collider* collider = nullptr;
        /// The triggers that it overlaps. Of two triggers, the younger keeps the pair.
        std::vector<Handle> touching;
    };
    struct Notice {
        Handle a, b;
        bool entered;
    };

    static Area AreaOf(const Shape& shape) {
        const Vec2 center = OnGround(shape.center), reach = shape.Reach();
        const float slack = 1e-3f + 1e-5f * std::max({std::abs(center.x), std::abs(center.y), reach.x, reach.y});
        return {center - reach - slack, center + reach + slack};
    }

    static int CellAt(float coordinate) {
        // The offset makes truncation round down; the comparisons also catch NaN.
        constexpr float kLimit = 8192;
        const float cell = coordinate * (1 / kCellSize) + kLimit;
        return static_cast<int>(cell > 0 ? std::min(cell, 2 * kLimit) : 0);
    }

    /// Of a shape seen from above: its center and how far it reaches.
    static Cells CellsOf(Vec2 center, Vec2 reach) {
        const int left = CellAt(center.x - reach.x), near = CellAt(center.y - reach.y);
        return {left, near, std::min(CellAt(center.x + reach.x), left + kCellsAcross - 1),
                std::min(CellAt(center.y + reach.y), near + kCellsAcross - 1)};
    }

    static Cells CellsOf(const Area& area) {
        const int left = CellAt(area.low.x), near = CellAt(area.low.y);
        return {left, near, std::min(CellAt(area.high.x), left + kCellsAcross - 1),
                std::min(CellAt(area.high.y), near + kCellsAcross - 1)};
    }

    template <class Visit>
    static void ForEachCell(const Cells& cells, Visit visit) {
        for (unsigned z = cells.near; static_cast<int>(z) <= cells.far; ++z) {
            for (unsigned x = cells.left; static_cast<int>(x) <= cells.right; ++x) {
                visit(z % kCellsAcross * kCellsAcross + x % kCellsAcross);
            }
        }
    }

    /// Takes in a move or a change of shape; false when there was none. The step files a trigger afresh.
    bool Refresh(int index) {
        if (!HasChanged(_proxies[index])) return false;
        Reread(index);
        return true;
    }

    static bool HasChanged(const Proxy& proxy) { return proxy.transform->Version() != proxy.version || proxy.reshaped; }

    /// Takes in the move or change of shape that `HasChanged` saw, and files a solid afresh.
    void Reread(int index) {
        Proxy& proxy = _proxies[index];
        const Transform& transform = *proxy.transform;
        proxy.version = transform.Version();
        proxy.reshaped = false;
        if (!std::exchange(proxy.moved, true)) _moved.push_back(index);
        if (!std::isnan(proxy.radius) && !transform.Parent()) {
            // The commonest case, worked out here as the collider would.
            const Vec3 center = transform.LocalPosition();
            proxy.shape = {center, Vec3(ScaledRadius(proxy.radius, transform.LocalScale()))};
        } else {
            proxy.shape = _owners[index].collider->WorldShape();
        }
        proxy.area = AreaOf(proxy.shape);
        if (!proxy.trigger) FileSolid(index);
    }

    bool IsLive(Handle handle) const { return _proxies[handle.index].serial == handle.serial; }

    void Stir(const Cells& cells) {
        ForEachCell(cells, [&](unsigned cell) {
            if (std::exchange(_stirredAt[cell], _step) != _step) _stirred.push_back(static_cast<int>(cell));
        });
    }

    void Unfile(int index) {
        Proxy& proxy = _proxies[index];
        if (!std::exchange(proxy.filed, false)) return;
        auto& grid = proxy.trigger ? _triggers : _solids;
        ForEachCell(proxy.cells, [&](unsigned cell) { std::erase(grid[cell], index); });
    }

    /// Of a solid whose shape has no bounds, which a body then has to look at wherever it is.
    void SetUnbounded(Proxy& proxy, bool unbounded) {
        if (std::exchange(proxy.unbounded, unbounded) != unbounded) _unboundedSolids += unbounded ? 1 : -1;
    }

    void File(int index) {
        Proxy& proxy = _proxies[index];
        const Cells cells = CellsOf(OnGround(proxy.shape.center), proxy.shape.Reach());
        if (proxy.filed) Stir(proxy.cells);
        if (proxy.filed && cells != proxy.cells) Unfile(index);
        proxy.cells = cells;
        if (std::exchange(proxy.filed, true)) return;
        ForEachCell(cells, [&](unsigned cell) { _triggers[cell].push_back(index); });
        Stir(cells);
    }

    void FileSolid(int index) {
        Proxy& proxy = _proxies[index];
        SetUnbounded(proxy, !proxy.area.Bounded());
        const Cells cells = CellsOf(OnGround(proxy.shape.center), proxy.shape.Reach());
        if (proxy.filed && cells == proxy.cells) return;
        Unfile(index);
        proxy.cells = cells;
        proxy.filed = true;
        ForEachCell(cells, [&](unsigned cell) { _solids[cell].push_back(index); });
    }

    /// Whether a collider that stayed where it was may have begun or ceased to overlap a trigger that changed in this
    /// step: whether it meets what that trigger covered before or covers now. Anything else that it overlaps is as it
    /// was at its last probe, so probing it again would only find the same.
    bool MeetsAChange(const Area& area) const {
        return std::ranges::any_of(_changes, [&](const Area& change) { return !area.Apart(change); });
    }

    void Probe(int index) {
        const Proxy& proxy = _proxies[index];
        const auto has = [](const std::vector<Handle>& list, Handle one) {
            return std::ranges::find(list, one) != list.end();
        };
        _found.clear();
        const Proxy* const proxies = _proxies.data();
        std::uint64_t* const seenAt = _seenAt.data();
        // A trigger filed in several of its cells is looked at once.
        const std::uint64_t query = ++_query;
        ForEachCell(proxy.cells, [&](unsigned cell) {
            for (const int candidate : _triggers[cell]) {
                if (std::exchange(seenAt[candidate], query) == query) continue;
                const Proxy& other = proxies[candidate];
                if (proxy.trigger && other.serial >= proxy.serial) continue;
                // What lies apart seen from above cannot overlap; that costs less to see than the shapes' own test.
                if (proxy.area.Apart(other.area) || !proxy.shape.Overlaps(other.shape)) continue;
                if (other.transform != proxy.transform) _found.push_back({candidate, other.serial});
            }
        });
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
    }

    void Tell(Handle listener, Handle other, bool entered) {
        if (!IsLive(listener) || !IsLive(other)) return;
        Collider& collider = *_owners[other.index].collider;
        const auto& components = _owners[listener.index].collider->GetObject().Components();
        for (std::size_t i = 0, count = components.size(); i < count; ++i) {
            Component& component = *components[i];
            if (!component.IsActiveAndEnabled()) continue;
            CallAndLog(
                [&] { entered ? component.WhenTriggerEntered(collider) : component.WhenTriggerExited(collider); });
        }
    }

    /// The solids that move with a body, found again once the colliders, the bodies or what lies below them change.
    const std::vector<int>& SolidsUnderBodies() {
        bool stale = std::exchange(_underBodiesStale, false) || _bodyHierarchies.size() != _bodies.size();
        _bodyHierarchies.resize(_bodies.size());
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            stale |= std::exchange(_bodyHierarchies[i], _bodies[i]->GetTransform().HierarchyVersion()) !=
                     _bodyHierarchies[i];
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

    void Step() {
        ++_step;
        // The solids first, so that the bodies slide along them where they are now; a body's own move changes only
        // what lies below it. Every collider is looked at in every step, so these loops read the slots directly.
        Proxy* const proxies = _proxies.data();
        for (const int index : _solidSlots) {
            if (HasChanged(proxies[index])) Reread(index);
        }
        for (RigidBody* body : _bodies) {
            const std::uint32_t version = body->GetTransform().Version();
            body->Step();
            if (body->GetTransform().Version() == version) continue;
            for (const int index : SolidsUnderBodies()) Refresh(index);
        }
        _changes.clear();
        for (const int index : _triggerSlots) {
            Proxy& proxy = proxies[index];
            if (!HasChanged(proxy)) continue;
            const Area before = proxy.area;
            Reread(index);
            if (proxy.filed) _changes.push_back(before);
            File(index);
            _changes.push_back(proxy.area);
        }
        // In the order of their slots, what has moved or changed, and what may have begun or ceased to overlap a
        // trigger that did.
        _probes.clear();
        for (const int index : _moved) {
            if (std::exchange(_proxies[index].moved, false)) _probes.push_back(index);
        }
        _moved.clear();
        const std::uint64_t query = ++_query;
        for (const int index : _probes) _seenAt[index] = query;
        for (const int cell : _stirred) {
            for (const auto* grid : {&_triggers, &_solids}) {
                for (const int index : (*grid)[cell]) {
                    if (std::exchange(_seenAt[index], query) != query && MeetsAChange(_proxies[index].area))
                        _probes.push_back(index);
                }
            }
        }
        _stirred.clear();
        // Mostly one, the player, or none.
        if (_probes.size() > 1) std::ranges::sort(_probes);
        for (const int index : _probes) Probe(index);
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

    Clock& _clock;
    std::vector<Proxy> _proxies;
    std::vector<Owner> _owners;
    std::vector<int> _free;
    /// The slots of the enabled triggers and solids, in order.
    std::vector<int> _triggerSlots, _solidSlots;
    std::array<std::vector<int>, kCellsAcross * kCellsAcross> _triggers, _solids;
    /// The step in which a trigger in that cell last changed.
    std::array<std::uint32_t, kCellsAcross * kCellsAcross> _stirredAt{};
    /// The cells stirred in this step.
    std::vector<int> _stirred;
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
    /// What the triggers that moved or changed in this step covered before and cover now.
    std::vector<Area> _changes;
    SlideScratch _scratch;
    Connections _frame;
};

void Collider::Fields(FieldList& field) {
    // Through the setters, so that an enabled collider is filed again.
    field.Property<bool>("trigger", [this] { return _trigger; }, [this](bool trigger) { SetTrigger(trigger); });
    field.Property<Vec3>("center", [this] { return _center; }, [this](Vec3 center) { SetCenter(center); });
}

void Collider::WhenEnabled() {
    GetModule<PhysicsWorld>().Add(*this);
}

void Collider::WhenDisabled() {
    GetModule<PhysicsWorld>().Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (std::exchange(_trigger, trigger) == trigger || _proxy < 0) return;
    WhenDisabled();
    WhenEnabled();
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_proxy >= 0) GetModule<PhysicsWorld>().Reshape(*this);
}

void SphereCollider::Fields(FieldList& field) {
    Collider::Fields(field);
    field.Property<float>("radius", [this] { return _radius; }, [this](float radius) { SetRadius(radius); });
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vec3 center = Center() == Vec3(0) ? transform.Position() : transform.TransformPoint(Center());
    return {center, Vec3(ScaledRadius(_radius, transform.Parent() ? transform.Scale() : transform.LocalScale()))};
}

void BoxCollider::Fields(FieldList& field) {
    Collider::Fields(field);
    field.Property<Vec3>("size", [this] { return _size; }, [this](Vec3 size) { SetSize(size); });
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Mat4& world = transform.WorldMatrix();
    Shape box{.center = transform.TransformPoint(Center()), .isBox = true};
    if (const Vec2 axis = Normalized(OnGround(world[0])); axis != Vec2(0)) box.axis = axis;
    // A tilted box becomes the upright one around it.
    for (int i = 0; i < 3; ++i) {
        const Vec3 edge = Vec3(world[i]) * _size[i] * 0.5f;
        box.half +=
            glm::abs(Vec3(glm::dot(OnGround(edge), box.axis), edge.y, edge.z * box.axis.x - edge.x * box.axis.y));
    }
    return box;
}

namespace {

/// Puts solids in an order of their own. Pushing out of several in turn can end in a different place for each order,
/// and the order in which colliders are found follows when they were enabled, and what was loaded before.
bool Before(const Shape& a, const Shape& b) {
    const auto key = [](const Shape& shape) {
        return std::array{shape.center.x, shape.center.z, shape.center.y,
                          shape.half.x,   shape.half.z,   shape.half.y,
                          shape.axis.x,   shape.axis.y,   shape.isBox ? 1.0f : 0.0f};
    };
    const auto one = key(a), other = key(b);
    // A total order, so that not even a NaN upsets the sort.
    return std::lexicographical_compare_three_way(one.begin(), one.end(), other.begin(), other.end(),
                                                  [](float x, float y) { return std::strong_order(x, y); }) < 0;
}

/// How far a circle at `start` moves when it tries to move that far, the solids pushing it out on the way.
Vec2 PushedAlong(Vec2 start, float radius, Vec2 move, const std::vector<Shape>& near) {
    // Strides shorter than the radius cannot carry it through a thin wall.
    const int strides = std::clamp(SaturatingCast(2 * glm::length(move) / radius), 0, 1000) + 1;
    Vec2 pushed(0);
    for (int stride = 1; stride <= strides; ++stride) {
        const Vec2 at = start + move * (static_cast<float>(stride) / strides);
        for (int round = 0; round < 4; ++round) {
            for (const Shape& solid : near) pushed += solid.PushOut(at + pushed, radius);
        }
    }
    return move + pushed;
}

/// Whether a circle there touches the box by one of its upright edges, not by a flat side.
bool TouchesAnEdge(const Shape& box, Vec2 at) {
    if (!box.isBox) return false;
    const Vec2 apart = at - OnGround(box.center), across{-box.axis.y, box.axis.x};
    return std::abs(glm::dot(apart, box.axis)) > box.half.x && std::abs(glm::dot(apart, across)) > box.half.z;
}

/// Fills `contacts` with the solids that a circle there touches or nears.
void ContactsOf(Vec2 at, float reach, const std::vector<Shape>& near, std::vector<Contact>& contacts) {
    contacts.clear();
    for (const Shape& solid : near) {
        const Vec2 push = solid.PushOut(at, reach);
        if (push == Vec2(0)) continue;
        const bool edge = TouchesAnEdge(solid, at);
        contacts.push_back({.normal = Normalized(push),
                            .distance = reach - glm::length(push),
                            .side = solid.isBox && !edge,
                            .edge = edge});
    }
}

/// What is left of a move once the solids that a circle touches have taken away what heads into them: nothing in a
/// corner that it is pressed into. A body pushed along one side into the edge of another that stands out beyond it
/// would otherwise stay pressed against both. An edge that stands out a little beyond a side that it heads into is a
/// step, not a corner: it takes nothing away, the side goes on taking its share until the body is round, and the
/// body slips round the edge as round a post.
Vec2 AlongTheContacts(Vec2 at, float radius, Vec2 move, SlideScratch& scratch) {
    constexpr float kSkin = 0.02f;
    // Of the body's girth, how far an edge may stand out beyond the side and still be a step.
    constexpr float kStep = 0.75f;
    auto& [near, touched, sides, normals] = scratch;
    ContactsOf(at, radius + kSkin, near, touched);
    normals.clear();
    sides.clear();
    if (std::ranges::any_of(touched, &Contact::edge)) ContactsOf(at, 2 * radius, near, sides);
    for (const Contact& contact : touched) {
        const auto side = std::ranges::find_if(sides, [&](const Contact& side) {
            const float standsOut = side.distance - contact.distance * glm::dot(side.normal, contact.normal);
            return side.side && glm::dot(move, side.normal) < 0 && glm::dot(side.normal, contact.normal) > 0 &&
                   standsOut > -kSkin && standsOut < kStep * radius;
        });
        if (!contact.edge || side == sides.end()) {
            normals.push_back(contact.normal);
        } else if (std::ranges::find(normals, side->normal) == normals.end()) {
            normals.push_back(side->normal);
        }
    }
    Vec2 left = move;
    for (std::size_t round = 0; round <= normals.size() && round < 4; ++round) {
        const Vec2* deepest = nullptr;
        float most = -1e-6f;
        for (const Vec2& normal : normals) {
            if (const float into = glm::dot(left, normal); into < most) most = into, deepest = &normal;
        }
        if (!deepest) return glm::dot(left, move) > 0 ? left : Vec2(0);
        left -= most * *deepest;
    }
    return Vec2(0);
}

/// How far a body, seen from above as a circle, moves when it tries to move that far. A flat side takes away what
/// heads into it; a round solid, such as a tree, turns the whole move along its rim, so that the body slips past it
/// at its own speed instead of stopping on it.
Vec2 Slide(const Transform& body, const Shape& shape, Vec2 move) {
    constexpr float kTouching = 1e-3f;
    const float radius = std::max({shape.half.x, shape.half.z, 0.01f}), distance = glm::length(move);
    const Vec2 start = OnGround(shape.center);
    PhysicsWorld& world = GetModule<PhysicsWorld>();
    SlideScratch& scratch = world.Scratch();
    std::vector<Shape>& near = scratch.near;
    near.clear();
    // With the slack of the test below.
    const float reach = distance + 3 * radius,
                slack = 1e-3f + 1e-5f * std::max({std::abs(start.x), std::abs(start.y), reach});
    world.ForEachSolidNear(start - reach - slack, start + reach + slack,
                           [&](const Collider& collider, const Shape& solid) {
                               const Vec2 gap = glm::abs(OnGround(solid.center) - start) - solid.Reach();
                               if (std::max(gap.x, gap.y) > reach) return;
                               if (solid.Top() <= shape.Bottom() + kStepHeight || solid.Bottom() >= shape.Top()) return;
                               if (!collider.GetTransform().IsUnder(body)) near.push_back(solid);
                           });
    std::ranges::sort(near, Before);

    Vec2 moved = PushedAlong(start, radius, move, near);
    if (distance <= 0) return moved;
    // Pressed against the sides that it touches, it goes the way that they leave it, if it gets further that way:
    // pushed straight into a side and the edge of a step beside it, it would only shake where it stands.
    if (const Vec2 along = AlongTheContacts(start, radius, move, scratch); along != Vec2(0) && along != move) {
        const Vec2 way = Normalized(along);
        if (const Vec2 slid = PushedAlong(start, radius, along, near); glm::dot(slid, way) > glm::dot(moved, way))
            moved = slid;
    }
    // Of the round solids that it touches and heads into, the nearest turns it.
    std::optional<Vec2> normal;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Shape& solid : near) {
        if (solid.isBox) continue;
        const Vec2 away = start + moved - OnGround(solid.center);
        const float apart = glm::length(away), gap = apart - solid.half.x - radius;
        if (apart <= 0 || gap > kTouching || gap >= nearest || glm::dot(move, away) >= 0) continue;
        nearest = gap;
        normal = away / apart;
    }
    if (!normal) return moved;
    Vec2 along = move - glm::dot(move, *normal) * *normal;
    // Straight at its middle, it goes round by the left.
    if (glm::length(along) < distance * 1e-3f) along = {-normal->y, normal->x};
    const Vec2 turned = PushedAlong(start, radius, Normalized(along) * distance, near);
    return glm::length(turned) > glm::length(moved) ? turned : moved;
}

}  // namespace

void RigidBody::WhenEnabled() {
    GetModule<PhysicsWorld>().Add(*this);
}

void RigidBody::WhenDisabled() {
    GetModule<PhysicsWorld>().Remove(*this);
    _wanted.reset();
}

Vec3 RigidBody::Position() const {
    const Vec3 shown = GetTransform().Position();
    return _shown == shown ? _position : shown;
}

void RigidBody::SetPosition(Vec3 position) {
    _previous = _position = position;
    _wanted.reset();
    Show(position);
}

void RigidBody::MovePosition(Vec3 position) {
    FollowTransform();
    if (std::isfinite(SquaredLength(position))) _wanted = position;
}

void RigidBody::FollowTransform() {
    if (const Vec3 shown = GetTransform().Position(); _shown != shown) SetPosition(shown);
}

void RigidBody::Show(Vec3 position) {
    if (GetTransform().Position() != position) GetTransform().SetPosition(position);
    _shown = GetTransform().Position();
}

void RigidBody::Step() {
    FollowTransform();
    Show(_position);
    _previous = _position;
    Vec3 move = std::exchange(_wanted, std::nullopt).value_or(_position) - _position;
    for (const Collider* collider : Colliders()) {
        if (collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
        const Vec2 slid = Slide(GetTransform(), collider->WorldShape(), OnGround(move));
        move = {slid.x, move.y, slid.y};
        break;
    }
    _position += move;
    Show(_position);
}

const std::vector<Collider*>& RigidBody::Colliders() {
    // Its hierarchy version changes whenever the object gains or loses a component.
    const std::uint64_t version = GetTransform().HierarchyVersion();
    if (std::exchange(_collidersFoundAt, version) == version) return _colliders;
    _colliders.clear();
    for (const auto& component : GetObject().Components()) {
        if (Collider* collider = AsCollider(component.get())) _colliders.push_back(collider);
    }
    return _colliders;
}

void RigidBody::Interpolate(float fraction) {
    FollowTransform();
    Show(Lerp(_previous, _position, fraction));
}

std::vector<Shape> StaticSolids() {
    std::vector<Shape> solids;
    GetModule<PhysicsWorld>().ForEachSolid([&](const Collider& collider, const Shape& shape) {
        if (!collider.GetObject().GetComponentInParents<RigidBody>()) solids.push_back(shape);
    });
    return solids;
}

}  // namespace Norvane::Engine
