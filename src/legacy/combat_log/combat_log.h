// The player's past fights against other players.
#pragma once

#include "kernel/mvc/model.h"
#include "server_client/calls/call_base.h"
#include "server_client/entities/data_warehouse.h"

namespace Norvane::Core {

// Plain storage for one fight, which CombatLogEntry reads. A new member also needs its line in
// Fields, or it is not bound to a key.
struct CombatLogEntryDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    int time = 0;
    std::string opponentId;
    std::string opponentNick;
    int opponentElo = 0;
    int opponentLevel = 0;
    std::string opponentClanId;
    std::string opponentClanName;
    // Maps an element id to its value; the keys are what OpponentClanVisualElements lists.
    OrderedMap<std::string, std::string> opponentClanVisuals;
    std::string context;
    bool isVictory = false;
    int eloDelta = 0;
    // Maps a resource id to a signed change. Items have a map of their own, so an id used in both
    // does not clash.
    OrderedMap<std::string, int> resourceDeltas;
    OrderedMap<std::string, int> itemDeltas;
    bool isDefense = false;
    bool isRevenge = false;
    bool isRevengeAvailable = false;
};

// Read access to one fight. AssociateWith is declared here too, so a holder of the interface can
// swap the record without knowing the class.
class ICombatLogEntry : public IModel {
public:
    virtual int Time() const = 0;
    virtual std::string OpponentId() const = 0;
    virtual std::string OpponentNick() const = 0;
    virtual int OpponentElo() const = 0;
    virtual int OpponentLevel() const = 0;
    virtual std::string OpponentClanId() const = 0;
    virtual std::string OpponentClanName() const = 0;
    virtual std::vector<std::string> OpponentClanVisualElements() const = 0;
    virtual std::string Context() const = 0;
    virtual bool IsVictory() const = 0;
    virtual bool IsDefeat() const = 0;
    virtual int EloDelta() const = 0;
    // Gives the ids that have a change in this fight, to be passed to GetResourceDelta. ItemIds
    // and GetItemDelta pair up in the same way.
    virtual std::vector<std::string> ResourceIds() const = 0;
    virtual std::vector<std::string> ItemIds() const = 0;
    virtual bool IsDefense() const = 0;
    virtual bool IsAttack() const = 0;
    virtual bool IsRevenge() const = 0;
    virtual bool IsRevengeAvailable() const = 0;
    /// Empty, with a warning, when the clan has no such element.
    virtual std::string GetOpponentClanVisual(std::string_view elementId) const = 0;
    virtual int GetResourceDelta(std::string_view resourceId) const = 0;
    virtual int GetItemDelta(std::string_view itemId) const = 0;
    virtual void AssociateWith(std::shared_ptr<CombatLogEntryDynamicModel> record) = 0;
};

// A view with no values of its own: AssociateWith has to supply a record before the getters and
// SetId have anything to work on.
class CombatLogEntry : public ICombatLogEntry {
public:
    // Refers to the entry's own pointer, so it follows the next AssociateWith. Copy the pointer to
    // hold on to the present record.
    const std::shared_ptr<CombatLogEntryDynamicModel>& Data() const { return _data; }
    std::string Id() const override { return Require(_data).id; }
    // Writes into the shared record, so other holders of it see the new id as well.
    void SetId(std::string id) override { Require(_data).id = std::move(id); }
    int Time() const override { return Require(_data).time; }
    std::string OpponentId() const override { return Require(_data).opponentId; }
    std::string OpponentNick() const override { return Require(_data).opponentNick; }
    int OpponentElo() const override { return Require(_data).opponentElo; }
    int OpponentLevel() const override { return Require(_data).opponentLevel; }
    std::string OpponentClanId() const override { return Require(_data).opponentClanId; }
    std::string OpponentClanName() const override { return Require(_data).opponentClanName; }
    std::vector<std::string> OpponentClanVisualElements() const override;
    std::string Context() const override { return Require(_data).context; }
    bool IsVictory() const override { return Require(_data).isVictory; }
    // The record has no third outcome: a fight that is not a victory counts as a defeat.
    bool IsDefeat() const override { return !IsVictory(); }
    int EloDelta() const override { return Require(_data).eloDelta; }
    std::vector<std::string> ResourceIds() const override { return Require(_data).resourceDeltas.Keys(); }
    std::vector<std::string> ItemIds() const override { return Require(_data).itemDeltas.Keys(); }
    bool IsDefense() const override { return Require(_data).isDefense; }
    // Derived in the same way, so each entry is either an attack or a defense. This lets
    // ETypeFilter::Attack be tested as IsDefense() being false.
    bool IsAttack() const override { return !IsDefense(); }
    bool IsRevenge() const override { return Require(_data).isRevenge; }
    bool IsRevengeAvailable() const override { return Require(_data).isRevengeAvailable; }
    std::string GetOpponentClanVisual(std::string_view elementId) const override;
    // Logs nothing itself for an unknown id, unlike GetOpponentClanVisual; the result is whatever
    // the map's Get gives.
    int GetResourceDelta(std::string_view id) const override { return Require(_data).resourceDeltas.Get(id); }
    int GetItemDelta(std::string_view id) const override { return Require(_data).itemDeltas.Get(id); }
    void AssociateWith(std::shared_ptr<CombatLogEntryDynamicModel> record) override { _data = std::move(record); }

private:
    std::shared_ptr<CombatLogEntryDynamicModel> _data;
};

using CombatLogEntryFactory = EntityFactory<CombatLogEntry>;

/// Whoever installs the log registers its entries; no reply does.
class CombatLogEntryWarehouse : public DataWarehouse<ICombatLogEntry> {};

// The constructor sets only the route. Injection then fills the pointers, and WhenInjected adds
// the parameters that depend on them.
class CallRefreshCombatLog : public CallBase {
public:
    using Factory = CallCreator<CallRefreshCombatLog>;
    CallRefreshCombatLog() : CallBase("CombatLog/RefreshData") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;

    // Serves both directions: its id_user goes out as a parameter, and Fields binds the same
    // injected object under a key.
    UserModel* player{};
    /// In this reply the key stands for the player's state, not the static data.
    IGameDynamicModel* gameData{};

private:
    // Needed only to stamp the request, so Fields leaves it out.
    ServerTimeController* _serverTime{};
};

// None switches the filter off and passes wins and losses alike; it does not select fights without
// an outcome.
enum class EVictoryFilter { None = 0, Victory = 1, Defeat = 2 };
// Here too None passes both kinds, and either other value keeps just one of them.
enum class ETypeFilter { None = 0, Attack = 1, Defense = 2 };

class ICombatLogSystem {
public:
    using Entries = IWarehouse<ICombatLogEntry>::Selection;

    virtual ~ICombatLogSystem() = default;
    // The callback may be empty. A failure arrives as false, without its error code.
    virtual void RefreshData(std::function<void(bool succeeded)> onServerReply) = 0;
    /// An empty context passes every entry.
    virtual Entries FindEntries(std::string contextFilter, EVictoryFilter victoryFilter,
                                ETypeFilter typeFilter) const = 0;
};

// Keeps no entries or filters between calls. Both methods dereference injected pointers, so
// injection has to come before either.
class CombatLogSystem : public ICombatLogSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_warehouse, _refreshFactory); }
    void RefreshData(std::function<void(bool)> onServerReply) override;
    Entries FindEntries(std::string contextFilter, EVictoryFilter victoryFilter, ETypeFilter typeFilter) const override;

private:
    IWarehouse<ICombatLogEntry>* _warehouse{};
    CallRefreshCombatLog::Factory* _refreshFactory{};
};

class DiCombatLogInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
