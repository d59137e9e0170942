// The framework's kinds of requirement. Those on price areas and bonuses stay true once met; the others compare anew
// at every check, though they too count as satisfied for good.
#pragma once

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spot_behaviours.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/zones/zone_behaviours.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// A soft currency's amount. An unknown currency makes the check throw.
class RequirementCurrency : public RequirementBase {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

private:
    std::string_view Channel() const override { return RequirementsCommonChannels::Currency; }
    bool IsMet() override { return Require(_currency).GetAmount() >= _minimumAmount; }

    std::string _currencyName;
    double _minimumAmount = 0;
    ICurrenciesSystem* _currenciesSystem{};
    std::shared_ptr<ICurrencyController> _currency;
};

/// A zone that is not registered does not meet it.
class ZoneRequirementBase : public RequirementBase {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

protected:
    bool IsMetBy(std::string_view zoneId) const;

private:
    std::string_view Channel() const override { return RequirementsCommonChannels::Zones; }

    eZoneStatus _minZoneStatus = eZoneStatus::HIDDEN;
    int _minZoneLevel = 0;
    IZonesSystem* _zonesSystem{};
};

class RequirementZoneStatusAndLevel : public ZoneRequirementBase {
public:
    void Fields(FieldList& field) override;

private:
    bool IsMet() override { return IsMetBy(_zoneName); }

    std::string _zoneName;
};

class RequirementZoneStatusAndLevelByBehaviour : public ZoneRequirementBase {
public:
    void Fields(FieldList& field) override;

private:
    bool IsMet() override { return _zone->Controller() && IsMetBy(_zone->Controller()->Model()->Id()); }

    Ref<ZoneBehaviour> _zone;
};

NAMED_ENUM(EType, Int = 0, Float = 1, Double = 2);
NAMED_ENUM(EComp, LESS = 0, LEQ = 1, EQ = 2, GEQ = 3, GREATER = 4);

struct RequirementStatisticEntry {
    void Fields(FieldList& field);
    bool Holds(const Core::IStatisticsSystem& statistics) const;

    std::string StatisticName;
    EType StatisticType = EType::Int;
    EComp StatisticComp = EComp::LESS;
    /// With a decimal point in every language; 0 when it is no number of the type.
    std::string CompValue;
};

class RequirementStatistic : public RequirementBase {
public:
    void Fields(FieldList& field) override { field("_conditions", _conditions); }
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return RequirementsCommonChannels::Statistics; }
    bool IsMet() override;

    std::vector<RequirementStatisticEntry> _conditions;
    Core::IStatisticsSystem* _statisticsSystem{};
};

class RequirementFixedWorker : public RequirementBase {
public:
    void Fields(FieldList& field) override { field("_fixedWorker", _fixedWorker); }

private:
    std::string_view Channel() const override { return RequirementsCommonChannels::FixedWorkers; }
    bool IsMet() override { return _fixedWorker->IsHired(); }

    Ref<FixedWorkerSpotBehaviour> _fixedWorker;
};

/// An area that the system does not know counts as completed.
class PriceAreaRequirementBase : public RequirementBase {
public:
    void InjectDependencies(Injector& inject) override;

protected:
    bool IsCompleted(std::string_view priceAreaId) const;

private:
    std::string_view Channel() const override { return RequirementsCommonChannels::PriceAreas; }

    IPriceAreaSystem* _priceAreaSystem{};
};

class RequirementCompletedPriceArea : public PriceAreaRequirementBase {
public:
    void Fields(FieldList& field) override { field("_priceAreaIds", _priceAreaIds); }

private:
    bool IsMet() override;

    std::vector<std::string> _priceAreaIds;
};

class RequirementCompletedPriceAreaBehaviour : public PriceAreaRequirementBase {
public:
    void Fields(FieldList& field) override { field("_priceAreaBehaviours", _priceAreaBehaviours); }

private:
    bool IsMet() override;

    std::vector<Ref<PriceAreaBehaviour>> _priceAreaBehaviours;
};

struct BonusRequirementValues {
    void Fields(FieldList& field);

    std::string BonusId;
    /// The minimum.
    float BonusValue = 0;
};

/// Has no channel, so only its group checks it. A bonus that does not exist is passed over.
class RequirementBonusValue : public RequirementBase {
public:
    void Fields(FieldList& field) override { field("_bonusRequirements", _bonusRequirements); }
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return {}; }
    bool IsMet() override;

    std::vector<BonusRequirementValues> _bonusRequirements;
    IBonusesSystem* _bonusesSystem{};
};

void RegisterRequirementsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
