/*
 * Supplies what the VIP system needs to run with a single visitor: a controller that pays gold,
 * the rule for who may come, and an emitter that logs each event. Activation sets the amount and
 * claiming pays it out. Activation, dismissal and time-out are also passed on to the menus when a
 * UI listener is bound; the other events are only logged.
 */
#include "framework/core/vips/vip_services.h"

#include "framework/core/currencies/currencies.h"

namespace Norvane::Zandor {
namespace {

void LogEvent(const IVipController& vip, std::string_view event) {
    Log::Info("#VIPS# vip with id = {} {}", vip.Id(), event);
}

}  // namespace

void MoneyVipController::InjectDependencies(Injector& inject) {
    BaseVipController::InjectDependencies(inject);
    inject(_currenciesSystem);
}

void MoneyVipController::CalculateInternal() {
    SetAmount(1000);
    Log::Info("#TODO# MoneyVip amount hardcoded to [{}]", Amount());
}

void MoneyVipController::ClaimInternal() {
    Log::Info("#VIPS# money vip claimed!");
    Require(_currenciesSystem->GetCurrencyController("gold")).AddCurrencyAmount(Amount(), "gold", "gold", "");
}

bool VipsDataProvider::ShouldActivateWithID(std::string_view) {
    // Ignores the id. The VIP being asked about is delayed or ready, so it does not block itself,
    // and one activated earlier in the same tick already counts.
    return _vipsSystem->GetVips([](IVipController& vip) { return vip.State() == eVipState::ACTIVE; }).empty();
}

void VipsEventsEmitter::OnVipDelayed(IVipController& vip) {
    LogEvent(vip, fmt::format("delayed for {} seconds", vip.Delay()));
}

void VipsEventsEmitter::OnVipReady(IVipController& vip) {
    LogEvent(vip, "ready");
}

void VipsEventsEmitter::OnVipActivated(IVipController& vip) {
    LogEvent(vip, "activated");
    if (_uiListener) _uiListener->VipActivated(vip.Id());
}

void VipsEventsEmitter::OnVipDeactivated(IVipController& vip) {
    LogEvent(vip, "deactivated");
}

void VipsEventsEmitter::OnVipDismissed(IVipController& vip) {
    // Arrives after the deactivated and delayed events, when the VIP is already waiting for its
    // next visit.
    LogEvent(vip, "dismissed");
    if (_uiListener) _uiListener->VipDismissed(vip.Id());
}

void VipsEventsEmitter::OnVipTimeout(IVipController& vip) {
    // Arrives while the VIP is still active; the deactivated and delayed events follow.
    LogEvent(vip, "timed out");
    if (_uiListener) _uiListener->VipTimedOut(vip.Id());
}

void VipsDomainInstaller::Install(Container& container) {
    container.Single<VipsSystem, IVipsSystem>();
    container.Single<VipAreaService, IVipAreaService>();
}

void VipsServicesInstaller::Install(Container& container) {
    container.Single<VipsDataProvider, IVipsDataProvider>();
    container.Single<VipsTutorialsService, IVipsTutorialsService>();
    container.Single<VipsEventsEmitter, IVipsEventsEmitter>();
    container.Single<VipsFactory, IVipsFactory>();
}

void VipsModuleInstaller::Install(Container& container) {
    InstallLayers<VipsDomainInstaller, VipsServicesInstaller, VipsUseCasesInstaller>(container);
}

}  // namespace Norvane::Zandor
