// The services behind the save system, and the installer of the whole module.
#pragma once

#include "framework/core/save/save_system.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Core {
class ServerTimeController;
}

namespace Norvane::Zandor {

class ZandorPersistentModelGeneratorService : public Core::IPersistentModelGeneratorService<ZandorPersistentData>,
                                              public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    /// Whoever does not answer this time keeps the record that it had, so a save never drops one.
    std::shared_ptr<ZandorPersistentData> GeneratePersistentModel() override;
    /// Throws `std::invalid_argument` when two systems have one persistence id.
    std::shared_ptr<ZandorPersistentData> CreateNewPersistentModel() override;
    void CheckPersistentModel(ZandorPersistentData& model) override;

private:
    Core::ServerTimeController* _serverTimeController{};
    IComponentPersistenceService* _componentPersistenceService{};
    ISaveSystem* _saveSystem{};
    ISystemsPersistenceOrderService* _systemsOrderService{};
};

class ZandorLoadService : public ILoadService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_orderService); }
    void LoadSystems(std::shared_ptr<ZandorPersistentData> data, PersistenceCallback onLoadFinished) override;

private:
    Routine LoadInOrder(std::shared_ptr<ZandorPersistentData> data, PersistenceCallback onLoadFinished);

    ISystemsPersistenceOrderService* _orderService{};
};

class ComponentPersistenceService : public IComponentPersistenceService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_saveSystem); }

    void Initialize() override { _registeredPersistence.Clear(); }
    void Dispose() override { _registeredPersistence.Clear(); }
    void Register(IComponentPersistable& persistable) override;
    void Unregister(const std::string& id) override { _registeredPersistence.Remove(id); }
    void Unregister(IComponentPersistable& persistable) override;
    ComponentRecords SavePersistentData() override;
    std::shared_ptr<ComponentPersistentData> LoadComponent(const std::string& componentID) override;
    void DeleteComponent(const std::string& componentID) override;

private:
    ISaveSystem* _saveSystem{};
    OrderedMap<std::string, Ref<IComponentPersistable>> _registeredPersistence;
};

/// Currencies, zones, price areas, bonuses, fixed worker spots, statistics, employees: those that are installed.
class ZandorSystemsPersistenceOrderService : public ISystemsPersistenceOrderService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::vector<ISystemPersistenceService*> GetSaveOrder() override { return _order; }
    std::vector<ISystemPersistenceService*> GetLoadOrder() override { return _order; }

private:
    template <class Service>
    void AppendIfInstalled(Injector& inject);

    std::vector<ISystemPersistenceService*> _order;
};

class ZandorSaveSettings : public Core::ProjectWideSettings<ZandorSaveSettings> {
public:
    void Fields(FieldList& field) override { field("Save", Save); }
    void SetupFirstTime() override { Save = {}; }

    Core::SaveSettings Save;
};

struct ZandorSaveSettingsInstaller {
    static void Install(Container& container);
};

struct SaveDomainInstaller {
    static void Install(Container& container);
};
struct SaveServicesInstaller {
    static void Install(Container& container);
    /// All but the order of the systems, for a game that binds an `ISystemsPersistenceOrderService` of its own.
    struct WithoutOrder {
        static void Install(Container& container);
    };
};
using SaveUseCasesInstaller = BindsNothing;

/// The three layers, then the settings and the save core.
struct SaveModuleInstaller {
    static void Install(Container& container);
    /// The same with the services' `WithoutOrder`.
    struct WithoutOrder {
        static void Install(Container& container);
    };
};

}  // namespace Norvane::Zandor
