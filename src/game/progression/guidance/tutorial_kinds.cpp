/*
 * Runs the tutorials that guide the player with camera shots, arrows, speech bubbles and menu
 * pointers until a certain thing has happened in the game. StartTutorial looks up targets or
 * subscribes to events and sets off the shots, whose callbacks put up the bubbles and arrows.
 * Listeners set a flag that Tick turns into CompleteTutorial, while the initial tutorial polls the
 * game state instead and the rotating order one completes at the end of its own coroutine.
 * Completion takes down arrows, pointers and subscriptions before the base class has its turn. The
 * IsStepDone overrides query the systems directly, so they work without a start.
 */
#include "game/progression/guidance/tutorial_kinds.h"

#include "framework/core/components/listeners_system.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_system.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/pointers.h"
#include "game/progression/orders/order_customer.h"
#include "kernel/input/filtered_input_module.h"
#include "platform/text/localization.h"

namespace Norvane::Kestro {

namespace {

using SpotFilter = std::function<bool(const Zandor::IFarmingSpotStaticModel&)>;

// Null for an empty pointer and for a spot without a visual; CreateArrow accepts that null and
// then makes no arrow.
Transform* TransformOf(const Zandor::FarmingSpotPointer& spot) {
    return spot && spot->Visual() ? &spot->Visual()->GetTransform() : nullptr;
}

/// The first of several at one distance; null when none is active.
Zandor::FarmingSpotPointer NearestActiveSpot(const Zandor::IFarmingSpotsSystem& spots, Vec3 from,
                                             const SpotFilter& accepts) {
    // The test for a visual is what lets the distance below dereference TransformOf without a
    // check of its own.
    const auto candidates = spots.Find([&](Zandor::IFarmingSpotController& spot) {
        return spot.State() == Zandor::eFarmingSpotState::ACTIVE && spot.Visual() &&
               accepts(spot.Model().StaticModel());
    });
    // Squared lengths order the spots as true distances would: offsets of (3, 0, 4) and (6, 0, 0)
    // give 25 and 36, so the first wins, without a square root.
    const auto distance = [&](const auto& spot) { return SquaredLength(TransformOf(spot)->Position() - from); };
    // The empty case has to be caught first, because std::ranges::min has no defined result for an
    // empty range.
    return candidates.empty() ? nullptr : std::ranges::min(candidates, {}, distance);
}

// A menu is recognised by the interface it implements. The cast is on a pointer, so another kind
// of menu gives null rather than an exception.
bool IsUpgradesMenu(const IKestroMenuController& menu) {
    return dynamic_cast<const IUpgradesMenuController*>(&menu) != nullptr;
}

}  // namespace

void InitialTutorialController::Fields(FieldList& field) {
    KestroTutorialController::Fields(field);
    field("farmingTreeId", _farmingTreeId);
    field("firstCameraPointId", _firstCameraPointId);
    field("secondCameraPointId", _secondCameraPointId);
    field("floorPriceAreaId", _floorPriceAreaId);
    field("offstet", _offstet);
}

void InitialTutorialController::InjectDependencies(Injector& inject) {
    KestroTutorialController::InjectDependencies(inject);
    inject(_charactersSystem, _priceAreaSystem, _farmingSpotsSystem);
}

// Needs a player character, since at(0) throws on an empty list. The price area and the tree may
// be missing: Tick then ignores the floor, and no arrow is made.
void InitialTutorialController::StartTutorial() {
    _mainPlayer = _charactersSystem->GetCharactersByType("PLAYER").at(0);
    KestroTutorialController::StartTutorial();
    _priceArea = _priceAreaSystem->Find(_floorPriceAreaId);
    _farmingSpot = _farmingSpotsSystem->Find(_farmingTreeId);
    // The two shots are chained: the second starts from the last callback of the first, so they
    // never compete for the camera.
    _cameraPointsUseCases->PlayCameraAnimation(_firstCameraPointId, kShotSeconds, nullptr,
                                               Guarded(this, [this] { PlaySecondShot(); }));
}

void InitialTutorialController::PlaySecondShot() {
    // Tick already runs during the first shot, so a stack filled in that time can complete the
    // tutorial before this callback arrives.
    if (IsCompleted()) return;
    // The spot is read when the shot is up, not when it is requested, so a tree felled in between
    // has already been replaced by its successor. The arrow is kept for MoveOnFromFelledSpot to
    // move.
    const auto onShown = [this] { _arrow = CreateArrow(TransformOf(_farmingSpot), _offstet); };
    _cameraPointsUseCases->PlayCameraAnimation(_secondCameraPointId, kShotSeconds, Guarded(this, onShown));
}

// Either condition is enough. Without a price area isFloorBuilt stays false, and only a full stack
// ends the tutorial here.
void InitialTutorialController::Tick(float) {
    MoveOnFromFelledSpot();
    const bool isFloorBuilt = _priceArea && _priceArea->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED;
    if (_mainPlayer->Deposit()->IsFull() || isFloorBuilt) CompleteTutorial();
}

// Keeps the arrow useful when the tree it points at is felled, by anyone, before the stack is
// full. The search goes by distance from the felled tree, not from the player, and stays with the
// same type of spot.
void InitialTutorialController::MoveOnFromFelledSpot() {
    const Transform* pointed = TransformOf(_farmingSpot);
    if (!pointed || _farmingSpot->State() != Zandor::eFarmingSpotState::INACTIVE) return;
    const std::string type = _farmingSpot->Model().StaticModel().Type();
    const auto next = NearestActiveSpot(*_farmingSpotsSystem, pointed->Position(),
                                        [&](const auto& kind) { return kind.Type() == type; });
    // With no active spot of that type the felled one stays the target, so the next tick searches
    // again until one turns up.
    if (!next) return;
    _farmingSpot = next;
    // Before the second shot there is no arrow to move; the new target alone is enough, as
    // PlaySecondShot reads it later.
    if (_arrow) PlaceAlert(*_arrow, *TransformOf(next), _offstet);
}

// Can be asked before the start, when _mainPlayer and _priceArea are still empty, so it looks both
// up afresh. Unlike StartTutorial it tolerates a scene without a player, and answers false unless
// the floor is built.
bool InitialTutorialController::IsStepDone() const {
    const auto floor = _priceAreaSystem->Find(_floorPriceAreaId);
    if (floor && floor->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED) return true;
    const auto players = _charactersSystem->GetCharactersByType("PLAYER");
    return !players.empty() && players.front()->Deposit()->IsFull();
}

void InitialTutorialController::CompleteTutorial() {
    RemoveArrow();
    // Asked before the base class completes the tutorial, because the answer depends on whether it
    // is still running.
    if (!IsSkippedAsDone()) ShowHeaderAndMainMenu();
    KestroTutorialController::CompleteTutorial();
}

void SpeakingTutorialController::Fields(FieldList& field) {
    KestroTutorialController::Fields(field);
    field("msgOffset", _msgOffset);
}

void SpeakingTutorialController::InjectDependencies(Injector& inject) {
    KestroTutorialController::InjectDependencies(inject);
    inject(_alertsUseCases);
}

// Passes the tutorial's Id as the owner of the bubble, by which MoneyConversorlTutorialController
// finds it again to hide it. Without a parent nothing is shown.
void SpeakingTutorialController::ShowMessage(std::string_view key, Transform* parent) {
    if (!parent) return;
    const std::string text = Localize(key, LanguageConstants::SHEET_UI);
    if (auto* bubble = _alertsUseCases->ShowAlert(*parent, AlertTypes::kBubble, text, Id())) {
        PlaceAlert(*bubble, *parent, _msgOffset);
    }
}

void MoneyConversorlTutorialController::Fields(FieldList& field) {
    SpeakingTutorialController::Fields(field);
    field("conversotCameraPointId", _conversotCameraPointId);
    field("entryConversorCameraPointId", _entryConversorCameraPointId);
    field("offset", _offset);
}

void MoneyConversorlTutorialController::InjectDependencies(Injector& inject) {
    SpeakingTutorialController::InjectDependencies(inject);
    inject(_alertsSystem);
}

void MoneyConversorlTutorialController::StartTutorial() {
    SpeakingTutorialController::StartTutorial();
    _listenersSystem->Subscribe(*this);
    StartDetached(Present());
}

// Two shots in a row: the first carries the message, and as it starts to hide, the message goes
// and the second shot with the arrow begins. The routine itself ends as soon as the first shot is
// requested; the callbacks do the rest.
Routine MoneyConversorlTutorialController::Present() {
    _filteredInputModule->Lock();
    co_await Seconds(0.5);
    const auto onShown = [this] { ShowMessage("UI_CONVERSOR_MSG", FindCameraPointTransform(_conversotCameraPointId)); };
    const auto onStartHide = [this] {
        for (Zandor::IAlertController* alert : _alertsSystem->FindOwnerAlerts(Id())) alert->Hide();
        PlayShotWithArrow(_entryConversorCameraPointId, _offset);
    };
    _cameraPointsUseCases->PlayCameraAnimation(_conversotCameraPointId, kShotSeconds, Guarded(this, onShown), nullptr,
                                               Guarded(this, onStartHide));
}

void MoneyConversorlTutorialController::OnAmountAdded(std::string_view, int) {
    // Sales made before the arrow is up do not count: one during the first shot leaves the flag
    // unset, and the next one after the arrow appears completes the tutorial. Product and amount
    // make no difference.
    if (HasArrow()) _canComplete = true;
}

void MoneyConversorlTutorialController::Tick(float) {
    if (_canComplete) CompleteTutorial();
}

void MoneyConversorlTutorialController::CompleteTutorial() {
    RemoveArrow();
    _pointersUseCases->HidePointers();
    _listenersSystem->Unsubscribe(*this);
    SpeakingTutorialController::CompleteTutorial();
}

void RotatingOrderTutorialController::Fields(FieldList& field) {
    SpeakingTutorialController::Fields(field);
    field("cameraPointId", _cameraPointId);
}

void RotatingOrderTutorialController::InjectDependencies(Injector& inject) {
    SpeakingTutorialController::InjectDependencies(inject);
    inject(_rotatingOrdersService);
}

void RotatingOrderTutorialController::StartTutorial() {
    SpeakingTutorialController::StartTutorial();
    StartDetached(Present());
}

// False when the city has no current order, so that Present does not wait for a customer who is
// not coming.
bool RotatingOrderTutorialController::IsCustomerOnTheWay() const {
    const auto order = _rotatingOrdersService->CurrentCityOrder();
    return order && !order->Model().HasStarted();
}

// A missing customer or camera point is passed over, so that the player always gets control back.
Routine RotatingOrderTutorialController::Present() {
    // Both are looked up once, ahead of the waits, and tested again at each later use.
    const Ref cameraPoint(_cameraPointsSystem->Find(_cameraPointId));
    const Ref customer(GetScenes().FindComponent<OrderCustomerBehaviour>());
    // Set before the first wait; otherwise the customer could start with these elements showing
    // while a menu holds the routine up. They appear after the message, through
    // ShowVisualElements.
    if (customer) customer->SetShowVisualElementsOnStart(false);
    // A menu open over the main menu is the player's to finish with: a tap on it is not lost to the scene.
    co_await While([this] { return _uiSystem->IsMenuOpenOverTheWorld(); });
    _uiSystem->SetJoystickInputEnabled(false);
    _filteredInputModule->Lock();
    co_await Seconds(0.5);

    // The interface is cleared completely before the camera point is shown, hence the wait for
    // HideAllInstantly.
    _uiSystem->HideHeader();
    co_await _uiSystem->HideAllInstantly();
    if (cameraPoint) co_await cameraPoint->Show();
    co_await While([this] { return IsCustomerOnTheWay(); });
    co_await Seconds(0.2);
    if (cameraPoint) ShowMessage("UI_ORDER_CUSTOMER_MSG", &cameraPoint->GetSceneObject().GetTransform());
    // The bubble has 4.5 seconds before the camera leaves: 3.5 until the customer's visual
    // elements appear, and 1 more with both in view.
    co_await Seconds(3.5);
    if (customer) customer->ShowVisualElements();
    co_await Seconds(1);
    if (cameraPoint) co_await cameraPoint->Hide();

    // If another shot is moving the camera, bringing the menus and input back here would cut into
    // it, so their return is left to ShowMenusAfterShots.
    if (!IsAnyCameraPointTransitioning()) {
        ShowHeaderAndMainMenu();
        _uiSystem->SetJoystickInputEnabled(true);
        _filteredInputModule->Unlock();
    } else {
        _cameraPointsUseCases->ShowMenusAfterShots();
    }
    // No listener or Tick of this kind completes it, so the routine has to reach this line on
    // every path.
    CompleteTutorial();
}

void UpgradeTutorialController::Fields(FieldList& field) {
    KestroTutorialController::Fields(field);
    field("cameraPointId", _cameraPointId);
    field("offstet", _offstet);
}

void UpgradeTutorialController::StartTutorial() {
    KestroTutorialController::StartTutorial();
    _listenersSystem->Subscribe(*this);
    // The delay is 2 seconds for the capacity kind unless its startDelay field says otherwise, and
    // 1 for the tool kind, which reads no such field.
    StartDetached(PresentCameraPoint(_cameraPointId, _startDelay, _offstet));
}

void UpgradeTutorialController::CompleteTutorial() {
    RemoveArrow();
    _pointersUseCases->HidePointers();
    // Unsubscribing comes before the menu is closed, so that the closing is not answered by this
    // tutorial's own menu handlers.
    _listenersSystem->Unsubscribe(*this);
    // Closes the upgrades menu only when it is on top; any other menu there is left open, as
    // HideTopMostMenu would otherwise hit the wrong one.
    if (IsUpgradesMenuOnTop()) _uiSystem->HideTopMostMenu();
    _uiSystem->ShowMainMenu();
    KestroTutorialController::CompleteTutorial();
}

// Another menu opening over the upgrades menu would leave the pointer aimed at a covered row.
// OnMenuHideFinished puts it back once that menu has gone.
void UpgradeTutorialController::OnMenuShowStarted(IKestroMenuController& menu) {
    if (!IsUpgradesMenu(menu)) _pointersUseCases->HidePointers();
}

void UpgradeTutorialController::OnMenuShowFinished(IKestroMenuController& menu) {
    if (IsUpgradesMenu(menu)) _pointersUseCases->PointOnElement(_targetableId);
}

// Which menu closed does not matter, only what is on top now: closing one that lay over the
// upgrades menu brings the pointer back, closing the upgrades menu itself does not.
void UpgradeTutorialController::OnMenuHideFinished(IKestroMenuController&) {
    if (IsUpgradesMenuOnTop()) _pointersUseCases->PointOnElement(_targetableId);
}

void UpgradeTutorialController::OnMenuHideStarted(IKestroMenuController& menu) {
    if (IsUpgradesMenu(menu)) _pointersUseCases->HidePointers();
}

bool UpgradeTutorialController::IsUpgradesMenuOnTop() const {
    const auto menus = _uiSystem->MenusInStack();
    // The front of the stack is taken as the topmost menu.
    return !menus.empty() && IsUpgradesMenu(*menus.front());
}

void UpgradeCapacityTutorialController::Fields(FieldList& field) {
    UpgradeTutorialController::Fields(field);
    // Changes only the row pointed at, which is kBonusId by default. The bonus that completes the
    // tutorial is kBonusId in any case.
    field("menuCapacityTargetableId", _targetableId);
    field("startDelay", _startDelay);
}

void UpgradeCapacityTutorialController::InjectDependencies(Injector& inject) {
    UpgradeTutorialController::InjectDependencies(inject);
    inject(_bonusesSystem);
}

bool UpgradeCapacityTutorialController::IsStepDone() const {
    const auto capacity = _bonusesSystem->FindBonus(kBonusId);
    // Level 1 counts as nothing bought yet and level 2 as done. A bonus that cannot be found
    // counts as not done.
    return capacity && capacity->Model()->GetLevel() > 1;
}

void UpgradeCapacityTutorialController::Tick(float) {
    // An upgrade bought during the start delay is remembered, but completion waits until the arrow
    // is up.
    if (_canComplete && HasArrow()) CompleteTutorial();
}

void UpgradeCapacityTutorialController::OnBonusLevelUpdated(Zandor::IBonusController& bonus) {
    if (bonus.Model()->GetID() == kBonusId) _canComplete = true;
}

void UpgradeToolTutorialController::Fields(FieldList& field) {
    UpgradeTutorialController::Fields(field);
    // This one value picks the row to point at, the tool IsStepDone examines and the level-up that
    // completes the tutorial, so it must be valid as both a row key and a tool id.
    field("menuToolTargetableId", _targetableId);
}

void UpgradeToolTutorialController::InjectDependencies(Injector& inject) {
    UpgradeTutorialController::InjectDependencies(inject);
    inject(_farmingToolsSystem);
}

bool UpgradeToolTutorialController::IsStepDone() const {
    const auto tool = _farmingToolsSystem->Find(_targetableId);
    // Measured against the tool's own starting level rather than 1: a tool that starts at level 3
    // is done at 4, not at 3.
    return tool && tool->Model().Level() > tool->Model().StaticModel().InitialLevel();
}

void UpgradeToolTutorialController::Tick(float) {
    // Unlike the capacity kind this does not wait for the arrow, so an early upgrade can end the
    // tutorial before its shot is over.
    if (_canComplete) CompleteTutorial();
}

// Skipped, it leaves alone the upgrades menu in which the player may still be shopping.
void UpgradeToolTutorialController::CompleteTutorial() {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): skipping the upgrade tutorial's, as said
    if (IsSkippedAsDone()) return KestroTutorialController::CompleteTutorial();
    // Reached when the tutorial was running, and also when it ends because its city is over, even
    // if it never started.
    UpgradeTutorialController::CompleteTutorial();
}

void UpgradeToolTutorialController::OnFarmingToolLevelUp(std::string_view toolId) {
    if (toolId == _targetableId) _canComplete = true;
}

void UseFarmingSpotTutorialController::Fields(FieldList& field) {
    KestroTutorialController::Fields(field);
    field("cameraPoint", _cameraPoint);
    field("toolType", _toolType);
    field("arrowOffset", _arrowOffset);
}

void UseFarmingSpotTutorialController::InjectDependencies(Injector& inject) {
    KestroTutorialController::InjectDependencies(inject);
    inject(_charactersSystem, _farmingSpotsSystem);
}

// The cameraPoint field is required: this method and StartTutorial both use it without a test.
std::string UseFarmingSpotTutorialController::CameraPointId() const {
    return _cameraPoint->Id();
}

void UseFarmingSpotTutorialController::StartTutorial() {
    const Vec3 player =
        _charactersSystem->GetCharactersByType("PLAYER").at(0)->GetPosition(Zandor::ICharacterPositions::CENTER);
    KestroTutorialController::StartTutorial();
    _listenersSystem->Subscribe(*this);
    Transform* spot = TransformOf(NearestActiveSpot(*_farmingSpotsSystem, player,
                                                    [&](const auto& kind) { return kind.ToolType() == _toolType; }));
    // The point must be moved before Present plays its shot. With no matching spot the camera
    // shows the player instead, and the null spot means no arrow.
    _cameraPoint->GetTransform().SetPosition(spot ? spot->Position() : player);
    StartDetached(Present(spot));
}

// The spot is held as a Ref through the wait and the shot, and resolved only when the arrow is
// due.
Routine UseFarmingSpotTutorialController::Present(Ref<Transform> spot) {
    _filteredInputModule->Lock();
    co_await Seconds(0.5);
    _cameraPointsUseCases->PlayCameraAnimation(CameraPointId(), kShotSeconds,
                                               Guarded(this, [this, spot] { CreateArrow(spot.Get(), _arrowOffset); }),
                                               Guarded(this, [this] { ShowHeaderAndMainMenu(); }));
}

void UseFarmingSpotTutorialController::OnFarmingSpotBroken(Zandor::IFarmingSpotController& spot, int) {
    // Any spot worked with this type of tool counts, not just the one pointed at, and even while
    // the shot is still playing.
    if (spot.Model().StaticModel().ToolType() == _toolType) _canComplete = true;
}

void UseFarmingSpotTutorialController::Tick(float) {
    if (_canComplete) CompleteTutorial();
}

void UseFarmingSpotTutorialController::CompleteTutorial() {
    RemoveArrow();
    _listenersSystem->Unsubscribe(*this);
    KestroTutorialController::CompleteTutorial();
}

// Lists the concrete kinds; shared bases such as SpeakingTutorialController and
// UpgradeTutorialController are left out. A new kind needs its own entry here for the registry to
// know it.
void RegisterTutorialsTypes(TypeRegistry& types) {
    types.Add<TutorialControllersProvider, RequirementTutorialCompleted, CameraPointTutorialController,
              CarpentryTutorialController, CompletePriceAreaTutorialController, InitialTutorialController,
              MoneyConversorlTutorialController, RotatingOrderTutorialController, UpgradeCapacityTutorialController,
              UpgradeToolTutorialController, UseFarmingSpotTutorialController>();
    types.AddTagged<TutorialsPersistentData>();
}

}  // namespace Norvane::Kestro
