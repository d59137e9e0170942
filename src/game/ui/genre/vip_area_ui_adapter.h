#pragma once

#include "framework/core/components/components_system.h"
#include "framework/core/vips/vip_area_behaviours.h"
#include "game/contracts/menus.h"

namespace Norvane::Zandor {

/// The genre's VIP menu, as those who open it see it.
class IZandorVipMenuController : public virtual IZandorMenuController {
public:
    virtual void SetData(const std::string& vipId) = 0;
};

/// Opens the genre's VIP menu for the area on its object.
class VipAreaUIAdapter : public Component, public IVipAreaUIAdapter, public IComponentInitializable {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }
    void InitializeComponent() override;

    bool IsMenuVisible() const override { return _menu && _menu->View().IsVisible(); }
    void ShowMenu(std::string_view vipId) override;

private:
    Ref<UI::IUISystemBase> _uiSystem;
    Ref<IZandorVipMenuController> _menu;
};

}  // namespace Norvane::Zandor
