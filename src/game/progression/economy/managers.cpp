/*
 * Builds a controller for each manager definition, hires managers by id and restores them from a
 * save. A hire goes from the system to the controller, which sets its flag, lets the applicator
 * turn the effect into a bonus and then reports the event. Loading takes a shorter path that sets
 * the flag alone. Initialize has to run before loading or hiring, since both look the ids up in
 * the map it fills.
 */
#include "game/progression/economy/managers.h"

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/shared/utils.h"
#include "game/shell/game/static_tables.h"

namespace Norvane::Kestro {

void ManagersSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("hired", hired);
}

double ManagerController::AppliedEffectValue() const {
    return _applicator->GetAppliedEffectValue(*this, _staticModel.EffectValue);
}

void ManagerController::Hire() {
    // The flag is set before the effect is applied because the applicator ignores a manager that
    // is not hired. A second call stops here, so neither the bonus nor the event is repeated.
    if (std::exchange(_isHired, true)) return;
    _applicator->ApplyManagerEffect(*this, _staticModel.EffectValue);
    _emitter->OnManagerHired(*this);
}

ManagerList ManagersSystem::Managers() const {
    // Kept in a local so that both iterators below come from the same container. The copy also
    // turns the controller pointers into interface pointers.
    const auto managers = _managers.Values();
    return {managers.begin(), managers.end()};
}

void ManagersSystem::Initialize() {
    // Running this again replaces the controllers and loses their hired flags, so a save has to be
    // loaded afterwards.
    _managers.Clear();
    for (const ManagerStaticModel& definition : _staticModelsService->GetAllManagers()) {
        _managers.Add(definition.Id, _container->Create<ManagerController>(definition))->Initialize();
    }
}

void ManagersSystem::Dispose() {
    // Callers may still share these controllers, so their flags are reset before the map lets go
    // of them.
    for (const auto& [id, manager] : _managers) manager->Dispose();
    _managers.Clear();
}

std::shared_ptr<IManagerController> ManagersSystem::FindManager(std::string_view id) const {
    auto manager = _managers.Get(id);
    if (!manager) Log::Info("#Managers# Could not find manager with id {}. Returning Null", id);
    return manager;
}

ManagerList ManagersSystem::FindManagersOfType(std::string_view type) const {
    return Zandor::KeepWhere(Managers(), [&](const IManagerController& manager) { return manager.Type() == type; });
}

void ManagersSystem::HireManager(std::string_view id) {
    // Looks in the map directly, so an unknown id passes without the log line that FindManager
    // writes.
    if (const auto manager = _managers.Get(id)) manager->Hire();
}

void ManagersSystem::LoadPersistentData(const ManagersSystemPersistentData* managersData,
                                        Zandor::PersistenceCallback onLoadFinished) {
    // A null record counts as an empty list, and the callback then receives false. Flags are only
    // ever set here: a manager hired earlier stays hired even if the record does not name it.
    for (const std::string& id : managersData ? managersData->hired : std::vector<std::string>()) {
        if (const auto manager = _managers.Get(id)) {
            manager->LoadAsHired();
        } else {
            // The id is skipped, not kept, so the next generated record will no longer contain it.
            Log::Warning("#Managers# Loaded hired manager id {} but no manager with that ID was found", id);
        }
    }
    if (onLoadFinished) onLoadFinished(managersData != nullptr);
}

std::shared_ptr<ManagersSystemPersistentData> ManagersSystem::GeneratePersistentData() const {
    auto data = std::make_shared<ManagersSystemPersistentData>();
    for (const auto& [id, manager] : _managers) {
        if (manager->IsHired()) data->hired.push_back(id);
    }
    return data;
}

void ManagerApplicatorService::InjectDependencies(Injector& inject) {
    inject(_bonusesSystem);
}

// For a bonus manager the effect value is the bonus level: a value of 2 creates the bonus at level
// 2. An existing inactive bonus is set to that level, while an active one is left as it is,
// whatever its level.
void ManagerApplicatorService::ApplyManagerEffect(const IManagerController& manager, double unappliedEffectValue) {
    if (!manager.IsHired() || manager.Type() != ManagersConstants::kBonusType) return;
    const int level = SaturatingCast(unappliedEffectValue);
    const auto bonus = _bonusesSystem->FindBonus(manager.EffectId());
    if (!bonus) {
        _bonusesSystem->CreateBonus(manager.EffectId(), manager.EffectId(), level, Zandor::kPermanentBonus);
    } else if (!bonus->Model()->IsActive()) {
        bonus->SetLevel(level);
    }
}

// Does not ask whether the manager is hired, so the worth of a hire can be shown beforehand. A
// bonus value of 2 is looked up as level 2; for other types 1.5 comes back as 1.5.
double ManagerApplicatorService::GetAppliedEffectValue(const IManagerController& manager,
                                                       double unappliedEffectValue) const {
    if (manager.Type() != ManagersConstants::kBonusType) return unappliedEffectValue;
    return _bonusesSystem->GetBonusValueAtLevel(manager.EffectId(), SaturatingCast(unappliedEffectValue));
}

void ManagersStaticModelsService::InjectDependencies(Injector& inject) {
    inject(_staticModel);
}

// Built from the table on first use and kept, so later changes to the rows are not seen. Filling a
// local map first means that an exception leaves nothing half built, and the next call starts
// over.
const OrderedMap<std::string, ManagerStaticModel>& ManagersStaticModelsService::ById() {
    if (!_byId) {
        OrderedMap<std::string, ManagerStaticModel> byId;
        for (const auto& row : _staticModel->managers.Values()) {
            byId.Add(row->id, {row->id, row->type, row->effect_id, row->effect_value});
        }
        _byId = std::move(byId);
    }
    return *_byId;
}

void ManagersShortcuts::Methods(MethodList& method) {
    method("HireManager", [this] { HireManager(); });
}

void ManagersShortcuts::InjectDependencies(Injector& inject) {
    inject(_managersSystem, _staticModel);
}

std::vector<std::string> ManagersShortcuts::GetManagers() const {
    // Both pointers are injected together, so testing one covers the other; before injection the
    // list is empty.
    return _managersSystem ? _staticModel->managers.Keys() : std::vector<std::string>();
}

void ManagersDomainInstaller::Install(Container& container) {
    container.Single<ManagersSystem, IManagersSystem>();
}

void ManagersServicesInstaller::Install(Container& container) {
    container.Single<ManagersStaticModelsService, IManagersStaticModelsService>();
    container.Single<ManagerApplicatorService, IManagerApplicatorService>();
    container.Single<ManagersEventsEmitter, IManagersEventsEmitter>();
    container.Single<ManagersPersistenceService, IManagersSystemPersistenceService>();
}

void ManagersModuleInstaller::Install(Container& container) {
    // The use-case layer is an alias that binds nothing, so the bindings come from the first two.
    InstallLayers<ManagersDomainInstaller, ManagersServicesInstaller, ManagersUseCasesInstaller>(container);
}

void RegisterManagersTypes(TypeRegistry& types) {
    types.Add<ManagersShortcuts>();
    types.AddTagged<ManagersSystemPersistentData>();
}

}  // namespace Norvane::Kestro
