// What the server keeps of the player's progress: quests, arenas, statistics and progress entries.
#pragma once

#include "kernel/messaging/message_bus.h"
#include "platform/engine.h"

namespace Norvane::Core {

struct ArenaStaticModel {
    void Fields(FieldList& field);

    std::string id;
    /// Included.
    int min_elo = 0;
    /// Excluded.
    int max_elo = 0;
    std::string gacha_on_win;
};

/// The `reward_` lists run in parallel, and so do the `goal_` lists.
struct QuestStaticModel {
    void Fields(FieldList& field);

    std::string id;
    bool resolved_at_server = false;
    std::string description;
    std::vector<std::string> reward_resource;
    std::vector<int> reward_amount;
    std::vector<std::string> goal_check;
    std::vector<std::string> goal_context;
    std::vector<std::string> goal_parameter;
    std::vector<int> goal_value;
    std::string reward_gacha;
    std::string reward_chest;
    int xp = 0;
};

struct QuestGroupStaticModel {
    void Fields(FieldList& field);

    std::string id;
    int start_date = 0;
    int end_date = 0;
    bool active_on_register = false;
    int active_quests = 0;
    std::string manager;
    std::vector<std::string> quests;
    std::string manager_parameter;
};

struct EventQuestCompleted : IMessageBusEvent {
    explicit EventQuestCompleted(std::string id) : IdQuestCompleted(std::move(id)) {}
    std::string IdQuestCompleted;
};

class QuestDynamicModel {
public:
    void Fields(FieldList& field);

    /// Posts `EventQuestCompleted` whenever the quest becomes complete, and now if it is. Only the first call counts.
    void InitSubscriptions(IMessageBus& messageBus);
    Connection SubscribeToCompletion(Delegate<void(const bool&)> handler);
    Connection SubscribeToClaimed(Delegate<void(const bool&)> handler);

    std::string id;
    std::string template_id;
    int start_time = 0;
    std::vector<float> progress;
    std::vector<std::string> visual_progress;
    std::vector<int> goal_start_amount;
    std::vector<bool> goal_completed;
    Observable<bool> is_completed;
    Observable<bool> is_claimed;

private:
    bool _hooked = false;
    Connection _completionHook;
};

struct QuestGroupDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    std::string template_id;
    int start_date = 0;
    int end_date = 0;
    std::vector<std::string> quests;
};

struct StatisticsDynamicModel {
    void Fields(FieldList& field);

    int GetIntValue() const { return int_value; }
    /// An empty text stands for the whole number; an absent one stays absent.
    std::optional<std::string> GetStringValue() const;
    float GetFloatValue() const { return float_value; }

    std::string id;
    int int_value = 0;
    std::optional<std::string> string_value;
    float float_value = 0;
};

struct ProgressDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    int currentLevel = 0;
};

}  // namespace Norvane::Core
