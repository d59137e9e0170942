#pragma once

#include "kernel/analytics/analytics.h"
#include "kernel/collections/expirable_list.h"
#include "legacy/clans/clans.h"
#include "server_client/calls/call_base.h"

namespace Norvane::Core {

class Character;
class ClanSearchCall;
struct ConfigurationStaticModel;
class IGameStaticModel;

/// A failed call answers with its own code, which may be none of these.
NAMED_ENUM(EClanOperationError, ServerUnknownError = -1, ServerException = 3, None = 1700, InvalidName = 1701,
           NameAlreadyInUse = 1702, NotEnoughLevel = 1703, NotEnoughResources = 1704, AlreadyInClan = 1705,
           ExitDelayNotExpired = 1706, NotInClan = 1707, NotEnoughPermissions = 1708, NoClanFound = 1709,
           MemberLimitReached = 1710);

struct ClanMemberJoinEvent : IMessageBusEvent {
    explicit ClanMemberJoinEvent(std::string clanId) : ClanId(std::move(clanId)) {}
    std::string ClanId;
};

struct ClanMemberLeaveEvent : IMessageBusEvent {
    explicit ClanMemberLeaveEvent(std::string clanId) : ClanId(std::move(clanId)) {}
    std::string ClanId;
};

/// Every operation needs its callback and answers through it once, with no clans after an error. It gives false when
/// it was refused here, and has then answered already.
class IClanSystem {
public:
    using Clans = std::vector<std::shared_ptr<IClan>>;
    using OnClan = std::function<void(std::shared_ptr<IClan>, EClanOperationError)>;
    using OnClans = std::function<void(const Clans&, EClanOperationError)>;
    using OnDone = std::function<void(EClanOperationError)>;
    using Text = const std::string&;

    virtual ~IClanSystem() = default;
    virtual bool Create(Text name, Text description, const ClanVisuals& visuals, OnClan onServerReply) = 0;
    virtual bool Find(Text fuzzyName, OnClans onServerReply) = 0;
    virtual bool FindSuggestions(OnClans onServerReply) = 0;
    /// Answers at once for a clan that was lately received in full.
    virtual bool GetClan(Text clanId, OnClan onServerReply) = 0;
    virtual bool Join(Text clanId, OnClan onServerReply) = 0;
    virtual bool Leave(Text clanId, OnDone onServerReply) = 0;
    virtual bool KickPlayer(Text clanId, Text userId, OnDone onServerReply) = 0;
    /// An empty description is left as it is, and so are absent visuals.
    virtual bool UpdateDetails(Text description, const std::optional<ClanVisuals>& visuals, OnClan onServerReply) = 0;
    virtual bool UpdateDescription(Text description, OnClan onServerReply) = 0;
    virtual bool UpdateVisuals(const ClanVisuals& visuals, OnClan onServerReply) = 0;

    // Membership counts only in a clan that the warehouse holds.
    virtual bool CanKickPlayers() const = 0;
    virtual bool IsMember() const = 0;
    virtual bool IsMember(Text memberId, Text clanId) const = 0;
    virtual bool IsLeader() const = 0;
    virtual bool IsLeader(Text memberId, Text clanId) const = 0;
    virtual bool CanJoin() const = 0;
    virtual bool CanCreate() const = 0;
    /// The seconds to wait after leaving or being expelled.
    virtual int CalculateRemainigTimeToJoin() const = 0;
    /// Registers the clans of the player's state that are new.
    virtual void RefreshWarehouses() = 0;
};

class ClanSystem : public IClanSystem, public IContainerInitializable, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void Initialize() override;
    static std::string FromErrorToString(EClanOperationError error);

    bool Create(Text name, Text description, const ClanVisuals& visuals, OnClan onServerReply) override;
    bool Find(Text fuzzyName, OnClans onServerReply) override;
    bool FindSuggestions(OnClans onServerReply) override;
    bool GetClan(Text clanId, OnClan onServerReply) override;
    bool Join(Text clanId, OnClan onServerReply) override;
    bool Leave(Text clanId, OnDone onServerReply) override;
    bool KickPlayer(Text clanId, Text userId, OnDone onServerReply) override;
    bool UpdateDetails(Text description, const std::optional<ClanVisuals>& visuals, OnClan onServerReply) override;
    bool UpdateDescription(Text description, OnClan onServerReply) override;
    bool UpdateVisuals(const ClanVisuals& visuals, OnClan onServerReply) override;

    bool CanKickPlayers() const override { return IsLeader(); }
    bool IsMember() const override;
    bool IsMember(Text memberId, Text clanId) const override;
    bool IsLeader() const override;
    bool IsLeader(Text memberId, Text clanId) const override;
    bool CanJoin() const override { return !IsMember() && CalculateRemainigTimeToJoin() == 0; }
    bool CanCreate() const override { return CreationError() == EClanOperationError::None; }
    int CalculateRemainigTimeToJoin() const override;
    void RefreshWarehouses() override;

private:
    /// Reports an error to analytics, and then answers with it.
    using Fail = OnDone;
    using Severity = std::function<ESeverity(EClanOperationError)>;

    Fail Failing(std::string eventName, std::string message, OnDone answer, Severity severity = nullptr);
    /// On success it refreshes the warehouse before `onOk`.
    void Send(CallBase& call, CallCallback onOk, Fail fail);
    void Search(ClanSearchCall& call, DesignEvent event, OnClans answer, Fail fail);
    /// Caches the clan that a reply has brought in full. Null, after failing, when it has not.
    std::shared_ptr<IClan> TakeComplete(Text clanId, const Fail& fail);
    void Cache(Text clanId, bool complete);
    EClanOperationError CreationError() const;
    EClanOperationError LeadershipError() const;
    /// Without a record nothing is required and nobody waits.
    ConfigurationStaticModel Configuration() const;

    UserModel* _user{};
    IGameStaticModel* _staticModel{};
    IGameDynamicModel* _dynamicModel{};
    IWarehouse<IClan>* _warehouse{};
    IWarehouse<Character>* _characters{};
    ClanFactory* _clanFactory{};
    CallFactory* _callFactory{};
    ServerTimeController* _serverTime{};
    GameSettings* _gameSettings{};
    IMessageBusGlobalSubscriber* _messageBus{};
    IAnalyticsProvider* _analytics{};
    /// Of clan ids.
    std::optional<ExpirablePartialUniqueList<std::string>> _cache;
};

/// For the container of the JSON service, which keeps the member converter.
class DiClanSystemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
