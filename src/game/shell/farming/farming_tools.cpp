/*
 * Turns a tool's level into its stats and price, and runs its life: created from its definition,
 * restored from the save, ticked, levelled up, made golden and saved again. `FarmingToolsSystem`
 * holds the tools by id along with the last loaded record, and `Create` takes the saved state from
 * that record, so loading has to come first. A controller changes its model, then tells the events
 * emitter. Temporary gold is a float that `Tick` counts down, in play and, through
 * `SimulateOffline`, in one step for the time away.
 */
#include "game/shell/farming/farming_tools.h"

#include "framework/core/shared/utils.h"

namespace Norvane::Kestro {

using Zandor::ArrayHelper;

float IFarmingToolModel::GetSpeed(int level) const {
    return ArrayHelper::GetByLevel(StaticModel().SpeedByLevel(), level);
}

float IFarmingToolModel::GetPower(int level) const {
    return ArrayHelper::GetByLevel(StaticModel().PowerByLevel(), level);
}

float IFarmingToolModel::GetSellMultiplier(int level) const {
    return ArrayHelper::GetByLevel(StaticModel().SellMultiplierByLevel(), level);
}

float IFarmingToolModel::GetExtraProbability(int level) const {
    return ArrayHelper::GetByLevel(StaticModel().ExtraProbabilityByLevel(), level);
}

float IFarmingToolModel::GetCriticalProbability(int level) const {
    return ArrayHelper::GetByLevel(StaticModel().CriticalProbabilityByLevel(), level);
}

// Prices are kept under the level they lead to: a tool at level 0 pays the entry for level 1. The
// currency is looked up the same way.
double IFarmingToolModel::GetLevelUpCost() const {
    return ArrayHelper::GetByLevel(StaticModel().CostByLevel(), Level() + 1);
}

std::string IFarmingToolModel::GetLevelUpCurrencyCost() const {
    return ArrayHelper::GetByLevel(StaticModel().CurrencyCostByLevel(), Level() + 1);
}

void FarmingToolPersistentData::Fields(FieldList& field) {
    field("id", id);
    field("level", level);
    field("hasGolden", hasGolden);
    field("goldenDuration", goldenDuration);
    field("lastGoldenDuration", lastGoldenDuration);
}

void FarmingToolsSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("entities", entities);
}

FarmingToolController::FarmingToolController(std::shared_ptr<IFarmingToolStaticModel> staticModel) {
    // Read before the move below, which leaves the parameter null.
    _model.level = Require(staticModel).InitialLevel();
    _model.staticModel = std::move(staticModel);
}

void FarmingToolController::Tick(float deltaTime) {
    if (_model.goldenDuration <= 0) return;
    _model.goldenDuration -= deltaTime;
    // Reached once for each golden time, since the next tick returns at the top. With 60 seconds
    // left, an absence of 3600 leaves -3540 and raises a single event.
    if (_model.goldenDuration <= 0) _eventsEmitter->OnFarmingToolGoldTemporalFinished(_model.StaticModel().ToolType());
}

void FarmingToolController::LevelUp() {
    if (!CanLevelUp()) return;
    ++_model.level;
    _eventsEmitter->OnFarmingToolLevelUp(_model.Id());
}

void FarmingToolController::SetGoldenTemporary(int seconds) {
    if (!_model.StaticModel().CanBeGolden()) return;
    _model.goldenDuration = _model.lastGoldenTotalDuration = static_cast<float>(seconds);
    _eventsEmitter->OnFarmingToolGoldTemporalStarted(_model.StaticModel().ToolType());
}

void FarmingToolController::UnlockGold() {
    if (!_model.StaticModel().CanBeGolden()) return;
    _model.isGolden = true;
    _model.goldenDuration = 0;
    _eventsEmitter->OnFarmingToolGoldUnlocked(_model.StaticModel().ToolType());
}

FarmingToolPersistentData FarmingToolController::GeneratePersistentData() const {
    // Filled by position, so the order of the members in `FarmingToolPersistentData` matters.
    return {_model.Id(), _model.level, _model.isGolden, _model.goldenDuration};
}

void FarmingToolController::Load(const FarmingToolPersistentData& data) {
    _model.level = data.level;
    _model.isGolden = data.hasGolden;
    // Goes through the setter so that listeners hear of the restored time; permanent gold, set
    // above, comes back without an event.
    if (data.goldenDuration > 0) SetGoldenTemporary(SaturatingCast(data.goldenDuration));
}

void FarmingToolsSystem::Tick(float deltaTime) {
    // `Tools` returns a copy of the list, so a listener may create a tool during the loop; the new
    // one gets its first tick next time.
    for (const Tool& tool : Tools()) tool->Tick(deltaTime);
}

IFarmingToolsSystem::Tool FarmingToolsSystem::Create(std::string_view templateId, const FarmingToolControllerConfig&) {
    if (_tools.Contains(templateId)) {
        Log::Error("#FARMING TOOLS# Farming tool with id {} already exists", templateId);
        return nullptr;
    }
    const auto definition = _repository->CreateStaticModel(templateId);
    if (!definition) return nullptr;
    const auto tool = _container->Create<FarmingToolController>(definition);
    _tools.Add(templateId, tool);  // first, since those who hear of a restored golden time look the tool up
    if (const auto* saved = _lastLoadedData ? _lastLoadedData->entities.Find(templateId) : nullptr) tool->Load(*saved);
    return tool;
}

std::shared_ptr<Zandor::SystemPersistentData> FarmingToolsSystem::GenerateDefaultPersistentData() {
    return Zandor::NewSystemRecord<FarmingToolsSystemPersistentData>(PersistenceID());
}

std::shared_ptr<Zandor::SystemPersistentData> FarmingToolsSystem::GeneratePersistentData() {
    auto record = Zandor::NewSystemRecord<FarmingToolsSystemPersistentData>(PersistenceID());
    // Loaded entries go in first and live tools over them. With A at level 2 and B at 1 loaded,
    // and only A created and since raised to 3, the record holds A at 3 and B at 1.
    if (_lastLoadedData) record->entities = _lastLoadedData->entities;
    for (const auto& [id, tool] : _tools) record->entities.Set(id, tool->GeneratePersistentData());
    return record;
}

void FarmingToolsSystem::LoadPersistentData(std::shared_ptr<Zandor::SystemPersistentData> data,
                                            Zandor::PersistenceCallback onLoadFinished) {
    // Only keeps the record: tools that exist already are left as they are.
    _lastLoadedData = std::dynamic_pointer_cast<FarmingToolsSystemPersistentData>(data);
    if (onLoadFinished) onLoadFinished(true);
}

bool FarmingToolsSystem::IsLoadable(const Zandor::SystemPersistentData& data) const {
    return Zandor::IsLoadableAs<FarmingToolsSystemPersistentData>(
        data, [](const FarmingToolsSystemPersistentData& record) {
            return std::ranges::all_of(record.entities.Values(),
                                       [](const FarmingToolPersistentData& tool) { return tool.level >= 0; });
        });
}

}  // namespace Norvane::Kestro
