#pragma once

// Places in the world and parts of menus, published under text keys.

#include "kernel/boot/task.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

class ITargetable {
public:
    virtual ~ITargetable() = default;
    /// The name of its object.
    virtual const std::string& SceneName() const = 0;
    virtual const std::string& KeyId() const = 0;
    virtual Transform& GetTransform() const = 0;
    /// Also registers it under that key.
    virtual void SetKey(std::string_view keyId) = 0;
    virtual void RegisterByTask() = 0;
    /// Frees its key, whoever holds that now.
    virtual void UnRegister() = 0;
};

class ITargetableSystem {
public:
    virtual ~ITargetableSystem() = default;
    virtual std::vector<std::string> Targetables() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// The last one registered under a key wins.
    virtual void Register(std::string_view keyId, ITargetable& targetable) = 0;
    virtual void Unregister(std::string_view keyId) = 0;
    /// Null for an unknown key, and for a target that was destroyed.
    virtual ITargetable* GetTarget(std::string_view keyId) const = 0;
    /// Still true after the target was destroyed.
    virtual bool HasTarget(std::string_view keyId) const = 0;
};

class TargetableSystem : public ITargetableSystem {
public:
    std::vector<std::string> Targetables() const override { return _targetables.Keys(); }
    void Initialize() override {}
    void Dispose() override { _targetables.Clear(); }
    void Register(std::string_view keyId, ITargetable& targetable) override { _targetables.Set(keyId, targetable); }
    void Unregister(std::string_view keyId) override { _targetables.Remove(keyId); }
    ITargetable* GetTarget(std::string_view keyId) const override { return _targetables.Get(keyId).Get(); }
    bool HasTarget(std::string_view keyId) const override { return _targetables.Contains(keyId); }

private:
    OrderedMap<std::string, Ref<ITargetable>> _targetables;
};

class Targetable : public Component, public ITargetable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_targetableService); }
    void WhenInjected() override { RegisterByTask(); }

    const std::string& SceneName() const override { return ObjectName(); }
    const std::string& KeyId() const override { return _keyId; }
    Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetKey(std::string_view keyId) override;
    void RegisterByTask() override;
    void UnRegister() override;

private:
    void Register();

    std::string _keyId;
    bool _autoRegister = true;
    ITargetableSystem* _targetableService{};
};

/// Injects the active targetables of the loaded scenes.
class TaskInjectTargetables : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Container* _container{};
};

/// Registers the injected targetables of the loaded scenes, inactive ones too.
class TaskRegisterTargetables : public Core::Task {
public:
    void DoStart() override;
};

struct TargetableDomainInstaller {
    static void Install(Container& container);
};
using TargetableServicesInstaller = BindsNothing;
using TargetableUseCasesInstaller = BindsNothing;
struct TargetableModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
