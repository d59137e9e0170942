/*
 * Hires, fires, saves and restores employees, which are characters made by the characters system
 * and grouped here by type. Hiring and loading both go through Employ, which takes in employee
 * controllers and turns other characters away. Saving walks the lists in order and loading appends
 * in that order, so the hiring order that the fire service depends on survives a save.
 */
#include "framework/core/employees/employees.h"

namespace Norvane::Zandor {

void EmployeePersistentData::Fields(FieldList& field) {
    field("id", id);
    field("spawnPoint", spawnPoint);
}

void EmployeesSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("employees", employees);
}

void EmployeeController::SetSpawnPoint(Vec3 worldPoint) {
    _spawnPoint = worldPoint;
    // The rotation is a fixed one, so any earlier facing is lost.
    Navigator()->PlaceAt(worldPoint, Quat(1, 0, 0, 0));
}

std::shared_ptr<IEmployeeController> EmployeesSystem::HireEmployee(std::string_view type) {
    auto employee = Employ(type, _charactersSystem->Create(type));
    // The employee is already in the list when the event fires, but the caller has not yet set its
    // spawn point.
    if (employee) _eventsEmitter->OnEmployeeHired(*employee);
    return employee;
}

void EmployeesSystem::FireEmployee(std::string_view type) {
    EmployeeList* employees = _employees.Find(type);
    // A type that was never hired has no entry, and one whose employees were all fired has an
    // empty list. Both end here, before the service is asked for an index.
    if (!employees || employees->empty()) return;
    const int index = _fireService->GetEmployeeIndexToFire(*employees);
    // A copy of the pointer, not a reference into the list: it keeps the employee alive through
    // the erase, the event and the despawn.
    const auto employee = employees->at(index);
    employees->erase(employees->begin() + index);
    // Raised after the removal but before the despawn, so a listener still gets an existing
    // character.
    _eventsEmitter->OnEmployeeFired(*employee);
    _charactersSystem->Despawn(employee->Id());
}

std::shared_ptr<SystemPersistentData> EmployeesSystem::GenerateDefaultPersistentData() {
    return std::make_shared<EmployeesSystemPersistentData>();
}

std::shared_ptr<SystemPersistentData> EmployeesSystem::GeneratePersistentData() {
    auto record = NewSystemRecord<EmployeesSystemPersistentData>(PersistenceID());
    for (const auto& [type, employees] : _employees) {
        // Creates the entry even when the list is empty, so a type whose employees were all fired
        // is saved with no employees.
        auto& saved = record->employees[type];
        for (const auto& employee : employees) saved.push_back(employee->GeneratePersistentData());
    }
    return record;
}

void EmployeesSystem::LoadPersistentData(std::shared_ptr<SystemPersistentData> data,
                                         PersistenceCallback onLoadFinished) {
    const auto record = std::dynamic_pointer_cast<EmployeesSystemPersistentData>(data);
    if (record) {
        for (const auto& [type, employees] : record->employees) {
            for (const EmployeePersistentData& saved : employees) {
                // Passing the saved id recreates the character under its old identity. Employ
                // appends, so loading adds to whatever the system already holds; nothing is
                // cleared here.
                const auto employee = Employ(type, _charactersSystem->Create(type, saved.id));
                if (employee) employee->LoadPersistentData(saved);
            }
        }
    }
    // False means the data was null or of another kind. Single employees that Employ turned away
    // do not change the answer.
    if (onLoadFinished) onLoadFinished(record != nullptr);
}

std::shared_ptr<IEmployeeController> EmployeesSystem::Employ(std::string_view type,
                                                             const std::shared_ptr<ICharacterController>& character) {
    // A null character also gives null here, so a failed creation takes the same error path as a
    // wrong type.
    auto employee = std::dynamic_pointer_cast<IEmployeeController>(character);
    if (employee) {
        _employees[type].push_back(employee);
    } else {
        Log::Error("#Employees# Character type {} is not an employee", type);
        // Without this the rejected character would stay in the world with nobody here keeping
        // track of it.
        if (character) _charactersSystem->Despawn(character->Id());
    }
    return employee;
}

void EmployeesDomainInstaller::Install(Container& container) {
    // One instance serves both interfaces, so saving sees the same lists that hiring fills.
    container.Single<EmployeesSystem, IEmployeesSystem, IEmployeesPersistenceService>();
}

void EmployeesServicesInstaller::Install(Container& container) {
    container.Single<EmployeesFireService, IEmployeesFireService>();
    container.Single<EmployeesEventsEmitter, IEmployeesEventsEmitter>();
    container.Transient<EmployeeController, ICharacterController>("employee");
}

void EmployeesModuleInstaller::Install(Container& container) {
    InstallLayers<EmployeesDomainInstaller, EmployeesServicesInstaller, EmployeesUseCasesInstaller>(container);
}

}  // namespace Norvane::Zandor
