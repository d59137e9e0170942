/*
 * Computes a character's values from shared bonuses and tools and pushes them into its parts.
 * Initialize finds or creates what the character names, subscribes to the bonuses and applies the
 * values once; later bonus events run the same update again. Speed goes to the navigator, capacity
 * to the carried deposit and radius to the pickup collider. Tool values are not pushed but read
 * from the tool's model when asked for.
 */
#include "game/shell/characters/character_stats.h"

#include "platform/physics/physics.h"

namespace Norvane::Kestro {

void CharacterStats::Fields(FieldList& field) {
    field("_speedBonusType", _speedBonusType);
    field("_capacityBonusType", _capacityBonusType);
    field("_extraCapacityBonusId", _extraCapacityBonusId);
    field("_sensorBonusType", _sensorBonusType);
    field("_pickupSensorCollider", _pickupSensorCollider);
    field("_exoskeleton", _exoskeleton);
}

void CharacterStats::InjectDependencies(Injector& inject) {
    inject(_farmingToolsSystem, _bonusesSystem, _bonusesUseCases, _listenersSystem);
}

void CharacterStats::WhenDestroyed() {
    if (_listenersSystem) _listenersSystem->Unsubscribe(*this);
}

void CharacterStats::Initialize(IKestroCharacterController& character) {
    // Both collections start empty, so initialising again does not pile up entries from an earlier
    // character.
    _bonusControllers.clear();
    _tools.Clear();
    _character = character;

    for (const std::string& id : Require(character.StaticModel()).ToolsAccepted()) {
        auto tool = _farmingToolsSystem->Find(id);
        if (!tool) tool = _farmingToolsSystem->Create(id, {{Zandor::DebugDataOf(*this)}});
        if (tool) _tools.Add(tool->Model().StaticModel().ToolType(), tool);
    }
    for (const std::string& id : {_speedBonusType, _capacityBonusType, _extraCapacityBonusId, _sensorBonusType}) {
        // A template drops a bonus by leaving its id empty.
        if (id.empty()) continue;
        // Looked up before it is created, so a second character that names the same bonus joins
        // the existing one and keeps its level.
        auto bonus = _bonusesSystem->FindBonus(id);
        if (!bonus) bonus = _bonusesSystem->CreateBonus(id, id, 1, Zandor::kPermanentBonus);
        if (!bonus) continue;
        bonus->SubscribeToEvents(*this);
        _bonusControllers.push_back(bonus);
    }
    // Applies the current values at once, without waiting for a bonus event; the character set
    // above is what lets the update through.
    UpdateCharacterStats();
}

void CharacterStats::Dispose() {
    // The exchange empties the member before the first unsubscribe, so the loop walks a list that
    // nothing else can reach.
    for (const auto& bonus : std::exchange(_bonusControllers, {})) bonus->UnsubscribeToEvents(*this);
    _character = nullptr;
}

std::vector<ICharacterStats::NameAndKind> CharacterStats::GetStatsWithType() const {
    const std::string kind(CharacterConstants::kStatTypeBonus);
    return {{_speedBonusType, kind}, {_capacityBonusType, kind}, {_sensorBonusType, kind}};
}

bool CharacterStats::HasPurchasedTool(std::string_view toolType) const {
    const auto tool = _tools.Get(toolType);
    // Initialize also creates tools that nobody has bought, so being in the map is not enough:
    // level 0 means known but not owned, level 1 or more means bought.
    return tool && tool->Model().Level() > 0;
}

bool CharacterStats::HasGoldenTool(std::string_view toolType) const {
    const auto tool = _tools.Get(toolType);
    return tool && tool->IsGolden();
}

int CharacterStats::GetDepositCapacity() const {
    return SaturatingCast(_bonusesUseCases->GetSumValueOfType(_capacityBonusType));
}

// Shared by the five getters below, each of which names the model's method to call. A tool type
// the character does not have gives 0 for all of them, the sell multiplier included.
float CharacterStats::ToolValue(std::string_view toolType, float (IFarmingToolModel::*value)() const) const {
    const auto tool = _tools.Get(toolType);
    return tool ? (tool->Model().*value)() : 0;
}

float CharacterStats::GetToolSpeed(std::string_view toolType) const {
    return ToolValue(toolType, &IFarmingToolModel::GetCurrentSpeed);
}

float CharacterStats::GetToolPower(std::string_view toolType) const {
    return ToolValue(toolType, &IFarmingToolModel::GetCurrentPower);
}

float CharacterStats::GetToolSellMultiplier(std::string_view toolType) const {
    return ToolValue(toolType, &IFarmingToolModel::GetCurrentSellMultiplier);
}

float CharacterStats::GetToolExtraProbability(std::string_view toolType) const {
    return ToolValue(toolType, &IFarmingToolModel::GetCurrentExtraProbability);
}

float CharacterStats::GetToolCriticalProbability(std::string_view toolType) const {
    return ToolValue(toolType, &IFarmingToolModel::GetCurrentCriticalProbability);
}

// It is among the listeners from before its character is initialised until after that is disposed.
void CharacterStats::UpdateCharacterStats() {
    if (!_character) return;
    _character->Navigator()->SetSpeedMultiplier(GetSpeedStat());
    _character->Deposit()->SetMaxCapacity(GetDepositCapacity());
    _pickupSensorCollider->SetRadius(GetMaterialSensorRadius());
    if (_exoskeleton) {
        // Looked up at each update, since this bonus may not exist yet; until it does, the
        // exoskeleton is hidden.
        const auto bonus = _bonusesSystem->FindBonus(kManagerPlayerSpeedBonus);
        _exoskeleton->SetActive(bonus && bonus->Model()->IsActive());
    }
}

void CharacterStats::RefreshGoldenTool(std::string_view toolType) {
    // Passes on the type alone. The animations then ask HasGoldenTool for the state and decide
    // whether that tool is in the hand at all.
    if (_character) _character->KestroAnimations()->RefreshGoldenTool(toolType);
}

}  // namespace Norvane::Kestro
