/*
 * Carries a building operation through the local rules, the profile and the server. The
 * controller's clock and amounts are refreshed first, then it decides and leaves the outcome in
 * `lastOperation`. Its amounts drive the profile changes at once, and the analytics once the
 * server has replied. New and removed buildings are kept in step across the dynamic model, the
 * warehouse and `buildings`. `Init` must have filled the controller before the operations are
 * used.
 */
#include "legacy/buildings/building_system.h"

#include "kernel/utils/utilities.h"
#include "rules/saturate.h"
#include "server_client/calls/building_calls.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/entities/character.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {
namespace {

using enum ResourceEvent::EType;

// Pairs the two lists by index and stops at the shorter one. Zero amounts are skipped, so neither
// the profile nor the analytics gets an empty entry: amounts 5, 0, 2 give two visits.
void ForEachAmount(const BuildingOperationRecord& operation,
                   const std::function<void(const std::string&, int)>& visit) {
    for (std::size_t i = 0; i < std::min(operation.resources.size(), operation.amounts.size()); ++i) {
        if (operation.amounts[i] != 0) visit(operation.resources[i], operation.amounts[i]);
    }
}

// Builds the check that a reply handler makes on the record. `level` is the level being built
// while construction runs, so a building going from 3 to 4 passes `IsAt(4, true)`.
auto IsAt(int level, bool underConstruction) {
    return [=](const BuildingDynamicModel& data) {
        return data.level == level && (data.bIsBuilding != 0) == underConstruction;
    };
}

}  // namespace

void BuildingSystem::InjectDependencies(Injector& inject) {
    inject(_controller, _buildingWarehouse, _characterWarehouse, _staticModel, _dynamicModel, _analytics);
    inject(_userController, _serverTime, _callFactory, _buildingFactory);
}

// Can run again for a later login: the controller and `buildings` are emptied before they are
// filled.
void BuildingSystem::Init() {
    _controller->Clear();
    for (const std::string& id : _staticModel->Buildings())
        _controller->buildings_templates.Set(id, _staticModel->GetBuilding(id));
    const auto records = _dynamicModel->GetBuildingsArray();
    _controller->SetData(records);
    buildings.clear();
    for (const auto& record : records) {
        // A record without a registered building is known to the controller but left out of
        // `buildings`.
        if (auto building = _buildingWarehouse->Find(record->id)) buildings.push_back(std::move(building));
    }
    _controller->resources->InitWithArray(_staticModel->GetResourcesArray());
}

void BuildingSystem::UpdateTime() {
    // `Send` stamps its call with the controller's time, so this must run before an operation and
    // not just before time queries.
    _controller->UpdateTime(_serverTime->GetServerTimestamp());
}

// Overwrites the controller's amounts with the profile's. The profile is the source, which is why
// costs must be applied there: a charge made only in the controller would be undone by the next
// refresh.
void BuildingSystem::UpdateResources() {
    for (const std::string& id : _staticModel->Resources())
        _controller->resources->Set(id, _userController->GetResourceAmount(id));
}

void BuildingSystem::UpdateTimeAndResources() {
    UpdateTime();
    UpdateResources();
}

int BuildingSystem::Create(const std::string& id, const std::string& templateId, bool spendResources) {
    UpdateTimeAndResources();
    const bool done = _controller->Create(id, templateId, spendResources);
    // Held in a local because the reply handlers run later, when another operation may have set
    // `lastOperation`. On a refusal it carries the error code.
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    if (spendResources) ApplyCosts(operation);
    // Done before the call goes out, so that the reply handler can find the record.
    AddBuilding(id, templateId);

    std::shared_ptr<CallBuildingsBase> call;
    // The main building has its own call, which is given no template id. `GetNewBuildingId` makes
    // its id equal to its template id, and that is what is recognised here.
    if (id == _controller->main_building_id) {
        call = _callFactory->Create<CallCreateMainBuilding>();
    } else {
        const auto create = _callFactory->Create<CallCreate>();
        Require(create).SetStaticId(templateId);
        call = create;
    }
    // Leaves the construction flag out: the creation is reported whether or not building is still
    // under way when the reply comes.
    const auto isCreated = [templateId](const auto& data) { return data.level == 0 && data.templateId == templateId; };
    Send(Require(call), id, IfRecord(id, isCreated, ReportBuilt(operation)),
         {"BUILDING_CREATE_FAILED", "Failed to create building of type " + templateId});
    return operation->errorCode;
}

int BuildingSystem::CreateInstantly(const std::string& id, const std::string& templateId, bool spendResources) {
    UpdateTimeAndResources();
    const bool done = _controller->CreateInstantly(id, templateId, spendResources);
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    if (spendResources) ApplyCosts(operation);
    AddBuilding(id, templateId);

    const auto call = _callFactory->Create<CallCreateInstantly>();
    Require(call).SetStaticId(templateId);
    // Unlike in `Create`, the record must also be out of construction, since an instant building
    // stands at once.
    const auto stands = [templateId](const auto& data) {
        return IsAt(0, false)(data) && data.templateId == templateId;
    };
    Send(*call, id, IfRecord(id, stands, ReportBuilt(operation)),
         {"BUILDING_CREATE_INSTANTLY_FAILED", "Failed to create building of type " + templateId + " using premium"});
    // Given without waiting for the reply. `Create` gives none, as its experience comes with
    // `FinishBuild` or `FinishBuildInstantly`.
    GiveExperience(operation);
    return operation->errorCode;
}

int BuildingSystem::Build(const std::string& id, int level, bool spendResources) {
    // Taken first, since an empty description also means that the building is unknown.
    const std::string building = Describe(id);
    if (building.empty()) return ErrorCodes::BuildingsInvalidInstanceId;
    // From level 3 the controller is asked for 4. The sum saturates, so the highest int does not
    // wrap round. The failure message names the level before the upgrade.
    const int newLevel = SaturatedSum(level, 1);
    UpdateTimeAndResources();
    const bool done = _controller->Build(id, newLevel, spendResources);
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    if (spendResources) ApplyCosts(operation);

    // Reported only if the record is at the new level and still under construction when the reply
    // arrives.
    Send(Require(_callFactory->Create<CallLevelUp>()), id, IfRecord(id, IsAt(newLevel, true), ReportBuilt(operation)),
         {"BUILDING_CREATE_FAILED", fmt::format("Failed to upgrade building {} to level {}", building, level)});
    return operation->errorCode;
}

int BuildingSystem::BuildInstantly(const std::string& id, int level, bool spendResources) {
    const std::string building = Describe(id);
    if (building.empty()) return ErrorCodes::BuildingsInvalidInstanceId;
    const int newLevel = SaturatedSum(level, 1);
    UpdateTimeAndResources();
    const bool done = _controller->BuildInstantly(id, newLevel, spendResources);
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    if (spendResources) ApplyCosts(operation);

    // The same upgrade as in `Build`, but the record must have left construction by the time of
    // the reply.
    Send(Require(_callFactory->Create<CallLevelUpInstantly>()), id,
         IfRecord(id, IsAt(newLevel, false), ReportBuilt(operation)),
         {"BUILDING_BUILD_INSTANTLY_FAILED",
          fmt::format("Failed to upgrade building {} to level {} using premium", building, level)});
    GiveExperience(operation);
    return operation->errorCode;
}

int BuildingSystem::CancelBuild(const std::string& buildingId) {
    const std::string id = buildingId;  // NOLINT(performance-unnecessary-copy-initialization): outlives the record
    const auto record = _dynamicModel->GetBuilding(id);
    if (!record) return ErrorCodes::BuildingsInvalidInstanceId;
    const std::string building = Describe(id);
    // Read before the controller cancels, while the record still has the level under construction.
    // A cancelled upgrade to 4 should fall back to 3; a first construction at level 0 gives -1.
    const int oldLevel = SaturatedSum(record->level, -1);
    UpdateTimeAndResources();
    const bool done = _controller->CancelBuild(id);
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    ApplyRefunds(operation);
    // A cancelled first construction has no record left in the controller, so the building
    // disappears here without waiting for the server.
    DropIfRemoved(id);

    const Action report = IfRecord(
        id, [oldLevel](const auto& data) { return oldLevel >= 0 && IsAt(oldLevel, false)(data); },
        [=, this] { TrackBuildingEvents(Addition, "Cancel", record->templateId, operation); });
    const Action onOk = [=, this] {
        // The reply of an earlier call, which was still on its way, may have brought the record back.
        DropIfRemoved(id);
        report();
    };
    Send(Require(_callFactory->Create<CallCancelLevelUp>()), id, onOk,
         {"BUILDING_CANCEL_FAILED", "Failed to cancel construction of building " + building});
    return operation->errorCode;
}

int BuildingSystem::FinishBuild(const std::string& id, bool spendResources) {
    const std::string building = Describe(id);
    if (building.empty()) return ErrorCodes::BuildingsInvalidInstanceId;
    UpdateTimeAndResources();
    // The controller is not told about `spendResources`; the flag only decides whether the
    // operation's amounts are charged to the profile.
    const bool done = _controller->FinishBuild(id);
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    if (spendResources) ApplyCosts(operation);

    // No success handler: finishing sends no resource event, only an error event if the call
    // fails.
    Send(Require(_callFactory->Create<CallFinishLevelUp>()), id, nullptr,
         {"BUILDING_FINISH_FAILED", "Failed to finish construction of building " + building});
    GiveExperience(operation);
    return operation->errorCode;
}

int BuildingSystem::FinishBuildInstantly(const std::string& id, bool spendResources) {
    const auto record = _dynamicModel->GetBuilding(id);
    if (!record) return ErrorCodes::BuildingsInvalidInstanceId;
    // Finishing ends the construction but does not raise the level, so the reply is checked
    // against the level noted here.
    const int level = record->level;
    UpdateTimeAndResources();
    const bool done = _controller->FinishBuildInstantly(id, spendResources);
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    if (spendResources) ApplyCosts(operation);

    Send(Require(_callFactory->Create<CallFinishLevelUpInstantly>()), id,
         IfRecord(id, IsAt(level, false), ReportBuilt(operation)),
         {"BUILDING_FINISH_INSTANTLY_FAILED", "Failed to finish building " + Describe(id) + " using premium"});
    GiveExperience(operation);
    return operation->errorCode;
}

int BuildingSystem::BoostProduction(const std::string& id) {
    const std::string building = Describe(id);
    if (building.empty()) return ErrorCodes::BuildingsInvalidInstanceId;
    UpdateTimeAndResources();
    const bool done = _controller->BoostProduction(id);
    const Operation operation = _controller->lastOperation;
    if (!done) return operation->errorCode;
    // Charged in every case, as a boost has no flag for going without costs.
    ApplyCosts(operation);

    // The item name is put together now; the event follows only if the record is boosted when the
    // reply arrives.
    const Action report = [this, operation, item = "BOOST-" + NameOf(operation)] {
        TrackBuildingEvents(Substraction, "Boost", item, operation);
    };
    Send(Require(_callFactory->Create<CallBoost>()), id,
         IfRecord(
             id, [](const auto& data) { return data.bIsBoosted != 0; }, report),
         {"BUILDING_BOOST_FAILED", "Failed to boost production of building " + building});
    return operation->errorCode;
}

int BuildingSystem::ProduceAndCollectResources(const std::string& id) {
    const std::string building = Describe(id);
    if (building.empty()) return 0;
    UpdateTimeAndResources();
    // Sent ahead of the collect call that `CollectResources` makes, so production is requested
    // before its result is collected.
    Send(Require(_callFactory->Create<CallProduce>()), id, nullptr,
         {"BUILDING_PRODUCE_FAILED", "Failed to produce resources from building " + building});
    return CollectResources(id);
}

int BuildingSystem::CollectResources(const std::string& id) {
    const auto record = _dynamicModel->GetBuilding(id);
    const auto definition = record ? _staticModel->GetBuilding(record->templateId) : nullptr;
    // An unknown building, or one whose template is missing, collects 0 and sends nothing.
    if (!definition) return 0;
    UpdateTimeAndResources();
    // Production has to be brought up to date before collecting, and the template's flag picks
    // which of the controller's two ways is used.
    if (definition->produce_when_full) {
        _controller->ProduceResources(id);
    } else {
        _controller->ProduceCombinedResources(id);
    }
    const int units = _controller->CollectResources(id);
    // Read after the collecting step, so that it describes the collection and not the production
    // before it.
    const Operation operation = _controller->lastOperation;

    // The call goes out even when 0 units were collected. The event waits for the reply but makes
    // no check on the record.
    Send(Require(_callFactory->Create<CallCollect>()), id,
         [=, this] { TrackBuildingEvents(Addition, "Collect", definition->id, operation); },
         {"BUILDING_COLLECT_FAILED", "Failed to collect resources from building " + Describe(id)});
    return units;
}

int BuildingSystem::CalculateBuildRemainingTime(const std::string& id, int level) {
    // The amounts play no part in a remaining time, so only the clock is refreshed.
    UpdateTime();
    return _controller->CalculateBuildRemainingTime(id, level);
}

int BuildingSystem::CalculateRemainingBoostTime(const std::string& id) {
    UpdateTime();
    return _controller->CalculateRemainingBoostTime(id);
}

bool BuildingSystem::UpdateBoostState(const std::string& id) {
    UpdateTimeAndResources();
    return _controller->UpdateBoostState(id);
}

std::string BuildingSystem::GetNewBuildingId(const std::string& templateId) const {
    // The fixed id lets `Create` tell the main building apart; other buildings get a generated
    // one.
    return templateId == _controller->main_building_id ? templateId : RandomIdGenerator::GenerateNewId();
}

int BuildingSystem::GetMaxCapacity(const std::string& resource) const {
    const auto definition = _controller->resources->GetDefinition(resource);
    // The definition's minimum is a floor under what the buildings offer: 0 from buildings and a
    // minimum of 500 give 500. A resource without a definition has a floor of 0.
    return std::max(_controller->CalculateMaxCapacity(resource), definition ? definition->min_warehouse_capacity : 0);
}

const ResourcesWarehouse& BuildingSystem::CurrentResources() {
    // Definitions come first and amounts second, so the returned store holds the profile's amounts
    // for the resources set up here.
    _controller->resources->InitWithArray(_staticModel->GetResourcesArray());
    UpdateResources();
    return *_controller->resources;
}

int BuildingSystem::GetPremiumForResource(const std::string& resourceName, int amount) {
    return CurrentResources().CalculateConversionToPremium(resourceName, amount);
}

std::string BuildingSystem::Describe(const std::string& id) const {
    const auto record = _dynamicModel->GetBuilding(id);
    // Callers rely on the empty answer as their test for an unknown building.
    return record ? fmt::format("{}({})", id, record->templateId) : "";
}

std::string BuildingSystem::NameOf(const Operation& operation) const {
    // The template must exist. Report builders call this before sending, so the name does not
    // depend on what is loaded when the reply arrives.
    return Require(_controller->GetTemplate(operation->buildingTemplateId)).name;
}

void BuildingSystem::ApplyCosts(const Operation& operation) {
    ForEachAmount(*operation, [this](const auto& id, int amount) { _userController->SpendResource(id, amount); });
}

void BuildingSystem::ApplyRefunds(const Operation& operation) {
    ForEachAmount(*operation, [this](const auto& id, int amount) {
        // A refund is limited by the room left: with a capacity of 1000 and 950 held, a refund of
        // 100 adds 50. The difference is taken in double and then saturated, so it cannot overflow
        // an int.
        const int room = SaturatedInt(static_cast<double>(GetMaxCapacity(id)) - _userController->GetResourceAmount(id));
        _userController->AddResourceAmount(id, std::min(amount, room));
    });
}

// The character is looked up every time, because each login builds a new one.
void BuildingSystem::GiveExperience(const Operation& operation) {
    const auto record = _dynamicModel->GetMainCharacter();
    // Without a main character, or before it is registered, the experience is dropped. Otherwise
    // the sum saturates instead of wrapping.
    if (const auto character = record ? _characterWarehouse->Find(record->id) : nullptr)
        character->SetExperiencePoints(SaturatedSum(character->ExperiencePoints(), operation->xp));
}

void BuildingSystem::AddBuilding(const std::string& id, const std::string& templateId) {
    // Exists only after the controller has accepted the creation, so this must follow a successful
    // `Create` or `CreateInstantly` there.
    const auto record = _controller->GetData(id);
    const auto building = _buildingFactory->Create(_staticModel->GetBuilding(templateId), record);
    _dynamicModel->SetBuilding(id, record);
    _buildingWarehouse->Register(id, building);
    buildings.push_back(building);
}

// Replies never remove a record.
void BuildingSystem::DropIfRemoved(const std::string& id) {
    // The controller decides: while it still has the record, nothing is touched, so a cancelled
    // upgrade keeps its building. Otherwise this undoes `AddBuilding` and may be repeated, as
    // `CancelBuild` does on the reply.
    if (_controller->GetData(id)) return;
    _dynamicModel->RemoveBuilding(id);
    if (_buildingWarehouse->Find(id)) _buildingWarehouse->Unregister(id);
    std::erase_if(buildings, [&id](const auto& building) { return building->Id() == id; });
}

void BuildingSystem::Send(CallBuildingsBase& call, const std::string& id, Action onOk, Failure failure) {
    // Operations with nothing to report pass a null action, and calling an empty function would
    // throw.
    const auto succeeded = [onOk](CallBase&) {
        if (onOk) onOk();
    };
    const auto failed = [this, failure](CallBase& done) {
        // The server's code is known only now, so it is added to the message that the operation
        // prepared.
        _analytics->SendEvent(ErrorEvent(failure.name, ESeverity::Error,
                                         fmt::format("{} with error code {}", failure.message, done.errorCode)));
    };
    // The id and time must be set before `Call`. Anything particular to one call, such as the
    // template id, has to be set by the caller beforehand.
    call.SetId(id);
    call.SetTime(_controller->time);
    call.Call(Guarded(this, succeeded), Guarded(this, failed));
}

Action BuildingSystem::IfRecord(const std::string& id, RecordCheck check, Action report) {
    // Captures by value, since the caller's arguments are gone when the reply comes. The record is
    // looked up at that moment, so a building removed in the meantime is not reported.
    return [=, this] {
        if (const auto record = _dynamicModel->GetBuilding(id); record && check(*record)) report();
    };
}

Action BuildingSystem::ReportBuilt(const Operation& operation) {
    // For the four operations that start or complete a building at a cost. The name is resolved
    // here and the event sent only when the action runs.
    return [this, operation, name = NameOf(operation)] { TrackBuildingEvents(Substraction, "Build", name, operation); };
}

void BuildingSystem::TrackBuildingEvents(ResourceEvent::EType type, const std::string& itemType,
                                         const std::string& itemId, const Operation& operation) {
    // One event for each resource with an amount other than zero; an operation that cost nothing
    // sends none.
    ForEachAmount(*operation, [&](const auto& resource, int amount) {
        _analytics->SendEvent(ResourceEvent(type, itemType, itemId, static_cast<float>(amount), resource));
    });
}

void DIBuildingInstaller::InstallBindings(Container& container) {
    container.Single<Building::Factory>();
    container.Single<BuildingsController>();
    container.Single<BuildingSystem, IPremiumPrices>();
}

void DIBuildingServiceInstaller::InstallBindings(Container& container) {
    // Has to list each type that `BuildingSystem` asks its call factory for, so a new kind of call
    // needs an entry here too.
    BindCallFactories<CallCreateMainBuilding, CallCreate, CallCreateInstantly, CallCancelLevelUp, CallLevelUp,
                      CallLevelUpInstantly, CallFinishLevelUp, CallFinishLevelUpInstantly, CallProduce, CallCollect,
                      CallBoost>(container);
}

}  // namespace Norvane::Core
