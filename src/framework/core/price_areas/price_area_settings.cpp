/*
 * Supplies the prices of areas from two sources: rows of the project-wide settings found by id,
 * and data on a component that ignores the id. Each request gets a model of its own, so no caller
 * shares one with another.
 */
#include "framework/core/price_areas/price_area_settings.h"
#include "platform/di/layers.h"

namespace Norvane::Zandor {

void PriceAreaSettingsStaticModel::Fields(FieldList& field) {
    field("ID", _id);
    field("_requirements", _requirements);
}

DefaultPriceAreaStaticModel::DefaultPriceAreaStaticModel()
    : PriceAreaSettingsStaticModel(std::to_string(GetRandom().Range(0, 100)), {{"GOLD", 1337}}) {}

std::shared_ptr<IPriceAreaStaticModel> PriceAreaRepositorySettings::GetStaticModel(std::string_view id) {
    // The rows are indexed at the first request and then kept, so later changes to the settings
    // are not seen here. `_rows` is set last: if building them throws, the next request tries
    // again.
    if (!_rows) {
        const auto settings = PriceAreaSettings::GetSettings();
        OrderedMap<std::string, PriceAreaSettingsStaticModel> rows;
        for (const auto& row : Require(settings).GetPriceAreas()) rows.Add(row.ID(), row);
        _rows = std::move(rows);
    }
    if (const auto* row = _rows->Find(id)) return std::make_shared<PriceAreaSettingsStaticModel>(*row);
    Log::Error("#PriceArea# Price Area with ID {} was not found in Repository Settings", id);
    return std::make_shared<DefaultPriceAreaStaticModel>();
}

std::shared_ptr<IPriceAreaStaticModel> PriceAreaImmediateRepository::GetStaticModel(std::string_view) {
    return std::make_shared<PriceAreaSettingsStaticModel>(_data);
}

void PriceAreaServicesInstaller::Install(Container& container) {
    container.Single<PriceAreaRepositorySettings, IPriceAreaRepository>();
}

void PriceAreaModuleInstaller::Install(Container& container) {
    InstallLayers<PriceAreaDomainInstaller, PriceAreaServicesInstaller, PriceAreaUseCasesInstaller>(container);
}

}  // namespace Norvane::Zandor
