// The game's VIP menu: the reward is claimed once its video was watched.
#pragma once

#include "game/ui/game/card_menus.h"
#include "game/ui/game/vip/vip_card.h"
#include "game/ui/genre/vip_menu.h"

namespace Norvane::Kestro {

class IVipMenuModel : public virtual UI::IMenuModel {
public:
    virtual std::shared_ptr<IVipCardWidgetModel> VipCardModel() const = 0;
};

// Must be made through the container, as GetMenuModel does: _container stays null until
// InjectDependencies has run, and both widget model getters create through it.
class VipMenuModel : public IVipMenuModel, public Zandor::IZandorVipMenuModel, public Injectable {
public:
    explicit VipMenuModel(std::shared_ptr<IKestroBaseVipController> vip) : _vip(std::move(vip)) {}
    void InjectDependencies(Injector& inject) override { inject(_container); }

    std::string VipId() const override;
    std::shared_ptr<Sprite> RewardIcon() const override { return nullptr; }
    std::string RewardDescription() const override { return {}; }
    double RewardAmount() const override;
    std::shared_ptr<UI::IVideoWidgetModel> VideoWidgetModel() const override;
    std::shared_ptr<IVipCardWidgetModel> VipCardModel() const override;

private:
    std::shared_ptr<IKestroBaseVipController> _vip;
    Container* _container{};
};

class IVipMenuService : public virtual Zandor::IZandorVipMenuService {
public:
    virtual std::shared_ptr<IVipMenuModel> GetMenuModel(const std::string& vipId) = 0;
};

class VipMenuService : public Zandor::ZandorVipMenuService, public IVipMenuService {
public:
    std::shared_ptr<IVipMenuModel> GetMenuModel(const std::string& vipId) override;
};

class IVipMenuViewEventsListener : public Zandor::IZandorVipMenuViewEventsListener,
                                   public IVipCardWidgetEventsListener {};

class VipMenuView : public CardMenuView<IVipMenuModel, IVipMenuViewEventsListener, VipCardWidget> {
protected:
    // The model is null when GetMenuModel found no fitting VIP; the card is then handed null in
    // place of a model, so it does not keep the previous VIP's.
    void SetModelInternal(const std::shared_ptr<IVipMenuModel>& model) override {
        _card->SetData(model ? model->VipCardModel() : nullptr);
    }
};

class VipMenuController : public KestroMenuController<VipMenuView, IVipMenuModel, IVipMenuViewEventsListener>,
                          public IVipMenuController,
                          public IVipMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService, _soundService); }

    // Only stores the id. CreateModel, the claim and the dismissal each read it later, so it has
    // to be set before the menu makes its model. Changing it while the menu is shown would claim
    // or dismiss another VIP than the one on the card.
    void SetData(const std::string& vipId) override { _vipId = vipId; }
    void OnVipVideoWatched() override;
    /// The card's own button plays the video.
    void OnWatchVideoButtonClicked() override {}

protected:
    // Looks the VIP up afresh from the stored id, and passes on the null that an unknown id gives.
    std::shared_ptr<IVipMenuModel> CreateModel() override { return _menuService->GetMenuModel(_vipId); }
    /// Also after a claim: it is the dismissal that takes the VIP out of the city.
    void PreHide() override { _menuService->DismissVip(_vipId); }

private:
    // Set by the injector and not owned here; null until InjectDependencies has run.
    IVipMenuService* _menuService{};
    UI::ISoundService* _soundService{};
    std::string _vipId;
};

}  // namespace Norvane::Kestro
