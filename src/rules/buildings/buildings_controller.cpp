// Templates, instances, requirements and the operation records.
#include "rules/buildings/buildings_controller.h"

#include "rules/saturate.h"

namespace Norvane::Core {
namespace {

using Operation = BuildingsController::Operation;

/// For the lists that need not have an entry for each of the template's levels.
int NearestEntry(const std::vector<int>& list, int index) {
    // An index outside the list takes the closest entry: with {1, 2, 4}, index 7 gives 4 and index
    // -1 gives 1. An empty list gives 0, which as a quantity limit allows no building and as a
    // level requirement asks for level 0.
    return list.empty() ? 0 : list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

std::string Named(const std::string& id, const std::string& templateId) {
    return id + " with template " + templateId;
}

}  // namespace

void BuildingsController::Init(std::string_view json) {
    std::vector<std::shared_ptr<BuildingStaticModel>> templates;
    // Parsing comes before anything is stored, so JSON that throws leaves the templates and counts
    // as they were.
    FromJson(templates, Json::Parse(json));
    SetTemplates(templates);
    // Counts restart at 0 without looking at the instances already held, so instances have to be
    // loaded after this.
    for (const auto& kind : templates) buildings_type_quantities.Set(kind->id, 0);
}

void BuildingsController::Clear() {
    // The instances go first because `ClearData` walks the templates to find which counts to
    // remove. With the templates already gone, the counts would stay behind.
    ClearData();
    ClearTemplates();
}

void BuildingsController::ClearData() {
    buildings_data.Clear();
    for (const auto& [id, kind] : buildings_templates) buildings_type_quantities.Remove(id);
}

void BuildingsController::SetTemplates(const std::vector<std::shared_ptr<BuildingStaticModel>>& templates) {
    for (const auto& kind : templates) buildings_templates.Set(Require(kind).id, kind);
}

void BuildingsController::SetData(const std::vector<std::shared_ptr<BuildingDynamicModel>>& instances) {
    for (const auto& data : instances) {
        // Of two entries with the same id the first wins, whether it came from an earlier call or
        // from this list. Skipping before the count goes up means that loading one list twice
        // counts each instance once.
        if (!IsIdAvailable(Require(data).id)) continue;
        buildings_data.Add(data->id, data);
        ++buildings_type_quantities[data->templateId];
    }
}

std::string BuildingsController::TemplatesList() const {
    std::string list = "[";
    for (const auto& [id, kind] : buildings_templates) list += id + ",";
    return list + "]";
}

bool BuildingsController::IsValidId(Id id) {
    // Compares ranges instead of asking the C library, so the answer does not depend on the
    // locale. "123" and an empty id fail, "1a" passes.
    return std::ranges::any_of(id, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

int BuildingsController::CalculateWorkerCapacity(Id worker) const {
    int capacity = 0;
    for (const Site& site : Sites()) {
        // A building below level 0 has not finished its first construction. Without the level test
        // it would count, since `AtLevel` clamps a negative level to entry 0. A building being
        // upgraded still counts, at its present level.
        if (site.data->level >= 0 && site.Current(&BuildingStaticModel::resource_produced) == worker)
            capacity = SaturatedSum(capacity, site.Current(&BuildingStaticModel::resource_storage));
    }
    return capacity;
}

int BuildingsController::CalculateWorkersInUse(Id worker) const {
    // Counts constructions, not units in the warehouse, so what the player holds has no influence
    // here.
    return static_cast<int>(std::ranges::count_if(
        Sites(), [&](const Site& site) { return site.data->bIsBuilding && site.kind->worker_required == worker; }));
}

bool BuildingsController::IsWorkerAvailable(Id worker, bool check) {
    const int held = resources->Get(worker);
    if (check) {
        const int inUse = CalculateWorkersInUse(worker), capacity = CalculateWorkerCapacity(worker);
        // With 2 in use and a capacity of 2 this refuses, and so does a capacity of 0 with none in
        // use.
        if (inUse >= capacity) return Fail(GenerateAllWorkersUsedError(inUse, capacity, held));
    }
    // A false from here records nothing, even with `check`, so a caller that reports it has to
    // record the reason itself.
    return held > 0;
}

bool BuildingsController::RequiresWorker(Id templateId) const {
    const auto kind = GetTemplate(templateId);
    return kind && kind->worker_required != ResourcesWarehouse::kNone;
}

bool BuildingsController::CanBeBuiltByQuantity(Id templateId) const {
    const auto kind = GetTemplate(templateId);
    const auto main = GetData(main_building_id);
    // The main building's level picks the limit: with {1, 2, 4} and level 1 the limit is 2, so a
    // second building passes and a third does not. Without a main building the answer is false.
    return kind && main && QuantityOf(templateId) < NearestEntry(kind->max_per_main_building_level, main->level);
}

bool BuildingsController::CanBeBuiltByLevel(Id templateId, int level) const {
    const auto main = GetData(main_building_id);
    // A template without requirements asks for level 0, which a main building still in its first
    // construction does not meet.
    return GetTemplate(templateId) && main && main->level >= GetMainBuildingRequirement(templateId, level);
}

bool BuildingsController::CanBeBuiltByResources(Id templateId, int level) const {
    const auto kind = GetTemplate(templateId);
    return kind && Holds(CostsOf(*kind, level));
}

int BuildingsController::GetMainBuildingRequirement(Id templateId, int level) const {
    const auto kind = GetTemplate(templateId);
    return kind ? NearestEntry(kind->main_building_requeriment, level) : 0;
}

bool BuildingsController::HasEnoughResources(Id resource, int amount) const {
    return resource == ResourcesWarehouse::kNone || resources->Get(resource) >= amount;
}

int BuildingsController::Site::NextLevel() const {
    // Saturates so that a level at the top of the int range stays there instead of overflowing.
    return SaturatedSum(data->level, 1);
}

BuildingsController::Amounts BuildingsController::CostsOf(const BuildingStaticModel& kind, int level) {
    const std::string none = ResourcesWarehouse::kNone;
    // Gives two entries even when a template uses one resource or none; an unused one is "none"
    // with 0. The length of `build_cost_1` bounds both, so when that list is empty, both come out
    // as "none" with 0.
    return {{AtLevel(kind, kind.build_resource_1, level, none), AtLevel(kind, kind.build_cost_1, level)},
            {AtLevel(kind, kind.build_resource_2, level, none), AtLevel(kind, kind.build_cost_2, level)}};
}

bool BuildingsController::Holds(const Amounts& costs) const {
    // Costs in one resource add up.
    std::map<std::string_view, std::int64_t> needed;
    return std::ranges::all_of(costs, [&](const Amount& cost) {
        // Keeps a running total for each resource: costs of 60 and 50 in the same one, with 100
        // held, pass at 60 and fail at 110. The 64-bit total cannot overflow, and a negative cost
        // counts as 0 so that it cannot offset the other.
        return (needed[cost.resource] += std::max(cost.amount, 0)) <= resources->Get(cost.resource);
    });
}

std::vector<BuildingsController::Site> BuildingsController::Sites() const {
    std::vector<Site> sites;
    for (const auto& [id, data] : buildings_data) {
        // Instances whose template is unknown are left out silently, so sums over the sites ignore
        // them.
        if (const Site site{data, GetTemplate(data->templateId)}) sites.push_back(site);
    }
    return sites;
}

BuildingsController::Site BuildingsController::FindSite(Id id) {
    const auto data = GetData(id);
    const Site site{data, data ? GetTemplate(data->templateId) : nullptr};
    // After a failure the returned site may still hold the instance without its template, so
    // callers test the site before they use `kind`.
    if (!site) Fail(data ? GenerateMissingTemplateError(data->templateId) : GenerateMissingDataError(id));
    return site;
}

// Returns false so that a refusal can be recorded and returned in one statement.
bool BuildingsController::Fail(Operation error) {
    lastOperation = std::move(error);
    return false;
}

bool BuildingsController::Fail(ErrorMaker error, const Site& site) {
    // The ids come from the site, so this also works for an instance that has not been added yet.
    // It needs the instance, but not the template.
    return Fail((this->*error)(site.data->id, site.data->templateId));
}

void BuildingsController::Succeed(bool recordOperation, const Site& site, const Amounts& amounts, int xp) {
    // When not recorded, `lastOperation` keeps its earlier content, which may be an older failure.
    if (!recordOperation) return;
    BuildingOperationRecord record{{.time = time, .success = true}, site.data->id, site.data->templateId, {}, {}, xp};
    for (const auto& [resource, amount] : amounts) {
        record.resources.push_back(resource);
        record.amounts.push_back(amount);
    }
    // Makes a new record each time instead of changing the old one, so an operation that someone
    // kept stays as it was.
    lastOperation = std::make_shared<BuildingOperationRecord>(std::move(record));
}

Operation BuildingsController::MakeError(int code, std::string message, Id id, Id templateId) const {
    // `success` stays false by default. Nothing is stored until the result goes through `Fail`.
    return std::make_shared<BuildingOperationRecord>(
        BuildingOperationRecord{{.time = time, .message = std::move(message), .errorCode = code}, id, templateId});
}

Operation BuildingsController::GenerateMissingTemplateError(Id templateId) const {
    return MakeError(ErrorCodes::BuildingsInvalidTemplateId, "Missing template with id " + templateId, "", templateId);
}

Operation BuildingsController::GenerateMissingDataError(Id id) const {
    return MakeError(ErrorCodes::BuildingsInvalidInstanceId, "Missing instance with id " + id, id, "");
}

Operation BuildingsController::GenerateInvalidIdError(Id id) const {
    // The message states the rule that `IsValidId` checks, so the two have to change together.
    return MakeError(ErrorCodes::BuildingsInvalidId,
                     "Id " + id + " is not valid for new buildings. It should contain at least a letter.", id, "");
}

Operation BuildingsController::GenerateIdUsedError(Id id) const {
    return MakeError(ErrorCodes::BuildingUsedId, "Id " + id + " is already in use by another building. Use unique Ids.",
                     id, "");
}

// This and the other makers that take both ids fit `ErrorMaker`, so `Fail` can be given the method
// itself together with a site.
Operation BuildingsController::GenerateNoResourcesError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsNoResources, "Not enough resource to build " + Named(id, templateId), id,
                     templateId);
}

Operation BuildingsController::GenerateInvalidOperationError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsInvalidOperation, "Invalid operation over " + Named(id, templateId), id,
                     templateId);
}

Operation BuildingsController::GenerateInvalidDefinitionError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsInvalidDefinition,
                     "Building construction definition with template " + templateId + " is invalid.", id, templateId);
}

Operation BuildingsController::GenerateMissingMainBuildingError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsMainBuildingMissing,
                     "Missing main building to build " + Named(id, templateId), id, templateId);
}

Operation BuildingsController::GenerateInvalidMainBuildingLevelError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsInvalidMainBuildingLevel,
                     "Main building level requirement not met by " + Named(id, templateId), id, templateId);
}

Operation BuildingsController::GenerateMaxQuantityReachedError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsMaxQuantityReached,
                     "Max amount of buildings of type " + templateId + " when building " + id, id, templateId);
}

Operation BuildingsController::GenerateMaxLevelReachedError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsMaxLevelReached,
                     "Building " + Named(id, templateId) + " has reached max level.", id, templateId);
}

Operation BuildingsController::GenerateNoProductionError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsNoProduction,
                     "Building " + Named(id, templateId) + " has no production defined.", id, templateId);
}

Operation BuildingsController::GenerateInvalidStateError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingStateInvalid,
                     "Building " + Named(id, templateId) + " is in a state where the operation can't be performed.", id,
                     templateId);
}

Operation BuildingsController::GenerateWorkerNotAvailableError(Id id, Id templateId) const {
    return MakeError(ErrorCodes::BuildingsWorkerNotAvailable,
                     "Building " + Named(id, templateId) + " needs a worker but there is none available.", id,
                     templateId);
}

// Names no building, as `IsWorkerAvailable` knows only the worker resource. `held` is there for
// the message and plays no part in the refusal.
Operation BuildingsController::GenerateAllWorkersUsedError(int inUse, int capacity, int held) const {
    const std::string message =
        fmt::format("There are {}/{} workers being used, so no more workers can be used. (Workers in resources = {}",
                    inUse, capacity, held);
    return MakeError(ErrorCodes::BuildingsMaxWorkersUsed, message, "", "");
}

}  // namespace Norvane::Core
