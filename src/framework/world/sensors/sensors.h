// Trigger areas that report who enters, stays and leaves. The stay notice paces all manual play.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/core/shared/shared.h"
#include "framework/world/controller_registry.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class ICharacterController;
class ICharacterSensorDetectable;

/// Sits on the object of the collider that a sensor meets.
class ISensorDetectable {
public:
    virtual ~ISensorDetectable() = default;
    virtual SceneObject& GetSceneObject() const = 0;
    virtual std::string GetTag() const = 0;
    /// Itself when it stands for a character: sensors ask this of every visitor, many times a second, and a cast
    /// would search the bases of the whole component.
    virtual ICharacterSensorDetectable* AsCharacterDetectable() { return nullptr; }
};

class ICharacterSensorDetectable : public ISensorDetectable {
public:
    virtual std::shared_ptr<ICharacterController> Character() const = 0;
    ICharacterSensorDetectable* AsCharacterDetectable() final { return this; }
};

/// The character that a detectable belongs to; null when it belongs to none.
std::shared_ptr<ICharacterController> CharacterOf(ISensorDetectable& detectable);

class ISensorRepository {
public:
    virtual ~ISensorRepository() = default;
    virtual const std::vector<std::string>& GetValidTags() const = 0;
    virtual float GetStayTimeInterval() const = 0;
    virtual bool ShouldAccelerateDetection() const = 0;
    virtual float GetAccelerationInterval() const = 0;
    virtual float GetAccelerationRate() const = 0;
    virtual bool AcceptsAnyTag() const = 0;
};

/// What a sensor tells its owner. Override the notices that matter.
class ISensorEventsEmitter {
public:
    virtual ~ISensorEventsEmitter() = default;
    virtual void OnTagEntered(ISensorDetectable& detectable) {}
    virtual void OnTagExited(ISensorDetectable& detectable) {}
    virtual void OnTagStayInside(ISensorDetectable& detectable) {}
    // No sensor of the framework raises these two.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
};

struct SensorControllerConfig : ControllerConfig {
    Ref<ISensorEventsEmitter> EventListener;
    Ref<ISensorRepository> SensorData;
};

class ISensorController {
public:
    virtual ~ISensorController() = default;
    virtual int Id() const = 0;
    /// In the order in which they entered.
    virtual std::vector<ISensorDetectable*> DetectablesInside() const = 0;
    virtual void Initialize(int id, const SensorControllerConfig& config) = 0;
    virtual void Dispose() = 0;
    virtual void Enable() = 0;
    /// Forgets who is inside, without exit notices.
    virtual void Disable() = 0;
    virtual void OnDetectableEnter(ISensorDetectable& detectable) = 0;
    virtual void OnExitDetectable(ISensorDetectable& detectable) = 0;
    virtual void Tick(float deltaTime) = 0;
};

/// A deactivated detectable exits at the next periodic check; a destroyed one is forgotten without a notice.
class SensorController : public ISensorController {
public:
    static constexpr int kMaxTimesToNotifyPerTick = 5;

    int Id() const override { return _id; }
    std::vector<ISensorDetectable*> DetectablesInside() const override;
    void Initialize(int id, const SensorControllerConfig& config) override;
    void Dispose() override;
    void Enable() override { _enabled = true; }
    void Disable() override;
    void OnDetectableEnter(ISensorDetectable& detectable) override;
    void OnExitDetectable(ISensorDetectable& detectable) override;
    void Tick(float deltaTime) override;

private:
    struct DetectableState {
        void Tick(float deltaTime) { totalTimeInside += deltaTime, timeSinceLastNotify += deltaTime; }
        void Accelerate() { ++currentAcceleration; }
        void HasNotified(float time) { timeSinceLastNotify -= time; }

        Ref<ISensorDetectable> detectable;
        float totalTimeInside = 0;
        float timeSinceLastNotify = 0;
        int currentAcceleration = 0;
    };

    /// The settings that pace the stay notices, read once a tick.
    struct Pace {
        float interval = 0;
        bool accelerates = false;
        float accelerationInterval = 0, accelerationRate = 0;
    };

    void ExitDeactivated();
    static int TakeDueNotices(DetectableState& state, const Pace& pace, float deltaTime);

    int _id = 0;
    // Who leaves is only emptied, and swept out by the next tick, so that a listener may change this during a walk.
    std::vector<DetectableState> _inside;
    float _stayCounter = 0;
    bool _enabled = true;
    SensorControllerConfig _config;
};

class ISensorsSystem {
public:
    virtual ~ISensorsSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual std::shared_ptr<ISensorController> CreateSensor(const SensorControllerConfig& config) = 0;
    virtual void CreateSensorWithController(const SensorControllerConfig& config,
                                            std::shared_ptr<ISensorController> controller) = 0;
    virtual void DestroySensor(ISensorController& sensor) = 0;
    virtual bool IsRegistered(const ISensorController& sensor) const = 0;
    virtual void Tick(float deltaTime) = 0;
};

class SensorsSystem : public ISensorsSystem, public Injectable {
public:
    void Initialize() override { _sensorList.Clear(); }
    void Dispose() override;
    std::shared_ptr<ISensorController> CreateSensor(const SensorControllerConfig& config) override;
    void CreateSensorWithController(const SensorControllerConfig& config,
                                    std::shared_ptr<ISensorController> controller) override;
    void DestroySensor(ISensorController& sensor) override;
    bool IsRegistered(const ISensorController& sensor) const override;
    void Tick(float deltaTime) override;

private:
    ControllerRegistry<int, ISensorController> _sensorList;
    int _internalCounter = 0;
};

/// Makes a sensor of its object's triggers: a character is inside while it overlaps any of them. It notifies the first
/// `ISensorEventsEmitter` of that object. While the object is inactive its sensor is disabled: a trigger that is
/// switched off tells nobody who was inside, so they are forgotten, and noticed again when it comes back on with them
/// still inside.
class SensorBehaviour : public Component, public ISensorRepository, public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_sensorsSystem); }
    void InitializeComponent() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void WhenTriggerEntered(Collider& other) override;
    void WhenTriggerExited(Collider& other) override;

    const std::vector<std::string>& GetValidTags() const override { return _acceptedTags; }
    float GetStayTimeInterval() const override { return _stayTimeInterval; }
    bool ShouldAccelerateDetection() const override { return _shouldAccelerateDetection; }
    float GetAccelerationInterval() const override { return _accelerationInterval; }
    float GetAccelerationRate() const override { return _accelerationRate; }
    bool AcceptsAnyTag() const override { return _acceptsAnyTag; }

    /// Null until the component is initialised.
    const std::shared_ptr<ISensorController>& Sensor() const { return _sensor; }

private:
    bool _acceptsAnyTag = false;
    std::vector<std::string> _acceptedTags;
    float _stayTimeInterval = 0;
    bool _shouldAccelerateDetection = false;
    float _accelerationInterval = 0;
    float _accelerationRate = 0;

    Ref<ISensorsSystem> _sensorsSystem;
    std::shared_ptr<ISensorController> _sensor;
};

struct SensorDomainInstaller {
    static void Install(Container& container);
};
struct SensorModuleInstaller {
    static void Install(Container& container);
};

void RegisterSensorsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
