/*
 * Answers whether conditions on the player's progress hold, with each IsMet drawing on one game
 * system. RecheckedRequirement::Check stores the answer and tells its listener when it is
 * positive; FarmingToolRequirement first tests that the tool exists. The bonus and in-app checks
 * rely on a stored positive answer and then stop asking. An unknown id counts as met in some
 * conditions and as not met in others, so a change must keep the rule of its own class.
 */
#include "game/progression/requirements/requirements.h"

#include "app/purchases/native_store.h"
#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/price_areas/price_areas.h"
#include "game/progression/economy/experience.h"
#include "game/progression/orders/orders.h"
#include "game/shell/farming/farming_tools.h"

namespace Norvane::Kestro {

void BonusRequirementValues::Fields(FieldList& field) {
    field("BonusId", BonusId);
    field("BonusLevel", BonusLevel);
}

void RequirementBonusLevel::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_bonusesSystem);
}

// A bonus that cannot be found does not block. Levels compare as floats, so a wanted 2.5 fails at
// level 2 and passes at 3.
bool RequirementBonusLevel::IsMet() {
    return _satisfied || std::ranges::all_of(_bonusRequirements, [&](const BonusRequirementValues& wanted) {
               const auto bonus = _bonusesSystem->FindBonus(wanted.BonusId);
               return !bonus || static_cast<float>(bonus->Model()->GetLevel()) >= wanted.BonusLevel;
           });
}

void RequirementInAppState::Fields(FieldList& field) {
    field("_inAppIds", _inAppIds);
    field("_shouldBePurchased", _shouldBePurchased);
    field("_satisfiedWithAny", _satisfiedWithAny);
}

void RequirementInAppState::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_inAppSystem);
}

bool RequirementInAppState::IsMet() {
    if (_satisfied) return true;
    // With _shouldBePurchased false, an id matches while it is not bought. For an empty list
    // any_of gives false and all_of gives true.
    const auto matches = [&](const std::string& id) { return _inAppSystem->HasPurchased(id) == _shouldBePurchased; };
    return _satisfiedWithAny ? std::ranges::any_of(_inAppIds, matches) : std::ranges::all_of(_inAppIds, matches);
}

// Overwrites the stored answer each time, and the listener is told at every check that passes, not
// just the first.
bool RecheckedRequirement::Check() {
    _satisfied = IsMet();
    if (_satisfied && _requirementSatisfied) _requirementSatisfied->OnRequirementSatisfied(*this);
    return _satisfied;
}

void RequirementExperienceLevel::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_experienceSystem);
}

// Not met while there is no experience model.
bool RequirementExperienceLevel::IsMet() {
    const auto model = _experienceSystem->Model();
    return model && model->VisualLevel() >= _experienceLevel;
}

void RequirementRewardsClaimed::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_experienceSystem);
}

bool RequirementRewardsClaimed::IsMet() {
    return !_experienceSystem->HasRewardsToClaim();
}

void FarmingToolRequirement::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_farmingToolsSystem);
}

// For an unknown tool it stops here: the stored answer stays as it was and no listener is told.
bool FarmingToolRequirement::Check() {
    return _farmingToolsSystem->Find(_farmingToolId) && RecheckedRequirement::Check();
}

void RequirementFarmingToolAvailable::InjectDependencies(Injector& inject) {
    FarmingToolRequirement::InjectDependencies(inject);
    inject(_farmingToolsQueriesUseCases);
}

bool RequirementFarmingToolAvailable::IsMet() {
    return _farmingToolsQueriesUseCases->AllRequirementFulfilled(_farmingToolId);
}

void RequirementFarmingToolLevel::Fields(FieldList& field) {
    FarmingToolRequirement::Fields(field);
    field("_farmingToolLevel", _farmingToolLevel);
}

// Needs a tool that exists; Check makes sure of that before it calls here.
bool RequirementFarmingToolLevel::IsMet() {
    return _farmingToolsSystem->Find(_farmingToolId)->Model().Level() >= _farmingToolLevel;
}

void RequriementIsPriceAreaActive::InjectDependencies(Injector& inject) {
    RequirementBase::InjectDependencies(inject);
    inject(_priceAreaSystem);
}

// An unknown area is passed over. A known one needs a visual that is active together with its
// parents.
bool RequriementIsPriceAreaActive::IsMet() {
    return std::ranges::all_of(_priceAreaIds, [&](const std::string& id) {
        const auto area = _priceAreaSystem->Find(id);
        return !area || (area->Visual() && area->Visual()->GetSceneObject().IsActiveInHierarchy());
    });
}

void RotatingOrderActiveRequirement::InjectDependencies(Injector& inject) {
    inject(_rotatingOrdersService);
}

// Holds from the moment the order becomes current, before its time starts to run.
bool RotatingOrderActiveRequirement::IsMet() {
    return _rotatingOrdersService->CurrentCityOrder() != nullptr;
}

void RegisterRequirementsTypes(TypeRegistry& types) {
    types.Add<RequirementBonusLevel, RequirementInAppState, RequirementExperienceLevel, RequirementRewardsClaimed,
              RequirementFarmingToolAvailable, RequirementFarmingToolLevel, RequriementIsPriceAreaActive,
              RotatingOrderActiveRequirement>();
}

}  // namespace Norvane::Kestro
