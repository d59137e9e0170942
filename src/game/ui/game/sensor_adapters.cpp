/*
 * Turns sensor notices into menus and animated elements. For a menu, an accepted stay notice fills
 * in the data and then shows it, and the exit notice hides it again; the subclasses change the
 * data step or put a condition before the show. The last menu tween stays in `_sequence` and is
 * completed before another show or hide begins. The visibility adapter keeps a list of tweens
 * instead, and kills them when the next notice arrives.
 */
#include "game/ui/game/sensor_adapters.h"

namespace Norvane::Kestro {
namespace {

// The action may run after its caller has returned, so it holds its own copy of the reference and
// tests it when it runs.
Action SetActiveLater(const Ref<UI::UIVisibilityAnimationBase>& animation, bool active) {
    return [animation, active] {
        if (animation) animation->GetObject().SetActive(active);
    };
}

}  // namespace

void SensorOnlyStaysOnceToMenuAdapter::OnTagStayInside(Zandor::ISensorDetectable& detectable) {
    // A refused notice leaves `_wasInside` unset, so a later one in the same visit can still open
    // the menu.
    if (_inputModule->IsFilterEnabled() || _wasInside || !IsPlayFree()) return;
    // Set before the show, so an override of `ShowMenu` that declines still uses up the visit.
    _wasInside = true;
    _sequence.Complete();
    SetMenuData(detectable);
    ShowMenu();
}

bool SensorOnlyStaysOnceToMenuAdapter::IsPlayFree() const {
    const std::vector<IKestroMenuController*> stack = _uiSystem->MenusInStack();  // top first
    // With the main menu alone, or nothing, on the stack the answer is true; with a card above the
    // main menu the front is the card, and it is false.
    return stack.empty() || stack.front()->Id() == MenuConstants::MAIN_MENU;
}

void SensorOnlyStaysOnceToMenuAdapter::OnTagExited(Zandor::ISensorDetectable&) {
    // Clears the flag before the early returns below, so the next visit can open the menu whatever
    // happens to this one.
    if (!std::exchange(_wasInside, false)) return;
    IKestroMenuController& menu = Menu<IKestroMenuController>();
    const bool visible = menu.View().IsVisible(), transitioning = menu.View().IsTransitioning();
    const bool stacked = std::ranges::count(_uiSystem->MenusInStack(), &menu) > 0;
    const bool hiding = visible && transitioning;
    // Only a menu on the stack can be hidden, and one that is not there is no longer this area's to close: the UI
    // refuses to hide it, and says so as an error.
    if (hiding || !stacked) return;
    _sequence.Complete();
    _sequence = _uiSystem->HideMenu(MenuId());
}

void SensorToUpgradesMenuAdapter::Fields(FieldList& field) {
    field("_upgradeType", _upgradeType);
    field("_associatedZone", _associatedZone);
    field("_deposit", _deposit);
}

void SensorToUpgradesMenuAdapter::SetMenuData(Zandor::ISensorDetectable&) {
    // Stays empty for an upgrade type other than these two. Only the reference that matches the
    // type is read, so the other may be unset.
    std::optional<std::string> id;
    if (_upgradeType == MenuConstants::UPGRADES_TYPE_CONVERTER)
        id = Require(_associatedZone->Controller()).Model()->Id();
    if (_upgradeType == MenuConstants::UPGRADES_TYPE_DEPOSIT) id = Require(_deposit->Deposit()).Id();
    Menu<IUpgradesMenuController>().SetData(id, _upgradeType);
}

void SensorToUpgradesMenuAdapter::ShowMenu() {
    // Asked after `SetMenuData`, so the menu already has this area's data when it answers.
    if (Menu<IUpgradesMenuController>().CanShow()) SensorOnlyStaysOnceToMenuAdapter::ShowMenu();
}

void KestroSensorToVipAreaAdapter::InjectDependencies(Injector& inject) {
    SensorOnlyStaysOnceToMenuAdapter::InjectDependencies(inject);
    inject(_vipsSystem);
}

void KestroSensorToVipAreaAdapter::WhenLoaded() {
    if (!_vipArea) _vipArea = GetObject().GetComponentInParents<Zandor::VipAreaBehaviour>();
}

void KestroSensorToVipAreaAdapter::ShowMenu() {
    const auto vip = _vipsSystem->GetVip(_vipArea->VipId());
    if (vip && vip->State() == Zandor::eVipState::ACTIVE) SensorOnlyStaysOnceToMenuAdapter::ShowMenu();
}

void SensorToUIVisibilityAdapter::InitializeComponent() {
    for (const auto& animation : _animations) {
        animation->Initialize();
        animation->HideInstantly();
        animation->GetObject().SetActive(false);
    }
}

void SensorToUIVisibilityAdapter::OnTagEntered(Zandor::ISensorDetectable&) {
    StopAnimations();
    for (const auto& animation : _animations) {
        // The element is switched on as its show starts, but off only when its hide completes;
        // otherwise the hide would not be seen.
        _running.push_back(animation->Show().OnStart(SetActiveLater(animation, true)));
    }
}

void SensorToUIVisibilityAdapter::OnTagExited(Zandor::ISensorDetectable&) {
    StopAnimations();
    for (const auto& animation : _animations) {
        _running.push_back(animation->Hide().OnComplete(SetActiveLater(animation, false)));
    }
}

// A hide that went on would switch its element off after the next show had begun.
void SensorToUIVisibilityAdapter::StopAnimations() {
    for (const Tween& tween : std::exchange(_running, {})) tween.Kill();
}

}  // namespace Norvane::Kestro
