/*
 * Asks the server for the player's combat log and filters the entries that the warehouse holds.
 * RefreshData creates a call, which takes its parameters from the player and the server clock once
 * they are injected, and tells the caller only whether it succeeded. FindEntries reads the
 * warehouse alone and sends nothing, so it finds just what has been registered there by then.
 */
#include "legacy/combat_log/combat_log.h"

#include "server_client/clock/server_time_controller.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void CombatLogEntryDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("time", time);
    field("opponentId", opponentId);
    field("opponentNick", opponentNick);
    field("opponentElo", opponentElo);
    field("opponentLevel", opponentLevel);
    field("opponentClanId", opponentClanId);
    field("opponentClanName", opponentClanName);
    field("opponentClanVisuals", opponentClanVisuals);
    field("context", context);
    field("isVictory", isVictory);
    field("eloDelta", eloDelta);
    field("resourceDeltas", resourceDeltas);
    field("itemDeltas", itemDeltas);
    field("isDefense", isDefense);
    field("isRevenge", isRevenge);
    field("isRevengeAvailable", isRevengeAvailable);
}

std::vector<std::string> CombatLogEntry::OpponentClanVisualElements() const {
    return Require(_data).opponentClanVisuals.Keys();
}

std::string CombatLogEntry::GetOpponentClanVisual(std::string_view elementId) const {
    // An element with an empty value and a missing one both give an empty string, but only the
    // missing one is logged.
    if (const std::string* value = Require(_data).opponentClanVisuals.Find(elementId)) return *value;
    Log::Warning("No visual element {} found in combat log entry {} for the opponents clan.", elementId, _data->id);
    return {};
}

void CallRefreshCombatLog::Fields(FieldList& field) {
    CallBase::Fields(field);
    field("player", player);
    field("gameData", gameData);
}

void CallRefreshCombatLog::InjectDependencies(Injector& inject) {
    CallBase::InjectDependencies(inject);
    inject(player, gameData, _serverTime);
}

// The parameters are added here and not in the constructor because player and _serverTime are
// still null there.
void CallRefreshCombatLog::WhenInjected() {
    AddParameter("id_user", player->id_user);
    AddParameter("time", _serverTime->GetServerTimestamp());
}

void CombatLogSystem::RefreshData(std::function<void(bool)> onServerReply) {
    // One callback serves success and failure alike, and the result code tells them apart.
    const CallCallback replied = Guarded(this, [onServerReply](CallBase& done) {
        if (onServerReply) onServerReply(done.result == CallBase::RESULT_OK);
    });
    _refreshFactory->Create()->Call(replied, replied);
}

ICombatLogSystem::Entries CombatLogSystem::FindEntries(std::string contextFilter, EVictoryFilter victoryFilter,
                                                       ETypeFilter typeFilter) const {
    // The copies captured here keep the predicate independent of this call's arguments. An entry
    // has to pass all three filters: with an empty context, Defeat and Defense, it stays only if
    // IsVictory() is false and IsDefense() is true.
    return _warehouse->Find([=](const ICombatLogEntry& entry) {
        return (contextFilter.empty() || entry.Context() == contextFilter) &&
               (victoryFilter == EVictoryFilter::None ||
                entry.IsVictory() == (victoryFilter == EVictoryFilter::Victory)) &&
               (typeFilter == ETypeFilter::None || entry.IsDefense() == (typeFilter == ETypeFilter::Defense));
    });
}

void DiCombatLogInstaller::InstallBindings(Container& container) {
    container.Single<CombatLogEntryWarehouse, IWarehouse<ICombatLogEntry>>();
    container.Single<CombatLogSystem, ICombatLogSystem>();
    container.Single<CombatLogEntryFactory>();
    BindCallFactories<CallRefreshCombatLog>(container);
}

}  // namespace Norvane::Core
