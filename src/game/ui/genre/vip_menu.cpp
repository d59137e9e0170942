/*
 * Shows a VIP's reward, claims or dismisses it, and runs the countdown bar of the indicator. The
 * menu refers to a VIP by its id: the service resolves it through FindVip on each call, and an id
 * that is not found is logged and ends that call. Models hold the VIP itself and derive icon and
 * text from its id. The widget ties its bar to its visibility, so showing fills the bar and hiding
 * stops it.
 */
#include "game/ui/genre/vip_menu.h"

#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "services/assets/asset_provider.h"

namespace Norvane::Zandor {

void VipRewardIconSource::InjectDependencies(Injector& inject) {
    inject(_assetProvider);
}

void VipRewardIconSource::WhenInjected() {
    // Done after injection because it needs the asset provider. An id of "Farmer" gives
    // "icon_farmer_reward".
    _rewardIcon = _assetProvider->ProvideResourceByName<Sprite>("icon_" + ToLower(_vip->Id()) + "_reward");
}

std::string ZandorVipMenuModel::RewardDescription() const {
    // The key takes the id in upper case, unlike the icon: "Farmer" gives
    // "UI_VIP_FARMER_DESCRIPTION".
    return Localize("UI_VIP_" + ToUpper(VipId()) + "_DESCRIPTION", "UI");
}

std::shared_ptr<IVipController> ZandorVipMenuService::FindVip(const std::string& vipId) const {
    auto vip = _vipsSystem->GetVip(vipId);
    if (!vip) Log::Error("VipController [{}] not found!", vipId);
    return vip;
}

std::shared_ptr<IZandorVipMenuModel> ZandorVipMenuService::CreateModel(const std::string& vipId) {
    const auto vip = FindVip(vipId);
    if (!vip) return nullptr;
    return _container->Create<ZandorVipMenuModel>(vip, _container->Create<ZandorVideoWidgetModel>());
}

void ZandorVipMenuService::ClaimReward(const std::string& vipId) {
    Log::Info("#TODO# Video system is not implemented!");
    const auto vip = FindVip(vipId);
    if (!vip) return;
    // The claim goes first, because hiding the menu dismisses this same VIP through the
    // controller's PreHide.
    vip->Claim();
    _uiSystem->HideMenu(ZandorMenus::VIP);
}

void ZandorVipMenuService::DismissVip(const std::string& vipId) {
    if (const auto vip = FindVip(vipId)) vip->Dismiss();
}

void VIPWidget::Fields(FieldList& field) {
    field("_rewardIcon", _rewardIcon);
    field("_timeBar", _timeBar);
    field("_button", _button);
    field("_visibilityAnimation", _visibilityAnimation);
}

void VIPWidget::InitializeInternal() {
    _visibilityAnimation->Initialize();
    _button->Initialize();
    // Comes last as it uses the animation initialised above. Hide() would do nothing here, since
    // _isVisible starts out false.
    HideInstantly();
}

void VIPWidget::DisposeInternal() {
    // Stopped before the rest is torn down, as the tween keeps writing to _timeBar while it runs.
    _timeTween.Kill();
    _button->Dispose();
    _visibilityAnimation->Dispose();
}

void VIPWidget::SubscribeToEventsInternal() {
    _subscriptions += _button->onClick.Connect([this] { _listener->OnVipButtonClicked(Require(_model).VipId()); });
}

void VIPWidget::Show() {
    if (_isVisible) return;
    SetVisible(true);
    // The bar stays full while the widget appears, and starts to run down once the animation is
    // over.
    _visibilityAnimation->Show().AppendCallback(Guarded(this, [this] { RunTimeBar(); }));
}

void VIPWidget::ShowInstantly() {
    // There is no check for being visible already, so a further call fills the bar and starts the
    // countdown again.
    SetVisible(true);
    _visibilityAnimation->ShowInstantly();
    RunTimeBar();
}

void VIPWidget::Hide() {
    if (!_isVisible) return;
    SetVisible(false);
    _visibilityAnimation->Hide();
}

void VIPWidget::HideInstantly() {
    SetVisible(false);
    _visibilityAnimation->HideInstantly();
}

void VIPWidget::SetVisible(bool visible) {
    _isVisible = visible;
    _timeTween.Kill();
    if (visible) _timeBar->SetValue(1);
}

void VIPWidget::RunTimeBar() {
    _timeTween.Kill();
    // Linear, so the bar shows time in proportion: with a duration of 60 s it stands at 0.75 after
    // 15 s.
    _timeTween =
        Tween::Property(_timeBar, &Slider::Value, &Slider::SetValue, 0, Require(_model).Duration()).Eased(Ease::Linear);
}

}  // namespace Norvane::Zandor
