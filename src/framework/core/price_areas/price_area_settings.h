// Prices that are authored in a settings asset or in the scene, rather than taken from the game's data.
#pragma once

#include "framework/core/price_areas/price_areas.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class PriceAreaSettingsStaticModel : public IPriceAreaStaticModel {
public:
    PriceAreaSettingsStaticModel() = default;
    PriceAreaSettingsStaticModel(std::string id, std::vector<PriceAreaProductRequirement> requirements)
        : _id(std::move(id)), _requirements(std::move(requirements)) {}
    void Fields(FieldList& field);

    std::string ID() const override { return _id; }
    const std::vector<PriceAreaProductRequirement>& Requirements() const override { return _requirements; }

private:
    std::string _id;
    std::vector<PriceAreaProductRequirement> _requirements;
};

/// A conspicuous price, under a random id, for an area whose row is missing.
class DefaultPriceAreaStaticModel : public PriceAreaSettingsStaticModel {
public:
    DefaultPriceAreaStaticModel();
};

class PriceAreaSettings : public Core::ProjectWideSettings<PriceAreaSettings> {
public:
    void Fields(FieldList& field) override { field("PriceAreas", PriceAreas); }
    void SetupFirstTime() override { PriceAreas.clear(); }
    const std::vector<PriceAreaSettingsStaticModel>& GetPriceAreas() const { return PriceAreas; }

    std::vector<PriceAreaSettingsStaticModel> PriceAreas;
};

class PriceAreaRepositorySettings : public IPriceAreaRepository {
public:
    std::shared_ptr<IPriceAreaStaticModel> GetStaticModel(std::string_view id) override;

private:
    std::optional<OrderedMap<std::string, PriceAreaSettingsStaticModel>> _rows;
};

/// Gives the area of its own object its price, whatever the id.
class PriceAreaImmediateRepository : public Component, public IPriceAreaRepository {
public:
    void Fields(FieldList& field) override { field("_data", _data); }
    std::shared_ptr<IPriceAreaStaticModel> GetStaticModel(std::string_view id) override;

private:
    PriceAreaSettingsStaticModel _data;
};

}  // namespace Norvane::Zandor
