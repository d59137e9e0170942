/*
 * Holds two scene components: one opens the VIP menu for a given id, the other drives an ad widget
 * that offers a deposit's capacity as a reward. The second registers itself as the widget's
 * listener, refreshes the widget when the capacity changes, and launches the reward when a watched
 * video is reported.
 */
#include "game/progression/economy/vip_behaviours.h"

#include "game/contracts/menu_constants.h"
#include "game/contracts/menus.h"
#include "game/progression/economy/reward_pickups.h"
#include "game/shell/production/deposit_behaviours.h"

namespace Norvane::Kestro {

void KestroVipAreaUIAdapter::InjectDependencies(Injector& inject) {
    inject(_uiSystem);
}

void KestroVipAreaUIAdapter::InitializeComponent() {
    _vipMenu = _uiSystem->FindController<IVipMenuController>(MenuConstants::VIP);
}

bool KestroVipAreaUIAdapter::IsMenuVisible() const {
    return _vipMenu && _vipMenu->View().IsVisible();
}

void KestroVipAreaUIAdapter::ShowMenu(std::string_view vipId) {
    if (!_vipMenu) return Log::Error("#VipArea# Vip menu not found!");
    _vipMenu->SetData(std::string(vipId));
    _uiSystem->ShowMenu(MenuConstants::VIP);
}

void VipConversorBehaviour::Fields(FieldList& field) {
    field("_deposit", _deposit);
    field("_productAdWidget", _productAdWidget);
    field("_spawnPosition", _spawnPosition);
}

void VipConversorBehaviour::InjectDependencies(Injector& inject) {
    inject(_pickups);
}

void VipConversorBehaviour::InitializeComponent() {
    _productAdWidget->Initialize();
    _productAdWidget->SetListener(this);
    _productAdWidget->SetDeposit(_deposit->Deposit());
    _productAdWidget->Refresh();
    _isInitialized = true;
}

void VipConversorBehaviour::Tick(float deltaTime) {
    // A tick that comes before InitializeComponent must not reach a widget that has not been set
    // up.
    if (!_isInitialized) return;
    // The deposit gets its capacity from the machine, which is initialised later, and upgrades raise it.
    const int amount = Require(_deposit->Deposit()).MaxAmount();
    // The exchange stores the new capacity and compares the old one: going from 0 to 40 refreshes
    // once, and later ticks at 40 do not.
    if (std::exchange(_shownAmount, amount) != amount) _productAdWidget->Refresh();
    _productAdWidget->Tick(deltaTime);
}

void VipConversorBehaviour::OnVideoWatched(const std::string& productId) {
    LaunchReward(*_pickups, productId, Require(_deposit->Deposit()).MaxAmount(), *_spawnPosition);
}

}  // namespace Norvane::Kestro
