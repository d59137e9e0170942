/*
 * Models managers from their static definitions through hiring to the saved record. The system
 * owns the controllers and is the way in for hiring; the controllers hold the hired flag and call
 * on the applicator, which alone deals with bonuses. Definitions come from a service that caches
 * the game's table. The save holds nothing but the ids of hired managers, so everything else about
 * them follows the current table.
 */
#pragma once

// Managers are hired for good. One of type "BONUS" gives a permanent bonus; the others are flags.

#include "framework/core/save/system_record_adapter.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class IBonusesSystem;
}

namespace Norvane::Kestro {

class KestroGameStaticModel;

struct ManagersConstants {
    // Compared exactly with a definition's type. With another type, hiring applies no effect and
    // the effect value is passed through unchanged.
    static constexpr std::string_view kBonusType = "BONUS";
    static constexpr std::string_view kInterstitialsNoAds = "INTERSTITIALS_NO_ADS";
    static constexpr std::string_view kManagerPlayerSpeed = "MANAGER_PLAYER_SPEED";
};

// Filled by position from a table row, so the order of the members matters: swapping two of the
// strings would still compile and mix up their values.
struct ManagerStaticModel {
    std::string Id;
    std::string Type;
    /// For a bonus manager, the bonus and its level.
    std::string EffectId;
    // Converted to a whole level for a bonus manager, so 3 means level 3 and not a bonus of 3.
    // Otherwise it is used as it stands.
    double EffectValue = 0;
};

/// A definition is plain data, so the record serves as its own interface.
using IManagerStaticModel = ManagerStaticModel;

// Offers no way to hire: code that holds this interface has to go through the system's
// HireManager.
class IManagerController {
public:
    virtual ~IManagerController() = default;
    virtual const std::string& ID() const = 0;
    virtual const std::string& Type() const = 0;
    virtual bool IsHired() const = 0;
    virtual const std::string& EffectId() const = 0;
    // Worked out on each call, and for a bonus manager it is the bonus's value at the level given
    // by the definition.
    virtual double AppliedEffectValue() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

using ManagerList = std::vector<std::shared_ptr<IManagerController>>;

struct ManagersSystemPersistentData : Zandor::SystemPersistentData {
    static constexpr const char* kId = "managers";

    // Sets the same id that the persistence service reports, which keeps record and service
    // matched.
    ManagersSystemPersistentData() { id = kId; }
    void Fields(FieldList& field) override;

    // Ids in the order of the system's map. Effects and types are not stored.
    std::vector<std::string> hired;
};

// Initialize comes first, then LoadPersistentData. Until then the lists are empty and lookups by
// id find nothing.
class IManagersSystem {
public:
    virtual ~IManagersSystem() = default;
    // The list is a copy but the controllers in it are shared, so a later hire shows through it.
    // After Dispose, controllers still held read as not hired.
    virtual ManagerList Managers() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Null, with a line in the log, for an unknown id.
    virtual std::shared_ptr<IManagerController> FindManager(std::string_view id) const = 0;
    virtual ManagerList FindManagersOfType(std::string_view type) const = 0;
    /// Does nothing for one that is hired already, or unknown.
    virtual void HireManager(std::string_view id) = 0;
    /// Applies no effects: the bonuses come back from their own record.
    virtual void LoadPersistentData(const ManagersSystemPersistentData* managersData,
                                    Zandor::PersistenceCallback onLoadFinished) = 0;
    // A new record each time, so changing it does not affect the system.
    virtual std::shared_ptr<ManagersSystemPersistentData> GeneratePersistentData() const = 0;
};

class IManagerApplicatorService {
public:
    virtual ~IManagerApplicatorService() = default;
    // The manager must already report itself as hired, or nothing is applied.
    virtual void ApplyManagerEffect(const IManagerController& managerController, double unappliedEffectValue) = 0;
    virtual double GetAppliedEffectValue(const IManagerController& managerController,
                                         double unappliedEffectValue) const = 0;
};

class IManagersEventsEmitter {
public:
    virtual ~IManagersEventsEmitter() = default;
    virtual void OnManagerHired(IManagerController& manager) = 0;
};

class IManagersStaticModelsService {
public:
    virtual ~IManagersStaticModelsService() = default;
    /// Null for an unknown id.
    virtual const IManagerStaticModel* Find(std::string_view id) = 0;
    // Returns copies, unlike Find, whose pointer leads to a definition that the service keeps.
    virtual std::vector<IManagerStaticModel> GetAllManagers() = 0;
};

// Adds no members; being a type of its own lets the container bind and find this service apart
// from those of other systems.
class IManagersSystemPersistenceService : public Zandor::ISystemPersistenceService {};

// Becomes hired in one of two ways: Hire applies the effect and reports it, LoadAsHired does
// neither. Initialize and Dispose both return it to not hired, without taking back a bonus already
// given.
class ManagerController : public IManagerController, public Injectable {
public:
    // Keeps its own copy of the definition, so it does not depend on the service's cache.
    explicit ManagerController(IManagerStaticModel staticModel) : _staticModel(std::move(staticModel)) {}
    void InjectDependencies(Injector& inject) override { inject(_emitter, _applicator); }

    const std::string& ID() const override { return _staticModel.Id; }
    const std::string& Type() const override { return _staticModel.Type; }
    bool IsHired() const override { return _isHired; }
    const std::string& EffectId() const override { return _staticModel.EffectId; }
    double AppliedEffectValue() const override;
    void Initialize() override { _isHired = false; }
    void Dispose() override { _isHired = false; }

    void Hire();
    // Restores the flag alone, since applying the effect again is not wanted on load. A later Hire
    // then returns early and applies nothing either.
    void LoadAsHired() { _isHired = true; }

private:
    IManagerStaticModel _staticModel;
    bool _isHired = false;
    IManagersEventsEmitter* _emitter{};
    IManagerApplicatorService* _applicator{};
};

class ManagersSystem : public IManagersSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _staticModelsService); }

    ManagerList Managers() const override;
    void Initialize() override;
    void Dispose() override;
    std::shared_ptr<IManagerController> FindManager(std::string_view id) const override;
    ManagerList FindManagersOfType(std::string_view type) const override;
    void HireManager(std::string_view id) override;
    void LoadPersistentData(const ManagersSystemPersistentData* managersData,
                            Zandor::PersistenceCallback onLoadFinished) override;
    std::shared_ptr<ManagersSystemPersistentData> GeneratePersistentData() const override;

private:
    // Creates the controllers, so that they receive their own dependencies by injection.
    Container* _container{};
    IManagersStaticModelsService* _staticModelsService{};
    // Holds the concrete type because Hire and LoadAsHired are not part of the controller
    // interface.
    OrderedMap<std::string, std::shared_ptr<ManagerController>> _managers;
};

class ManagerApplicatorService : public IManagerApplicatorService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void ApplyManagerEffect(const IManagerController& manager, double unappliedEffectValue) override;
    double GetAppliedEffectValue(const IManagerController& manager, double unappliedEffectValue) const override;

private:
    Zandor::IBonusesSystem* _bonusesSystem{};
};

class ManagersEventsEmitter : public IManagersEventsEmitter {
public:
    // Hiring is announced here, after the effect has been applied, and nothing further follows
    // from it.
    void OnManagerHired(IManagerController&) override {}
};

class ManagersStaticModelsService : public IManagersStaticModelsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    const IManagerStaticModel* Find(std::string_view id) override { return ById().Find(id); }
    std::vector<IManagerStaticModel> GetAllManagers() override { return ById().Values(); }

private:
    const OrderedMap<std::string, ManagerStaticModel>& ById();

    KestroGameStaticModel* _staticModel{};
    // Empty until first use. Being optional, it tells a table not yet read from one without rows,
    // which is therefore not read again.
    std::optional<OrderedMap<std::string, ManagerStaticModel>> _byId;
};

class ManagersPersistenceService : public Zandor::SystemRecordAdapter<IManagersSystemPersistenceService,
                                                                      IManagersSystem, ManagersSystemPersistentData> {
public:
    // Uses the constant that also names the record; changing it would separate existing saves from
    // this system.
    std::string PersistenceID() const override { return ManagersSystemPersistentData::kId; }
};

/// For debug controls.
class ManagersShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("managerId", _managerId); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    // Needs the injected system. An id that is unknown or already hired changes nothing.
    void HireManager() { _managersSystem->HireManager(_managerId); }
    std::vector<std::string> GetManagers() const;

private:
    std::string _managerId;
    IManagersSystem* _managersSystem{};
    KestroGameStaticModel* _staticModel{};
};

struct ManagersDomainInstaller {
    static void Install(Container& container);
};
struct ManagersServicesInstaller {
    static void Install(Container& container);
};
using ManagersUseCasesInstaller = BindsNothing;
struct ManagersModuleInstaller {
    static void Install(Container& container);
};

void RegisterManagersTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
