// The framework's own VIP set-up, for scenes without a game: a single visitor who brings gold.
#pragma once

#include "framework/core/ui_event_listener.h"
#include "framework/core/vips/vips.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class ICurrenciesSystem;

class MoneyVipController : public BaseVipController {
public:
    void InjectDependencies(Injector& inject) override;
    std::string Id() const override { return std::string(VipConstants::kMoneyControllerId); }
    bool ShouldDeactivatePrematurely() override { return false; }

private:
    bool ShouldActivateInternal() override { return true; }
    float DelayInternal() override { return 30; }
    void CalculateInternal() override;
    void ClaimInternal() override;

    ICurrenciesSystem* _currenciesSystem{};
};

/// Lets one VIP be active at a time.
class VipsDataProvider : public IVipsDataProvider, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_vipsSystem); }
    bool CanBeNotified() override { return true; }
    float MaxActiveTime() override { return 30; }
    bool ShouldActivateWithID(std::string_view id) override;

private:
    IVipsSystem* _vipsSystem{};
};

class VipsTutorialsService : public IVipsTutorialsService {
public:
    bool IsAnyTutorialRunning() override { return false; }
};

class VipsFactory : public IVipsFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    VipList CreateVips() override { return {_container->Create<MoneyVipController>()}; }

private:
    Container* _container{};
};

/// Logs every event, and tells the menus of a visit's start and end. It does not show or hide the VIP's areas.
class VipsEventsEmitter : public IVipsEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject.Optional(_uiListener); }
    void OnVipDelayed(IVipController& vip) override;
    void OnVipReady(IVipController& vip) override;
    void OnVipActivated(IVipController& vip) override;
    void OnVipDeactivated(IVipController& vip) override;
    void OnVipDismissed(IVipController& vip) override;
    void OnVipTimeout(IVipController& vip) override;

private:
    IZandorUIEventListener* _uiListener{};
};

struct VipsDomainInstaller {
    static void Install(Container& container);
};
struct VipsServicesInstaller {
    static void Install(Container& container);
};
using VipsUseCasesInstaller = BindsNothing;
struct VipsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
