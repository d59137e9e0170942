// The saving of a system that makes and takes a record of its own kind.
#pragma once

#include "framework/core/save/persistence.h"

namespace Norvane::Zandor {

/// Hands the saved record to `System` and back. A new game's record is a new `Record`; a loaded record of another
/// kind reaches the system as none. A system that reports the end of its load itself is given the callback; for any
/// other the load has ended once it has taken the record.
template <class Persistence, class System, std::derived_from<SystemPersistentData> Record>
class SystemRecordAdapter : public Persistence, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_system); }

    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override {
        return std::make_shared<Record>();
    }
    std::shared_ptr<SystemPersistentData> GeneratePersistentData() override {
        return _system->GeneratePersistentData();
    }
    void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) override {
        const auto* record = dynamic_cast<const Record*>(data.get());
        if constexpr (requires(System& system) { system.LoadPersistentData(record, std::move(onLoadFinished)); }) {
            _system->LoadPersistentData(record, std::move(onLoadFinished));
        } else if constexpr (requires(System& system) { system.LoadPersistentData(record); }) {
            _system->LoadPersistentData(record);
            if (onLoadFinished) onLoadFinished(true);
        }
        // A system that takes its record in another way has an adapter that overrides this load.
    }

protected:
    System* _system{};
};

}  // namespace Norvane::Zandor
