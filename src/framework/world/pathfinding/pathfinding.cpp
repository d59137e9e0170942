/*
 * Merges requests to rescan the walking grids into one delayed scan, and steps the walking of
 * units. Requests come through Rebuild, among others from components being enabled or disabled,
 * and wait in a flag until rebuilding is allowed. Walking runs apart from this, as a job that
 * spans from one Tick to the next.
 */
#include "framework/world/pathfinding/pathfinding.h"

#include "kernel/walk/unit_walk.h"
#include "platform/paths/paths.h"

namespace Norvane::Zandor {

void PathfindingUpdaterService::UpdatePathfinding() {
    WalkGrid::ScanAll();
}

void PathfindingWalkingService::InjectDependencies(Injector& inject) {
    inject(_unitWalkSystem);
}

void PathfindingWalkingService::Initialize() {
    _unitWalkSystem->Initialize(static_cast<float>(GetClock().Time()));
}

void PathfindingWalkingService::Tick(float deltaTime) {
    // Ends the job that the previous Tick started, so that its events are handled before the next
    // one begins.
    _unitWalkSystem->EndJob();
    _unitWalkSystem->ProcessEvents();
    _unitWalkSystem->StartJob(deltaTime);
}

void PathfindingWalkingService::Dispose() {
    _unitWalkSystem->EndJob();
    _unitWalkSystem->Reset();
}

void PathfindingSystem::Initialize() {
    _walkingService->Initialize();
    _isRebuildingAllowed = _rebuildQueried = false;
}

void PathfindingSystem::SetRebuildingAllowed(bool isAllowed) {
    _isRebuildingAllowed = isAllowed;
    if (_isRebuildingAllowed && _rebuildQueried) StartDetached(RebuildAfterAFrame());
}

void PathfindingSystem::Rebuild() {
    // The exchange stands first so that a request is remembered even while rebuilding is
    // forbidden; SetRebuildingAllowed then starts it.
    if (!std::exchange(_rebuildQueried, true) && _isRebuildingAllowed) StartDetached(RebuildAfterAFrame());
}

Routine PathfindingSystem::RebuildAfterAFrame() {
    // Cut to whole milliseconds: a frame of 0.0167 s waits 0.016 s, one under a millisecond waits
    // 0.
    co_await RealSeconds(std::trunc(GetClock().DeltaTime() * 1000) / 1000);
    CallAndLog([this] { _updaterService->UpdatePathfinding(); });
    // Cleared only after the scan, so requests made during the wait join it; left set, it would
    // block later ones.
    _rebuildQueried = false;
}

void PathfindingUpdater::Fields(FieldList& field) {
    field("_updateOnEnable", _updateOnEnable);
    field("_updateOnDisable", _updateOnDisable);
}

void PathfindingUpdater::InitializeComponent() {
    _initialized = true;
    // Makes up for an enabling that came before initialization, which WhenEnabled ignores.
    if (IsActiveAndEnabled()) WhenEnabled();
}

void PathfindingUpdater::WhenEnabled() {
    if (_updateOnEnable && _initialized) _pathfindingSystem->Rebuild();
}

void PathfindingUpdater::WhenDisabled() {
    if (_updateOnDisable && _initialized && _pathfindingSystem) _pathfindingSystem->Rebuild();
}

void PathfindingDomainInstaller::Install(Container& container) {
    container.Single<PathfindingSystem, IPathfindingSystem>();
}

void PathfindingServicesInstaller::Install(Container& container) {
    container.Single<Core::UnitWalkSystem>();
    container.Single<PathfindingUpdaterService, IPathfindingUpdaterService>();
    container.Single<PathfindingWalkingService, IPathfindingWalkingService>();
}

void PathfindingModuleInstaller::Install(Container& container) {
    InstallLayers<PathfindingDomainInstaller, PathfindingServicesInstaller, PathfindingUseCasesInstaller>(container);
}

void RegisterPathfindingTypes(TypeRegistry& types) {
    types.Add<PathfindingUpdater>();
}

}  // namespace Norvane::Zandor
