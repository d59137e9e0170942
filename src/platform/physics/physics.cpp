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

/// Knows the enabled colliders and bodies. Triggers are filed in a grid that wraps round; a collider looks there only
/// when it has moved, or a trigger in its cells has.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime) : _clock(runtime.GetClock()) {
        _frame += runtime.EveryFrame(FramePhase::Physics, [this] { Step(); });
        _frame += runtime.EveryFrame(FramePhase::Completions, [this] {
            for (RigidBody* body : bodies) body->Interpolate(_clock.FixedStepFraction());
        });
    }

    void Add(Collider& collider) {
        if (_free.empty()) {
            _free.push_back(static_cast<int>(_proxies.size()));
            _proxies.emplace_back();
            _owners.emplace_back();
        }
        collider._proxy = _free.back();
        _free.pop_back();
        _proxies[collider._proxy] = {
            .transform = &collider.GetTransform(), .serial = ++_serial, .trigger = collider._trigger};
        _owners[collider._proxy].collider = &collider;
        Reshape(collider);
    }

    void Remove(Collider& collider) {
        if (collider._proxy < 0) return;
        const int index = std::exchange(collider._proxy, -1);
        Unfile(index);
        _proxies[index] = {};
        _owners[index] = {};
        _free.push_back(index);
    }

    void Reshape(const Collider& collider) {
        Proxy& proxy = _proxies[collider._proxy];
        proxy.reshaped = true;
        const bool centered = typeid(collider) == typeid(SphereCollider) && collider._center == Vec3(0);
        proxy.radius =
            centered ? static_cast<const SphereCollider&>(collider).Radius() : std::numeric_limits<float>::quiet_NaN();
    }

    /// Visits the enabled solid colliders, with their shapes as they are now.
    template <class Visit>
    void ForEachSolid(Visit visit) {
        for (std::size_t i = 0; i < _proxies.size(); ++i) {
            Proxy& proxy = _proxies[i];
            if (!proxy.serial || proxy.trigger) continue;
            Refresh(i);
            visit(*_owners[i].collider, proxy.shape);
        }
    }

    std::vector<RigidBody*> bodies;
    /// The solids near the body that slides, kept so that a step does not allocate them afresh.
    std::vector<Shape> nearSolids;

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
    /// What a step reads of an enabled collider, kept apart from the rest so that the step walks a compact array.
    struct Proxy {
        const Transform* transform = nullptr;
        /// Zero for a free slot.
        std::uint32_t serial = 0, version = 0;
        /// The radius of a sphere around its object's origin, whose shape is then worked out here; NaN for others.
        float radius = std::numeric_limits<float>::quiet_NaN();
        bool trigger = false, reshaped = true, moved = false, filed = false;
        Shape shape;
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
    /// What a shape covers seen from above, with some slack for the rounding of the overlap tests.
    struct Area {
        Vec2 low, high;
        /// False for NaN, so that such a shape is always probed.
        bool Apart(const Area& other) const {
            return high.x < other.low.x || other.high.x < low.x || high.y < other.low.y || other.high.y < low.y;
        }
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

    template <class Visit>
    static void ForEachCell(const Cells& cells, Visit visit) {
        for (unsigned z = cells.near; static_cast<int>(z) <= cells.far; ++z) {
            for (unsigned x = cells.left; static_cast<int>(x) <= cells.right; ++x) {
                visit(z % kCellsAcross * kCellsAcross + x % kCellsAcross);
            }
        }
    }

    /// Takes in a move or a change of shape; false when there was none. The step files a trigger afresh.
    bool Refresh(std::size_t index) {
        if (!HasChanged(_proxies[index])) return false;
        Reread(index);
        return true;
    }

    static bool HasChanged(const Proxy& proxy) { return proxy.transform->Version() != proxy.version || proxy.reshaped; }

    /// Takes in the move or change of shape that `HasChanged` saw.
    void Reread(std::size_t index) {
        Proxy& proxy = _proxies[index];
        const Transform& transform = *proxy.transform;
        proxy.version = transform.Version();
        proxy.reshaped = false;
        proxy.moved = true;
        if (!std::isnan(proxy.radius) && !transform.Parent()) {
            // The commonest case, worked out here as the collider would.
            const Vec3 center = transform.LocalPosition();
            const float radius = ScaledRadius(proxy.radius, transform.LocalScale());
            proxy.shape = {center, Vec3(radius)};
            if (!proxy.trigger) proxy.cells = CellsOf(OnGround(center), Vec2(radius));
        } else {
            proxy.shape = _owners[index].collider->WorldShape();
            if (!proxy.trigger) proxy.cells = CellsOf(OnGround(proxy.shape.center), proxy.shape.Reach());
        }
    }

    bool IsLive(Handle handle) const { return _proxies[handle.index].serial == handle.serial; }

    void Stir(const Cells& cells) {
        ForEachCell(cells, [&](unsigned cell) { _stirredAt[cell] = _step; });
        _anyStirredAt = _step;
    }

    void Unfile(int index) {
        Proxy& proxy = _proxies[index];
        if (!std::exchange(proxy.filed, false)) return;
        ForEachCell(proxy.cells, [&](unsigned cell) { std::erase(_triggers[cell], index); });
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

    bool IsStirred(const Cells& cells) const {
        bool stirred = false;
        if (_anyStirredAt == _step) ForEachCell(cells, [&](unsigned cell) { stirred |= _stirredAt[cell] == _step; });
        return stirred;
    }

    /// Whether a collider that stayed where it was may have begun or ceased to overlap a trigger that changed in this
    /// step: whether it meets what that trigger covered before or covers now. Anything else that it overlaps is as it
    /// was at its last probe, so probing it again would only find the same.
    bool MeetsAChange(const Shape& shape) const {
        const Area area = AreaOf(shape);
        return std::ranges::any_of(_changes, [&](const Area& change) { return !area.Apart(change); });
    }

    void Probe(int index) {
        const Proxy& proxy = _proxies[index];
        const auto has = [](const std::vector<Handle>& list, Handle one) {
            return std::ranges::find(list, one) != list.end();
        };
        _found.clear();
        ForEachCell(proxy.cells, [&](unsigned cell) {
            for (const int candidate : _triggers[cell]) {
                const Proxy& other = _proxies[candidate];
                if (proxy.filed && other.serial >= proxy.serial) continue;
                if (!proxy.shape.Overlaps(other.shape) || other.transform == proxy.transform) continue;
                if (!has(_found, {candidate, other.serial})) _found.push_back({candidate, other.serial});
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

    void Step() {
        ++_step;
        for (RigidBody* body : bodies) body->Step();
        const int count = static_cast<int>(_proxies.size());
        _changes.clear();
        for (int i = 0; i < count; ++i) {
            Proxy& proxy = _proxies[i];
            if (!proxy.serial || !HasChanged(proxy)) continue;
            const Shape before = proxy.shape;
            Reread(i);
            if (!proxy.trigger) continue;
            if (proxy.filed) _changes.push_back(AreaOf(before));
            File(i);
            _changes.push_back(AreaOf(proxy.shape));
        }
        for (int i = 0; i < count; ++i) {
            Proxy& proxy = _proxies[i];
            if (std::exchange(proxy.moved, false) || (IsStirred(proxy.cells) && MeetsAChange(proxy.shape))) Probe(i);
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

    Clock& _clock;
    std::vector<Proxy> _proxies;
    std::vector<Owner> _owners;
    std::vector<int> _free;
    std::array<std::vector<int>, kCellsAcross * kCellsAcross> _triggers;
    /// The step in which a trigger in that cell last changed.
    std::array<std::uint32_t, kCellsAcross * kCellsAcross> _stirredAt{};
    std::uint32_t _step = 0, _anyStirredAt = 0, _serial = 0;
    std::vector<Handle> _found;
    std::vector<Notice> _notices;
    /// What the triggers that moved or changed in this step covered before and cover now.
    std::vector<Area> _changes;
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

/// A solid that a circle touches or nears, seen from where it stands.
struct Contact {
    Vec2 normal;
    /// From the circle's middle.
    float distance;
    /// By a flat side of a box, or by one of its upright edges; a round solid is neither.
    bool side, edge;
};

std::vector<Contact> ContactsOf(Vec2 at, float reach, const std::vector<Shape>& near) {
    std::vector<Contact> contacts;
    for (const Shape& solid : near) {
        const Vec2 push = solid.PushOut(at, reach);
        if (push == Vec2(0)) continue;
        const bool edge = TouchesAnEdge(solid, at);
        contacts.push_back({.normal = Normalized(push),
                            .distance = reach - glm::length(push),
                            .side = solid.isBox && !edge,
                            .edge = edge});
    }
    return contacts;
}

/// What is left of a move once the solids that a circle touches have taken away what heads into them: nothing in a
/// corner that it is pressed into. A body pushed along one side into the edge of another that stands out beyond it
/// would otherwise stay pressed against both. An edge that stands out a little beyond a side that it heads into is a
/// step, not a corner: it takes nothing away, the side goes on taking its share until the body is round, and the
/// body slips round the edge as round a post.
Vec2 AlongTheContacts(Vec2 at, float radius, Vec2 move, const std::vector<Shape>& near) {
    constexpr float kSkin = 0.02f;
    // Of the body's girth, how far an edge may stand out beyond the side and still be a step.
    constexpr float kStep = 0.75f;
    const std::vector<Contact> touched = ContactsOf(at, radius + kSkin, near);
    std::vector<Vec2> normals;
    std::vector<Contact> sides;
    if (std::ranges::any_of(touched, &Contact::edge)) sides = ContactsOf(at, 2 * radius, near);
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
    std::vector<Shape>& near = world.nearSolids;
    near.clear();
    world.ForEachSolid([&](const Collider& collider, const Shape& solid) {
        const Vec2 gap = glm::abs(OnGround(solid.center) - start) - solid.Reach();
        if (std::max(gap.x, gap.y) > distance + 3 * radius) return;
        if (solid.Top() <= shape.Bottom() + kStepHeight || solid.Bottom() >= shape.Top()) return;
        if (!collider.GetTransform().IsUnder(body)) near.push_back(solid);
    });
    std::ranges::sort(near, Before);

    Vec2 moved = PushedAlong(start, radius, move, near);
    if (distance <= 0) return moved;
    // Pressed against the sides that it touches, it goes the way that they leave it, if it gets further that way:
    // pushed straight into a side and the edge of a step beside it, it would only shake where it stands.
    if (const Vec2 along = AlongTheContacts(start, radius, move, near); along != Vec2(0) && along != move) {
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
    GetModule<PhysicsWorld>().bodies.push_back(this);
}

void RigidBody::WhenDisabled() {
    std::erase(GetModule<PhysicsWorld>().bodies, this);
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
    for (const auto& component : GetObject().Components()) {
        const Collider* collider = AsCollider(component.get());
        if (!collider || collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
        const Vec2 slid = Slide(GetTransform(), collider->WorldShape(), OnGround(move));
        move = {slid.x, move.y, slid.y};
        break;
    }
    _position += move;
    Show(_position);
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
