/*
 * Carries out the effects that follow a completed price area, each in the Run of a component on
 * the area's object. Experience and rewards start from the object's unique id, look up the area's
 * definition by it, and turn its requirements or reward list into amounts to hand out. The other
 * effects pass a configured value or a plain signal to an injected system. The components share no
 * fields, but the interstitial reads the experience system that the experience effect has changed,
 * so their order matters.
 */
#include "game/progression/economy/consequences.h"

#include "framework/core/employees/employees.h"
#include "framework/core/vips/vip_area_behaviours.h"
#include "game/contracts/ui_system.h"
#include "game/progression/ads/video.h"
#include "game/progression/economy/experience.h"
#include "game/progression/economy/reward_pickups.h"
#include "game/progression/orders/goals.h"
#include "game/shell/game/static_tables.h"
#include "game/shell/production/price_areas.h"
#include "kernel/analytics/analytics.h"

namespace Norvane::Kestro {

namespace {

std::string UniqueIdOf(const Component& component) {
    return component.GetObject().RequireComponent<Zandor::IUniqueIdProvider>().GetUniqueId();
}

// The id must belong to an area that the system knows, since Require does not let a missing one
// through.
std::shared_ptr<Zandor::IPriceAreaStaticModel> DefinitionOf(const Zandor::IPriceAreaSystem& areas,
                                                            std::string_view id) {
    return Require(areas.Find(id)).Model()->StaticModel();
}

}  // namespace

void PriceAreaExperienceConsequence::InjectDependencies(Injector& inject) {
    inject(_experienceSystem, _priceAreaSystem, _staticModel, _experienceParticles);
}

void PriceAreaExperienceConsequence::Run() {
    const std::string id = UniqueIdOf(*this);
    const auto definition = DefinitionOf(*_priceAreaSystem, id);
    double sum = 0;
    for (const auto& requirement : definition->Requirements()) {
        const auto product = _staticModel->products.Get(requirement.ProductID);
        // The fraction is dropped for each requirement, not once for the sum: two requirements
        // worth 1.5 each give 1 + 1 = 2, not 3.
        if (product) sum += std::trunc(requirement.TotalRequiredAmount * product->experience);
    }
    const int total = SaturatingCast(sum);
    // An area worth less than one point adds nothing and starts no particles.
    if (total < 1) return;
    _experienceSystem->AddExperience(total);
    _experienceParticles->AddExperienceProgress(id, total);
}

void PriceAreaRewardsConsequence::InjectDependencies(Injector& inject) {
    inject(_pickups, _priceAreaSystem);
}

void PriceAreaRewardsConsequence::Run() {
    const auto definition =
        std::dynamic_pointer_cast<IKestroPriceAreaStaticModel>(DefinitionOf(*_priceAreaSystem, UniqueIdOf(*this)));
    // A definition without the game's own reward list is passed over quietly.
    if (!definition) return;
    for (const auto& [reward, amount] : definition->Rewards()) {
        if (amount >= 1) LaunchReward(*_pickups, reward, amount, GetTransform());
    }
}

void PriceAreaShowInterstitialConsequence::InjectDependencies(Injector& inject) {
    inject(_experienceSystem, _videoSystem);
}

Routine PriceAreaShowInterstitialConsequence::TryShowInterstitial() {
    // Asked before the wait, because a level-up applied meanwhile would hide the answer: 120
    // experience against 100 needed is due now, but with 20 left afterwards it may no longer be.
    if (_experienceSystem->CanLevelUp(0)) co_return;
    co_await Seconds(_tryShowInterstitialDelay);
    _videoSystem->TryShowInterstitial(VideoConstants::kPriceAreaCompletedContext,
                                      Guarded(this, [this] { OnVideoWatched(); }));
}

void ConsequenceSendCompletedPriceAreaAnalytic::InjectDependencies(Injector& inject) {
    inject(_analytics);
}

void ConsequenceSendCompletedPriceAreaAnalytic::Run() {
    const auto* idProvider = GetComponent<Zandor::IUniqueIdProvider>();
    // Unlike the experience and the rewards, which require an id, an object without one just sends
    // no event.
    if (!idProvider) return;
    _analytics->SendEvent(Core::DesignEvent("BUILD_" + idProvider->GetUniqueId(), {}, {"PriceArea", "Completed"}));
}

void ConsequenceTryHireUniqueEmployee::Fields(FieldList& field) {
    field("employeeType", _employeeType);
    field("employeeSpawnPoint", _employeeSpawnPoint);
}

void ConsequenceTryHireUniqueEmployee::InjectDependencies(Injector& inject) {
    inject(_employeesSystem, _charactersSystem);
}

void ConsequenceTryHireUniqueEmployee::Run() {
    // Counts characters of the type however they came to exist, so running this again does not
    // hire a second one.
    if (!_charactersSystem->GetCharactersByType(_employeeType).empty()) return;
    // Hiring may yield nobody, and then there is no one to place.
    if (const auto employee = _employeesSystem->HireEmployee(_employeeType)) {
        employee->SetSpawnPoint((_employeeSpawnPoint ? *_employeeSpawnPoint : GetTransform()).Position());
    }
}

void ConsequenceEnableVipAreas::Fields(FieldList& field) {
    field("vipAreas", _vipAreas);
}

void ConsequenceEnableVipAreas::Run() {
    for (const auto& area : _vipAreas) area->Enable();
}

void ConsequenceRefreshMainMenuAlerts::InjectDependencies(Injector& inject) {
    inject(_uiSystem);
}

void ConsequenceRefreshMainMenuAlerts::Run() {
    // There may be no main menu at the moment, and then the refresh is dropped, not kept for
    // later.
    if (IMainMenuController* mainMenu = _uiSystem->MainMenu()) mainMenu->RefreshAlerts();
}

void ConsequenceSendProgressGoal::InjectDependencies(Injector& inject) {
    inject(_goalsSystem);
}

void ConsequenceSendProgressGoal::Run() {
    _goalsSystem->SendGoal(_goalId);
}

void RegisterPriceAreaConsequencesTypes(TypeRegistry& types) {
    types.Add<PriceAreaExperienceConsequence, PriceAreaRewardsConsequence, PriceAreaShowInterstitialConsequence,
              ConsequenceSendCompletedPriceAreaAnalytic, ConsequenceTryHireUniqueEmployee, ConsequenceEnableVipAreas,
              ConsequenceRefreshMainMenuAlerts, ConsequenceSendProgressGoal>();
}

}  // namespace Norvane::Kestro
