// What a system or a scene component implements to be part of the saved game.
#pragma once

#include "framework/core/components/components_system.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// Base of every system's record. Register a kind with `AddTagged`.
struct SystemPersistentData : Record {
    void Fields(FieldList& field) override { field("id", id); }

    std::string id;
};

/// Base of every scene component's record. Register a kind with `AddTagged`.
struct ComponentPersistentData : Record {
    void Fields(FieldList& field) override { field("id", id); }

    std::string id;
};

/// Told whether a save or a load succeeded. May be empty.
using PersistenceCallback = std::function<void(bool)>;

class ISystemPersistenceService {
public:
    virtual ~ISystemPersistenceService() = default;
    /// The key of the system's record.
    virtual std::string PersistenceID() const = 0;
    /// The record of a new game, or null.
    virtual std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() = 0;
    /// Null keeps the record that was loaded.
    virtual std::shared_ptr<SystemPersistentData> GeneratePersistentData() = 0;
    /// Calls `onLoadFinished` at once or later; the next system waits for it.
    virtual void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) = 0;
    /// False for a record that holds a value that cannot be, which would leave the system stuck. Such a record is not
    /// loaded: another copy of the save is tried.
    virtual bool IsLoadable(const SystemPersistentData&) const { return true; }
};

/// True for a value that the enum names: a saved number may be any.
template <NamedEnum E>
bool IsNamedValue(E value) {
    return std::ranges::count(EnumValues<E>(), value) > 0;
}

/// True unless the record is of kind `T` and `isLoadable` refuses it; a record of another kind is left to the system.
template <std::derived_from<SystemPersistentData> T, class Check>
bool IsLoadableAs(const SystemPersistentData& data, Check isLoadable) {
    const auto* record = dynamic_cast<const T*>(&data);
    return !record || isLoadable(*record);
}

/// True when no amount of the map is below zero.
template <class Map>
bool HasNoNegativeValue(const Map& amounts) {
    return std::ranges::none_of(amounts.Values(), [](const auto& amount) { return amount < 0; });
}

/// An empty record of a system's kind, with its id set.
template <std::derived_from<SystemPersistentData> T>
std::shared_ptr<T> NewSystemRecord(std::string id) {
    auto record = std::make_shared<T>();
    record->id = std::move(id);
    return record;
}

class IComponentPersistable {
public:
    virtual ~IComponentPersistable() = default;
    virtual std::string ID() const = 0;
    virtual bool ShouldSave() const = 0;
    virtual std::shared_ptr<ComponentPersistentData> Save() = 0;
};

using ComponentRecords = OrderedMap<std::string, std::shared_ptr<ComponentPersistentData>>;

class IComponentPersistenceService {
public:
    virtual ~IComponentPersistenceService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// When another component has the id already, that one stays and a warning is logged.
    virtual void Register(IComponentPersistable& persistable) = 0;
    virtual void Unregister(const std::string& id) = 0;
    /// As `Unregister` of its id, unless that id belongs to another component.
    virtual void Unregister(IComponentPersistable& persistable) = 0;
    virtual ComponentRecords SavePersistentData() = 0;
    /// Null when the save has no such record.
    virtual std::shared_ptr<ComponentPersistentData> LoadComponent(const std::string& componentID) = 0;
    virtual void DeleteComponent(const std::string& componentID) = 0;
};

/// A scene component that is saved from its initialisation until it is destroyed.
class PersistableBase : public Component, public IComponentInitializable, public IComponentPersistable {
public:
    void InjectDependencies(Injector& inject) override { inject(_persistenceService); }
    void InitializeComponent() override { _persistenceService->Register(*this); }
    void WhenDestroyed() override {
        if (_persistenceService) _persistenceService->Unregister(*this);
    }

protected:
    /// This component's saved record; null when there is none of that kind.
    template <std::derived_from<ComponentPersistentData> T>
    std::shared_ptr<T> LoadRecord() const {
        return std::dynamic_pointer_cast<T>(_persistenceService->LoadComponent(ID()));
    }

    Ref<IComponentPersistenceService> _persistenceService;
};

}  // namespace Norvane::Zandor
