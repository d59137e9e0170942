// The server runs the same building rules as the client, on the buildings and resources that it stores.
#include "local_server/commands.h"
#include "rules/buildings/buildings_controller.h"
#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

using Rules = BuildingsController;
using Id = const std::string&;

// The rules run at the time that the client names, so that both reach the same result. It must be near the server's.
constexpr int kMostSecondsAhead = 5, kMostSecondsBehind = 120;

// Makes a model from each row. The row's key is not passed on, so a model knows its id only if the
// row itself contains it.
template <class Model>
std::vector<std::shared_ptr<Model>> ReadAll(const Json::Object& rows) {
    std::vector<std::shared_ptr<Model>> models;
    for (const auto& [id, row] : rows) FromJson(*models.emplace_back(std::make_shared<Model>()), row);
    return models;
}

// Settles the time at which the rules run for this call. When the server is at 1000, the client
// may name 880 to 1005; anything outside is refused.
int TimeOf(Call& call) {
    const int time = call.Amount("Time");
    if (time > call.now + kMostSecondsAhead || time < call.now - kMostSecondsBehind) {
        throw Refusal(ErrorCodes::BuildingsInvalidTime);
    }
    const Json& last = call.account->notes["buildingTime"];
    // The time never runs backwards between commands: after one settled at 1000, a client that
    // names 990 still gets 1000. Otherwise the rules could see a building from their own future.
    const int settled = last.IsNull() ? time : std::max(time, static_cast<int>(last.AsInteger()));
    call.account->notes.Set("buildingTime", settled);
    return settled;
}

// Builds a fresh rules object for one call from the static tables and the account. What the rules
// change stays in that object until OnBuilding writes it back, apart from the settled time, which
// goes into the notes at once.
Rules LoadRules(Call& call) {
    Rules rules;
    rules.SetTemplates(ReadAll<BuildingStaticModel>(call.RowsOf("buildings")));
    rules.SetData(ReadAll<BuildingDynamicModel>(MembersOrNone(call.account->dynamicData["buildings"])));
    rules.resources->InitWithArray(ReadAll<ResourceStaticModel>(call.RowsOf("resources")));
    // Every defined resource gets a value, which is 0 when the account has none of it.
    for (const auto& [resource, row] : call.RowsOf("resources"))
        rules.resources->Set(resource, call.account->Balance(resource));
    rules.UpdateTime(TimeOf(call));
    return rules;
}

void StoreResources(Account& account, const ResourcesWarehouse& resources) {
    // Walks a copy, because Credit and Debit write to the same object.
    for (const auto& [resource, amount] : Json::Object(account.player["resources"].Members())) {
        // A resource that the static table does not define was never given to the rules, so its
        // stored amount is left alone.
        if (!resources.GetDefinition(resource)) continue;
        // The difference is booked rather than the new amount written, which keeps the upper limit
        // and the spending statistic in force. If 500 were stored and the rules left 380, the
        // change is -120: Debit takes 120 and adds 120 to the SPENT_ statistic.
        const std::int64_t change = resources.Get(resource) - amount.AsInteger();
        if (change > 0) account.Credit(resource, change);
        if (change < 0) account.Debit(resource, -change, ErrorCodes::BuildingsNoResources);
    }
}

/// Runs an operation on the building that "Id" names. The reply carries that building alone, so that it undoes nothing
/// that the client has done to another meanwhile.
template <void (*Operate)(Call&, Rules&, Id)>
void OnBuilding(Call& call) {
    Id id = call.Text("Id");
    Rules rules = LoadRules(call);
    // Brings the boost up to date before the operation runs. A building that is about to be
    // created has no data yet and is skipped.
    if (rules.GetData(id)) rules.UpdateBoostState(id);
    Operate(call, rules, id);
    const BuildingOperationRecord& result = Require(rules.lastOperation);
    // The rules report failure in their record and not by throwing, so it is turned into a refusal
    // here, before resources and buildings are stored.
    if (!result.success) throw Refusal(result.errorCode);

    Account& account = *call.account;
    StoreResources(account, *rules.resources);
    Json changed = Json::Object();
    // An operation can leave no building behind. It is then removed from the account too, and the
    // reply has an empty list of buildings beside the "buildingId".
    if (const auto building = rules.GetData(id)) {
        changed.Set(id, Section(account.dynamicData, "buildings").Set(id, ToJson(*building)));
    } else {
        Section(account.dynamicData, "buildings").Remove(id);
    }
    Json& mainPlayer = Section(account.dynamicData, "main_player");
    // Experience is added to the stored total, which counts as 0 when it is absent.
    mainPlayer.Set("xp", (mainPlayer["xp"].IsNull() ? 0 : mainPlayer["xp"].AsInteger()) + result.xp);
    call.reply.Set("buildingId", id);
    call.reply.Set("dynamicData", Json::Object{{"buildings", changed}, {"main_player", mainPlayer}});
    call.ReplyPlayer();
}

// Used where an operation needs the building's present state, so that an unknown id is refused
// before that state is read.
const BuildingDynamicModel& Existing(const Rules& rules, Id id) {
    const auto building = rules.GetData(id);
    if (!building) throw Refusal(ErrorCodes::BuildingsInvalidInstanceId);
    return *building;
}

/// The rules waive their limits for the main building's id, so that id and its template go together.
Id TemplateFor(const Call& call, const Rules& rules, Id id) {
    Id templateId = call.Text("templateId");
    // Either both are the main building's id or neither is. An ordinary id with the main template
    // is refused, and so is the main id with an ordinary template.
    if ((id == rules.main_building_id) != (templateId == rules.main_building_id))
        throw Refusal(ErrorCodes::BuildingsInvalidId);
    return templateId;
}

void Create(Call& call, Rules& rules, Id id) {
    rules.Create(id, TemplateFor(call, rules, id));
}

void CreateInstantly(Call& call, Rules& rules, Id id) {
    rules.CreateInstantly(id, TemplateFor(call, rules, id));
}

void CreateMainBuilding(Call&, Rules& rules, Id id) {
    if (id != rules.main_building_id) throw Refusal(ErrorCodes::BuildingsInvalidId);
    // The main building's id is its template id as well, so this command needs no "templateId".
    rules.Create(id, id);
}

void LevelUp(Call&, Rules& rules, Id id) {
    // The target level comes from the server's own record and not from the client: a building at
    // level 3 can only ask for level 4.
    rules.Build(id, Existing(rules, id).level + 1);
}

void LevelUpInstantly(Call&, Rules& rules, Id id) {
    rules.BuildInstantly(id, Existing(rules, id).level + 1);
}

void Cancel(Call&, Rules& rules, Id id) {
    rules.CancelBuild(id);
}

void Finish(Call&, Rules& rules, Id id) {
    rules.FinishBuild(id);
}

void FinishInstantly(Call&, Rules& rules, Id id) {
    rules.FinishBuildInstantly(id);
}

void Boost(Call&, Rules& rules, Id id) {
    rules.BoostProduction(id);
}

void Produce(Call&, Rules& rules, Id id) {
    const auto kind = rules.GetTemplate(Existing(rules, id).templateId);
    // The template decides which production rule applies. A building without a known template
    // takes the combined one.
    kind && kind->produce_when_full ? rules.ProduceResources(id) : rules.ProduceCombinedResources(id);
}

// Production is settled up to the call's time first, so that the collected value includes it.
void Collect(Call& call, Rules& rules, Id id) {
    Produce(call, rules, id);
    call.reply.Set("productionValue", rules.CollectResources(id));
}

}  // namespace

void AddBuildingCommands(CommandTable& commands) {
    // Each operation gives OnBuilding a separate instance, which is a plain function that fits the
    // table's pointer.
    commands.Add("BuildingService/Create", {&OnBuilding<Create>});
    commands.Add("BuildingService/CreateInstantly", {&OnBuilding<CreateInstantly>});
    commands.Add("BuildingService/CreateMainBuilding", {&OnBuilding<CreateMainBuilding>});
    commands.Add("BuildingService/LevelUp", {&OnBuilding<LevelUp>});
    commands.Add("BuildingService/LevelUpInstantly", {&OnBuilding<LevelUpInstantly>});
    commands.Add("BuildingService/CancelLevelUp", {&OnBuilding<Cancel>});
    commands.Add("BuildingService/FinishLevelUp", {&OnBuilding<Finish>});
    commands.Add("BuildingService/FinishLevelUpInstantly", {&OnBuilding<FinishInstantly>});
    commands.Add("BuildingService/Boost", {&OnBuilding<Boost>});
    commands.Add("BuildingService/Produce", {&OnBuilding<Produce>});
    commands.Add("BuildingService/Collect", {&OnBuilding<Collect>});
}

}  // namespace Norvane::Core::Server
