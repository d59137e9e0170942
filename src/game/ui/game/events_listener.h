/*
 * Declares the one object that takes the interface's events about currency, VIPs, bonuses, tools,
 * purchases, orders and menus, and spreads them further. The overrides hold no state of their own:
 * they work through the injected systems and two private helpers, one for game events and one for
 * menu events.
 */
#pragma once

#include "game/contracts/ui_events.h"
#include "game/contracts/ui_system.h"

namespace Norvane::Core {
class IGameStaticModel;
}
namespace Norvane::Zandor {
class IListenersSystem;
}

namespace Norvane::Kestro {

class ITutorialsSystem;
class IVideoSystem;

/// An event goes to the visible menus that listen for it, top first. Those that change the main menu's widgets reach
/// it also while it is hidden.
class KestrolUIEventsListener : public IKestrolUIEventsListener, public Injectable {
public:
    // Fills all five members below; it must have run before an event arrives.
    void InjectDependencies(Injector& inject) override;

    void CurrencySpent(std::string_view currencyType, double amount) override;
    void CurrencyAdded(std::string_view currencyType, double amount) override;
    void VipActivated(std::string_view vipId) override;
    void VipDismissed(std::string_view vipId) override;
    void VipTimedOut(std::string_view vipId) override;

    void OnBonusActivated(const std::string& bonusId) override;
    void OnBonusDeactivated(const std::string& bonusId) override;
    void OnBonusDurationUpdated(const std::string& bonusId) override;
    void OnBonusLevelUpdated(const std::string& bonusId) override;

    void OnFarmingToolLevelUp(const std::string& toolId) override;
    void OnFarmingToolGoldUnlocked(const std::string& toolType) override;
    void OnFarmingToolGoldTemporalStarted(const std::string& toolType) override;
    void OnFarmingToolGoldTemporalFinished(const std::string& toolType) override;

    void OnPurchaseInAppSuccess(const std::string& id) override;
    void OnPurchaseInGameSuccess(const std::string& id) override;

    void OnRotatingOrderCreated(const std::string& orderId) override;
    void OnRotatingOrderStarted(const std::string& orderId) override;
    void OnRotatingOrderCompleted(const std::string& orderId) override;
    void OnRotatingOrderFinished(const std::string& orderId) override;

    // The menu events carry the menu itself, as its kind and sorting order decide what happens to
    // the header and whether an advert is tried.
    void OnMenuShowStarted(IKestroMenuController& menu) override;
    void OnMenuShowFinished(IKestroMenuController& menu) override;
    void OnMenuHideStarted(IKestroMenuController& menu) override;
    void OnMenuHideFinished(IKestroMenuController& menu) override;

private:
    // How far a game event goes. `HiddenMainMenuToo` adds the main menu alone; other hidden menus
    // are skipped under both values.
    enum class Reach { VisibleMenus, HiddenMainMenuToo };

    // Defined in the source file, which works because its uses are all there. A call from another
    // file would find no definition to instantiate.
    template <class Listener, class... Parameters, class... Arguments>
    void PropagateToListeningVisibleMenus(Reach reach, void (Listener::*event)(Parameters...),
                                          const Arguments&... arguments);
    void PropagateMenuEvent(void (IMenuEventsListener::*event)(IKestroMenuController&), IKestroMenuController& menu);

    // Held by `Ref`, unlike the plain pointers below, which start as null and do not own what they
    // point to.
    Ref<IKestroUISystem> _uiSystem;
    IVideoSystem* _videoSystem{};
    Zandor::IListenersSystem* _listenersSystem{};
    ITutorialsSystem* _tutorialsSystem{};
    Core::IGameStaticModel* _staticModel{};
};

}  // namespace Norvane::Kestro
