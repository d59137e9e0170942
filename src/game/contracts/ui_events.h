/*
 * Declares the callbacks through which the UI hears of bonuses, farming tools, purchases, rotating
 * orders and menus. The gameplay notices carry only a string that names the subject, so a listener
 * that needs the new level or duration has to look it up elsewhere. The last interface joins these
 * with the framework's own UI listener, and a concrete class behind it has to define every
 * callback declared here.
 */
#pragma once

#include "framework/core/ui_event_listener.h"
#include "game/contracts/menus.h"

namespace Norvane::Kestro {

class IBonusEventsListener {
public:
    virtual ~IBonusEventsListener() = default;
    virtual void OnBonusActivated(const std::string& bonusId) = 0;
    virtual void OnBonusDeactivated(const std::string& bonusId) = 0;
    virtual void OnBonusDurationUpdated(const std::string& bonusId) = 0;
    virtual void OnBonusLevelUpdated(const std::string& bonusId) = 0;
};

class IFarmingToolUIEventsListener {
public:
    virtual ~IFarmingToolUIEventsListener() = default;
    virtual void OnFarmingToolLevelUp(const std::string& toolId) = 0;
    // Takes a tool type, as the two temporal notices below do, while the level-up notice takes a
    // tool id. Both are plain strings, so the compiler does not catch one passed for the other.
    virtual void OnFarmingToolGoldUnlocked(const std::string& toolType) = 0;
    virtual void OnFarmingToolGoldTemporalStarted(const std::string& toolType) = 0;
    virtual void OnFarmingToolGoldTemporalFinished(const std::string& toolType) = 0;
};

class IPurchasesEventsListener {
public:
    virtual ~IPurchasesEventsListener() = default;
    // Both notices report success only, so a listener learns nothing here of a purchase that
    // failed or was cancelled.
    virtual void OnPurchaseInAppSuccess(const std::string& id) = 0;
    virtual void OnPurchaseInGameSuccess(const std::string& id) = 0;
};

class IRotatingOrderEventsListener {
public:
    virtual ~IRotatingOrderEventsListener() = default;
    virtual void OnRotatingOrderCreated(const std::string& orderId) = 0;
    virtual void OnRotatingOrderStarted(const std::string& orderId) = 0;
    virtual void OnRotatingOrderCompleted(const std::string& orderId) = 0;
    virtual void OnRotatingOrderFinished(const std::string& orderId) = 0;
};

/// Scene components hear this through the listeners system.
class IMenuEventsListener {
public:
    virtual ~IMenuEventsListener() = default;
    virtual void OnMenuShowStarted(IKestroMenuController& menu) = 0;
    virtual void OnMenuShowFinished(IKestroMenuController& menu) = 0;
    virtual void OnMenuHideFinished(IKestroMenuController& menu) = 0;
    virtual void OnMenuHideStarted(IKestroMenuController& menu) = 0;
};

/// The one receiver of gameplay events for the UI, which passes each to the visible menus that listen for it.
/// Inject it as this interface or as `IZandorUIEventListener`.
class IKestrolUIEventsListener : public Zandor::IZandorUIEventListener,
                                 public IBonusEventsListener,
                                 public IPurchasesEventsListener,
                                 public IFarmingToolUIEventsListener,
                                 public IRotatingOrderEventsListener,
                                 public IMenuEventsListener {};

}  // namespace Norvane::Kestro
