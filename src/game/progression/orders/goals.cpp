/*
 * Gathers figures of play, sends them as JSON with a goal, and starts them again from their
 * defaults once the goal is acknowledged. `_extraData` holds the figures; `_sentGoals` lists the
 * acknowledged goals, which both bars a second sending and tells `GetCurrentGoal` how far the
 * player is. The persistence methods copy the two into a record and back. `Initialize` empties
 * both, so a record has to be loaded after it.
 */
#include "game/progression/orders/goals.h"

#include "kernel/json/json_system.h"
#include "server_client/goals/progress_goals.h"

namespace Norvane::Kestro {

namespace {

// The order is what counts: `GetCurrentGoal` uses the number of acknowledged goals as an index
// here, so an entry put in or moved changes what is reported for players already under way.
constexpr std::array kOrderedGoals{
    "START_0", "01_HOUSE_01_CARPENTRY",     "02_HOUSE_01_PICKAXE",       "03_HOUSE_01_CHIMNEY",
    "START_1", "05_HOUSE_02_WOOD_STORAGE",  "06_HOUSE_02_STONE_STORAGE", "07_HOUSE_02_SICKLE",
    "START_2", "09_HOUSE_03_GENERAL_FLOOR", "10_HOUSE_03_ESCALERA",      "START_3",
};

}  // namespace

void KestroGoalsExtraDataModel::Fields(FieldList& field) {
    field("playtime", playtime);
    field("sessions", sessions);
    field("MONEY_NOW", MONEY_NOW);
    field("MONEY_SPENT", MONEY_SPENT);
    field("MONEY_EARNED", MONEY_EARNED);
    field("GOLDEN_TOOLS", GOLDEN_TOOLS);
}

void GoalsSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("playTime", playTime);
    field("sessions", sessions);
    field("moneyNow", moneyNow);
    field("moneySpent", moneySpent);
    field("moneyEarned", moneyEarned);
    field("goldenToolsPurchased", goldenToolsPurchased);
    field("sentGoals", sentGoals);
}

void KestroGoalsSystem::InjectDependencies(Injector& inject) {
    inject(_goalsSystem, _jsonSystem, _attribution);
}

void KestroGoalsSystem::Initialize() {
    _extraData = {};
    _sentGoals.clear();
    _attribution->SetProgressCollector(this);
}

void KestroGoalsSystem::AddGoldenToolPurchased(std::string_view goldenTool) {
    // Only a key already in the map is set. Buying the same type again leaves it at 1, as this is
    // a mark and not a count.
    if (int* purchased = _extraData.GOLDEN_TOOLS.Find(goldenTool)) *purchased = 1;
}

void KestroGoalsSystem::SendGoal(std::string_view goalId) {
    if (WasSent(goalId)) return;
    // The callback needs a string of its own, for the text behind the view may be gone when the
    // answer comes.
    const std::string id(goalId);
    const auto onAcknowledged = [this, id](Core::CallBase&) {
        // Cleared on the answer and not on sending, so that after a failed send the figures are
        // still there for the next goal.
        _extraData = {};
        // Checked again because the same goal can be sent twice before the first answer; without
        // this it would be listed twice and move `GetCurrentGoal` on by two.
        if (!WasSent(id)) _sentGoals.push_back(id);
    };
    _goalsSystem->SendGoalWithExtraData(id, _jsonSystem->SerializeObject(_extraData), "", "", "",
                                        Guarded(this, onAcknowledged), nullptr);
}

std::string KestroGoalsSystem::GetCurrentGoal() {
    // With 0 acknowledged this is "START_0", with 4 it is "START_1". From 11 on, the index stays
    // at the last of the 12 entries, "START_3".
    return kOrderedGoals[std::min(_sentGoals.size(), kOrderedGoals.size() - 1)];
}

std::shared_ptr<Zandor::SystemPersistentData> KestroGoalsSystem::GenerateDefaultPersistentData() {
    return std::make_shared<GoalsSystemPersistentData>();
}

std::shared_ptr<Zandor::SystemPersistentData> KestroGoalsSystem::GeneratePersistentData() {
    auto record = std::make_shared<GoalsSystemPersistentData>();
    record->playTime = _extraData.playtime;
    record->sessions = _extraData.sessions;
    record->moneyNow = _extraData.MONEY_NOW;
    record->moneySpent = _extraData.MONEY_SPENT;
    record->moneyEarned = _extraData.MONEY_EARNED;
    record->goldenToolsPurchased = _extraData.GOLDEN_TOOLS;
    record->sentGoals = _sentGoals;
    return record;
}

void KestroGoalsSystem::LoadPersistentData(std::shared_ptr<Zandor::SystemPersistentData> data,
                                           Zandor::PersistenceCallback onLoadFinished) {
    // Null data or a record of another type gives null: the present state is then kept, and the
    // callback is told false.
    const auto record = std::dynamic_pointer_cast<GoalsSystemPersistentData>(data);
    if (record) {
        // Designated initializers must stand in the order in which the struct declares its fields.
        _extraData = {.playtime = record->playTime,
                      .sessions = record->sessions,
                      .MONEY_NOW = record->moneyNow,
                      .MONEY_SPENT = record->moneySpent,
                      .MONEY_EARNED = record->moneyEarned,
                      .GOLDEN_TOOLS = record->goldenToolsPurchased};
        _sentGoals = record->sentGoals;
    }
    if (onLoadFinished) onLoadFinished(record != nullptr);
}

bool KestroGoalsSystem::IsLoadable(const Zandor::SystemPersistentData& data) const {
    return Zandor::IsLoadableAs<GoalsSystemPersistentData>(data, [](const GoalsSystemPersistentData& record) {
        return record.playTime >= 0 && record.sessions >= 0 && record.moneyNow >= 0 &&
               Zandor::HasNoNegativeValue(record.goldenToolsPurchased);
    });
}

void GoalsDomainInstaller::Install(Container& container) {
    container.Single<KestroGoalsSystem, IKestroGoalsSystem, IGoalsSystemPersistenceService>();
}

void GoalsModuleInstaller::Install(Container& container) {
    InstallLayers<GoalsDomainInstaller, GoalsServicesInstaller, GoalsUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
