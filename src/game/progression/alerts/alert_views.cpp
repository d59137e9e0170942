/*
 * Switches alert views on and off as the scene asks, and carries clicks and met requirements on to
 * the upgrades menu and the tutorial arrows. Sensor events pass through the adapter to
 * KestroAnimatorAlertView, whose own flag and requirements decide whether a call reaches the
 * animated base. A click on an upgrade button opens the menu for one machine or deposit, and a
 * tutorial component asks the use case for an arrow under its unique id.
 */
#include "game/progression/alerts/alert_views.h"

#include "game/contracts/menu_constants.h"
#include "game/contracts/menus.h"
#include "game/progression/alerts/alerts.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/zones.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "ui_framework/buttons/buttons.h"

namespace Norvane::Kestro {
void KestroAnimatorAlertView::Fields(FieldList& field) {
    AnimatorAlertView::Fields(field);
    field("_requirementsBehaviour", _requirementsBehaviour);
}

void KestroAnimatorAlertView::Show() {
    // Requirements are asked at the moment of the call. A refused call leaves _isShown false, so a
    // later Show asks them again.
    if (_isShown || (_requirementsBehaviour && !_requirementsBehaviour->AllRequirementsAreSatisfied())) return;
    AnimatorAlertView::Show();
    _isShown = true;
}

void KestroAnimatorAlertView::Hide() {
    // The flag is cleared before the base runs, so a second Hide, or one with no Show before it,
    // does nothing.
    if (std::exchange(_isShown, false)) AnimatorAlertView::Hide();
}

void UpgradeAlertView::Fields(FieldList& field) {
    KestroAnimatorAlertView::Fields(field);
    field("_upgradeButton", _upgradeButton);
    field("_upgradeType", _upgradeType);
    field("_zoneBehaviour", _zoneBehaviour);
    field("_deposit", _deposit);
}

void UpgradeAlertView::InjectDependencies(Injector& inject) {
    inject(_uiSystem);
}

void UpgradeAlertView::InitializeComponent() {
    _upgradeButton->Initialize();
    _clicked = _upgradeButton->onClick.Connect({this, &UpgradeAlertView::OpenUpgrades});
}

std::vector<std::string> UpgradeAlertView::GetUpgradeTypes() {
    return MenuConstants::GetUpgradeTypes();
}

void UpgradeAlertView::OpenUpgrades() {
    auto& menu = Require(_uiSystem->FindController<IUpgradesMenuController>(MenuConstants::UPGRADES));
    // The menu is given the id and type before it is asked whether it can show, and so before it
    // opens.
    menu.SetData(UpgradedId(), _upgradeType);
    if (menu.CanShow()) _uiSystem->ShowMenu(MenuConstants::UPGRADES);
}

// Only the reference that matches the type is followed, so the other may stay unset. Any third
// type gives no id.
std::optional<std::string> UpgradeAlertView::UpgradedId() const {
    if (_upgradeType == MenuConstants::UPGRADES_TYPE_CONVERTER) {
        return Require(_zoneBehaviour->Controller()).Model()->Id();
    }
    if (_upgradeType == MenuConstants::UPGRADES_TYPE_DEPOSIT) return Require(_deposit->Deposit()).Id();
    return std::nullopt;
}

void BubbleAlertView::Fields(FieldList& field) {
    AnimatorTimedAlertView::Fields(field);
    field("_bubbleLabel", _bubbleLabel);
}

void BubbleAlertView::SetText(std::string text) {
    _bubbleLabel->SetText(std::move(text));
}

void BubbleAlertController::Show() {
    BaseTimedAlertController::Show();
    // Set on each show, so the label carries the current model's text whatever it said before.
    _view->SetText(Model().TypeEntityId());
}

void PlayerLevelUpAlertView::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_levelLabel", _levelLabel);
    field("_showDuration", _showDuration);
}

void PlayerLevelUpAlertView::Show(int level) {
    _levelLabel->SetText(std::to_string(level));
    StartRoutine(ShowForAWhile());
}

Routine PlayerLevelUpAlertView::ShowForAWhile() {
    // Overlapping shows leave a spare "Hide" behind, which would cut the next one short.
    _animator->ResetTrigger("Hide");
    _animator->SetTrigger("Show");
    co_await Seconds(_showDuration);
    // A Show trigger that no transition has used yet could otherwise play after the Hide.
    _animator->ResetTrigger("Show");
    _animator->SetTrigger("Hide");
}

void SensorToAlertVisibilityAdapter::OnTagEntered(Zandor::ISensorDetectable&) {
    // A repeated entry changes nothing for a view already shown, which returns at once.
    for (const auto& view : _alertView) view->Show();
}

void SensorToAlertVisibilityAdapter::OnTagExited(Zandor::ISensorDetectable&) {
    for (const auto& view : _alertView) view->Hide();
}

void TutorialAlertBehaviour::Fields(FieldList& field) {
    field("_requirementsBehaviour", _requirementsBehaviour);
    field("_usePivot", _usePivot);
    field("_pivot", _pivot);
    field("_cameraForcedDuration", _cameraForcedDuration);
}

void TutorialAlertBehaviour::InjectDependencies(Injector& inject) {
    inject(_tutorialUseCases);
}

void TutorialAlertBehaviour::InitializeComponent() {
    _idProvider = GetComponent<Zandor::IUniqueIdProvider>();
    // The check runs a frame later, so _idProvider is set by the time it can lead to
    // OnAllRequirementsSatisfied.
    StartDetached(CheckRequirementsNextFrame());
}

Routine TutorialAlertBehaviour::CheckRequirementsNextFrame() {
    co_await NextFrame();
    if (_requirementsBehaviour) _requirementsBehaviour->CheckAllRequirements(true);
}

void TutorialAlertBehaviour::OnAllRequirementsSatisfied() {
    // The pivot needs both the flag and a reference; with either missing, the arrow goes to this
    // object's own transform.
    Transform& position = _usePivot && _pivot ? *_pivot : GetTransform();
    _tutorialUseCases->TryCreateTutorialArrow(_idProvider->GetUniqueId(), _cameraForcedDuration, position);
}

void RegisterAlertsTypes(TypeRegistry& types) {
    types.Add<KestroAnimatorAlertView, DepositFullAlertView, UpgradeAlertView, ExclamationAlertView, BubbleAlertView,
              OnScreenBubble, BubbleAlertController, PlayerLevelUpAlertView, SensorToAlertVisibilityAdapter,
              TutorialAlertBehaviour, KeepsOffThePlayer>();
}

}  // namespace Norvane::Kestro
