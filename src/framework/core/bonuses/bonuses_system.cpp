/*
 * Keeps the live bonuses in two ordered maps, one for permanent and one for timed, and answers
 * queries on them. Creation and loading both go through Add, which looks up the definition, has
 * the factories build model and controller, and picks the map. An id is unique across both maps,
 * because Find searches the two before anything is added. Tick runs the timed ones down and
 * removes the inactive ones through RemoveBonus, which also tells the events emitter.
 * BonusesUseCases sits on top, holds no bonuses itself and combines these calls.
 */
#include "framework/core/bonuses/bonuses_system.h"

namespace Norvane::Zandor {

// BonusID is a copy of its own, so a handler can read it after the string behind the view has
// gone.
BonusIDDuplicatedException::BonusIDDuplicatedException(std::string_view bonusID)
    : std::runtime_error(fmt::format("There is already a bonus with id {}", bonusID)), BonusID(bonusID) {}

void BonusesSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("bonuses", bonuses);
}

void BonusesSystem::InjectDependencies(Injector& inject) {
    inject(_staticModelsService, _eventsEmitter, _controllersFactory, _modelsFactory);
}

BonusList BonusesSystem::PermanentBonuses() const {
    // The returned list is a snapshot: adding or removing a bonus later does not change it, but
    // the controllers in it are shared with the registry.
    const auto bonuses = _bonuses.Values();
    return {bonuses.begin(), bonuses.end()};
}

std::vector<std::shared_ptr<ITimedBonusController>> BonusesSystem::TimedBonuses() const {
    const auto bonuses = _timedBonuses.Values();
    return {bonuses.begin(), bonuses.end()};
}

// Empties both maps without emitting deactivation events. Initialize runs this as well, so the
// system starts with no bonuses.
void BonusesSystem::Dispose() {
    _bonuses.Clear();
    _timedBonuses.Clear();
}

void BonusesSystem::Tick(float deltaTime) {
    // Ids are collected first because RemoveBonus erases from the map that the loop is walking,
    // which would break the iteration.
    std::vector<std::string> expired;
    for (const auto& [id, bonus] : _timedBonuses) {
        bonus->Tick(deltaTime);
        if (!bonus->Model()->IsActive()) expired.push_back(id);
    }
    for (const std::string& id : expired) RemoveBonus(id);
}

std::shared_ptr<IBonusController> BonusesSystem::CreateBonus(std::string_view bonusID, std::string_view staticModelID,
                                                             int defaultLevel, float totalDuration) {
    // Checked before Add, so a duplicate id throws without building anything, whether the existing
    // bonus is permanent or timed.
    if (Find(bonusID)) throw BonusIDDuplicatedException(bonusID);
    const auto bonus = Add(bonusID, staticModelID, defaultLevel, totalDuration);
    // The bonus is already in its map when the event goes out, so a listener can find it by id.
    // LoadPersistentData calls Add directly and so does not emit this event.
    if (bonus && bonus->Model()->IsActive()) _eventsEmitter->OnBonusActivated(*bonus);
    return bonus;
}

BonusList BonusesSystem::FindAllBonusesOfType(std::string_view bonusType) const {
    BonusList found;
    for (const auto& [id, bonus] : _bonuses) {
        if (bonus->Model()->GetBonusType() == bonusType) found.push_back(bonus);
    }
    for (const auto& [id, bonus] : _timedBonuses) {
        // A timed bonus that has become inactive stays in the map until Tick removes it, hence the
        // extra check.
        if (bonus->Model()->IsActive() && bonus->Model()->GetBonusType() == bonusType) found.push_back(bonus);
    }
    return found;
}

void BonusesSystem::RemoveBonus(std::string_view bonusID) {
    // This shared pointer keeps the bonus alive after its map lets go of it, for the event and
    // Dispose below.
    const auto bonus = Find(bonusID);
    if (!bonus) return;
    if (!_bonuses.Remove(bonusID)) _timedBonuses.Remove(bonusID);
    // The order is deliberate in effect: listeners no longer find the id in the registry, yet
    // receive a controller that this method has not disposed yet.
    _eventsEmitter->OnBonusDeactivated(*bonus);
    bonus->Dispose();
}

float BonusesSystem::GetBonusValueAtLevel(std::string_view bonusStaticModelID, int level) const {
    const auto staticModel = _staticModelsService->GetStaticModel(bonusStaticModelID);
    if (!staticModel) {
        Log::Error("#Bonus# Bonus static model {} was not found", bonusStaticModelID);
        return 0;
    }
    // Levels count from 1. With three values, level 3 reads index 2, while levels 0 and 4 are
    // logged and give 0.
    if (level < 1 || level > std::ssize(staticModel->Values())) {
        Log::Error("#Bonus# Bonus static model {} has no level {}", bonusStaticModelID, level);
        return 0;
    }
    return staticModel->Values()[level - 1];
}

std::shared_ptr<SystemPersistentData> BonusesSystem::GenerateDefaultPersistentData() {
    return NewSystemRecord<BonusesSystemPersistentData>(PersistenceID());
}

std::shared_ptr<SystemPersistentData> BonusesSystem::GeneratePersistentData() {
    auto record = NewSystemRecord<BonusesSystemPersistentData>(PersistenceID());
    for (const auto& [id, bonus] : _timedBonuses) record->bonuses.push_back(bonus->GetPersistentData());
    for (const auto& [id, bonus] : _bonuses) record->bonuses.push_back(bonus->GetPersistentData());
    return record;
}

// Merges the record into what is there: a bonus with a saved id is updated in place, a missing one
// is created first, and others are left alone. An id saved twice is therefore loaded twice into
// one bonus instead of throwing.
void BonusesSystem::LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) {
    const auto record = std::dynamic_pointer_cast<BonusesSystemPersistentData>(data);
    if (record) {
        for (const BonusPersistentData& saved : record->bonuses) {
            auto bonus = Find(saved.id);
            if (!bonus) bonus = Add(saved.id, saved.staticModelId, saved.level, saved.totalDuration);
            // Add gives null for an unknown definition; that entry is skipped and the rest still
            // load.
            if (bonus) bonus->LoadPersistentData(saved);
        }
    }
    // Reports only whether the data was a record of this system's type; null data gives false, and
    // skipped entries do not change the result.
    if (onLoadFinished) onLoadFinished(record != nullptr);
}

bool BonusesSystem::IsLoadable(const SystemPersistentData& data) const {
    return IsLoadableAs<BonusesSystemPersistentData>(data, [](const BonusesSystemPersistentData& record) {
        return std::ranges::all_of(record.bonuses, [](const BonusPersistentData& bonus) { return bonus.level >= 0; });
    });
}

std::shared_ptr<BonusController> BonusesSystem::Find(std::string_view bonusID) const {
    if (auto permanent = _bonuses.Get(bonusID)) return permanent;
    return _timedBonuses.Get(bonusID);
}

std::shared_ptr<BonusController> BonusesSystem::Add(std::string_view bonusID, std::string_view staticModelID, int level,
                                                    float totalDuration) {
    auto staticModel = _staticModelsService->GetStaticModel(staticModelID);
    if (!staticModel) {
        Log::Error("#Bonus# Bonus {} with static model {} could not be created. Static model not found", bonusID,
                   staticModelID);
        return nullptr;
    }
    auto model = _modelsFactory->CreateBonusModel(std::string(bonusID), std::move(staticModel), level, totalDuration);
    auto bonus = std::dynamic_pointer_cast<BonusController>(_controllersFactory->CreateBonus(std::move(model)));
    // Initialised before it enters a map, so no lookup through the registry meets an uninitialised
    // bonus.
    Require(bonus).Initialize();
    // The controller's class decides the map, not totalDuration. Timed is tested first because a
    // timed controller is a BonusController too and would otherwise never be ticked.
    if (auto timed = std::dynamic_pointer_cast<TimedBonusController>(bonus)) return _timedBonuses.Add(bonusID, timed);
    return _bonuses.Add(bonusID, bonus);
}

std::shared_ptr<IBonusController> BonusesUseCases::CreateBonus(std::string_view bonusId, std::string_view staticModelID,
                                                               int defaultLevel) {
    return _bonusesSystem->CreateBonus(bonusId, staticModelID, defaultLevel, kPermanentBonus);
}

std::shared_ptr<ITimedBonusController> BonusesUseCases::CreateTimedBonus(std::string_view bonusId,
                                                                         std::string_view staticModelID,
                                                                         float totalDuration, int defaultLevel) {
    // The cast gives null for a permanent bonus, so a duration of 0 or below returns null although
    // the bonus has been registered.
    return std::dynamic_pointer_cast<ITimedBonusController>(
        _bonusesSystem->CreateBonus(bonusId, staticModelID, defaultLevel, totalDuration));
}

float BonusesUseCases::GetBonusValue(std::string_view bonusId) const {
    if (const auto bonus = TryGetBonus(bonusId)) return bonus->GetValue();
    const auto staticModel = _bonusesStaticModelsService->GetStaticModel(bonusId);
    // With no such bonus and a definition holding 2 and 3, the result is 2; with no definition or
    // no values it is 0.
    return staticModel && !staticModel->Values().empty() ? staticModel->Values().front() : 0;
}

std::shared_ptr<IBonusController> BonusesUseCases::CreateOrLevelUp(std::string_view bonusID,
                                                                   std::string_view staticModelId, int defaultLevel,
                                                                   float totalDuration) {
    auto bonus = _bonusesSystem->FindBonus(bonusID);
    if (!bonus) return _bonusesSystem->CreateBonus(bonusID, staticModelId, defaultLevel, totalDuration);
    // For an existing bonus the other arguments are ignored: one at level 2 goes to 3 whatever
    // defaultLevel says.
    bonus->SetLevel(WrappingAdd(bonus->Model()->GetLevel(), 1));
    return bonus;
}

float BonusesUseCases::GetMultipliedValueOfType(std::string_view type) const {
    // Starts at 1, so a type without bonuses leaves a multiplied amount unchanged; values 1.5 and
    // 2 give 3.
    float product = 1;
    for (const auto& bonus : GetAllBonusOfType(type)) product *= bonus->GetValue();
    return product;
}

float BonusesUseCases::GetSumValueOfType(std::string_view type) const {
    float sum = 0;
    for (const auto& bonus : GetAllBonusOfType(type)) sum += bonus->GetValue();
    return sum;
}

void BonusesDomainInstaller::Install(Container& container) {
    // One instance serves both interfaces, so saving and loading work on the same maps that the
    // game changes.
    container.Single<BonusesSystem, IBonusesSystem, IBonusesPersistenceService>();
}

void BonusesUseCasesInstaller::Install(Container& container) {
    container.Single<BonusesUseCases>();
}

}  // namespace Norvane::Zandor
