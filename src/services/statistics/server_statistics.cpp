/*
 * Reads and raises the player's server-defined statistics. Each operation resolves its id through
 * one shared lookup; reads fall back to the caller's default when that finds nothing, while adding
 * progress throws.
 */
#include "services/statistics/server_statistics.h"

namespace Norvane::Core {
namespace Frameworks {

void StatisticsSystem::AddProgress(std::string_view id, int amount) {
    const auto statistic = Find(id);
    if (!statistic) {
        throw std::invalid_argument(
            fmt::format("No statistic found with id {}. Make sure it's being created by the server and loaded in the "
                        "game dynamic model during login/register.",
                        id));
    }
    // The reference points into the shared record, so the sum is written straight to it. Past the
    // 32-bit limit it wraps: 2147483647 plus 1 becomes -2147483648.
    int& value = statistic->Data()->int_value;
    value = WrappingAdd(value, std::max(amount, 0));
}

int StatisticsSystem::GetProgressValue(std::string_view id, int defaultvalue) {
    const auto statistic = Find(id);
    return statistic ? statistic->Data()->int_value : defaultvalue;
}

std::string StatisticsSystem::GetProgressValueAsString(std::string_view statisticId, std::string defaultvalue) {
    return GetProgressMessage(statisticId, std::move(defaultvalue));
}

std::string StatisticsSystem::GetProgressMessage(std::string_view id, std::string defaultvalue) {
    const auto statistic = Find(id);
    // The default serves only an unknown id; a known statistic without a string does not fall back
    // to it.
    return statistic ? statistic->Data()->string_value.value_or("") : defaultvalue;
}

std::shared_ptr<Statistic> StatisticsSystem::Find(std::string_view id) const {
    if (auto stored = _warehouse->Find(id)) return stored;
    const auto record = _dynamicModel->GetStatistic(id);
    // A null result means that neither source knows the id, and callers must test for it.
    return record ? _factory->Create(record) : nullptr;
}

}  // namespace Frameworks

void DIStatisticsSystemInstaller::InstallBindings(Container& container) {
    container.Single<Frameworks::StatisticsSystem, IStatisticsProvider>();
    container.Single<Statistic::Factory>();
}

}  // namespace Norvane::Core
