/*
 * Describes the clan requests as small classes that pair a server route with setters for its
 * parameters. The base that a call derives from decides what its reply fills: the dynamic model
 * alone, the player's profile too, or a list of clan ids. A caller creates one through the call
 * factory, sets the parameters, then sends it.
 */
#pragma once

#include "legacy/clans/clans.h"
#include "server_client/calls/call_base.h"

namespace Norvane::Core {

/// Its reply fills the player's server-side state, where the clans are.
class ClanCall : public CallSessionBinded {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    // Not owned: injection sets it, and Fields exposes it to the reply.
    IGameDynamicModel* dynamicData{};

protected:
    using CallSessionBinded::CallSessionBinded;
};

/// Its reply also fills the profile, which names the player's clan.
class ClanMembershipCall : public ClanCall {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetClanId(std::string clanId) { AddParameter("clanId", std::move(clanId)); }

    UserModel* player{};

protected:
    using ClanCall::ClanCall;
};

// The clans arrive in the dynamic data, and the reply's own id list tells which of them matched
// the search.
class ClanSearchCall : public ClanCall {
public:
    void Fields(FieldList& field) override;

    std::vector<std::string> clanIds;

protected:
    using ClanCall::ClanCall;
};

class CallCreateClan : public ClanMembershipCall {
public:
    using Factory = CallCreator<CallCreateClan>;
    CallCreateClan() : ClanMembershipCall("Clan/CreateClan") {}

    void SetName(std::string name) { AddParameter("name", std::move(name)); }
    void SetDescription(std::string description) { AddParameter("description", std::move(description)); }
    void SetVisuals(const ClanVisuals& visuals) { AddParameter("visuals", ToJson(visuals)); }
};

class CallFindClan : public ClanSearchCall {
public:
    using Factory = CallCreator<CallFindClan>;
    CallFindClan() : ClanSearchCall("Clan/FindClan") {}

    void SetFuzzyName(std::string fuzzyName) { AddParameter("fuzzyName", std::move(fuzzyName)); }
};

class CallFindClanSuggestions : public ClanSearchCall {
public:
    using Factory = CallCreator<CallFindClanSuggestions>;
    CallFindClanSuggestions() : ClanSearchCall("Clan/FindSuggestions") {}
};

class CallGetClanInfo : public ClanCall {
public:
    using Factory = CallCreator<CallGetClanInfo>;
    CallGetClanInfo() : ClanCall("Clan/GetClanInfo") {}

    void SetClanId(std::string clanId) { AddParameter("clanId", std::move(clanId)); }
};

// Needs nothing but the clan id, whose setter it inherits.
class CallJoinClan : public ClanMembershipCall {
public:
    using Factory = CallCreator<CallJoinClan>;
    CallJoinClan() : ClanMembershipCall("Clan/JoinClan") {}
};

class CallLeaveClan : public ClanMembershipCall {
public:
    using Factory = CallCreator<CallLeaveClan>;
    CallLeaveClan() : ClanMembershipCall("Clan/LeaveClan") {}
};

// Derives from ClanCall, not ClanMembershipCall, so the local player's profile is not among its
// reply fields.
class CallKickPlayerFromClan : public ClanCall {
public:
    using Factory = CallCreator<CallKickPlayerFromClan>;
    CallKickPlayerFromClan() : ClanCall("Clan/KickPlayer") {}

    void SetClanId(std::string clanId) { AddParameter("clanId", std::move(clanId)); }
    void SetMemberId(std::string memberId) { AddParameter("memberId", std::move(memberId)); }
};

// Has no setter for a clan id: ClanSystem finds the changed clan through the player's profile.
// Either setter may be skipped, and a part that is not set stays out of the request.
class CallUpdateClanDetails : public ClanCall {
public:
    using Factory = CallCreator<CallUpdateClanDetails>;
    CallUpdateClanDetails() : ClanCall("Clan/UpdateClanVisuals") {}

    void SetDescription(std::string description) { AddParameter("description", std::move(description)); }
    void SetVisuals(const ClanVisuals& visuals) { AddParameter("visuals", ToJson(visuals)); }
};

}  // namespace Norvane::Core
