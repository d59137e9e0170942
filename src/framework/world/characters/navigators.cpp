/*
 * Moves characters in three ways behind one navigator interface. Two of them take a target and
 * tell a listener when they start and arrive: one chains a turn and a straight glide as tweens,
 * the other gives the path to a walk controller and turns the character at the segment ends. Both
 * keep a moving flag that `CancelMove` lowers, and both cancel the running move before a new one.
 * The third takes a direction, builds a velocity from it in each fixed step and moves a rigid
 * body. `Initialize` comes before the first move, and the path walker also needs
 * `InitializeComponent`.
 */
#include "framework/world/characters/navigators.h"

#include "platform/physics/physics.h"

namespace Norvane::Zandor {
namespace {

// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float kZeroSquaredLength = 1e-10f;
constexpr float kTweenTurnSeconds = 0.2f;

// The absolute value is needed because a quaternion and its negative are the same rotation, and
// the clamp keeps rounding from pushing `acos` out of its range. A quarter turn has a dot of
// 0.7071, so 2 * 45 = 90 degrees. Differences under about 0.16 degrees count as none.
float DegreesBetween(const Quat& a, const Quat& b) {
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0 : glm::degrees(2 * std::acos(dot));
}

}  // namespace

void CharacterNavigatorBase::Initialize(ICharacterNavigatorEventsEmitter& listener) {
    _listener = listener;
    _speedMultiplier = 1;
}

void CharacterNavigatorTween::PlaceAt(Vec3 position, Quat rotation) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
}

void CharacterNavigatorTween::MoveTo(Vec3 targetPosition, Quat targetRotation) {
    CancelMove();
    // Fixed before the turn begins: 6 units at speed 3 glide for 2 seconds, after the 0.2 of the
    // turn. A multiplier changed later has no effect on this move.
    const float seconds = glm::distance(GetTransform().Position(), targetPosition) / (_speed * SpeedMultiplier());
    if (_listener) _listener->OnStart();
    _isMoving = true;

    const auto arrive = Guarded(this, [this] {
        // Lowered before the listener is told, so that a new move begun inside `OnArrived` keeps
        // its own raised flag.
        _isMoving = false;
        if (_listener) _listener->OnArrived();
    });
    const auto glide = [=, this] { Tween::Move(GetTransform(), targetPosition, seconds).OnComplete(arrive); };
    Tween::RotateTo(GetTransform(), targetRotation, kTweenTurnSeconds).OnComplete(Guarded(this, glide));
}

void CharacterNavigatorTween::CancelMove() {
    // Tweens are killed only if a move was running, so an idle character's other tweens are left
    // alone.
    if (std::exchange(_isMoving, false)) Tween::KillAll(GetTransform());
}

void ZandorCharacterNavigatorPath::Fields(FieldList& field) {
    field("_speed", _speed);
    field("_rotationSpeed", _rotationSpeed);
}

void ZandorCharacterNavigatorPath::InitializeComponent() {
    // A second call keeps the existing walk controller.
    if (_walkController) return;
    _seeker = GetObject().RequireComponent<Seeker>();
    _walkController =
        std::make_shared<Core::UnitWalkController>(_seeker, *this, *this, Core::UnitWalkController::kDisableCurve);
    _walkController->Initialize(*_walkSystem);
}

void ZandorCharacterNavigatorPath::Dispose() {
    CharacterNavigatorBase::Dispose();
    if (_walkController) _walkController->Dispose();
}

// Unlike the tween navigator, this one ends the running walk first, or the walk would carry the
// character off from its new place.
void ZandorCharacterNavigatorPath::PlaceAt(Vec3 position, Quat rotation) {
    CancelMove();
    SetPosition(position);
    SetRotation(rotation);
}

void ZandorCharacterNavigatorPath::MoveTo(Vec3 targetPosition, Quat targetRotation) {
    CancelMove();
    // Kept for later: the final turn starts only in `OnNavigationCompleted`, at the end of the
    // path.
    _targetRotation = targetRotation;
    Require(_walkController).MoveWithPathfinding(Position(), targetPosition);
    _isMoving = true;
    if (_listener) _listener->OnStart();
}

void ZandorCharacterNavigatorPath::CancelMove() {
    if (!std::exchange(_isMoving, false)) return;
    // A path that is still being searched would set the character walking again.
    if (_seeker) _seeker->CancelCurrentRequest();
    Require(_walkController).ForceStopWalk();
    Tween::KillAll(GetTransform());
}

void ZandorCharacterNavigatorPath::OnNavigationSegmentCompleted(Vec3 directionNextPoint) {
    // Stops the previous corner's turn, so that two turns never pull at the same rotation.
    Tween::KillAll(GetTransform());
    // Height is dropped so that the character stays upright on slopes.
    const Vec3 flat(directionNextPoint.x, 0, directionNextPoint.z);
    if (SquaredLength(flat) >= kZeroSquaredLength && SquaredLength(Position() + flat) > 0.1f)
        TurnTo(LookRotation(flat));
}

void ZandorCharacterNavigatorPath::OnNavigationCompleted() {
    TurnTo(_targetRotation).OnComplete(Guarded(this, [this] {
        // Cancelling has to come before the report; the other way round it would stop a walk that
        // the listener starts in `OnArrived`.
        CancelMove();
        if (_listener) _listener->OnArrived();
    }));
}

Tween ZandorCharacterNavigatorPath::TurnTo(Quat rotation) {
    // Constant turning speed: at 90 degrees a second, a 45 degree turn takes half a second.
    const float seconds = DegreesBetween(Rotation(), rotation) / _rotationSpeed;
    return Tween::RotateTo(GetTransform(), rotation, seconds).Eased(Ease::Linear);
}

void PlayerCharacterNavigator::Fields(FieldList& field) {
    field("Acceleration", _acceleration);
    field("Speed", _speed);
    field("MaxSpeed", _maxSpeed);
    field("Brake", _brake);
}

void PlayerCharacterNavigator::Initialize(ICharacterNavigatorEventsEmitter&) {
    _rotationChild = GetTransform().Children().at(0);
    _rigidbody = GetObject().RequireComponent<RigidBody>();
    ResetSpeedMultiplier();
}

void PlayerCharacterNavigator::PlaceAt(Vec3 position, Quat rotation) {
    // The velocity and the steering direction are kept, so a player who is still steering moves on
    // from the new place.
    _rigidbody->SetPosition(position);
    _rotationChild->SetRotation(rotation);
}

bool PlayerCharacterNavigator::IsMoving() const {
    return SquaredLength(_currentDirectionVector) >= kZeroSquaredLength && _maxSpeed > 0;
}

void PlayerCharacterNavigator::FixedTick(float deltaTime) {
    Vec3& velocity = _currentMovementVector;
    if (IsMoving()) {
        velocity += _currentDirectionVector * _acceleration * deltaTime;
        // The limit grows with the multiplier, as the pull of the stick does, so that a faster player turns back as
        // quickly as a plain one. Were the plain limit tested and the raised one set, a velocity turned back by one
        // step's pull would never fall below the plain limit, and would be set back to full speed the old way.
        const float limit = _maxSpeed * SpeedMultiplier();
        if (SquaredLength(velocity) > limit * limit) velocity = Normalized(velocity) * limit;
    } else {
        // Braking stops at zero and never reverses: with a brake of 10 and steps of 0.02, a speed
        // of 1 falls by 0.2 a step and is gone after five.
        velocity = MoveTowards(velocity, Vec3(0), _brake * deltaTime);
    }
    _rigidbody->MovePosition(_rigidbody->Position() + velocity * deltaTime);
    if (SquaredLength(velocity) > 0) {
        // Zero degrees faces +z, and a velocity along +x gives 90. At a standstill this is
        // skipped, so the last facing stays.
        _rotationChild->SetRotation(AngleAxis(glm::degrees(std::atan2(velocity.x, velocity.z)), kUp));
    }
}

}  // namespace Norvane::Zandor
