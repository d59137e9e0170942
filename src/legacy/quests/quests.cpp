/*
 * Builds quests and groups from a definition and a record, and links groups to their quests.
 */
#include "legacy/quests/quests.h"

#include "kernel/lang/extensions.h"

namespace Norvane::Core {

Quest::Quest(std::shared_ptr<QuestStaticModel> definition, std::shared_ptr<QuestDynamicModel> data)
    : _template(std::move(definition)),
      _data(std::move(data)),
      _goalCheck(Require(_template).goal_check),
      _goalContext(StringArrayExtensions::ToEnum<EContext>(_template->goal_context)) {
    Require(_data);
}

QuestGroup::QuestGroup(std::shared_ptr<QuestGroupStaticModel> definition, std::shared_ptr<QuestGroupDynamicModel> data)
    : _template(std::move(definition)), _data(std::move(data)) {
    Require(_template);
    Require(_data);
}

bool QuestsGroupsWarehouse::ResolveReferences(const std::shared_ptr<QuestGroup>& model) {
    bool allFound = true;
    for (const std::string& id : Require(model).Data()->quests) {
        const std::shared_ptr<Quest> quest = _questsWarehouse->Find(id);
        allFound &= quest != nullptr;
        // With quests a, b and c where b is missing, a and c are linked and the answer is false.
        if (quest) model->Quests().Set(id, quest);
    }
    return allFound;
}

}  // namespace Norvane::Core
