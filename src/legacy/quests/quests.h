// The player's quests and their groups. Each pairs a definition with the player's record.
#pragma once

#include "kernel/mvc/model.h"
#include "legacy/entry_or.h"
#include "rules/records/progress_records.h"
#include "server_client/entities/data_warehouse.h"

namespace Norvane::Core {

/// A `LOCAL` goal shows its progress from the value at which the quest began.
NAMED_ENUM(EContext, NONE = 0, GLOBAL = 1, LOCAL = 2);

// Reads and writes go straight through to the shared definition and record, so a setter changes
// the record for everyone who holds it. Only the goal types and contexts are copied, once, at
// construction.
class Quest : public IModel {
public:
    using Factory = EntityFactory<Quest, QuestStaticModel, QuestDynamicModel>;

    /// Throws when either is null.
    Quest(std::shared_ptr<QuestStaticModel> definition, std::shared_ptr<QuestDynamicModel> data);

    const std::shared_ptr<QuestStaticModel>& Template() const { return _template; }
    const std::shared_ptr<QuestDynamicModel>& Data() const { return _data; }
    const std::vector<std::string>& GoalCheck() const { return _goalCheck; }
    const std::vector<EContext>& GoalContext() const { return _goalContext; }
    std::string Id() const override { return _data->id; }
    // Changes the record only; a table that lists the quest under its old id is not updated.
    void SetId(std::string id) override { _data->id = std::move(id); }
    // Built from the definition's id, not the record's: "hunt" gives "hunt_DEFINITION".
    std::string DefinitionKey() const { return _template->id + "_DEFINITION"; }

    int StartTime() const { return _data->start_time; }
    void SetStartTime(int time) { _data->start_time = time; }
    bool IsCompleted() const { return _data->is_completed.Value(); }
    void SetIsCompleted(bool completed) { _data->is_completed.SetValue(completed); }
    bool IsClaimed() const { return _data->is_claimed.Value(); }
    void SetIsClaimed(bool claimed) { _data->is_claimed.SetValue(claimed); }
    bool IsCheckedInServer() const { return _template->resolved_at_server; }
    bool GetIsServerQuest() const { return IsCheckedInServer(); }
    // The exact opposite of the server flag, so a quest is checked on one side and never on both.
    bool IsCheckedInClient() const { return !IsCheckedInServer(); }

    int RewardsCount() const { return static_cast<int>(_template->reward_resource.size()); }
    // Resources and amounts are parallel lists. With gold and wood against 50 and 20, index 1
    // gives wood and 20. RewardsCount follows the resources alone.
    std::string GetResourceRewardId(int i) const { return EntryOr(_template->reward_resource, i, "none"); }
    int GetResourceRewardAmount(int i) const { return EntryOr(_template->reward_amount, i); }
    const std::string& RewardGachaId() const { return _template->reward_gacha; }
    const std::string& RewardChestId() const { return _template->reward_chest; }
    // Both an empty id and "none" mean no reward. The comparison is case-sensitive.
    bool HasRewardGacha() const { return !RewardGachaId().empty() && RewardGachaId() != "none"; }

    // The bound for the index of the getters below. Type, context, parameter and target come from
    // the definition; initial value and progress come from the player's record.
    int ChecksCount() const { return static_cast<int>(_template->goal_check.size()); }
    std::string GetCheckType(int i) const { return EntryOr(_goalCheck, i, "none"); }
    EContext GetContext(int i) const { return EntryOr(_goalContext, i); }
    std::string GetParameter(int i) const { return EntryOr(_template->goal_parameter, i); }
    int GetTargetValue(int i) const { return EntryOr(_template->goal_value, i); }
    int GetInitialValue(int i) const { return EntryOr(_data->goal_start_amount, i); }
    float GetProgress(int i) const { return EntryOr(_data->progress, i); }
    std::string GetVisualProgress(int i) const { return EntryOr(_data->visual_progress, i); }

private:
    // Must be declared before the two goal lists, because members are initialised in this order
    // and both lists are read from the template.
    std::shared_ptr<QuestStaticModel> _template;
    std::shared_ptr<QuestDynamicModel> _data;
    std::vector<std::string> _goalCheck;
    // The definition's context names, converted to the enum once so that GetContext need not parse
    // them.
    std::vector<EContext> _goalContext;
};

// Joins the group's schedule and manager settings with the player's record. It starts without
// quests, even though the record already names them by id.
class QuestGroup : public IModel {
public:
    using Factory = EntityFactory<QuestGroup, QuestGroupStaticModel, QuestGroupDynamicModel>;

    /// Throws when either is null.
    QuestGroup(std::shared_ptr<QuestGroupStaticModel> definition, std::shared_ptr<QuestGroupDynamicModel> data);

    const std::shared_ptr<QuestGroupStaticModel>& Template() const { return _template; }
    const std::shared_ptr<QuestGroupDynamicModel>& Data() const { return _data; }
    std::string Id() const override { return _data->id; }
    void SetId(std::string id) override { _data->id = std::move(id); }

    // The definition's dates, the same for every group built on it. StartedTime and RefreshTime
    // read the player's record instead.
    int StartTime() const { return _template->start_date; }
    int EndTime() const { return _template->end_date; }
    bool ActiveOnRegister() const { return _template->active_on_register; }
    int ActiveQuests() const { return _template->active_quests; }
    const std::string& ManagerId() const { return _template->manager; }
    const std::string& ManagerParameter() const { return _template->manager_parameter; }
    int StartedTime() const { return _data->start_date; }
    // Reads the end date of the record, not that of the definition.
    int RefreshTime() const { return _data->end_date; }
    /// The group warehouse fills it.
    RecordTable<Quest>& Quests() { return _quests; }
    const RecordTable<Quest>& Quests() const { return _quests; }

private:
    std::shared_ptr<QuestGroupStaticModel> _template;
    std::shared_ptr<QuestGroupDynamicModel> _data;
    // Keyed by quest id. It shares the quests with their warehouse, so a change made through
    // either shows in both.
    RecordTable<Quest> _quests;
};

class QuestsWarehouse : public DataWarehouse<Quest> {};

/// A group is pending while one of its quests is missing; it gets those that were found.
class QuestsGroupsWarehouse : public DataWarehouse<QuestGroup> {
public:
    void InjectDependencies(Injector& inject) override { inject(_questsWarehouse); }
    using DataWarehouse::ResolveReferences;
    // Answers whether every quest named in the group's record was found. Throws on a null group.
    bool ResolveReferences(const std::shared_ptr<QuestGroup>& model) override;

private:
    // Not owned. It is null until injection, which must therefore come before any group is
    // resolved.
    IWarehouse<Quest>* _questsWarehouse{};
};

}  // namespace Norvane::Core
