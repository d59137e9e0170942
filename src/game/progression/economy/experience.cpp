/*
 * Keeps the player's experience and level, collects the rewards of levels passed, and tells the
 * rest of the game about it. The repository builds a group of levels from the tables, and the
 * system wraps it in a model that Initialize must create before experience can be added. Adding
 * experience never changes the level: CheckIfLevelUp does that, one level a call, and stores the
 * rewards until they are marked as claimed. The emitter then refreshes the header, calls the
 * level-up listeners and notifies the requirements.
 */
#include "game/progression/economy/experience.h"

#include "framework/core/components/listeners_system.h"
#include "framework/core/price_areas/price_areas.h"
#include "game/contracts/ui_system.h"
#include "game/progression/ads/video.h"
#include "game/progression/guidance/tutorials.h"
#include "game/progression/requirements/requirements.h"
#include "game/shell/game/static_tables.h"
#include "platform/di/layers.h"

namespace Norvane::Kestro {

const IExperienceLevelStaticModel& ExperienceModel::LevelStaticModel() const {
    // The outer max keeps the index from going negative. With a maximum of 5, level 7 reads entry
    // 4; with no levels the index is 0 and at() throws, so callers here ask IsAtMaxLevel first.
    return Require(_group.Levels.at(std::max(0, std::min(_level, MaxLevel() - 1))));
}

void ExperienceSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("groupId", groupId);
    field("level", level);
    field("experience", experience);
    field("rewardsToClaim", rewardsToClaim);
}

void ExperienceSystem::Initialize(std::string_view experienceGroupId) {
    // Naming the current group again keeps its progress and unclaimed rewards; another group
    // starts afresh and drops both.
    if (_model && _model->GroupId() == experienceGroupId) return;
    const auto group = _repository->GetExprienceGroupStaticModel(experienceGroupId);
    // A group that the tables lack has no levels, so the city can still be played and left.
    _model = std::make_shared<ExperienceModel>(group ? *group
                                                     : ExperienceGroupStaticModel{std::string(experienceGroupId), {}});
    _rewardsToClaim.Clear();
}

void ExperienceSystem::AddExperience(int amount) {
    ExperienceModel& model = Require(_model);
    // Added as doubles so that the sum cannot overflow an int before it is clamped.
    model.SetExperience(SaturatingCast(static_cast<double>(model.Experience()) + amount));
    _emitter->OnExperienceAdded(model, amount);
}

std::shared_ptr<ExperienceSystemPersistentData> ExperienceSystem::GeneratePersistentData() const {
    auto data = std::make_shared<ExperienceSystemPersistentData>();
    // Before Initialize there is nothing to save, and the record keeps its defaults.
    if (!_model) return data;
    data->groupId = _model->GroupId();
    data->level = _model->Level();
    data->experience = _model->Experience();
    data->rewardsToClaim = _rewardsToClaim;
    return data;
}

void ExperienceSystem::LoadPersistentData(const ExperienceSystemPersistentData* data) {
    if (!data || data->groupId.value_or("").empty()) return;
    // Has to come before the rewards are restored, as switching groups clears them.
    Initialize(*data->groupId);
    _model->SetLevel(data->level);
    _model->SetExperience(data->experience);
    _rewardsToClaim = data->rewardsToClaim;
}

void ExperienceSystem::SetRewardsAsClaimed() {
    _rewardsToClaim.Clear();
    _emitter->OnRewardsClaimed();
}

// Moves up one level at most, however much experience there is. With 250 held and 100 needed, 150
// carries over, and another call is needed to test it against the next level.
void ExperienceSystem::CheckIfLevelUp(double cacheAmount) {
    if (!CanLevelUp(cacheAmount)) return;
    // Taken before SetLevel, because both the rewards and the price are those of the level being
    // left.
    const IExperienceLevelStaticModel& levelLeft = _model->LevelStaticModel();
    for (const auto& [reward, amount] : levelLeft.Rewards) _rewardsToClaim[reward] += amount;
    _model->SetLevel(_model->Level() + 1);
    // On reaching the last level the experience is kept whole, with no further level to count
    // towards.
    if (!_model->IsAtMaxLevel()) _model->SetExperience(_model->Experience() - levelLeft.ExperienceNeeded);
    _emitter->OnLevelUp(*_model);
}

bool ExperienceSystem::CanLevelUp(double cacheAmount) const {
    if (!_model || _model->IsAtMaxLevel()) return false;
    // The cached amount is held back from the test alone: 105 experience with 10 cached counts as
    // 95 and misses a need of 100. Halves round to the even number, so 2.5 holds back 2.
    return _model->Experience() - RoundHalfEven(cacheAmount) >= _model->LevelStaticModel().ExperienceNeeded;
}

void ExperienceRepository::InjectDependencies(Injector& inject) {
    inject(_staticModel);
}

std::shared_ptr<IExperienceGroupStaticModel> ExperienceRepository::GetExprienceGroupStaticModel(
    std::string_view experienceGroupId) {
    const auto record = _staticModel->experienceGroups.Get(experienceGroupId);
    if (!record) {
        Log::Error("#EXPERIENCE# Cannot find group static model with id {}", experienceGroupId);
        return nullptr;
    }
    auto group = std::make_shared<ExperienceGroupStaticModel>();
    group->Id = record->id;
    // A level that the table lacks still takes its place as a null entry, so later levels keep
    // their index; reading that entry fails in LevelStaticModel.
    for (const std::string& level : record->levels) group->Levels.push_back(GetExprienceLevelStaticModel(level));
    return group;
}

std::shared_ptr<IExperienceLevelStaticModel> ExperienceRepository::GetExprienceLevelStaticModel(
    std::string_view experienceLevelId) {
    const auto record = _staticModel->experienceLevels.Get(experienceLevelId);
    if (!record) {
        Log::Error("#EXPERIENCE# Cannot find level static model with id {}", experienceLevelId);
        return nullptr;
    }
    return std::make_shared<ExperienceLevelStaticModel>(record->id, record->experience,
                                                        PairUp(record->rewards, record->amounts));
}

void ExperienceEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_uiSystem, _levelUpListeners, _requirementsSystem, _listenersSystem, _videoSystem, _tutorialsSystem);
}

void ExperienceEventsEmitter::OnLevelUp(const IExperienceModel& model) {
    _uiSystem->Header().RefreshLevel();
    _uiSystem->Header().RefreshLevelProgressBar();
    _levelUpListeners->OnLevelUp(model);
    _requirementsSystem->Notify(KestroRequirementChannels::kExperience);
    // Detached, so the delay does not hold up the caller. The price area's own interstitial stands
    // back for this one.
    StartDetached(TryShowInterstitial());
}

Routine ExperienceEventsEmitter::TryShowInterstitial() {
    // The constant is in milliseconds; dividing by 1000.0 keeps fractions, so 1500 would wait 1.5
    // seconds.
    co_await Seconds(kTryShowInterstitialDelay / 1000.0);
    _videoSystem->TryShowInterstitial(VideoConstants::kPriceAreaCompletedContext, nullptr);
}

// The stored rewards are already cleared when this is called.
void ExperienceEventsEmitter::OnRewardsClaimed() {
    _listenersSystem->PropagateListener<ITravelConditionListener>(&ITravelConditionListener::OnConditionSupplied);
    _tutorialsSystem->TryStartAnyTutorial();
}

void ExperienceLevelUpListenersService::AddListener(IExperienceLevelUpListener& listener) {
    // Entries that have become null are swept out here. Duplicates are not looked for: a listener
    // added twice is called twice, and RemoveListener takes out one entry at a time.
    std::erase(_listeners, nullptr);
    _listeners.emplace_back(listener);
}

void ExperienceLevelUpListenersService::RemoveListener(IExperienceLevelUpListener& listener) {
    const auto found = std::find(_listeners.begin(), _listeners.end(), &listener);
    if (found != _listeners.end()) _listeners.erase(found);
}

void ExperienceLevelUpListenersService::OnLevelUp(const IExperienceModel& model) {
    // Walks a copy, so a listener may add or remove listeners during its call. Such changes count
    // from the next level-up.
    for (const auto& listener : std::vector(_listeners)) {
        if (listener) listener->OnLevelUp(model);
    }
}

bool ExperiencePersistenceService::IsLoadable(const Zandor::SystemPersistentData& data) const {
    return Zandor::IsLoadableAs<ExperienceSystemPersistentData>(data, [](const ExperienceSystemPersistentData& record) {
        // Zero is valid throughout; a single negative number makes the whole record unloadable.
        return record.level >= 0 && record.experience >= 0 && Zandor::HasNoNegativeValue(record.rewardsToClaim);
    });
}

void EnsureExperienceUseCases::InjectDependencies(Injector& inject) {
    inject(_experienceSystem, _priceAreaSystem);
}

void EnsureExperienceUseCases::EnsureMaxLevel() {
    const auto isOpen = [](Zandor::IPriceAreaController& area) {
        return area.Model()->CurrentStatus() != Zandor::EPriceAreaStatus::COMPLETED;
    };
    const auto model = _experienceSystem->Model();
    // Does nothing while an area is still open, as it can yet bring experience, or while a
    // level-up is due.
    if (!model || !_priceAreaSystem->Find(isOpen).empty() || _experienceSystem->CanLevelUp(0)) return;
    while (!model->IsAtMaxLevel()) {
        // Granting the level's full need makes the check below succeed whatever is already held:
        // 40 held and 100 needed gives 140, and 40 carries over. Each pass therefore gains one
        // level, with its rewards and events.
        _experienceSystem->AddExperience(model->LevelStaticModel().ExperienceNeeded);
        _experienceSystem->CheckIfLevelUp(0);
    }
}

void ExperienceShortcuts::Methods(MethodList& method) {
    method("AddExperience", [this] { AddExperience(); });
}

void ExperienceShortcuts::InjectDependencies(Injector& inject) {
    inject(_experienceSystem, _uiSystem);
}

void ExperienceShortcuts::AddExperience() {
    _experienceSystem->AddExperience(_experience);
    _uiSystem->Header().RefreshLevelProgressBar();
    // Adding does not level up by itself, and this single check gains one level even when the
    // amount would cover several.
    _experienceSystem->CheckIfLevelUp(0);
}

void ExperienceDomainInstaller::Install(Container& container) {
    container.Single<ExperienceSystem, IExperienceSystem>();
}

void ExperienceServicesInstaller::Install(Container& container) {
    container.Single<ExperienceRepository, IExperienceRepository>();
    container.Single<ExperienceEventsEmitter, IExperienceEventsEmitter>();
    container.Single<ExperiencePersistenceService, IExperiencePersistenceService>();
    container.Single<ExperienceLevelUpListenersService, IExperienceLevelUpListenersService>();
}

void ExperienceUseCasesInstaller::Install(Container& container) {
    container.Single<EnsureExperienceUseCases>();
}

void ExperienceModuleInstaller::Install(Container& container) {
    InstallLayers<ExperienceDomainInstaller, ExperienceServicesInstaller, ExperienceUseCasesInstaller>(container);
}

void RegisterExperienceTypes(TypeRegistry& types) {
    types.Add<ExperienceShortcuts>();
    types.AddTagged<ExperienceSystemPersistentData>();
}

}  // namespace Norvane::Kestro
