// The genre's menu of a VIP's reward, and the small indicator of an active VIP.
#pragma once

#include "game/ui/genre/video_menu_view.h"
#include "game/ui/genre/vip_area_ui_adapter.h"
#include "kernel/utils/number_format.h"
#include "platform/canvas/label.h"

namespace Norvane::Core {
class IAssetProvider;
}

namespace Norvane::Zandor {

class IZandorVipMenuModel : public virtual UI::IMenuModel {
public:
    virtual std::string VipId() const = 0;
    virtual std::shared_ptr<Sprite> RewardIcon() const = 0;
    virtual std::string RewardDescription() const = 0;
    virtual double RewardAmount() const = 0;
    virtual std::shared_ptr<UI::IVideoWidgetModel> VideoWidgetModel() const = 0;
};

/// Base of the models that picture a VIP by the sprite "icon_<id in lower case>_reward".
class VipRewardIconSource : public Injectable {
public:
    // The VIP must not be null: WhenInjected and the getters of the derived models use it
    // unchecked. ZandorVipMenuService::CreateModel sees to this by returning before it builds a
    // model.
    explicit VipRewardIconSource(std::shared_ptr<IVipController> vip) : _vip(std::move(vip)) {}
    void InjectDependencies(Injector& inject) override;
    // Needs the VIP from the constructor and the provider from InjectDependencies, so it has to
    // follow both. Until then _rewardIcon is null.
    void WhenInjected() override;

protected:
    std::shared_ptr<IVipController> _vip;
    std::shared_ptr<Sprite> _rewardIcon;

private:
    Core::IAssetProvider* _assetProvider{};
};

// The icon is loaded once, on injection, while id, description and amount are taken from the VIP
// at each call.
class ZandorVipMenuModel : public IZandorVipMenuModel, public VipRewardIconSource {
public:
    ZandorVipMenuModel(std::shared_ptr<IVipController> vip, std::shared_ptr<UI::IVideoWidgetModel> videoWidgetModel)
        : VipRewardIconSource(std::move(vip)), _videoWidgetModel(std::move(videoWidgetModel)) {}

    std::string VipId() const override { return _vip->Id(); }
    std::shared_ptr<Sprite> RewardIcon() const override { return _rewardIcon; }
    std::string RewardDescription() const override;
    double RewardAmount() const override { return _vip->Amount(); }
    std::shared_ptr<UI::IVideoWidgetModel> VideoWidgetModel() const override { return _videoWidgetModel; }

private:
    std::shared_ptr<UI::IVideoWidgetModel> _videoWidgetModel;
};

/// An unknown VIP is logged, and has no model.
class IZandorVipMenuService {
public:
    virtual ~IZandorVipMenuService() = default;
    virtual std::shared_ptr<IZandorVipMenuModel> CreateModel(const std::string& vipId) = 0;
    /// Also closes the menu.
    virtual void ClaimReward(const std::string& vipId) = 0;
    virtual void DismissVip(const std::string& vipId) = 0;
};

class ZandorVipMenuService : public virtual IZandorVipMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _vipsSystem, _uiSystem); }

    std::shared_ptr<IZandorVipMenuModel> CreateModel(const std::string& vipId) override;
    void ClaimReward(const std::string& vipId) override;
    void DismissVip(const std::string& vipId) override;

protected:
    // Returns null for an unknown id, after logging it. The VIP system is private, so a derived
    // service gets its VIPs through here and the logging with them.
    std::shared_ptr<IVipController> FindVip(const std::string& vipId) const;

    // Protected so that a derived service can build models of its own in an overriding
    // CreateModel.
    Container* _container{};

private:
    IVipsSystem* _vipsSystem{};
    Ref<UI::IUISystemBase> _uiSystem;
};

class IZandorVipMenuViewEventsListener : public IVideoMenuViewEventsListener {};

// Draws the reward's icon, description and amount on top of the common video menu. A MODEL needs
// the getters for these three.
template <class MODEL, class LISTENER>
class ZandorBaseVipMenuView : public VideoMenuView<MODEL, LISTENER> {
public:
    void Fields(FieldList& field) override {
        VideoMenuView<MODEL, LISTENER>::Fields(field);
        field("_rewardIcon", _rewardIcon);
        field("_descriptionLabel", _descriptionLabel);
        field("_rewardAmountLabel", _rewardAmountLabel);
    }
    void Refresh() override {
        // The service gives no model for an unknown VIP. Nothing is drawn then, not even by the
        // base class, and the widgets keep what they showed before.
        if (!this->_model) return;
        _rewardIcon->SetSprite(this->_model->RewardIcon());
        _descriptionLabel->SetText(this->_model->RewardDescription());
        _rewardAmountLabel->SetText("+" + Core::DoubleExtensions::ToDotSeparated(this->_model->RewardAmount(), "N0"));
        VideoMenuView<MODEL, LISTENER>::Refresh();
    }

private:
    Ref<Image> _rewardIcon;
    Ref<Label> _descriptionLabel, _rewardAmountLabel;
};

/// Its button claims at once. Closing it in any way dismisses the VIP.
template <class VIEW, class MODEL, class VIEW_LISTENER>
class ZandorVipBaseMenuController : public ZandorMenuController<VIEW, MODEL, VIEW_LISTENER>,
                                    public IZandorVipMenuController,
                                    public IZandorVipMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_vipMenuService); }
    // Stores the id and does nothing else; CreateModel, the claim and the dismissal read it later.
    // It therefore has to be set before the menu is shown, as VipAreaUIAdapter does, and must not
    // change until the menu is hidden.
    void SetData(const std::string& vipId) override { _vipId = vipId; }
    void OnWatchVideoButtonClicked() override { _vipMenuService->ClaimReward(_vipId); }

protected:
    // Also follows a claim, because ClaimReward hides the menu: the VIP just claimed is then
    // looked up again and, if still found, dismissed.
    void PreHide() override { _vipMenuService->DismissVip(_vipId); }

    // Protected, like the id below, because CreateModel in the concrete controller needs both.
    IZandorVipMenuService* _vipMenuService{};
    std::string _vipId;
};

class ZandorVipMenuView : public ZandorBaseVipMenuView<IZandorVipMenuModel, IZandorVipMenuViewEventsListener> {};

class ZandorVipMenuController
    : public ZandorVipBaseMenuController<ZandorVipMenuView, IZandorVipMenuModel, IZandorVipMenuViewEventsListener> {
protected:
    std::shared_ptr<IZandorVipMenuModel> CreateModel() override { return _vipMenuService->CreateModel(_vipId); }
};

class IVIPWidgetModel {
public:
    virtual ~IVIPWidgetModel() = default;
    virtual std::string VipId() const = 0;
    virtual std::shared_ptr<Sprite> RewardIcon() const = 0;
    /// In seconds.
    virtual float Duration() const = 0;
};

// Inherits the constructor of VipRewardIconSource, so it too is made from a VIP and has no icon
// until it is injected.
class VIPWidgetModel : public IVIPWidgetModel, public VipRewardIconSource {
public:
    using VipRewardIconSource::VipRewardIconSource;
    std::string VipId() const override { return _vip->Id(); }
    std::shared_ptr<Sprite> RewardIcon() const override { return _rewardIcon; }
    // The whole length of the stay and not the part that is left, so a bar timed by it has to
    // start full.
    float Duration() const override { return _vip->MaxActiveTime(); }
};

class IVIPWidgetEventsListener {
public:
    virtual ~IVIPWidgetEventsListener() = default;
    virtual void OnVipButtonClicked(const std::string& vipId) = 0;
};

/// A button with the reward's icon, and a bar that runs down for as long as the VIP stays.
class VIPWidget : public UI::BaseWidget<IVIPWidgetModel, IVIPWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;

    // Changes as soon as showing or hiding begins, so it is already false while the hide animation
    // still plays.
    bool IsVisible() const { return _isVisible; }
    // Does nothing when already visible, so a repeated call does not restart the countdown,
    // whereas ShowInstantly does.
    void Show();
    void ShowInstantly();
    void Hide();
    void HideInstantly();

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    // Leaves the bar alone, so a refresh does not disturb a running countdown.
    void RefreshInternal() override { _rewardIcon->SetSprite(_model->RewardIcon()); }

private:
    // The step shared by the four show and hide methods: it stores the flag, stops a running
    // countdown and, when showing, fills the bar. Starting the countdown is left to RunTimeBar.
    void SetVisible(bool visible);
    // Replaces a countdown that is still running, so that two tweens do not move the bar at once.
    // Needs a model for the duration.
    void RunTimeBar();

    Ref<Image> _rewardIcon;
    Ref<Slider> _timeBar;
    Ref<UI::BaseButton> _button;
    Ref<UI::UIVisibilityAnimationBase> _visibilityAnimation;
    // Kept so that hiding, restarting and disposing can stop it.
    Tween _timeTween;
    bool _isVisible = false;
};

}  // namespace Norvane::Zandor
