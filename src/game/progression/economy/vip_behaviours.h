#pragma once

// The scene components through which the player is offered a video for a reward.

#include "framework/core/vips/vip_area_behaviours.h"
#include "game/contracts/world_widgets.h"
#include "platform/engine.h"

namespace Norvane::UI {
class IUISystemBase;
}

namespace Norvane::Kestro {

class IVipMenuController;
class KestroDepositBehaviour;
class KestroPickupProductsUseCases;

class KestroVipAreaUIAdapter : public Component,
                               public Zandor::IVipAreaUIAdapter,
                               public Zandor::IComponentInitializable {
public:
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    bool IsMenuVisible() const override;
    void ShowMenu(std::string_view vipId) override;

private:
    UI::IUISystemBase* _uiSystem{};
    Ref<IVipMenuController> _vipMenu;
};

/// Offers as many units as a machine's deposit holds. It must be initialised after that deposit.
class VipConversorBehaviour : public Component,
                              public Zandor::IComponentInitializable,
                              public IProductAdWidgetEventsListener {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    void Tick(float deltaTime);
    void OnVideoWatched(const std::string& productId) override;

private:
    void Update() override { Tick(GetClock().DeltaTime()); }

    Ref<KestroDepositBehaviour> _deposit;
    Ref<IProductAdWidget> _productAdWidget;
    Ref<Transform> _spawnPosition;
    int _shownAmount = 0;
    KestroPickupProductsUseCases* _pickups{};
    bool _isInitialized = false;
};

}  // namespace Norvane::Kestro
