/*
 * Lets units wander between random points to exercise the batched walk system. WalkDemoController
 * owns that system and spawns the units; each unit's controller owns a walker and a listener. When
 * a walk completes or fails, the listener asks the controller for another random point, which
 * keeps the unit going; at the end of a segment it has the unit turn to the next one. In every
 * frame the running job must end before keys and events change the walkers, and the next job
 * starts last.
 */
#include "devtools/demos/demos_types.h"
#include "kernel/walk/unit_walk.h"
#include "platform/input/input.h"
#include "platform/render/model_renderer.h"
#include "platform/tween/tween.h"

namespace Norvane::Samples {

class WalkTestUnit : public Component, public Core::INavigationUnit {
public:
    void Fields(FieldList& field) override {
        field("movementSpeed", _movementSpeed);
        field("rotationSpeed", _rotationSpeed);
        field("_meshRenderer", _meshRenderer);
    }
    /// Goes to the origin, and takes a random colour.
    void Initialize() {
        SetPosition(Vec3(0));
        _meshRenderer->SetColor(RandomColor());
    }
    void Dispose() {}

    Vec3 Position() const override { return GetTransform().Position(); }
    void SetPosition(Vec3 position) override { GetTransform().SetPosition(position); }
    Quat Rotation() const override { return GetTransform().Rotation(); }
    void SetRotation(Quat rotation) override { GetTransform().SetRotation(rotation); }
    float Speed() const override { return _movementSpeed; }
    void SetSpeed(float speed) override { _movementSpeed = speed; }
    float RotationSpeed() const override { return _rotationSpeed; }
    bool IsMoving() const override { return _isMoving; }
    void SetIsMoving(bool moving) override { _isMoving = moving; }
    Transform& UnitTransform() const override { return GetTransform(); }
    // Null when the unit's object has no Seeker.
    Seeker* PathfindingSeeker() const override { return GetComponent<Seeker>(); }

private:
    // The rotation speed is in degrees a second, because LookAt divides an angle in degrees by it
    // to get the length of the turn. It has to be above zero for a smoothed turn.
    float _movementSpeed = 1, _rotationSpeed = 90;
    Ref<ModelRenderer> _meshRenderer;
    bool _isMoving = false;
};

class WalkTestUnitController;

// Passes the walker's reports on to the controller. The controller owns its listener, so the
// reference stays valid for as long as the listener lives.
class WalkTestEventListener : public Core::INavigationEventsListener, public Tracked {
public:
    explicit WalkTestEventListener(WalkTestUnitController& unitController) : _unitController(unitController) {}

    void OnNavigationCompleted() override;
    void OnNavigationSegmentCompleted(Vec3 directionNextPoint) override;
    void OnNavigationError(const std::string& errorMessage) override;

private:
    WalkTestUnitController& _unitController;
};

/// Sends its unit from one random point to the next, without end.
class WalkTestUnitController : public Component {
public:
    void Fields(FieldList& field) override {
        field("faceSegmentSmoothed", _faceSegmentSmoothed);
        field("useCurves", _useCurves);
        field("widthMovement", _widthMovement);
        field("heightMovement", _heightMovement);
        field("unit", _unit);
    }
    void Methods(MethodList& method) override {
        method.With<float>("ApplySpeed", [this](float speed) { ApplySpeed(speed); });
    }
    void WhenDestroyed() override { Dispose(); }

    // Has to run before the other operations, which go through Walker() and so require a walker.
    // The listener and the walker are made only when absent, so a second call reuses them and just
    // starts a new walk.
    void Initialize(Core::UnitWalkSystem& walkSystem) {
        _unit->Initialize();
        if (!_eventListener) _eventListener = std::make_unique<WalkTestEventListener>(*this);
        if (!_walkController) {
            _walkController = std::make_shared<Core::UnitWalkController>(_unit->PathfindingSeeker(), *_unit,
                                                                         *_eventListener, _useCurves);
        }
        _walkController->Initialize(walkSystem);
        GoToRandomPoint();
    }
    void Dispose() {
        _eventListener.reset();
        // The exchange empties the field before the walker is disposed of, so a later call, such
        // as the one from WhenDestroyed, finds nothing left to do.
        if (const auto walker = std::exchange(_walkController, nullptr)) walker->Dispose();
    }

    void GoToRandomPoint() {
        // Ends the walk in progress first. This also clears the moving flag, which is why the flag
        // is set after it and not before.
        StopMoving();
        _unit->SetIsMoving(true);
        // The target is picked round the origin and not round the unit: a width of 50 gives an x
        // from -50 to 50, always at height 0.
        const float x = GetRandom().Range(-_widthMovement, _widthMovement);
        const float z = GetRandom().Range(-_heightMovement, _heightMovement);
        Walker().MoveWithPathfinding(_unit->Position(), {x, 0, z});
    }
    void Toggle() { Walker().IsPaused() ? Walker().Resume() : Walker().Pause(); }
    void ApplySpeed(float speed) { Walker().ApplyNewSpeed(speed); }

    void LookAt(Vec3 directionNextPoint) {
        if (!_unit) return;
        // Ends an earlier turn that may still be running; otherwise two tweens would pull the
        // rotation towards different targets.
        Tween::KillAll(_unit->UnitTransform());
        // Leaving out the height keeps the unit upright on a slope. A segment that goes straight
        // up or down leaves almost no flat direction to face, and the check below then returns
        // with the rotation unchanged.
        const Vec3 flat(directionNextPoint.x, 0, directionNextPoint.z);
        const Vec3 stepAhead = _unit->Position() + flat;
        if (glm::dot(flat, flat) < 1e-10f || glm::dot(stepAhead, stepAhead) <= 0.1f) return;

        const Quat target = LookRotation(flat);
        if (!_faceSegmentSmoothed) return _unit->SetRotation(target);
        // A quaternion and its negative are the same rotation, so the absolute value picks the
        // shorter way round.
        const float cosine = std::abs(glm::dot(_unit->Rotation(), target));
        // Rounding can lift the cosine slightly above 1, where acos gives no number, so nearly
        // equal rotations count as an angle of 0. A cosine of 0.7071 gives 90 degrees, which takes
        // one second at a rotation speed of 90.
        const float angle = cosine > 0.999999f ? 0 : glm::degrees(2 * std::acos(cosine));
        Tween::RotateTo(_unit->UnitTransform(), target, angle / _unit->RotationSpeed()).Eased(Ease::Linear);
    }

private:
    Core::UnitWalkController& Walker() const { return Require(_walkController); }
    void StopMoving() {
        _unit->SetIsMoving(false);
        Walker().ForceStopWalk();
    }

    bool _faceSegmentSmoothed = true, _useCurves = false;
    float _widthMovement = 50, _heightMovement = 50;  // from the origin
    Ref<WalkTestUnit> _unit;
    std::unique_ptr<WalkTestEventListener> _eventListener;
    std::shared_ptr<Core::UnitWalkController> _walkController;
};

void WalkTestEventListener::OnNavigationCompleted() {
    _unitController.GoToRandomPoint();
}

void WalkTestEventListener::OnNavigationSegmentCompleted(Vec3 directionNextPoint) {
    _unitController.LookAt(directionNextPoint);
}

// A failed walk also leads to a new point, so that the unit does not stay where the error left it.
void WalkTestEventListener::OnNavigationError(const std::string& errorMessage) {
    Log::Error("Navigation error -> {}", errorMessage);
    _unitController.GoToRandomPoint();
}

/// Steps a walk system of its own, and spawns, removes, pauses and hurries units by keys.
class WalkDemoController : public Component {
public:
    void Fields(FieldList& field) override {
        field("unitTemplate", _unitTemplate);
        field("unitsContainer", _unitsContainer);
    }
    void WhenStarted() override { _walkSystem.Initialize(static_cast<float>(GetClock().Time())); }

private:
    void Update() override {
        // First, because the keys change the walkers that the job places.
        _walkSystem.EndJob();
        ReadKeys();
        _walkSystem.ProcessEvents();
        // This job stays open until the EndJob of the next update. In the first update, EndJob
        // therefore runs before any job has been started.
        _walkSystem.StartJob(GetClock().DeltaTime());
    }
    void ReadKeys() {
        const Input& input = GetModule<Input>();
        // When both keys go down in the same frame, A wins and nothing is removed.
        if (input.WasKeyPressed(Key::A)) {
            Spawn();
        } else if (input.WasKeyPressed(Key::D)) {
            Remove();
        }
        // The keys below act on the unit spawned last and not on the whole crowd. Before the first
        // spawn there is none.
        if (!_latest) return;
        if (input.WasKeyPressed(Key::Space)) _latest->Toggle();
        if (input.WasKeyPressed(Key::Digit1)) _latest->ApplySpeed(1);
        if (input.WasKeyPressed(Key::Digit2)) _latest->ApplySpeed(3);
        if (input.WasKeyPressed(Key::Digit3)) _latest->ApplySpeed(5);
    }
    void Spawn() {
        _latest = Instantiate(*_unitTemplate, _unitsContainer.Get());
        _unitsInScene.push_back(_latest);
        // The new unit does not look for a walk system itself; it has to be given the one that
        // this controller steps.
        _latest->Initialize(_walkSystem);
    }
    void Remove() {
        if (_unitsInScene.empty()) return;
        // Destroying the object leads to the controller's WhenDestroyed, which disposes of its
        // walker. Units go in the reverse order of their spawning.
        Destroy(_unitsInScene.back()->GetObject());
        _unitsInScene.pop_back();
    }

    Ref<WalkTestUnitController> _unitTemplate;
    Ref<Transform> _unitsContainer;
    Core::UnitWalkSystem _walkSystem;
    std::vector<Ref<WalkTestUnitController>> _unitsInScene;
    Ref<WalkTestUnitController> _latest;
};

// Offers a walk system through the container. WalkDemoController does not use that one, but steps
// its own member.
class WalkTestInstaller : public Component, public IInstaller {
    void InstallBindings(Container& container) override { container.Single<Core::UnitWalkSystem>(); }
};

void RegisterWalkDemoTypes(TypeRegistry& types) {
    types.Add<WalkTestUnit, WalkTestUnitController, WalkDemoController, WalkTestInstaller>();
}

}  // namespace Norvane::Samples
