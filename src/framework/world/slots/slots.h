// Typed places that one character at a time can claim and use: spawn points, seats, work places.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/core/shared/shared.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

// Declared ahead because the callbacks below take both by reference before they are defined.
class ISlotController;
class TimeoutSlotBehaviour;

// The usual path runs upward from FREE to FINISHED_USING and back to FREE. `TimeoutSlotBehaviour`
// exposes statuses as fields, so consider stored settings before renaming or renumbering one.
NAMED_ENUM(ESlotStatus, NOT_AVAILABLE = 0, FREE = 1, RESERVED = 2, READY = 3, USING = 4, FINISHED_USING = 5);

// Raised while registering, before the slot gets an ID or a place in a list; the debug data comes
// from the slot's config.
class NotAValidSlotTypeException : public ZandorBaseException {
public:
    NotAValidSlotTypeException(std::string_view type, const std::shared_ptr<IDebugData>& debugData);
};

class SlotsSettings : public Core::ProjectWideSettings<SlotsSettings> {
public:
    void Fields(FieldList& field) override { field("ValidSlotTypes", ValidSlotTypes); }
    // Starts with no types, so until some are listed every registration is refused.
    void SetupFirstTime() override { ValidSlotTypes.clear(); }
    // An exact comparison: case and spaces count.
    bool IsValidSlotType(std::string_view type) const { return std::ranges::count(ValidSlotTypes, type) > 0; }

    std::vector<std::string> ValidSlotTypes;
};

// What a place tells about itself. The animation pose is read when use starts and the default pose
// when it stops; the value serves only to pick among free slots of one type.
class ISlotData {
public:
    virtual ~ISlotData() = default;
    virtual std::string GetValue() const = 0;
    virtual std::string GetAnimationName() const = 0;
    virtual Vec3 GetAnimationPosition() const = 0;
    virtual Quat GetAnimationRotation() const = 0;
    virtual Vec3 GetDefaultPosition() const = 0;
    virtual Quat GetDefaultRotation() const = 0;
};

// Identifies a user in messages, such as the error logged by `Disable`; ownership of a slot is
// decided by the user's address, not by this ID.
class ISlotUserData {
public:
    virtual ~ISlotUserData() = default;
    virtual std::string GetUserID() const = 0;
};

class SlotUserData : public ISlotUserData {
public:
    explicit SlotUserData(std::string userId = {}) : _userId(std::move(userId)) {}
    std::string GetUserID() const override { return _userId; }

private:
    std::string _userId;
};

// The one who holds a slot. The action calls come after the emitters have heard of the new status;
// `OnSlotDeactivated` comes before they do.
class ISlotUser {
public:
    virtual ~ISlotUser() = default;
    virtual const ISlotUserData& GetSlotUserData() const = 0;
    // The name is a view of a string local to `StartUsing`, so copy it to keep it past the call.
    virtual void OnActionStarted(std::string_view animationName, Vec3 position, Quat rotation) = 0;
    virtual void OnActionCanceled() = 0;
    // Gets the slot's default pose, not the animation's, which may lie at a remote point.
    virtual void OnActionCompleted(Vec3 position, Quat rotation) = 0;
    // The slot is being disposed of and drops its user right after, so there is nothing left to
    // free.
    virtual void OnSlotDeactivated() = 0;
};

// Receives status changes, whatever its name suggests: the controller is the one that sends them.
class ISlotEventEmitter {
public:
    virtual ~ISlotEventEmitter() = default;
    // The new status is already set, but the old one is not passed; a receiver that needs it has
    // to remember it.
    virtual void OnSlotStateChanged(ISlotController& slot) = 0;
};

struct SlotControllerConfig : ControllerConfig {
    // May be null for a slot that is only searched and reserved, but `StartUsing` and `StopUsing`
    // read through it once the status lets them pass.
    Ref<ISlotData> data;
};

/// Free, reserved by a user, ready when the user stands there, in use, finished, and free again.
/// A call in the wrong status, or by another user, changes nothing.
class ISlotController {
public:
    virtual ~ISlotController() = default;
    virtual const std::string& ID() const = 0;
    /// For the system, which names a slot as it registers it.
    virtual void SetID(std::string id) = 0;
    virtual const std::string& Type() const = 0;
    virtual ESlotStatus CurrentStatus() const = 0;
    // Null when nobody has reserved the slot.
    virtual ISlotUser* CurrentUser() const = 0;
    virtual const SlotControllerConfig& Config() const = 0;
    virtual void Initialize(const SlotControllerConfig& config) = 0;
    // On true the user is recorded and the slot is closed to others; on false nothing has changed,
    // so the caller can try another slot.
    virtual bool Reserve(ISlotUser& user) = 0;
    // Needs RESERVED and the same user, so a second call returns false.
    virtual bool Ready(ISlotUser& user) = 0;
    virtual bool Free(ISlotUser& user) = 0;
    virtual void SubscribeToEvents(ISlotEventEmitter& emitter) = 0;
    virtual void UnsubscribeToEvents(ISlotEventEmitter& emitter) = 0;
    virtual void Dispose() = 0;
    virtual void StartUsing() = 0;
    virtual void CancelUsing() = 0;
    virtual void StopUsing() = 0;
    /// Only a free slot can be disabled.
    virtual void Disable() = 0;
    /// Makes it free from any status.
    virtual void Enable() = 0;
    virtual Ref<ISlotData> GetData() const = 0;
};

// The status decides which calls take effect, so a new way to change it should go through
// `ChangeStatus`, or timeouts and other subscribers will not notice.
class SlotController : public ISlotController {
public:
    explicit SlotController(std::string slotType) : _type(std::move(slotType)) {}

    const std::string& ID() const override { return _id; }
    void SetID(std::string id) override { _id = std::move(id); }
    const std::string& Type() const override { return _type; }
    ESlotStatus CurrentStatus() const override { return _status; }
    ISlotUser* CurrentUser() const override { return _user.Get(); }
    const SlotControllerConfig& Config() const override { return _config; }
    void Initialize(const SlotControllerConfig& config) override;
    bool Reserve(ISlotUser& user) override;
    bool Ready(ISlotUser& user) override;
    bool Free(ISlotUser& user) override;
    void SubscribeToEvents(ISlotEventEmitter& emitter) override;
    void UnsubscribeToEvents(ISlotEventEmitter& emitter) override;
    void Dispose() override;
    void StartUsing() override;
    void CancelUsing() override;
    void StopUsing() override;
    void Disable() override;
    // Emitters are told even if it was already FREE.
    void Enable() override { ChangeStatus(ESlotStatus::FREE); }
    Ref<ISlotData> GetData() const override { return _config.data; }

private:
    void ChangeStatus(ESlotStatus status);

    // `_id` stays empty until the system registers the slot.
    std::string _id, _type;
    // Not available until `Initialize`, so a controller reserved too early refuses.
    ESlotStatus _status = ESlotStatus::NOT_AVAILABLE;
    Ref<ISlotUser> _user;
    SlotControllerConfig _config;
    // Holds each emitter once, so that none is told twice of one change.
    std::vector<Ref<ISlotEventEmitter>> _eventEmitters;
};

using SlotPointer = std::shared_ptr<ISlotController>;
/// An empty one accepts every slot.
using SlotFilter = std::function<bool(ISlotController&)>;

/// The searches go in the order of registration, and give null when nothing fits.
class ISlotsSystem {
public:
    virtual ~ISlotsSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Throws `NotAValidSlotTypeException` for a type that the settings do not list.
    virtual void RegisterSlot(std::string_view type, SlotPointer slot) = 0;
    // Needs the type used at registration; an unknown type or slot is passed over silently.
    virtual void UnregisterSlot(std::string_view type, ISlotController& slot) = 0;
    virtual SlotPointer FindSlot(std::string_view id) const = 0;
    virtual SlotPointer FindFreeSlotByType(std::string_view type) const = 0;
    virtual SlotPointer FindFreeSlotByTypeAndValue(std::string_view type, std::string_view value,
                                                   const SlotFilter& filter = nullptr) const = 0;
    virtual SlotPointer FindSlotByType(std::string_view type, const SlotFilter& filter = nullptr) const = 0;
    virtual std::vector<SlotPointer> GetSlotsByType(std::string_view type,
                                                    const SlotFilter& filter = nullptr) const = 0;
};

// Shares ownership of the registered controllers, so one stays alive here even if its other
// holders let go.
class SlotsSystem : public ISlotsSystem, public Injectable {
public:
    void Initialize() override;
    // Drops the system's hold on the slots without calling `Dispose` on them, so their users hear
    // nothing.
    void Dispose() override { _slotsByType.Clear(); }
    void RegisterSlot(std::string_view type, SlotPointer slot) override;
    void UnregisterSlot(std::string_view type, ISlotController& slot) override;
    SlotPointer FindSlot(std::string_view id) const override;
    SlotPointer FindFreeSlotByType(std::string_view type) const override;
    SlotPointer FindFreeSlotByTypeAndValue(std::string_view type, std::string_view value,
                                           const SlotFilter& filter) const override;
    SlotPointer FindSlotByType(std::string_view type, const SlotFilter& filter) const override;
    std::vector<SlotPointer> GetSlotsByType(std::string_view type, const SlotFilter& filter) const override;

private:
    // Keyed by the type given at registration; the order in each list decides which free slot is
    // offered first.
    OrderedMap<std::string, std::vector<SlotPointer>> _slotsByType;
    int _idCounter = 0;
    std::shared_ptr<SlotsSettings> _slotsSettings;
};

/// Registers a slot over the `ISlotData` of its object, until it is destroyed.
class SlotBehaviour : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override { field("slotType", _slotType); }
    void InjectDependencies(Injector& inject) override { inject(_slotsSystem); }
    void InitializeComponent() override;
    void WhenDestroyed() override;

    // Null until `InitializeComponent` has run. It can be replaced if that runs again after the
    // system was cleared, and subscriptions do not move to the new controller.
    const SlotPointer& Controller() const { return _controller; }
    const SlotPointer& GetSlotController() const { return _controller; }

private:
    std::string _slotType;
    Ref<ISlotsSystem> _slotsSystem;
    SlotPointer _controller;
};

// Place data set on a scene object. `SlotBehaviour` looks it up by its interface when it builds
// the controller, so another component with that interface can stand in for it.
class SlotData : public Component, public ISlotData {
public:
    void Fields(FieldList& field) override;

    std::string GetValue() const override { return _value; }
    std::string GetAnimationName() const override;
    Vec3 GetAnimationPosition() const override { return AnimationPoint().Position(); }
    Quat GetAnimationRotation() const override { return AnimationPoint().Rotation(); }
    Vec3 GetDefaultPosition() const override { return GetTransform().Position(); }
    Quat GetDefaultRotation() const override { return GetTransform().Rotation(); }

private:
    // With `_isRemote` set, `_remotePoint` has to be set too. The transform is looked up at each
    // call, so a moved point is followed.
    Transform& AnimationPoint() const { return _isRemote ? _remotePoint->GetTransform() : GetTransform(); }

    std::string _value;
    bool _isRemote = false;
    Ref<SceneObject> _remotePoint;
    bool _playRandomAnimation = false;
    std::vector<std::string> _animationNames;
    std::string _animationName;
};

class ITimeoutSlotBehaviourRepository {
public:
    virtual ~ITimeoutSlotBehaviourRepository() = default;
    // Asked each time a countdown starts, so a new duration applies from the next start, not to
    // one already running.
    virtual float GetTimeoutDuration() = 0;
};

class ITimeoutSlotBehaviourEventsListener {
public:
    virtual ~ITimeoutSlotBehaviourEventsListener() = default;
    // Comes at every change to READY, also when a use is cancelled; if READY starts the timeout
    // too, `OnSlotTimeoutStarted` comes first.
    virtual void OnSlotReady(TimeoutSlotBehaviour& behaviour) = 0;
    virtual void OnSlotTimeoutStarted(TimeoutSlotBehaviour& behaviour) = 0;
    /// At every tick from then on, until the slot's status changes.
    virtual void OnSlotTimeoutFinished(TimeoutSlotBehaviour& behaviour) = 0;
};

/// Counts down while its slot is occupied. A scene system gives it its repository and listener, and ticks it.
class TimeoutSlotBehaviour : public Component, public IComponentInitializable, public ISlotEventEmitter {
public:
    void Fields(FieldList& field) override;
    void InitializeComponent() override;
    void OnSlotStateChanged(ISlotController& slot) override;

    void SetListener(Ref<ITimeoutSlotBehaviourEventsListener> listener) { _listener = std::move(listener); }
    // Has to be set before the slot reaches the starting status, as the duration is read from it
    // there.
    void SetRepository(Ref<ITimeoutSlotBehaviourRepository> repository) { _repository = std::move(repository); }
    void Tick(float deltaTime);
    ISlotController& Slot() const { return Require(_slotBehaviour->Controller()); }

private:
    Ref<SlotBehaviour> _slotBehaviour;
    // With these defaults the countdown begins at READY and runs on through USING without starting
    // over; in any other status it stands still.
    ESlotStatus _statusToStartTimeout = ESlotStatus::READY;
    std::vector<ESlotStatus> _statusToTickTimeout{ESlotStatus::READY, ESlotStatus::USING};
    Ref<ITimeoutSlotBehaviourEventsListener> _listener;
    Ref<ITimeoutSlotBehaviourRepository> _repository;
    // In the unit of the `deltaTime` given to `Tick`; it goes on below zero once the time is up.
    float _timeLeftForTimeout = 0;
};

struct SlotsDomainInstaller {
    static void Install(Container& container);
};
struct SlotsModuleInstaller {
    static void Install(Container& container);
};

void RegisterSlotsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
