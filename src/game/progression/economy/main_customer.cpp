/*
 * Hands waiting level rewards to whoever steps up to the customer and marks a level-up on screen.
 * When a level is gained, one behaviour pops the new number up over the player while another
 * waits, moves the camera to the customer and then turns on her mark and ring. Entering her sensor
 * launches the rewards, claims them and makes her speak. Both sides read the same experience
 * system, so the ring goes out once the claim reaches the behaviour through the listeners system.
 */
#include "game/progression/economy/main_customer.h"

#include "game/contracts/menu_constants.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/economy/reward_pickups.h"
#include "game/progression/guidance/camera_points.h"
#include "game/shell/cities/cities.h"
#include "platform/animation/animator.h"
#include "platform/text/localization.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

namespace {

constexpr const char* kAlertOwner = "MAIN_CUSTOMER";
constexpr int kFinalLines = 3;
constexpr float kVanDelay = 3, kShotSeconds = 2;

// The number is turned into text of at least two digits first, so the key format needs just a
// plain placeholder: 3 gives "03", 12 stays "12". The format is known only at run time, and a
// malformed one makes fmt throw.
std::string NumberedKey(std::string_view format, int number) {
    return fmt::format(fmt::runtime(format), fmt::format("{:02}", number));
}

}  // namespace

void CustomerSensorEventsEmitter::Fields(FieldList& field) {
    field("_bubblePosition", _bubblePosition);
    field("_animator", _animator);
}

void CustomerSensorEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_experienceSystem, _citiesSystem, _alertsUseCases, _pickups, _cameraPointsUseCases, _soundService);
}

// Launching comes before claiming because the loop walks the system's own reward map by reference,
// and that map being non-empty is what HasRewardsToClaim reports. Entering again with nothing
// waiting has no effect, not even a message.
void CustomerSensorEventsEmitter::OnTagEntered(Zandor::ISensorDetectable&) {
    if (!_experienceSystem->HasRewardsToClaim()) return;
    for (const auto& [reward, amount] : _experienceSystem->RewardsToClaim()) {
        LaunchReward(*_pickups, reward, amount, GetTransform());
    }
    _experienceSystem->SetRewardsAsClaimed();
    _soundService->Play("sound_kestro_reward");

    if (!_experienceSystem->Model()->IsAtMaxLevel()) return Say(LanguageConstants::KEY_LEVEL_UP_CUSTOMER_MESSAGE);
    // The range is given as 1 and 4, which leaves the upper end out: the closing lines are 01 to
    // 03.
    Say(NumberedKey(LanguageConstants::KEY_LEVEL_MAX_CUSTOMER_MESSAGE, GetRandom().Range(1, kFinalLines + 1)));
    _animator->SetTrigger("Celebrate");
    StartRoutine(ShowVan());
}

void CustomerSensorEventsEmitter::ShowInitialMessage() {
    Say(NumberedKey(LanguageConstants::KEY_INITIAL_CUSTOMER_MESSAGE, _citiesSystem->CurrentCityLevel()));
}

void CustomerSensorEventsEmitter::Say(std::string_view key) {
    const std::string text = Localize(key, LanguageConstants::SHEET_UI);
    _alertsUseCases->ShowAlert(*_bubblePosition, AlertTypes::kBubble, text, kAlertOwner);
}

Routine CustomerSensorEventsEmitter::ShowVan() {
    co_await Seconds(kVanDelay);
    _cameraPointsUseCases->PlayCameraAnimation(kVanCameraPoint, kShotSeconds);
}

void LevelUpAlertBehaviour::Fields(FieldList& field) {
    field("_alertPosition", _alertPosition);
    field("_cameraPoint", _cameraPointObject);
    field("cameraAnimationDelay", _cameraAnimationDelay);
    field("_ring", _ring);
}

void LevelUpAlertBehaviour::InjectDependencies(Injector& inject) {
    inject(_experienceSystem, _listeners, _listenersSystem, _alertsUseCases, _cameraPointsUseCases);
}

// The display is refreshed at once because rewards may already be waiting, in which case no
// level-up event would come to show them. The camera point must be resolved before the delayed
// routine reads its id.
void LevelUpAlertBehaviour::InitializeComponent() {
    _listeners->AddListener(*this);
    _listenersSystem->Subscribe(*this);
    ShowWhileRewardsWait();
    _cameraPoint = _cameraPointObject->RequireComponent<ICameraPointController>();
}

void LevelUpAlertBehaviour::WhenDestroyed() {
    if (_listeners) _listeners->RemoveListener(*this);
    if (_listenersSystem) _listenersSystem->Unsubscribe(*this);
}

void LevelUpAlertBehaviour::OnLevelUp(const IExperienceModel&) {
    StartRoutine(PlayCameraLater());
}

void LevelUpAlertBehaviour::ShowWhileRewardsWait() {
    // Read afresh on every call, so rewards claimed during the delay or the camera shot bring up
    // neither ring nor mark.
    const bool wait = _experienceSystem->HasRewardsToClaim();
    if (_ring) _ring->SetActive(wait);
    if (wait)
        _alertsUseCases->ShowAlert(*_alertPosition, AlertTypes::kExclamation, AlertTypes::kExclamation, kAlertOwner);
}

Routine LevelUpAlertBehaviour::PlayCameraLater() {
    co_await Seconds(_cameraAnimationDelay);
    // The mark waits for the camera callback, which can arrive long after this call; the guard
    // ties it to this component's life.
    _cameraPointsUseCases->PlayCameraAnimation(_cameraPoint->Id(), kShotSeconds,
                                               Guarded(this, [this] { ShowWhileRewardsWait(); }));
}

void PlayerLevelUpAlertBehaviour::Fields(FieldList& field) {
    field("_view", _view);
}

void PlayerLevelUpAlertBehaviour::InitializeComponent() {
    // The flag keeps a repeated initialization from adding the listener twice, which would pop the
    // level up twice.
    if (!std::exchange(_isRegistered, true)) _listeners->AddListener(*this);
}

void PlayerLevelUpAlertBehaviour::WhenDestroyed() {
    if (_listeners) _listeners->RemoveListener(*this);
    _isRegistered = false;
}

void PlayerLevelUpAlertBehaviour::OnLevelUp(const IExperienceModel& experienceModel) {
    // The shown number is one above the internal level: level 4 appears as 5.
    _view->Show(experienceModel.VisualLevel());
}

void RegisterMainCustomerTypes(TypeRegistry& types) {
    types.Add<CustomerSensorEventsEmitter, LevelUpAlertBehaviour, PlayerLevelUpAlertBehaviour>();
}

}  // namespace Norvane::Kestro
