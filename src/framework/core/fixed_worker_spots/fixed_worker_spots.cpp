/*
 * Creates the controllers of fixed worker spots, one for each id, and restores them from a save.
 * The save may arrive before or after a spot exists: CreateController looks for an entry when it
 * makes a controller, and LoadPersistentData hands entries to those already made.
 */
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"

namespace Norvane::Zandor {

void FixedWorkerSpotSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("data", data);
}

void FixedWorkerSpotController::HireWorker() {
    // Set before the notification, so that requirements checked in response find the worker hired.
    _model.SetHasWorker(true);
    RefreshHiredVisual(false);
    _requirementsSystem->Notify(RequirementsCommonChannels::FixedWorkers);
}

std::shared_ptr<IFixedWorkerSpotController> FixedWorkerSpotSystem::CreateController(
    const IFixedWorkerSpotControllerConfig& config) {
    // Checked before anything is created, so a repeated id leaves the first controller untouched.
    if (_byId.Contains(config.Id)) throw DuplicateIdException(config.Id, config.DebugData);
    const auto controller = _container->Create<FixedWorkerSpotController>(config);
    controller->RefreshHiredVisual(true);
    _byId.Add(config.Id, controller);
    if (const auto* saved = SavedEntry(config.Id)) {
        controller->Load(*saved);
        // Loading may have changed the model since the first refresh. Instant shows the worker in
        // place without replaying the hire.
        controller->RefreshHiredVisual(true);
    }
    return controller;
}

void FixedWorkerSpotSystem::LoadPersistentData(std::shared_ptr<SystemPersistentData> data,
                                               PersistenceCallback onLoadFinished) {
    // The base gets no callback, so completion is reported once, after the controllers have their
    // entries.
    ControllersById::LoadPersistentData(std::move(data), nullptr);
    for (const auto& [id, controller] : _byId) {
        // A controller without a saved entry keeps its present state.
        if (const auto* saved = SavedEntry(id)) controller->Load(*saved);
    }
    if (onLoadFinished) onLoadFinished(true);
}

void FixedWorkerSpotDomainInstaller::Install(Container& container) {
    container.Single<FixedWorkerSpotSystem, IFixedWorkerSpotSystem, IFixedWorkerSpotPersistenceService>();
}

void FixedWorkerSpotModuleInstaller::Install(Container& container) {
    InstallLayers<FixedWorkerSpotDomainInstaller, FixedWorkerSpotServicesInstaller, FixedWorkerSpotUseCasesInstaller>(
        container);
}

}  // namespace Norvane::Zandor
