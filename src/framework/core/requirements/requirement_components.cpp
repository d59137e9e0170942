/*
 * Decides whether unlock conditions hold, by asking the currency, zone, statistics, price area and
 * bonus systems. `Fields` names a kind's settings and `InjectDependencies` gives it its system;
 * the base's `Check` then calls `IsMet`, which compares the present state with those settings.
 * Injection has to come before initialisation, where the currency kind already uses its system.
 */
#include "framework/core/requirements/requirement_components.h"

#include "platform/text/format.h"

namespace Norvane::Zandor {
namespace {

// A text that did not parse is compared as 0: with `GEQ`, a value of 3 is tested as 3 >= 0 and
// holds. A comparison outside the enum gives false.
template <class Number>
bool Compare(Number value, EComp comparison, std::optional<Number> parsed) {
    const Number other = parsed.value_or(0);
    switch (comparison) {
        case EComp::LESS: return value < other;
        case EComp::LEQ: return value <= other;
        case EComp::EQ: return value == other;
        case EComp::GEQ: return value >= other;
        case EComp::GREATER: return value > other;
    }
    return false;
}

}  // namespace

void RequirementCurrency::Fields(FieldList& field) {
    field("_currencyName", _currencyName);
    field("_minimumAmount", _minimumAmount);
}

void RequirementCurrency::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_currenciesSystem);
}

void RequirementCurrency::InitializeComponent() {
    // Fetched before the base subscribes, because from then on a notification may run `IsMet`,
    // which requires `_currency`.
    _currency = _currenciesSystem->GetCurrencyController(_currencyName);
    RequirementBase::InitializeComponent();
}

void ZoneRequirementBase::Fields(FieldList& field) {
    field("MinZoneStatus", _minZoneStatus);
    field("MinZoneLevel", _minZoneLevel);
}

void ZoneRequirementBase::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_zonesSystem);
}

// Both minimums must be reached, the status by its order in the enum. With a minimum level of 3, a
// zone at level 2 fails whatever its status.
bool ZoneRequirementBase::IsMetBy(std::string_view zoneId) const {
    const auto zone = _zonesSystem->FindZoneById(zoneId);
    return zone && zone->Model()->Status() >= _minZoneStatus && zone->Model()->Level() >= _minZoneLevel;
}

void RequirementZoneStatusAndLevel::Fields(FieldList& field) {
    ZoneRequirementBase::Fields(field);
    field("ZoneName", _zoneName);
}

void RequirementZoneStatusAndLevelByBehaviour::Fields(FieldList& field) {
    ZoneRequirementBase::Fields(field);
    field("Zone", _zone);
}

void RequirementStatisticEntry::Fields(FieldList& field) {
    field("StatisticName", StatisticName);
    field("StatisticType", StatisticType);
    field("StatisticComp", StatisticComp);
    field("CompValue", CompValue);
}

// The type picks getter and parser together, since `Compare` takes one number type for both sides.
// The invariant culture makes "2.5" read the same under any device language.
bool RequirementStatisticEntry::Holds(const Core::IStatisticsSystem& statistics) const {
    switch (StatisticType) {
        case EType::Int: return Compare(statistics.GetInt(StatisticName), StatisticComp, TryParseInt(CompValue));
        case EType::Float:
            return Compare(statistics.GetFloat(StatisticName), StatisticComp,
                           TryParseFloat(CompValue, InvariantCulture()));
        case EType::Double:
            return Compare(statistics.GetDouble(StatisticName), StatisticComp,
                           TryParseDouble(CompValue, InvariantCulture()));
    }
    return true;
}

void RequirementStatistic::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_statisticsSystem);
}

// An empty list is met. The latch is not consulted, so this can give false again after the
// requirement was satisfied.
bool RequirementStatistic::IsMet() {
    return std::ranges::all_of(_conditions, [this](const auto& entry) { return entry.Holds(*_statisticsSystem); });
}

void PriceAreaRequirementBase::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_priceAreaSystem);
}

// Areas need to be registered before the first check: one that is not found passes, and the base
// latches that result.
bool PriceAreaRequirementBase::IsCompleted(std::string_view priceAreaId) const {
    const auto area = _priceAreaSystem->Find(priceAreaId);
    return !area || area->Model()->CurrentStatus() == EPriceAreaStatus::COMPLETED;
}

bool RequirementCompletedPriceArea::IsMet() {
    return Satisfied() || std::ranges::all_of(_priceAreaIds, [this](const auto& id) { return IsCompleted(id); });
}

// Unlike the check by id, a behaviour that has no price area yet holds the requirement back.
bool RequirementCompletedPriceAreaBehaviour::IsMet() {
    return Satisfied() || std::ranges::all_of(_priceAreaBehaviours, [this](const auto& behaviour) {
               return behaviour->PriceArea() && IsCompleted(behaviour->PriceArea()->ID());
           });
}

void BonusRequirementValues::Fields(FieldList& field) {
    field("BonusId", BonusId);
    field("BonusValue", BonusValue);
}

void RequirementBonusValue::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_bonusesSystem);
}

bool RequirementBonusValue::IsMet() {
    return Satisfied() || std::ranges::all_of(_bonusRequirements, [this](const BonusRequirementValues& wanted) {
               const auto bonus = _bonusesSystem->FindBonus(wanted.BonusId);
               return !bonus || bonus->GetValue() >= wanted.BonusValue;
           });
}

// Lists concrete kinds only; the zone and price area bases leave `IsMet` pure and cannot be
// created.
void RegisterRequirementsTypes(TypeRegistry& types) {
    types.Add<RequirementsBehaviour, RequirementCurrency, RequirementZoneStatusAndLevel,
              RequirementZoneStatusAndLevelByBehaviour, RequirementStatistic, RequirementFixedWorker,
              RequirementCompletedPriceArea, RequirementCompletedPriceAreaBehaviour, RequirementBonusValue>();
}

}  // namespace Norvane::Zandor
