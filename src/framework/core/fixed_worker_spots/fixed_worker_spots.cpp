#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"

namespace Norvane::Zandor {

void FixedWorkerSpotSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("data", data);
}

void FixedWorkerSpotController::HireWorker() {
    _model.SetHasWorker(true);
    RefreshHiredVisual(false);
    _requirementsSystem->Notify(RequirementsCommonChannels::FixedWorkers);
}

std::shared_ptr<IFixedWorkerSpotController> FixedWorkerSpotSystem::CreateController(
    const IFixedWorkerSpotControllerConfig& config) {
    if (_controllers.Contains(config.Id)) throw DuplicateIdException(config.Id, config.DebugData);
    const auto controller = _container->Create<FixedWorkerSpotController>(config);
    controller->RefreshHiredVisual(true);
    _controllers.Add(config.Id, controller);
    if (const auto* saved = Saved(config.Id)) {
        controller->Load(*saved);
        controller->RefreshHiredVisual(true);
    }
    return controller;
}

std::shared_ptr<SystemPersistentData> FixedWorkerSpotSystem::GenerateDefaultPersistentData() {
    return NewSystemRecord<FixedWorkerSpotSystemPersistentData>(PersistenceID());
}

std::shared_ptr<SystemPersistentData> FixedWorkerSpotSystem::GeneratePersistentData() {
    auto record = NewSystemRecord<FixedWorkerSpotSystemPersistentData>(PersistenceID());
    for (const auto& [id, controller] : _controllers) record->data.Set(id, {controller->Model().HasWorker()});
    return record;
}

void FixedWorkerSpotSystem::LoadPersistentData(std::shared_ptr<SystemPersistentData> data,
                                               PersistenceCallback onLoadFinished) {
    _lastPersistentData = std::dynamic_pointer_cast<FixedWorkerSpotSystemPersistentData>(data);
    for (const auto& [id, controller] : _controllers) {
        if (const auto* saved = Saved(id)) controller->Load(*saved);
    }
    if (onLoadFinished) onLoadFinished(true);
}

const FixedWorkerSpotPersistentData* FixedWorkerSpotSystem::Saved(std::string_view id) const {
    return _lastPersistentData ? _lastPersistentData->data.Find(id) : nullptr;
}

void FixedWorkerSpotDomainInstaller::Install(Container& container) {
    container.Single<FixedWorkerSpotSystem, IFixedWorkerSpotSystem, IFixedWorkerSpotPersistenceService>();
}

void FixedWorkerSpotModuleInstaller::Install(Container& container) {
    InstallLayers<FixedWorkerSpotDomainInstaller, FixedWorkerSpotServicesInstaller, FixedWorkerSpotUseCasesInstaller>(
        container);
}

}  // namespace Norvane::Zandor
