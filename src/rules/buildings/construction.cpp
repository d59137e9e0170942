// Creating, upgrading, finishing and removing buildings. The order of the checks decides which error is told.
#include "rules/buildings/buildings_controller.h"
#include "rules/saturate.h"

namespace Norvane::Core {
namespace {

using Rules = BuildingsController;

int DurationOf(const BuildingStaticModel& kind, int level) {
    return AtLevel(kind, kind.build_duration, level);
}

int RewardOf(const BuildingStaticModel& kind, int level) {
    return AtLevel(kind, kind.experience_reward, level);
}

// The length of build_cost_1 sets how many levels exist: with three entries, levels 0 to 2 are
// valid and 3 is past the last. std::ssize is signed, so a negative level never counts as past it.
bool IsPastLastLevel(const BuildingStaticModel& kind, int level) {
    return level >= std::ssize(kind.build_cost_1);
}

std::shared_ptr<BuildingDynamicModel> NewInstance(const std::string& id, const std::string& templateId) {
    return std::make_shared<BuildingDynamicModel>(BuildingDynamicModel{.id = id, .templateId = templateId});
}

}  // namespace

// PlanCreation only makes the record; SetData registers it once the checks have passed, so a
// refusal leaves no building behind. Costs are tested before the worker here and after it in
// BuildInternal, so with both lacking the two tell different errors.
bool BuildingsController::CreateInternal(Id id, Id templateId, bool spendResources, bool recordOperation) {
    const Site site = PlanCreation(id, templateId);
    if (!site || (spendResources && !CheckCosts(site, 0)) || !CheckWorker(site)) return false;
    SetData({site.data});
    PayAndConstruct(site, 0, spendResources);
    Succeed(recordOperation, site, CostsOf(*site.kind, 0));
    return true;
}

bool BuildingsController::CreateInstantlyInternal(Id id, Id templateId, bool spendResources, bool recordOperation) {
    const Site site = PlanCreation(id, templateId);
    if (!site) return false;
    const int price = PremiumPriceOf(*site.kind, 0);
    if (!PayPremium(site, price, spendResources)) return false;
    SetData({site.data});
    StartConstruction(site);
    // An instant build takes no worker, so it ends with RaiseLevel; CompleteConstruction would
    // free one that was never taken.
    RaiseLevel(site);
    Succeed(recordOperation, site, {{resources->GetPremiumId(), price}}, RewardOf(*site.kind, 0));
    return true;
}

bool BuildingsController::BuildInternal(Id id, int level, bool spendResources, bool recordOperation) {
    const Site site = PlanUpgrade(id, level);
    if (!site || !CheckWorker(site) || (spendResources && !CheckCosts(site, level))) return false;
    PayAndConstruct(site, level, spendResources);
    Succeed(recordOperation, site, spendResources ? CostsOf(*site.kind, level) : Amounts());
    return true;
}

bool BuildingsController::BuildInstantlyInternal(Id id, int level, bool spendResources, bool recordOperation) {
    const Site site = PlanUpgrade(id, level);
    if (!site) return false;
    const int price = PremiumPriceOf(*site.kind, level);
    if (!PayPremium(site, price, spendResources)) return false;
    StartConstruction(site);
    RaiseLevel(site);
    // The level is read after RaiseLevel, so the reward is that of the level just reached.
    Succeed(recordOperation, site, {{resources->GetPremiumId(), spendResources ? price : 0}},
            RewardOf(*site.kind, site.data->level));
    return true;
}

bool BuildingsController::FinishBuildInternal(Id id, bool recordOperation) {
    const Site site = FindConstruction(id);
    if (!site) return false;
    // Finishing is possible from the very second the time runs out: started at 100 with a duration
    // of 60, it is refused at 159 and passes at 160.
    if (SecondsLeft(site, site.NextLevel()) > 0) return Fail(&Rules::GenerateInvalidOperationError, site);
    CompleteConstruction(site);
    Succeed(recordOperation, site, {}, RewardOf(*site.kind, site.data->level));
    return true;
}

bool BuildingsController::FinishBuildInstantlyInternal(Id id, bool spendResources, bool recordOperation) {
    const Site site = FindConstruction(id);
    if (!site) return false;
    // CalculateConversionToPremium prices a negative amount at 0, so without this test a negative
    // duration would finish for free. An overdue construction does get that price of 0.
    if (DurationOf(*site.kind, site.NextLevel()) < 0) return Fail(&Rules::GenerateInvalidDefinitionError, site);
    const int price = PremiumPriceOfSeconds(SecondsLeft(site, site.NextLevel()));
    if (!PayPremium(site, price, spendResources)) return false;
    CompleteConstruction(site);
    Succeed(recordOperation, site, {{resources->GetPremiumId(), price}}, RewardOf(*site.kind, site.data->level));
    return true;
}

bool BuildingsController::CancelBuildInternal(Id id, bool recordOperation) {
    const Site site = FindConstruction(id);
    if (!site) return false;
    const Amounts refund = CostsOf(*site.kind, site.NextLevel());
    for (const auto& [resource, amount] : refund) resources->Store(resource, amount);
    // This has to come before DestroyInternal, which frees a worker for a building still marked as
    // under construction; the worker would then be freed twice.
    site.data->bIsBuilding = 0;
    site.data->lastProductionTime = time;
    ReleaseWorker(site);
    // A level below 0 means that the first construction never ended, so cancelling it removes the
    // building as well.
    if (site.data->level < 0) DestroyInternal(id, false);
    Succeed(recordOperation, site, refund);
    return true;
}

bool BuildingsController::DestroyInternal(Id id, bool recordOperation) {
    const auto data = GetData(id);
    if (!data) return Fail(GenerateMissingDataError(id));
    // Site shares ownership of the record, so its fields can still be read after RemoveData has
    // dropped it from the controller.
    const Site site{data, GetTemplate(data->templateId)};
    if (data->bIsBuilding) ReleaseWorker(site);
    RemoveData(id);
    --buildings_type_quantities[data->templateId];
    Succeed(recordOperation, site);
    return true;
}

bool BuildingsController::CheckBuildCompletionInternal(Id id, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return false;
    // The end must lie strictly in the past: started at 100 with a duration of 60, time 160 still
    // gives false and 161 gives true. A building with no further level gives false too.
    if (!IsPastLastLevel(*site.kind, site.NextLevel()) && SecondsLeft(site, site.NextLevel()) < 0) return true;
    Succeed(recordOperation, site);
    return false;
}

int BuildingsController::CalculateBuildRemainingTimeInternal(Id id, int level, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return -1;
    const int seconds = SecondsLeft(site, level);
    if (seconds < 0) return 0;
    Succeed(recordOperation, site);
    return seconds;
}

int BuildingsController::CalculateCreatePremiumCostInternal(Id templateId, bool recordOperation) {
    // This instance is never registered. It carries templateId for the errors and the record, and
    // as it is always present, a false Site can only mean a missing template.
    const Site site{NewInstance("", templateId), GetTemplate(templateId)};
    if (!site) {
        Fail(GenerateMissingTemplateError(templateId));
        return ResourcesWarehouse::kNoPrice;
    }
    const int price = PremiumPriceOf(*site.kind, 0);
    if (CheckPriced(site, price)) Succeed(recordOperation, site);
    return price;
}

int BuildingsController::CalculateBuildPremiumCostInternal(Id id, int level, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return ResourcesWarehouse::kNoPrice;
    const int price = PremiumPriceOf(*site.kind, level);
    if (CheckPriced(site, price)) Succeed(recordOperation, site);
    return price;
}

int BuildingsController::CalculateFinishPremiumCostInternal(Id id, int level, bool recordOperation) {
    const Site site = FindSite(id);
    if (!site) return ResourcesWarehouse::kNoPrice;
    // Overdue time becomes 0 seconds and still goes through the price lookup; a negative amount
    // would return 0 before the definition is even looked for.
    const int price = PremiumPriceOfSeconds(std::max(0, SecondsLeft(site, level)));
    if (CheckPriced(site, price)) Succeed(recordOperation, site);
    return price;
}

BuildingsController::Site BuildingsController::FindConstruction(Id id) {
    Site site = FindSite(id);
    if (!site || site.data->bIsBuilding) return site;
    Fail(&Rules::GenerateInvalidStateError, site);
    return {};
}

BuildingsController::Site BuildingsController::PlanCreation(Id id, Id templateId) {
    const Site site{NewInstance(id, templateId), GetTemplate(templateId)};
    const auto isAllowed = [&] {
        if (!IsValidId(id)) return Fail(GenerateInvalidIdError(id));
        if (!IsIdAvailable(id)) return Fail(GenerateIdUsedError(id));
        if (!site.kind) return Fail(GenerateMissingTemplateError(templateId));
        if (!CheckMainBuilding(site, 0, true)) return false;
        // Reads the template, so it must follow the test for a missing one. Level 0 needs a cost
        // entry and a duration of at least 0.
        if (IsPastLastLevel(*site.kind, 0) || DurationOf(*site.kind, 0) < 0)
            return Fail(&Rules::GenerateInvalidDefinitionError, site);
        return true;
    };
    return isAllowed() ? site : Site();
}

BuildingsController::Site BuildingsController::PlanUpgrade(Id id, int level) {
    const Site site = FindSite(id);
    const auto isAllowed = [&] {
        // A running construction is told rather than a missing template.
        if (site.data && site.data->bIsBuilding) return Fail(&Rules::GenerateInvalidStateError, site);
        if (!site || !CheckMainBuilding(site, level, false)) return false;
        // Taking the larger level refuses a fully upgraded building whatever level is asked for:
        // with three levels and NextLevel() at 3, asking for level 1 fails as well. A negative
        // level is left to the next test.
        if (IsPastLastLevel(*site.kind, std::max(level, site.NextLevel())))
            return Fail(&Rules::GenerateMaxLevelReachedError, site);
        if (level < 0) return Fail(&Rules::GenerateInvalidOperationError, site);
        if (DurationOf(*site.kind, level) < 0) return Fail(&Rules::GenerateInvalidDefinitionError, site);
        return true;
    };
    return isAllowed() ? site : Site();
}

bool BuildingsController::CheckMainBuilding(const Site& site, int level, bool countsAsNew) {
    // The main building is exempt, or it could never be created: the test below wants it to exist
    // already.
    if (site.data->id == main_building_id) return true;
    const std::string& templateId = site.data->templateId;
    if (!GetData(main_building_id)) return Fail(&Rules::GenerateMissingMainBuildingError, site);
    if (countsAsNew && !CanBeBuiltByQuantity(templateId)) return Fail(&Rules::GenerateMaxQuantityReachedError, site);
    return CanBeBuiltByLevel(templateId, level) || Fail(&Rules::GenerateInvalidMainBuildingLevelError, site);
}

bool BuildingsController::CheckWorker(const Site& site) {
    // RequiresWorker is also what PayAndConstruct and ReleaseWorker ask, which keeps the workers
    // taken and freed in balance.
    return !RequiresWorker(site.data->templateId) || IsWorkerAvailable(site.kind->worker_required) ||
           Fail(&Rules::GenerateWorkerNotAvailableError, site);
}

bool BuildingsController::CheckCosts(const Site& site, int level) {
    Amounts costs = CostsOf(*site.kind, level);
    // Cost entries without a resource are dropped, just as PayAndConstruct skips them when paying.
    std::erase_if(costs, [](const Amount& cost) { return cost.resource == ResourcesWarehouse::kNone; });
    return Holds(costs) || Fail(&Rules::GenerateNoResourcesError, site);
}

bool BuildingsController::CheckPriced(const Site& site, int price) {
    return price != ResourcesWarehouse::kNoPrice || Fail(&Rules::GenerateInvalidDefinitionError, site);
}

// The price is checked even if nothing is to be spent, so a definition without a price stops a
// free build too. The balance is tested before Spend because the result of Spend is ignored.
bool BuildingsController::PayPremium(const Site& site, int price, bool spendResources) {
    if (!CheckPriced(site, price)) return false;
    if (!spendResources) return true;
    if (resources->GetPremium() < price) return Fail(&Rules::GenerateNoResourcesError, site);
    resources->Spend(resources->GetPremiumId(), price);
    return true;
}

int BuildingsController::PremiumPriceOf(const BuildingStaticModel& kind, int level) const {
    Amounts parts = CostsOf(kind, level);
    // Build time is priced as one more cost. If the resources convert to 3 and the seconds to 5,
    // the total is 8.
    parts.push_back({ResourcesWarehouse::kTime, DurationOf(kind, level)});
    int total = 0;
    for (const auto& [resource, amount] : parts) {
        const int price = resources->CalculateConversionToPremium(resource, amount);
        // kNoPrice is a marker and must not enter the sum; one part without a price leaves the
        // whole without one.
        if (price == ResourcesWarehouse::kNoPrice) return price;
        total = SaturatedSum(total, price);
    }
    return total;
}

int BuildingsController::PremiumPriceOfSeconds(int seconds) const {
    return resources->CalculateConversionToPremium(ResourcesWarehouse::kTime, seconds);
}

int BuildingsController::SecondsLeft(const Site& site, int level) const {
    // The sum is done in double, so a late start plus a long duration cannot overflow an int. The
    // result is negative once the end has passed.
    return SaturatedInt(static_cast<double>(site.data->startBuildTime) + DurationOf(*site.kind, level) - time);
}

void BuildingsController::StartConstruction(const Site& site) {
    site.data->startBuildTime = site.data->lastProductionTime = time;
    site.data->bIsBuilding = 1;
    site.data->bIsBoosted = 0;
}

// Nothing is checked here: the callers must have run CheckWorker and, when spending, CheckCosts.
// If the construction takes no time, the worker taken here is freed again by CompleteConstruction.
void BuildingsController::PayAndConstruct(const Site& site, int level, bool spendResources) {
    if (RequiresWorker(site.data->templateId)) UseWorker(site.kind->worker_required);
    for (const auto& [resource, amount] : CostsOf(*site.kind, level)) {
        if (spendResources && resource != ResourcesWarehouse::kNone) resources->Spend(resource, amount);
    }
    StartConstruction(site);
    // It is the next level that is being built, so asking for a level that takes no time does not skip its wait.
    if (DurationOf(*site.kind, level) == 0 && SecondsLeft(site, site.NextLevel()) <= 0) CompleteConstruction(site);
}

void BuildingsController::RaiseLevel(const Site& site) {
    site.data->bIsBuilding = 0;
    site.data->level = site.NextLevel();
    // Production of the new level counts from this moment, not from the start of the construction.
    site.data->lastProductionTime = time;
}

// Ends a construction begun by PayAndConstruct, which holds a worker if its template requires one.
void BuildingsController::CompleteConstruction(const Site& site) {
    RaiseLevel(site);
    ReleaseWorker(site);
}

void BuildingsController::ReleaseWorker(const Site& site) {
    if (RequiresWorker(site.data->templateId)) FreeWorker(site.kind->worker_required);
}

}  // namespace Norvane::Core
