#include "game/progression/guidance/tutorial_controller.h"

#include "framework/core/components/listeners_system.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/deposits/deposits.h"
#include "game/contracts/ui_system.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/pointers.h"
#include "game/progression/requirements/requirements.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_tools.h"
#include "kernel/input/filtered_input_module.h"

namespace Norvane::Kestro {

void KestroTutorialController::Fields(FieldList& field) {
    field("tutorial", _tutorial);
    field("city", _city);
}

void KestroTutorialController::InjectDependencies(Injector& inject) {
    TutorialController::InjectDependencies(inject);
    inject(_cameraPointsSystem, _cameraPointsUseCases, _arrowAlertUseCases, _listenersSystem, _uiSystem,
           _pointersUseCases, _citiesSystem, _filteredInputModule);
}

void KestroTutorialController::Initialize() {
    TutorialController::Initialize();
    _requirementsBehaviour = GetComponent<Zandor::IRequirementsBehaviour>();
}

bool KestroTutorialController::CanStartBase() {
    return IsInTutorialCity() && !IsAnyCameraPointTransitioning() && CheckRequirements() &&
           _uiSystem->MenusInStack().size() < 2;
}

bool KestroTutorialController::IsInTutorialCity() const {
    return _city == _citiesSystem->CurrentCityLevel();
}

bool KestroTutorialController::IsOverTutorialCity() const {
    return _city < _citiesSystem->CurrentCityLevel();
}

bool KestroTutorialController::IsAnyCameraPointTransitioning() const {
    return _cameraPointsSystem->AnyCameraTransitioning();
}

bool KestroTutorialController::CheckRequirements() {
    if (!_requirementsBehaviour) return true;
    _requirementsBehaviour->CheckAllRequirements(false);
    return _requirementsBehaviour->AllRequirementsAreSatisfied();
}

Routine KestroTutorialController::PresentCameraPoint(std::string cameraPointId, float delay, Vec3 arrowOffset) {
    _filteredInputModule->Lock();
    co_await Seconds(delay);
    PlayShotWithArrow(cameraPointId, arrowOffset);
}

void KestroTutorialController::PlayShotWithArrow(const std::string& cameraPointId, Vec3 arrowOffset) {
    _cameraPointsUseCases->PlayCameraAnimation(
        cameraPointId, kShotSeconds,
        Guarded(this, [=, this] { CreateArrow(FindCameraPointTransform(cameraPointId), arrowOffset); }),
        Guarded(this, [this] { ShowHeaderAndMainMenu(); }));
}

Transform* KestroTutorialController::FindCameraPointTransform(std::string_view cameraPointId) const {
    const ICameraPointController* point = _cameraPointsSystem->Find(cameraPointId);
    return point ? &point->GetSceneObject().GetTransform() : nullptr;
}

Zandor::IAlertController* KestroTutorialController::CreateArrow(Transform* parent, Vec3 offset) {
    return parent && IsRunning() ? &_arrowAlertUseCases->CreateArrowAlert(Id(), *parent, offset) : nullptr;
}

bool KestroTutorialController::HasArrow() const {
    return _arrowAlertUseCases->IsAlertCreated(Id());
}

void KestroTutorialController::RemoveArrow() {
    _arrowAlertUseCases->HideAndRemoveAlert(Id());
}

void KestroTutorialController::ShowHeaderAndMainMenu() {
    _uiSystem->ShowHeader();
    _uiSystem->ShowMainMenu();
}

void RequirementTutorialCompleted::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_tutorialsSystem);
}

std::string_view RequirementTutorialCompleted::Channel() const {
    return KestroRequirementChannels::kTutorials;
}

void CameraPointTutorialController::Fields(FieldList& field) {
    KestroTutorialController::Fields(field);
    field("cameraPointId", _cameraPointId);
    field("showArrow", _showArrow);
    field("duration", _duration);
    field("arrowOffset", _arrowOffset);
    field("farmingToolId", _farmingToolId);
}

void CameraPointTutorialController::InjectDependencies(Injector& inject) {
    KestroTutorialController::InjectDependencies(inject);
    inject(_farmingToolsSystem);
}

bool CameraPointTutorialController::IsStepDone() const {
    if (_farmingToolId.empty()) return false;
    const auto tool = _farmingToolsSystem->Find(_farmingToolId);
    return tool && tool->Model().Level() >= 1;
}

void CameraPointTutorialController::StartTutorial() {
    KestroTutorialController::StartTutorial();
    StartDetached(Present());
}

Routine CameraPointTutorialController::Present() {
    _filteredInputModule->Lock();
    co_await Seconds(0.5);
    ShowHeaderAndMainMenu();
    const auto onShown = [this] {
        if (_showArrow) CreateArrow(FindCameraPointTransform(_cameraPointId), _arrowOffset);
    };
    _cameraPointsUseCases->PlayCameraAnimation(_cameraPointId, _duration, Guarded(this, onShown),
                                               Guarded(this, [this] { CompleteTutorial(); }));
}

void CameraPointTutorialController::CompleteTutorial() {
    if (_showArrow) RemoveArrow();
    KestroTutorialController::CompleteTutorial();
}

void PointingTutorialController::Fields(FieldList& field) {
    KestroTutorialController::Fields(field);
    field("cameraPointId", _cameraPointId);
    field(_targetField, _targetId);
    field("offstet", _offstet);
}

void PointingTutorialController::StartTutorial() {
    KestroTutorialController::StartTutorial();
    _isTargetDone = FindTarget();
    if (!_isTargetDone) Log::Error("#TUTORIALS# {} cannot find the {} {}", Id(), _targetKind, _targetId);
    StartDetached(PresentCameraPoint(_cameraPointId, 1, _offstet));
}

bool PointingTutorialController::IsStepDone() const {
    const auto isDone = FindTarget();
    return isDone && isDone();
}

void PointingTutorialController::Tick(float) {
    if (HasArrow() && (!_isTargetDone || _isTargetDone())) CompleteTutorial();
}

void PointingTutorialController::CompleteTutorial() {
    RemoveArrow();
    if (_restoresScreen && !IsSkippedAsDone()) ShowHeaderAndMainMenu();
    KestroTutorialController::CompleteTutorial();
}

template <class Targets>
void PointingTutorialOver<Targets>::InjectDependencies(Injector& inject) {
    PointingTutorialController::InjectDependencies(inject);
    inject(_targets);
}
template class PointingTutorialOver<Zandor::IDepositsSystem>;
template class PointingTutorialOver<Zandor::IPriceAreaSystem>;

std::function<bool()> CarpentryTutorialController::FindTarget() const {
    auto deposit = _targets->Find(TargetId());
    if (!deposit) return nullptr;
    return [deposit = std::move(deposit)] { return deposit->GetTotalAmount() > 1; };
}

std::function<bool()> CompletePriceAreaTutorialController::FindTarget() const {
    auto area = _targets->Find(TargetId());
    if (!area) return nullptr;
    return [area = std::move(area)] { return area->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED; };
}

}  // namespace Norvane::Kestro
