#pragma once

#include "legacy/quests/quests.h"
#include "legacy/warehouses/warehouses.h"
#include "server_client/calls/reward_calls.h"

namespace Norvane::Core {

struct GameSettings;
class UserController;

/// Keeps the quests and their groups in step with the player's state, judges their goals and claims them.
class QuestsSystem : public Injectable {
public:
    // These may be empty.
    using OnClaim = std::function<void(CallQuestsClaim&)>;
    using OnRefresh = std::function<void(CallQuestsRefresh&)>;
    using Text = const std::string&;

    void InjectDependencies(Injector& inject) override;
    /// For its owner, once: from then on every successful call of any kind rebuilds the warehouses.
    void Initialize();

    /// Grants the resources and deletes the quest at once, complete or not. A refusal undoes nothing.
    void Claim(std::shared_ptr<QuestGroup> group, std::shared_ptr<Quest> quest, OnClaim onOk, OnClaim onFail);
    void Refresh(OnRefresh onOk, OnRefresh onFail);
    void DeleteClaimedQuest(QuestGroup& group, const Quest& quest);

    void OnCallSuccess(const OnCallBaseOk& event);
    void AddNewQuestsToWarehouses();
    // Null, with a logged error, without a record or a definition.
    std::shared_ptr<Quest> ConsolidateQuestInWarehouses(Text id);
    std::shared_ptr<QuestGroup> ConsolidateQuestGroupInWarehouses(Text id);
    /// Does nothing: `OnCallSuccess` hooks the records.
    void CheckRxSubscriptions() {}

    /// Judges the goals, unless only the server may. It never sets the completed flag.
    bool CheckQuestCompletion(const Quest& quest) const;
    bool CheckQuestsCompletion(const QuestGroup& group) const;
    /// Of every available group.
    bool CheckQuestsCompletion() const;
    bool IsQuestCompleted(const Quest& quest) const { return quest.IsCompleted(); }
    bool IsGroupAvailable(const QuestGroup& group) const;
    bool IsQuestAvailable(const QuestGroup& group, const Quest& quest) const;

    // An unknown check type never passes and has no progress; whatever a known one finds missing counts as 0.
    bool CheckGoal(Text checkType, Text parameter, int initialValue, int targetValue) const;
    int GetCurrentProgress(Text checkType, EContext context, Text parameter, int initialValue) const;
    bool CheckResource(Text parameter, int initialValue, int targetValue) const;
    bool CheckArenaLevel(int initialValue, int targetValue) const;
    bool CheckBuildingLevel(Text parameter, int initialValue, int targetValue) const;
    bool CheckResourceCollection(Text parameter, int initialValue, int targetValue) const;
    bool CheckProgress(Text parameter, int initialValue, int targetValue) const;
    bool CheckQuest(Text parameter) const;
    bool CheckCharacterLevel(Text parameter, int initialValue, int targetValue) const;
    bool CheckItemQuantity(Text parameter, int initialValue, int targetValue) const;
    bool CheckStatistic(Text parameter, int initialValue, int targetValue) const;
    static bool CheckValue(int initialValue, int currentValue, int targetValue);

private:
    /// Nothing for a check type that has no value.
    std::optional<int> CurrentValue(Text checkType, Text parameter) const;
    int ArenaLevel() const;
    int ProgressLevel(Text id) const;
    void ReportClaim(const Quest& quest);

    IWarehouse<Arena>* _arenas{};
    IWarehouse<Quest>* _quests{};
    IWarehouse<QuestGroup>* _groups{};
    IWarehouse<Progress>* _progress{};
    IWarehouse<Building>* _buildings{};
    IWarehouse<Character>* _characters{};
    IWarehouse<Item>* _items{};
    ServerTimeController* _serverTime{};
    Ref<UserController> _userController;
    IStatisticsProvider* _statistics{};
    CallFactory* _callFactory{};
    Quest::Factory* _questFactory{};
    QuestGroup::Factory* _groupFactory{};
    IGameDynamicModel* _dynamicModel{};
    IGameStaticModel* _staticModel{};
    GameSettings* _gameSettings{};
    IMessageBusGlobalSubscriber* _messageBus{};
    IAnalyticsProvider* _analytics{};
};

/// The container also needs `DIWarehousesInstaller` and `DIStatisticsSystemInstaller`.
class DIQuestsSystemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
