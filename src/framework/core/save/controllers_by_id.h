// The saving of a system whose controllers are kept by id, each of which takes its saved entry when it registers.
#pragma once

#include "framework/core/save/persistence.h"

namespace Norvane::Zandor {

/// Keeps the controllers in the order of registration, and the last loaded record of kind `Record`, whose map
/// `Entries` holds an entry by controller id. A record that it makes holds the registered controllers and no others.
/// A derived system declares the members that it uses, as in `using ControllersById::_byId;`.
template <class Persistence, class Controller, std::derived_from<SystemPersistentData> Record, auto Entries>
class ControllersById : public Persistence {
public:
    /// An empty record named by the persistence id.
    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override {
        return NewSystemRecord<Record>(this->PersistenceID());
    }
    std::shared_ptr<SystemPersistentData> GeneratePersistentData() override {
        auto record = NewSystemRecord<Record>(this->PersistenceID());
        for (const auto& [id, controller] : _byId) ((*record).*Entries).Set(id, controller->GeneratePersistentData());
        return record;
    }
    /// Keeps the record when it is of kind `Record` (none otherwise), and reports success at once.
    void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) override {
        _lastLoadedData = std::dynamic_pointer_cast<Record>(std::move(data));
        if (onLoadFinished) onLoadFinished(true);
    }

protected:
    /// The loaded entry of that controller; null when there is none.
    const auto* SavedEntry(std::string_view id) const {
        return _lastLoadedData ? ((*_lastLoadedData).*Entries).Find(id) : nullptr;
    }

    OrderedMap<std::string, std::shared_ptr<Controller>> _byId;
    std::shared_ptr<Record> _lastLoadedData;
};

}  // namespace Norvane::Zandor
