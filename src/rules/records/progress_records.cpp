/*
 * Maps arena, quest, statistics and progress records to their JSON keys, and lets quests announce
 * changes. A quest's completion and claim flags are observable: outside handlers subscribe to them
 * directly, while `InitSubscriptions` connects completion to the message bus.
 */
#include "rules/records/progress_records.h"

namespace Norvane::Core {

void ArenaStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("min_elo", min_elo);
    field("max_elo", max_elo);
    field("gacha_on_win", gacha_on_win);
}

void QuestStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("resolved_at_server", resolved_at_server);
    field("description", description);
    field("reward_resource", reward_resource);
    field("reward_amount", reward_amount);
    field("goal_check", goal_check);
    field("goal_context", goal_context);
    field("goal_parameter", goal_parameter);
    field("goal_value", goal_value);
    field("reward_gacha", reward_gacha);
    field("reward_chest", reward_chest);
    field("xp", xp);
}

void QuestGroupStaticModel::Fields(FieldList& field) {
    field("id", id);
    field("start_date", start_date);
    field("end_date", end_date);
    field("active_on_register", active_on_register);
    field("active_quests", active_quests);
    field("manager", manager);
    field("quests", quests);
    field("manager_parameter", manager_parameter);
}

void QuestDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("template_id", template_id);
    field("start_time", start_time);
    field.Replacing("progress", progress);
    field.Replacing("visual_progress", visual_progress);
    field.Replacing("goal_start_amount", goal_start_amount);
    field.Replacing("goal_completed", goal_completed);
    field("is_completed", is_completed);
    field("is_claimed", is_claimed);
}

// Hooks up at most once: `_hooked` is set on the first call, and later calls return at once, even
// with another bus. The handler captures `this`, so the quest must stay at its address while the
// hook is connected.
void QuestDynamicModel::InitSubscriptions(IMessageBus& messageBus) {
    if (std::exchange(_hooked, true)) return;
    _completionHook = is_completed.Subscribe([this, bus = Ref<IMessageBus>(messageBus)](bool completed) {
        // Passes on only a value of true, and reads `id` at that moment, so an id loaded after the
        // hook was made is the one sent.
        if (completed && bus) bus->Notify(EventQuestCompleted(id));
    });
}

// Hands the flag's value on unfiltered, so the handler must itself check for true.
Connection QuestDynamicModel::SubscribeToCompletion(Delegate<void(const bool&)> handler) {
    return is_completed.Subscribe(std::move(handler));
}

Connection QuestDynamicModel::SubscribeToClaimed(Delegate<void(const bool&)> handler) {
    return is_claimed.Subscribe(std::move(handler));
}

void QuestGroupDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("template_id", template_id);
    field("start_date", start_date);
    field("end_date", end_date);
    field.Replacing("quests", quests);
}

void StatisticsDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("int_value", int_value);
    field("string_value", string_value);
    field("float_value", float_value);
}

// No text stays no text; an empty one falls back to the integer, so "" with 12 gives "12", while
// "gold" stays "gold". `float_value` plays no part.
std::optional<std::string> StatisticsDynamicModel::GetStringValue() const {
    if (string_value && string_value->empty()) return std::to_string(int_value);
    return string_value;
}

void ProgressDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("currentLevel", currentLevel);
}

}  // namespace Norvane::Core
