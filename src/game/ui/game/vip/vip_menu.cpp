/*
 * Looks a VIP up by id, wraps its controller in a menu model, and claims the reward with a sound
 * once the video was watched.
 */
#include "game/ui/game/vip/vip_menu.h"

#include "game/progression/economy/vips.h"

namespace Norvane::Kestro {

std::string VipMenuModel::VipId() const {
    return _vip->Id();
}

double VipMenuModel::RewardAmount() const {
    return _vip->Amount();
}

std::shared_ptr<UI::IVideoWidgetModel> VipMenuModel::VideoWidgetModel() const {
    return _container->Create<Zandor::ZandorVideoWidgetModel>();
}

std::shared_ptr<IVipCardWidgetModel> VipMenuModel::VipCardModel() const {
    return _container->Create<VipCardWidgetModel>(_vip);
}

std::shared_ptr<IVipMenuModel> VipMenuService::GetMenuModel(const std::string& vipId) {
    // Gives null both when no VIP has that id and when the one found is not an
    // IKestroBaseVipController, so callers must cope with a null model.
    const auto vip = std::dynamic_pointer_cast<IKestroBaseVipController>(FindVip(vipId));
    return vip ? _container->Create<VipMenuModel>(vip) : nullptr;
}

void VipMenuController::OnVipVideoWatched() {
    _menuService->ClaimReward(_vipId);
    _soundService->Play("sound_kestro_reward");
}

}  // namespace Norvane::Kestro
