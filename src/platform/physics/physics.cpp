/*
 * Carries bodies through the fixed steps and gives the physics world the shapes of colliders. A
 * collider joins that world while enabled, and its setters report each change so that its shape is
 * read again. The world calls a body's `Step` in each fixed step and `Interpolate` afterwards for
 * display. A body therefore keeps its simulated `_position` apart from the pose in its transform,
 * and `_shown` records the pose it wrote itself: any other value there counts as a placement from
 * outside, which `FollowTransform` must take in before `_position` is used.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/slide.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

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
    // The new value is kept even while unregistered; a registered collider has to leave and
    // rejoin, as the world files triggers and solids apart.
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
    // An x edge that points straight up leaves no direction on the ground, so the default axis
    // stays.
    if (const Vec2 axis = Normalized(OnGround(world[0])); axis != Vec2(0)) box.axis = axis;
    // A tilted box becomes the upright one around it.
    for (int i = 0; i < 3; ++i) {
        const Vec3 edge = Vec3(world[i]) * _size[i] * 0.5f;
        // Sums how far each half edge reaches along the axis, upwards and across. A unit cube
        // rolled 45 degrees about z gets halves of about 0.71, 0.71 and 0.5.
        box.half +=
            glm::abs(Vec3(glm::dot(OnGround(edge), box.axis), edge.y, edge.z * box.axis.x - edge.x * box.axis.y));
    }
    return box;
}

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
    // Setting both keeps `Interpolate` from gliding between the old place and the new.
    _previous = _position = position;
    _wanted.reset();
    Show(position);
}

void RigidBody::MovePosition(Vec3 position) {
    // Comes first because taking in an outside placement clears `_wanted`; left to `Step`, it
    // would drop this target.
    FollowTransform();
    if (std::isfinite(SquaredLength(position))) _wanted = position;
}

void RigidBody::FollowTransform() {
    if (const Vec3 shown = GetTransform().Position(); _shown != shown) SetPosition(shown);
}

void RigidBody::Show(Vec3 position) {
    if (GetTransform().Position() != position) GetTransform().SetPosition(position);
    // Read back rather than copied from `position`, since rounding under a parent could otherwise
    // pass for an outside move.
    _shown = GetTransform().Position();
}

void RigidBody::Step() {
    FollowTransform();
    // Undoes the interpolated pose, so that `WorldShape` below starts from the simulated place.
    Show(_position);
    _previous = _position;
    Vec3 move = std::exchange(_wanted, std::nullopt).value_or(_position) - _position;
    for (const Collider* collider : Colliders()) {
        if (collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
        const Vec2 slid = Slide(GetTransform(), collider->WorldShape(), OnGround(move));
        move = {slid.x, move.y, slid.y};
        // Only the first enabled solid collider is slid; height passes through unchecked.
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
    // With x going from 2 to 3, a fraction of 0.25 shows 2.25; `_position` stays 3.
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
