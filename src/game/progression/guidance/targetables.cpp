#include "game/progression/guidance/targetables.h"

namespace Norvane::Kestro {

void Targetable::Fields(FieldList& field) {
    field("keyId", _keyId);
    field("autoRegister", _autoRegister);
}

void Targetable::SetKey(std::string_view keyId) {
    _keyId = keyId;
    Register();
}

void Targetable::RegisterByTask() {
    if (_autoRegister) Register();
}

void Targetable::UnRegister() {
    if (_targetableService && !_keyId.empty()) _targetableService->Unregister(_keyId);
}

void Targetable::Register() {
    if (_targetableService && !_keyId.empty()) _targetableService->Register(_keyId, *this);
}

void TaskInjectTargetables::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_container);
}

void TaskInjectTargetables::DoStart() {
    for (Targetable* targetable : GetScenes().FindComponents<Targetable>()) _container->Inject(*targetable);
    Complete();
}

void TaskRegisterTargetables::DoStart() {
    for (Targetable* targetable : GetScenes().FindComponents<Targetable>(Inactive::Include)) {
        targetable->RegisterByTask();
    }
    Complete();
}

void TargetableDomainInstaller::Install(Container& container) {
    container.Single<TargetableSystem, ITargetableSystem>();
}

void TargetableModuleInstaller::Install(Container& container) {
    InstallLayers<TargetableDomainInstaller, TargetableServicesInstaller, TargetableUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
