/*
 * Carries out clan operations for the local player: check locally, send a call, then answer with a
 * result or an error. A request builds its failure path with Failing, which logs and answers, and
 * hands it to Send together with a success handler. Send refreshes the clan warehouse before that
 * handler runs, since handlers that need a clan look it up there. The cache marks which clans are
 * fully known, so GetClan can answer without a call. Initialize has to run before the cache is
 * used.
 */
#include "legacy/clans/clan_system.h"

#include "kernel/settings/game_settings.h"
#include "legacy/clans/clan_calls.h"
#include "rules/saturate.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/entities/character.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {
namespace {

using enum EClanOperationError;

DesignEvent OperationEvent(std::string name, EventParameters parameters = {}) {
    return DesignEvent(std::move(name), std::move(parameters), {"Clan", "Operations"});
}

/// The refusals that a player meets in ordinary play get a milder severity.
auto MildForRefusals(ESeverity mild) {
    return [mild](EClanOperationError error) {
        // The range relies on the order of the enumerators: a code inserted between InvalidName
        // and ExitDelayNotExpired becomes mild by its place alone. NotEnoughPermissions is named
        // by itself.
        const bool isRefusal = (error >= InvalidName && error <= ExitDelayNotExpired) || error == NotEnoughPermissions;
        return isRefusal ? mild : ESeverity::Error;
    };
}

template <class Result>
IClanSystem::OnDone WithNothing(std::function<void(Result, EClanOperationError)> answer) {
    // The empty braces give a null clan or an empty list, so one error-only function can serve
    // both kinds of callback.
    return [answer](EClanOperationError error) { answer({}, error); };
}

// Answers before it returns, so the caller's callback runs inside the refused method. The false
// can be passed straight on as that method's result.
bool Refuse(const IClanSystem::OnDone& fail, EClanOperationError error) {
    fail(error);
    return false;
}

}  // namespace

void ClanSystem::InjectDependencies(Injector& inject) {
    inject(_user, _staticModel, _dynamicModel, _warehouse, _characters, _clanFactory, _callFactory);
    inject(_serverTime, _gameSettings, _messageBus, _analytics);
}

void ClanSystem::Initialize() {
    // Built here and not earlier because it takes the injected clock and the expiry setting.
    _cache.emplace(*_serverTime, _gameSettings->CLANS_CACHE_EXPIRATION_TIME);
}

std::string ClanSystem::FromErrorToString(EClanOperationError error) {
    switch (error) {
        case ServerUnknownError: return "SERVER_UNKOWN_ERROR";
        case ServerException: return "SERVER_EXCEPTION";
        case None: return "NONE";
        case InvalidName: return "INVALID_NAME";
        case NameAlreadyInUse: return "NAME_ALREADY_IN_USE";
        case NotEnoughLevel: return "NOT_ENOUGH_LEVEL";
        case NotEnoughResources: return "NOT_ENOUGH_RESOURCES";
        case AlreadyInClan: return "ALREADY_IN_CLAN";
        case ExitDelayNotExpired: return "EXIT_DELAY_NOT_EXPIRED";
        case NotInClan: return "NOT_IN_CLAN";
        case NotEnoughPermissions: return "NOT_ENOUGH_PERMISSIONS";
        case NoClanFound: return "NO_CLAN_FOUND";
        case MemberLimitReached: return "MEMBER_LIMIT_REACHED";
    }
    // Reached for a number without an enumerator, which the cast of the error code in Send can
    // produce.
    return "UNKNOWN_ERROR";
}

// The result says whether a request was sent, not whether the clan was created; that comes through
// the callback.
bool ClanSystem::Create(Text name, Text description, const ClanVisuals& visuals, OnClan onServerReply) {
    const Fail fail = Failing("CLAN_CREATION_FAILED", "Failed to create clan with error ", WithNothing(onServerReply),
                              MildForRefusals(ESeverity::Debug));
    if (const auto error = CreationError(); error != None) return Refuse(fail, error);

    // The client chooses the id, so the success handler knows which clan to look for after the
    // reply.
    const std::string clanId = fmt::format("CLAN_{0}_{1}", _user->id_user, _serverTime->GetServerTimestamp());
    const auto call = _callFactory->Create<CallCreateClan>();
    Require(call).SetClanId(clanId);
    call->SetName(name);
    call->SetDescription(description);
    call->SetVisuals(visuals);
    const auto created = [=, this](CallBase&) {
        const auto clan = TakeComplete(clanId, fail);
        if (!clan) return;
        _analytics->SendEvent(OperationEvent("CLAN_CREATION", {{"name", name}}));
        if (const auto config = Configuration(); config.clan_creation_resource_amount > 0) {
            _analytics->SendEvent(ResourceEvent(ResourceEvent::EType::Substraction, "Clan Operations", "Creation",
                                                static_cast<float>(config.clan_creation_resource_amount),
                                                config.clan_creation_resource));
        }
        onServerReply(clan, None);
    };
    Send(*call, created, fail);
    return true;
}

bool ClanSystem::Find(Text fuzzyName, OnClans onServerReply) {
    const auto call = _callFactory->Create<CallFindClan>();
    Require(call).SetFuzzyName(fuzzyName);
    Search(*call, OperationEvent("CLAN_FIND", {{"name", fuzzyName}}), onServerReply,
           Failing("CLAN_FIND_FAILED", "Failed to find clan with error ", WithNothing(onServerReply)));
    return true;
}

bool ClanSystem::FindSuggestions(OnClans onServerReply) {
    const Fail fail = Failing("CLAN_FIND_SUGGESTIONS_FAILED", "Failed to find clan suggestions with error ",
                              WithNothing(onServerReply));
    Search(Require(_callFactory->Create<CallFindClanSuggestions>()), OperationEvent("CLAN_FIND_SUGGESTIONS"),
           onServerReply, fail);
    return true;
}

bool ClanSystem::GetClan(Text clanId, OnClan onServerReply) {
    const auto answer = [=, this](const std::shared_ptr<IClan>& clan) {
        _analytics->SendEvent(OperationEvent("CLAN_GET_INFO", {{"clanId", clanId}}));
        onServerReply(clan, None);
    };
    const auto known = _warehouse->Find(clanId);
    // Contains comes before the two tests that ask about an existing entry. A clan known only from
    // a search is partial and goes to the server; a complete, unexpired one is answered at once,
    // before this method returns.
    if (known && Require(_cache).Contains(clanId) && _cache->IsComplete(clanId) && !_cache->IsExpired(clanId)) {
        answer(known);
        return true;
    }

    const Fail fail =
        Failing("CLAN_GET_INFO_FAILED", "Failed to get info of a clan with error ", WithNothing(onServerReply));
    const auto call = _callFactory->Create<CallGetClanInfo>();
    Require(call).SetClanId(clanId);
    const auto received = [=, this](CallBase&) {
        if (const auto clan = TakeComplete(clanId, fail)) answer(clan);
    };
    Send(*call, received, fail);
    return true;
}

bool ClanSystem::Join(Text clanId, OnClan onServerReply) {
    const Fail fail = Failing("CLAN_JOIN_FAILED", "Failed to join a clan with error ", WithNothing(onServerReply),
                              MildForRefusals(ESeverity::Warning));
    if (IsMember()) return Refuse(fail, AlreadyInClan);
    if (CalculateRemainigTimeToJoin() > 0) return Refuse(fail, ExitDelayNotExpired);

    const auto call = _callFactory->Create<CallJoinClan>();
    Require(call).SetClanId(clanId);
    const auto joined = [=, this](CallBase&) {
        const auto clan = TakeComplete(clanId, fail);
        if (!clan) return;
        _messageBus->Notify(ClanMemberJoinEvent(clanId));
        _analytics->SendEvent(OperationEvent("CLAN_JOIN", {{"clanId", clanId}}));
        onServerReply(clan, None);
    };
    Send(*call, joined, fail);
    return true;
}

bool ClanSystem::Leave(Text clanId, OnDone onServerReply) {
    const Fail fail = Failing("CLAN_LEAVE_FAILED", "Failed to leave a clan with error ", onServerReply);
    if (!IsMember()) return Refuse(fail, NotInClan);

    const auto call = _callFactory->Create<CallLeaveClan>();
    Require(call).SetClanId(clanId);
    // Does not look the clan up as joining does: leaving succeeds whether or not the warehouse
    // still holds it.
    const auto left = [=, this](CallBase&) {
        _messageBus->Notify(ClanMemberLeaveEvent(clanId));
        _analytics->SendEvent(OperationEvent("CLAN_LEAVE", {{"clanId", clanId}}));
        onServerReply(None);
    };
    Send(*call, left, fail);
    return true;
}

bool ClanSystem::KickPlayer(Text clanId, Text userId, OnDone onServerReply) {
    const Fail fail =
        Failing("CLAN_KICK_PLAYER_FAILED", "Failed to kick player from a clan with error ", onServerReply,
                [](auto error) { return error == NotEnoughPermissions ? ESeverity::Warning : ESeverity::Error; });
    if (const auto error = LeadershipError(); error != None) return Refuse(fail, error);

    const auto call = _callFactory->Create<CallKickPlayerFromClan>();
    Require(call).SetClanId(clanId);
    call->SetMemberId(userId);
    const auto kicked = [=, this](CallBase&) {
        if (!TakeComplete(clanId, fail)) return;
        _analytics->SendEvent(OperationEvent("CLAN_KICK_PLAYER", {{"clanId", clanId}, {"userId", userId}}));
        onServerReply(None);
    };
    Send(*call, kicked, fail);
    return true;
}

bool ClanSystem::UpdateDetails(Text description, const std::optional<ClanVisuals>& visuals, OnClan onServerReply) {
    const Fail fail =
        Failing("CLAN_UPDATE_DETAILS_FAILED", "Failed to update clan details with error ", WithNothing(onServerReply));
    if (const auto error = LeadershipError(); error != None) return Refuse(fail, error);

    const auto call = _callFactory->Create<CallUpdateClanDetails>();
    Require(call);
    // An empty text means no change, not an empty description; UpdateVisuals relies on this.
    if (!description.empty()) call->SetDescription(description);
    if (visuals) call->SetVisuals(*visuals);
    const auto updated = [=, this](CallBase&) {
        // The request names no clan, so the id comes from the profile as it stands when the reply
        // arrives.
        const auto clan = TakeComplete(_user->clanId, fail);
        if (!clan) return;
        _analytics->SendEvent(OperationEvent("CLAN_UPDATE_DETAILS"));
        onServerReply(clan, None);
    };
    Send(*call, updated, fail);
    return true;
}

bool ClanSystem::UpdateDescription(Text description, OnClan onServerReply) {
    return UpdateDetails(description, std::nullopt, std::move(onServerReply));
}

bool ClanSystem::UpdateVisuals(const ClanVisuals& visuals, OnClan onServerReply) {
    return UpdateDetails("", visuals, std::move(onServerReply));
}

bool ClanSystem::IsMember() const {
    // Profile and warehouse have to agree: the text "none" counts as no clan, and a clan that is
    // not registered, or does not list the player, gives false too.
    return !_user->clanId.empty() && _user->clanId != "none" && IsMember(_user->id_user, _user->clanId);
}

bool ClanSystem::IsMember(Text memberId, Text clanId) const {
    const auto clan = _warehouse->Find(clanId);
    return clan && clan->FindMember(memberId);
}

bool ClanSystem::IsLeader() const {
    return IsMember() && IsLeader(_user->id_user, _user->clanId);
}

bool ClanSystem::IsLeader(Text memberId, Text clanId) const {
    // The second lookup is dereferenced without a test because IsMember has just found the clan.
    return IsMember(memberId, clanId) && _warehouse->Find(clanId)->LeaderId() == memberId;
}

// Seconds until the later of the two delays ends, never below 0. With a 24 hour join delay and a
// leave at 1000000, that delay ends at 1086400; at 1086000, if the expel delay ended earlier, 400
// remain, and at 1090000 the result is 0.
int ClanSystem::CalculateRemainigTimeToJoin() const {
    const ConfigurationStaticModel config = Configuration();
    const double until = std::max(_user->clanLeaveDate + config.clan_join_min_hours * 3600.0,
                                  _user->clanExpelDate + config.clan_expel_min_hours * 3600.0);
    return std::max(SaturatedInt(until - _serverTime->GetServerTimestamp()), 0);
}

void ClanSystem::RefreshWarehouses() {
    const auto* container = dynamic_cast<const IClansContainer*>(_dynamicModel);
    if (!container) return;
    for (const std::string& id : container->Clans()) {
        const auto record = container->GetClan(id);
        // Known clans are skipped, so an entity already handed out is not replaced by a second one
        // for the same id.
        if (!record || _warehouse->Find(id)) continue;
        const auto clan = _clanFactory->Create();
        clan->AssociateWith(record);
        _warehouse->Register(id, clan);
    }
    _warehouse->ResolvePending();
}

// Builds the one exit for a request's failures. It keeps copies of its arguments, so it can run
// long after the request began. The analytics event goes out first, then the answer; without a
// severity function the event is logged as an Error.
ClanSystem::Fail ClanSystem::Failing(std::string eventName, std::string message, OnDone answer, Severity severity) {
    return [=, this](EClanOperationError error) {
        _analytics->SendEvent(
            ErrorEvent(eventName, severity ? severity(error) : ESeverity::Error, message + EnumName(error)));
        answer(error);
    };
}

// The refresh has to come first: TakeComplete and Search read the warehouse, and a clan new in
// this reply would be missing there. On failure the call's error code is cast straight to the
// enum, so the enumerators' numbers have to match the codes that calls carry.
void ClanSystem::Send(CallBase& call, CallCallback onOk, Fail fail) {
    const auto succeeded = [this, onOk](CallBase& done) {
        RefreshWarehouses();
        onOk(done);
    };
    const auto failed = [fail](CallBase& done) { fail(static_cast<EClanOperationError>(done.errorCode)); };
    call.Call(Guarded(this, succeeded), Guarded(this, failed));
}

void ClanSystem::Search(ClanSearchCall& call, DesignEvent event, OnClans answer, Fail fail) {
    const auto found = [=, this](CallBase& done) {
        Clans clans;
        for (const std::string& id : done.As<ClanSearchCall>().clanIds) {
            // Ids without an entity are left out, so A, B, C with B unknown give A and C. No match
            // at all is still a success with an empty list.
            const auto clan = _warehouse->Find(id);
            if (!clan) continue;
            // Marks the clan partial even if it was complete before, so the next GetClan asks the
            // server.
            Cache(id, false);
            clans.push_back(clan);
        }
        _analytics->SendEvent(event);
        answer(clans, None);
    };
    Send(call, found, fail);
}

// On null the failure has already gone out through fail; a caller just returns, or its callback
// would be answered twice.
std::shared_ptr<IClan> ClanSystem::TakeComplete(Text clanId, const Fail& fail) {
    const auto clan = _warehouse->Find(clanId);
    if (clan) {
        Cache(clanId, true);
    } else {
        fail(NoClanFound);
    }
    return clan;
}

void ClanSystem::Cache(Text clanId, bool complete) {
    if (!Require(_cache).Contains(clanId)) _cache->Add(clanId);
    _cache->SetAsUpdated(clanId);
    if (complete) {
        _cache->SetAsComplete(clanId);
    } else {
        _cache->SetAsPartial(clanId);
    }
}

EClanOperationError ClanSystem::CreationError() const {
    if (IsMember()) return AlreadyInClan;
    const ConfigurationStaticModel config = Configuration();
    // An empty resource name skips the cost test. Owning exactly the cost is enough: at a cost of
    // 100, 100 passes and 99 does not.
    if (!config.clan_creation_resource.empty() &&
        _user->resources.Get(config.clan_creation_resource).Value() < config.clan_creation_resource_amount) {
        return NotEnoughResources;
    }
    const auto character = _characters->Find("MAIN_PLAYER-" + _user->id_user);
    // Without a character the level counts as 0, which passes only when the minimum is 0 or less.
    return (character ? character->Level() : 0) < config.clan_creation_min_level ? NotEnoughLevel : None;
}

EClanOperationError ClanSystem::LeadershipError() const {
    // Asked first so that an outsider gets NotInClan rather than NotEnoughPermissions.
    if (!IsMember()) return NotInClan;
    return IsLeader() ? None : NotEnoughPermissions;
}

// Gives a copy, or a default record when the static model has none, so callers need no null test.
ConfigurationStaticModel ClanSystem::Configuration() const {
    const auto config = _staticModel->GetConfiguration();
    return config ? *config : ConfigurationStaticModel();
}

void DiClanSystemInstaller::InstallBindings(Container& container) {
    container.Single<ClanFactory>();
    container.Single<ClanMemberFactory>();
    container.Single<ClanMemberJsonCreationConverter, IJsonCreationConverter<IClanMember>>().Eager();
    container.Single<ClanWarehouse, IWarehouse<IClan>>();
    container.Single<ClanSystem, IClanSystem>();
    // Lists the eight calls that ClanSystem creates through the call factory; a new one belongs
    // here too.
    BindCallFactories<CallCreateClan, CallFindClan, CallFindClanSuggestions, CallGetClanInfo, CallJoinClan,
                      CallLeaveClan, CallKickPlayerFromClan, CallUpdateClanDetails>(container);
}

}  // namespace Norvane::Core
