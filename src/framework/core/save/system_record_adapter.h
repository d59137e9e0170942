// The saving of a system that makes and takes a record of its own kind.
#pragma once

#include "framework/core/save/persistence.h"

namespace Norvane::Zandor {

/// A system that takes its record, or none, and reports the end of its load itself.
template <class System, class Record>
concept LoadsRecordAndReports = requires(System& system, const Record* record, PersistenceCallback onLoadFinished) {
    system.LoadPersistentData(record, std::move(onLoadFinished));
};
/// A system whose load has ended once it has taken its record, or none.
template <class System, class Record>
concept LoadsRecordAtOnce = requires(System& system, const Record* record) { system.LoadPersistentData(record); };
/// A system whose load has ended once the routine that takes its record has.
template <class System, class Record>
concept AwaitsRecord = requires(System& system, Record record) {
    { system.LoadPersistentData(std::move(record)) } -> std::same_as<Routine>;
};
template <class System, class Record>
concept LoadsRecord =
    LoadsRecordAndReports<System, Record> || LoadsRecordAtOnce<System, Record> || AwaitsRecord<System, Record>;

/// Hands the saved record to `System` and back. A new game's record is a new `Record`. A loaded record of another kind
/// reaches the system as none, or throws `NullReferenceError` for a system that awaits a record. A system that takes
/// its record in none of these ways does not compile.
template <class Persistence, class System, std::derived_from<SystemPersistentData> Record>
class SystemRecordAdapter : public Persistence, public Injectable {
    static_assert(LoadsRecord<System, Record>,
                  "the system has no LoadPersistentData that takes this record: it takes a const Record* with or "
                  "without a PersistenceCallback, or a Record and returns a Routine");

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
        if constexpr (LoadsRecordAndReports<System, Record>) {
            _system->LoadPersistentData(record, std::move(onLoadFinished));
        } else if constexpr (LoadsRecordAtOnce<System, Record>) {
            _system->LoadPersistentData(record);
            if (onLoadFinished) onLoadFinished(true);
        } else {
            StartDetached(AwaitThenReport(Require(record), std::move(onLoadFinished)));
        }
    }

protected:
    System* _system{};

private:
    Routine AwaitThenReport(Record record, PersistenceCallback onLoadFinished) {
        co_await _system->LoadPersistentData(std::move(record));
        if (onLoadFinished) onLoadFinished(true);
    }
};

}  // namespace Norvane::Zandor
