/*
 * Turns the farming spots near a character into an animation and, on its hits, into damage. The
 * added and removed callbacks keep the list of near spots, Tick starts or stops farming from that
 * list, and a hit goes through the same list for the spots that suit the current tool. That tool's
 * type is shared state: it names the animation flag, selects the stats and filters the spots.
 * Initialize must come first, since the character it stores is used by the rest.
 */
#include "game/shell/characters/farming_processor.h"

#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {
namespace {

bool IsActive(const Zandor::FarmingSpotPointer& spot) {
    return spot->State() == Zandor::eFarmingSpotState::ACTIVE;
}

const std::string& ToolTypeOf(const Zandor::IFarmingSpotController& spot) {
    return spot.Model().StaticModel().ToolType();
}

// A probability of 0.3 succeeds on a draw of 0.2 and fails on 0.5.
bool Chance(float probability) {
    return probability >= GetRandom().Value();
}

}  // namespace

void KestroCharacterFarmingProcessor::Initialize(Zandor::ICharacterController& character) {
    _spotsNear.clear();
    _character = AsKestroCharacter(character);
}

void KestroCharacterFarmingProcessor::Tick(float) {
    if (_spotsNear.empty()) {
        if (_isFarming) StopFarming();
        return;
    }
    const Zandor::IFarmingSpotController* spot = FirstActiveSpot();
    // A walking character neither starts farming nor changes tool, and farming already under way
    // goes on.
    if (!spot || _character->Navigator()->IsMoving()) return;
    if (!_isFarming) {
        StartFarming(*spot);
    } else if (!HasCorrectToolSelected()) {
        // Only stops; a later tick then finds _isFarming false and starts with the first active
        // spot's tool.
        StopFarming();
    }
}

void KestroCharacterFarmingProcessor::OnCharacterFarmingHit() {
    if (_playHaptics) UI::HapticsSystem::MediumFeedback();
    // Goes over a copy, so the loop stays valid if damage leads to OnFarmingSpotRemoved, which
    // erases from _spotsNear.
    for (const Zandor::FarmingSpotPointer& spot : std::vector(_spotsNear)) {
        if (ToolTypeOf(*spot) != _farmingTool) continue;
        const ICharacterStats& stats = *_character->Stats();
        const bool critical = Chance(stats.GetToolCriticalProbability(_farmingTool));
        // With a power of 2, a critical hit deals 2 * 100 = 200. The draw is made anew for each
        // spot.
        const float damage = stats.GetToolPower(_farmingTool) * (critical ? kCriticalDamageFactor : 1);
        const int multiplier = CalculateBreakMultiplier(_farmingTool);
        if (spot->CanApplyDamage(damage)) spot->ApplyDamage(damage, critical, multiplier);
    }
    if (_isFarming && !FirstActiveSpot()) StopFarming();
}

void KestroCharacterFarmingProcessor::OnFarmingSpotAdded(std::string_view id) {
    if (auto spot = _farmingSpotsSystem->Find(id)) _spotsNear.push_back(std::move(spot));
}

void KestroCharacterFarmingProcessor::OnFarmingSpotRemoved(std::string_view id) {
    const auto found = std::ranges::find(_spotsNear, _farmingSpotsSystem->Find(id));
    if (found != _spotsNear.end()) _spotsNear.erase(found);
}

const Zandor::IFarmingSpotController* KestroCharacterFarmingProcessor::FirstActiveSpot() const {
    const auto found = std::ranges::find_if(_spotsNear, IsActive);
    return found == _spotsNear.end() ? nullptr : found->get();
}

bool KestroCharacterFarmingProcessor::HasCorrectToolSelected() const {
    return std::ranges::any_of(_spotsNear,
                               [&](const auto& spot) { return IsActive(spot) && ToolTypeOf(*spot) == _farmingTool; });
}

void KestroCharacterFarmingProcessor::StartFarming(const Zandor::IFarmingSpotController& spot) {
    _farmingTool = ToolTypeOf(spot);
    _character->KestroAnimations()->SetFarmingSpeed(_character->Stats()->GetToolSpeed(_farmingTool));
    _character->KestroAnimations()->SetActiveTool(_farmingTool);
    SetFarming(true);
}

void KestroCharacterFarmingProcessor::SetFarming(bool farming) {
    // The flag is named after _farmingTool, so the tool must stay the same until the flag is
    // switched off again.
    _character->Animations()->SetBool("Farming_" + _farmingTool, farming);
    _isFarming = farming;
}

int KestroCharacterFarmingProcessor::CalculateBreakMultiplier(std::string_view toolType) const {
    const ICharacterStats& stats = *_character->Stats();
    const bool extra = Chance(stats.GetToolExtraProbability(toolType));
    // Ranges from 1 to 3: a golden tool with a lucky draw gives 1 + 1 + 1 = 3.
    return 1 + (stats.HasGoldenTool(toolType) ? 1 : 0) + (extra ? 1 : 0);
}

}  // namespace Norvane::Kestro
