// The heads-up screen that lies under every other menu.
#pragma once

#include "game/contracts/ui_events.h"
#include "game/contracts/ui_system.h"
#include "game/ui/game/alert_indicators.h"
#include "game/ui/game/hud_fade.h"
#include "game/ui/game/main_menu_widgets.h"
#include "game/ui/genre/main_menu.h"

namespace Norvane::Kestro {

class ScreenLayout;

class IMainMenuModel : public Zandor::IZandorMainMenuModel {
public:
    virtual bool HasFormulas() const = 0;
};

/// Its `CreateModel` gives an `IMainMenuModel`.
class IMainMenuService : public virtual Zandor::IZandorMainMenuService {
public:
    /// Flies the camera to a running tutorial's point, or else an open price area, or else the van.
    virtual void GoToValidTarget() = 0;
    virtual void GoToOrderClient() = 0;
    virtual bool IsTemporalBonus(const std::string& bonusId) const = 0;
    virtual std::vector<std::string> GetTemporalBonuses() const = 0;
    /// The types of the tools that are golden for a time.
    virtual std::vector<std::string> GetTemporalBonusTools() const = 0;
    virtual std::shared_ptr<ITemporalBonusWidgetModel> GetTemporalBonusToolModel(const std::string& toolType) = 0;
    virtual std::shared_ptr<ITemporalBonusWidgetModel> GetTemporalBonusRegularModel(const std::string& bonusId) = 0;
    /// Whatever the id, the model reads the current city's rotating order.
    virtual std::shared_ptr<IOrderWidgetModel> GetOrderModel(const std::string& orderId) = 0;
};

class IMainMenuViewEventsListener : public virtual Zandor::IZandorMainMenuViewEventsListener,
                                    public IMainMenuOfferWidgetEventsListener,
                                    public IOrderWidgetEventsListener {
public:
    virtual void OnCompassButtonClicked() = 0;
    virtual void OnFormulaButtonClicked() = 0;
};

/// Its widgets keep their state while it is hidden.
class MainMenuView : public Zandor::ZandorBaseMainMenuView<IMainMenuModel, IMainMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void Refresh() override;

    void RefreshAlerts() { _alertIndicators->Refresh(); }
    void RefreshOrderWidget() { _orderWidget->Refresh(); }
    void RefreshPlayerDeposit() { _playerDepositWidget->Refresh(); }
    void RefreshOffers();
    /// A bar that is there already keeps its model.
    void ShowTemporalBonus(const std::shared_ptr<ITemporalBonusWidgetModel>& model);
    void HideTemporalBonus(std::string_view id);
    void ShowOrder(std::shared_ptr<IOrderWidgetModel> model);
    void ShowOrderAsStarted() { _orderWidget->VisibilityAnimation().ShowAsStarted(); }
    void HideOrder() { _orderWidget->VisibilityAnimation().Hide(); }
    /// Under another menu its buttons take no taps, so they stop answering a press and fade until it is on top again.
    void ShowCovered(bool covered);
    /// While it shows, each part of the HUD fades where what the player must see of the world lies under it, under a
    /// menu that leaves the world in sight too, but for the buttons asleep there.
    void FadeOverTheWorld();

protected:
    void SetListenerInternal(const Ref<IMainMenuViewEventsListener>& listener) override;
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override;
    void GainFocusInternal() override { RefreshAlerts(); }
    void TickInternal(float deltaTime) override;

private:
    std::vector<UI::BaseWidget<>*> Widgets() const;

    Ref<TemporalBonusWidgetPool> _temporalBonusPool;
    std::vector<Ref<MainMenuOfferWidget>> _offerWidgets;
    Ref<UI::BaseButton> _compassButton, _formulaButton;
    Ref<PlayerDepositWidget> _playerDepositWidget;
    Ref<OrderWidget> _orderWidget;
    Ref<AlertIndicatorsControllerWidget> _alertIndicators;
    bool _isCovered = false;
    /// The buttons that it put to sleep, to wake no others.
    std::vector<Ref<UI::BaseButton>> _asleep;
    /// Fades the buttons while it is covered, and the HUD's other parts over the world, covered or not.
    HudFade _fade;
    const IScreenLayout* _layout{};
    Connection _everyFrame;
};

class MainMenuController
    : public Zandor::ZandorBaseMainMenuController<MainMenuView, IMainMenuModel, IMainMenuViewEventsListener>,
      public IMainMenuController,
      public IMainMenuViewEventsListener,
      public IBonusEventsListener,
      public IFarmingToolUIEventsListener,
      public IRotatingOrderEventsListener,
      public IPurchasesEventsListener {
public:
    void InjectDependencies(Injector& inject) override;

    void LoadTemporalBonuses() override;
    void RefreshPlayerDepositWidget() override { _view->RefreshPlayerDeposit(); }
    void RefreshAlerts() override { _view->RefreshAlerts(); }
    void RefreshOrderWidget() override { _view->RefreshOrderWidget(); }

    void OnCompassButtonClicked() override { _menuService->GoToValidTarget(); }
    void OnFormulaButtonClicked() override { _uiSystem->ShowMenu(MenuConstants::FORMULA); }
    void OnOfferButtonClicked(const std::string& offerId) override;
    void OnOrderButtonClicked() override { _menuService->GoToOrderClient(); }

    void OnBonusActivated(const std::string& bonusId) override;
    void OnBonusDeactivated(const std::string& bonusId) override { _view->HideTemporalBonus(bonusId); }
    void OnBonusDurationUpdated(const std::string&) override {}
    void OnBonusLevelUpdated(const std::string&) override {}

    void OnFarmingToolLevelUp(const std::string&) override {}
    /// A tool that becomes golden for good never reports the end of its time.
    void OnFarmingToolGoldUnlocked(const std::string& toolType) override { _view->HideTemporalBonus(toolType); }
    void OnFarmingToolGoldTemporalStarted(const std::string& toolType) override;
    void OnFarmingToolGoldTemporalFinished(const std::string& toolType) override { _view->HideTemporalBonus(toolType); }

    /// The main menu stays on the stack under the menus that sell, so it would not refresh again before a restart.
    void OnPurchaseInAppSuccess(const std::string&) override { _view->RefreshOffers(); }
    void OnPurchaseInGameSuccess(const std::string&) override {}

    void OnRotatingOrderCreated(const std::string& orderId) override;
    void OnRotatingOrderStarted(const std::string&) override { _view->ShowOrderAsStarted(); }
    void OnRotatingOrderCompleted(const std::string&) override { _view->HideOrder(); }
    void OnRotatingOrderFinished(const std::string&) override { _view->HideOrder(); }

    /// The stack takes the focus from a menu that it keeps when another comes over it, and after it has let one go.
    void LoseFocus() override;
    void GainFocus() override;

protected:
    std::shared_ptr<IMainMenuModel> CreateModel() override;
    /// It may have been taken off the stack while covered, with no focus to give back.
    void PreShow() override { _view->ShowCovered(false); }

private:
    IMainMenuService* _menuService{};
    Ref<IKestroUISystem> _uiSystem;
};

struct MainMenuServiceInstaller {
    static void Install(Container& container);
};

/// The badges of the formula, shop and compass buttons.
void RegisterMainMenuAlertTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
