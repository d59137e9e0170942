// The menu where levels are bought: of a machine, a deposit, the tools or the player.
#pragma once

#include "game/contracts/ui_events.h"
#include "game/ui/game/upgrades/upgrade_cards.h"

namespace Norvane::Zandor {
class IDepositsSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class FarmingToolsPurchaseUseCases;
class KesttroBonusesUseCases;

using UpgradeWidgetModels = std::vector<std::shared_ptr<IUpgradeWidgetModel>>;

class IUpgradesMenuModel : public UI::IMenuModel {
public:
    virtual std::string Title() const = 0;
    // The models build the list and its cards anew at each call, so call it once per menu and keep
    // the result.
    virtual UpgradeWidgetModels UpgradeModels() const = 0;
};

/// There is no model, but a line in the log, for an unknown type, zone or deposit.
class IUpgradesMenuService {
public:
    virtual ~IUpgradesMenuService() = default;
    // The id names the zone or deposit whose upgrades are listed.
    virtual std::shared_ptr<IUpgradesMenuModel> GetMenuModel(const std::string& id, const std::string& upgradeType) = 0;
    virtual std::shared_ptr<IUpgradesMenuModel> GetMenuModel(const std::string& upgradeType) = 0;
    // Here the id names the tool or bonus to raise by a level, as given by the clicked card.
    virtual void BuyUpgrade(const std::string& id, const std::string& upgradeType) = 0;
};

class UpgradesMenuService : public IUpgradesMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<IUpgradesMenuModel> GetMenuModel(const std::string& id, const std::string& upgradeType) override;
    std::shared_ptr<IUpgradesMenuModel> GetMenuModel(const std::string& upgradeType) override;
    void BuyUpgrade(const std::string& id, const std::string& upgradeType) override;

private:
    // These pointers are not owned, and are null until InjectDependencies has run.
    Container* _container{};
    Zandor::IZonesSystem* _zonesSystem{};
    Zandor::IDepositsSystem* _depositsSystem{};
    KesttroBonusesUseCases* _bonusesUseCases{};
    FarmingToolsPurchaseUseCases* _toolsUseCases{};
};

// Joins the events of the menu and of its cards, so the view can report both to one listener. The
// virtual base lets a class that also inherits the menu listener virtually elsewhere keep a single
// copy of it.
class IUpgradesMenuViewEventsListener : public virtual IKestroMenuViewEventsListener,
                                        public IUpgradeWidgetEventsListener {};

class UpgradesMenuView
    : public CardListMenuView<IUpgradesMenuModel, IUpgradesMenuViewEventsListener, UpgradeWidgetPool> {
public:
    void Fields(FieldList& field) override;

protected:
    void SetModelInternal(const std::shared_ptr<IUpgradesMenuModel>& model) override;
    /// The offer that covered it may have changed what the player can afford.
    void GainFocusInternal() override { Refresh(); }

private:
    Ref<Label> _titleLabel;
};

/// The list of cards stays as it is while the menu is open.
class UpgradesMenuController
    : public KestroMenuController<UpgradesMenuView, IUpgradesMenuModel, IUpgradesMenuViewEventsListener>,
      public IUpgradesMenuController,
      public IUpgradesMenuViewEventsListener,
      public IBonusEventsListener,
      public IFarmingToolUIEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService, _uiSystem); }

    void SetData(const std::optional<std::string>& id, const std::string& upgradeType) override;
    // For the menus without an id; it also clears an id left from an earlier call.
    void SetData(const std::string& upgradeType) { SetData(std::nullopt, upgradeType); }
    // Builds a whole model just to see whether there is one, then drops it. It relies on the
    // latest SetData, and a failed lookup is logged here too.
    bool CanShow() override { return CreateModel() != nullptr; }

    void OnBuyButtonClicked(const std::string& id, const std::string& upgradeType) override {
        _menuService->BuyUpgrade(id, upgradeType);
    }
    void OnBuyWithoutResourcesButtonClicked(const std::string& bonusId, const UI::IResourceModel& cost) override;
    void OnGoldUpgradeButtonClicked(const std::string& id) override;

    // A changed level redraws the view with the model it already has; CreateModel is not called
    // again.
    void OnBonusLevelUpdated(const std::string&) override { _view->Refresh(); }
    void OnFarmingToolLevelUp(const std::string&) override { _view->Refresh(); }
    void OnFarmingToolGoldUnlocked(const std::string&) override { _view->Refresh(); }
    // Only level changes and a gold unlock redraw the view; this event and the four below leave it
    // alone.
    void OnBonusActivated(const std::string&) override {}
    void OnBonusDeactivated(const std::string&) override {}
    void OnBonusDurationUpdated(const std::string&) override {}
    void OnFarmingToolGoldTemporalStarted(const std::string&) override {}
    void OnFarmingToolGoldTemporalFinished(const std::string&) override {}

protected:
    std::shared_ptr<IUpgradesMenuModel> CreateModel() override;
    // Forgets the id and type once the menu is hidden, so every opening needs its own SetData
    // before CanShow or CreateModel.
    void PostHide() override { SetData(""); }

private:
    IUpgradesMenuService* _menuService{};
    Ref<UI::IUISystemBase> _uiSystem;
    // Empty for the tools and player stats menus, which are looked up by type alone.
    std::optional<std::string> _id;
    std::string _upgradeType;
};

}  // namespace Norvane::Kestro
