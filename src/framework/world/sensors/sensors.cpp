/*
 * Turns trigger contacts into enter, stay and exit notices for one listener per sensor. The
 * component forwards collider events to its controller, which records who is inside; the system's
 * tick then drives the stay notices and the check for deactivated objects. Entries of those who
 * leave are emptied in place and erased only at one point of the tick, since a listener may cause
 * exits or entries while the list is being walked. The component is also the settings source of
 * its sensor, so changed settings apply from the next tick or entry.
 */
#include "framework/world/sensors/sensors.h"

#include "platform/di/layers.h"
#include "platform/physics/physics.h"

namespace Norvane::Zandor {

std::shared_ptr<ICharacterController> CharacterOf(ISensorDetectable& detectable) {
    const ICharacterSensorDetectable* ofCharacter = detectable.AsCharacterDetectable();
    return ofCharacter ? ofCharacter->Character() : nullptr;
}

std::vector<ISensorDetectable*> SensorController::DetectablesInside() const {
    std::vector<ISensorDetectable*> inside;
    for (const DetectableState& state : _inside) {
        // Skips entries that were emptied by an exit or by destruction but not yet swept out.
        if (state.detectable) inside.push_back(state.detectable.Get());
    }
    return inside;
}

void SensorController::Initialize(int id, const SensorControllerConfig& config) {
    _id = id;
    _config = config;
    _enabled = true;
}

void SensorController::Dispose() {
    // Empties the entries instead of erasing them, because a listener may get here from inside the
    // walk in `Tick`, which relies on the indices staying valid.
    for (DetectableState& state : _inside) state.detectable = nullptr;
}

void SensorController::Disable() {
    _enabled = false;
    Dispose();
}

void SensorController::OnDetectableEnter(ISensorDetectable& detectable) {
    if (!_enabled) return;
    const ISensorRepository& settings = *_config.SensorData;
    if (!settings.AcceptsAnyTag() && std::ranges::count(settings.GetValidTags(), detectable.GetTag()) == 0) return;
    // An object already inside is ignored, so touching a second shape of the sensor gives no
    // second entry notice and does not restart its times.
    if (std::ranges::any_of(_inside, [&](const auto& state) { return state.detectable == &detectable; })) return;

    // Added before the notice, so the listener already finds it in `DetectablesInside`. Someone
    // who comes back after an exit gets a fresh entry with all times at zero.
    _inside.push_back({detectable});
    if (_config.EventListener) _config.EventListener->OnTagEntered(detectable);
}

void SensorController::OnExitDetectable(ISensorDetectable& detectable) {
    const auto state = std::ranges::find_if(_inside, [&](const auto& s) { return s.detectable == &detectable; });
    if (state == _inside.end()) return;
    // Emptied before the notice, so a listener that causes the same exit again finds nothing and
    // no second notice follows.
    state->detectable = nullptr;
    if (_config.EventListener) _config.EventListener->OnTagExited(detectable);
}

void SensorController::Tick(float deltaTime) {
    const ISensorRepository* settings = _config.SensorData.Get();
    if (!_enabled || !settings) return;

    const float interval = settings->GetStayTimeInterval();
    _stayCounter += deltaTime;
    // With an interval of 0.5 and a counter of 1.2, two rounds run and 0.2 is left. The cap also
    // ends the loop for an interval of 0, where subtracting would never bring the counter down.
    for (int round = 0; round < kMaxTimesToNotifyPerTick && _stayCounter > interval; ++round) {
        ExitDeactivated();
        _stayCounter -= interval;
    }
    if (_inside.empty()) return;

    // Done after the exits above and before the walk below, which needs the positions to stay
    // fixed.
    std::erase_if(_inside, [](const DetectableState& state) { return !state.detectable; });
    const Pace pace{.interval = interval,
                    .accelerates = settings->ShouldAccelerateDetection(),
                    .accelerationInterval = settings->GetAccelerationInterval(),
                    .accelerationRate = settings->GetAccelerationRate()};
    // Uses indices and a count taken beforehand: a listener may let someone in, which can
    // reallocate the vector. The newcomer is first handled on the next tick.
    for (std::size_t i = 0, count = _inside.size(); i < count; ++i) {
        int notices = TakeDueNotices(_inside[i], pace, deltaTime);
        // Checked again before each notice, since the previous one may have made the detectable
        // leave, destroyed it or disabled the sensor.
        for (; notices > 0 && _inside[i].detectable && _config.EventListener; --notices) {
            _config.EventListener->OnTagStayInside(*_inside[i].detectable);
        }
    }
}

void SensorController::ExitDeactivated() {
    for (std::size_t i = 0, count = _inside.size(); i < count; ++i) {
        ISensorDetectable* detectable = _inside[i].detectable.Get();
        if (detectable && !detectable->GetSceneObject().IsActiveSelf()) OnExitDetectable(*detectable);
    }
}

int SensorController::TakeDueNotices(DetectableState& state, const Pace& pace, float deltaTime) {
    state.Tick(deltaTime);
    float interval = pace.interval;
    if (pace.accelerates) {
        // Gains at most one step per tick. With an acceleration interval of 2, a rate of 2 and a
        // base interval of 1, the notices come every 0.5 after 2 seconds inside and every 0.25
        // after 4.
        if (state.totalTimeInside >= pace.accelerationInterval * (state.currentAcceleration + 1)) state.Accelerate();
        // The lower bound of 1 avoids a division by zero before the first step, and keeps a small
        // rate from slowing the notices down.
        interval /= std::max(1.0f, pace.accelerationRate * state.currentAcceleration);
    }
    // Must come before the division below. Such a sensor gives the full five notices on every
    // tick.
    if (interval <= 0) return kMaxTimesToNotifyPerTick;
    if (state.timeSinceLastNotify < interval) return 0;

    const float due = std::floor(state.timeSinceLastNotify / interval);
    // Takes off all the due time, including notices above the cap, and keeps the remainder. At an
    // interval of 0.5, 1.3 seconds give two notices and leave 0.3; at 0.125, one second makes
    // eight due, of which five are given and three dropped.
    state.HasNotified(due * interval);
    return std::min(SaturatingCast(due), kMaxTimesToNotifyPerTick);
}

void SensorsSystem::Dispose() {
    _sensorList.ForEach([](ISensorController& sensor) { sensor.Dispose(); });
    _sensorList.Clear();
}

std::shared_ptr<ISensorController> SensorsSystem::CreateSensor(const SensorControllerConfig& config) {
    auto controller = std::make_shared<SensorController>();
    CreateSensorWithController(config, controller);
    return controller;
}

void SensorsSystem::CreateSensorWithController(const SensorControllerConfig& config,
                                               std::shared_ptr<ISensorController> controller) {
    // `Initialize` sets the id, so it has to run before the controller is listed under it. The
    // counter is not reset when the list is cleared, so a new sensor does not get the id of an
    // earlier one.
    Require(controller).Initialize(_internalCounter++, config);
    _sensorList.Add(controller->Id(), controller);
}

void SensorsSystem::DestroySensor(ISensorController& sensor) {
    // Makes a second call for the same sensor harmless, as well as one made after the system was
    // cleared.
    if (!IsRegistered(sensor)) return;
    sensor.Dispose();
    _sensorList.Remove(sensor.Id());
}

bool SensorsSystem::IsRegistered(const ISensorController& sensor) const {
    // Compares the object as well as the id: a controller that was never initialised has id 0, the
    // same as the first sensor made.
    return _sensorList.Find(sensor.Id()).get() == &sensor;
}

void SensorsSystem::Tick(float deltaTime) {
    _sensorList.ForEach([deltaTime](ISensorController& sensor) { sensor.Tick(deltaTime); });
}

void SensorBehaviour::Fields(FieldList& field) {
    field("_acceptsAnyTag", _acceptsAnyTag);
    field("_acceptedTags", _acceptedTags);
    field("_stayTimeInterval", _stayTimeInterval);
    field("_shouldAccelerateDetection", _shouldAccelerateDetection);
    field("_accelerationInterval", _accelerationInterval);
    field("_accelerationRate", _accelerationRate);
}

void SensorBehaviour::InitializeComponent() {
    // Keeps the sensor while the system still lists it; after the list was cleared, a new one is
    // made.
    if (_sensor && _sensorsSystem->IsRegistered(*_sensor)) return;
    _sensor = _sensorsSystem->CreateSensor({{DebugDataOf(*this)}, GetComponent<ISensorEventsEmitter>(), this});
}

void SensorBehaviour::WhenEnabled() {
    if (_sensor) _sensor->Enable();
}

void SensorBehaviour::WhenDisabled() {
    if (_sensor) _sensor->Disable();
}

void SensorBehaviour::WhenDestroyed() {
    if (_sensor && _sensorsSystem) _sensorsSystem->DestroySensor(*_sensor);
}

void SensorBehaviour::WhenTriggerEntered(Collider& other) {
    auto* detectable = other.GetComponent<ISensorDetectable>();
    // Runs for every contact between shapes; the sensor itself filters tags and repeats.
    if (detectable && _sensor) _sensor->OnDetectableEnter(*detectable);
}

void SensorBehaviour::WhenTriggerExited(Collider& other) {
    auto* detectable = other.GetComponent<ISensorDetectable>();
    if (!detectable || !_sensor) return;
    // A sensor of several shapes holds who is still inside any of them.
    const Shape shape = other.WorldShape();
    for (const auto& component : GetObject().Components()) {
        const Collider* own = AsCollider(component.get());
        // One remaining overlap is enough to stay inside. Switched-off triggers do not count, and
        // neither do solid colliders of the object.
        if (own && own->IsTrigger() && own->IsActiveAndEnabled() && own->WorldShape().Overlaps(shape)) return;
    }
    _sensor->OnExitDetectable(*detectable);
}

void SensorDomainInstaller::Install(Container& container) {
    container.Single<SensorsSystem, ISensorsSystem>();
}

void SensorModuleInstaller::Install(Container& container) {
    InstallLayers<SensorDomainInstaller>(container);
}

void RegisterSensorsTypes(TypeRegistry& types) {
    types.Add<SensorBehaviour>();
}

}  // namespace Norvane::Zandor
