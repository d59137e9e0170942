/*
 * Takes VIPs through a cycle of waiting, visiting and waiting again, and keeps the scene's areas
 * listed by VIP id. The system's tick drives the controllers: when a delay runs out the VIP is
 * activated or made ready, and a ready one asks again at intervals. Claiming, dismissing and
 * timing out all lead through Deactivate into a new delay. The events emitter is told of these
 * changes of state; nothing here shows or hides areas in response to them.
 */
#include "framework/core/vips/vips.h"

#include "framework/core/shared/utils.h"

namespace Norvane::Zandor {
namespace {

constexpr float kFallbackDelay = 5;

}  // namespace

// A DelayInternal that throws yields 5 seconds, so the cycle goes on.
float BaseVipController::Delay() {
    try {
        return DelayInternal();
    } catch (...) {
        Log::CurrentException();
        Log::Error("#VIPS# something went wrong getting the Delay value, using fallback value");
        return kFallbackDelay;
    }
}

bool BaseVipController::ShouldActivate() {
    return _dataProvider->CanBeNotified() && _dataProvider->ShouldActivateWithID(Id()) && ShouldActivateInternal();
}

void BaseVipController::Initialize() {
    EnterDelay();
    InitializeInternal();
}

void BaseVipController::Tick(float deltaTime) {
    switch (State()) {
        case eVipState::DELAYED:
            _activateRemainingTime -= deltaTime;
            if (_activateRemainingTime > 0) return;
            // A VIP held back here is not delayed afresh: it turns ready and is tried again every
            // kCheckAgainTime.
            return ShouldActivate() ? Activate() : Ready();
        case eVipState::READY:
            _checkAgainRemainingTime -= deltaTime;
            if (_checkAgainRemainingTime > 0) return;
            if (ShouldActivate()) Activate();
            _checkAgainRemainingTime = kCheckAgainTime;
            return;
        case eVipState::ACTIVE: return TickActive(deltaTime);
        case eVipState::INACTIVE: return;
    }
}

void BaseVipController::Calculate() {
    CallAndLog([this] { CalculateInternal(); });
}

void BaseVipController::Claim() {
    CallAndLog([this] { ClaimInternal(); });
    Deactivate();
}

void BaseVipController::Dismiss() {
    Deactivate();
    _eventsEmitter->OnVipDismissed(*this);
}

void BaseVipController::Activate() {
    // Set first, so whoever the calls below reach finds the VIP active. The calculation precedes
    // the event, whose listeners may read its result.
    _state = eVipState::ACTIVE;
    CalculateInternal();
    ActivateInternal();
    _eventsEmitter->OnVipActivated(*this);
    _checkAgainRemainingTime = kCheckAgainTime;
    _remainingActiveTime = MaxActiveTime();
}

void BaseVipController::Deactivate() {
    _state = eVipState::INACTIVE;
    _eventsEmitter->OnVipDeactivated(*this);
    // INACTIVE lasts only while the emitter is told; on return the state is DELAYED.
    EnterDelay();
}

void BaseVipController::EnterDelay() {
    _activateRemainingTime = Delay();
    _state = eVipState::DELAYED;
    _eventsEmitter->OnVipDelayed(*this);
}

void BaseVipController::Ready() {
    _state = eVipState::READY;
    _eventsEmitter->OnVipReady(*this);
    _checkAgainRemainingTime = kCheckAgainTime;
}

void BaseVipController::TickActive(float deltaTime) {
    _remainingActiveTime -= deltaTime;
    _checkAgainRemainingTime -= deltaTime;
    if (HasExceededMaximumActiveTime()) return TimeOut();
    if (_checkAgainRemainingTime > 0) return;
    if (ShouldDeactivatePrematurely()) TimeOut();
    // Also runs after TimeOut, without effect there: Ready and Activate set the timer again before
    // it is next read.
    _checkAgainRemainingTime = kCheckAgainTime;
}

void BaseVipController::TimeOut() {
    _eventsEmitter->OnVipTimeout(*this);
    Deactivate();
}

std::vector<Ref<IVipArea>> VipAreaService::GetRegisteredVipAreas(std::string_view vipId) const {
    auto areas = _vipAreas.Get(vipId);
    // Drops areas that are gone, from this copy only, so callers can loop while areas register or
    // unregister.
    std::erase(areas, nullptr);
    return areas;
}

void VipAreaService::ShowVipAreas(std::string_view vipId) {
    for (const Ref<IVipArea>& area : GetRegisteredVipAreas(vipId)) area->Show();
}

void VipAreaService::HideVipAreas(std::string_view vipId) {
    for (const Ref<IVipArea>& area : GetRegisteredVipAreas(vipId)) area->Hide();
}

void VipAreaService::RegisterVipArea(IVipArea& vipArea) {
    auto& areas = _vipAreas[vipArea.VipId()];
    // Enable can run more than once for an area, which would then be listed, and shown, twice.
    if (std::ranges::count(areas, Ref(&vipArea)) == 0) areas.emplace_back(vipArea);
}

void VipAreaService::UnregisterVipArea(IVipArea& vipArea) {
    if (auto* areas = _vipAreas.Find(vipArea.VipId())) std::erase(*areas, &vipArea);
}

std::shared_ptr<IVipController> IVipsSystem::GetVip(std::string_view vipId) const {
    const VipList found = GetVips([&](IVipController& vip) { return vip.Id() == vipId; });
    return found.empty() ? nullptr : found.front();
}

void VipsSystem::Initialize() {
    _controllers = _factory->CreateVips();
    for (const auto& vip : VipList(_controllers)) vip->Initialize();
    _vipAreaService->Initialize();
}

void VipsSystem::Dispose() {
    _vipAreaService->Dispose();
    for (const auto& vip : VipList(_controllers)) vip->Dispose();
    _controllers.clear();
}

void VipsSystem::Tick(float deltaTime) {
    // The countdowns stand still during a tutorial, that of an active visit included.
    if (_tutorialsService->IsAnyTutorialRunning()) return;
    // Loops over a copy, so a callback that disposes of the system does not empty the list under
    // the loop.
    for (const auto& vip : VipList(_controllers)) vip->Tick(deltaTime);
}

VipList VipsSystem::GetVips(const std::function<bool(IVipController&)>& filter) const {
    return KeepWhere(_controllers, filter);
}

}  // namespace Norvane::Zandor
