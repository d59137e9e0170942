/*
 * Plays scripted camera shots, from locking the input and hiding the menus to the blend there and
 * back. `CameraPointsUseCases` waits for open menus where it must, then hands the shot to
 * `CameraPointsSystem`, which finds the point by id and runs a detached routine. The point
 * switches its virtual camera and watches the main camera's brain for the blend. Its transition
 * flag links the two ends: the system keeps the moving points, and a finished shot gives back
 * menus and input only when no registered point still moves. A point must be registered before a
 * shot names it.
 */
#include "game/progression/guidance/camera_points.h"

#include "framework/core/shared/shared.h"
#include "game/contracts/menus.h"
#include "game/contracts/ui_system.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

std::vector<ICameraPointController*> CameraPointsSystem::CameraPoints() const {
    std::vector<ICameraPointController*> points;
    for (const auto& [id, point] : _cameraPoints) {
        if (point) points.push_back(point.Get());
    }
    return points;
}

bool CameraPointsSystem::AnyCameraTransitioning() const {
    // Asked every frame by the pointer to the next goal. Only a registered point's shot counts.
    return std::ranges::any_of(_moving, [this](const Ref<ICameraPointController>& point) {
        // Compared by address, not by id: `AddCameraPoint` turns away a second point with a taken
        // id, so the lookup yields the first and the second one's shot is left out.
        return point && point->IsTransitioning() && _cameraPoints.Get(point->Id()).Get() == point.Get();
    });
}

// Erasing before adding keeps a point in the list at most once, and sweeps out null references on
// the way. The point must have updated its flag before it calls, since the flag is read back here.
void CameraPointsSystem::TransitionChanged(ICameraPointController& cameraPoint) {
    std::erase_if(_moving,
                  [&](const Ref<ICameraPointController>& point) { return !point || point.Get() == &cameraPoint; });
    if (cameraPoint.IsTransitioning()) _moving.emplace_back(cameraPoint);
}

ICameraPointController* CameraPointsSystem::Find(std::string_view id) const {
    ICameraPointController* point = _cameraPoints.Get(id).Get();
    if (!point) Log::Error("#CAMERA POINTS# Cannot find camera point with id {}", id);
    return point;
}

void CameraPointsSystem::AddCameraPoint(ICameraPointController& cameraPoint) {
    // An entry whose reference is null counts as free, so a new point can take over that id.
    if (!_cameraPoints.Get(cameraPoint.Id())) _cameraPoints.Set(cameraPoint.Id(), cameraPoint);
}

void CameraPointsSystem::PlayCameraPointAnimation(std::string_view id, float duration, Action onCameraShow,
                                                  Action onCameraHide, Action onCameraStartHide) {
    // The id is resolved before the routine starts, so the view need not outlive this call.
    StartDetached(
        PlayShot(Find(id), duration, std::move(onCameraShow), std::move(onCameraHide), std::move(onCameraStartHide)));
}

// The shot reaches its last hook whatever happens on the way, since that is where the player gets control back.
Routine CameraPointsSystem::PlayShot(Ref<ICameraPointController> point, float duration, Action onShow, Action onHide,
                                     Action onStartHide) {
    // The parent is tested because `Blend` itself switches the virtual camera on; a camera without
    // a parent is treated like a hidden point.
    const SceneObject* holder = point ? point->VirtualCameraParent() : nullptr;
    if (holder && holder->IsActiveInHierarchy()) {
        co_await point->Show();
        if (point && onShow) CallAndLog(onShow);
        // Counted from the end of the blend in: with blends of 1 second and a duration of 2,
        // `onHide` comes after about 4. The point may be destroyed during a wait, so it is tested
        // again after each one; the time still runs out, and then only `onHide` is called.
        co_await Seconds(duration);
        if (point && onStartHide) CallAndLog(onStartHide);
        if (point) co_await point->Hide();
    } else {
        co_await Seconds(0.25);
    }
    if (onHide) onHide();
}

void CameraPointBehaviour::Fields(FieldList& field) {
    field("Id", _id);
    field("virtualCamera", _virtualCamera);
}

void CameraPointBehaviour::InitializeComponent() {
    const Camera* camera = Camera::Main();
    // Without a brain `IsBlending` stays false, and each `Blend` ends after its two frames of
    // waiting.
    _brain = camera ? camera->GetComponent<CameraBrain>() : nullptr;
    if (!_id.empty()) _cameraPointsSystem->AddCameraPoint(*this);
}

void CameraPointBehaviour::WhenDestroyed() {
    if (_cameraPointsSystem) _cameraPointsSystem->RemoveCameraPoint(*this);
}

SceneObject* CameraPointBehaviour::VirtualCameraParent() const {
    Transform* parent = _virtualCamera ? _virtualCamera->GetTransform().Parent() : nullptr;
    return parent ? &parent->GetObject() : nullptr;
}

Routine CameraPointBehaviour::Blend(bool toThisPoint) {
    // No blend comes when the live shot stays the same, as when two shots of one point overlap.
    constexpr int kFramesForBlendToBegin = 2;
    // Raised before the camera switches, and not lowered when the blend in ends, so the point
    // counts as moving through the hold as well.
    if (toThisPoint) SetTransitioning(true);
    _virtualCamera->SetActive(toThisPoint);
    // The brain may not report a blend in the frame of the switch; without these frames the wait
    // below could end before the blend had begun.
    for (int frame = 0; frame < kFramesForBlendToBegin && !IsBlending(); ++frame) co_await NextFrame();
    // The brain is asked about the whole camera, not this point, so a blend begun by another shot
    // is waited out too.
    co_await While([this] { return IsBlending(); });
    // Another shot may have taken the point up again meanwhile.
    if (!toThisPoint) SetTransitioning(_virtualCamera->IsActiveSelf());
}

void CameraPointBehaviour::SetTransitioning(bool isTransitioning) {
    // The system hears of real changes only: showing a point that is already shown reports
    // nothing.
    if (isTransitioning == _isTransitioning) return;
    _isTransitioning = isTransitioning;
    if (_cameraPointsSystem) _cameraPointsSystem->TransitionChanged(*this);
}

bool CameraPointBehaviour::IsBlending() const {
    return _brain && _brain->IsBlending();
}

void AutoIdCameraPointBehaviour::InitializeComponent() {
    // Set before the base call, which registers the point under this id and skips an empty one.
    _id = Require(GetObject().GetComponentInParents<Zandor::IUniqueIdProvider>()).GetUniqueId();
    CameraPointBehaviour::InitializeComponent();
}

void CameraPointsUseCases::InjectDependencies(Injector& inject) {
    inject(_filterInputService, _uiSystem, _cameraPointsSystem);
}

void CameraPointsUseCases::PlayCameraAnimation(std::string_view cameraPointId, float duration, Action onCameraShow,
                                               Action onCameraHide, Action onCameraStartHide) {
    // The id is copied, since the shot may wait many frames for the menus to close.
    Shot shot{std::string(cameraPointId), duration, std::move(onCameraShow), std::move(onCameraHide),
              std::move(onCameraStartHide)};
    if (!_uiSystem->IsMenuOpenOverTheWorld()) return Begin(std::move(shot));
    // Whoever asked for the shot may have locked the input for it, and the player must still be able to finish with
    // the menu. A filter that lets one control through is a tutorial's, and stays.
    if (_filterInputService->IsFilterEnabled() && _filterInputService->GetClickableObject().empty()) {
        // `Begin` locks it again once the shot starts.
        _filterInputService->Unlock();
    }
    StartDetached(BeginOnceMenusClose(std::move(shot)));
}

void CameraPointsUseCases::PlayCameraAnimationClosingMenus(std::string_view cameraPointId, float duration) {
    Begin(Shot{std::string(cameraPointId), duration, nullptr, nullptr, nullptr});
}

Routine CameraPointsUseCases::BeginOnceMenusClose(Shot shot) {
    // Watches for this object's end during the wait; it is tested before `_uiSystem`, which is a
    // member.
    const Ref self(this);
    while (self && _uiSystem->IsMenuOpenOverTheWorld()) co_await NextFrame();
    if (self) Begin(std::move(shot));
}

void CameraPointsUseCases::Begin(Shot shot) {
    _uiSystem->SetJoystickInputEnabled(false);
    _filterInputService->Lock();
    // A shot that overlaps another finds the main menu hidden by that one, and must not forget that it was there.
    const bool overlaps = _runningShots++ > 0;
    // Read before the menus are hidden below. If the menu is visible, the first shot stores true;
    // a second that overlaps finds it hidden but keeps that true. With no overlap the old value is
    // dropped.
    _wasMainMenuVisible = (overlaps && _wasMainMenuVisible) || _uiSystem->IsMainMenuVisible();
    StartDetached(_uiSystem->HideAllInstantly());
    _uiSystem->HideHeader();

    const auto onHidden = [this, onCameraHide = std::move(shot.onHide)] {
        // Runs before the caller's hook, so whatever that hook shows or locks is not undone by
        // this shot's own ending.
        EndShot();
        if (onCameraHide) onCameraHide();
    };
    _cameraPointsSystem->PlayCameraPointAnimation(shot.cameraPointId, shot.duration, std::move(shot.onShow),
                                                  Guarded(this, onHidden), std::move(shot.onStartHide));
}

void CameraPointsUseCases::EndShot() {
    --_runningShots;
    // If shot B still holds its point when A ends, A stops here and B restores everything later.
    // The count plays no part in this; it only tells `Begin` about overlaps.
    if (IsAnyCameraTransitioning()) return;
    if (_wasMainMenuVisible) {
        _uiSystem->ShowHeader();
        _uiSystem->ShowMainMenu();
    }
    // Input comes back even when the main menu was not visible before and stays hidden.
    _filterInputService->Unlock();
    _uiSystem->SetJoystickInputEnabled(true);
}

void CameraShortcuts::Fields(FieldList& field) {
    field("cameraPointId", _cameraPointId);
    field("duration", _duration);
}

void CameraShortcuts::Methods(MethodList& method) {
    method("PlayCameraPointAnimation", [this] { PlayCameraPointAnimation(); });
}

std::vector<std::string> CameraShortcuts::GetCameraPoints() const {
    std::vector<std::string> ids;
    for (const ICameraPointController* point : _pointsSystem->CameraPoints()) ids.push_back(point->Id());
    return ids;
}

void CameraDomainInstaller::Install(Container& container) {
    // Points and use cases both inject `ICameraPointsSystem` and must share one object, or a shot
    // would search a registry that no point had joined.
    container.Single<CameraPointsSystem, ICameraPointsSystem>();
}

void CameraUseCasesInstaller::Install(Container& container) {
    container.Single<CameraPointsUseCases>();
}

void CameraModuleInstaller::Install(Container& container) {
    InstallLayers<CameraDomainInstaller, CameraServicesInstaller, CameraUseCasesInstaller>(container);
}

void RegisterCameraPointsTypes(TypeRegistry& types) {
    // Only the components are listed; the system and the use cases come from the container.
    types.Add<CameraPointBehaviour, AutoIdCameraPointBehaviour, CameraShortcuts>();
}

}  // namespace Norvane::Kestro
