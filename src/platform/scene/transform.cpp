/*
 * Keeps each local pose, works out world matrices on demand and maintains the links of the tree. A
 * setter only marks the transform and those below it stale; the next read of WorldMatrix rebuilds
 * what it needs from the parent down. Changes to the tree itself are counted separately, up to the
 * root.
 */
#include <utility>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {
namespace {

/// A zero scale has no inverse; nothing sensible lies along that axis, so it stays at zero.
Vec3 DivideByScale(Vec3 value, Vec3 scale) {
    // For example, (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
    for (int axis = 0; axis < 3; ++axis) value[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
    return value;
}

}  // namespace

void Transform::Fields(FieldList& field) {
    field.Property<Vec3>("at", [this] { return _position; }, [this](Vec3 value) { SetLocalPosition(value); });
    field.Property<Quat>("rotation", [this] { return _rotation; }, [this](Quat value) { SetLocalRotation(value); });
    field.Property<Vec3>("scale", [this] { return _scale; }, [this](Vec3 value) { SetLocalScale(value); });
}

void Transform::SetLocalPosition(Vec3 position) {
    if (position == _position) return;
    _position = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    if (rotation == _rotation) return;
    _rotation = rotation;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (scale == _scale) return;
    _scale = scale;
    Invalidate();
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 Transform::Scale() const {
    // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child of
    // scale 1 turned a quarter about z still reports (2, 1, 1).
    return _parent ? _parent->Scale() * _scale : _scale;
}

void Transform::SetRotation(Quat rotation) {
    // For unit quaternions the conjugate is the inverse, so this solves parent * local = rotation.
    SetLocalRotation(_parent ? glm::normalize(glm::conjugate(_parent->Rotation()) * rotation) : rotation);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost transform first. Unrotated at (1, 0, 0) with scale 2, a root takes (5,
    // 0, 0) to (4, 0, 0), then (2, 0, 0).
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return DivideByScale(glm::conjugate(_rotation) * (inParent - _position), _scale);
}

void Transform::InvalidateChildren() {
    for (Transform* child : _children) child->Invalidate();
}

void Transform::ChildrenChanged() {
    MarkHierarchyChanged();
    WhenChildrenChanged();
}

void Transform::MarkHierarchyChanged() {
    for (Transform* at = this; at; at = at->_parent) ++at->_hierarchyVersion;
}

void Transform::UpdateWorld() const {
    const glm::mat3 axes = glm::mat3_cast(_rotation);
    const Mat4 local(Vec4(axes[0] * _scale.x, 0), Vec4(axes[1] * _scale.y, 0), Vec4(axes[2] * _scale.z, 0),
                     Vec4(_position, 1));
    // Asking the parent refreshes it first, so a fresh transform has only fresh ones above it.
    // Invalidate relies on that when it stops at a stale one.
    _world = _parent ? _parent->WorldMatrix() * local : local;
    _stale = false;
}

std::vector<Transform*>& Transform::Siblings() const {
    return _parent ? _parent->_children : GetObject().GetScene()._roots;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent || GetLifetime().Ended()) return;
    if (parent && parent->IsUnder(*this)) throw std::logic_error(ObjectName() + " cannot be put under itself");
    const Vec3 position = Position(), scale = Scale();
    const Quat rotation = Rotation();

    // Siblings() depends on _parent and, for a root, on the scene, so it must leave the old list
    // before either changes.
    std::erase(Siblings(), this);
    Transform* former = std::exchange(_parent, parent);
    if (parent && parent->GetObject()._scene != GetObject()._scene) {
        GetObject().Visit(Inactive::Include, [&](SceneObject& object) {
            object._scene = parent->GetObject()._scene;
            return true;
        });
    }
    Siblings().push_back(this);
    Invalidate();
    WhenParentChanged();
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // Under a scale of zero on all axes the local scale is kept, as dividing would wipe it
        // out.
        if (!parent || parent->Scale() != Vec3(0))
            SetLocalScale(parent ? DivideByScale(scale, parent->Scale()) : scale);
    }
    if (former) former->ChildrenChanged();
    if (parent) parent->ChildrenChanged();
    // Comes last, so that hooks run by a change of activity find the new links and pose in place.
    GetObject().RefreshActivity();
}

Transform* Transform::Find(std::string_view path) const {
    const std::string_view name = path.substr(0, path.find('/'));
    for (Transform* child : _children) {
        // The first child of that name decides: for "Arm/Hand", a second "Arm" is not searched if
        // the first has no "Hand".
        if (child->ObjectName() == name) return name == path ? child : child->Find(path.substr(name.size() + 1));
    }
    return nullptr;
}

bool Transform::IsUnder(const Transform& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsUnder(ancestor));
}

int Transform::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    if (std::erase(siblings, this) == 0) return;
    // The index counts without this transform: in A, B, C, moving A to 1 gives B, A, C, and any
    // index from 2 up puts it last.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    if (_parent) _parent->ChildrenChanged();
}

}  // namespace Norvane::Engine
