// Colliders, trigger notices and sliding bodies.
//
// After each fixed step, when a trigger and any collider of another object begin or cease to overlap, the enabled
// components of both objects hear of it. A collider that is disabled or destroyed causes no exit, and enters afresh
// when it is enabled again.
#pragma once

#include "platform/physics/shape.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

/// A solid one blocks bodies and the walking grid; a trigger only notices, and is noticed.
class Collider : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    /// In the object's own space.
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    virtual Shape WorldShape() const = 0;

protected:
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    Vec3 _center{0};
    bool _trigger = false;
    int _proxy = -1;
};

class SphereCollider final : public Collider {
public:
    void Fields(FieldList& field) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    Shape WorldShape() const final;

private:
    float _radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    void Fields(FieldList& field) override;
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);
    Shape WorldShape() const final;

private:
    Vec3 _size{1};
};

/// Null for a component that is no collider. The two kinds are final, so their types alone tell them, without a
/// search of the bases.
inline Collider* AsCollider(Component* component) {
    if (!component) return nullptr;
    const std::type_info& type = typeid(*component);
    return type == typeid(SphereCollider) || type == typeid(BoxCollider) ? static_cast<Collider*>(component) : nullptr;
}

/// Moves its object in the fixed step, sliding its solid collider over the ground along the other solid ones.
/// Between steps the transform shows a pose between the last two. Setting the transform's position places the body.
class RigidBody : public Component {
public:
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Where the last step left it.
    Vec3 Position() const;
    /// Places it at once, through anything.
    void SetPosition(Vec3 position);
    /// Heads there in the next step.
    void MovePosition(Vec3 position);
    Quat Rotation() const { return GetTransform().Rotation(); }
    void MoveRotation(Quat rotation) { GetTransform().SetRotation(rotation); }

private:
    friend class PhysicsWorld;
    void FollowTransform();
    void Step();
    void Show(Vec3 position);
    void Interpolate(float fraction);
    /// The colliders of its object, in order, found again only once its components have changed.
    const std::vector<Collider*>& Colliders();

    Vec3 _previous{0}, _position{0};
    std::vector<Collider*> _colliders;
    /// The hierarchy version of its transform when `_colliders` was found.
    std::optional<std::uint64_t> _collidersFoundAt;
    /// The world position that the transform was last left at.
    std::optional<Vec3> _shown;
    std::optional<Vec3> _wanted;
};

/// The shapes of the enabled solid colliders that belong to no body.
std::vector<Shape> StaticSolids();

}  // namespace Norvane::Engine
