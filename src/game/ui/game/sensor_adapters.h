// Components that turn the notices of the sensor on their object into UI.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/core/vips/vip_area_behaviours.h"
#include "framework/core/zones/zone_behaviours.h"
#include "game/contracts/ui_system.h"
#include "game/shell/production/deposit_behaviours.h"
#include "kernel/input/filtered_input_module.h"
#include "ui_framework/animation/visibility_animations.h"

namespace Norvane::Kestro {

/// Opens a menu once a visit, as soon as input is free, and closes it when the player leaves.
class SensorOnlyStaysOnceToMenuAdapter : public Component, public Zandor::ISensorEventsEmitter {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem, _inputModule); }
    void OnTagStayInside(Zandor::ISensorDetectable& detectable) final;
    void OnTagExited(Zandor::ISensorDetectable& detectable) final;

protected:
    virtual std::string MenuId() const = 0;
    virtual void SetMenuData(Zandor::ISensorDetectable& detectable) {}
    virtual void ShowMenu() { _sequence = _uiSystem->ShowMenu(MenuId()); }

    template <class MENU_CONTROLLER>
    MENU_CONTROLLER& Menu() const {
        return Require(_uiSystem->FindController<MENU_CONTROLLER>(MenuId()));
    }

private:
    /// Nothing but the main menu is open: a menu opened above a purchase's loading card, say, would keep that card
    /// from closing, since menus close from the top.
    bool IsPlayFree() const;

    Ref<IKestroUISystem> _uiSystem;
    Ref<Core::FilteredInputModule> _inputModule;
    Tween _sequence;
    bool _wasInside = false;
};

class SensorToUpgradesMenuAdapter : public SensorOnlyStaysOnceToMenuAdapter {
public:
    void Fields(FieldList& field) override;

protected:
    std::string MenuId() const override { return MenuConstants::UPGRADES; }
    void SetMenuData(Zandor::ISensorDetectable& detectable) override;
    void ShowMenu() override;

private:
    std::string _upgradeType;
    /// For a converter.
    Ref<Zandor::ZoneBehaviour> _associatedZone;
    /// For a deposit.
    Ref<KestroDepositBehaviour> _deposit;
};

/// A VIP that is not active when the visit begins opens nothing until the next.
class KestroSensorToVipAreaAdapter : public SensorOnlyStaysOnceToMenuAdapter {
public:
    void Fields(FieldList& field) override { field("_vipArea", _vipArea); }
    void InjectDependencies(Injector& inject) override;
    void WhenLoaded() override;

protected:
    std::string MenuId() const override { return MenuConstants::VIP; }
    void SetMenuData(Zandor::ISensorDetectable&) override { Menu<IVipMenuController>().SetData(_vipArea->VipId()); }
    void ShowMenu() override;

private:
    Zandor::IVipsSystem* _vipsSystem{};
    /// By default, the nearest at or above this object.
    Ref<Zandor::VipAreaBehaviour> _vipArea;
};

/// Shows its elements at every enter notice and hides them at every exit, whoever caused it.
class SensorToUIVisibilityAdapter : public Component,
                                    public Zandor::ISensorEventsEmitter,
                                    public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override { field("_animations", _animations); }
    void InitializeComponent() override;
    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    void OnTagExited(Zandor::ISensorDetectable& detectable) override;

private:
    void StopAnimations();

    std::vector<Ref<UI::UIVisibilityAnimationBase>> _animations;
    std::vector<Tween> _running;
};

}  // namespace Norvane::Kestro
