/*
 * Builds the game's bonus models from the static tables, sells their level ups, and ties three
 * bonuses to each zone. A static model wraps one table record, and the factory picks a permanent
 * or timed model to go with it. A level up runs from ConversorBonusesUseCases or the shortcut
 * component into KesttroBonusesUseCases, which spends the currency first and raises the level only
 * once the spend succeeds. Changes to a bonus go out through KestroBonusEventsEmitter to
 * subscribers, the UI, the requirements and the listeners. Zone bonuses are found by the id that
 * the zone's static model names, so CreateInitialBonuses has to run before their values or level
 * ups are asked for.
 */
#include "game/progression/economy/bonuses.h"

#include "framework/core/components/listeners_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/shared/utils.h"
#include "game/contracts/ui_events.h"
#include "game/progression/requirements/requirements.h"
#include "game/shell/game/static_tables.h"
#include "game/shell/production/zones.h"
#include "platform/text/strings.h"

namespace Norvane::Kestro {

std::string KestroBonusStaticModel::ID() const {
    return _record->id;
}

std::string KestroBonusStaticModel::Type() const {
    return _record->type;
}

// Refers into the record rather than copying, as the two price lists below do, so the result must
// not be kept longer than the record lives.
const std::vector<float>& KestroBonusStaticModel::Values() const {
    return _record->values;
}

const std::vector<float>& KestroBonusStaticModel::LevelUpPrices() const {
    return _record->level_up_prices;
}

const std::vector<std::string>& KestroBonusStaticModel::LevelUpResources() const {
    return _record->level_up_resources;
}

// Null when the static model is of another kind; the price getters below pass the result through
// Require before using it.
std::shared_ptr<IKestroBonusStaticModel> IKestroBonusModel::KestroStaticModel() const {
    return std::dynamic_pointer_cast<IKestroBonusStaticModel>(StaticModel());
}

float IKestroBonusModel::GetLevelUpPrice() const {
    return Zandor::ArrayHelper::GetByLevel(Require(KestroStaticModel()).LevelUpPrices(), PricedLevel());
}

// Reads at the same PricedLevel as GetLevelUpPrice, so the amount and the currency it is paid in
// come from matching entries; the two lists in the record have to be kept in step.
std::string IKestroBonusModel::GetLevelUpResource() const {
    return Zandor::ArrayHelper::GetByLevel(Require(KestroStaticModel()).LevelUpResources(), PricedLevel());
}

void BonusStaticModelsService::InjectDependencies(Injector& inject) {
    inject(_staticModel);
}

// Makes a new wrapper at each call, so two calls with one id give different pointers over the
// table's data. An unknown id is logged and gives null, which the caller has to expect.
std::shared_ptr<Zandor::IBonusStaticModel> BonusStaticModelsService::GetStaticModel(std::string_view id) {
    if (auto record = _staticModel->bonuses.Get(id)) return std::make_shared<KestroBonusStaticModel>(std::move(record));
    Log::Error("#BONUSES# Cannot find bonus static model with id {}", id);
    return nullptr;
}

std::shared_ptr<Zandor::IBonusModel> KestroBonusModelsFactory::CreateBonusModel(
    std::string id, std::shared_ptr<Zandor::IBonusStaticModel> staticModel, int levelAtCreation, float totalDuration) {
    // A duration of zero or less means that the bonus does not run out: 0 gives the plain model,
    // 30 the timed one, which alone is handed the duration.
    if (totalDuration <= 0) return _container->Create<KestroBonusModel>(id, staticModel, levelAtCreation);
    return _container->Create<KestroTimedBonusModel>(id, staticModel, levelAtCreation, totalDuration);
}

void KestroBonusEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_bonusesSystem, _uiEventsListener, _requirementsSystem, _listenersSystem);
}

// Tells of one event in a fixed order: subscribers, UI, requirements, then listeners. Subscribers
// of every bonus of the same type hear it, not only those of the bonus that changed, so someone
// subscribed to one capacity bonus also learns when another of its type alters the total. They are
// handed the bonus that changed, not the one they subscribed to.
template <class UIEvent>
void KestroBonusEventsEmitter::FanOut(Zandor::IBonusController& bonus, Event event, UIEvent uiEvent) {
    const auto model = bonus.Model();
    // A joined copy of both lists, so that a subscriber that adds or removes a bonus does not
    // disturb this loop.
    Zandor::BonusList bonuses = _bonusesSystem->PermanentBonuses();
    std::ranges::copy(_bonusesSystem->TimedBonuses(), std::back_inserter(bonuses));
    for (const auto& other : bonuses) {
        if (other->Model()->GetBonusType() != model->GetBonusType()) continue;
        for (const auto& subscriber : other->SubscribedEventsEmitter()) {
            if (subscriber) std::invoke(event, *subscriber, bonus);
        }
    }
    std::invoke(uiEvent, *_uiEventsListener, model->GetID());
    _requirementsSystem->Notify(KestroRequirementChannels::kBonuses);
    _listenersSystem->PropagateListener<IBonusEventsEmitter>(
        [&](IBonusEventsEmitter& listener) { std::invoke(event, listener, bonus); });
}

void KestroBonusEventsEmitter::OnBonusActivated(Zandor::IBonusController& bonus) {
    FanOut(bonus, &IBonusEventsEmitter::OnBonusActivated, &IBonusEventsListener::OnBonusActivated);
}

void KestroBonusEventsEmitter::OnBonusDeactivated(Zandor::IBonusController& bonus) {
    FanOut(bonus, &IBonusEventsEmitter::OnBonusDeactivated, &IBonusEventsListener::OnBonusDeactivated);
}

void KestroBonusEventsEmitter::OnBonusLevelUpdated(Zandor::IBonusController& bonus) {
    FanOut(bonus, &IBonusEventsEmitter::OnBonusLevelUpdated, &IBonusEventsListener::OnBonusLevelUpdated);
}

void KestroBonusEventsEmitter::OnBonusDurationUpdated(Zandor::IBonusController& bonus) {
    FanOut(bonus, &IBonusEventsEmitter::OnBonusDurationUpdated, &IBonusEventsListener::OnBonusDurationUpdated);
}

void KesttroBonusesUseCases::InjectDependencies(Injector& inject) {
    inject(_bonusesSystem, _currenciesUseCases);
}

bool KesttroBonusesUseCases::CanPurchaseLevelUp(std::string_view bonusId) const {
    const auto bonus = _bonusesSystem->FindBonus(bonusId);
    if (!bonus) {
        Log::Error("#BONUSES# Cannot find bonus with id {}", bonusId);
        return false;
    }
    // Asked before the price, so a bonus that can go no higher is refused without looking up a
    // price for it.
    if (!bonus->CanLevelUp()) return false;
    const auto& model = dynamic_cast<const IKestroBonusModel&>(*bonus->Model());
    return _currenciesUseCases->CanAffordCurrency(model.GetLevelUpResource(), model.GetLevelUpPrice());
}

// Does nothing when the level up cannot be bought, or while an earlier spend for the same bonus is
// unanswered. If it is asked twice before the answer, the first call inserts the id and spends;
// the second finds the id already there and returns, so one level is paid for once.
void KesttroBonusesUseCases::PurchaseLevelUp(std::string_view bonusId) {
    // An owned copy, as the callbacks may run after the caller's view has gone.
    const std::string id(bonusId);
    if (!CanPurchaseLevelUp(id) || !_awaitingSpend.insert(id).second) return;
    const auto& model = dynamic_cast<const IKestroBonusModel&>(*_bonusesSystem->FindBonus(id)->Model());
    const auto onSpent = [this, id] {
        // Cleared before the level rises, so that whoever reacts to the new level can already ask
        // for the next one.
        _awaitingSpend.erase(id);
        // Looked up anew: the bonuses may have been reloaded while the server took its time.
        if (const auto bonus = _bonusesSystem->FindBonus(id)) bonus->LevelUp();
    };
    // Both outcomes take the id out of _awaitingSpend; if the failure left it in, this bonus could
    // not be bought again.
    _currenciesUseCases->SpendCurrency(model.GetLevelUpResource(), model.GetLevelUpPrice(), kBonusesItemType,
                                       model.GetStaticModelID(), Guarded(this, onSpent),
                                       Guarded(this, [this, id] { _awaitingSpend.erase(id); }));
}

eConversorBonus ConversorBonusUtils::ToConversorBonusType(std::string_view name) {
    // Upper-cased to match the enumerators, so "exit_capacity" reads as EXIT_CAPACITY. A name that
    // matches none counts as ENTRY_CAPACITY, without a log.
    return ParseEnum<eConversorBonus>(ToUpper(name)).value_or(eConversorBonus::ENTRY_CAPACITY);
}

void ConversorBonusesUseCases::InjectDependencies(Injector& inject) {
    inject(_zonesSystem, _bonusesSystem, _bonusesUseCases, _purchaseUseCases);
}

std::string ConversorBonusesUseCases::GetZoneBonusId(std::string_view zoneId, eConversorBonus bonusType) const {
    const auto zone = GetZoneStaticModel(zoneId);
    switch (bonusType) {
        case eConversorBonus::ENTRY_CAPACITY: return Require(zone).EntryCapacityBonus();
        case eConversorBonus::EXIT_CAPACITY: return Require(zone).ExitCapacityBonus();
        case eConversorBonus::PROGRESS_SPEED: return Require(zone).ProgressSpeedBonus();
    }
    return {};
}

float ConversorBonusesUseCases::GetConversorBonusValue(std::string_view zoneId, eConversorBonus bonusType) const {
    return _bonusesUseCases->GetBonusValue(GetZoneBonusId(zoneId, bonusType));
}

// Covers all bonuses of the type, where GetConversorBonusValue gives the zone's own alone.
// Capacities are whole items, so a sum of 5.9 counts as 5. Speed values multiply, and the result
// is the share taken off: a product of 0.75 gives 0.25.
float ConversorBonusesUseCases::GetConversorTotalBonusValue(std::string_view zoneId, eConversorBonus bonusType) const {
    const std::string id = GetZoneBonusId(zoneId, bonusType);
    switch (bonusType) {
        case eConversorBonus::ENTRY_CAPACITY:
        case eConversorBonus::EXIT_CAPACITY: return std::trunc(_bonusesUseCases->GetSumValueOfType(id));
        case eConversorBonus::PROGRESS_SPEED: return 1 - _bonusesUseCases->GetMultipliedValueOfType(id);
    }
    return 0;
}

void ConversorBonusesUseCases::LevelUpBonus(std::string_view zoneId, eConversorBonus bonusType) {
    _purchaseUseCases->PurchaseLevelUp(GetZoneBonusId(zoneId, bonusType));
}

void ConversorBonusesUseCases::CreateInitialBonuses(std::string_view zoneId, Zandor::IBonusEventsEmitter& emitter) {
    using enum eConversorBonus;
    for (const eConversorBonus type : {EXIT_CAPACITY, ENTRY_CAPACITY, PROGRESS_SPEED}) {
        // A bonus that already exists is subscribed to as well, not only one made here. A zone
        // that names no bonus for a kind gets null and is passed over.
        if (const auto bonus = InitializeBonus(GetZoneBonusId(zoneId, type))) bonus->SubscribeToEvents(emitter);
    }
}

std::shared_ptr<IKestroZoneStaticModel> ConversorBonusesUseCases::GetZoneStaticModel(std::string_view zoneId) const {
    const auto zone = _zonesSystem->FindZoneById(zoneId);
    return std::dynamic_pointer_cast<IKestroZoneStaticModel>(Require(zone).Model()->StaticModel());
}

// Gives the existing bonus where there is one, so that its level is kept, and else creates it at
// level 1. The static id doubles as the bonus's own id, which is what lets the lookups through
// GetZoneBonusId find it; zones that name the same id share one bonus.
std::shared_ptr<Zandor::IBonusController> ConversorBonusesUseCases::InitializeBonus(std::string_view bonusStaticId) {
    if (bonusStaticId.empty()) return nullptr;
    if (auto bonus = _bonusesSystem->FindBonus(bonusStaticId)) return bonus;
    return _bonusesSystem->CreateBonus(bonusStaticId, bonusStaticId, 1, Zandor::kPermanentBonus);
}

void BonusSettings::Fields(FieldList& field) {
    field("id", id);
    field("icon", icon);
}

// Points into bonusSettings, so the result holds only while that list is unchanged. The first
// entry with the id wins, and null means that there is none.
const BonusSettings* BonusesSettings::GetBonusSettings(std::string_view bonusId) const {
    const auto found = std::ranges::find(bonusSettings, bonusId, &BonusSettings::id);
    if (found != bonusSettings.end()) return &*found;
    Log::Info("Could not find setting for bonus id: {}", bonusId);
    return nullptr;
}

void KestroBonusesShortcuts::Methods(MethodList& method) {
    BonusesShortcuts::Methods(method);
    method("PurchaseBonusLevelUp", [this] { PurchaseBonusLevelUp(); });
}

void KestroBonusesShortcuts::InjectDependencies(Injector& inject) {
    // The base class has dependencies of its own to fill, so its call has to stay, as in Methods
    // above.
    BonusesShortcuts::InjectDependencies(inject);
    inject(_useCases);
}

void KestroBonusesShortcuts::PurchaseBonusLevelUp() {
    _useCases->PurchaseLevelUp(_bonusId);
}

// These are bound to the Zandor interfaces, through which the framework reaches the game's own
// versions; the use cases below are bound as themselves and asked for by class.
void BonusesServicesInstaller::Install(Container& container) {
    container.Single<BonusStaticModelsService, Zandor::IBonusStaticModelsService>();
    container.Single<KestroBonusModelsFactory, Zandor::IBonusModelsFactory>();
    container.Single<Zandor::BonusControllersFactory, Zandor::IBonusControllersFactory>();
    container.Single<KestroBonusEventsEmitter, Zandor::IBonusEventsEmitter>();
}

void BonusesUseCasesInstaller::Install(Container& container) {
    container.Single<ConversorBonusesUseCases>();
    container.Single<KesttroBonusesUseCases>();
}

void BonusesModuleInstaller::Install(Container& container) {
    InstallLayers<Zandor::BonusesDomainInstaller, Zandor::BonusesUseCasesInstaller, BonusesDomainInstaller,
                  BonusesServicesInstaller, BonusesUseCasesInstaller>(container);
}

void RegisterBonusesTypes(TypeRegistry& types) {
    types.Add<KestroBonusesShortcuts>();
}

}  // namespace Norvane::Kestro
