#include "framework/core/save/save_system.h"

namespace Norvane::Zandor {
namespace {

/// Clears the callback before calling it, since it may start the next save or load.
void Answer(PersistenceCallback& pending, bool succeeded) {
    if (const PersistenceCallback callback = std::exchange(pending, nullptr)) callback(succeeded);
}

}  // namespace

void ZandorPersistentData::Fields(FieldList& field) {
    field("systems", systems);
    field("components", components);
    GamePersistentModelBase::Fields(field);
}

void SaveSystem::InjectDependencies(Injector& inject) {
    inject(_saveService, _componentsPersistenceService, _loadService);
}

void SaveSystem::Initialize() {
    _saveService->Initialize();
    _componentsPersistenceService->Initialize();
    _current = std::make_shared<ZandorPersistentData>();
}

void SaveSystem::Save(bool forceSaveInRemote, PersistenceCallback onSaveFinished) {
    _onSave = std::move(onSaveFinished);
    forceSaveInRemote ? _saveService->ForceSaveInRemote(this) : _saveService->Save(this);
}

void SaveSystem::Preload(PersistenceCallback onLoadFinished) {
    _onLoad = std::move(onLoadFinished);
    _saveService->Load(this);
}

void SaveSystem::LoadSystems(PersistenceCallback onLoadFinished) {
    _loadService->LoadSystems(_current, std::move(onLoadFinished));
}

std::shared_ptr<ComponentPersistentData> SaveSystem::LoadComponent(const std::string& componentPersistenceID) {
    return _current ? _current->components.Get(componentPersistenceID) : nullptr;
}

void SaveSystem::DeleteComponentPersistence(const std::string& componentPersistenceID) {
    if (_current && _current->components.Remove(componentPersistenceID)) {
        _componentsPersistenceService->Unregister(componentPersistenceID);
    }
}

void SaveSystem::DeleteSystemPersistence(const std::string& systemPersistenceID) {
    if (_current) _current->systems.Remove(systemPersistenceID);
}

void SaveSystem::Dispose() {
    _saveService->Dispose();
    _componentsPersistenceService->Dispose();
    _current.reset();
}

void SaveSystem::OnSaveDataLoadFinished(std::shared_ptr<Core::GamePersistentModelBase> saveModel) {
    _current = std::dynamic_pointer_cast<ZandorPersistentData>(saveModel);
    Answer(_onLoad, true);
}

void SaveSystem::OnSaveDataLoadFailed() {
    Answer(_onLoad, false);
}

void SaveSystem::OnSaveDataSaveFinished() {
    UpdateCurrentData();
    Answer(_onSave, true);
}

void SaveSystem::OnSaveDataSaveFailed() {
    Answer(_onSave, false);
}

void SaveSystem::UpdateCurrentData() {
    const auto saved = _saveService->GetLastSerializedModel<ZandorPersistentData>();
    if (!saved || !_current) return;
    for (const auto& [id, record] : saved->systems) _current->systems.Set(id, record);
    for (const auto& [id, record] : saved->components) _current->components.Set(id, record);
}

}  // namespace Norvane::Zandor
