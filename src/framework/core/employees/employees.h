// Hired worker characters, kept by character type and saved with their spawn points.
#pragma once

#include "framework/core/save/persistence.h"
#include "framework/world/characters/characters.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

struct EmployeePersistentData {
    void Fields(FieldList& field);

    // The character's id, handed back to the characters system on loading.
    std::string id;
    Vec3 spawnPoint{0};
};

struct EmployeesSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    /// By character type, in hiring order.
    OrderedMap<std::string, std::vector<EmployeePersistentData>> employees;
};

// The virtual base lets an implementation share a single ICharacterController with another class
// that also derives from it virtually. It also rules out a static downcast, which is why Employ
// casts dynamically.
class IEmployeeController : public virtual ICharacterController {
public:
    virtual Vec3 SpawnPoint() const = 0;
    /// Also places the character there.
    virtual void SetSpawnPoint(Vec3 worldPoint) = 0;
    virtual EmployeePersistentData GeneratePersistentData() const = 0;
    virtual void LoadPersistentData(const EmployeePersistentData& data) = 0;
};
using EmployeeList = std::vector<std::shared_ptr<IEmployeeController>>;

/// The character controller "employee".
class EmployeeController : public CharacterControllerDefault, public IEmployeeController {
public:
    Vec3 SpawnPoint() const override { return _spawnPoint; }
    void SetSpawnPoint(Vec3 worldPoint) override;
    // Records the spawn point and not where the character stands now, so an employee that has
    // walked away is back at its spawn point after a load.
    EmployeePersistentData GeneratePersistentData() const override { return {Id(), _spawnPoint}; }
    // Goes through SetSpawnPoint so that the character is moved as well, not just the stored
    // point.
    void LoadPersistentData(const EmployeePersistentData& data) override { SetSpawnPoint(data.spawnPoint); }

private:
    // Zero until SetSpawnPoint is called; an employee saved before that is restored at the zero
    // point.
    Vec3 _spawnPoint{0};
};

class IEmployeesFireService {
public:
    virtual ~IEmployeesFireService() = default;
    /// Given the employees of one type in hiring order; never an empty list.
    virtual int GetEmployeeIndexToFire(const EmployeeList& employeesToFire) = 0;
};

/// Last hired, first fired.
class EmployeesFireService : public IEmployeesFireService {
public:
    // With three employees this gives 2, the end of the list. An empty list would give -1, so
    // FireEmployee returns before asking.
    int GetEmployeeIndexToFire(const EmployeeList& employees) override { return std::ssize(employees) - 1; }
};

// Told of hiring and firing, but not of employees restored from a save. The system does not hold a
// fired employee any longer, so the reference should not be kept beyond the call.
class IEmployeesEventsEmitter {
public:
    virtual ~IEmployeesEventsEmitter() = default;
    virtual void OnEmployeeHired(IEmployeeController& employee) = 0;
    virtual void OnEmployeeFired(IEmployeeController& employee) = 0;
};

// Bound by default and does nothing; bind another emitter in its place to react to these events.
class EmployeesEventsEmitter : public IEmployeesEventsEmitter {
public:
    void OnEmployeeHired(IEmployeeController&) override {}
    void OnEmployeeFired(IEmployeeController&) override {}
};

class IEmployeesSystem {
public:
    virtual ~IEmployeesSystem() = default;
    virtual void Initialize() = 0;
    /// Forgets the employees; their characters belong to the characters system.
    virtual void Dispose() = 0;
    /// The caller places it with `SetSpawnPoint`. Null, with an error in the log, for a type that is no employee.
    virtual std::shared_ptr<IEmployeeController> HireEmployee(std::string_view type) = 0;
    // Names a type, not a person: the fire service picks which one goes. Does nothing when nobody
    // of that type is employed.
    virtual void FireEmployee(std::string_view type) = 0;
};

// Adds no members. It gives the container a type of its own under which to bind this system's
// persistence.
class IEmployeesPersistenceService : public ISystemPersistenceService {};

// Owns the lists of who is employed, while the characters system creates and despawns the
// characters themselves. The two must agree, so every new employee enters through Employ and a
// fired one leaves both.
class EmployeesSystem : public IEmployeesSystem, public IEmployeesPersistenceService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_charactersSystem, _fireService, _eventsEmitter); }

    // Empties the lists without despawning anyone or raising the fired event.
    void Initialize() override { _employees.Clear(); }
    void Dispose() override { _employees.Clear(); }
    std::shared_ptr<IEmployeeController> HireEmployee(std::string_view type) override;
    void FireEmployee(std::string_view type) override;

    std::string PersistenceID() const override { return "employees"; }
    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override;
    std::shared_ptr<SystemPersistentData> GeneratePersistentData() override;
    void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) override;

private:
    // Files the character under its type and returns it as an employee. Otherwise it logs an
    // error, despawns the character if there is one, and returns null.
    std::shared_ptr<IEmployeeController> Employ(std::string_view type,
                                                const std::shared_ptr<ICharacterController>& character);

    ICharactersSystem* _charactersSystem{};
    IEmployeesFireService* _fireService{};
    IEmployeesEventsEmitter* _eventsEmitter{};
    // By character type, each list in hiring order. The fire service's index refers to that order,
    // so new employees must go at the end. A list may be empty.
    OrderedMap<std::string, EmployeeList> _employees;
};

struct EmployeesDomainInstaller {
    static void Install(Container& container);
};
struct EmployeesServicesInstaller {
    static void Install(Container& container);
};
using EmployeesUseCasesInstaller = BindsNothing;
struct EmployeesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
