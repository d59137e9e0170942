/*
 * Builds the model that is saved, checks one that was read, and gives its records back to the
 * systems. Saving starts from a copy of the current model and lays over it whatever the systems
 * and the registered components answer; loading walks the systems one at a time and waits for
 * each. Both use the order service's list, and both leave out systems whose record is marked
 * unloadable. The installers at the end bind these services together with the save system, its
 * settings and the save core.
 */
#include "framework/core/save/save_services.h"

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/employees/employees.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/statistics/statistics.h"
#include "framework/core/zones/zones.h"
#include "server_client/clock/server_time_controller.h"

namespace Norvane::Zandor {
namespace {

constexpr double kLoadPollSeconds = 0.01;

// Turns a system's callback into a result that can be awaited. The outcome is empty until the
// system answers, and is polled every 0.01 seconds, so a system has to answer in the end for the
// next one to get its turn. The callback shares ownership of the outcome and may therefore come
// after LoadPersistentData has returned.
Async<bool> LoadSystem(ISystemPersistenceService* system, std::shared_ptr<SystemPersistentData> record) {
    const std::string id = system->PersistenceID();
    const auto outcome = std::make_shared<std::optional<bool>>();
    try {
        system->LoadPersistentData(std::move(record), [outcome](bool succeeded) { *outcome = succeeded; });
    } catch (...) {
        // A throw counts as the answer false, even if the callback had already reported success.
        // It also ends the wait below, which would otherwise have no answer to look for.
        Log::CurrentException();
        *outcome = false;
    }
    while (!outcome->has_value()) {
        Log::Info("#Save# Waiting system persistence {} to be loaded", id);
        co_await RealSeconds(kLoadPollSeconds);
    }
    if (!outcome->value()) Log::Error("#Save# System persistence {} could not be loaded", id);
    co_return outcome->value();
}

}  // namespace

void ZandorPersistentModelGeneratorService::InjectDependencies(Injector& inject) {
    inject(_serverTimeController, _componentPersistenceService, _saveSystem, _systemsOrderService);
}

std::shared_ptr<ZandorPersistentData> ZandorPersistentModelGeneratorService::GeneratePersistentModel() {
    // The copy shares the records of the current model but has its own maps, so replacing an entry
    // here leaves the current model untouched until the save has finished. There must be a current
    // model.
    auto model = std::make_shared<ZandorPersistentData>(Require(_saveSystem->CurrentPersistentData()));
    model->timestamp = _serverTimeController->GetServerTimestamp();
    for (ISystemPersistenceService* system : _systemsOrderService->GetSaveOrder()) {
        // The system does not hold what its unloadable record says, so its present state must not
        // replace that record.
        if (!model->IsLoadable(system->PersistenceID())) continue;
        if (const auto record = system->GeneratePersistentData()) {
            // The id is set here whatever the system put in it, so the record and its key in the
            // map agree.
            record->id = system->PersistenceID();
            model->systems.Set(record->id, record);
        }
    }
    // Components that are not registered now, such as those of another scene, keep the records
    // copied above.
    for (const auto& [id, record] : _componentPersistenceService->SavePersistentData())
        model->components.Set(id, record);
    return model;
}

std::shared_ptr<ZandorPersistentData> ZandorPersistentModelGeneratorService::CreateNewPersistentModel() {
    auto model = std::make_shared<ZandorPersistentData>();
    for (ISystemPersistenceService* system : _systemsOrderService->GetSaveOrder()) {
        if (auto record = system->GenerateDefaultPersistentData()) model->systems.Add(system->PersistenceID(), record);
    }
    return model;
}

// Marks records that were read but that their system refuses. A marked id makes the model's
// IsWhole false. A system without a record passes, since there is nothing to refuse.
void ZandorPersistentModelGeneratorService::CheckPersistentModel(ZandorPersistentData& model) {
    for (ISystemPersistenceService* system : _systemsOrderService->GetLoadOrder()) {
        const std::string id = system->PersistenceID();
        const auto record = model.systems.Get(id);
        if (!record || system->IsLoadable(*record)) continue;
        Log::Warning("#Save# The record {} holds a value that cannot be", id);
        model.MarkUnloadable(id);
    }
}

void ZandorLoadService::LoadSystems(std::shared_ptr<ZandorPersistentData> data, PersistenceCallback onLoadFinished) {
    Require(data);
    StartDetached(LoadInOrder(std::move(data), std::move(onLoadFinished)));
}

// Data and callback are taken by value because the routine can outlive the call that started it.
// If the second of three records fails, the first and third are still loaded and the answer is
// false. With no records at all the answer is true.
Routine ZandorLoadService::LoadInOrder(std::shared_ptr<ZandorPersistentData> data, PersistenceCallback onLoadFinished) {
    bool allLoaded = true;
    const std::vector<ISystemPersistenceService*> order = _orderService->GetLoadOrder();
    for (ISystemPersistenceService* system : order) {
        const std::string id = system->PersistenceID();
        // Records already marked are passed over like missing ones and do not turn the answer to
        // false; that takes a failure in this load.
        const auto record = data->IsLoadable(id) ? data->systems.Get(id) : nullptr;
        if (record && !co_await LoadSystem(system, record)) {
            // What the system had of it is gone; the save keeps the record as it was read.
            data->MarkUnloadable(id);
            allLoaded = false;
        }
    }
    if (onLoadFinished) onLoadFinished(allLoaded);
}

void ComponentPersistenceService::Register(IComponentPersistable& persistable) {
    Ref<IComponentPersistable>& holder = _registeredPersistence[persistable.ID()];
    if (!holder) {
        holder = persistable;
    } else {
        Log::Warning("#Save# Trying to register persistable component {} but it already exists", persistable.ID());
    }
}

void ComponentPersistenceService::Unregister(IComponentPersistable& persistable) {
    // A component refused by Register as a duplicate also comes here when it is destroyed.
    // Comparing addresses keeps it from removing the one that holds the id.
    if (_registeredPersistence.Get(persistable.ID()) == &persistable) Unregister(persistable.ID());
}

ComponentRecords ComponentPersistenceService::SavePersistentData() {
    ComponentRecords records;
    for (const Ref<IComponentPersistable>& persistable : _registeredPersistence.Values()) {
        // A component that does not want to be saved adds nothing, so the model keeps any earlier
        // record under its id.
        const auto record = persistable && persistable->ShouldSave() ? persistable->Save() : nullptr;
        if (!record) continue;
        record->id = persistable->ID();
        records.Set(record->id, record);
    }
    return records;
}

std::shared_ptr<ComponentPersistentData> ComponentPersistenceService::LoadComponent(const std::string& componentID) {
    return _saveSystem->LoadComponent(componentID);
}

void ComponentPersistenceService::DeleteComponent(const std::string& componentID) {
    // When there was a record, the save system calls back into Unregister by id, so the registry
    // entry goes with it.
    _saveSystem->DeleteComponentPersistence(componentID);
}

template <class Service>
void ZandorSystemsPersistenceOrderService::AppendIfInstalled(Injector& inject) {
    Service* service{};
    inject.Optional(service);
    if (service) _order.push_back(service);
}

void ZandorSystemsPersistenceOrderService::InjectDependencies(Injector& inject) {
    // Injecting a second time would otherwise list every system twice. The order below is also the
    // load order: currencies have answered before zones start.
    _order.clear();
    AppendIfInstalled<ICurrenciesPersistenceService>(inject);
    AppendIfInstalled<IZonesPersistenceService>(inject);
    AppendIfInstalled<IPriceAreaPersistenceService>(inject);
    AppendIfInstalled<IBonusesPersistenceService>(inject);
    AppendIfInstalled<IFixedWorkerSpotPersistenceService>(inject);
    AppendIfInstalled<IStatisticsPersistenceService>(inject);
    AppendIfInstalled<IEmployeesPersistenceService>(inject);
}

void ZandorSaveSettingsInstaller::Install(Container& container) {
    const auto settings = ZandorSaveSettings::GetSettings();
    // The pointer leads to the Save member but shares ownership of the whole settings object,
    // which thus lives as long as the container holds this.
    container.Instance<Core::SaveSettings>(std::shared_ptr<Core::SaveSettings>(settings, &Require(settings).Save));
}

void SaveDomainInstaller::Install(Container& container) {
    container.Single<SaveSystem, ISaveSystem>();
}

void SaveServicesInstaller::Install(Container& container) {
    WithoutOrder::Install(container);
    container.Single<ZandorSystemsPersistenceOrderService, ISystemsPersistenceOrderService>();
}

void SaveServicesInstaller::WithoutOrder::Install(Container& container) {
    container
        .Single<ZandorPersistentModelGeneratorService, Core::IPersistentModelGeneratorService<ZandorPersistentData>>();
    container.Single<ZandorLoadService, ILoadService>();
    container.Single<ComponentPersistenceService, IComponentPersistenceService>();
}

namespace {

// The two public installers differ only in the services layer, so the other layers are listed
// once, here.
template <class ServicesInstaller>
void InstallSaveModule(Container& container) {
    InstallLayers<SaveDomainInstaller, ServicesInstaller, SaveUseCasesInstaller, ZandorSaveSettingsInstaller,
                  Core::SaveCoreInstaller<ZandorPersistentData>>(container);
}

}  // namespace

void SaveModuleInstaller::Install(Container& container) {
    InstallSaveModule<SaveServicesInstaller>(container);
}

void SaveModuleInstaller::WithoutOrder::Install(Container& container) {
    InstallSaveModule<SaveServicesInstaller::WithoutOrder>(container);
}

}  // namespace Norvane::Zandor
