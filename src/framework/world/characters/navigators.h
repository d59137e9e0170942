// The three ways in which a character moves.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/world/characters/character_parts.h"
#include "kernel/walk/unit_walk.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Engine {
// Only a `Ref` to it is held here; the source file includes the physics header for the full type.
class RigidBody;
}

namespace Norvane::Zandor {

// Holds what the navigators share: the listener and the speed multiplier. A derived class supplies
// the actual movement.
class CharacterNavigatorBase : public Component, public ICharacterNavigator {
public:
    void Initialize(ICharacterNavigatorEventsEmitter& listener) override;
    // With the listener gone, later starts and arrivals are not reported, as each report is behind
    // a null check.
    void Dispose() override { _listener = nullptr; }
    float SpeedMultiplier() const override { return _speedMultiplier; }
    void SetSpeedMultiplier(float multiplier) override { _speedMultiplier = multiplier; }
    void ResetSpeedMultiplier() override { _speedMultiplier = 1; }
    using ICharacterNavigator::MoveTo;
    // Keeps the present rotation as the final one. It goes through the virtual overload, so a
    // derived class need only write the version with a rotation.
    void MoveTo(Vec3 targetPosition) override { MoveTo(targetPosition, GetTransform().Rotation()); }
    void Tick(float deltaTime) override {}
    void FixedTick(float deltaTime) override {}

protected:
    // Null before `Initialize` and after `Dispose`, so check it before each use.
    Ref<ICharacterNavigatorEventsEmitter> _listener;

private:
    float _speedMultiplier = 1;
};

/// Turns to the final rotation, and then glides straight to the target, through anything.
class CharacterNavigatorTween : public CharacterNavigatorBase {
public:
    void Fields(FieldList& field) override { field("speed", _speed); }

    // With the default speed of 3 and a multiplier of 1.5 this gives 4.5, also during the opening
    // turn, when the character does not yet advance.
    float CurrentSpeed() const override { return _isMoving ? _speed * SpeedMultiplier() : 0; }
    /// A running move goes on.
    void PlaceAt(Vec3 position, Quat rotation) override;
    using CharacterNavigatorBase::MoveTo;
    void MoveTo(Vec3 targetPosition, Quat targetRotation) override;
    void CancelMove() override;
    bool IsMoving() const override { return _isMoving; }

private:
    float _speed = 3;
    bool _isMoving = false;
};

/// Walks the path that the `Seeker` beside it finds. After a path error it counts as moving until it is told to stop.
class ZandorCharacterNavigatorPath : public CharacterNavigatorBase,
                                     public IComponentInitializable,
                                     public Core::INavigationUnit,
                                     public Core::INavigationEventsListener {
public:
    void Fields(FieldList& field) override;
    // Must run before `InitializeComponent`, which dereferences the walk system.
    void InjectDependencies(Injector& inject) override { inject(_walkSystem); }
    void InitializeComponent() override;
    // Destroying the component also disposes the walk controller, which holds references to this
    // object.
    void WhenDestroyed() override { Dispose(); }

    void Dispose() override;
    float CurrentSpeed() const override { return _isMoving ? Speed() : 0; }
    void PlaceAt(Vec3 position, Quat rotation) override;
    using CharacterNavigatorBase::MoveTo;
    void MoveTo(Vec3 targetPosition, Quat targetRotation) override;
    void CancelMove() override;
    bool IsMoving() const override { return _isMoving; }

    Vec3 Position() const override { return GetTransform().Position(); }
    void SetPosition(Vec3 position) override { GetTransform().SetPosition(position); }
    Quat Rotation() const override { return GetTransform().Rotation(); }
    void SetRotation(Quat rotation) override { GetTransform().SetRotation(rotation); }
    // Includes the multiplier, while `SetSpeed` stores the plain value, so never write back what
    // was read: with 3 stored and a multiplier of 2 this returns 6, and storing that would make it
    // 12.
    float Speed() const override { return _speed * SpeedMultiplier(); }
    void SetSpeed(float speed) override { _speed = speed; }
    float RotationSpeed() const override { return _rotationSpeed; }
    void SetRotationSpeed(float speed) { _rotationSpeed = speed; }
    // Writes the same flag that `CancelMove` tests; once it is false, `CancelMove` does nothing.
    void SetIsMoving(bool moving) override { _isMoving = moving; }
    Transform& UnitTransform() const override { return GetTransform(); }
    Seeker* PathfindingSeeker() const override { return _seeker.Get(); }

    void OnNavigationCompleted() override;
    void OnNavigationSegmentCompleted(Vec3 directionNextPoint) override;
    void OnNavigationError(const std::string& errorMessage) override {}

private:
    Tween TurnTo(Quat rotation);

    float _speed = 3;
    float _rotationSpeed = 90;  // degrees a second

    Core::UnitWalkSystem* _walkSystem{};
    Ref<Seeker> _seeker;
    // Null until `InitializeComponent`, which is also how that method knows whether it has run.
    std::shared_ptr<Core::UnitWalkController> _walkController;
    // The identity rotation, with w first.
    Quat _targetRotation{1, 0, 0, 0};
    bool _isMoving = false;
};

/// Steers the `RigidBody` beside it in the fixed step, and turns its first child to face the way it goes.
/// `MoveTo` takes a direction, and nothing is ever reported.
class PlayerCharacterNavigator : public CharacterNavigatorBase {
public:
    void Fields(FieldList& field) override;

    void Initialize(ICharacterNavigatorEventsEmitter& listener) override;
    // The true velocity, so it stays above zero while the player brakes, when `IsMoving` is
    // already false.
    float CurrentSpeed() const override { return glm::length(_currentMovementVector); }
    void PlaceAt(Vec3 position, Quat rotation) override;
    // Replaces the pull used by the coming fixed steps. The multiplier is applied now, so a later
    // change of it needs another call: direction (1, 0, 0) with speed 4 and multiplier 1.5 is
    // stored as (6, 0, 0). A zero direction starts the braking.
    void MoveTo(Vec3 direction) override { _currentDirectionVector = direction * _speed * SpeedMultiplier(); }
    // The rotation is ignored because facing follows the velocity.
    void MoveTo(Vec3 direction, Quat) override { MoveTo(direction); }
    // Clears the velocity too, for a dead stop; `MoveTo` with a zero direction would slow down by
    // the brake instead.
    void CancelMove() override { _currentDirectionVector = _currentMovementVector = Vec3(0); }
    void FixedTick(float deltaTime) override;
    bool IsMoving() const override;

private:
    // With `MaxSpeed` left at zero the player does not move, since `IsMoving` asks for a positive
    // limit.
    float _acceleration = 0, _speed = 0, _maxSpeed = 0, _brake = 0;

    // The first is the velocity in units a second, carried from step to step; the second is the
    // pull that changes it.
    Vec3 _currentMovementVector{0}, _currentDirectionVector{0};
    // Both are filled by `Initialize`, and `PlaceAt` and `FixedTick` use them unchecked.
    Ref<Transform> _rotationChild;
    Ref<RigidBody> _rigidbody;
};

}  // namespace Norvane::Zandor
