/*
 * Keeps slots registered by type and takes each one through its statuses for one user at a time. A
 * `SlotBehaviour` builds a `SlotController` and registers it; callers find a free one through
 * `SlotsSystem`, then go through `Reserve`, `Ready`, `StartUsing`, `StopUsing` and `Free`. Changes
 * after setup pass through `ChangeStatus`, which tells the subscribers; `TimeoutSlotBehaviour`
 * subscribes this way to start its countdown, and runs it down in `Tick`. The system's
 * `Initialize` has to come before the first registration, which checks the type against the
 * settings loaded there.
 */
#include "framework/world/slots/slots.h"

#include "platform/di/layers.h"

namespace Norvane::Zandor {

NotAValidSlotTypeException::NotAValidSlotTypeException(std::string_view type,
                                                       const std::shared_ptr<IDebugData>& debugData)
    : ZandorBaseException(fmt::format("#Slots# Slot type {} was not registered in system.", type), debugData) {}

void SlotController::Initialize(const SlotControllerConfig& config) {
    _config = config;
    // Set directly rather than through `ChangeStatus`, so emitters are not told of this first
    // FREE.
    _status = ESlotStatus::FREE;
}

bool SlotController::Reserve(ISlotUser& user) {
    if (_status != ESlotStatus::FREE) return false;
    // Stored before the status changes, so that an emitter told of RESERVED already finds the user
    // in `CurrentUser`.
    _user = user;
    ChangeStatus(ESlotStatus::RESERVED);
    return true;
}

bool SlotController::Ready(ISlotUser& user) {
    if (_status != ESlotStatus::RESERVED || _user != &user) return false;
    ChangeStatus(ESlotStatus::READY);
    return true;
}

bool SlotController::Free(ISlotUser& user) {
    // Users are compared by address: only the very object that reserved the slot can release it.
    // Freed while USING, it gets neither the cancel nor the completion call.
    if (_status == ESlotStatus::NOT_AVAILABLE || _status == ESlotStatus::FREE || _user != &user) return false;
    _user = nullptr;
    ChangeStatus(ESlotStatus::FREE);
    return true;
}

void SlotController::SubscribeToEvents(ISlotEventEmitter& emitter) {
    if (std::find(_eventEmitters.begin(), _eventEmitters.end(), &emitter) == _eventEmitters.end()) {
        _eventEmitters.emplace_back(emitter);
    }
}

void SlotController::UnsubscribeToEvents(ISlotEventEmitter& emitter) {
    std::erase(_eventEmitters, &emitter);
}

void SlotController::Dispose() {
    // The user is told first, while the old status still stands. The emitters are cleared last, or
    // they would miss the change to NOT_AVAILABLE.
    if (_user) _user->OnSlotDeactivated();
    ChangeStatus(ESlotStatus::NOT_AVAILABLE);
    _user = nullptr;
    _eventEmitters.clear();
}

void SlotController::StartUsing() {
    if (_status != ESlotStatus::READY) return;
    // Name and pose are read before the status changes, so that nothing an emitter does on hearing
    // of USING alters what the user is given.
    const ISlotData& data = *_config.data;
    const std::string animation = data.GetAnimationName();
    const Vec3 position = data.GetAnimationPosition();
    const Quat rotation = data.GetAnimationRotation();
    ChangeStatus(ESlotStatus::USING);
    // Tested after the change, since an emitter may have freed the slot meanwhile.
    if (_user) _user->OnActionStarted(animation, position, rotation);
}

void SlotController::CancelUsing() {
    if (_status != ESlotStatus::USING) return;
    // Back to READY, not FREE: the user keeps the slot and can start again without reserving.
    ChangeStatus(ESlotStatus::READY);
    if (_user) _user->OnActionCanceled();
}

void SlotController::StopUsing() {
    if (_status != ESlotStatus::USING) return;
    const Vec3 position = _config.data->GetDefaultPosition();
    const Quat rotation = _config.data->GetDefaultRotation();
    ChangeStatus(ESlotStatus::FINISHED_USING);
    if (_user) _user->OnActionCompleted(position, rotation);
}

void SlotController::Disable() {
    if (_status == ESlotStatus::FREE) {
        ChangeStatus(ESlotStatus::NOT_AVAILABLE);
    } else if (_status != ESlotStatus::NOT_AVAILABLE) {
        Log::Error("#Slots# Tried to disable a slot that is locked by user {}, slot must be FREE before disabling it",
                   _user ? _user->GetSlotUserData().GetUserID() : "");
    }
}

void SlotController::ChangeStatus(ESlotStatus status) {
    _status = status;
    // Loops over a copy, as an emitter may subscribe or unsubscribe while being told, which would
    // invalidate iterators into the member. One added meanwhile hears only later changes. If an
    // emitter changes the status again, the ones after it are called for the newer change first
    // and then for this one, both times reading the newer status.
    for (const auto& emitter : std::vector(_eventEmitters)) {
        if (emitter) emitter->OnSlotStateChanged(*this);
    }
}

void SlotsSystem::Initialize() {
    _slotsSettings = SlotsSettings::GetSettings();
    _slotsByType.Clear();
    _idCounter = 0;
}

void SlotsSystem::RegisterSlot(std::string_view type, SlotPointer slot) {
    // Checked before the map is touched, so that a refused type leaves no empty list behind.
    if (!Require(_slotsSettings).IsValidSlotType(type)) {
        throw NotAValidSlotTypeException(type, Require(slot).Config().DebugData);
    }
    auto& slots = _slotsByType[type];
    // Registering the same controller again under its type keeps its first ID and its place in the
    // order.
    if (std::ranges::count(slots, slot) > 0) return;
    // The counter is shared by all types: a slot of type `seat` registered first becomes
    // `SLOT_seat_0`, and the next slot, whatever its type, ends in 1.
    Require(slot).SetID(fmt::format("SLOT_{}_{}", slot->Type(), _idCounter));
    // The counter returns to 0 before it would reach the largest int, so the addition cannot
    // overflow.
    _idCounter = (_idCounter + 1) % std::numeric_limits<int>::max();
    slots.push_back(std::move(slot));
}

void SlotsSystem::UnregisterSlot(std::string_view type, ISlotController& slot) {
    if (auto* slots = _slotsByType.Find(type)) {
        std::erase_if(*slots, [&](const SlotPointer& registered) { return registered.get() == &slot; });
    }
}

SlotPointer SlotsSystem::FindSlot(std::string_view id) const {
    for (const auto& [type, slots] : _slotsByType) {
        if (auto found = FindSlotByType(type, [id](ISlotController& slot) { return slot.ID() == id; })) return found;
    }
    return nullptr;
}

SlotPointer SlotsSystem::FindFreeSlotByType(std::string_view type) const {
    // Finding claims nothing: two callers can get the same slot, and the result of `Reserve` tells
    // which of them has it.
    return FindSlotByType(type, [](ISlotController& slot) { return slot.CurrentStatus() == ESlotStatus::FREE; });
}

SlotPointer SlotsSystem::FindFreeSlotByTypeAndValue(std::string_view type, std::string_view value,
                                                    const SlotFilter& filter) const {
    return FindSlotByType(type, [&](ISlotController& slot) {
        const auto data = slot.GetData();
        // The caller's filter runs last, so it sees only free slots whose data holds the value; a
        // slot without data never matches.
        return slot.CurrentStatus() == ESlotStatus::FREE && data && data->GetValue() == value &&
               (!filter || filter(slot));
    });
}

SlotPointer SlotsSystem::FindSlotByType(std::string_view type, const SlotFilter& filter) const {
    const auto* slots = _slotsByType.Find(type);
    if (!slots) return nullptr;
    const auto found = std::ranges::find_if(*slots, [&](const SlotPointer& slot) { return !filter || filter(*slot); });
    return found == slots->end() ? nullptr : *found;
}

std::vector<SlotPointer> SlotsSystem::GetSlotsByType(std::string_view type, const SlotFilter& filter) const {
    // A copy, so filtering it leaves the registered list as it is.
    std::vector<SlotPointer> slots = _slotsByType.Get(type);
    if (filter) std::erase_if(slots, [&](const SlotPointer& slot) { return !filter(*slot); });
    return slots;
}

void SlotBehaviour::InitializeComponent() {
    // Comparing the pointers matters because IDs start again at 0 when the system is initialized:
    // an old `SLOT_seat_0` may by then name another object's slot.
    if (_controller && _slotsSystem->FindSlot(_controller->ID()) == _controller) return;
    _controller = std::make_shared<SlotController>(_slotType);
    // Initialized before it is registered, since a refused registration reads the debug data from
    // the config.
    _controller->Initialize({{DebugDataOf(*this)}, GetComponent<ISlotData>()});
    _slotsSystem->RegisterSlot(_slotType, _controller);
}

void SlotBehaviour::WhenDestroyed() {
    if (_controller && _slotsSystem) _slotsSystem->UnregisterSlot(_slotType, *_controller);
}

void SlotData::Fields(FieldList& field) {
    field("_value", _value);
    field("isRemote", _isRemote);
    field("remotePoint", _remotePoint);
    field("playRandomAnimation", _playRandomAnimation);
    field("animationNames", _animationNames);
    field("animationName", _animationName);
}

std::string SlotData::GetAnimationName() const {
    if (!_playRandomAnimation || _animationNames.empty()) return _animationName;
    // Drawn anew at each call, so two calls may give different names.
    return _animationNames[GetRandom().Range(0, static_cast<int>(_animationNames.size()))];
}

void TimeoutSlotBehaviour::Fields(FieldList& field) {
    field("_slotBehaviour", _slotBehaviour);
    field("_statusToStartTimeout", _statusToStartTimeout);
    field("_statusToTickTimeout", _statusToTickTimeout);
}

void TimeoutSlotBehaviour::InitializeComponent() {
    // The slot's own behaviour has to be initialized by now, as it creates the controller.
    // Subscribing does not report the current status, only later changes.
    Slot().SubscribeToEvents(*this);
    _timeLeftForTimeout = 0;
}

void TimeoutSlotBehaviour::OnSlotStateChanged(ISlotController& slot) {
    const ESlotStatus status = slot.CurrentStatus();
    if (status == _statusToStartTimeout) {
        // Each entry into the status starts the full time again: with a duration of 10 and 6 left,
        // a use that is cancelled back to READY sets it to 10.
        _timeLeftForTimeout = _repository->GetTimeoutDuration();
        if (_listener) _listener->OnSlotTimeoutStarted(*this);
    }
    if (status == ESlotStatus::READY && _listener) _listener->OnSlotReady(*this);
}

void TimeoutSlotBehaviour::Tick(float deltaTime) {
    if (std::ranges::count(_statusToTickTimeout, Slot().CurrentStatus()) == 0) return;
    // With 3 left and ticks of 2, it goes to 1, then -1, where the listener is called, then -3,
    // where it is called again.
    _timeLeftForTimeout -= deltaTime;
    if (_timeLeftForTimeout <= 0 && _listener) _listener->OnSlotTimeoutFinished(*this);
}

void SlotsDomainInstaller::Install(Container& container) {
    container.Single<SlotsSystem, ISlotsSystem>();
}

void SlotsModuleInstaller::Install(Container& container) {
    InstallLayers<SlotsDomainInstaller>(container);
}

void RegisterSlotsTypes(TypeRegistry& types) {
    // The types listed are those here that declare `Fields`; the controller and the system are not
    // among them.
    types.Add<SlotsSettings, SlotBehaviour, SlotData, TimeoutSlotBehaviour>();
}

}  // namespace Norvane::Zandor
