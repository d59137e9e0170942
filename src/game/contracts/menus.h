// What gameplay may do with single menus. To open one: `ui.FindController<IVipMenuController>(MenuConstants::VIP)`,
// hand it its data, then `ui.ShowMenu(MenuConstants::VIP)`.
#pragma once

#include "game/contracts/menu_constants.h"
#include "ui_framework/menus/menu_interfaces.h"

namespace Norvane::Zandor {

class IZandorMenuController;

class IZandorMenuControllerEventsListener {
public:
    virtual ~IZandorMenuControllerEventsListener() = default;
    virtual void OnCloseButtonClicked(IZandorMenuController& menu) = 0;
};

class IZandorMenuController : public virtual UI::IMenuController {
public:
    virtual void SetListener(IZandorMenuControllerEventsListener& listener) = 0;
    /// Does nothing when another listener is set.
    virtual void RemoveListener(IZandorMenuControllerEventsListener& listener) = 0;
};

}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

/// Only these take part in the game's UI system. Extend it with virtual inheritance.
class IKestroMenuController : public virtual Zandor::IZandorMenuController {};

class IMainMenuController : public virtual IKestroMenuController {
public:
    /// Shows a bar for every timed bonus and golden tool that is running already.
    virtual void LoadTemporalBonuses() = 0;
    virtual void RefreshPlayerDepositWidget() = 0;
    virtual void RefreshAlerts() = 0;
    virtual void RefreshOrderWidget() = 0;
};

class IKestroShopMenuController : public virtual IKestroMenuController {
public:
    /// Every badge inside the shop; none before the shop is initialised.
    virtual class AlertIndicatorsControllerWidget* Alerts() const = 0;
};

/// Watching its video claims the VIP; closing it dismisses the VIP.
class IVipMenuController : public virtual IKestroMenuController {
public:
    virtual void SetData(const std::string& vipId) = 0;
};

class IOfferMenuController : public virtual IKestroMenuController {
public:
    virtual void SetData(const std::string& offerId) = 0;
    /// False, with a line in the log, when there is no such offer to show.
    virtual bool CanShow(const std::string& offerId) const = 0;
};

class IUpgradesMenuController : public virtual IKestroMenuController {
public:
    /// `id` names the zone of a converter or the deposit; the other upgrade types have none.
    virtual void SetData(const std::optional<std::string>& id, const std::string& upgradeType) = 0;
    /// False, with a line in the log, when that data names nothing to upgrade.
    virtual bool CanShow() = 0;
};

/// A message with one button, or two when there is a left text. Either button runs its action and closes it.
class IKestroGenericMenuController : public virtual IKestroMenuController {
public:
    virtual void SetRawTexts(const std::string& titleText, const std::string& descriptionText,
                             const std::string& rightButtonText, const std::string& leftButtonText) = 0;
    virtual void SetLocalizationKeys(const std::string& titleKey, const std::string& descriptionKey,
                                     const std::string& rightButtonKey, const std::string& leftButtonKey,
                                     const std::string& sheet) = 0;
    virtual void SetCallbacks(Action onRightButtonClicked, Action onLeftButtonClicked) = 0;
};

}  // namespace Norvane::Kestro
