/*
 * Mirrors the quest and group records of the dynamic model as objects in two warehouses, and
 * measures their goals against the player's current values. A successful server call leads through
 * `OnCallSuccess` to `AddNewQuestsToWarehouses`, unless a setting turns that rebuild off. Judging
 * goes from a group to its quests and on to their single checks, where `CurrentValue` turns a
 * check type into a number and `CheckValue` compares it. A claim does not wait for the server:
 * rewards, warehouses and model change locally as part of the same call.
 */
#include "legacy/quests/quests_system.h"

#include "kernel/analytics/analytics.h"
#include "kernel/settings/game_settings.h"
#include "legacy/pass_on.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_controller.h"

namespace Norvane::Core {
namespace {

// A check type is matched against these by exact text, so one that differs in a single letter
// counts as unknown.
constexpr const char* kResource = "CHECK_RESOURCE_AMOUNT";
constexpr const char* kArenaLevel = "CHECK_ARENA_LEVEL";
constexpr const char* kBuildingLevel = "CHECK_BUILDING_LEVEL";
constexpr const char* kCollection = "CHECK_RESOURCE_COLLECTION_AMOUNT";
constexpr const char* kProgress = "CHECK_PROGRESS_AMOUNT";
constexpr const char* kQuestCompleted = "CHECK_QUEST_COMPLETED";
constexpr const char* kCharacterLevel = "CHECK_CHARACTER_LEVEL";
constexpr const char* kItemQuantity = "CHECK_ITEM_QUANTITY";
constexpr const char* kStatistic = "CHECK_STATISTIC";

/// Counted from 1; 0 when the warehouse has none of that template.
template <class Entity>
int HighestLevel(const IWarehouse<Entity>& warehouse, const std::string& templateId) {
    int highest = 0;
    for (const auto& entity : warehouse) {
        // Levels are stored from 0, so the added 1 tells an owned entity at level 0 from none at
        // all. Entities at levels 0 and 3 give 4.
        if (entity->Data()->templateId == templateId) highest = std::max(highest, WrappingAdd(entity->Level(), 1));
    }
    return highest;
}

}  // namespace

void QuestsSystem::InjectDependencies(Injector& inject) {
    inject(_arenas, _quests, _groups, _progress, _buildings, _characters, _items);
    inject(_serverTime, _userController, _statistics, _callFactory, _questFactory, _groupFactory);
    inject(_dynamicModel, _staticModel, _gameSettings, _messageBus, _analytics);
}

void QuestsSystem::Initialize() {
    _messageBus->Subscribe<OnCallBaseOk>({this, &QuestsSystem::OnCallSuccess});
}

void QuestsSystem::Claim(std::shared_ptr<QuestGroup> group, std::shared_ptr<Quest> quest, OnClaim onOk,
                         OnClaim onFail) {
    const auto call = _callFactory->Create<CallQuestsClaim>();
    // Both ids are read through `Require` before anything local changes.
    Require(call).SetQuestGroup(Require(group).Id());
    call->SetQuestId(Require(quest).Id());

    quest->SetIsClaimed(true);
    for (int i = 0; i < quest->RewardsCount(); ++i)
        _userController->AddResourceAmount(quest->GetResourceRewardId(i), quest->GetResourceRewardAmount(i));
    // The callback holds the quest by shared pointer, because `DeleteClaimedQuest` takes it out of
    // its group and its warehouse while the reply may still be pending. Analytics hear of the
    // claim only on success.
    const auto claimed = [this, quest, onOk](CallBase& done) {
        ReportClaim(*quest);
        if (onOk) onOk(done.As<CallQuestsClaim>());
    };
    call->Call(Guarded(this, claimed), PassOn(this, onFail));
    DeleteClaimedQuest(*group, *quest);
}

// Sends one design event for the claim and one resource event per reward. They carry the
// template's id, not the quest's own, so claims of the same template add up under one name.
void QuestsSystem::ReportClaim(const Quest& quest) {
    const std::string& name = quest.Template()->id;
    _analytics->SendEvent(DesignEvent(name, {}, {"Quests", "Claimed"}));
    for (int i = 0; i < quest.RewardsCount(); ++i) {
        _analytics->SendEvent(ResourceEvent(ResourceEvent::EType::Addition, "Quest", name,
                                            static_cast<float>(quest.GetResourceRewardAmount(i)),
                                            quest.GetResourceRewardId(i)));
    }
}

// Stores nothing from the reply itself: the warehouses catch up through `OnCallSuccess`.
void QuestsSystem::Refresh(OnRefresh onOk, OnRefresh onFail) {
    Require(_callFactory->Create<CallQuestsRefresh>()).Call(PassOn(this, onOk), PassOn(this, onFail));
}

void QuestsSystem::DeleteClaimedQuest(QuestGroup& group, const Quest& quest) {
    // A copy, since the removals below may release the last reference to the quest.
    const std::string id = quest.Id();
    group.Quests().Remove(id);
    _quests->Unregister(id);
    // The record has to go too. `AddNewQuestsToWarehouses` walks the model's ids and would
    // otherwise create the quest again after the next successful call.
    _dynamicModel->RemoveQuest(id);
}

void QuestsSystem::OnCallSuccess(const OnCallBaseOk&) {
    for (const std::string& id : _dynamicModel->Quests()) {
        if (const auto record = _dynamicModel->GetQuest(id)) record->InitSubscriptions(*_messageBus);
    }
    // The setting stops only the rebuild; the records above are subscribed either way.
    if (!_gameSettings->DISABLE_REBUILD_WAREHOUSES_IN_QUESTS) AddNewQuestsToWarehouses();
}

// References are resolved only after both passes, so that a group can be linked to quests that
// were registered in the same run.
void QuestsSystem::AddNewQuestsToWarehouses() {
    for (const std::string& id : _dynamicModel->Quests()) ConsolidateQuestInWarehouses(id);
    for (const std::string& id : _dynamicModel->QuestsGroups()) ConsolidateQuestGroupInWarehouses(id);
    _quests->ResolveAllReferences();
    _groups->ResolveAllReferences();
}

std::shared_ptr<Quest> QuestsSystem::ConsolidateQuestInWarehouses(Text id) {
    const auto record = _dynamicModel->GetQuest(id);
    if (!record) {
        Log::Error("No quest data found in game dynamic model with id {}", id);
        return nullptr;
    }
    const auto definition = _staticModel->GetQuest(record->template_id);
    if (!definition) {
        Log::Error("No template with id {} found for quest {}", record->template_id, id);
        return nullptr;
    }
    // A known quest is returned as it is, without taking over the record. The checks above come
    // first, so even a known quest yields null once its record or template is gone.
    if (auto known = _quests->Find(record->id)) return known;
    const auto quest = _questFactory->Create(definition, record);
    _quests->Register(id, quest);
    return quest;
}

std::shared_ptr<QuestGroup> QuestsSystem::ConsolidateQuestGroupInWarehouses(Text id) {
    const auto record = _dynamicModel->GetQuestGroup(id);
    if (!record) {
        Log::Error("No quest group data found in game dynamic model with id {}", id);
        return nullptr;
    }
    const auto definition = _staticModel->GetQuestGroup(record->template_id);
    if (!definition) {
        Log::Error("No template with id {} found for quest group {}", record->template_id, id);
        return nullptr;
    }
    auto group = _groups->Find(record->id);
    // A known group stays the same object, so pointers held elsewhere remain good. It takes over
    // the record's quest list and drops the quests linked so far, which leaves the linking to
    // `ResolveAllReferences`.
    if (group) {
        group->Data()->quests = record->quests;
        group->Quests().Clear();
        _groups->Unregister(record->id);
    } else {
        group = _groupFactory->Create(definition, record);
    }
    _groups->Register(id, group);
    return group;
}

// All checks must pass, and a quest without checks passes at once. Only a `LOCAL` check brings its
// initial value along; the others are measured from 0.
bool QuestsSystem::CheckQuestCompletion(const Quest& quest) const {
    if (quest.IsCheckedInServer()) return quest.IsCompleted();
    for (int i = 0; i < quest.ChecksCount(); ++i) {
        const int initial = quest.GetContext(i) == EContext::LOCAL ? quest.GetInitialValue(i) : 0;
        if (!CheckGoal(quest.GetCheckType(i), quest.GetParameter(i), initial, quest.GetTargetValue(i))) return false;
    }
    return true;
}

bool QuestsSystem::CheckQuestsCompletion(const QuestGroup& group) const {
    return std::ranges::all_of(group.Quests().Values(), [this](const auto& quest) {
        // The flag is asked first, so a quest once marked completed still counts after the
        // player's value has dropped again. An empty group passes.
        return quest->IsCompleted() || CheckQuestCompletion(*quest);
    });
}

bool QuestsSystem::CheckQuestsCompletion() const {
    return std::ranges::all_of(_groups->Models().Values(), [this](const auto& group) {
        // Groups outside their time window are skipped, so the result is true when none is
        // available.
        return !IsGroupAvailable(*group) || CheckQuestsCompletion(*group);
    });
}

bool QuestsSystem::IsGroupAvailable(const QuestGroup& group) const {
    const int now = _serverTime->GetServerTimestamp();
    // Both ends belong to the window: a group that runs from 100 to 500 is available at 100 and at
    // 500.
    return group.StartTime() <= now && now <= group.EndTime();
}

// A quest can open later than its group. With a group from 100 to 500 and a quest start of 200,
// the group is available at 150 and the quest is not.
bool QuestsSystem::IsQuestAvailable(const QuestGroup& group, const Quest& quest) const {
    return IsGroupAvailable(group) && _serverTime->GetServerTimestamp() >= quest.StartTime() && !quest.IsClaimed();
}

bool QuestsSystem::CheckGoal(Text checkType, Text parameter, int initialValue, int targetValue) const {
    // This type has a yes or no answer instead of a number, so it must be handled before
    // `CurrentValue`, which would return nothing for it.
    if (checkType == kQuestCompleted) return CheckQuest(parameter);
    const std::optional<int> current = CurrentValue(checkType, parameter);
    return current && CheckValue(initialValue, *current, targetValue);
}

int QuestsSystem::GetCurrentProgress(Text checkType, EContext context, Text parameter, int initialValue) const {
    const int current = CurrentValue(checkType, parameter).value_or(0);
    // With a current value of 25 and an initial value of 10, a `LOCAL` check reports 15 and any
    // other context 25.
    return context == EContext::LOCAL ? WrappingSubtract(current, initialValue) : current;
}

// Like the other typed checks below, this only fixes the check type and leaves the work to
// `CheckGoal`, so a change there reaches them all.
bool QuestsSystem::CheckResource(Text parameter, int initialValue, int targetValue) const {
    return CheckGoal(kResource, parameter, initialValue, targetValue);
}

bool QuestsSystem::CheckArenaLevel(int initialValue, int targetValue) const {
    return CheckGoal(kArenaLevel, "", initialValue, targetValue);
}

bool QuestsSystem::CheckBuildingLevel(Text parameter, int initialValue, int targetValue) const {
    return CheckGoal(kBuildingLevel, parameter, initialValue, targetValue);
}

bool QuestsSystem::CheckResourceCollection(Text parameter, int initialValue, int targetValue) const {
    return CheckGoal(kCollection, parameter, initialValue, targetValue);
}

bool QuestsSystem::CheckProgress(Text parameter, int initialValue, int targetValue) const {
    return CheckGoal(kProgress, parameter, initialValue, targetValue);
}

// Reads the completed flag and does not judge the other quest's goals, so quests that name each
// other cannot recurse. A quest that is no longer registered, such as a claimed one, counts as not
// completed.
bool QuestsSystem::CheckQuest(Text parameter) const {
    const auto quest = _quests->Find(parameter);
    return quest && quest->IsCompleted();
}

bool QuestsSystem::CheckCharacterLevel(Text parameter, int initialValue, int targetValue) const {
    return CheckGoal(kCharacterLevel, parameter, initialValue, targetValue);
}

bool QuestsSystem::CheckItemQuantity(Text parameter, int initialValue, int targetValue) const {
    return CheckGoal(kItemQuantity, parameter, initialValue, targetValue);
}

bool QuestsSystem::CheckStatistic(Text parameter, int initialValue, int targetValue) const {
    return CheckGoal(kStatistic, parameter, initialValue, targetValue);
}

bool QuestsSystem::CheckValue(int initialValue, int currentValue, int targetValue) {
    // Short of wraparound the initial value cancels out, so the target is on the same scale as the
    // current value and is not a gain on top of the start. Initial 10, current 25 and target 30
    // compare 15 with 20 and fail.
    return WrappingSubtract(currentValue, initialValue) >= WrappingSubtract(targetValue, initialValue);
}

std::optional<int> QuestsSystem::CurrentValue(Text checkType, Text parameter) const {
    if (checkType == kResource) return _userController->GetResourceAmount(parameter);
    if (checkType == kArenaLevel) return ArenaLevel();
    if (checkType == kBuildingLevel) return HighestLevel(*_buildings, parameter);
    // Collected totals are kept as progress entries under a suffixed id: the parameter "gold"
    // reads the entry "gold_COLLECTED".
    if (checkType == kCollection) return ProgressLevel(parameter + "_COLLECTED");
    if (checkType == kProgress) return ProgressLevel(parameter);
    if (checkType == kCharacterLevel) return HighestLevel(*_characters, parameter);
    if (checkType == kStatistic) return _statistics->GetProgressValue(parameter, 0);
    // Items are counted by template, whereas buildings and characters above answer with their
    // highest level.
    if (checkType == kItemQuantity)
        return static_cast<int>(std::ranges::count(_items->Models().Values(), parameter, &Item::TemplateId));
    return std::nullopt;
}

// The level is the arena's index in the static list. With ranges 0 to 100, 100 to 200 and 200 to
// 300, an elo of 150 gives 1, and 200 gives 2 because the upper bound is excluded. An elo outside
// every range gives 0, the same as the first arena.
int QuestsSystem::ArenaLevel() const {
    const int elo = _userController->GetElo();
    int level = 0, position = 0;
    for (const std::string& id : _staticModel->Arenas()) {
        const auto arena = _arenas->Find(id);
        if (arena && arena->MinElo() <= elo && elo < arena->MaxElo()) level = position;
        // Counts arenas missing from the warehouse as well, so that the later ones keep their
        // index.
        ++position;
    }
    return level;
}

int QuestsSystem::ProgressLevel(Text id) const {
    const auto progress = _progress->Find(id);
    return progress ? Require(progress->Data()).currentLevel : 0;
}

void DIQuestsSystemInstaller::InstallBindings(Container& container) {
    container.Single<Quest::Factory>();
    container.Single<QuestGroup::Factory>();
    container.Single<QuestsWarehouse, IWarehouse<Quest>>();
    container.Single<QuestsGroupsWarehouse, IWarehouse<QuestGroup>>();
    container.Single<QuestsSystem>().Eager();
}

}  // namespace Norvane::Core
