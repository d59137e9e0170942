/*
 * Implements the VIP offers. The factory turns each table row of a known type into a controller,
 * whose hooks decide whether the offer may start, what amount it carries and what a claim gives.
 * The events emitter passes activation, dismissal and timeout on to the world areas and, for
 * listed rows, to the UI. Money amounts come from a separate table searched by city and level. The
 * hooks use services filled by injection, so injection has to come first.
 */
#include "game/progression/economy/vips.h"

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/ui_event_listener.h"
#include "framework/core/vips/vip_services.h"
#include "framework/world/characters/characters.h"
#include "game/progression/economy/experience.h"
#include "game/progression/economy/managers.h"
#include "game/progression/economy/reward_pickups.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/static_tables.h"
#include "game/shell/production/selling.h"
#include "platform/io/preferences.h"

namespace Norvane::Kestro {

namespace {

// The cast throws for a controller that is not an IKestroBaseVipController; those made by
// KestroVipsFactory all are.
bool AppearsInUI(const Zandor::IVipController& vip) {
    return dynamic_cast<const IKestroBaseVipController&>(vip).StaticModel().ShouldAppearInUI();
}

}  // namespace

std::string VipStaticModel::Id() const {
    return _record->id;
}

std::string VipStaticModel::Type() const {
    return _record->type;
}

int VipStaticModel::DelayBetweenActivations() const {
    return _record->delay_between_activations;
}

std::string VipStaticModel::Reward() const {
    return _record->reward;
}

// What the number means depends on the row's type: 300 is 300 units for a product that is dropped,
// but 300 seconds for a timed bonus. Money rewards do not use it.
int VipStaticModel::RewardAmount() const {
    return _record->amount;
}

std::string VipStaticModel::ClaimResource() const {
    return _record->claim_resource_type;
}

int VipStaticModel::ClaimAmount() const {
    return _record->claim_resource_amount;
}

bool VipStaticModel::ShouldAppearInUI() const {
    return _record->ui_visible;
}

void ResourceVipController::InjectDependencies(Injector& inject) {
    KestroBaseVipController::InjectDependencies(inject);
    inject(_moneyRewardService, _charactersSystem, _pickups);
}

void ResourceVipController::CalculateInternal() {
    // Money is worked out from the player's progress, other products from the row. The result is
    // stored with SetAmount and read back by ClaimInternal, so a claim pays the stored amount
    // instead of drawing a new random one.
    const bool givesMoney = StaticModel().Reward() == kMoneyProduct;
    SetAmount(givesMoney ? _moneyRewardService->CalculateMoneyReward() : StaticModel().RewardAmount());
}

void ResourceVipController::ClaimInternal() {
    // With no player character in the list, at(0) throws and nothing is dropped.
    const auto player = _charactersSystem->GetCharactersByType("PLAYER").at(0);
    LaunchReward(*_pickups, StaticModel().Reward(), Amount(),
                 player->GetTransform(Zandor::ICharacterPositions::CENTER));
}

bool ProductVipController::ShouldActivateInternal() {
    // The presence of the key is what counts, not its value. The key is the VIP's own id, so two
    // rows with the same reward are claimed separately.
    return !GetPreferences().HasKey(Id());
}

void ProductVipController::ClaimInternal() {
    ResourceVipController::ClaimInternal();
    // Written after the reward has been launched, so that a launch that throws does not use up the
    // only claim.
    GetPreferences().SetInt(Id(), std::numeric_limits<int>::max());
}

void TemporalBonusVipController::InjectDependencies(Injector& inject) {
    KestroBaseVipController::InjectDependencies(inject);
    inject(_gameStaticModel, _managersSystem, _bonusesUseCases);
}

void TemporalBonusVipController::ClaimInternal() {
    const std::string bonusId = StaticModel().Reward();
    const auto seconds = static_cast<float>(StaticModel().RewardAmount());
    // A bonus that is already running is extended, so a claim of 300 asks it for 300 more seconds
    // instead of creating a second bonus under the same id.
    if (const auto running = _bonusesUseCases->TryGetBonus<Zandor::ITimedBonusController>(bonusId)) {
        running->AddDuration(seconds);
    } else {
        _bonusesUseCases->CreateTimedBonus(bonusId, bonusId, seconds, 1);
    }
}

bool TemporalBonusVipController::HasManagerWithSameBonus() const {
    const auto givesIt = [&](const auto& manager) {
        return manager->IsHired() && TypeOfBonus(manager->EffectId()) == _bonusType;
    };
    // The test of _bonusType must come first. Without it, a reward of unknown type would equal the
    // unknown type of a manager's effect, as two empty optionals compare equal, and that manager
    // would seem to give the same bonus.
    return _bonusType &&
           std::ranges::any_of(_managersSystem->FindManagersOfType(ManagersConstants::kBonusType), givesIt);
}

std::optional<std::string> TemporalBonusVipController::TypeOfBonus(std::string_view bonusId) const {
    const auto record = _gameStaticModel->bonuses.Get(bonusId);
    return record ? std::optional(record->type) : std::nullopt;
}

void GoldenToolVipController::InjectDependencies(Injector& inject) {
    KestroBaseVipController::InjectDependencies(inject);
    inject(_farmingToolsSystem, _vipsSystem);
}

bool GoldenToolVipController::ShouldActivateInternal() {
    // An id that matches no tool keeps the offer from starting, as does a tool that is golden
    // already.
    const auto tool = _farmingToolsSystem->Find(StaticModel().Reward());
    return tool && !tool->IsGolden();
}

void GoldenToolVipController::ClaimInternal() {
    Require(_farmingToolsSystem->Find(StaticModel().Reward())).SetGoldenTemporary(StaticModel().RewardAmount());
    const auto isOfferingGold = [](IVipController& vip) {
        return dynamic_cast<GoldenToolVipController*>(&vip) && vip.State() == Zandor::eVipState::ACTIVE;
    };
    // The filter looks at the kind of offer and its state, not at the tool, so active offers for
    // other tools are dismissed too.
    for (const auto& vip : _vipsSystem->GetVips(isOfferingGold)) vip->Dismiss();
}

void LevelUpBonusVipController::InjectDependencies(Injector& inject) {
    KestroBaseVipController::InjectDependencies(inject);
    inject(_bonusesSystem);
}

bool LevelUpBonusVipController::ShouldActivateInternal() {
    const auto bonus = _bonusesSystem->FindBonus(StaticModel().Reward());
    return bonus && bonus->CanLevelUp();
}

void LevelUpBonusVipController::ClaimInternal() {
    // The bonus is looked up again at the claim; if it is not found, the claim does nothing.
    if (const auto bonus = _bonusesSystem->FindBonus(StaticModel().Reward())) bonus->LevelUp();
}

void KestroVipsFactory::InjectDependencies(Injector& inject) {
    inject(_container, _staticModel);
}

Zandor::VipList KestroVipsFactory::CreateVips() {
    Zandor::VipList vips;
    for (const auto& [id, record] : _staticModel->vips) {
        // Rows whose type has no controller give null and are left out, so the list can be shorter
        // than the table.
        if (auto vip = CreateVip(VipStaticModel(record))) vips.push_back(std::move(vip));
    }
    return vips;
}

std::shared_ptr<Zandor::IVipController> KestroVipsFactory::CreateVip(const VipStaticModel& staticModel) {
    const std::string type = staticModel.Type();
    if (type == KestroVipConstants::kTypeResource) return _container->Create<ResourceVipController>(staticModel);
    if (type == KestroVipConstants::kTypeProduct) return _container->Create<ProductVipController>(staticModel);
    if (type == KestroVipConstants::kTypeBonus) return _container->Create<TemporalBonusVipController>(staticModel);
    if (type == KestroVipConstants::kTypeGoldenTool) return _container->Create<GoldenToolVipController>(staticModel);
    if (type == KestroVipConstants::kTypeLevelUpBonus)
        return _container->Create<LevelUpBonusVipController>(staticModel);
    // The comparisons above are exact, so a type in another case, such as "Bonus", also ends here.
    return nullptr;
}

void KestroVipsEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_uiListener, _vipAreaService);
}

void KestroVipsEventsEmitter::OnVipActivated(Zandor::IVipController& vip) {
    if (AppearsInUI(vip)) _uiListener->VipActivated(vip.Id());
    // The areas in the world follow each VIP, including those whose row keeps them out of the UI.
    _vipAreaService->ShowVipAreas(vip.Id());
}

void KestroVipsEventsEmitter::OnVipDismissed(Zandor::IVipController& vip) {
    if (AppearsInUI(vip)) _uiListener->VipDismissed(vip.Id());
    _vipAreaService->HideVipAreas(vip.Id());
}

void KestroVipsEventsEmitter::OnVipTimeout(Zandor::IVipController& vip) {
    // Areas are hidden just as for a dismissal, but the UI gets a separate event and can tell the
    // two apart.
    if (AppearsInUI(vip)) _uiListener->VipTimedOut(vip.Id());
    _vipAreaService->HideVipAreas(vip.Id());
}

void VipMoneyRewardService::InjectDependencies(Injector& inject) {
    inject(_staticModel, _citiesSystem, _experienceSystem);
}

int VipMoneyRewardService::CalculateMoneyReward() {
    const int city = _citiesSystem->CurrentCityLevel();
    const int level = Require(_experienceSystem->Model()).Level();
    const VipMoneyRewardsStaticModel* reached = nullptr;
    // Picks the last row of the current city whose level the player has reached. With rows at
    // levels 1, 5 and 10 and a player at level 7, rows 1 and 5 are taken in turn and row 10 ends
    // the search, so row 5 applies. This relies on the table yielding a city's rows by rising
    // level: a higher one placed early would hide the rest.
    for (const auto& [id, row] : _staticModel->vipMoneyRewards) {
        if (row->city != city) continue;
        if (row->level > level) break;
        reached = row.get();
    }
    // No row is reached when the city has none, or when its first one asks for a higher level than
    // the player has.
    if (reached) return GetRandom().Range(reached->min_amount, reached->max_amount);
    Log::Error("#VIPS# Cannot find reward for money vip - City {} Level {}", city, level);
    return 0;
}

void VipsDomainInstaller::Install(Container& container) {
    container.Single<Zandor::VipAreaService, Zandor::IVipAreaService>();
    // One object is bound under both interfaces, so the game and the framework work on the same
    // set of VIPs.
    container.Single<KestroVipsSystem, IKestroVipsSystem, Zandor::IVipsSystem>();
}

void VipsServicesInstaller::Install(Container& container) {
    container.Single<KestroVipsDataProvider, Zandor::IVipsDataProvider>();
    container.Single<Zandor::VipsTutorialsService, Zandor::IVipsTutorialsService>();
    container.Single<KestroVipsFactory, Zandor::IVipsFactory>();
    container.Single<KestroVipsEventsEmitter, Zandor::IVipsEventsEmitter>();
    container.Single<VipMoneyRewardService, IVipMoneyRewardService>();
}

void VipsModuleInstaller::Install(Container& container) {
    InstallLayers<VipsDomainInstaller, VipsServicesInstaller, VipsUseCasesInstaller, Zandor::VipsUseCasesInstaller>(
        container);
}

}  // namespace Norvane::Kestro
