// Production and boosts. The client and the server must round alike, so the order of the arithmetic matters.
#include "rules/buildings/buildings_controller.h"
#include "rules/saturate.h"

namespace Norvane::Core {
namespace {

using Rules = BuildingsController;

constexpr double kSecondsPerHour = 3600;
// Pointers to members of the definition. Site::Current takes one and gives the value that applies
// to that building.
constexpr auto kResource = &BuildingStaticModel::resource_produced;
constexpr auto kRate = &BuildingStaticModel::resource_production;
constexpr auto kStorage = &BuildingStaticModel::resource_storage;

// Only whole units count, and never more than the room: 7.9 due gives 7 with room for 20 and 5
// with room for 5. An overfull building has negative room and gets 0.
int UnitsThatFit(double due, double room) {
    return std::max(0, SaturatedInt(std::min(std::floor(due), room)));
}

}  // namespace

double BuildingsController::CalculateRegularProduction(double production, int lastCollectionTime, int currentTime) {
    // The rate is per hour, so 1800 seconds at 100 give 50. The cast comes first to keep the
    // subtraction out of int range trouble.
    return (static_cast<double>(currentTime) - lastCollectionTime) / kSecondsPerHour * production;
}

// Gives only the extra part, which CalculateProduction adds to the regular one. At rate 100 and
// factor 1.5, collected at 0, with a boost from 1800 lasting 3600 and the time at 3600, the
// overlap is 1800 seconds and the extra is 0.5 * 50 = 25.
double BuildingsController::CalculateBoostedProduction(double production, int lastCollectionTime, int boostStartTime,
                                                       int boostDuration, double boostFactor, int currentTime) {
    const double end = static_cast<double>(boostStartTime) + boostDuration;
    const double overlap = std::min<double>(currentTime, end) - std::max(boostStartTime, lastCollectionTime);
    return overlap > 0 ? (boostFactor - 1) * (overlap / kSecondsPerHour * production) : 0;
}

double BuildingsController::CalculateProduction(double production, int lastCollectionTime, int boostStartTime,
                                                int boostDuration, double boostFactor, int currentTime) {
    return CalculateRegularProduction(production, lastCollectionTime, currentTime) +
           CalculateBoostedProduction(production, lastCollectionTime, boostStartTime, boostDuration, boostFactor,
                                      currentTime);
}

int BuildingsController::CalculateMaxCapacity(Id resource) const {
    int capacity = 0;
    for (const Site& site : Sites()) {
        // Only finished buildings that hold the resource without producing it add capacity; the
        // storage of a producer is left out.
        if (site.data->level >= 0 && site.Current(kResource) == resource && site.Current(kRate) == 0)
            capacity = SaturatedSum(capacity, site.Current(kStorage));
    }
    return capacity;
}

int BuildingsController::CalculateCurrentAmount(Id resource) const {
    int amount = 0;
    for (const Site& site : Sites()) {
        if (site.Current(kResource) == resource) amount = SaturatedSum(amount, site.data->storedResources);
    }
    return amount;
}

int BuildingsController::ProduceResourcesInternal(Id id, bool recordOperation) {
    const Site site = FindSite(id);
    const auto isAllowed = [&] {
        if (!site.kind->produce_when_full) return Fail(&Rules::GenerateInvalidOperationError, site);
        if (!site.IsStanding()) return Fail(&Rules::GenerateInvalidStateError, site);
        return site.Current(kRate) > 0 || Fail(&Rules::GenerateNoProductionError, site);
    };
    // The site is tested first because isAllowed reads its template. The rate must be above 0 as
    // StoreProduction divides by it.
    if (!site || !isAllowed()) return 0;

    const double due = ProductionDue(site);
    const int units = UnitsThatFit(due, static_cast<double>(site.Current(kStorage)) - site.data->storedResources);
    if (due > 0) {
        StoreProduction(site, due, units);
        ClearEndedBoost(site);
    }
    // The record tells the rate here, not the units.
    Succeed(recordOperation, site, {{site.Current(kResource), due > 0 ? site.Current(kRate) : 0}});
    return units;
}

// Serves the buildings that ProduceResourcesInternal refuses, those without produce_when_full.
// Their room is shared with the warehouse: with storage for 100, 70 in the warehouse and 20 in the
// building, 10 more units fit.
int BuildingsController::ProduceCombinedResourcesInternal(Id id, bool recordOperation) {
    const Site site = FindSite(id);
    const auto isAllowed = [&] {
        // A wrong state is told rather than a missing template.
        if (site.data && !site.IsStanding()) return Fail(&Rules::GenerateInvalidStateError, site);
        if (!site) return false;
        if (site.Current(kRate) <= 0) return Fail(&Rules::GenerateNoProductionError, site);
        return !site.kind->produce_when_full || Fail(&Rules::GenerateInvalidOperationError, site);
    };
    if (!isAllowed()) return 0;

    const std::string resource = site.Current(kResource);
    const double due = ProductionDue(site);
    const double held = static_cast<double>(resources->Get(resource)) + site.data->storedResources;
    const int units = UnitsThatFit(due, site.Current(kStorage) - held);
    // With no unit to store, lastProductionTime stays put, so a fraction of a unit keeps growing
    // until it is whole.
    if (units > 0) StoreProduction(site, due, units);
    if (due > 0) ClearEndedBoost(site);
    Succeed(recordOperation, site, {{resource, due > 0 ? units : site.Current(kRate)}});
    return units;
}

bool BuildingsController::UpdateLastProductionTimeInternal(Id id, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return false;
    if (site.Current(kRate) < 1) return Fail(&Rules::GenerateNoProductionError, site);
    // Moves the clock without storing anything, so production due up to now is given up.
    site.data->lastProductionTime = time;
    Succeed(recordOperation, site, {{site.Current(kResource), site.Current(kRate)}});
    return true;
}

int BuildingsController::CollectResourcesInternal(Id id, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return 0;
    const std::string resource = site.Current(kResource);
    const int amount = std::exchange(site.data->storedResources, 0);
    // Must be worked out before Store, or the amount would be counted twice in the warehouse
    // total.
    const int counted = site.kind->produce_when_full ? amount : SaturatedSum(resources->Get(resource), amount);
    // Reaching the storage limit restarts the clock, so the time spent full is not paid out
    // afterwards. With storage for 100, 70 in the warehouse and 30 collected, the limit is
    // reached.
    if (counted >= site.Current(kStorage)) site.data->lastProductionTime = time;
    resources->Store(resource, amount);
    Succeed(recordOperation, site, {{resource, amount}});
    return amount;
}

int BuildingsController::RemoveResourcesInternal(Id id, int amount, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return 0;
    // A negative amount removes nothing, and a larger one than is stored takes just what is there.
    const int removed = std::max(0, std::min(amount, site.data->storedResources));
    site.data->storedResources -= removed;
    Succeed(recordOperation, site, {{site.Current(kResource), -removed}});
    return removed;
}

bool BuildingsController::BoostProductionInternal(Id id, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return false;
    // The flag decides, not the time: a boost that has run out blocks a new one until
    // ClearEndedBoost has cleared it, through production or UpdateBoostStateInternal.
    if (site.data->bIsBoosted) return Fail(&Rules::GenerateInvalidOperationError, site);
    const int price = std::max(0, site.Current(&BuildingStaticModel::boost_cost));
    if (!PayPremium(site, price, true)) return false;
    site.data->bIsBoosted = 1;
    site.data->boostStartTime = time;
    Succeed(recordOperation, site, {{resources->GetPremiumId(), price}});
    return true;
}

int BuildingsController::CalculateRemainingBoostTime(Id id) {
    const Site site = FindSite(id);
    if (!site) return 0;
    return std::max(0, SaturatedInt(static_cast<double>(site.data->boostStartTime) + site.kind->boost_duration - time));
}

bool BuildingsController::UpdateBoostStateInternal(Id id, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return false;
    ClearEndedBoost(site);
    Succeed(recordOperation, site);
    return site.data->bIsBoosted != 0;
}

// The rate of the current level is used for the whole span. That holds because StartConstruction
// and RaiseLevel both reset lastProductionTime, so a span never crosses a change of level.
double BuildingsController::ProductionDue(const Site& site) const {
    return CalculateProduction(site.Current(kRate), site.data->lastProductionTime, site.data->boostStartTime,
                               site.kind->boost_duration, site.kind->boost_factor, time);
}

void BuildingsController::StoreProduction(const Site& site, double due, int units) {
    site.data->storedResources = SaturatedSum(site.data->storedResources, units);
    // What was not stored stays due as seconds. They are rounded up for each unit, so they can exceed the time that
    // has really passed; unchecked, that would compound with every call on a full building.
    const double carried = std::floor((due - units) * std::ceil(kSecondsPerHour / site.Current(kRate)));
    site.data->lastProductionTime = std::max(site.data->lastProductionTime, SaturatedInt(time - carried));
}

void BuildingsController::ClearEndedBoost(const Site& site) {
    // A construction ends the boost at once. Otherwise the flag outlasts the final second: a boost
    // from 1000 lasting 600 is still set at 1600 and cleared at 1601.
    if (site.data->bIsBuilding || SaturatedSum(site.data->boostStartTime, site.kind->boost_duration) < time)
        site.data->bIsBoosted = 0;
}

}  // namespace Norvane::Core
