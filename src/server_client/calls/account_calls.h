// The calls that keep the player's account up to date.
#pragma once

#include "server_client/calls/call_base.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

/// A `SessionCall` whose reply fills the player's profile.
class ProfileCall : public SessionCall {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    // Points at the injected profile, which the call does not own. The reply is read straight into
    // it, so a callback already sees the new values there.
    UserModel* player{};

protected:
    using SessionCall::SessionCall;
};

class CallUpdateNick : public ProfileCall {
public:
    using Factory = CallCreator<CallUpdateNick>;
    CallUpdateNick() : ProfileCall("User/UpdateNick") {}

    // Setting the nick twice on one object throws, because `AddParameterOnce` refuses a name that
    // is present. Another nick needs another call.
    void SetNick(std::string nick) { AddParameterOnce("nick", std::move(nick)); }
};

class CallChangeAvatar : public ProfileCall {
public:
    using Factory = CallCreator<CallChangeAvatar>;
    CallChangeAvatar() : ProfileCall("User/ChangeAvatar") {}

    // Takes one avatar per call object, for the same reason as the nick.
    void SetAvatar(std::string avatar) { AddParameterOnce("avatar", std::move(avatar)); }
};

/// Tells the server the device's push-messaging token.
class CallUserUpdateToken : public CallBase {
public:
    using Factory = CallCreator<CallUserUpdateToken>;
    CallUserUpdateToken() : CallBase("User/UpdateToken") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;

    // The user, the session and the platform are in place from injection on, so the token and the
    // language are what the caller adds, each at most once.
    void SetToken(std::string token) { AddParameterOnce("token", std::move(token)); }
    void SetLanguage(std::string language) { AddParameterOnce("language", std::move(language)); }

    // Filled by the reply. Assigning it sends nothing, and this class does not copy it into the
    // server settings; the session that goes out is the one read at injection.
    std::string session;

private:
    // Used for the user's id at injection. It is not among the reply fields, unlike the `player`
    // of the profile calls.
    UserModel* _player{};
};

/// Fails with `SocialNetworkLinkDoesNotExist` while the platform account is not linked to any player.
class CallCheckLink : public SessionCall {
public:
    using Factory = CallCreator<CallCheckLink>;
    CallCheckLink() : SessionCall("User/CheckLink") {}
    void Fields(FieldList& field) override;

    // May be set again before the call starts, as `AddParameter` replaces the earlier value.
    void SetId(std::string id) { AddParameter("id", std::move(id)); }

    /// The linked account's profile, which need not be this player's; null when the reply has none.
    std::shared_ptr<UserModel> player;
    int playerLevel = 0;
};

// Each setter writes one key, and a setter that is not called leaves its key out of the request.
// Nothing here checks that a set of them is complete, so the caller has to know which ones belong
// together.
class CallUpdateLink : public ProfileCall {
public:
    using Factory = CallCreator<CallUpdateLink>;
    CallUpdateLink() : ProfileCall("User/UpdateLink") {}

    void SetId(std::string id) { AddParameter("id", std::move(id)); }
    void SetIdUser(std::string idUser) { AddParameter("idUser", std::move(idUser)); }
    void SetSocialNetwork(std::string socialNetwork) { AddParameter("socialNetwork", std::move(socialNetwork)); }
    void SetRealName(std::string realName) { AddParameter("realName", std::move(realName)); }
    void SetEmail(std::string email) { AddParameter("email", std::move(email)); }
    void SetExtra(std::string extra) { AddParameter("extra", std::move(extra)); }
    // Passed on as a boolean, whereas the other setters of this class pass text.
    void SetForceOverride(bool forceOverride) { AddParameter("forceOverride", forceOverride); }
};

/// The reply brings the install attribution and the A/B-test assignment.
class CallResolveAttribution : public PlayerStateCall {
public:
    using Factory = CallCreator<CallResolveAttribution>;
    CallResolveAttribution() : PlayerStateCall("User/ResolveAttribution") {}

    void SetAttributionId(std::string attributionId) { AddParameterOnce("appsflyer_id", std::move(attributionId)); }
    // Passed on as an integer, so a caller that holds a flag converts it first: 1 goes out as 1,
    // not as true.
    void SetResolveTestAB(int resolveTestAB) { AddParameterOnce("resolve_test_ab", resolveTestAB); }
};

/// Buys a resource with the premium one.
class ResourceCall : public CallSessionBinded {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetResource(std::string resource) { AddParameterOnce("resource", std::move(resource)); }

    // The one shared model that a resource reply fills; these calls do not read `dynamicData`.
    UserModel* player{};

protected:
    using CallSessionBinded::CallSessionBinded;
};

// Needs the resource from the base class as well as the amount. Its session is read when `Call`
// runs, so an object that was made earlier still sends the current one.
class CallUserConvertResource : public ResourceCall {
public:
    using Factory = CallCreator<CallUserConvertResource>;
    CallUserConvertResource() : ResourceCall("User/ConvertResource") {}

    void SetAmount(int amount) { AddParameterOnce("amount", amount); }
};

class CallUserFillWarehouse : public ResourceCall {
public:
    using Factory = CallCreator<CallUserFillWarehouse>;
    CallUserFillWarehouse() : ResourceCall("User/FillWarehouse") {}

    // The scale is the caller's business, since no conversion happens here: 0.5 is sent as 0.5,
    // not as 50.
    void SetPercentage(float percentage) { AddParameterOnce("percentage", percentage); }
};

}  // namespace Norvane::Core
